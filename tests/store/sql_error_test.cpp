// What the user reads when the engine fails: the cause in Japanese, chosen by SQLite's
// result code; the engine's own text and the SQL go to the details only.
#include "fault_vfs.h"
#include "store/dataset.h"
#include "temp_home.h"

#include <QFile>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace store;

namespace {
// Runs op and returns the SqlError it throws. If op throws nothing, the test is marked failed and
// a placeholder error with code -1 is returned, so the checks after it still run and fail on the
// code. Exceptions of any other type pass through uncaught.
SqlError caught(const std::function<void()> &op)
{
    try {
        op();
    } catch (const SqlError &e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return SqlError(QString(), QString(), -1);
}

// A single character at U+3000 or above is enough, which covers CJK punctuation, kana and kanji.
// Text made only of ASCII or Latin letters gives false.
bool isJapanese(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}
} // namespace

TEST(SqlErrors, EachCauseHasItsOwnJapaneseText)
{
    FaultVfs vfs;
    TempHome home;
    Database &db = home.db();
    const QString path = db.path();
    db.exec(QStringLiteral("CREATE TABLE t (x TEXT)"));
    db.exec(QStringLiteral("CREATE TABLE keyed (k TEXT PRIMARY KEY, v TEXT NOT NULL)"));
    db.exec(QStringLiteral("INSERT INTO keyed VALUES ('a', 'v')"));

    // code is the primary SQLite result code the error must carry, and says is a fragment its
    // userText must contain.
    struct Case { const char *cause; int code; const char16_t *says; std::function<void()> op; };
    const Case cases[] = {
        {"disk full", SQLITE_FULL, u"ディスクの空き", [&] {
             db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(db.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
             db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(20000, QChar(u'x'))});
         }},
        {"busy", SQLITE_BUSY, u"他で使用中", [&] {
             // The second connection takes the write lock with BEGIN IMMEDIATE, and a busy timeout
             // of 0 makes db fail at once instead of waiting. The lock is released when other is
             // destroyed at the end of the lambda.
             Database other(path);
             other.exec(QStringLiteral("BEGIN IMMEDIATE"));
             sqlite3_busy_timeout(db.handle(), 0);
             db.exec(QStringLiteral("INSERT INTO t VALUES ('a')"));
         }},
        {"read-only", SQLITE_READONLY, u"読み取り専用", [&] {
             // The second argument true opens the connection read-only, as the expected
             // SQLITE_READONLY shows.
             Database ro(path, true);
             ro.exec(QStringLiteral("INSERT INTO t VALUES ('a')"));
         }},
        {"I/O error", SQLITE_IOERR, u"読み書きに失敗", [&] {
             vfs.failWrites(SQLITE_IOERR_WRITE);
             db.exec(QStringLiteral("INSERT INTO t VALUES ('a')"));
         }},
        {"not a database", SQLITE_NOTADB, u"壊れています", [&] {
             // 8192 bytes of 'x' carry no SQLite file header, so just constructing a Database on
             // this file is expected to throw.
             QFile f(home.file(QStringLiteral("junk.db")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, 'x'));
             f.close();
             Database junk(f.fileName());
         }},
        {"same key", SQLITE_CONSTRAINT, u"同じキー", [&] { db.exec(QStringLiteral("INSERT INTO keyed VALUES ('a', 'w')")); }},
        {"required empty", SQLITE_CONSTRAINT, u"必要な項目が空",
         [&] { db.exec(QStringLiteral("INSERT INTO keyed VALUES ('b', NULL)")); }},
        {"cannot open", SQLITE_CANTOPEN, u"開けません", [&] { Database none(home.file(QStringLiteral("no/such/folder/x.db")), true); }},
    };
    // The vfs, the page cap and the busy timeout are reset before any EXPECT runs, so one case's
    // setup never leaks into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cause);
        const SqlError e = caught(c.op);
        vfs.heal();
        db.exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        sqlite3_busy_timeout(db.handle(), 5000);
        // The mask keeps the primary result code: SQLITE_IOERR_WRITE, 778 (3 << 8 | 10), gives 10,
        // SQLITE_IOERR.
        EXPECT_EQ(e.code() & 0xff, c.code) << e.what();
        EXPECT_TRUE(e.userText().contains(QString::fromUtf16(c.says))) << e.userText().toStdString();
        EXPECT_FALSE(e.userText().contains(QStringLiteral("SQL")));
        EXPECT_TRUE(e.details().contains(e.message()));     // the engine's own words, for support
        // A failure must never leave a transaction open behind it.
        EXPECT_EQ(db.transactionDepth(), 0);
    }
    // Still usable after all of it.
    db.exec(QStringLiteral("INSERT INTO t VALUES ('b')"));
    // A fresh read-only connection confirms that the row reached the file.
    EXPECT_EQ(Database(path, true).scalar(QStringLiteral("SELECT count(*) FROM t WHERE x = 'b'")).toInt(), 1);
}

// Errors of the engine layer itself (no SQLite code) are written for the user as they are.
TEST(SqlErrors, TheEngineLayersOwnErrorsAreJapanese)
{
    TempHome home;
    Database &db = home.db();
    db.exec(QStringLiteral("CREATE TABLE t (x TEXT, n INTEGER, d DATE_TEXT)"));
    db.exec(QStringLiteral("INSERT INTO t VALUES ('a', 1, '2008-01-01')"));
    Dataset live(db, QStringLiteral("SELECT * FROM t"));
    live.open();
    Dataset ro(db, QStringLiteral("SELECT DISTINCT * FROM t"));
    ro.open();
    Dataset closed(db, QStringLiteral("SELECT * FROM t"));
    // A default-constructed Database with no file, used to test calls made on an unopened
    // database.
    Database none;
    // The order matters because live's editing state carries from op to op: the fourth op calls
    // edit, the fifth sets a field while still editing, and the sixth cancels before trying
    // ro.edit.
    const std::function<void()> ops[] = {
        [&] { live.field(QStringLiteral("nosuch")); },
        [&] { live.field(QStringLiteral("x")).setString(QStringLiteral("b")); },   // not editing
        [&] { live.post(); },
        [&] { live.edit(); live.field(QStringLiteral("n")).setString(QStringLiteral("12a")); },
        [&] { live.field(QStringLiteral("d")).setString(QStringLiteral("2008/02/30")); },
        [&] { live.cancel(); ro.edit(); },
        [&] { ro.remove(); },
        [&] { closed.next(); },
        [&] { db.commit(); },
        [&] { db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"), {1}); },
        [&] { none.exec(QStringLiteral("SELECT 1")); },
    };
    int i = 0;
    for (const auto &op : ops) {
        const SqlError e = caught(op);
        // Code 0 marks an error raised by the engine layer itself rather than by SQLite.
        EXPECT_EQ(e.code(), 0) << i;
        EXPECT_TRUE(isJapanese(e.userText())) << i << ": " << e.userText().toStdString();
        ++i;
    }
}
