// Postal codes filled from the address while a CSV file is read into timport: only where the
// dictionary is sure of one code, only where the code read is empty or another; without a
// dictionary nothing is filled and the rows are read all the same.
#include "import/timport_reader.h"
#include "import/timport_postal.h"
#include "import_fixture.h"
#include "store/session.h"
#include "typed_fixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }

using PostalImportHome = ImportHomeOn<TypedHome>;

struct Case {
    const char *line;        // the CSV line
    const char *stored;      // 郵便番号 after reading
    bool filled;             // 郵便番号補完 is "○"
};
} // namespace

TEST(TimportPostal, FillsOnlyAnExactMatchWhereTheCodeIsEmptyOrAnother)
{
    PostalImportHome home;
    const Case cases[] = {
        // Empty code, one town area: filled.
        {"丸の内商店,,,,東京都千代田区丸の内1-1,,", "100-0005", true},
        // A code of another town: 上野公園 is read whole, not as 上野.
        {"上野一郎,,,100-0005,東京都台東区,上野公園5-2,", "110-0007", true},
        // The address's own code written without its dash: left as written.
        {"岡崎二郎,,,4440051,愛知県岡崎市本町通3,,", "4440051", false},
        // Full-width digits of the right code: normalised only.
        {"本町三郎,,,４４４－００５２,愛知県岡崎市本町4,,", "444-0052", false},
        // 協和 has two codes; 府中市 is in two prefectures: no sure code, nothing filled.
        {"協和四郎,,,,北海道千歳市協和5,,", "", false},
        {"府中五郎,,,183-9999,府中市本町1-2,,", "183-9999", false},
        // No address: nothing to read.
        {"住所なし,,,,,,", "", false},
        // A code too long for the column is mended by a sure address: the row becomes ○.
        {"長い番号,,,1000005-12345,東京都千代田区丸の内2,,", "100-0005", true},
    };
    QString csv;
    for (const Case &c : cases)
        csv += u8(c.line) + QStringLiteral("\r\n");
    const CsvReadResult r = ReadCustomerCsv(home.db(), home.writeSjis(QStringLiteral("p.csv"), csv));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.postalNotFilled.isEmpty()) << r.postalNotFilled.toStdString();
    int kno = 0, filled = 0;
    for (const Case &c : cases) {
        ++kno;
        SCOPED_TRACE(c.line);
        EXPECT_EQ(home.cell(kno, u8("郵便番号")), u8(c.stored));
        EXPECT_EQ(home.cell(kno, u8("郵便番号補完")), c.filled ? u8("○") : QString());
        filled += c.filled ? 1 : 0;
    }
    // The code as read stays beside the filled one.
    EXPECT_EQ(home.cell(2, u8("郵便番号L")), u8("100-0005"));
    EXPECT_EQ(home.cell(2, u8("郵便番号KC")), u8("○"));
    EXPECT_EQ(home.cell(8, u8("郵便番号L")), u8("1000005-12345"));
    EXPECT_EQ(home.cell(8, u8("結果")), u8("○"));
    ASSERT_EQ(r.postalFilled.size(), filled);
    EXPECT_EQ(r.postalFilled.at(1).kno, 2);
    EXPECT_EQ(r.postalFilled.at(1).name, u8("上野一郎"));
    EXPECT_EQ(r.postalFilled.at(1).asRead, u8("100-0005"));
    EXPECT_EQ(r.postalFilled.at(1).filled, u8("110-0007"));
}

TEST(TimportPostal, WithoutADictionaryNothingIsFilledAndTheRowsAreRead)
{
    ImportHome home;
    EXPECT_FALSE(PostalFiller().available());
    const CsvReadResult r = ReadCustomerCsv(
        home.db(), home.writeSjis(QStringLiteral("p.csv"), u8("丸の内商店,,,,東京都千代田区丸の内1-1,,\r\n"
                                                              "上野一郎,,,100-0005,東京都台東区上野公園5-2,,\r\n")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(r.postalNotFilled, PostalDictionaryMissingMessage());
    EXPECT_TRUE(r.postalFilled.isEmpty());
    EXPECT_EQ(home.cell(1, u8("郵便番号")), QString());
    EXPECT_EQ(home.cell(2, u8("郵便番号")), u8("100-0005"));
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport WHERE 郵便番号補完 IS NOT NULL")), 0);
}

// The command says which codes it filled, and once when it could fill none.
TEST(TimportPostal, TheCommandListsTheFilledCodes)
{
    auto run = [](const QString &home, const QString &csv) {
        QProcess p;
        p.start(QStringLiteral(MINORI_PROGRAM),
                {QStringLiteral("--home"), home, QStringLiteral("customers"), QStringLiteral("import"), csv});
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    };
    const QString lines = u8("丸の内商店,,,,東京都千代田区丸の内1-1,,\r\n上野一郎,,,100-0005,東京都台東区上野公園5-2,,\r\n");
    {
        PostalImportHome home;
        const QString csv = home.writeSjis(QStringLiteral("p.csv"), lines);
        store::Session::close();
        const QString out = run(home.path(), csv);
        EXPECT_TRUE(out.contains(u8("KNO 1 丸の内商店: 郵便番号を住所から補完しました（なし → 100-0005）"))) << out.toStdString();
        EXPECT_TRUE(out.contains(u8("KNO 2 上野一郎: 郵便番号を住所から補完しました（100-0005 → 110-0007）")))
            << out.toStdString();
        EXPECT_FALSE(out.contains(PostalDictionaryMissingMessage()));
        store::Session::openExisting(home.path());
        EXPECT_EQ(home.text(QStringLiteral("SELECT 郵便番号 FROM mtokui WHERE 得意先名=?"), {u8("上野一郎")}), u8("110-0007"));
    }
    {
        ImportHome home;
        const QString csv = home.writeSjis(QStringLiteral("p.csv"), lines);
        store::Session::close();
        const QString out = run(home.path(), csv);
        EXPECT_EQ(out.count(PostalDictionaryMissingMessage()), 1) << out.toStdString();
        EXPECT_FALSE(out.contains(u8("補完しました")));
        EXPECT_TRUE(out.contains(u8("顧客 2件を取り込みました"))) << out.toStdString();
    }
}
