#include "database.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <sqlite3.h>

namespace store {

namespace {
const QString kNotOpen = QStringLiteral("データベースが開かれていません。");
QString errmsg(sqlite3 *db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : kNotOpen; }
}

Statement::Statement(sqlite3 *db, const QString &sql) : db_(db), sql_(sql)
{
    if (!db)
        throw SqlError(kNotOpen, sql);
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

Statement::~Statement()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Statement::Statement(Statement &&o) noexcept
    : db_(o.db_), stmt_(o.stmt_), sql_(std::move(o.sql_)), attachment_(std::move(o.attachment_))
{
    o.stmt_ = nullptr;
}

Statement &Statement::operator=(Statement &&o) noexcept
{
    if (this != &o) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        db_ = o.db_;
        stmt_ = o.stmt_;
        sql_ = std::move(o.sql_);
        attachment_ = std::move(o.attachment_);
        o.stmt_ = nullptr;
    }
    return *this;
}

void Statement::fail(int rc) const
{
    throw SqlError(errmsg(db_), sql_, db_ ? sqlite3_extended_errcode(db_) : rc);
}

void Statement::bind(int index, const QVariant &v)
{
    int rc;
    const int i = index + 1;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt_, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, i, v.toDouble());
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const QByteArray s = storedText(v);
            rc = sqlite3_bind_text(stmt_, i, s.constData(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt_, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            // Text is encoded straight into a buffer that SQLite takes over: no copy of it.
            const QString &text = *static_cast<const QString *>(v.constData());
            if (text.isEmpty()) {
                rc = sqlite3_bind_text(stmt_, i, "", 0, SQLITE_STATIC);
                break;
            }
            QStringEncoder utf8(QStringEncoder::Utf8);
            char *buffer = static_cast<char *>(sqlite3_malloc64(static_cast<sqlite3_uint64>(utf8.requiredSpace(text.size()))));
            if (!buffer) {
                rc = SQLITE_NOMEM;
                break;
            }
            const char *end = utf8.appendToBuffer(buffer, text);
            rc = sqlite3_bind_text64(stmt_, i, buffer, static_cast<sqlite3_uint64>(end - buffer), sqlite3_free, SQLITE_UTF8);
            break;
        }
        default: {
            const QByteArray s = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, i, s.constData(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

QByteArray Statement::storedText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QByteArray();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    default:
        return v.toString().toUtf8();
    }
}

void Statement::bindUtf8(int index, const QByteArray &utf8)
{
    const int rc = utf8.isNull() ? sqlite3_bind_null(stmt_, index + 1)
                                 : sqlite3_bind_text(stmt_, index + 1, utf8.constData(), static_cast<int>(utf8.size()),
                                                     SQLITE_STATIC);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindInt64(int index, qint64 value)
{
    int rc = sqlite3_bind_int64(stmt_, index + 1, value);
    if (rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindAll(const QVariantList &values)
{
    const int n = sqlite3_bind_parameter_count(stmt_);
    if (values.size() != n)
        throw SqlError(QStringLiteral("SQL のパラメーターの数が合いません（値 %1 個、パラメーター %2 個）。").arg(values.size()).arg(n), sql_);
    for (int i = 0; i < values.size(); ++i)
        bind(i, values.at(i));
}

bool Statement::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

QString Statement::columnDeclType(int i) const
{
    const char *t = sqlite3_column_decltype(stmt_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QString Statement::columnTable(int i) const
{
    const char *t = sqlite3_column_table_name(stmt_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QString Statement::columnOrigin(int i) const
{
    const char *t = sqlite3_column_origin_name(stmt_, i);
    return t ? QString::fromUtf8(t) : QString();
}

QByteArray Statement::utf8(int i) const
{
    const unsigned char *text = sqlite3_column_text(stmt_, i);
    if (!text)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(text), sqlite3_column_bytes(stmt_, i));
}

QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return QVariant();
    }
}

qint64 Statement::int64(int i) const { return sqlite3_column_int64(stmt_, i); }

bool Statement::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

Database::Database(const QString &path, bool readOnly, Sync sync) { open(path, readOnly, sync); }

Database::~Database() { close(); }

void Database::open(const QString &path, bool readOnly, Sync sync)
{
    close();
    // A file database gets its folder; SQLite's special names (":memory:", "" for a temporary
    // database) are not paths, and Qt would read ":memory:" as a resource path.
    if (!readOnly && !path.isEmpty() && !path.startsWith(u':'))
        QDir().mkpath(QFileInfo(path).absolutePath());
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = errmsg(db_);
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(msg, QStringLiteral("open ") + path, code);
    }
    path_ = path;
    sqlite3_busy_timeout(db_, 5000);
    if (!readOnly) {
        // Takes effect only on a new, empty file: lets PackTable give free pages back cheaply.
        exec(QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL"));
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // WAL with FULL syncs the log at every commit: a slip the user was told is saved is
        // still there after a power cut. Bulk work batches its rows in one transaction.
        exec(sync == Sync::Full ? QStringLiteral("PRAGMA synchronous=FULL") : QStringLiteral("PRAGMA synchronous=NORMAL"));
        // 64 MB of pages at most, taken only as pages are read: the working set of a shop with
        // 300,000 slips (the payment screen's marking of the unpaid ones reads some 12,000
        // pages of slips; with 32 MB they pushed each other out on every opening).
        exec(QStringLiteral("PRAGMA cache_size=-65536"));
    }
}

void Database::close()
{
    cache_.clear();
    // Statements still lent out are finalised by their holders; the pool they would go back to
    // is gone with this connection.
    pool_ = std::make_shared<StatementPool>();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        depth_ = 0;
    }
}

int Database::exec(const QString &sql, const QVariantList &params)
{
    if (!db_)
        throw SqlError(kNotOpen, sql);
    if (params.isEmpty()) {
        // May hold several statements (schema scripts).
        char *err = nullptr;
        int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            QString msg = err ? QString::fromUtf8(err) : errmsg(db_);
            sqlite3_free(err);
            throw SqlError(msg, sql, sqlite3_extended_errcode(db_));
        }
        forgetPooledLayoutsAfterSchemaChange(sql);
        return sqlite3_changes(db_);
    }
    Statement st(db_, sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(db_);
}

void Database::forgetPooledLayoutsAfterSchemaChange(const QString &sql)
{
    // Pooled statements carry the column layout their result sets read from them; after a
    // table is changed a new pool makes the next result set read it afresh.
    static const QRegularExpression ddl(QStringLiteral("\\b(CREATE|ALTER|DROP)\\s+TABLE\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (ddl.match(sql).hasMatch())
        pool_ = std::make_shared<StatementPool>();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    Statement st(db_, sql);
    if (!params.isEmpty())
        st.bindAll(params);
    if (st.step())
        return st.value(0);
    return {};
}

Statement Database::prepare(const QString &sql) { return Statement(db_, sql); }

Statement StatementPool::take(sqlite3 *db, const QString &sql)
{
    auto it = free_.find(sql.toStdString());
    if (it == free_.end() || it->second.empty())
        return Statement(db, sql);
    Statement st = std::move(it->second.back());
    it->second.pop_back();
    --count_;
    return st;
}

void StatementPool::giveBack(Statement &&st)
{
    if (!st)
        return;
    st.reset();   // also clears the bindings
    if (count_ >= 64) {
        free_.clear();
        count_ = 0;
    }
    free_[st.sql().toStdString()].push_back(std::move(st));
    ++count_;
}

Statement Database::borrow(const QString &sql)
{
    if (!db_)
        throw SqlError(kNotOpen, sql);
    return pool_->take(db_, sql);
}

Statement &Database::cached(const QString &sql)
{
    const std::string key = sql.toStdString();
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        if (cache_.size() > 200)
            cache_.clear();
        it = cache_.emplace(key, std::make_unique<Statement>(db_, sql)).first;
    } else {
        it->second->reset();
    }
    return *it->second;
}

int Database::execCached(const QString &sql, const QVariantList &params)
{
    Statement &st = cached(sql);
    st.bindAll(params);
    try {
        while (st.step()) {
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    return sqlite3_changes(db_);
}

qint64 Database::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

bool Database::tableExists(const QString &name)
{
    Statement &st = cached(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    st.bind(0, name);
    const bool found = st.step() && st.int64(0) > 0;
    st.reset();
    return found;
}

QStringList Database::columnNames(const QString &table)
{
    QStringList out;
    Statement st(db_, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    st.bind(0, table);
    while (st.step())
        out << st.value(0).toString();
    return out;
}

void Database::begin()
{
    // The outermost level is a plain transaction: under a savepoint the engine keeps a
    // statement journal for every write, which made 10,000 posts a fifth slower.
    exec(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 0)
        throw SqlError(QStringLiteral("トランザクションが始まっていないのに確定しようとしました。"), QString());
    const int level = depth_ - 1;
    try {
        exec(level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE sp%1").arg(level));
    } catch (const SqlError &) {
        // A failed RELEASE (the commit of the outermost level) leaves the savepoint open, or
        // the engine has already undone the whole transaction: either way undo it here, so
        // the next save does not land inside a transaction that is never committed.
        undoTo(level);
        throw;
    }
    depth_ = level;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    undoTo(depth_ - 1);
}

void Database::undoTo(int level)
{
    auto run = [this](const char *sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    if (!db_) {
        depth_ = 0;
        return;
    }
    if (!sqlite3_get_autocommit(db_)) {
        bool done;
        if (level == 0) {
            // ROLLBACK writes nothing; ROLLBACK TO followed by RELEASE would commit (and write)
            // an empty transaction, which fails again on a full disk.
            done = run("ROLLBACK");
        } else {
            const QByteArray sql = QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(level).toUtf8();
            done = run(sql.constData());
        }
        if (!done)
            run("ROLLBACK");    // the whole transaction goes; the callers above see it at their commit
    }
    // With no transaction open (the engine undoes a whole transaction after some failures)
    // every level is gone.
    depth_ = sqlite3_get_autocommit(db_) ? 0 : level;
}

Transaction::Transaction(Database &db) : db_(db), level_(db.transactionDepth()) { db_.begin(); }

Transaction::~Transaction()
{
    if (!done_ && db_.transactionDepth() > level_)
        db_.rollback();
}

void Transaction::commit()
{
    if (db_.transactionDepth() != level_ + 1)
        throw SqlError(QStringLiteral("この保存は途中のエラーで取り消されました。\rもう一度操作してください。"), QString());
    db_.commit();
    done_ = true;
}

} // namespace store
