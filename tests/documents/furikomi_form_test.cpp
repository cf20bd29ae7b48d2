// The transfer form's record: the boxes of the account and the amount, the reference lines,
// the detail text in its two kinds, the record read for a slip, and the choice of version.
#include "common/prompter.h"
#include "documents/furikomi_data.h"
#include "documents/furikomi_layouts.h"
#include "print_fixture.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace minori;

namespace {

void customer(store::Database &db, const QString &code, const QString &classCode)
{
    // Every customer gets the same name and address; only the code and the class code vary.
    db.exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号, 住所1, 住所2, 住所3, 電話番号, 分類CODE) "
                           "VALUES (?, '山田太郎', '100-0001', '東京都千代田区', '千代田1-1', '山田ビル', '03-1111-2222', ?)"),
           {code, classCode});
}

void slip(store::Database &db, const QString &no, const QString &customerCode)
{
    // The slip's totals: 10000 + 800 + 1200 = 12000 subtotal, minus a 1000 discount, gives 11000
    // billed.
    db.exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 得意先名, 本体価格, 消費税, 送料, 合計金額, 値引金額, 請求金額) "
                           "VALUES (?, ?, '山田太郎', 10000, 800, 1200, 12000, 1000, 11000)"),
           {no, customerCode});
}

void line(store::Database &db, const QString &no, int n, const QString &product, qint64 amount)
{
    // The line key is the slip number followed by n padded to two digits, for example "00000042" +
    // "01".
    db.exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 品番, 品名, 数量, 金額, 発送先名) "
                           "VALUES (?, ?, ?, ?, 'りんご', 2, ?, '佐藤花子')"),
           {no + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')), no, QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')),
            product, amount});
}

} // namespace

TEST(FurikomiForm, AccountAndAmountFillTheirBoxesFromTheRight)
{
    struct Case {
        QString stored, boxes;
    } cases[] = {
        {"12 345", "  12345"},
        {"12　345", "  12345"},   // a full-width space too
        {" 1234567", "1234567"},
        {"123456789", "3456789"},   // the rightmost seven
        {"", "       "},
    };
    // Spaces, full-width ones included, are removed and the digits are right-aligned in seven
    // boxes. A longer number keeps its rightmost seven digits; an empty one gives seven blanks.
    for (const Case &c : cases)
        EXPECT_EQ(accountBoxes(c.stored), c.boxes) << c.stored.toStdString();
    // The amount is right-aligned in eight boxes; zero still shows a single 0.
    EXPECT_EQ(amountBoxes(12345), QStringLiteral("   12345"));
    EXPECT_EQ(amountBoxes(0), QStringLiteral("       0"));
    // Leading zeros of the customer code are dropped. The class code is added after a hyphen only
    // when the flag is set and the class code is not empty.
    EXPECT_EQ(customerNumberLine("00001234", "A1", true), QStringLiteral("お客様No:1234-A1"));
    EXPECT_EQ(customerNumberLine("00001234", "A1", false), QStringLiteral("お客様No:1234"));
    EXPECT_EQ(customerNumberLine("00001234", "", true), QStringLiteral("お客様No:1234"));
    EXPECT_EQ(slipNumberLine("00005678"), QStringLiteral("伝  票No:5678"));
}

TEST(FurikomiForm, TheDetailIsTheOneLineOrTheClassificationSums)
{
    TempHome home;
    store::Database &db = home.db();
    // Ten classes C01 to C10, each with one product P1 to P10, so every line of slip 00000010
    // falls in its own class.
    for (int i = 1; i <= 10; ++i) {
        const QString cls = QStringLiteral("C%1").arg(i, 2, 10, QChar(u'0'));
        db.exec(QStringLiteral("INSERT INTO msyobun (分類CODE, 分類名) VALUES (?, 'x')"), {cls});
        db.exec(QStringLiteral("INSERT INTO msyohin (品番, 品名, 分類CODE) VALUES (?, 'x', ?)"), {QStringLiteral("P%1").arg(i), cls});
    }
    slip(db, "00000001", "00000001");
    line(db, "00000001", 1, "P1", 6000);
    slip(db, "00000003", "00000001");
    for (int i = 1; i <= 3; ++i)
        line(db, "00000003", i, "P1", 1000);
    slip(db, "00000010", "00000001");
    for (int i = 1; i <= 10; ++i)
        line(db, "00000010", i, QStringLiteral("P%1").arg(i), 1234567 * (i == 1) + 500);

    // Kind 0 with a single line gives that line's recipient, product and quantity, followed by the
    // slip's totals.
    EXPECT_EQ(furikomiDetail(db, "00000001", 0),
              QStringLiteral("送り先:佐藤花子 様\r\n商品名:りんご\r\n数　量:2\r\n本  体:   10,000円\r\n消費税:      800円\r\n"
                             "送  料:    1,200円\r\n小  計:   12,000円\r\n値  引:    1,000円\r\nご請求:   11,000円\r\n"));
    // With kind 0, more than one line gives no detail at all.
    EXPECT_EQ(furikomiDetail(db, "00000003", 0), QString());   // three lines: no detail
    // Kind 1 sums lines by class: 3 × 1000 = 3,000 under C01.
    EXPECT_EQ(furikomiDetail(db, "00000003", 1), QStringLiteral(" C01:  3,000"));
    // Only eight classes fit; "(行数オーバー)" stands in for C09 and C10. The amount column widens to
    // hold 1,235,067.
    EXPECT_EQ(furikomiDetail(db, "00000010", 1),
              QStringLiteral(" C01:1,235,067\r\n C02:    500\r\n C03:    500\r\n C04:    500\r\n C05:    500\r\n"
                             " C06:    500\r\n C07:    500\r\n C08:    500\r\n(行数オーバー)"));
}

