// The legacy import of both versions: mappings, the empty-table notices, and every fault
// leaving the data folder exactly as it was.
#include "import/legacy_import.h"
#include "legacy_folder.h"
#include "temp_home.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace import;

namespace {

// A TempHome holding one customer, one product, one slip with one line, and a changed company
// name, so each test can see whether a table was replaced or kept. source is a separate temporary
// folder for the dBASE files.
struct LegacyHome : TempHome {
    QTemporaryDir source;
    LegacyHome()
    {
        // One row per table, each with a key that none of the source folders uses, so its presence
        // after an import shows the table was kept.
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名) VALUES ('00000050', '元からの客')"));
        db().exec(QStringLiteral("INSERT INTO msyohin (品番, 品名) VALUES ('Z9', '元からの品')"));
        db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 日付) VALUES ('00000090', '2020-01-01')"));
        db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No) VALUES ('0000009001', '00000090', '01')"));
        db().exec(QStringLiteral("UPDATE system SET 自社名='今の農園'"));
    }
    QString text(const QString &sql) { return db().scalar(sql).toString(); }
    int count(const QString &table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    // Everything a failed import must leave as it was.
    QString snapshot()
    {
        QString s;
        // Dumps all seven tables the import may touch, Counter and dverup among them, row by row
        // in first-column order, so two dumps of unchanged data give the same string.
        for (const char *t : {"system", "mtokui", "msyohin", "djuden", "djumei", "Counter", "dverup"}) {
            store::Statement st = db().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
            while (st.step())
                for (int i = 0; i < st.columnCount(); ++i)
                    s += st.value(i).toString() + u'|';
            s += u'\n';
        }
        return s;
    }
};

} // namespace

TEST(LegacyImport, CurrentVersionMapsEveryStep)
{
    LegacyHome home;
    legacy_folder::writeCurrent(home.source.path());
    QStringList steps;
    LegacyProgress p;
    // Records each step's label; the int argument is ignored here.
    p.step = [&](const QString &s, int) { steps << s; };
    const LegacyImportResult r = importLegacyData(home.db(), LegacyVersion::Current, home.source.path(), p);
    EXPECT_TRUE(r.notices.isEmpty()) << r.notices.join(u'/').toStdString();
    // Six steps, the first labelled 1/6 with the company table.
    EXPECT_EQ(steps.size(), 6);
    EXPECT_EQ(steps.first(), QStringLiteral("1/6 自社マスター　処理中"));
    // Company: the defaults row made again, then the source's values.
    EXPECT_EQ(home.count(QStringLiteral("system")), 1);
    EXPECT_EQ(home.text(QStringLiteral("SELECT 自社名 FROM system")), QStringLiteral("旧農園"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT ﾔﾏﾄ取扱店CODE FROM system")), QStringLiteral("0123456789"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 通常送状 FROM system")), QStringLiteral("00 宅急便"));
    // Customers: replaced, the take-away customer made again, deleted records left out.
    EXPECT_EQ(home.count(QStringLiteral("mtokui")), 3);
    // The count of three is 00000000 made again plus the two undeleted source customers; the
    // earlier 00000050 and the deleted 00000003 are gone.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先CODE='00000000'")), QStringLiteral("お持ち帰り"));
    // Phone keys keep only digits: 03-1234-5678 gives 0312345678, and 06(6123)4567 gives
    // 0661234567.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 電話番号F FROM mtokui WHERE 得意先CODE='00000001'")), QStringLiteral("0312345678"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 電話番号F FROM mtokui WHERE 得意先CODE='00000002'")), QStringLiteral("0661234567"));
    // The source row held 殿, yet 様 is expected.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 敬称 FROM mtokui WHERE 得意先CODE='00000001'")), QStringLiteral("様"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT メモ FROM mtokui WHERE 得意先CODE='00000001'")), QString());   // memo block number not taken
    // Products.
    EXPECT_EQ(home.count(QStringLiteral("msyohin")), 1);
    // The count of 1 above means the earlier product Z9 was replaced by the source's A001.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送状印刷 FROM msyohin WHERE 品番='A001'")), QStringLiteral("○"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 定価 FROM msyohin WHERE 品番='A001'")).toInt(), 1500);
    // Slips: paid and printed, billed their total, dates as dates, the grouping columns filled.
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 1);
    // The one source slip replaces 00000090, and all three flags are expected as ○.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 入金||印刷||明細印刷 FROM djuden")), QStringLiteral("○○○"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 請求金額 FROM djuden")).toInt(), 3240);
    EXPECT_EQ(home.text(QStringLiteral("SELECT 日付 FROM djuden")), QStringLiteral("2008-04-05"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 年月 FROM djuden")), QStringLiteral("2008/04"));
    // Lines: 受注行 3 → "03", 0 → "10"; the key; printed only for flag "2"; phone keys.
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝行No, ',') FROM (SELECT 伝行No FROM djumei ORDER BY 伝行No)")),
              QStringLiteral("0000000703,0000000710"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 行No FROM djumei WHERE 品名='みかん'")), QStringLiteral("10"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 印刷 FROM djumei WHERE 行No='03'")), QStringLiteral("○"));
    // 印刷FLG 1 leaves the line unprinted.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 印刷 FROM djumei WHERE 行No='10'")), QString());
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送元電話F||'/'||送先電話F FROM djumei WHERE 行No='03'")), QStringLiteral("0312345678/0661234567"));
    // The postal code comes from customer 00000002, the line's 送先CODE.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送先郵便番号 FROM djumei WHERE 行No='03'")), QStringLiteral("530-0001"));
    // Counters.
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='MTOKUI'")).toInt(), 2);
    // 123 comes from the JUCHU row of count.dbf.
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='DJUDEN'")).toInt(), 123);
}

