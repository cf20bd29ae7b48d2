/*
 * Runs a query as a cursor over its rows, with Field objects that read and convert the current
 * row's columns. A query that analyseSelect finds live on an existing table first reads its rowids
 * in result order, then loads rows in pages by id into loaded_. Any other query steps one
 * statement and keeps each row it reads in rows_. edit, append and insert start an edit buffer
 * with dirty flags, and post writes only the dirty columns as an UPDATE or INSERT. Statements are
 * borrowed from the database's pool and given back when the set closes. Signals are held back
 * while disableControls has been called more often than enableControls.
 */
#include "dataset.h"

#include "blank_sql.h"

#include "sjis.h"
#include "sql_shape.h"

#include <QSet>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>

namespace store {

namespace {
// pageStmt_ is prepared with this many placeholders, and loadPage fills at most that many rows per
// call.
constexpr int kPage = 128;            // rows loaded per page of a live set
// Chosen at open when the set has at most this many ids, so the IN list stays short.
constexpr int kSmallPage = 8;         // the page of a set found with few rows (a lookup)
// Rows a grid's set reads when it opens: more than a tall grid shows, and the rows measured for
// the column widths.
constexpr int kFirstRows = 200;
// loadPage drops every loaded row once more than this many are held, then reads from the table
// again as rows are asked for.
constexpr int kCacheLimit = 50000;    // loaded rows kept before the cache is dropped
// A page whose ids lie within this many times its row count of each other is read as one
// range of the table (one seek, then neighbouring rows) rather than row by row.
constexpr int kRangeSpread = 4;

// The fields of a prepared statement's columns, with the index by upper-case name.
struct FieldLayout {
    // writable is decided in open from the column's origin table and name; an expression or an
    // aliased column is not writable.
    std::vector<std::pair<ColumnDef, bool>> columns;   // definition, writable
    // Only the first column of a repeated name is entered, so a lookup by that name finds the
    // leftmost one.
    QHash<QString, int> index;
};

// Reads the first ten characters with slashes turned into dashes, so a stored timestamp such as
// "yyyy/MM/dd hh:mm:ss" yields its date part.
QDate parseDate(const QString &s)
{
    // Empty text gives an invalid date, which callers treat as "no date".
    if (s.isEmpty())
        return {};
    QString d = s.left(10);
    d.replace(u'/', u'-');
    QDate date = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
    // The second format accepts a month or day written without a leading zero.
    if (!date.isValid())
        date = QDate::fromString(d, QStringLiteral("yyyy-M-d"));
    return date;
}

// Tries a full timestamp in the first nineteen characters; failing that, a date alone becomes that
// day at midnight.
QDateTime parseDateTime(const QString &s)
{
    QString d = s;
    d.replace(u'/', u'-');
    QDateTime t = QDateTime::fromString(d.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) {
        QDate date = parseDate(d);
        if (date.isValid())
            t = QDateTime(date, QTime(0, 0));
    }
    return t;
}
} // namespace

// ---------------------------------------------------------------- Field

QVariant Field::value() const { return ds_->currentValue(index_); }

// An invalid QVariant (no current row) also counts as null here.
bool Field::isNull() const { return value().isNull(); }

// Empty text counts as blank as well as null, so a field never filled and one cleared read the
// same.
bool Field::isBlank() const
{
    const QVariant v = value();
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The column's declared type picks the format, not the stored value's type: dates are shown with
// slashes, logicals as True or False, and a stored text that does not parse is shown as it is.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (def_.type) {
    case ColType::Date: {
        QDate d = parseDate(v.toString());
        return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : v.toString();
    }
    case ColType::DateTime: {
        QDateTime d = parseDateTime(v.toString());
        return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) : v.toString();
    }
    case ColType::Logical:
        return asBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    // Fifteen significant digits keep a value such as 0.1 from showing binary rounding noise.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Takes asInt64 and narrows it to int.
int Field::asInteger() const { return static_cast<int>(asInt64()); }

// A double is truncated toward zero. A text that is not a whole number is tried as a trimmed
// decimal, so " 12.7 " gives 12; any other text gives 0.
qint64 Field::asInt64() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

// A value that will not convert directly is read as trimmed text; text that is not a number gives
// 0.
double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok ? d : v.toString().trimmed().toDouble();
}

// Text counts as true only for "true", "1", "t" or "yes", with any case and surrounding spaces; a
// number is true when it is non-zero.
bool Field::asBool() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == u"true" || s == u"1" || s == u"t" || s == u"yes";
    }
    return v.toLongLong() != 0;
}

// A value already held as a QDate is returned as it is; anything else goes through parseDate.
QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return parseDate(v.toString());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return parseDateTime(v.toString());
}