TEST(FurikomiForm, TheRecordComesFromTheSettingsTheCustomerAndTheSlip)
{
    TempHome home;
    store::Database &db = home.db();
    // The account is stored with a space, to show it is removed when the record is read.
    db.exec(QStringLiteral("UPDATE system SET 郵便支店1='00120', 郵便支店2='3', 郵便口座='12 345', 郵便加入者='山田農園'"));
    customer(db, "00001234", "A1");
    slip(db, "00000042", "00001234");
    line(db, "00000042", 1, "P1", 6000);
    // Slip 00000043 points at customer 00009999, which was never added.
    slip(db, "00000043", "00009999");

    std::optional<FurikomiData> d = furikomiForSlip(db, "00000042");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->symbol1, QStringLiteral("00120"));
    EXPECT_EQ(d->symbol2, QStringLiteral("3"));
    EXPECT_EQ(d->account, QStringLiteral("  12345"));
    EXPECT_EQ(d->subscriber, QStringLiteral("山田農園"));
    EXPECT_EQ(d->name, QStringLiteral("山田太郎"));
    EXPECT_EQ(d->address3, QStringLiteral("山田ビル"));
    // The amount is the slip's billed 11000, not its total of 12000.
    EXPECT_EQ(d->amount, 11000);
    EXPECT_EQ(d->customerLine, QStringLiteral("お客様No:1234"));
    EXPECT_EQ(d->slipLine, QStringLiteral("伝  票No:42"));
    // With the option flags unset, the message lines and the detail stay empty.
    EXPECT_EQ(d->message1, QString());
    EXPECT_EQ(d->detail, QString());

    // These flags turn on the class suffix, the two message lines and the one-line detail.
    db.exec(QStringLiteral("UPDATE system SET お客様Noに分類CODE付加=1, 振込用紙通信欄活用=1, 振込用紙に明細1行印刷=1"));
    d = furikomiForSlip(db, "00000042");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->customerLine, QStringLiteral("お客様No:1234-A1"));
    EXPECT_EQ(d->message1, QStringLiteral("お気付きの点が御座いま"));
    EXPECT_EQ(d->message2, QStringLiteral("したらお書き添え下さい。"));
    EXPECT_TRUE(d->detail.startsWith(QStringLiteral("送り先:佐藤花子 様\r\n")));

    QString missing;
    // For a slip whose customer is missing there is no record, and missing receives the absent
    // customer code.
    EXPECT_FALSE(furikomiForSlip(db, "00000043", &missing));
    EXPECT_EQ(missing, QStringLiteral("00009999"));
}

TEST(FurikomiForm, TheVersionSettingChoosesTheLayoutAndAnyOtherPrintsNothing)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    FurikomiData d = FurikomiData::testValues();
    // An empty version or an unknown one makes FurikomiPrint return false without a job.
    for (const char *setting : {"", "2005年版"}) {
        home.db().exec(QStringLiteral("UPDATE system SET 振込用紙=?"), {QString::fromUtf8(setting)});
        EXPECT_FALSE(FurikomiPrint(d)) << setting;
    }
    EXPECT_TRUE(jobs.specs.isEmpty());
    // Each known version prints with its own layout name.
    for (const FurikomiVersion &v : furikomiVersions()) {
        home.db().exec(QStringLiteral("UPDATE system SET 振込用紙=?"), {v.setting});
        EXPECT_TRUE(FurikomiPrint(d));
        EXPECT_EQ(jobs.specs.last().layoutName, v.layoutName);
    }
    // A layout row that is gone: the print tool's message, and nothing printed.
    home.db().exec(QStringLiteral("DELETE FROM printer WHERE 名称='郵便振込2007年版'"));
    home.db().exec(QStringLiteral("UPDATE system SET 振込用紙='2007年版'"));
    // Counting before the call shows that the failing print adds no job.
    const int jobsBefore = jobs.specs.size();
    EXPECT_FALSE(FurikomiPrint(d));
    EXPECT_EQ(jobs.specs.size(), jobsBefore);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("プリンターの設定がありません[郵便振込2007年版]"));
}
