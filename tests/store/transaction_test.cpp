// Writes that fail half-way (full disk, a failing drive) must leave the connection out of
// its transaction with the old data in place, and the next save must reach the file.
#include "fault_vfs.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "temp_home.h"

#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace store;

namespace {

const QString kNotes = QStringLiteral("SELECT * FROM notes ORDER BY コード");

void makeNotes(Database &db)
{
    TableDef t;
    t.name = QStringLiteral("notes");
    t.columns = {ColumnDef::text(QStringLiteral("コード"), 8), ColumnDef::memo(QStringLiteral("本文"))};
    t.primaryKey = {QStringLiteral("コード")};
    db.exec(t.createSql());
    db.exec(QStringLiteral("INSERT INTO notes VALUES ('X0000001', '元の本文')"));
}

// What another connection (another run of the program) finds in the file.
struct Stored {
    QString text;          // 本文 of the first note
    int notes = 0;
    qint64 counter = 0;    // MTOKUI
};

Stored readFromFile(const QString &path)
{
    Database other(path, true);
    Stored s;
    s.text = other.scalar(QStringLiteral("SELECT 本文 FROM notes WHERE コード='X0000001'")).toString();
    s.notes = other.scalar(QStringLiteral("SELECT count(*) FROM notes")).toInt();
    s.counter = other.scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='MTOKUI'")).toLongLong();
    return s;
}

bool outOfTransaction(Database &db) { return db.transactionDepth() == 0 && sqlite3_get_autocommit(db.handle()) != 0; }

// Stops the file from growing: the next write that needs a new page fails as on a full disk.
void fillDisk(Database &db)
{
    db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong()));
}
void freeDisk(Database &db) { db.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")); }

// The customer master's save: a new code from the counter and the new row, as one.
void saveNewNote(Database &db, Dataset &q, const QString &text)
{
    Transaction tx(db);
    const QString code = CounterService(db).take(QStringLiteral("MTOKUI"));
    q.append();
    q.field(QStringLiteral("コード")).setString(code);
    q.field(QStringLiteral("本文")).setString(text);
    q.post();
    tx.commit();
}

// Its edit: the first note's text changed in place.
void saveEditedNote(Database &db, Dataset &q, const QString &text)
{
    Transaction tx(db);
    ASSERT_TRUE(q.locateExact(QStringLiteral("コード"), QStringLiteral("X0000001")));
    q.edit();
    q.field(QStringLiteral("本文")).setString(text);
    q.post();
    tx.commit();
}

// Its delete, on its own as the screens run it.
void deleteFirstNote(Dataset &q)
{
    ASSERT_TRUE(q.locateExact(QStringLiteral("コード"), QStringLiteral("X0000001")));
    q.remove();
}

} // namespace

TEST(Transactions, AFailedSaveIsUndoneWholeAndTheNextOneReachesTheFile)
{
    enum class Where { Release, Insert, Update, Delete };
    struct Case {
        const char *name;
        Where where;
        int writeCode;   // fault of the file layer, 0: full disk by page limit
        int syncCode;
        int userCode;    // primary code the user's message is chosen by
    };
    const Case cases[] = {
        {"full disk at commit", Where::Release, SQLITE_FULL, 0, SQLITE_FULL},
        {"write error at commit", Where::Release, SQLITE_IOERR_WRITE, 0, SQLITE_IOERR},
        {"sync error at commit", Where::Release, 0, SQLITE_IOERR_FSYNC, SQLITE_IOERR},
        {"full disk at insert", Where::Insert, 0, 0, SQLITE_FULL},
        {"full disk at update", Where::Update, 0, 0, SQLITE_FULL},
        {"write error at delete", Where::Delete, SQLITE_IOERR_WRITE, 0, SQLITE_IOERR},
    };
    const QString big(3000, QChar(u'長'));   // needs pages of its own
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FaultVfs vfs;
        TempHome home;
        Database &db = home.db();
        makeNotes(db);
        const QString path = db.path();
        Dataset q(db, kNotes);
        q.open();
        // Another screen's list, read only part of the way: its statement is still reading.
        {
            Transaction tx(db);
            for (int i = 0; i < 300; ++i)
                db.execCached(QStringLiteral("INSERT INTO Counter (名称, COUNTER) VALUES (?, 0)"), {QStringLiteral("C%1").arg(i)});
            tx.commit();
        }
        Dataset list(db, QStringLiteral("SELECT a.名称 FROM Counter a, Counter b WHERE a.名称 = b.名称"));
        list.open();
        list.next();

        if (c.writeCode || c.syncCode) {
            // Nothing is written before the commit: the WAL gets the pages then.
            vfs.failWrites(c.writeCode);
            vfs.failSyncs(c.syncCode);
        } else {
            fillDisk(db);
        }
        try {
            if (c.where == Where::Update)
                saveEditedNote(db, q, big);
            else if (c.where == Where::Delete)
                deleteFirstNote(q);
            else
                saveNewNote(db, q, big);
            ADD_FAILURE() << "the failed save reported success";
        } catch (const SqlError &e) {
            EXPECT_EQ(e.code() & 0xff, c.userCode) << e.what();
            EXPECT_NE(e.userText(), e.message());
        }
        EXPECT_TRUE(outOfTransaction(db));
        if (c.writeCode || c.syncCode)
            EXPECT_GT(vfs.failures(), 0);
        vfs.heal();
        freeDisk(db);

        // Nothing of it stayed: not the row, not the change, not the number taken.
        Stored s = readFromFile(path);
        EXPECT_EQ(s.text, QStringLiteral("元の本文"));
        EXPECT_EQ(s.notes, 1);
        EXPECT_EQ(s.counter, 0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='MTOKUI'")).toLongLong(), 0);
        if (c.where == Where::Delete) {
            EXPECT_EQ(q.recordCount(), 1);   // the row stays on the screen as in the file
            EXPECT_EQ(q.field(QStringLiteral("本文")).asString(), QStringLiteral("元の本文"));
        }

        // The screen drops its unsaved row; the next saves reach the file.
        q.cancel();
        q.refresh();
        saveNewNote(db, q, QStringLiteral("次の本文"));
        saveEditedNote(db, q, QStringLiteral("直した本文"));
        EXPECT_TRUE(outOfTransaction(db));
        s = readFromFile(path);
        EXPECT_EQ(s.text, QStringLiteral("直した本文"));
        EXPECT_EQ(s.notes, 2);
        EXPECT_EQ(s.counter, 1);
    }
}

