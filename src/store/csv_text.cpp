#include "csv_text.h"

namespace csv {

namespace {
// Reads the record starting at pos and moves pos past it (and past the line break that ends
// it when breaksEnd). *any tells whether the record held anything: a character, a comma or a
// quote, so a blank line can be told from a record of one empty field. With columns, only the
// fields of those columns are kept, in that order.
QStringList readRecord(const QString &text, qsizetype &pos, bool breaksEnd, bool *any,
                       const QList<int> &columns = {})
{
    const bool all = columns.isEmpty();
    QStringList row(all ? 0 : columns.size());
    int column = 0;
    bool keep = all || columns.contains(column);
    QString field;
    auto put = [&] {
        if (all)
            row << field;
        else if (keep)
            for (qsizetype i = 0; i < columns.size(); ++i)
                if (columns[i] == column)
                    row[i] = field;
        field.clear();
    };
    bool quoted = false;
    *any = false;
    const qsizetype n = text.size();
    for (; pos < n; ++pos) {
        const QChar ch = text[pos];
        if (quoted) {
            if (ch == u'"') {
                if (pos + 1 < n && text[pos + 1] == u'"') {
                    if (keep)
                        field += u'"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else if (keep) {
                field += ch;
            }
            continue;
        }
        if (ch == u'"') {
            quoted = true;
            *any = true;
        } else if (ch == u',') {
            put();
            keep = all || columns.contains(++column);
            *any = true;
        } else if (breaksEnd && (ch == u'\r' || ch == u'\n')) {
            if (ch == u'\r' && pos + 1 < n && text[pos + 1] == u'\n')
                ++pos;
            ++pos;
            break;
        } else {
            if (keep)
                field += ch;
            *any = true;
        }
    }
    put();
    return row;
}
} // namespace

bool RecordReader::next(QStringList *fields, const QList<int> &columns)
{
    while (pos_ < text_.size()) {
        bool any = false;
        QStringList row = readRecord(text_, pos_, true, &any, columns);
        if (any) {
            *fields = std::move(row);
            return true;
        }
    }
    return false;
}

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> rows;
    RecordReader reader(text);
    QStringList row;
    while (reader.next(&row))
        rows << std::move(row);
    return rows;
}

QStringList splitLine(const QString &line)
{
    qsizetype pos = 0;
    bool any = false;
    return readRecord(line, pos, false, &any);
}

} // namespace csv
