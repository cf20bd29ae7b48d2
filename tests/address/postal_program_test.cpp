// The postal import as the user runs it: the program's own command line in a child process,
// checked for its exit code, its message and the dictionary it leaves.
#include "address/postal_dictionary.h"
#include "address/postal_import.h"
#include "ken_all_writer.h"
#include "postal_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace address;

namespace {

// exitCode stays -1 when the program timed out or crashed; after a timeout err says so.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Every run is pointed at the test's own program folder through --home.
QStringList importArguments(const QString &home, const QStringList &rest)
{
    return QStringList{QStringLiteral("--home"), home, QStringLiteral("postal"), QStringLiteral("import")} + rest;
}

ProgramRun runImport(const QString &home, const QStringList &rest)
{
    QProcess p;
    p.start(QStringLiteral(MINORI_PROGRAM), importArguments(home, rest));
    ProgramRun r;
    // Two minutes is the limit for one import; a hung child is killed and waited for so no process
    // outlives the test.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not finish");
        return r;
    }
    // A crash gives -1, which never matches an expected exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Starts an import and returns once its progress output matches pattern (the build is then
// under way, holding the lock and writing its own file).
bool startImportUntil(QProcess &p, const QString &home, const QStringList &rest, const QString &pattern, QString *err)
{
    p.start(QStringLiteral(MINORI_PROGRAM), importArguments(home, rest));
    QElapsedTimer t;
    t.start();
    // Standard error is read as it arrives and added to *err, so the caller sees all output up to
    // the match; the loop ends early once the process has stopped with nothing left to read, and
    // then returns false.
    while (t.elapsed() < 120000) {
        if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning)
            break;
        *err += QString::fromLocal8Bit(p.readAllStandardError());
        if (err->contains(QRegularExpression(pattern)))
            return true;
    }
    return false;
}

// Each progress line of the import run by p is held for ms milliseconds.
void holdProgress(QProcess &p, int ms)
{
    // The child gets the test's environment plus the hold variable; it must be set before start to
    // reach the child.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MINORI_POSTAL_PROGRESS_HOLD_MS"), QString::number(ms));
    p.setProcessEnvironment(env);
}

// areas stays -1 when the dictionary cannot be opened or queried.
struct Dictionary {
    QString date;
    int areas = -1;
    bool operator==(const Dictionary &) const = default;
};

Dictionary dictionary()
{
    // Closing first makes the read see what a child process wrote; closing again leaves this
    // process holding no connection while the next child runs.
    closePostalDatabase();
    Dictionary d{PostalDataDate(), -1};
    try {
        d.areas = postalDatabase().scalar(QStringLiteral("SELECT count(*) FROM mtyoiki")).toInt();
    } catch (const std::exception &) {
    }
    closePostalDatabase();
    return d;
}

QStringList buildLeftovers()
{
    // Build files beside the dictionary: a killed import leaves one, a finished or refused one
    // none.
    return QFileInfo(store::Session::postalPath()).dir().entryList({QStringLiteral("postal.db.new*")}, QDir::Files);
}

// The state PostalHome sets up: the sample fixture's date and 31 areas.
const Dictionary kFixture{QStringLiteral("2025/09/30"), 31};

} // namespace

