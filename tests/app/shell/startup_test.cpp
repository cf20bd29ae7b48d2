// The program folder's data at start: what each fault says, the exit code, and that the
// files are left as they were.
#include "common/prompter.h"
#include "app/shell/data_start.h"
#include "app/shell/main_window.h"
#include "app/shell/quit_rules.h"
#include "store/database.h"
#include "store/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace minori;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first, so a case can write home/data/minori.db before any data
    // folder exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from this helper, not from the calling test, so a
    // failed open leaves the test running without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A data folder made by the program, closed again.
void makeData(const QString &home)
{
    // Builds a real data folder through the Session and stores a known company name, so later
    // checks can prove the data outlived a failed or repeated start.
    store::Session::open(home);
    store::Session::data().exec(QStringLiteral("UPDATE system SET 自社名='山田農園'"));
    store::Session::close();
}

#ifdef Q_OS_UNIX
// Runs as an ordinary user while it lives, so that permission bits hold for a test run as root.
struct AsOrdinaryUser {
    bool dropped = false;
    AsOrdinaryUser()
    {
        // Only root drops its rights; the saved uid stays 0 so the destructor can switch back, and
        // dropped records whether that is needed.
        if (geteuid() == 0)
            dropped = setresuid(65534, 65534, 0) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (dropped)
            (void)setresuid(0, 0, 0);
    }
};

// Writes past limit bytes fail as on a full disk.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // test process, which is how a full disk is imitated.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    // Restores the limit saved by getrlimit, so writes after the scope are unlimited again.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};
#endif

struct Case {
    const char *name;
    std::function<void(const QString &home)> prepare;   // the program folder before the start
    // Passed as the second argument of openProgramData; true only in the cases where the program
    // folder was removed beforehand.
    bool homeNamed;
    bool agree;                                         // answer to a confirmation
    const char *says;                                   // part of the one message ("" for none)
    // An empty names means the message names the program folder itself.
    const char *names;                                  // the path the message names, under home
    int exitCode;
    std::function<void(const QString &home)> check;     // what is left afterwards
};

} // namespace

