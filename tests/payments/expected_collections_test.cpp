// The expected collections "入金予定確認": its list and summary, the printed list, and that it
// counts exactly the slips the payment screen shows as unpaid, null and empty marks alike.
#include "../print/print_fixture.h"
#include "common/prompter.h"
#include "tools/gen/generator.h"
#include "modal_script.h"
#include "store/blank_sql.h"
#include "payments/expected_collections.h"
#include "payments/tf_kaisyu_yotei.h"
#include "payments/tf_nyukin.h"
#include "print/print_db_list.h"
#include "print/printer_choice.h"
#include "slip_fixture.h"
#include "temp_home.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace minori;
using namespace payments_test;

namespace {

QStringList slipsOf(store::Dataset &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(QStringLiteral("伝票No")).asString();
    return out;
}

QStringList slipsWhere(store::Database &db, const QString &where)
{
    store::Statement st = db.prepare(QStringLiteral("SELECT 伝票No FROM djuden WHERE %1 ORDER BY 伝票No").arg(where));
    QStringList out;
    while (st.step())
        out << st.value(0).toString();
    return out;
}

} // namespace

TEST(BlankMarks, NullAndEmptyTextAreBothBlankAndNothingElseIs)
{
    TempHome home;
    seedSlips(home.db());
    home.db().exec(u8("UPDATE djuden SET 入金='－' WHERE 伝票No='00000005'"));
    EXPECT_EQ(slipsWhere(home.db(), store::BlankSql(u8("入金"))), QStringList({"00000001", "00000003", "00000004"}));
    EXPECT_EQ(slipsWhere(home.db(), store::FilledSql(u8("入金"))), QStringList({"00000002", "00000005"}));
    // Asked either way of the old queries alone, one kind of blank row would be lost.
    EXPECT_EQ(slipsWhere(home.db(), u8("入金 IS NULL")).size(), 2);
    EXPECT_EQ(slipsWhere(home.db(), u8("入金=''")).size(), 1);
}

TEST(ExpectedCollections, ListsEveryUnpaidSlipUnderItsSummary)
{
    TempHome home;
    seedSlips(home.db());
    ScopedRecordingPrompter prompts;
    TfKaisyuYotei screen;
    screen.show();
    EXPECT_EQ(screen.summaryLabel()->text(), u8("予定合計　件数=3  合計金額= 1,255,367 円"));
    EXPECT_EQ(slipsOf(screen.query()), QStringList({"00000001", "00000003", "00000004"}));
    EXPECT_TRUE(prompts.shown().empty());

    // Paid on the payment screen: gone from the list and the total the next time it opens.
    TfNyukin payments;
    payments.show();
    payments.searchEdit()->setText(u8("4"));
    payments.pay();
    screen.reject();
    screen.show();
    EXPECT_EQ(screen.summaryLabel()->text(), u8("予定合計　件数=2  合計金額= 1,246,567 円"));
    EXPECT_EQ(slipsOf(screen.query()), QStringList({"00000001", "00000003"}));

    // Nothing unpaid: an empty list and a zero summary.
    home.db().exec(u8("UPDATE djuden SET 入金='○'"));
    screen.reject();
    screen.show();
    EXPECT_EQ(screen.summaryLabel()->text(), u8("予定合計　件数=0  合計金額= 0 円"));
    EXPECT_TRUE(screen.query().isEmpty());
}

