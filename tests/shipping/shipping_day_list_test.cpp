// The shipping list by planned date "発送日一覧": the dates and their lines, and the printed list
// of ten lines a page, each page a job of its own.
#include "../print/print_fixture.h"
#include "common/prompter.h"
#include "shipping/shipping_day_list.h"
#include "shipping/tf_hassou_bi.h"
#include "store/sjis.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace minori;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

void seed(store::Database &db)
{
    db.exec(u8("UPDATE system SET 自社名='山田農園'"));
    db.exec(u8("INSERT INTO mtokui (得意先CODE, 得意先名, 電話番号) VALUES ('00000007', '注文主', '03-1111-2222')"));
    auto line = [&db](int n, const QVariant &planned) {
        const QString slip = QStringLiteral("%1").arg(100 + n / 3, 8, 10, QChar(u'0'));
        const QString no = QStringLiteral("%1").arg(n % 3 + 1, 2, 10, QChar(u'0'));
        db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 日付, 得意先CODE, 得意先名, 送元名, 送元電話, 送先郵便番号, "
                   "住所1, 住所2, 住所3, 発送先名, 送先電話, 品番, 品名, 数量, 発送予定日) VALUES (?, ?, ?, '2026-12-01', "
                   "'00000007', '注文主', '送元さん', '06-3333-4444', '100-0001', '東京都千代田区', '千代田1-1', "
                   "'みのりビル', '送先さま', '011-555-6666', 'APPLE', 'ふじりんご', ?, ?)"),
                {slip + no, slip, no, n % 4 + 1, planned});
    };
    for (int n = 0; n < 23; ++n)
        line(n, u8("2026-12-20"));
    line(30, u8("2026-12-25"));
    line(31, u8("2026-12-25"));
    line(40, QVariant());
}

} // namespace

TEST(ShippingDayList, DatesTheirLinesAndThreeJobsForTwentyThreeLines)
{
    TempHome home;
    seed(home.db());
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    TfHassouBi screen;
    screen.show();
    // The latest planned date first.
    EXPECT_EQ(screen.dateQuery().recordCount(), 3);
    EXPECT_EQ(screen.dateQuery().field(u8("発送予定日")).asString(), u8("2026/12/25"));
    EXPECT_EQ(screen.lineQuery().recordCount(), 2);
    screen.dateQuery().setRecNo(2);
    EXPECT_EQ(screen.lineQuery().recordCount(), 23);
    screen.dateQuery().setRecNo(1);   // the lines without a planned date
    EXPECT_EQ(screen.lineQuery().recordCount(), 1);
    screen.dateQuery().setRecNo(2);

    prompts.answer(false);
    screen.printList();
    EXPECT_TRUE(jobs.specs.isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, u8("2026/12/20 日分の 23 件 の明細を印刷します"));

    screen.printList();
    ASSERT_EQ(jobs.specs.size(), 3);
    for (const PrintJobSpec &s : jobs.specs)
        EXPECT_EQ(s.layoutName, u8("B4横"));
    // The last job: its title, three heading rows, three lines of three rows and a rule each.
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 1);
    const QStringList rows = pages[0].values();
    ASSERT_EQ(rows.size(), 1 + 3 + 3 * 4);
    EXPECT_TRUE(rows[0].contains(u8("2026/12/20"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(u8("ページ3"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(u8("山田農園"))) << rows[0].toStdString();
}

TEST(ShippingDayList, APageThePrinterDoesNotTakeEndsTheListWithOneMessage)
{
    TempHome home;
    seed(home.db());
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    jobs.failure = u8("プリンターエラー（LBP）");
    jobs.failFromJob = 2;
    const QList<ShippingDayLine> lines = readShippingDayLines(home.db(), QDate(2026, 12, 20));
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(printShippingDay(u8("2026/12/20"), u8("山田農園"), lines), 1);
    EXPECT_EQ(jobs.specs.size(), 2);   // the third page is not tried
    // No printer chosen for "B4横" and the failure: each said once.
    EXPECT_EQ(prompts.texts().size(), 2) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(prompts.lastText(), u8("印刷できませんでした\rプリンターエラー（LBP）"));
}

TEST(ShippingDayList, RowsAreCutAndPaddedInCodePage932Bytes)
{
    TempHome home;
    seed(home.db());
    const QList<ShippingDayLine> lines = readShippingDayLines(home.db(), QDate(2026, 12, 25));
    ASSERT_EQ(lines.size(), 2);
    ShippingDayLine l = lines[0];
    EXPECT_EQ(l.ordererPhone, u8("03-1111-2222"));   // from the customer master
    l.recipientName = QString(20, QChar(u'長'));       // 40 bytes: cut to 30
    const QStringList rows = shippingDayRows(l);
    ASSERT_EQ(rows.size(), 3);
    // Each row goes on with a field of the gift details in short (11 bytes, blank here).
    for (const QString &r : rows)
        EXPECT_EQ(sjis::byteLength(r), 184 + 11) << r.toStdString();
    EXPECT_TRUE(rows[0].startsWith(u8("2026/12/01 000110:01 注文主"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QString(15, QChar(u'長')) + u8(" APPL ふじりんご")));
    EXPECT_TRUE(rows[0].chopped(11).endsWith(u8("    3")));
    // The second row holds only the address line 2, in the address column.
    EXPECT_EQ(rows[1].indexOf(u8("千代田1-1")), 10 + 1 + 9 + 1 + 30 + 1 + 30 + 1 + 8 + 1);
    EXPECT_TRUE(rows[2].contains(u8("03-1111-2222")) && rows[2].contains(u8("06-3333-4444")) &&
                rows[2].contains(u8("みのりビル")) && rows[2].contains(u8("011-555-6666")));
}

TEST(ShippingDayList, GiftDetailsFollowTheRowsInShort)
{
    TempHome home;
    seed(home.db());
    home.db().exec(u8("UPDATE djumei SET のし種別='03', 包装='化粧箱', お届け希望日='2026-12-24', 配達時間帯='午前中', "
                      "クール区分='冷蔵' WHERE 伝行No='0000011001'"));
    home.db().exec(u8("UPDATE djumei SET のし種別='99', 包装='包装', 配達時間帯='18-20', クール区分='常温' "
                      "WHERE 伝行No='0000011002'"));
    const QList<ShippingDayLine> lines = readShippingDayLines(home.db(), QDate(2026, 12, 25));
    ASSERT_EQ(lines.size(), 2);
    // のし by its kind's name (an unknown code as it is) and 包 / 箱 on the first row, mm/dd and
    // the slot's first hour on the second, the cool kind only when cool on the third.
    const struct {
        const char *noshi, *wrapping, *date, *slot, *cool, *tails[3];
    } expected[] = {{"御歳暮", "箱", "12/24", "午前", "冷蔵", {"    3 御歳暮 箱 ", " 12/24 午前", " 冷蔵      "}},
                    {"99", "包", "", "18", "", {"    4 99     包 ", "       18  ", "           "}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].noshi, u8(expected[i].noshi));
        EXPECT_EQ(lines[i].wrapping, u8(expected[i].wrapping));
        EXPECT_EQ(lines[i].deliveryDate, u8(expected[i].date));
        EXPECT_EQ(lines[i].timeSlot, u8(expected[i].slot));
        EXPECT_EQ(lines[i].coolKind, u8(expected[i].cool));
        const QStringList rows = shippingDayRows(lines[i]);
        for (int r = 0; r < 3; ++r)
            EXPECT_TRUE(rows[r].endsWith(u8(expected[i].tails[r]))) << r << ": " << rows[r].toStdString();
    }
}