TEST(StartUp, EachFaultHasItsMessageItsExitCodeAndLeavesTheDataAsItWas)
{
    // Kept whole so the damaged case can compare the file byte for byte afterwards; the lambdas
    // capture it by reference.
    const QByteArray garbage(4096, 'x');
    const Case cases[] = {
        {"first start", [](const QString &) {}, false, true, "", "", ExitOk,
         [](const QString &home) {
             EXPECT_TRUE(QFileInfo::exists(home + "/data/minori.db"));
             EXPECT_TRUE(store::Session::isOpen());
         }},
        {"existing data", [](const QString &home) { makeData(home); }, false, true, "", "", ExitOk,
         [](const QString &) {
             EXPECT_EQ(store::Session::data().scalar(QStringLiteral("SELECT 自社名 FROM system")).toString(),
                       QStringLiteral("山田農園"));
         }},
        {"mistyped --home, declined", [](const QString &home) { QDir(home).removeRecursively(); }, true, false,
         "プログラムフォルダーがありません。", "", ExitDeclined,
         [](const QString &home) { EXPECT_FALSE(QFileInfo::exists(home)); }},
        {"new --home, agreed", [](const QString &home) { QDir(home).removeRecursively(); }, true, true,
         "プログラムフォルダーがありません。", "", ExitOk,
         [](const QString &home) { EXPECT_TRUE(QFileInfo::exists(home + "/data/minori.db")); }},
        {"missing minori.db", [](const QString &home) { QDir(home).mkpath("data"); }, false, true,
         "データベースファイルがありません。", "data/minori.db", ExitDataUnavailable,
         [](const QString &home) { EXPECT_TRUE(QDir(home + "/data").isEmpty()); }},
        {"zero-byte minori.db", [](const QString &home) { write(home + "/data/minori.db", {}); }, false, true,
         "データベースファイルが空です", "data/minori.db", ExitDataUnavailable,
         [](const QString &home) {
             EXPECT_EQ(QFileInfo(home + "/data/minori.db").size(), 0);
             // Exactly one file, hidden ones included, means nothing such as a journal or copy was
             // left beside the empty database.
             EXPECT_EQ(QDir(home + "/data").entryList(QDir::Files | QDir::Hidden).size(), 1);
         }},
        {"damaged minori.db", [&](const QString &home) { write(home + "/data/minori.db", garbage); }, false, true,
         "データベースファイルが壊れているため開けません。", "data/minori.db", ExitDataUnavailable,
         [&](const QString &home) {
             EXPECT_EQ(contents(home + "/data/minori.db"), garbage);
             EXPECT_EQ(QDir(home + "/data").entryList(QDir::Files | QDir::Hidden).size(), 1);
         }},
        {"minori.db without tables",
         [](const QString &home) {
             QDir(home).mkpath("data");
             // The Database goes out of scope at the end of the lambda, leaving a database file
             // that holds no tables.
             store::Database db(home + "/data/minori.db");   // a database file, but nothing in it
         },
         false, true, "データベースファイルにデータがありません。", "data/minori.db", ExitDataUnavailable,
         [](const QString &home) {
             store::Database db(home + "/data/minori.db", true);
             // A count of zero in sqlite_master shows the failed start created no tables in the
             // file.
             EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master").toInt(), 0);
         }},
        {"data is a file", [](const QString &home) { write(home + "/data", "x"); }, false, true,
         "フォルダーではないファイルがあります", "data", ExitDataUnavailable,
         [](const QString &home) { EXPECT_EQ(contents(home + "/data"), QByteArray("x")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        // A subfolder rather than tmp itself, so a case can remove the whole program folder while
        // the temporary directory still exists.
        const QString home = tmp.filePath("shop");
        QDir().mkpath(home);
        c.prepare(home);
        // Records each prompt instead of showing it; only the declining case sets an answer, the
        // others leave the answer as it is.
        ScopedRecordingPrompter p;
        if (!c.agree)
            p.answer(false);
        const int code = openProgramData(home, c.homeNamed);
        EXPECT_EQ(code, c.exitCode);
        // An empty says means no message may appear at all, which the else branch checks.
        if (*c.says) {
            ASSERT_EQ(p.shown().size(), 1u);
            EXPECT_TRUE(p.shown().front().text.contains(QString::fromUtf8(c.says))) << p.shown().front().text.toStdString();
            // The message names the file or folder concerned.
            const QString named = QDir::toNativeSeparators(*c.names ? home + "/" + c.names : home);
            // The expected path goes through toNativeSeparators, since that is the form the
            // message is checked against.
            EXPECT_TRUE(p.shown().front().text.contains(named)) << p.shown().front().text.toStdString();
            // A declined or agreed confirmation is not an error, so the title is checked only for
            // failing starts.
            if (code != ExitOk && code != ExitDeclined)
                EXPECT_EQ(p.shown().front().title, QStringLiteral("エラー"));
        } else {
            EXPECT_TRUE(p.shown().empty()) << p.lastText().toStdString();
        }
        c.check(home);
        // Closing after every case lets the next case start with no open Session.
        store::Session::close();
    }
}

TEST(StartUp, DamagedDatabaseKeepsTheEngineTextForSupport)
{
    QTemporaryDir tmp;
    // A file of 8192 identical bytes is not an SQLite database, so opening it fails with the
    // engine's own text.
    write(tmp.filePath("data/minori.db"), QByteArray(8192, '\x5a'));
    ScopedRecordingPrompter p;
    EXPECT_EQ(openProgramData(tmp.path(), false), ExitDataUnavailable);
    ASSERT_EQ(p.shown().size(), 1u);
    // The user reads Japanese; SQLite's own words go into the details.
    EXPECT_FALSE(p.shown().front().text.contains(QStringLiteral("file is not a database")));
    EXPECT_TRUE(p.shown().front().details.contains(QStringLiteral("file is not a database")))
        << p.shown().front().details.toStdString();
}

TEST(StartUp, DatabaseHeldByAnotherProgramIsToldAsSuch)
{
    QTemporaryDir tmp;
    makeData(tmp.path());
    const QString file = tmp.filePath("data/minori.db");
    store::Database other(file);   // e.g. a database tool that keeps the file to itself
    // Exclusive locking plus an open exclusive transaction keeps the file locked against every
    // other connection until the rollback below.
    other.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    ScopedRecordingPrompter p;
    EXPECT_EQ(openProgramData(tmp.path(), false), ExitDataUnavailable);
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_TRUE(p.lastText().startsWith(QStringLiteral("データベースが他のプログラムで使用中です。")))
        << p.lastText().toStdString();
    EXPECT_TRUE(p.lastText().contains(QDir::toNativeSeparators(file)));
    // The program's Session is closed before the other connection rolls back and releases its
    // lock.
    store::Session::close();
    other.exec(QStringLiteral("ROLLBACK"));
}

#ifdef Q_OS_UNIX
TEST(StartUp, ReadOnlyFileAndFoldersAreToldApart)
{
    struct RoCase {
        const char *name;
        QFile::Permissions home, data, file;
        const char *says;
        const char *names;
    };
    // The same bits for owner, group and others: the ordinary user may share the owner's group.
    const auto all = [](QFile::Permissions p) {
        // Qt's owner bits shifted right by 8 land on the group bits and by 12 on the others bits:
        // ReadOwner 0x4000 gives 0x0040 ReadGroup and 0x0004 ReadOther.
        return p | QFile::Permissions::fromInt(p.toInt() >> 8) | QFile::Permissions::fromInt(p.toInt() >> 12);
    };
    const auto rwx = all(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto rx = all(QFile::ReadOwner | QFile::ExeOwner);
    const auto rw = all(QFile::ReadOwner | QFile::WriteOwner);
    const auto r = all(QFile::ReadOwner);
    const RoCase cases[] = {
        {"read-only file", rwx, rwx, r, "データベースファイルが読み取り専用のため開けません。", "data/minori.db"},
        {"read-only data folder", rwx, rx, rw, "データフォルダーに書き込めないため", "data"},
    };
    for (const RoCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString home = tmp.path();
        makeData(home);
        QFile::setPermissions(home, c.home);
        const QString file = home + "/data/minori.db";
        // Without the side files the database file alone holds the data, so the before and after
        // comparison covers all of it.
        for (const char *suffix : {"-wal", "-shm"})
            QFile::remove(file + suffix);
        const QByteArray before = contents(file);
        QFile::setPermissions(file, c.file);
        QFile::setPermissions(home + "/data", c.data);
        int code = -1;
        ScopedRecordingPrompter p;
        {
            AsOrdinaryUser user;
            QFile probe(file);
            // If the dropped user can still open a read-only file for writing, the read-only case
            // cannot be shown, so the whole test is skipped.
            if (probe.open(QIODevice::ReadWrite) && c.file == r)
                GTEST_SKIP() << "this user may write read-only files";
            code = openProgramData(home, false);
            store::Session::close();
        }
        // The data folder is made writable again so QTemporaryDir can remove it.
        QFile::setPermissions(home + "/data", rwx);
        EXPECT_EQ(code, ExitDataUnavailable);
        ASSERT_EQ(p.shown().size(), 1u);
        EXPECT_TRUE(p.shown().front().text.contains(QString::fromUtf8(c.says))) << p.lastText().toStdString();
        EXPECT_TRUE(p.shown().front().text.contains(QDir::toNativeSeparators(home + "/" + c.names)));
        // A read-only file or folder must not be reported as the database being in use elsewhere.
        EXPECT_FALSE(p.shown().front().text.contains(QStringLiteral("他で使用中")));
        EXPECT_EQ(contents(file), before);
    }
}

TEST(StartUp, ReadOnlyProgramFolderAtTheFirstStart)
{
    QTemporaryDir tmp;
    const QString home = tmp.path();
    // Read and execute only, for everyone, so the ordinary user cannot create the data folder.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::ExeOther);
    ScopedRecordingPrompter p;
    int code = -1;
    {
        AsOrdinaryUser user;
        code = openProgramData(home, false);
    }
    // Writable again so the temporary directory can be removed.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(code, ExitDataUnavailable);
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_TRUE(p.lastText().startsWith(QStringLiteral("データフォルダーを作成できません。"))) << p.lastText().toStdString();
    EXPECT_TRUE(p.lastText().contains(QDir::toNativeSeparators(home + "/data")));
    EXPECT_FALSE(QFileInfo::exists(home + "/data"));
}

TEST(StartUp, ReadOnlyProgramFolderIsNotReportedAsInUse)
{
    QTemporaryDir tmp;
    const QString home = tmp.path();
    makeData(home);
    // The Session is opened while the folder is still writable; only afterwards does the folder
    // become read-only under the running window.
    store::Session::open(home);
    QDir::setCurrent(home);
    QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::ExeOther);
    ScopedRecordingPrompter p;
    int code = -1;
    {
        AsOrdinaryUser user;
        TfMain w({10, false});
        installQuitRules(*qApp, w);
        w.show();
        // After 20 seconds the event loop exits with -1, which fails the exit code check instead
        // of hanging the run.
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(-1); });   // never hangs
        code = QApplication::exec();
    }
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    store::Session::close();
    QDir::setCurrent(QDir::tempPath());
    // Reset so later tests in the same process quit again when their last window closes.
    qApp->setQuitOnLastWindowClosed(true);
    EXPECT_EQ(code, ExitDataUnavailable);
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown().front().text, programFolderReadOnlyMessage(home));
    EXPECT_FALSE(p.shown().front().text.contains(QStringLiteral("他で使用中")));
}

