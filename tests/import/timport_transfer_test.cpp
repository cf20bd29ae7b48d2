// Taking the rows of timport in as new customers: codes from the counter, the columns the
// customers get, and the transaction that leaves everything as it was on a failure.
#include "fault_vfs.h"
#include "import/timport_reader.h"
#include "import/timport_transfer.h"
#include "import_fixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }

void readRows(ImportHome &home, const char *text)
{
    const CsvReadResult r = ReadCustomerCsv(home.db(), home.writeSjis(QStringLiteral("t.csv"), u8(text)));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}
} // namespace

TEST(TimportTransfer, EveryRowBecomesACustomerWithTheNextCodeWhateverItsResult)
{
    ImportHome home;
    // A customer typed by hand with the code the counter gives next: that code is passed over.
    home.db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名) VALUES ('00000004', '手入力')"));
    const QString longName = QString(16, QChar(u'長'));   // 32 bytes: result ×, cut to 30
    readRows(home, (QStringLiteral("%1,ﾅｶﾞｲ,０３－５５５５－１２３４,100-0001,東京都,港区,1-1\r\n").arg(longName).toUtf8() +
                    "短,ﾐｼﾞｶｲ,,,,,\r\n山田太郎,,03-1111-2222,,,,\r\n")
                       .constData());
    home.db().exec(QStringLiteral("UPDATE system SET 分類CODE='A', 分類名='得意客'"));
    TransferOptions options;
    const ImportClass cls = ReadImportClass(home.db());
    options.classCode = cls.code;
    options.className = cls.name;
    options.today = QDate(2026, 12, 13);
    const TransferResult r = TransferTimportToCustomers(home.db(), options);
    EXPECT_EQ(r.customers, 3);
    EXPECT_EQ(r.firstCode, u8("00000003"));
    EXPECT_EQ(r.lastCode, u8("00000006"));
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='MTOKUI'")), 6);
    EXPECT_EQ(home.text(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先CODE='00000003'")), QString(15, QChar(u'長')));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先CODE='00000004'")), u8("手入力"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先CODE='00000005'")), u8("短"));
    const QString row3 = QStringLiteral("SELECT %1 FROM mtokui WHERE 得意先CODE='00000003'");
    EXPECT_EQ(home.text(row3.arg(u8("電話番号"))), u8("03-5555-1234"));
    EXPECT_EQ(home.text(row3.arg(u8("電話番号F"))), u8("0355551234"));
    EXPECT_EQ(home.text(row3.arg(u8("敬称"))), u8("様"));
    EXPECT_EQ(home.text(row3.arg(u8("分類CODE"))), u8("A"));
    EXPECT_EQ(home.text(row3.arg(u8("分類名"))), u8("得意客"));
    EXPECT_EQ(home.text(row3.arg(u8("登録日"))), u8("2026-12-13"));
    EXPECT_EQ(home.text(row3.arg(u8("住所2"))), u8("港区"));
    // The screen's transfer leaves timport as it was; emptying it is a command of its own.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 3);
}

TEST(TimportTransfer, OnlyClearRowsOfOneRangeAreTakenAndRemoved)
{
    ImportHome home;
    home.db().exec(QStringLiteral("INSERT INTO timport (KNO, 結果, 得意先名) VALUES (1, '○', '前からの行')"));
    readRows(home, "良い,,,,,,\r\n山田次郎,,03-1111-2222,,,,\r\n" "長すぎる名前長すぎる名前長すぎる名前長すぎる名前,,,,,,\r\n良い2\r\n");
    TransferOptions options;
    options.firstKno = 2;
    options.lastKno = 5;
    options.onlyClearRows = true;
    options.removeTaken = true;
    const TransferResult r = TransferTimportToCustomers(home.db(), options);
    EXPECT_EQ(r.customers, 2);
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(KNO) FROM (SELECT KNO FROM timport ORDER BY KNO)")), u8("1,3,4"));
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM mtokui WHERE 得意先名 IN ('良い', '良い2')")), 2);
}

TEST(TimportTransfer, AFailureLeavesCustomersCounterAndTimportAsTheyWere)
{
    // A refused row half-way (the engine refuses it) and a disk that fails at the commit.
    for (int fault = 0; fault < 2; ++fault) {
        SCOPED_TRACE(fault == 0 ? "row refused" : "disk full");
        FaultVfs vfs;
        {
            ImportHome home;
            readRows(home, "一,,,,,,\r\n二,,,,,,\r\n三,,,,,,\r\n");
            if (fault == 0)
                home.db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON mtokui WHEN NEW.得意先名='三' "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            else
                vfs.failWrites(SQLITE_FULL);
            TransferOptions options;
            options.removeTaken = true;
            EXPECT_ANY_THROW(TransferTimportToCustomers(home.db(), options));
            vfs.heal();
            EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM mtokui")), 3);   // take-away and the two
            EXPECT_EQ(home.count(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='MTOKUI'")), 2);
            EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 3);
            // A second run, the fault gone, gives each code once.
            home.db().exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
            EXPECT_EQ(TransferTimportToCustomers(home.db(), options).lastCode, u8("00000005"));
        }
    }
}

TEST(TimportTransfer, ADiskFailureWhileReadingStoresNoRow)
{
    FaultVfs vfs;
    ImportHome home;
    const QString path = home.writeSjis(QStringLiteral("f.csv"), u8("一,,\r\n二,,\r\n"));
    vfs.failWrites(SQLITE_FULL);
    EXPECT_ANY_THROW(ReadCustomerCsv(home.db(), path));
    vfs.heal();
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 0);
}