TEST(LegacyImport, OldVersionCutsTheSalesNumbers)
{
    LegacyHome home;
    legacy_folder::writeOld(home.source.path());
    // Called without a progress argument.
    const LegacyImportResult r = importLegacyData(home.db(), LegacyVersion::Old, home.source.path());
    EXPECT_TRUE(r.notices.isEmpty());
    EXPECT_EQ(home.text(QStringLiteral("SELECT 自社名||'/'||銀行1||'/'||口座1||'/'||ﾔﾏﾄ取扱店CODE FROM system")),
              QStringLiteral("古い農園/みのり銀行/1234567/999"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 品番 FROM msyohin")), QStringLiteral("B02"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 定価 FROM msyohin")).toInt(), 2000);
    // Slip numbers written the counter's way (zero-padded to eight).
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝票No, ',') FROM (SELECT 伝票No FROM djuden ORDER BY 1)")),
              QStringLiteral("00000098,00012345"));
    // 売上額 2000 becomes 本体価格, and 売上合計 2100 fills both 合計金額 and 請求金額.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 本体価格||'/'||合計金額||'/'||請求金額 FROM djuden WHERE 伝票No='00012345'")),
              QStringLiteral("2000/2100/2100"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 入金||印刷||明細印刷 FROM djuden WHERE 伝票No='00000098'")), QStringLiteral("○○○"));
    // A seven-digit 売上伝番: the first five digits padded to the slip width, the last two the line.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 伝票No||'/'||行No||'/'||伝行No FROM djumei")), QStringLiteral("00012345/01/0001234501"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送先CODE||'/'||送先電話||'/'||品番||'/'||印刷 FROM djumei")),
              QStringLiteral("00000002/06-6123-4567/B02/○"));
    // The source phones (03)1234-5678 and 06-6123-4567 reduce to the same digit keys as the
    // current version's.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送元電話F||'/'||送先電話F FROM djumei")), QStringLiteral("0312345678/0661234567"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='MTOKUI'")).toInt(), 2);
    // 12345 is the larger of the two source slip numbers.
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='DJUDEN'")).toInt(), 12345);
}

// A source table without rows: its message, that table as it was, the rest imported.
TEST(LegacyImport, AnEmptySourceTableKeepsItsTableAndTheImportGoesOn)
{
    LegacyHome home;
    legacy_folder::writeCurrent(home.source.path());
    // The products file is replaced by one with columns but no rows.
    DbfFixture({{QStringLiteral("品番"), 'C', 13}, {QStringLiteral("品名"), 'C', 20}})
        .write(QDir(home.source.path()).filePath(QStringLiteral("msyohin.dbf")));
    QStringList notices;
    LegacyProgress p;
    p.notice = [&](const QString &t) { notices << t; };
    importLegacyData(home.db(), LegacyVersion::Current, home.source.path(), p);
    // Exactly one notice, naming the file in capitals even though it was written in lower case.
    EXPECT_EQ(notices, QStringList{QStringLiteral("MSYOHIN.DBFがありません")});
    // Z9 is still there, so an empty source leaves the products table untouched.
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(品番) FROM msyohin")), QStringLiteral("Z9"));
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 1);
    // The slips after the products step are still imported, replacing 00000090.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 伝票No FROM djuden")), QStringLiteral("00000007"));
}

