// The order history: picking by period (both ends in), entering a code that is not there,
// the pages of the printed history and its header, the cover letter first, and HistoryPrint.
#include "documents/order_history.h"
#include "documents/tf_tyumon_history.h"
#include "customer_documents_fixture.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

namespace {
// Adds two customers to CustomerDocsHome: code(1) 山田太郎, and code(2) 佐藤花子 given an empty third
// argument. It also adds helpers that insert order lines and read back the lines marked ○ in 選択.
struct HistoryHome : CustomerDocsHome {
    HistoryHome()
    {
        customer(code(1), QStringLiteral("山田太郎"));
        customer(code(2), QStringLiteral("佐藤花子"), QString());
    }
    // A line of the orderer on that day ("yyyy-mm-dd").
    void line(const QString &orderer, const QString &slip, int no, const QString &day)
    {
        db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 日付, 得意先CODE, 得意先名, 送元名, 発送先名, 送先電話, "
                                 "送先郵便番号, 住所1, 住所2, 住所3, 品名, 数量) VALUES (?, ?, ?, ?, ?, '山田太郎', '山田太郎', "
                                 "'鈴木一郎', '03-0000-0000', '100-0001', '東京都', '千代田区', '1-1', 'りんご', 1)"),
                  {slip + QStringLiteral("%1").arg(no, 2, 10, QLatin1Char('0')), slip,
                   QStringLiteral("%1").arg(no, 2, 10, QLatin1Char('0')), day, orderer});
    }
    // Counts picks across the whole table, not per customer, so it also sees picks left on another
    // customer's lines.
    int picked() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 選択='○'")).toInt(); }
    QStringList pickedKeys()
    {
        QStringList out;
        // Ordered by key, so the expected list does not depend on the order the picks were made.
        store::Statement st = db().prepare(QStringLiteral("SELECT 伝行No FROM djumei WHERE 選択='○' ORDER BY 伝行No"));
        while (st.step())
            out << st.value(0).toString();
        return out;
    }
};

// The header texts of each page of a recording.
QStringList headers(const Recording &r)
{
    // Keeps only the texts that start with ご注文履歴, the page headers, in the order they were
    // recorded.
    QStringList out;
    for (const QString &t : r.texts())
        if (t.startsWith(QStringLiteral("ご注文履歴")))
            out << t;
    return out;
}
} // namespace

// Customer 1 has lines on 2009-12-31, 2010-01-01, 2010-01-31 and 2010-02-01. A January period
// picks just the two on its ends: both ends are inside, and the days just before and after are
// not.
TEST(OrderHistory, APeriodPicksBothOfItsDaysAndNothingOutside)
{
    HistoryHome home;
    home.line(home.code(1), QStringLiteral("00000001"), 1, QStringLiteral("2009-12-31"));
    home.line(home.code(1), QStringLiteral("00000002"), 1, QStringLiteral("2010-01-01"));
    home.line(home.code(1), QStringLiteral("00000003"), 1, QStringLiteral("2010-01-31"));
    home.line(home.code(1), QStringLiteral("00000004"), 1, QStringLiteral("2010-02-01"));
    home.line(home.code(2), QStringLiteral("00000005"), 1, QStringLiteral("2010-01-15"));   // another orderer
    ScopedRecordingPrompter p;
    OrderHistory h(home.db());
    ASSERT_TRUE(h.enterCustomer(QStringLiteral("1")));   // completed by the counter
    EXPECT_EQ(h.customerCode(), home.code(1));
    EXPECT_EQ(h.customerName(), QStringLiteral("山田太郎"));
    EXPECT_EQ(h.lines().recordCount(), 4);
    EXPECT_EQ(h.lines().recNo(), 4);   // on the last line
    EXPECT_EQ(h.pickPeriod(QDate(2010, 1, 1), QDate(2010, 1, 31)), 2);
    EXPECT_EQ(home.pickedKeys(), (QStringList{"0000000201", "0000000301"}));
    h.unpickAll();
    EXPECT_EQ(home.picked(), 0);
    // Picking by hand, then another customer entered: every pick of the table cleared.
    h.togglePick();
    EXPECT_EQ(home.pickedKeys(), QStringList{"0000000401"});
    // Entering customer 2 clears the picks on customer 1's lines too, and reloads only customer
    // 2's single line.
    ASSERT_TRUE(h.enterCustomer(home.code(2)));
    EXPECT_EQ(home.picked(), 0);
    EXPECT_EQ(h.lines().recordCount(), 1);
}

