// Shipping input "発送入力": lines found by the end of their line key, typed text taken
// literally, and the shipping date set and cleared after asking.
#include "common/prompter.h"
#include "shipping/tf_hassou_input.h"
#include "temp_home.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

struct ShippingInputScreen : ::testing::Test {
    TempHome home;
    ScopedRecordingPrompter prompts;
    TfHassouInput screen;
    void SetUp() override
    {
        // line key, shipped on
        const std::pair<const char *, const char *> lines[] = {
            {"0000000101", nullptr}, {"0000000102", nullptr}, {"0000000103", nullptr},
            {"0000000201", nullptr}, {"0000000203", "2026-12-01"}, {"0000001203", nullptr}};
        for (const auto &[key, shipped] : lines)
            home.db().exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 送元名, 発送先名, 品名, 数量, 発送日) "
                              "VALUES (?, ?, ?, '山田', '佐藤', 'りんご', 1, ?)"),
                           {u8(key), u8(key).left(8), u8(key).right(2), shipped ? QVariant(u8(shipped)) : QVariant()});
        screen.show();
    }
    QStringList listed()
    {
        QStringList out;
        store::Dataset &q = screen.query();
        for (q.first(); !q.eof(); q.next())
            out << q.field(u8("伝行No")).asString();
        q.first();
        return out;
    }
    QVariant shippedOn(const char *key)
    {
        return home.db().scalar(u8("SELECT 発送日 FROM djumei WHERE 伝行No=?"), {u8(key)});
    }
};

} // namespace

TEST_F(ShippingInputScreen, LinesAreFoundByTheEndOfTheirKeyAndTypedTextIsTakenLiterally)
{
    struct Case {
        const char *typed;
        bool unshippedOnly;
        QStringList expected;
    };
    const Case cases[] = {
        {"", true, {"0000000101", "0000000102", "0000000103", "0000000201", "0000001203"}},
        {"", false, {"0000000101", "0000000102", "0000000103", "0000000201", "0000000203", "0000001203"}},
        {"03", true, {"0000000103", "0000001203"}},           // line 03 of every unshipped slip
        {"03", false, {"0000000103", "0000000203", "0000001203"}},
        {"0000000102", true, {"0000000102"}},                 // the full key: one line
        {"203", false, {"0000000203", "0000001203"}},
        {"%3", false, {}},                                    // no wildcards
        {"_3", false, {}},
        {"0'3", false, {}},                                   // a quote is only a character
        {"0000000101 ", true, {"0000000101"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        if (screen.unshippedOnlyBox()->isChecked() != c.unshippedOnly)
            screen.unshippedOnlyBox()->click();
        screen.slipEdit()->setText(u8(c.typed));
        EXPECT_EQ(listed(), c.expected);
    }
    EXPECT_TRUE(prompts.shown().empty());
    // The marks of the last run only.
    EXPECT_EQ(home.db().scalar(u8("SELECT COUNT(*) FROM djumei WHERE 表示MK='*'")).toInt(), 1);
}

TEST_F(ShippingInputScreen, ADateIsSetAndClearedAfterAskingAndTheLineStaysListed)
{
    screen.dateEdit()->setDate(QDate(2026, 12, 10));
    screen.slipEdit()->setText(u8("0000000102"));
    prompts.answer(false);
    QTest::keyClick(screen.slipEdit(), Qt::Key_Return);
    EXPECT_TRUE(shippedOn("0000000102").isNull());
    prompts.answer(true);
    QTest::keyClick(screen.slipEdit(), Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[1].text, u8("伝票No=00000001\r行No=02\r発送日=2026/12/10\rを入力します。"));
    EXPECT_EQ(shippedOn("0000000102").toString().left(10), u8("2026-12-10"));
    EXPECT_EQ(listed(), QStringList({"0000000102"}));   // not rebuilt: still shown

    prompts.clear();
    emit screen.grid()->activatedRow(0);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, u8("伝票No=00000001\r行No=02\rを取消します。"));
    EXPECT_TRUE(shippedOn("0000000102").isNull());

    // Nothing listed: said so, nothing asked.
    prompts.clear();
    screen.slipEdit()->setText(u8("99"));
    screen.toggleDate();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, PromptKind::Info);
    EXPECT_EQ(prompts.shown()[0].text, u8("伝票データがありません。"));
}

TEST_F(ShippingInputScreen, UpAndDownInTheSlipFieldMoveThroughTheList)
{
    EXPECT_EQ(screen.query().recNo(), 1);
    QTest::keyClick(screen.slipEdit(), Qt::Key_Down);
    QTest::keyClick(screen.slipEdit(), Qt::Key_Down);
    EXPECT_EQ(screen.query().recNo(), 3);
    QTest::keyClick(screen.slipEdit(), Qt::Key_Up);
    EXPECT_EQ(screen.query().recNo(), 2);
    // The date chosen is kept when the screen opens again.
    screen.dateEdit()->setDate(QDate(2026, 12, 24));
    screen.reject();
    screen.show();
    EXPECT_EQ(screen.dateEdit()->date(), QDate(2026, 12, 24));
    EXPECT_TRUE(screen.slipEdit()->text().isEmpty());
}

// After the line's own columns the grid shows the gift details in short: the のし kind's name
// as the master has it when the screen opens (an unknown code as it is), 包 / 箱, mm/dd, the
// slot's first hour, the cool kind only when cool.
TEST_F(ShippingInputScreen, GiftDetailsFollowTheLinesColumnsInShort)
{
    home.db().exec(u8("UPDATE djumei SET のし種別='09', 包装='化粧箱', お届け希望日='2026-12-24', 配達時間帯='午前中', "
                      "クール区分='冷凍' WHERE 伝行No='0000000101'"));
    home.db().exec(u8("UPDATE djumei SET のし種別='77', 包装='包装', 配達時間帯='14-16', クール区分='常温' "
                      "WHERE 伝行No='0000000102'"));
    home.db().exec(u8("INSERT INTO mnoshi (のし種別CODE, のし種別名) VALUES ('09', '御見舞')"));
    screen.hide();
    screen.show();    // opened again: the master's new kind is known
    auto *grid = screen.findChild<QAbstractItemView *>();
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel *m = grid->model();
    ASSERT_EQ(m->columnCount(), 12);
    const QStringList expected[] = {{"御見舞", "箱", "12/24", "午前", "冷凍"}, {"77", "包", "", "14", ""}, {"", "", "", "", ""}};
    for (int row = 0; row < 3; ++row) {
        QStringList shown;
        for (int c = 7; c < 12; ++c)
            shown << m->index(row, c).data().toString();
        EXPECT_EQ(shown, expected[row]) << row;
    }
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), u8("のし"));
}