TEST(Transactions, NestedSavepointsRollBackInnerAndCommitOuter)
{
    TempHome home;
    Database &db = home.db();
    makeNotes(db);
    auto count = [&] { return db.scalar(QStringLiteral("SELECT count(*) FROM notes")).toInt(); };
    {
        Transaction outer(db);
        db.exec(QStringLiteral("INSERT INTO notes VALUES ('00000002', 'outer')"));
        {
            Transaction inner(db);
            EXPECT_EQ(db.transactionDepth(), 2);
            db.exec(QStringLiteral("INSERT INTO notes VALUES ('00000003', 'inner')"));
            EXPECT_EQ(count(), 3);
        }   // no commit: only the inner part goes
        EXPECT_EQ(db.transactionDepth(), 1);
        EXPECT_EQ(count(), 2);
        {
            Transaction inner(db);
            db.exec(QStringLiteral("INSERT INTO notes VALUES ('00000004', 'kept')"));
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_TRUE(outOfTransaction(db));
    Database other(db.path(), true);
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT group_concat(コード, ',') FROM (SELECT コード FROM notes ORDER BY 1)")).toString(),
              QStringLiteral("00000002,00000004,X0000001"));
}

TEST(Transactions, CommitWithoutBeginIsAnErrorAndChangesNothing)
{
    TempHome home;
    Database &db = home.db();
    try {
        db.commit();
        ADD_FAILURE() << "commit without a transaction passed";
    } catch (const SqlError &e) {
        EXPECT_EQ(e.code(), 0);
        EXPECT_TRUE(e.userText().contains(QStringLiteral("トランザクション"))) << e.what();
    }
    EXPECT_TRUE(outOfTransaction(db));
    db.rollback();   // nothing to roll back: no error
    EXPECT_TRUE(outOfTransaction(db));

    // A guard whose work was already undone under it does not report success.
    Transaction tx(db);
    db.rollback();
    EXPECT_THROW(tx.commit(), SqlError);
    EXPECT_TRUE(outOfTransaction(db));
}

// A statement kept for reuse that failed once (duplicate key, full disk) runs again cleanly.
TEST(Transactions, CachedStatementWorksAfterAFailure)
{
    TempHome home;
    Database &db = home.db();
    makeNotes(db);
    const QString insert = QStringLiteral("INSERT INTO notes VALUES (?, ?)");
    EXPECT_THROW(db.execCached(insert, {QStringLiteral("X0000001"), QStringLiteral("dup")}), SqlError);
    fillDisk(db);
    EXPECT_THROW(db.execCached(insert, {QStringLiteral("00000002"), QString(5000, QChar(u'x'))}), SqlError);
    freeDisk(db);
    EXPECT_TRUE(outOfTransaction(db));
    EXPECT_EQ(db.execCached(insert, {QStringLiteral("00000002"), QStringLiteral("ok")}), 1);
    EXPECT_EQ(db.execCached(insert, {QStringLiteral("00000003"), QStringLiteral("ok")}), 1);
    Database other(db.path(), true);
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM notes")).toInt(), 3);
}

// The business data are synced to the disk at every commit (a saved order survives a power
// cut); a file opened for rebuilding may ask for less.
TEST(Transactions, BusinessDataAreSyncedAtEveryCommit)
{
    FaultVfs vfs;
    TempHome home;
    Database &db = home.db();
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);   // FULL
    makeNotes(db);
    vfs.failSyncs(SQLITE_IOERR_FSYNC);
    EXPECT_THROW(db.exec(QStringLiteral("UPDATE notes SET 本文 = 'x'")), SqlError);   // the commit's sync
    vfs.heal();
    EXPECT_EQ(readFromFile(db.path()).text, QStringLiteral("元の本文"));

    Database work(home.file(QStringLiteral("work.db")), false, Database::Sync::Normal);
    EXPECT_EQ(work.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 1);   // NORMAL
}

TEST(Transactions, AnInMemoryDatabaseMakesNoFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        Database db(QStringLiteral(":memory:"));
        db.exec(QStringLiteral("CREATE TABLE t (a)"));
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
