// Awaiting shipment "発送待": the totals, the three views and the printed list of the lines shown.
#include "../print/print_fixture.h"
#include "common/prompter.h"
#include "modal_script.h"
#include "print/print_db_list.h"
#include "shipping/awaiting_shipment.h"
#include "shipping/tf_hassou_machi.h"
#include "temp_home.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// Rewinding to the first row matters: moving a master dataset changes what its detail dataset
// holds. After reading a column, that dataset is back on its first row.
QStringList column(store::Dataset &q, const char *name)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(u8(name)).asString();
    q.first();
    return out;
}

// Each test gets a fresh TempHome and records prompts instead of showing them.
struct AwaitingScreen : ::testing::Test {
    TempHome home;
    ScopedRecordingPrompter prompts;
    void SetUp() override
    {
        store::Database &db = home.db();
        // The product Q'1 is written with a doubled quote inside the SQL literal.
        db.exec(u8("INSERT INTO msyobun (分類CODE, 分類名) VALUES ('A', '果物'), ('B', '野菜')"));
        db.exec(u8("INSERT INTO msyohin (品番, 品名, 分類CODE) VALUES ('P1', 'りんご', 'A'), ('P2', 'みかん', 'A'), "
                   "('Q''1', 'ねぎ', 'B')"));
        // line key, product, quantity, shipped
        const struct {
            const char *key, *product;
            int qty;
            const char *shipped;
        } lines[] = {{"0000000101", "P1", 2, nullptr}, {"0000000102", "P2", 1, nullptr},
                     {"0000000201", "P1", 3, nullptr}, {"0000000202", "Q'1", 5, nullptr},
                     {"0000000203", "X9", 4, nullptr},          // not in the product master
                     {"0000000301", "P1", 7, "2026-12-01"}};    // shipped
        // 伝票No is the key's first eight characters and 行No its last two. The five unshipped lines
        // have quantities 2+1+3+5+4 = 15, and the shipped line's 7 is left out.
        for (const auto &l : lines)
            db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 品番, 品名, 数量, 得意先名, 発送先名, 発送日) "
                       "VALUES (?, ?, ?, ?, '品', ?, '山田', '佐藤', ?)"),
                    {u8(l.key), u8(l.key).left(8), u8(l.key).right(2), u8(l.product), l.qty,
                     l.shipped ? QVariant(u8(l.shipped)) : QVariant()});
    }
};

} // namespace

TEST_F(AwaitingScreen, TotalsAndTheThreeViews)
{
    TfHassouMachi screen;
    screen.show();
    // The read totals join their two parts with \r, while the label shows them with \n.
    EXPECT_EQ(readAwaitingTotals(home.db()).text(), u8("発送待全明細数=5\r発送待全数量=15"));
    EXPECT_EQ(screen.totalsLabel()->text(), u8("発送待全明細数=5\n発送待全数量=15"));
    // A: every waiting line, the one without a product too.
    EXPECT_TRUE(screen.viewButton(TfHassouMachi::AllLines)->isChecked());
    EXPECT_TRUE(screen.productPanel()->isHidden());
    // The AllLines view keeps X9, even though X9 has no product master row.
    EXPECT_EQ(column(screen.lineQuery(), "伝行No").size(), 5);

    // B: per product (a product number with a quote is only text), its lines beside.
    screen.viewButton(TfHassouMachi::ByProduct)->click();
    EXPECT_FALSE(screen.productPanel()->isHidden());
    EXPECT_TRUE(screen.classPanel()->isHidden());
    EXPECT_EQ(column(screen.productQuery(), "品番"), QStringList({"P1", "P2", "Q'1"}));
    EXPECT_EQ(column(screen.productQuery(), "明細数"), QStringList({"2", "1", "1"}));
    EXPECT_EQ(column(screen.lineQuery(), "伝行No"), QStringList({"0000000101", "0000000201"}));
    screen.productQuery().last();
    // On the last product, Q'1, the line view follows it to that product's single line.
    EXPECT_EQ(column(screen.lineQuery(), "伝行No"), QStringList({"0000000202"}));

    // C: per classification, then product, then lines.
    screen.viewButton(TfHassouMachi::ByClass)->click();
    EXPECT_FALSE(screen.classPanel()->isHidden());
    EXPECT_EQ(column(screen.classQuery(), "分類名"), QStringList({"果物", "野菜"}));
    // Class A adds P1's 2+3 and P2's 1 for 6, and class B is Q'1's 5.
    EXPECT_EQ(column(screen.classQuery(), "数量"), QStringList({"6", "5"}));
    EXPECT_EQ(column(screen.productQuery(), "品番"), QStringList({"P1", "P2"}));
    // Class B holds only Q'1, so both the product view and the line view narrow to it.
    screen.classQuery().last();
    EXPECT_EQ(column(screen.productQuery(), "品番"), QStringList({"Q'1"}));
    EXPECT_EQ(column(screen.lineQuery(), "伝行No"), QStringList({"0000000202"}));
    // None of the three views may raise a prompt.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(AwaitingScreen, PrintsTheLinesShownLast)
{
    test::RecordingJobs jobs;
    TfHassouMachi screen;
    screen.show();
    screen.viewButton(TfHassouMachi::ByProduct)->click();
    // The script is registered before printList because the print settings dialog is modal and
    // blocks until answered.
    auto script = ModalScript::answer("印刷設定", ModalScript::dialogOf("minori::TfPrintDbList"), [](QWidget *w) {
        auto *list = static_cast<TfPrintDbList *>(w);
        list->printChosen();
        list->accept();
    });
    screen.printList();
    EXPECT_TRUE(script->finished());
    EXPECT_TRUE(printDbList().printed());
    EXPECT_EQ(jobs.specs.last().layoutName, u8("A4横"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages[0].values();
    // The ByProduct view stands on its first product, P1, so only P1's two lines are printed.
    ASSERT_EQ(lines.size(), 4);   // heading, column titles, the two lines of P1
    EXPECT_TRUE(lines[0].startsWith(u8("発送待　一覧       "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(u8("    1/1"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], u8("No伝票No行発送予定日品名数量得意先名発送先名のし包希望時間ｸｰﾙ"));
    // Each printed line starts with its running number, followed by the 伝行No.
    EXPECT_TRUE(lines[2].startsWith(u8("10000000101"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(u8("20000000201"))) << lines[3].toStdString();
}
