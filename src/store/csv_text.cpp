#include "csv_text.h"

namespace csv {

namespace {
// Reads the record starting at pos and moves pos past it (and past the line break that ends
// it when breaksEnd). *any tells whether the record held anything: a character, a comma or a
// quote, so a blank line can be told from a record of one empty field.
QStringList readRecord(const QString &text, qsizetype &pos, bool breaksEnd, bool *any)
{
    QStringList row;
    QString field;
    bool quoted = false;
    *any = false;
    const qsizetype n = text.size();
    for (; pos < n; ++pos) {
        const QChar ch = text[pos];
        if (quoted) {
            if (ch == u'"') {
                if (pos + 1 < n && text[pos + 1] == u'"') {
                    field += u'"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        if (ch == u'"') {
            quoted = true;
            *any = true;
        } else if (ch == u',') {
            row << field;
            field.clear();
            *any = true;
        } else if (breaksEnd && (ch == u'\r' || ch == u'\n')) {
            if (ch == u'\r' && pos + 1 < n && text[pos + 1] == u'\n')
                ++pos;
            ++pos;
            break;
        } else {
            field += ch;
            *any = true;
        }
    }
    row << field;
    return row;
}
} // namespace

QList<QStringList> parse(const QString &text)
{
    QList<QStringList> rows;
    qsizetype pos = 0;
    while (pos < text.size()) {
        bool any = false;
        QStringList row = readRecord(text, pos, true, &any);
        if (any)
            rows << std::move(row);
    }
    return rows;
}

QStringList splitLine(const QString &line)
{
    qsizetype pos = 0;
    bool any = false;
    return readRecord(line, pos, false, &any);
}

} // namespace csv