TEST(PostalProgram, RefusalsSayWhyAndKeepTheDictionary)
{
    PostalHome home;
    closePostalDatabase();
    const QString oneLine = home.file(QStringLiteral("one.csv"));
    ASSERT_TRUE(writeBytes(oneLine, kenAllLine(QStringLiteral("1000001"), QStringLiteral("東京都"), QStringLiteral("千代田区"),
                                               QStringLiteral("千代田"))));
    const QString huge = home.file(QStringLiteral("huge.csv"));
    ASSERT_TRUE(writeBytes(huge, QByteArray(25'000'000, 'x')));
    struct Case {
        const char *what;
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    const Case cases[] = {
        {"one line for the whole country", {oneLine, QStringLiteral("2025/01/01")}, 1, "都道府県がそろっていません"},
        {"one line of 25 million characters", {huge, QStringLiteral("2025/01/01"), QStringLiteral("partial")}, 1,
         "1行目が長すぎます"},
        {"a month that does not exist", {oneLine, QStringLiteral("2026/13/01"), QStringLiteral("partial")}, 2,
         "日付が正しくありません"},
        {"a date not written yyyy/mm/dd", {oneLine, QStringLiteral("1.1.2026")}, 2, "日付が正しくありません"},
        {"a date to come", {oneLine, QStringLiteral("2099/01/01")}, 2, "今日までの日付"},
        {"no such file", {home.file(QStringLiteral("KEN_ALL.CSV")), QStringLiteral("2025/01/01")}, 2,
         "郵便番号データがありません"},
    };
    for (const Case &c : cases) {
        const ProgramRun r = runImport(home.path(), c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.what << "\n" << r.err.toStdString();
        if (c.exitCode == 1)
            EXPECT_TRUE(r.err.contains(QStringLiteral("元の辞書はそのままです"))) << c.what;
        // Every case, whatever its exit code, leaves the fixture dictionary and no build file.
        EXPECT_EQ(dictionary(), kFixture) << c.what;
        EXPECT_TRUE(buildLeftovers().isEmpty()) << c.what;
    }
    // The one line is taken when the user confirms that the file is partial.
    const ProgramRun r = runImport(home.path(), {oneLine, QStringLiteral("2025/01/01"), QStringLiteral("partial")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(dictionary(), (Dictionary{QStringLiteral("2025/01/01"), 1}));
}

TEST(PostalProgram, ASecondImportWaitsForNoneAndSpoilsNothing)
{
    PostalHome home;
    closePostalDatabase();
    const QString big = home.file(QStringLiteral("big.csv"));
    const QString small = home.file(QStringLiteral("small.csv"));
    // 3000 areas in each of 47 prefectures make the first import long enough to still be building
    // when the second starts.
    ASSERT_TRUE(writeBytes(big, nationalKenAll(3000)));
    ASSERT_TRUE(writeBytes(small, nationalKenAll(1, QStringLiteral("小町"))));

    QProcess first;
    holdProgress(first, 300);    // still running when the second one starts, however loaded the machine
    QString firstErr;
    // The pattern waits for a progress line, a percentage followed by a bracket, so the build has
    // begun before the second import runs.
    ASSERT_TRUE(startImportUntil(first, home.path(), {big, QStringLiteral("2025/01/01")}, QStringLiteral("% \\("), &firstErr))
        << firstErr.toStdString();
    // The second import does not wait for the lock: it exits with 1 while the first is still
    // running.
    const ProgramRun second = runImport(home.path(), {small, QStringLiteral("2025/02/01")});
    EXPECT_EQ(second.exitCode, 1) << second.err.toStdString();
    EXPECT_TRUE(second.err.contains(QStringLiteral("別の郵便辞書の作成が実行中です"))) << second.err.toStdString();
    EXPECT_TRUE(second.err.contains(QStringLiteral("元の辞書はそのままです")));

    ASSERT_TRUE(first.waitForFinished(120000));
    firstErr += QString::fromLocal8Bit(first.readAllStandardError());
    EXPECT_EQ(first.exitCode(), 0) << firstErr.toStdString();
    // The first finishes unharmed: 47 × 3000 = 141000 areas dated 2025/01/01.
    EXPECT_EQ(dictionary(), (Dictionary{QStringLiteral("2025/01/01"), 47 * 3000}));
    EXPECT_TRUE(buildLeftovers().isEmpty());
    // Once the first is done, the second goes through.
    EXPECT_EQ(runImport(home.path(), {small, QStringLiteral("2025/02/01")}).exitCode, 0);
    EXPECT_EQ(dictionary(), (Dictionary{QStringLiteral("2025/02/01"), 47}));
}

TEST(PostalProgram, AKilledImportLeavesTheOldDictionaryAndTheNextOneTidiesUp)
{
    // Killed as the first rows are written, and halfway through them.
    for (const QString &at : {QStringLiteral(" 0% \\("), QStringLiteral(" 5[0-9]% \\(")}) {
        // PostalHome is made anew for each kill point, so each round starts from the fixture
        // dictionary.
        PostalHome home;
        closePostalDatabase();
        const QString big = home.file(QStringLiteral("big.csv"));
        ASSERT_TRUE(writeBytes(big, nationalKenAll(3000)));
        QProcess p;
        holdProgress(p, 1500);    // the kill lands while the rows are being written
        QString err;
        ASSERT_TRUE(startImportUntil(p, home.path(), {big, QStringLiteral("2025/01/01")}, at, &err)) << err.toStdString();
        p.kill();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << at.toStdString() << " finished before it was killed";
        // A killed build leaves its half-built file, which the next import has to remove.
        EXPECT_FALSE(buildLeftovers().isEmpty()) << at.toStdString() << ": no half-built file";

        // The half-built file never replaced the dictionary: date and 31 areas are the fixture's.
        EXPECT_EQ(dictionary(), kFixture) << at.toStdString();
        // The next import takes over the dead one's lock and removes its half-built file.
        const QString small = home.file(QStringLiteral("small.csv"));
        ASSERT_TRUE(writeBytes(small, nationalKenAll(1)));
        const ProgramRun r = runImport(home.path(), {small, QStringLiteral("2025/02/01")});
        EXPECT_EQ(r.exitCode, 0) << at.toStdString() << "\n" << r.err.toStdString();
        // One area per prefecture gives 47, dated 2025/02/01.
        EXPECT_EQ(dictionary(), (Dictionary{QStringLiteral("2025/02/01"), 47})) << at.toStdString();
        EXPECT_TRUE(buildLeftovers().isEmpty()) << at.toStdString() << buildLeftovers().join(u' ').toStdString();
    }
}
