#include "maintenance.h"

#include "schema.h"

#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

namespace store {

namespace {

// A raw connection closed when it goes.
struct Connection {
    // db stays null only when sqlite3_open_v2 could not allocate a handle, in which case error and
    // code report out of memory. Any other handle, even one from a failed open, is closed by the
    // destructor.
    sqlite3 *db = nullptr;
    ~Connection()
    {
        if (db)
            sqlite3_close_v2(db);
    }
    QString error() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }
    int code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; }
};

void openRaw(Connection &c, const QString &path, int flags)
{
    // NOMUTEX drops the connection's own mutex, so the connection must stay on the thread that
    // uses it.
    if (sqlite3_open_v2(path.toUtf8().constData(), &c.db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw SqlError(c.error(), QStringLiteral("open ") + path, c.code());
    // A locked file is waited on for up to 5 seconds before a call returns busy.
    sqlite3_busy_timeout(c.db, 5000);
}

void execRaw(Connection &c, const char *sql)
{
    if (sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(c.error(), QString::fromUtf8(sql), c.code());
}

} // namespace

void backupDatabaseFile(const QString &sourcePath, const QString &destPath,
                        const std::function<void(int, int)> &progress)
{
    const QString what = QStringLiteral("backup ") + sourcePath + QStringLiteral(" -> ") + destPath;
    // Both preconditions are checked before anything is opened, so a failed check leaves no new
    // file behind.
    if (!QFileInfo(sourcePath).isFile())
        throw SqlError(QStringLiteral("the database file is not there"), what, SQLITE_CANTOPEN);
    if (QFileInfo::exists(destPath))
        throw SqlError(QStringLiteral("the backup file is there already"), what, SQLITE_CANTOPEN);
    Connection src, dst;
    // Read-only: the source is never written, and its lock file is none of our business.
    openRaw(src, sourcePath, SQLITE_OPEN_READONLY);
    openRaw(dst, destPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The copy is written once, into a file nobody else uses, and synced when complete.
    execRaw(dst, "PRAGMA journal_mode=OFF");
    execRaw(dst, "PRAGMA synchronous=FULL");
    // Copies src's main schema into dst's main schema. A null handle means dst holds the error
    // that explains why.
    sqlite3_backup *b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!b)
        throw SqlError(dst.error(), what, dst.code());
    int rc = SQLITE_OK;
    int busyRounds = 0;
    for (;;) {
        // Each step copies up to 4096 pages. Between steps the source is unlocked so that other
        // connections can write, and the engine restarts the copy if the source changes.
        rc = sqlite3_backup_step(b, 4096);
        if (progress) {
            // total and remaining are current after each step, so done is total minus remaining.
            // Example: 10000 pages with 5904 left reports (4096, 10000).
            const int total = sqlite3_backup_pagecount(b);
            progress(total - sqlite3_backup_remaining(b), total);
        }
        if (rc == SQLITE_DONE)
            break;
        // A busy or locked source is retried on the same step after 100 ms, and any other code
        // except OK ends the loop.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++busyRounds > 600)   // about a minute of a source that never lets go
                break;
            QThread::msleep(100);
            continue;
        }
        if (rc != SQLITE_OK)
            break;
    }
    // finish must run on every path to free the backup handle. When it fails, the error is
    // recorded on dst.
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finish != SQLITE_OK) {
        // A failing finish reports dst's message and extended code. Otherwise the step's own code
        // rc and its generic text are thrown.
        const int code = finish != SQLITE_OK ? dst.code() : rc;
        throw SqlError(finish != SQLITE_OK ? dst.error() : QString::fromUtf8(sqlite3_errstr(rc)), what, code);
    }
    // The copy stands alone: a rollback-journal file, so that opening it (even read-only) leaves
    // no engine files beside it. The program switches it back to its own mode when it opens it.
    execRaw(dst, "PRAGMA journal_mode=DELETE");
    // The connection is closed here so that a close error can be thrown, and the handle is then
    // nulled so the destructor does not close it again.
    if (sqlite3_close(dst.db) != SQLITE_OK)
        throw SqlError(dst.error(), what, dst.code());
    dst.db = nullptr;
}

namespace {
QString runCheck(Database &db, const char *pragma)
{
    QStringList problems;
    Statement st = db.prepare(QString::fromLatin1(pragma));
    // Reading stops at 20 rows. A sound database yields the single row "ok", so the joined result
    // is exactly "ok".
    while (st.step() && problems.size() < 20)
        problems << st.value(0).toString();
    return problems.join(u'\n');
}

QString checkFile(const QString &path, const char *pragma)
{
    if (!QFileInfo(path).isFile())
        throw SqlError(QStringLiteral("the database file is not there"), QStringLiteral("open ") + path, SQLITE_CANTOPEN);
    Database db(path, true);
    return runCheck(db, pragma);
}
} // namespace

QString integrityCheck(Database &db) { return runCheck(db, "PRAGMA integrity_check"); }

QString integrityCheckFile(const QString &path) { return checkFile(path, "PRAGMA integrity_check"); }

QString quickCheckFile(const QString &path) { return checkFile(path, "PRAGMA quick_check"); }

void vacuum(Database &db) { db.exec(QStringLiteral("VACUUM")); }

AttachedDatabase::AttachedDatabase(Database &db, const QString &path, const QString &alias) : db_(db), alias_(alias)
{
    if (!QFileInfo(path).isFile())
        throw SqlError(QStringLiteral("the database file is not there"), QStringLiteral("ATTACH ") + path, SQLITE_CANTOPEN);
    // The path is bound as a parameter. The alias cannot be bound, so it is quoted as an
    // identifier into the SQL.
    db_.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias_)), {path});
}

AttachedDatabase::~AttachedDatabase()
{
    try {
        // A destructor must not throw, so a failed detach is swallowed.
        db_.exec(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(alias_)));
    } catch (const SqlError &) {
        // Detached with the connection at the latest.
    }
}

bool AttachedDatabase::hasTable(const QString &table)
{
    // The name comparison ignores case, like the engine's own lookup of table names.
    return db_.scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE")
                          .arg(quoteIdent(alias_)),
                      {table})
               .toInt() > 0;
}

QStringList AttachedDatabase::columnNames(const QString &table)
{
    QStringList out;
    Statement st = db_.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
    st.bind(0, table);
    st.bind(1, alias_);
    while (st.step())
        out << st.value(0).toString();
    return out;
}

int AttachedDatabase::copyRowsByName(const QString &table)
{
    const QStringList theirs = columnNames(table);
    QStringList common;
    // Our column names are kept in our order and spelling, quoted, when theirs has them in any
    // case. Example: ours (id, Name, note) and theirs (ID, name) copies id and Name, and note gets
    // its default.
    for (const QString &c : db_.columnNames(table))
        if (theirs.contains(c, Qt::CaseInsensitive))
            common << quoteIdent(c);
    if (common.isEmpty())
        return 0;
    const QString cols = common.join(u", ");
    // The same list names the target columns and the selected source columns, so values pair by
    // position. The count that exec returns is passed on.
    return db_.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1").arg(quoteIdent(table), cols, quoteIdent(alias_)));
}

} // namespace store