TEST(StartUp, FullDiskAtTheFirstStartLeavesNoHalfMadeData)
{
    QTemporaryDir tmp;
    const QString home = tmp.path();
    ScopedRecordingPrompter p;
    int code = -1;
    {
        // 16 KiB is the most any one file may grow to here, so creating the first database fails
        // partway.
        FileSizeLimit full(16 * 1024);
        code = openProgramData(home, false);
    }
    EXPECT_EQ(code, ExitDataUnavailable);
    ASSERT_EQ(p.shown().size(), 1u);
    // Either wording passes, since the failing write may be reported as a full disk or as a
    // general read or write failure.
    EXPECT_TRUE(p.shown().front().text.startsWith(QStringLiteral("ディスクの空きが足りない")) ||
                p.shown().front().text.startsWith(QStringLiteral("データベースの読み書きに失敗しました。")))
        << p.lastText().toStdString() << " / " << p.shown().front().details.toStdString();
    EXPECT_TRUE(p.shown().front().text.contains(QDir::toNativeSeparators(home + "/data/minori.db")));
    // Nothing half-made is left: the next start is a first start again.
    EXPECT_FALSE(QFileInfo::exists(home + "/data"));
    // Clearing the recorded prompts lets the second start be checked for showing none.
    p.clear();
    // With the limit lifted, the same folder starts as a first start and succeeds.
    EXPECT_EQ(openProgramData(home, false), ExitOk);
    EXPECT_TRUE(p.shown().empty());
    store::Session::close();
}
#endif
#ifdef Q_OS_UNIX
TEST(StartUp, FullDiskWithExistingDataIsToldAndTheDataStay)
{
    QTemporaryDir tmp;
    const QString home = tmp.path();
    makeData(home);
    const QString file = home + "/data/minori.db";
    // Removed so that the bytes read next are the whole database.
    for (const char *suffix : {"-wal", "-shm"})
        QFile::remove(file + suffix);
    const QByteArray before = contents(file);
    ScopedRecordingPrompter p;
    int code = -1;
    {
        FileSizeLimit full(1024);   // not even the shared-memory file fits
        code = openProgramData(home, false);
        store::Session::close();
    }
    EXPECT_EQ(code, ExitDataUnavailable);
    ASSERT_EQ(p.shown().size(), 1u);
    // SQLite cannot tell a full disk from other write failures here: the message names both.
    EXPECT_TRUE(p.lastText().contains(QStringLiteral("空き")) && p.lastText().contains(QDir::toNativeSeparators(file)))
        << p.lastText().toStdString();
    // The engine's text must reach the details even though the message itself names the disk
    // space.
    EXPECT_FALSE(p.shown().front().details.isEmpty());
    EXPECT_EQ(contents(file), before);
    p.clear();
    // ASSERT, because the company name below is read through the Session this start opens.
    ASSERT_EQ(openProgramData(home, false), ExitOk);
    EXPECT_EQ(store::Session::data().scalar(QStringLiteral("SELECT 自社名 FROM system")).toString(),
              QStringLiteral("山田農園"));
    store::Session::close();
}
#endif