TEST(ExpectedCollections, PrintsTheListWithTheSummaryInEachPageHeading)
{
    TempHome home;
    seedSlips(home.db());
    // 41 more unpaid slips: two pages of 40.
    for (int i = 0; i < 41; ++i)
        addSlip(home.db(), {QStringLiteral("%1").arg(100 + i, 8, 10, QChar(u'0')).toUtf8().constData(), "村上", "ﾑﾗｶﾐ",
                            "0120-000-000", 1000, i % 2 ? null() : text(""), null(), null()});
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    TfKaisyuYotei screen;
    screen.show();
    const QString summary = screen.summaryLabel()->text();
    EXPECT_EQ(summary, u8("予定合計　件数=44  合計金額= 1,296,367 円"));
    QString choice;
    auto script = ModalScript::answer("印刷設定", ModalScript::dialogOf("minori::TfPrintDbList"), [&](QWidget *w) {
        auto *list = static_cast<TfPrintDbList *>(w);
        choice = list->allChoice()->text();
        list->printChosen();
        list->accept();
    });
    screen.printButton()->click();
    EXPECT_TRUE(script->finished());
    EXPECT_EQ(choice, u8("全頁(2)"));
    EXPECT_TRUE(printDbList().printed());
    ASSERT_FALSE(jobs.specs.isEmpty());
    EXPECT_EQ(jobs.specs.last().layoutName, u8("A4横"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 2);
    const QStringList first = pages[0].values();
    const QRegularExpression header(u8("^入金予定表     ") + QRegularExpression::escape(summary) +
                                    u8("    \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d   1/2$"));
    EXPECT_TRUE(header.match(first.first()).hasMatch()) << first.first().toStdString();
    EXPECT_TRUE(first.contains(u8("伝票No日付請求金額顧客番号顧客名フリガナ電話番号"))) << first.join(u8("|")).toStdString();
    // The first slip's row (the date as the list printer writes dates).
    ASSERT_GE(first.size(), 3);
    EXPECT_TRUE(first[2].startsWith(u8("00000001")) && first[2].endsWith(u8("12000C00001山田太郎ﾔﾏﾀﾞﾀﾛｳ03-1111-2222")))
        << first[2].toStdString();
    EXPECT_TRUE(pages[1].values().first().endsWith(u8("2/2")));
    EXPECT_EQ(pages[1].size(), 1 + 1 + 4);   // heading, column titles, the last four slips
    EXPECT_EQ(collectionsPageHeader(u8("S"), u8("2026/12/12 15:00"), 3, 4), u8("入金予定表     S    2026/12/12 15:00   3/4"));
}

TEST(ExpectedCollections, CountsExactlyTheSlipsThePaymentScreenShowsAsUnpaidOnGeneratedData)
{
    TempHome home;
    gen::Options o;
    o.customers = 60;
    o.slips = 400;
    o.products = 20;
    o.today = QDate(2026, 12, 1);
    gen::fill(home.db(), o);
    // Half of the unpaid slips as another writer leaves them: empty text instead of null.
    home.db().exec(u8("UPDATE djuden SET 入金='' WHERE 入金 IS NULL AND CAST(伝票No AS INTEGER) % 2 = 0"));
    const int nulls = home.db().scalar(u8("SELECT COUNT(*) FROM djuden WHERE 入金 IS NULL")).toInt();
    const int empties = home.db().scalar(u8("SELECT COUNT(*) FROM djuden WHERE 入金=''")).toInt();
    ASSERT_GT(nulls, 0);
    ASSERT_GT(empties, 0);

    ScopedRecordingPrompter prompts;
    TfNyukin payments;
    payments.show();
    const QStringList unpaid = slipsOf(payments.query());
    TfKaisyuYotei collections;
    collections.show();
    EXPECT_EQ(slipsOf(collections.query()), unpaid);
    const CollectionsSummary s = readCollectionsSummary(home.db());
    EXPECT_EQ(s.count, nulls + empties);
    EXPECT_EQ(s.count, unpaid.size());
    EXPECT_EQ(s.total, home.db().scalar(u8("SELECT SUM(請求金額) FROM djuden WHERE 入金 IS NULL OR 入金=''")).toLongLong());
}

// Writes the printed list as a PDF file into $MINORI_SAMPLE_DIR for looking at it.
TEST(ExpectedCollections, SamplePdf)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    TempHome home;
    gen::Options o;
    o.customers = 60;
    o.slips = 600;
    o.products = 20;
    gen::fill(home.db(), o);
    ScopedRecordingPrompter prompts;
    setPdfOutputFolder(dir);
    TfPrintDbList &printer = printDbList();
    setUpCollectionsList(printer, readCollectionsSummary(home.db()).text());
    printer._ListPrint();
    EXPECT_TRUE(printer.printed());
    setPdfOutputFolder(QString());
}