TEST(OrderHistory, ACodeNotInTheMasterKeepsTheListShown)
{
    HistoryHome home;
    home.line(home.code(1), QStringLiteral("00000001"), 1, QStringLiteral("2010-01-05"));
    ScopedRecordingPrompter p;
    TfTyumonHistory screen;
    // Opening with a code fills in the name. The unknown code 99 entered later only prompts,
    // leaving the code, list, name and pick as they were.
    screen.activate(home.code(1));
    EXPECT_EQ(screen.nameEdit()->text(), QStringLiteral("山田太郎"));
    screen.togglePick();
    screen.codeEdit()->setText(QStringLiteral("99"));
    screen.enterCode();
    EXPECT_EQ(p.lastText(), QStringLiteral("その顧客番号は見つかりません"));
    EXPECT_EQ(screen.history().customerCode(), home.code(1));
    EXPECT_EQ(screen.history().lines().recordCount(), 1);
    EXPECT_EQ(screen.nameEdit()->text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(home.picked(), 1);   // the picks stay
    screen.reject();
}

// Thirteen picked lines print as two pages of the A4横 history. Because 注文履歴表紙同時印刷 is 1, the 明細書
// cover letter job comes before them.
TEST(OrderHistory, ThirteenPickedLinesMakeTwoPagesAfterTheCoverLetter)
{
    HistoryHome home;
    for (int i = 1; i <= 13; ++i)
        home.line(home.code(1), QStringLiteral("00000001"), i, QStringLiteral("2010-01-05"));
    home.db().exec(QStringLiteral("UPDATE system SET 注文履歴表紙同時印刷=1, 集計期間1='2010-01-01', 集計期間2='2010-01-31'"));
    ScopedRecordingPrompter p;
    AllJobs jobs;
    ASSERT_TRUE(HistoryPrint(home.code(1)));
    ASSERT_EQ(jobs.specs.size(), 2);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("明細書"));   // the cover letter first
    EXPECT_EQ(jobs.specs[1].layoutName, QStringLiteral("A4横"));
    const Recording &r = *jobs.logs[1];
    EXPECT_EQ(r.pageCount(), 2);
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // The header is built of fixed-width pieces, with the page number over the page count appended
    // per page, giving 1/2 and 2/2.
    const QString head = QStringLiteral("ご注文履歴     山田太郎 様%1  Tel:011-222-3333           お客様No:1                印刷日:%2     ")
                             .arg(QString(30 - 11, u' '), day);
    EXPECT_EQ(headers(r), (QStringList{head + QStringLiteral("1/2"), head + QStringLiteral("2/2")}));
    EXPECT_TRUE(r.texts().join(QString()).contains(QStringLiteral("東京都千代田区1-1")));   // the address in one column
    EXPECT_EQ(home.picked(), 13);   // the picks stay in the table after printing
    EXPECT_TRUE(said(p).isEmpty());
}

TEST(OrderHistory, NothingInThePeriodIsSaidAfterTheCoverLetter)
{
    HistoryHome home;
    home.line(home.code(2), QStringLiteral("00000001"), 1, QStringLiteral("2011-05-05"));
    home.db().exec(QStringLiteral("UPDATE system SET 注文履歴表紙同時印刷=1, 集計期間1='2010-01-01', 集計期間2='2010-01-31'"));
    ScopedRecordingPrompter p;
    AllJobs jobs;
    // Customer 2's only line is in 2011, outside the stored period. The cover letter still prints,
    // then HistoryPrint returns false with a single prompt and no history job.
    EXPECT_FALSE(HistoryPrint(home.code(2)));
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("明細書"));
    EXPECT_EQ(said(p), QStringList{QStringLiteral("印刷する受注明細が選択されていません")});
    // A name without honorific is followed by its space only.
    EXPECT_TRUE(historyHeaderText(QStringLiteral("佐藤花子 "), QString(), home.code(2), QDate(2010, 2, 3), 1, 1)
                    .startsWith(QStringLiteral("ご注文履歴     佐藤花子 %1  Tel:").arg(QString(30 - 9, u' '))));
}

TEST(OrderHistory, TheScreenTakesThePeriodAndStoresTheOneTyped)
{
    HistoryHome home;
    // The stored period has a start but a NULL end, so activate replaces only the from field and
    // leaves the typed end alone.
    home.db().exec(QStringLiteral("UPDATE system SET 集計期間1='2010-01-01', 集計期間2=NULL"));
    ScopedRecordingPrompter p;
    TfTyumonHistory screen;
    screen.toEdit()->setText(QStringLiteral("2000/01/01"));
    screen.activate();
    // Only the first end is a date: only it changes.
    EXPECT_EQ(screen.fromEdit()->text(), QStringLiteral("2010/01/01"));
    EXPECT_EQ(screen.toEdit()->text(), QStringLiteral("2000/01/01"));
    screen.toEdit()->setText(QStringLiteral("2010/3/31"));
    // Closing the screen stores the typed period; the end 2010/3/31 is read as a date despite its
    // one-digit month.
    screen.reject();
    const HistoryPeriod stored = HistoryPeriod::read(home.db());
    EXPECT_EQ(stored.from, QDate(2010, 1, 1));
    EXPECT_EQ(stored.to, QDate(2010, 3, 31));
}