// Turns a value given by the program or the user into what the column stores; this is also the
// form that post writes and that locate compares against. Null or invalid input, and blank text in
// any column, store NULL. Text that will not convert raises a SqlError naming the field.
QVariant Field::toStorage(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString s = isText ? v.toString() : QString();
    switch (def_.type) {
    case ColType::Text:
    case ColType::Memo: {
        QString t = v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                  : v.toString();
        // A text column with a width is cut with sjis::leftBytes to that width before it is
        // stored.
        if (def_.type == ColType::Text && def_.width > 0)
            t = sjis::leftBytes(t, def_.width);
        // Text that ends up empty stores NULL, so empty text and null are one state in the table.
        if (t.isEmpty())
            return {};
        return t;
    }
    case ColType::Integer:
    case ColType::SmallInt:
    case ColType::Money:
    case ColType::AutoInc: {
        // Integer columns take text that is a whole number, or else a decimal truncated toward
        // zero: "12.9" stores 12, and "abc" raises an error.
        if (isText) {
            const QString t = s.trimmed();
            if (t.isEmpty())
                return {};
            bool ok = false;
            qlonglong n = t.toLongLong(&ok);
            if (!ok) {
                double d = t.toDouble(&ok);
                if (!ok)
                    throw SqlError(QStringLiteral("%1 には整数を入力してください（「%2」は数値ではありません）。").arg(def_.name, s), QString());
                n = static_cast<qlonglong>(d);
            }
            return n;
        }
        if (v.typeId() == QMetaType::Double)
            return static_cast<qlonglong>(v.toDouble());
        return v.toLongLong();
    }
    case ColType::Float: {
        if (isText) {
            const QString t = s.trimmed();
            if (t.isEmpty())
                return {};
            bool ok = false;
            double d = t.toDouble(&ok);
            if (!ok)
                throw SqlError(QStringLiteral("%1 には数値を入力してください（「%2」は数値ではありません）。").arg(def_.name, s),
                               QString());
            return d;
        }
        return v.toDouble();
    }
    case ColType::Logical: {
        if (isText) {
            const QString t = s.trimmed().toLower();
            if (t.isEmpty())
                return {};
            // Logical columns store 1 or 0, read with the same words that asBool accepts.
            return (t == u"true" || t == u"1" || t == u"t" || t == u"yes") ? 1 : 0;
        }
        return v.toBool() ? 1 : 0;
    }
    case ColType::Date: {
        QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                  : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                        : parseDate(v.toString());
        // A blank text stores NULL; any other value that gives no date is refused with the value
        // shown.
        if (!d.isValid()) {
            if (isText && s.trimmed().isEmpty())
                return {};
            throw SqlError(QStringLiteral("%1 には正しい日付を入力してください（「%2」）。").arg(def_.name, v.toString()), QString());
        }
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    case ColType::DateTime: {
        QDateTime d = v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                      : v.typeId() == QMetaType::QDate     ? QDateTime(v.toDate(), QTime(0, 0))
                                                           : parseDateTime(v.toString());
        if (!d.isValid()) {
            if (isText && s.trimmed().isEmpty())
                return {};
            throw SqlError(QStringLiteral("%1 には正しい日付と時刻を入力してください（「%2」）。").arg(def_.name, v.toString()),
                           QString());
        }
        return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // A QTime is stored as hh:mm:ss; any other value keeps its text, and empty text becomes NULL.
    case ColType::Time:
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        return v.toString().isEmpty() ? QVariant() : QVariant(v.toString());
    case ColType::Blob:
        return v.toByteArray();
    }
    return v;
}

// Only allowed between edit/append/insert and post or cancel, and only on a writable column; the
// value goes into the edit buffer in its stored form.
void Field::setValue(const QVariant &v)
{
    if (!ds_->isEditing())
        throw SqlError(QStringLiteral("新規または修正の途中でないため、%1 に書き込めません。").arg(def_.name), ds_->sql());
    if (!writable_)
        throw SqlError(QStringLiteral("項目 %1 は変更できません。").arg(def_.name), ds_->sql());
    ds_->setFieldValue(index_, toStorage(v));
}

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(Database &db, QObject *parent) : QObject(parent), db_(&db) {}

// The set stays closed until open() is called.
Dataset::Dataset(Database &db, const QString &sql, QObject *parent) : QObject(parent), db_(&db), sql_(sql) {}

// Gives the statements back to the pool, so the next set that opens the same SQL reuses them.
Dataset::~Dataset() { releaseStatements(); }

// pool_ is a weak pointer. If the database closed or replaced its pool after a table change, the
// statement is not given back and is finalised when it is destroyed here.
void Dataset::giveBack(Statement &&st)
{
    if (st)
        if (auto pool = pool_.lock())
            pool->giveBack(std::move(st));
}

// Leaves the pointer empty whether or not the statement went back to the pool.
void Dataset::releaseStatement(std::unique_ptr<Statement> &st)
{
    if (st)
        giveBack(std::move(*st));
    st.reset();
}

void Dataset::releaseStatements()
{
    releaseStatement(pageStmt_);
    releaseStatement(rangeStmt_);
    releaseStatement(stepStmt_);
    releaseStatement(writeStmt_);
}

// Closes first, so no statement of the old connection is kept.
void Dataset::setDatabase(Database &db)
{
    close();
    db_ = &db;
}

// Closes the set; the new text and parameters take effect at the next open().
void Dataset::setSql(const QString &sql, const QVariantList &params)
{
    close();
    sql_ = sql;
    params_ = params;
}

void Dataset::open(const QString &sql, const QVariantList &params)
{
    setSql(sql, params);
    open();
}

void Dataset::requireOpen() const
{
    if (state_ == State::Inactive)
        throw SqlError(QStringLiteral("データが開かれていないため操作できません。"), sql_);
}

// what is the verb put into the message, such as 修正 or 削除.
void Dataset::requireLive(const char16_t *what) const
{
    requireOpen();
    if (!live_)
        throw SqlError(QStringLiteral("このデータは参照専用のため%1できません。").arg(QString::fromUtf16(what)), sql_);
}

// Does nothing on a set that is already open. A set is live only when its query is shaped for it
// and its table exists, so a query on a missing table runs as read-only.
void Dataset::open()
{
    if (isOpen())
        return;
    // Counts openings so that an idle read scheduled by an earlier opening can see it is stale and
    // do nothing.
    ++openings_;
    partial_ = false;
    const SqlShape shape = analyseSelect(sql_);
    live_ = shape.live && db_->tableExists(shape.table);
    fields_.clear();
    fieldIndex_.clear();
    askedIndex_.clear();
    rowids_.clear();
    forgetLoadedRows();
    rows_.clear();
    releaseStatements();
    stepDone_ = true;
    pool_ = db_->pool();

    // firstColumn is 1 for a live set, whose page query puts _rowid_ before the select list, and 0
    // otherwise.
    auto addFields = [this](Statement &st, int firstColumn) {
        // The layout is worked out once per prepared statement and travels with it through
        // the pool: a query opened again and again does not read its column details again.
        auto layout = std::static_pointer_cast<const FieldLayout>(st.attachment());
        // A layout whose column count differs from the statement's is built again.
        if (!layout || static_cast<int>(layout->columns.size()) != st.columnCount() - firstColumn) {
            auto fresh = std::make_shared<FieldLayout>();
            for (int i = firstColumn; i < st.columnCount(); ++i) {
                const QString name = st.columnName(i);
                // Depends on table_, which the live branch sets before it calls this lambda.
                const bool writable = live_ && !st.columnOrigin(i).isEmpty() &&
                                      st.columnTable(i).compare(table_, Qt::CaseInsensitive) == 0 &&
                                      st.columnOrigin(i).compare(name, Qt::CaseInsensitive) == 0;
                const int index = static_cast<int>(fresh->columns.size());
                fresh->columns.emplace_back(columnFromDeclared(name, st.columnDeclType(i)), writable);
                const QString key = name.toUpper();
                if (!fresh->index.contains(key))
                    fresh->index.insert(key, index);
            }
            st.setAttachment(fresh);
            layout = fresh;
        }
        fields_.reserve(layout->columns.size());
        for (const auto &[def, writable] : layout->columns)
            fields_.emplace_back(this, static_cast<int>(fields_.size()), def, writable);
        fieldIndex_ = layout->index;
    };

    if (live_) {
        table_ = shape.table;
        tableRef_ = shape.tableRef;
        selectList_ = shape.selectList;
        rest_ = shape.rest;
        try {
            // Reuses the query's WHERE and ORDER BY on ids alone. The statement is borrowed and
            // given back at once only to check that it prepares, and it waits in the pool for
            // readIds.
            idsSql_ = QStringLiteral("SELECT _rowid_ FROM %1 %2").arg(tableRef_, rest_);
            giveBack(db_->borrow(idsSql_));
        } catch (const SqlError &) {
            // ORDER BY names an alias of the select list: read the ids through the full query.
            idsSql_ = QStringLiteral("SELECT __rid FROM (SELECT _rowid_ AS __rid, %1 FROM %2 %3)")
                          .arg(selectList_, tableRef_, rest_);
        }
        // With firstRowsFirst_, one id more than kFirstRows is read to learn whether more exist:
        // 201 ids read means 200 are kept and the rest are left for later.
        rowids_ = readIds(firstRowsFirst_ ? kFirstRows + 1 : -1);
        if (firstRowsFirst_ && rowids_.size() > kFirstRows) {
            rowids_.resize(kFirstRows);
            partial_ = true;
        }
        // loaded_ runs parallel to rowids_; an empty PackedRow marks a row not yet read.
        loaded_.resize(rowids_.size());
        QStringList marks;
        // A lookup that finds a row or two binds a short list instead of a full page.
        const int page = rowids_.size() <= kSmallPage ? kSmallPage : kPage;
        for (int i = 0; i < page; ++i)
            marks << QStringLiteral("?");
        pageStmt_ = std::make_unique<Statement>(db_->borrow(
            QStringLiteral("SELECT _rowid_, %1 FROM %2 WHERE _rowid_ IN (%3)").arg(selectList_, tableRef_, marks.join(u','))));
        addFields(*pageStmt_, 1);
    } else {
        table_.clear();
        stepStmt_ = std::make_unique<Statement>(db_->borrow(sql_));
        if (!params_.isEmpty())
            stepStmt_->bindAll(params_);
        stepDone_ = false;
        addFields(*stepStmt_, 0);
    }
    // The state is set before the first rows are read, so that the close() in the catch below
    // finds the set open and clears it.
    state_ = State::Browse;
    modified_ = false;
    insertedAt_ = -1;
    cur_ = -1;
    eof_ = bof_ = true;
    bool any;
    try {
        if (!live_ && firstRowsFirst_) {
            // Reads rows 0 to kFirstRows − 1; the set is partial only if the statement has more
            // rows to give.
            fetchReadOnlyUpTo(kFirstRows - 1);
            partial_ = !stepDone_;
        }
        any = rowAvailable(0);
    } catch (...) {
        close();   // a query that fails before its first row is not open
        throw;
    }
    if (any) {
        cur_ = 0;
        eof_ = false;
    }
    emitReset();
    if (partial_)
        readRestWhenIdle();
    // afterOpen and afterScroll run after reset has been sent, so they see the first row as
    // current.
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// A limit of −1 reads every id. On failure the statement is reset and destroyed, not given back to
// the pool.
QVector<qint64> Dataset::readIds(int limit)
{
    Statement ids = db_->borrow(idsSql_);
    if (!params_.isEmpty())
        ids.bindAll(params_);
    QVector<qint64> out;
    try {
        while ((limit < 0 || out.size() < limit) && ids.step())
            out.push_back(ids.int64(0));
    } catch (...) {
        ids.reset();
        throw;
    }
    giveBack(std::move(ids));
    return out;
}

void Dataset::readRestWhenIdle()
{
    // Runs once the event loop is next idle, and not at all if the set is destroyed first. It is
    // skipped when the set was reopened in between, has read everything already, or is being
    // edited.
    QTimer::singleShot(0, this, [this, opening = openings_] {
        if (opening != openings_ || !partial_ || isEditing())
            return;
        try {
            readRest();
        } catch (const std::exception &) {
            // Left unread: the next need of those rows reads them and reports the failure there.
        }
    });
}

// Completes a partial set. New rows found beyond the first ones are announced with rowsRead. If
// the rows read first are no longer the leading rows, the set is shown afresh with reset.
void Dataset::readRest()
{
    if (!partial_)
        return;
    const int known = knownRows();
    bool same = true;
    if (live_) {
        QVector<qint64> all = readIds(-1);
        // The set counts as unchanged only when the new list of ids begins with exactly the ids
        // already known.
        same = all.size() >= known && std::equal(rowids_.cbegin(), rowids_.cend(), all.cbegin());
        rowids_ = std::move(all);
        if (same)
            loaded_.resize(rowids_.size());
        else
            forgetLoadedRows();
    } else if (!stepDone_) {
        // A join or a sum: its statement goes on from its first rows rather than running the
        // whole query again (it stays open only until the program is next idle).
        fetchReadOnlyUpTo(-1);
    } else {
        // The statement failed on its way: read the whole again (and report a new failure).
        auto again = std::make_unique<Statement>(db_->borrow(sql_));
        if (!params_.isEmpty())
            again->bindAll(params_);
        QVector<PackedRow> before = std::move(rows_);
        rows_.clear();
        stepStmt_ = std::move(again);
        stepDone_ = false;
        try {
            fetchReadOnlyUpTo(-1);
        } catch (...) {
            rows_ = std::move(before);
            throw;
        }
        // Read-only rows are compared in the same way: the rows read before must be the leading
        // rows of the new result.
        same = rows_.size() >= known && std::equal(before.cbegin(), before.cend(), rows_.cbegin());
    }
    partial_ = false;
    const int now = knownRows();
    if (same) {
        // Example: 200 rows known and 950 read in all sends rowsRead(200, 949).
        if (now > known && !disabled_)
            emit rowsRead(known, now - 1);
        return;
    }
    // Changed since the first rows were read: the set shows what it holds now.
    if (cur_ >= now)
        cur_ = now - 1;
    eof_ = bof_ = now == 0;
    emitReset();
    emitCurrent();
}

int Dataset::knownRows() const
{
    return static_cast<int>(live_ ? rowids_.size() : rows_.size());
}

// Counts only the rows read so far on a partial set, so a grid can show it without waiting for the
// rest.
int Dataset::shownCount()
{
    requireOpen();
    return partial_ ? knownRows() : recordCount();
}

void Dataset::readAllRows()
{
    requireOpen();
    readRest();
}

// beforeClose runs while the rows are still readable. A set that is already closed sends nothing.
void Dataset::close()
{
    if (state_ == State::Inactive)
        return;
    if (beforeClose)
        beforeClose(*this);
    state_ = State::Inactive;
    partial_ = false;
    fields_.clear();
    fieldIndex_.clear();
    askedIndex_.clear();
    rowids_.clear();
    forgetLoadedRows();
    rows_.clear();
    releaseStatements();
    stepDone_ = true;
    buffer_.clear();
    dirty_.clear();
    editBase_ = PackedRow();
    writeSql_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    live_ = false;
    emitReset();
}

// Saves a pending edit, reopens the set and goes back to the same record number, or to the last
// row if the set has shrunk. Signals are held until the end, so views get one reset and one
// currentChanged even when the reopening fails.
void Dataset::refresh()
{
    requireOpen();
    checkBrowse();
    const int n = recNo();
    disableControls();
    try {
        close();
        open();
        if (n > 0)
            setRecNo(n);
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void Dataset::fetchReadOnlyUpTo(int row)
{
    // A row of −1 reads to the end. Otherwise reading stops once rows_ holds index row.
    while (!stepDone_ && (row < 0 || rows_.size() <= row)) {
        bool more;
        try {
            more = stepStmt_->step();
        } catch (const SqlError &) {
            // Stepped again, the statement would start over and read its first rows twice:
            // the set keeps what it has read and the error goes to the caller.
            stepDone_ = true;
            releaseStatement(stepStmt_);
            throw;
        }
        if (more) {
            rows_.push_back(PackedRow::fromStatement(stepStmt_->handle(), 0, stepStmt_->columnCount()));
        } else {
            stepDone_ = true;
            // Giving the statement back once it is done leaves stepStmt_ empty; the loop condition
            // stops it being stepped again.
            releaseStatement(stepStmt_);   // release the statement (and its read snapshot) at once
        }
    }
}

bool Dataset::rowAvailable(int row)
{
    if (row < 0)
        return false;
    // A row beyond those read so far makes a partial set read the rest at once.
    if (partial_ && row >= knownRows())
        readRest();
    if (live_)
        return row < rowids_.size();
    fetchReadOnlyUpTo(row);
    return row < rows_.size();
}

// Keeps loaded_ the same length as rowids_. When nothing is loaded and the lengths already match,
// there is nothing to clear.
void Dataset::forgetLoadedRows()
{
    if (loaded_.size() != rowids_.size()) {
        loaded_.clear();
        loaded_.resize(rowids_.size());
    } else if (loadedCount_ > 0) {
        loaded_.fill(PackedRow());
    }
    loadedCount_ = 0;
}

// loadedCount_ counts slots that go from empty to filled, and kCacheLimit is checked against it.
void Dataset::storeRow(int row, PackedRow &&packed)
{
    PackedRow &slot = loaded_[row];
    if (slot.isEmpty())
        ++loadedCount_;
    slot = std::move(packed);
}

// Fills the page around row: up to a page of unread rows from row onwards, then for a walk
// backwards at most page/4 − 1 rows before it (31 with 128). Ids of 0, the unsaved inserted row,
// are skipped.
void Dataset::loadPage(int row)
{
    if (loadedCount_ > kCacheLimit)
        forgetLoadedRows();
    const int page = pageStmt_->parameterCount();
    // The rows still to read from here on (and a few before, for a walk backwards), as
    // (id, position) sorted by id: the order in which the table gives them.
    QVarLengthArray<std::pair<qint64, int>, kPage> want;
    for (int r = row; r < rowids_.size() && want.size() < page; ++r) {
        const qint64 id = rowids_.at(r);
        if (id != 0 && loaded_.at(r).isEmpty())
            want.append({id, r});
    }
    for (int r = row - 1; r >= 0 && want.size() < page && row - r < page / 4; --r) {
        const qint64 id = rowids_.at(r);
        if (id != 0 && loaded_.at(r).isEmpty())
            want.append({id, r});
    }
    if (want.isEmpty())
        return;
    std::sort(want.begin(), want.end());
    const qint64 low = want.front().first, high = want.back().first;
    Statement *st;
    // Ids that lie close together are read as one range. Example: 128 ids spanning 300 ids is
    // under 128 × 4 = 512, so one BETWEEN query is used; ids spread wider use the IN list.
    if (high - low < qint64(want.size()) * kRangeSpread) {
        if (!rangeStmt_)
            rangeStmt_ = std::make_unique<Statement>(db_->borrow(
                QStringLiteral("SELECT _rowid_, %1 FROM %2 WHERE _rowid_ BETWEEN ? AND ?").arg(selectList_, tableRef_)));
        st = rangeStmt_.get();
        st->reset();
        st->bindInt64(0, low);
        st->bindInt64(1, high);
    } else {
        st = pageStmt_.get();
        st->reset();
        for (int i = 0; i < page; ++i)
            st->bindInt64(i, i < want.size() ? want.at(i).first : low);
    }
    const int n = st->columnCount();
    try {
        while (st->step()) {
            const qint64 id = st->int64(0);
            // A range can return ids that are not wanted; the binary search skips them. The −1
            // sorts before every real position of the same id.
            const auto it = std::lower_bound(want.begin(), want.end(), std::pair<qint64, int>(id, -1));
            if (it != want.end() && it->first == id && loaded_.at(it->second).isEmpty())
                storeRow(it->second, PackedRow::fromStatement(st->handle(), 1, n - 1));
        }
    } catch (...) {
        st->reset();
        throw;
    }
    st->reset();
    // A row deleted behind our back reads as nulls.
    for (const auto &[id, r] : want)
        if (loaded_.at(r).isEmpty())
            storeRow(r, PackedRow::nulls(static_cast<int>(fields_.size())));
}

// Reads one row by id through the connection's statement cache; a row that no longer exists gives
// nulls.
PackedRow Dataset::readRow(qint64 rowid)
{
    Statement &st = db_->cached(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?").arg(selectList_, tableRef_));
    st.bind(0, rowid);
    PackedRow row = st.step() ? PackedRow::fromStatement(st.handle(), 0, static_cast<int>(fields_.size()))
                              : PackedRow::nulls(static_cast<int>(fields_.size()));
    st.reset();
    return row;
}

// Gives null past the end, for the unsaved inserted row, or when a page read leaves the slot
// empty. On a read-only set it first steps up to the row.
const PackedRow *Dataset::rowAt(int row)
{
    if (row < 0)
        return nullptr;
    if (live_) {
        if (row >= rowids_.size())
            return nullptr;
        if (rowids_.at(row) == 0)
            return nullptr;
        if (loaded_.at(row).isEmpty()) {
            loadPage(row);
            if (loaded_.at(row).isEmpty())
                return nullptr;
        }
        return &loaded_.at(row);
    }
    fetchReadOnlyUpTo(row);
    return row < rows_.size() ? &rows_.at(row) : nullptr;
}

// A changed column comes from the buffer and an unchanged one from the row as it was when the edit
// began; an inserted row starts with an empty base, so its unchanged columns read as null.
QVariant Dataset::editValue(int index) const
{
    if (index < 0 || index >= buffer_.size())
        return {};
    return dirty_.at(index) ? buffer_.at(index) : editBase_.value(index);
}

// While editing, fields show the edit buffer, not the stored row.
QVariant Dataset::currentValue(int index)
{
    if (isEditing())
        return editValue(index);
    const PackedRow *r = rowAt(cur_);
    return r ? r->value(index) : QVariant();
}

QVariant Dataset::value(int row, int column)
{
    if (row == cur_ && isEditing())
        return editValue(column);
    const PackedRow *r = rowAt(row);
    return r ? r->value(column) : QVariant();
}

void Dataset::setFieldValue(int index, const QVariant &v)
{
    const QVariant old = editValue(index);
    // Setting the value a column already has changes nothing and sends no signal; the isNull test
    // keeps a null apart from an equal non-null value.
    if (old == v && old.isNull() == v.isNull())
        return;
    buffer_[index] = v;
    dirty_[index] = true;
    modified_ = true;
    if (!disabled_)
        emit rowChanged(cur_);
}

Field &Dataset::field(int i)
{
    requireOpen();
    // at() throws std::out_of_range for an index outside the fields.
    return fields_.at(static_cast<size_t>(i));
}

Field &Dataset::field(const QString &name)
{
    Field *f = findField(name);
    if (!f)
        throw SqlError(QStringLiteral("項目 %1 がありません。").arg(name), sql_);
    return *f;
}

// A name not found is remembered as −1 as well, so the next miss by the same name does not
// upper-case it again.
Field *Dataset::findField(const QString &name)
{
    // Names are kept upper-cased; one asked for as it is kept (most are) needs no conversion.
    auto it = fieldIndex_.constFind(name);
    if (it != fieldIndex_.constEnd())
        return &fields_[static_cast<size_t>(it.value())];
    // Asked for in another case ("得意先code" for "得意先CODE"): upper-cased once, then remembered.
    auto asked = askedIndex_.constFind(name);
    if (asked == askedIndex_.constEnd())
        asked = askedIndex_.insert(name, fieldIndex_.value(name.toUpper(), -1));
    return asked.value() < 0 ? nullptr : &fields_[static_cast<size_t>(asked.value())];
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const Field &f : fields_)
        out << f.name();
    return out;
}

// ---------------------------------------------------------------- navigation

void Dataset::checkBrowse()
{
    // Leaving a row saves its edit first; if post throws, the move does not happen.
    if (isEditing())
        post();
}

// Moving to the current row runs no hooks and sends no signal.
void Dataset::moveTo(int row)
{
    if (row == cur_)
        return;
    if (beforeScroll)
        beforeScroll(*this);
    cur_ = row;
    emitCurrent();
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::first()
{
    requireOpen();
    checkBrowse();
    if (rowAvailable(0)) {
        moveTo(0);
        eof_ = false;
    } else {
        cur_ = -1;
        eof_ = true;
    }
    bof_ = true;
}

// At the last row the cursor stays put and only eof becomes true.
void Dataset::next()
{
    requireOpen();
    checkBrowse();
    if (cur_ >= 0 && rowAvailable(cur_ + 1)) {
        moveTo(cur_ + 1);
        eof_ = false;
        bof_ = false;
    } else {
        eof_ = true;
        if (cur_ >= 0)
            bof_ = false;
    }
}

void Dataset::prior()
{
    requireOpen();
    checkBrowse();
    if (cur_ > 0) {
        moveTo(cur_ - 1);
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

// Reads every row first, so that the last one is known.
void Dataset::last()
{
    requireOpen();
    checkBrowse();
    const int n = recordCount();
    if (n > 0) {
        moveTo(n - 1);
        bof_ = n == 1;
    }
    eof_ = true;
}

bool Dataset::isEmpty()
{
    requireOpen();
    return !rowAvailable(0);
}

int Dataset::recordCount()
{
    requireOpen();
    // Reads the rest of a partial set, so the count is the full result.
    readRest();
    if (live_)
        return rowids_.size();
    fetchReadOnlyUpTo(-1);
    return rows_.size();
}

// 1-based; 0 when there is no current row.
int Dataset::recNo() const { return cur_ + 1; }

// Out-of-range numbers are clamped: 0 or less goes to the first row, and 500 in a set of 320 rows
// goes to row 319. An empty set does not move.
void Dataset::setRecNo(int n)
{
    requireOpen();
    checkBrowse();
    if (!rowAvailable(0))
        return;
    int row = n - 1;
    if (row < 0)
        row = 0;
    if (!rowAvailable(row))
        row = recordCount() - 1;
    moveTo(row);
    eof_ = false;
    bof_ = row == 0;
}

namespace {

bool isBlankValue(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// The one rule by which every locate compares, on live and read-only sets alike: blank (null
// or empty text) matches blank; any other value is taken in the column's stored form (a
// typed text stays whole) and compared with the stored value. A value the column cannot hold
// (letters for a number, no date) is in no row.
std::optional<QVariant> locateKey(const Field &f, const QVariant &value)
{
    // Text given for a text column is compared as typed, not cut to the column's width the way
    // toStorage cuts it.
    if (value.typeId() == QMetaType::QString && (f.type() == ColType::Text || f.type() == ColType::Memo))
        return value;
    try {
        // A value the column refuses gives no key, so the locate finds nothing instead of raising
        // an error.
        return f.toStorage(value);
    } catch (const SqlError &) {
        return std::nullopt;
    }
}

// Numbers are compared as doubles, so a stored 5 matches a key of 5.0; everything else is compared
// by its text.
bool matchesKey(const QVariant &stored, const QVariant &key)
{
    if (isBlankValue(key))
        return isBlankValue(stored);
    if (isBlankValue(stored))
        return false;
    if (isNumber(stored) && isNumber(key))
        return stored.toDouble() == key.toDouble();
    return stored.toString() == key.toString();
}

} // namespace

// Asks the table which rows match, then returns the first position of those ids in this set's
// order, or −1.
int Dataset::firstRowOf(const QString &where, const QVariantList &params)
{
    Statement st = db_->prepare(QStringLiteral("SELECT _rowid_ FROM %1 WHERE %2").arg(quoteIdent(table_), where));
    st.bindAll(params);
    QSet<qint64> ids;
    while (st.step())
        ids.insert(st.int64(0));
    if (!ids.isEmpty())
        for (int r = 0; r < rowids_.size(); ++r)
            if (ids.contains(rowids_.at(r)))
                return r;
    return -1;
}

bool Dataset::locateExact(const QString &column, const QVariant &value)
{
    requireOpen();
    checkBrowse();
    Field *f = findField(column);
    if (!f)
        throw SqlError(QStringLiteral("項目 %1 がありません。").arg(column), sql_);
    const std::optional<QVariant> key = isBlankValue(value) ? std::optional<QVariant>(QVariant()) : locateKey(*f, value);
    if (!key)
        return false;
    const int count = recordCount();
    int found = -1;
    // SQL is used only where the field is really the table's own column; other sets and fields are
    // scanned row by row, which loads every row.
    if (live_ && f->canModify()) {
        // Ask the table (through its indexes) which rows hold the value, then take the one
        // that comes first in this result's order.
        found = isBlankValue(*key) ? firstRowOf(BlankSql(f->name()), {})
                                   : firstRowOf(QStringLiteral("%1 = ?").arg(quoteIdent(f->name())), {*key});
    } else {
        for (int r = 0; r < count && found < 0; ++r)
            if (matchesKey(this->value(r, f->index()), *key))
                found = r;
    }
    if (found < 0)
        return false;
    moveTo(found);
    eof_ = false;
    bof_ = found == 0;
    return true;
}

bool Dataset::locatePrefix(const QString &column, const QString &prefix)
{
    requireOpen();
    checkBrowse();
    Field *f = findField(column);
    if (!f)
        throw SqlError(QStringLiteral("項目 %1 がありません。").arg(column), sql_);
    const int count = recordCount();
    int found = -1;
    // An empty prefix finds the first row, or nothing when the set is empty.
    if (prefix.isEmpty()) {
        found = count > 0 ? 0 : -1;   // every value begins with nothing, a blank one too
    } else if (live_ && f->canModify() && (f->type() == ColType::Text || f->type() == ColType::Memo)) {
        const QString col = quoteIdent(f->name());
        // Asks for the values from the prefix up to the prefix followed by the highest code point,
        // so the table's indexes can be used.
        found = firstRowOf(QStringLiteral("%1 >= ? AND %1 < ?").arg(col), {prefix, prefix + QString::fromUcs4(U"\U0010FFFF")});
    } else {
        for (int r = 0; r < count && found < 0; ++r) {
            const QVariant v = this->value(r, f->index());
            // The scan matches the field's text form with case kept; blank values never match a
            // non-empty prefix.
            if (!isBlankValue(v) && v.toString().startsWith(prefix, Qt::CaseSensitive))
                found = r;
        }
    }
    if (found < 0)
        return false;
    moveTo(found);
    eof_ = false;
    bof_ = found == 0;
    return true;
}

// Calls nest; each one needs a matching enableControls.
void Dataset::disableControls() { ++disabled_; }

void Dataset::enableControls()
{
    // Only the call that brings the count back to zero sends the pending reset and currentChanged.
    if (disabled_ > 0 && --disabled_ == 0) {
        emit reset();
        emit currentChanged(cur_);
    }
}

void Dataset::emitReset()
{
    if (!disabled_)
        emit reset();
}

void Dataset::emitCurrent()
{
    if (!disabled_)
        emit currentChanged(cur_);
}

// ---------------------------------------------------------------- editing

void Dataset::edit()
{
    // Calling edit while already editing does nothing. On a set with no current row, edit starts
    // an append instead.
    requireLive(u"修正");
    if (isEditing())
        return;
    readRest();   // a row changes place only among all of them
    if (cur_ < 0) {
        append();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // Columns are decoded from the stored row only when read; post copies the unchanged ones.
    const PackedRow *r = rowAt(cur_);
    // The stored row is copied, so the cache can drop or reload it during the edit without
    // changing what the edit started from.
    editBase_ = r ? *r : PackedRow();
    buffer_.fill(QVariant(), static_cast<int>(fields_.size()));   // keeps its allocation
    dirty_.fill(false, buffer_.size());
    modified_ = false;
    state_ = State::Edit;
    if (afterEdit)
        afterEdit(*this);
    if (!disabled_)
        emit rowChanged(cur_);
}

// append adds at the end; insert adds at the current position, or first when there is none. Both
// save any pending edit and read every id first.
void Dataset::append()
{
    requireLive(u"追加");
    checkBrowse();
    readRest();
    beginInsert(static_cast<int>(rowids_.size()));
}

void Dataset::insert()
{
    requireLive(u"挿入");
    checkBrowse();
    readRest();
    beginInsert(cur_ < 0 ? 0 : cur_);
}

// The new row is a placeholder with id 0 and an empty slot until post gives it its real id;
// insertedAt_ lets cancel take it out again.
void Dataset::beginInsert(int at)
{
    if (beforeScroll)
        beforeScroll(*this);
    rowids_.insert(at, 0);
    loaded_.insert(at, PackedRow());
    cur_ = at;
    insertedAt_ = at;
    editBase_ = PackedRow();
    buffer_.fill(QVariant(), static_cast<int>(fields_.size()));   // keeps its allocation
    dirty_.fill(false, buffer_.size());
    modified_ = false;
    state_ = State::Insert;
    eof_ = bof_ = false;
    emitReset();
    emitCurrent();
    if (onNewRecord)
        onNewRecord(*this);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

// The SQL is built again only when the kind of write or the set of dirty columns changes. A new
// text gives back writeStmt_, so runWrite borrows a statement for it.
const QString &Dataset::writeSql(bool insert, int columnCount)
{
    if (!writeSql_.isEmpty() && insert == writeInsert_ && dirty_ == writeColumns_)
        return writeSql_;
    QStringList cols;
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i)
        if (dirty_.at(i))
            cols << quoteIdent(fields_[static_cast<size_t>(i)].name());
    if (insert) {
        QStringList marks;
        for (int i = 0; i < columnCount; ++i)
            marks << QStringLiteral("?");
        // columnCount is the number of dirty values, one placeholder each.
        writeSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(table_), cols.join(u", "), marks.join(u", "));
    } else {
        QStringList sets;
        for (const QString &c : cols)
            sets << c + QStringLiteral(" = ?");
        // The last placeholder takes the rowid, which post appends after the values.
        writeSql_ = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?").arg(quoteIdent(table_), sets.join(u", "));
    }
    writeInsert_ = insert;
    writeColumns_ = dirty_;
    releaseStatement(writeStmt_);
    return writeSql_;
}

int Dataset::runWrite(bool insert, const QVariantList &values)
{
    const QString &sql = writeSql(insert, static_cast<int>(values.size()));
    if (!writeStmt_)
        writeStmt_ = std::make_unique<Statement>(db_->borrow(sql));
    Statement &st = *writeStmt_;
    try {
        st.bindAll(values);
        while (st.step()) {
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    // Returns the rows changed, which post uses to detect a row that has gone.
    return db_->changes();
}

void Dataset::post()
{
    requireOpen();
    if (!isEditing())
        throw SqlError(QStringLiteral("新規または修正の途中でないため、保存するものがありません。"), sql_);
    if (beforePost)
        beforePost(*this);
    QVariantList values;
    // Values are taken in field order, the same order in which writeSql names the columns.
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i)
        if (dirty_.at(i))
            values << buffer_.at(i);
    qint64 id = rowids_.at(cur_);
    if (state_ == State::Insert) {
        // An insert with no column set uses the table's defaults.
        if (values.isEmpty())
            db_->exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table_)));
        else
            runWrite(true, values);
        id = db_->lastInsertRowid();
        rowids_[cur_] = id;
        insertedAt_ = -1;
    } else if (!values.isEmpty()) {
        // An edit with nothing changed writes nothing and skips this.
        values << id;
        // The row is gone (deleted elsewhere, or its saving was undone with a failed
        // transaction): say so rather than report a save that wrote nothing.
        if (runWrite(false, values) == 0)
            throw SqlError(QStringLiteral("このデータは削除されているため保存できません。\r"
                                          "画面を開き直して確認してください。"),
                           writeSql_);
    }
    // The buffer holds the values in their stored form already, so a row of plain columns need
    // not be read back; computed columns are.
    const bool computed = std::any_of(fields_.begin(), fields_.end(), [](const Field &f) { return !f.canModify(); });
    storeRow(cur_, computed ? readRow(id) : PackedRow::withChanges(editBase_, buffer_, dirty_));
    state_ = State::Browse;
    editBase_ = PackedRow();
    buffer_.clear();
    dirty_.clear();
    modified_ = false;
    if (!disabled_)
        emit rowChanged(cur_);
    if (afterPost)
        afterPost(*this);
}

// Cancelling an insert removes its placeholder and moves the cursor onto the last row if it was
// past the end; afterScroll then runs because the current row changed.
void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool wasInsert = state_ == State::Insert;
    state_ = State::Browse;
    editBase_ = PackedRow();
    buffer_.clear();
    dirty_.clear();
    modified_ = false;
    if (wasInsert) {
        rowids_.remove(insertedAt_);
        loaded_.remove(insertedAt_);
        insertedAt_ = -1;
        if (cur_ >= rowids_.size())
            cur_ = rowids_.size() - 1;
        eof_ = bof_ = rowids_.isEmpty();
        emitReset();
        emitCurrent();
    } else if (!disabled_) {
        emit rowChanged(cur_);
    }
    if (afterCancel)
        afterCancel(*this);
    if (wasInsert && afterScroll)
        afterScroll(*this);
}

// On an unsaved insert this only cancels it. A pending edit is dropped, not saved, before the row
// is deleted.
void Dataset::remove()
{
    requireLive(u"削除");
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    readRest();
    if (cur_ < 0)
        throw SqlError(QStringLiteral("削除するデータがありません。"), sql_);
    if (state_ == State::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const qint64 id = rowids_.at(cur_);
    db_->exec(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoteIdent(table_)), {id});
    // The count drops only if the removed row had been loaded.
    if (!loaded_.at(cur_).isEmpty())
        --loadedCount_;
    loaded_.remove(cur_);
    rowids_.remove(cur_);
    // Deleting the last row moves the cursor to the new last row, or to −1 when none is left.
    if (cur_ >= rowids_.size())
        cur_ = rowids_.size() - 1;
    eof_ = rowids_.isEmpty();
    bof_ = cur_ <= 0;
    emitReset();
    emitCurrent();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

} // namespace store
