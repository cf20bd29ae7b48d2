/*
 * Packs a row's column values into one byte array and decodes them one column at a time. The
 * buffer holds the column count, then five bytes per column, then the data. Each column's five
 * bytes are a kind byte and the absolute offset where its data ends. A column starts at the
 * previous column's end, or at the end of the header for the first column. fromStatement copies
 * from a SQLite result, fromValues and withChanges encode variants through appendValue, and cell
 * gives value the byte range to decode.
 */
#include "packed_row.h"

#include <QVarLengthArray>

#include <cstring>
#include <sqlite3.h>

namespace store {

namespace {
// Column i's entry sits at 4 + i*5, so with 3 columns the data begins at byte 19.
constexpr int kEntry = 5;   // kind + end offset

// memcpy lets numbers be read and written at any byte offset, since entries and values sit
// unaligned; they are stored in the host's byte order.
template <typename T>
void put(char *at, T v) { std::memcpy(at, &v, sizeof v); }

template <typename T>
T get(const char *at)
{
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
} // namespace

PackedRow PackedRow::fromStatement(sqlite3_stmt *st, int first, int count)
{
    // One pass over the columns to learn their kinds and sizes, one to copy: each value is
    // taken from SQLite once, and read through its value handle.
    struct Cell {
        sqlite3_value *value;
        int kind;
        int bytes;
        const void *data;
    };
    // Up to 64 cells live on the stack; wider rows spill to the heap.
    QVarLengthArray<Cell, 64> cells(count);
    int payload = 0;
    for (int i = 0; i < count; ++i) {
        Cell &c = cells[i];
        c.value = sqlite3_column_value(st, first + i);
        c.kind = sqlite3_value_type(c.value);
        c.bytes = 0;
        c.data = nullptr;
        // Integers and floats take eight bytes; NULL and any other kind take none, so they add
        // nothing to the payload.
        if (c.kind == SQLITE_TEXT) {
            c.data = sqlite3_value_text(c.value);
            c.bytes = sqlite3_value_bytes(c.value);
        } else if (c.kind == SQLITE_BLOB) {
            c.data = sqlite3_value_blob(c.value);
            c.bytes = sqlite3_value_bytes(c.value);
        } else if (c.kind == SQLITE_INTEGER || c.kind == SQLITE_FLOAT) {
            c.bytes = 8;
        }
        payload += c.bytes;
    }
    PackedRow r;
    const int header = 4 + count * kEntry;
    // For an integer 7 and the text "ab", the header is 4 + 2*5 = 14 and the payload 8 + 2 = 10,
    // so the buffer is 24 bytes and the end offsets are 22 and 24.
    r.d_.resize(header + payload);
    char *p = r.d_.data();
    put<qint32>(p, count);
    int at = header;
    for (int i = 0; i < count; ++i) {
        const Cell &c = cells[i];
        char kind = Null;
        switch (c.kind) {
        case SQLITE_INTEGER:
            kind = Int;
            put<qint64>(p + at, sqlite3_value_int64(c.value));
            break;
        case SQLITE_FLOAT:
            kind = Real;
            put<double>(p + at, sqlite3_value_double(c.value));
            break;
        case SQLITE_TEXT:
            kind = Text;
            std::memcpy(p + at, c.data, static_cast<size_t>(c.bytes));
            break;
        case SQLITE_BLOB:
            kind = Blob;
            // SQLite may give a null pointer for a zero-length blob, so memcpy is skipped for it.
            if (c.bytes > 0)
                std::memcpy(p + at, c.data, static_cast<size_t>(c.bytes));
            break;
        default:
            break;
        }
        at += c.bytes;
        // The entry is written after at advances, so it holds the column's end; a Null column's
        // end equals its start.
        p[4 + i * kEntry] = kind;
        put<qint32>(p + 4 + i * kEntry + 1, at);
    }
    return r;
}

char PackedRow::appendValue(const QVariant &v, QByteArray &payload)
{
    // A null or invalid variant becomes a Null column with no payload bytes.
    if (v.isNull() || !v.isValid())
        return Null;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool: {
        char b[8];
        put<qint64>(b, v.toLongLong());
        payload.append(b, 8);
        return Int;
    }
    case QMetaType::Double: {
        char b[8];
        put<double>(b, v.toDouble());
        payload.append(b, 8);
        return Real;
    }
    // Only integer, bool, double and byte-array variants keep a kind of their own; any other type,
    // a date for one, is stored as Text from its toString form.
    case QMetaType::QByteArray:
        payload.append(v.toByteArray());
        return Blob;
    default:
        payload.append(v.toString().toUtf8());
        return Text;
    }
}

PackedRow PackedRow::fromValues(const QVector<QVariant> &values)
{
    // Against an empty base every column is marked changed, so all are encoded fresh.
    return withChanges(PackedRow(), values, QVector<bool>(values.size(), true));
}

PackedRow PackedRow::withChanges(const PackedRow &base, const QVector<QVariant> &values, const QVector<bool> &changed)
{
    // The changed values are encoded first; the row is then written in one allocation, each
    // run of unchanged columns copied in one piece as it is stored (its offsets moved along).
    const int count = static_cast<int>(values.size());
    const int baseCount = base.size();
    const char *b = base.d_.constData();
    // A column past the end of changed counts as unchanged.
    auto isChanged = [&](int i) { return i < changed.size() && changed.at(i); };
    QByteArray fresh;
    QVarLengthArray<std::pair<char, int>, 64> freshCells(count);   // kind, end within fresh
    int kept = 0;
    // First pass: changed values go into fresh with ends relative to fresh, and kept sums the
    // bytes of unchanged columns the base has, so one resize fits the whole row.
    for (int i = 0; i < count; ++i) {
        if (isChanged(i)) {
            const char kind = appendValue(values.at(i), fresh);
            freshCells[i] = {kind, static_cast<int>(fresh.size())};
        } else if (i < baseCount) {
            const Cell c = base.cell(i);
            kept += c.end - c.start;
        }
    }
    const int headerSize = 4 + count * kEntry;
    PackedRow r;
    r.d_.resize(headerSize + kept + fresh.size());
    char *p = r.d_.data();
    put<qint32>(p, static_cast<qint32>(count));
    int at = headerSize;
    int freshAt = 0;
    // Second pass: an unchanged column past the base's count becomes Null; values given for
    // unchanged columns are never read.
    for (int i = 0; i < count;) {
        if (isChanged(i)) {
            const auto [kind, end] = freshCells[i];
            std::memcpy(p + at, fresh.constData() + freshAt, static_cast<size_t>(end - freshAt));
            at += end - freshAt;
            freshAt = end;
            p[4 + i * kEntry] = kind;
            put<qint32>(p + 4 + i * kEntry + 1, at);
            ++i;
        } else if (i < baseCount) {
            // Finds the longest run of unchanged base columns from i, so each run costs one
            // memcpy.
            int last = i;
            while (last + 1 < count && last + 1 < baseCount && !isChanged(last + 1))
                ++last;
            const int from = base.cell(i).start;
            const int to = get<qint32>(b + 4 + last * kEntry + 1);
            std::memcpy(p + at, b + from, static_cast<size_t>(to - from));
            // The run's end offsets move by the distance between its old and new place: a run
            // stored from base byte 19 that lands at byte 27 has each end raised by 8.
            const int shift = at - from;
            for (int k = i; k <= last; ++k) {
                p[4 + k * kEntry] = b[4 + k * kEntry];
                put<qint32>(p + 4 + k * kEntry + 1, get<qint32>(b + 4 + k * kEntry + 1) + shift);
            }
            at += to - from;
            i = last + 1;
        } else {
            p[4 + i * kEntry] = Null;
            put<qint32>(p + 4 + i * kEntry + 1, at);
            ++i;
        }
    }
    return r;
}

PackedRow PackedRow::nulls(int count) { return fromValues(QVector<QVariant>(count)); }

// A default-constructed row has an empty buffer and reads as zero columns.
int PackedRow::size() const { return d_.isEmpty() ? 0 : get<qint32>(d_.constData()); }

// No bounds check here: callers keep 0 <= i < size().
PackedRow::Cell PackedRow::cell(int i) const
{
    const char *p = d_.constData();
    const int end = get<qint32>(p + 4 + i * kEntry + 1);
    const int start = i == 0 ? 4 + size() * kEntry : get<qint32>(p + 4 + (i - 1) * kEntry + 1);
    return {p[4 + i * kEntry], start, end};
}

QVariant PackedRow::value(int i) const
{
    // An index out of range gives an invalid QVariant, the same as a Null column.
    if (i < 0 || i >= size())
        return {};
    const char *p = d_.constData();
    const auto [kind, start, end] = cell(i);
    switch (kind) {
    case Int:
        return QVariant(static_cast<qlonglong>(get<qint64>(p + start)));
    case Real:
        return QVariant(get<double>(p + start));
    case Text:
        return QVariant(QString::fromUtf8(p + start, end - start));
    case Blob:
        return QVariant(QByteArray(p + start, end - start));
    default:
        return {};
    }
}

QVector<QVariant> PackedRow::values() const
{
    QVector<QVariant> out(size());
    for (int i = 0; i < out.size(); ++i)
        out[i] = value(i);
    return out;
}

} // namespace store