// Every fault undoes the whole import: the folder is exactly as before, and the message says what.
TEST(LegacyImport, FaultsLeaveTheDataAsItWas)
{
    // what labels the case, spoil damages the freshly written source folder, and message is a part
    // the error text must contain.
    struct Case {
        const char *what;
        std::function<void(const QString &dir)> spoil;
        const char *message;
    };
    const Case cases[] = {
        {"lines file missing", [](const QString &d) { QFile::remove(QDir(d).filePath(QStringLiteral("djutmei.dbf"))); },
         "djutmei.dbf が見つかりません"},
        {"customers cut off",
         [](const QString &d) { legacy_folder::customers().write(QDir(d).filePath(QStringLiteral("mtokui.dbf")), 40); },
         "途中で切れています"},
        {"a number column holding text",
         [](const QString &d) {
             // 受注行 is written as character data holding x1, where the step reads a number.
             DbfFixture({{QStringLiteral("伝票No"), 'C', 8}, {QStringLiteral("受注行"), 'C', 2}, {QStringLiteral("印刷FLG"), 'C', 1},
                         {QStringLiteral("送元電話"), 'C', 1}, {QStringLiteral("送先電話"), 'C', 1}})
                 .row({QStringLiteral("00000007"), QStringLiteral("x1")})
                 .write(QDir(d).filePath(QStringLiteral("djutmei.dbf")));
         },
         "型が違います"},
        {"a date that is none",
         [](const QString &d) {
             // 20081340 has month 13 and day 40.
             DbfFixture({{QStringLiteral("伝票No"), 'C', 8}, {QStringLiteral("日付"), 'D', 8}, {QStringLiteral("合計金額"), 'N', 8},
                         {QStringLiteral("電話番号"), 'C', 13}})
                 .row({QStringLiteral("00000007"), QStringLiteral("20081340"), QStringLiteral("1"), QString()})
                 .write(QDir(d).filePath(QStringLiteral("djutden.dbf")));
         },
         "型が違います"},
        {"a column the step needs is missing",
         [](const QString &d) {
             // count.dbf keeps 区分 but drops 実NO.
             DbfFixture({{QStringLiteral("区分"), 'C', 10}}).row({QStringLiteral("JUCHU")}).write(QDir(d).filePath(QStringLiteral("count.dbf")));
         },
         "列 実NO がありません"},
        {"two lines with one key",
         [](const QString &d) {
             DbfFixture({{QStringLiteral("伝票No"), 'C', 8}, {QStringLiteral("受注行"), 'N', 2}, {QStringLiteral("印刷FLG"), 'C', 1},
                         {QStringLiteral("送元電話"), 'C', 1}, {QStringLiteral("送先電話"), 'C', 1}})
                 .row({QStringLiteral("00000007"), QStringLiteral("0")})
                 .row({QStringLiteral("00000007"), QStringLiteral("10")})
                 .write(QDir(d).filePath(QStringLiteral("djutmei.dbf")));
         },
         "番号が重なっています"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home and source folder for each case, so one case's writes cannot reach the
        // next.
        LegacyHome home;
        legacy_folder::writeCurrent(home.source.path());
        c.spoil(home.source.path());
        // Taken after the source is spoiled and before the import, so only the import's own writes
        // could change it.
        const QString before = home.snapshot();
        try {
            importLegacyData(home.db(), LegacyVersion::Current, home.source.path());
            // Reached only when importLegacyData returned without throwing.
            ADD_FAILURE() << "imported";
        } catch (const LegacyImportError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_EQ(home.snapshot(), before);
        // No transaction may be left open after the error.
        EXPECT_EQ(home.db().transactionDepth(), 0);
    }
}

// The old version's sales lines without rows: their own notice, the lines as they were.
TEST(LegacyImport, OldVersionWithoutSalesLinesSaysSo)
{
    LegacyHome home;
    legacy_folder::writeOld(home.source.path());
    // A lines table whose only row is deleted, which counts as a table without rows.
    DbfFixture({{QStringLiteral("売上伝番"), 'N', 7}, {QStringLiteral("印刷FLG"), 'C', 1}, {QStringLiteral("発送先CODE"), 'C', 8},
                {QStringLiteral("電話番号"), 'C', 13}, {QStringLiteral("品名CODE"), 'C', 13}})
        .row({QStringLiteral("1234501")}, true)   // deleted only
        .write(QDir(home.source.path()).filePath(QStringLiteral("durimei.dbf")));
    const LegacyImportResult r = importLegacyData(home.db(), LegacyVersion::Old, home.source.path());
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("DURIMEI.DBFがありません")});
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝行No) FROM djumei")), QStringLiteral("0000009001"));
    // The slips are still imported: the source's two replace the earlier 00000090.
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 2);
}
