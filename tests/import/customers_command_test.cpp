// The program's command line for the customer list: "customers import" and "customers export",
// run as the user runs them, with their exit codes and the program's lock.
#include "app/shell/process_lock.h"
#include "store/session.h"
#include "store/sjis.h"
#include "import_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {
// Every literal in these tests holds Japanese text in UTF-8, so each one passes through fromUtf8
// before it is compared with program output or SQL results.
QString u8(const char *t) { return QString::fromUtf8(t); }

// exitCode stays -1 unless the process ended with a normal exit, so a crashed run never matches
// any code the tests expect.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Runs the built program as a separate process, with --home and the test folder placed before the
// command's own words. It waits up to a minute and decodes both output streams with the local
// 8-bit encoding.
ProgramRun runProgram(const QString &home, const QStringList &command)
{
    QProcess p;
    p.start(QStringLiteral(MINORI_PROGRAM), QStringList{QStringLiteral("--home"), home} + command);
    p.waitForFinished(60000);
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}
} // namespace

TEST(CustomersCommand, ImportTakesTheClearRowsAndLeavesTheOthersListed)
{
    ImportHome home;
    // A row already in the import list: the new rows are numbered after it, and the final KNO list
    // shows that the import leaves it in place.
    home.db().exec(QStringLiteral("INSERT INTO timport (KNO, 結果, 得意先名) VALUES (1, '○', '前からの行')"));
    const QString csv = home.write(QStringLiteral("list.csv"),
                                   u8("新井一郎,ｱﾗｲ,090-0000-0001,,東京都,,\r\n"
                                      "山田次郎,,03-1111-2222,,,,\r\n"
                                      "名前が長すぎる名前が長すぎる名前が長すぎる,,,,,,\r\n"
                                      "\"閉じない,,,\r\n")
                                       .toUtf8());
    store::Session::close();   // the command opens the folder itself
    const ProgramRun r = runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("import"), csv});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The fixture set the customer counter to 2, so the one clear row becomes customer 00000003,
    // which is both ends of the reported range.
    EXPECT_TRUE(r.out.contains(u8("顧客 1件を取り込みました（00000003〜00000003）"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u8("KNO 3 山田次郎: 重複の可能性: 電話番号が顧客 00000001 と同じ"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u8("KNO 4 ")) && r.out.contains(u8("得意先名が長すぎる"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u8("4行目: CSVﾌｫｰﾏｯﾄｴﾗｰ"))) << r.out.toStdString();
    // Reopened only after the child process has ended, so these queries read what it wrote.
    store::Session::openExisting(home.path());
    EXPECT_EQ(home.text(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先CODE='00000003'")), u8("新井一郎"));
    // Worked numbers: the four CSV lines took KNO 2 to 5. KNO 2 went into mtokui and left the
    // list, while 3, 4 and 5 stay beside the earlier 1.
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(KNO) FROM (SELECT KNO FROM timport ORDER BY KNO)")),
              u8("1,3,4,5"));
}

// Exit codes as the expectations fix them: 4 while the lock is held elsewhere, and 2 for a missing
// argument, an unknown subcommand or a file that is not there. The code is 1 for a file refused on
// reading, a folder without data, or an export that cannot be written.
TEST(CustomersCommand, ExitCodesForALockAWrongLineMissingDataAndABadFile)
{
    ImportHome home;
    const QString csv = home.writeSjis(QStringLiteral("ok.csv"), u8("一,,\r\n"));
    // 2000 zero bytes, which the import must refuse with exit code 1 rather than read as
    // customers.
    const QString binary = home.write(QStringLiteral("bin.csv"), QByteArray(2000, '\0'));
    store::Session::close();
    {
        minori::ProcessLock lock;   // the program is open in this folder
        ASSERT_TRUE(lock.acquire(QDir(home.path()).filePath(QStringLiteral("Haita.txt"))));
        EXPECT_EQ(runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("import"), csv}).exitCode, 4);
        // The export only reads: it runs beside the program.
        const QString out = home.file(QStringLiteral("out.csv"));
        EXPECT_EQ(runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("export"), out}).exitCode, 0);
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The export is read back through sjis::decode; each field is quoted and the code keeps
        // its eight digits.
        EXPECT_TRUE(sjis::decode(f.readAll()).contains(u8("\"00000002\",\"\",\"佐藤花子\"")));
    }
    EXPECT_EQ(runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("import")}).exitCode, 2);
    EXPECT_EQ(runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("merge"), csv}).exitCode, 2);
    EXPECT_EQ(runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("import"),
                                       home.file(QStringLiteral("none.csv"))}).exitCode, 2);
    const ProgramRun refused = runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("import"), binary});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u8("ファイルがオープンできません"))) << refused.err.toStdString();
    QTemporaryDir empty;
    EXPECT_EQ(runProgram(empty.path(), {QStringLiteral("customers"), QStringLiteral("export"),
                                        home.file(QStringLiteral("x.csv"))}).exitCode, 1);
    // An export that cannot be written: the message, no file under the name.
    const ProgramRun unwritable = runProgram(home.path(), {QStringLiteral("customers"), QStringLiteral("export"),
                                                    home.file(QStringLiteral("no/such/folder/x.csv"))});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains(u8("ファイルをオープンできません"))) << unwritable.err.toStdString();
    store::Session::openExisting(home.path());
    // None of the runs above may add a customer, so the expected count is the folder's count
    // before them.
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM mtokui")), 3);
}
