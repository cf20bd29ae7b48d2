/*
 * Cuts one line into exactly count fields: a plain field runs to the next comma, a quoted one ends
 * at a single quote with "" kept as one quote, and a quoted field without its closing quote stops
 * the scan with unclosedQuote set.
 */
#include "customer_csv_split.h"

namespace minori {

QString UnclosedQuoteMessage() { return QStringLiteral("CSVﾌｫｰﾏｯﾄｴﾗｰ終わりの\"がない"); }

CsvLineFields SplitCustomerCsvLine(const QString &line, int count)
{
    CsvLineFields out;
    for (int i = 0; i < count; ++i)
        out.fields << QString();
    // Trailing blanks and control characters (the line end) go.
    qsizetype end = line.size();
    // Example: "a,b \r\n" is read as "a,b", so a last unquoted field loses its trailing blanks
    // too.
    while (end > 0 && line.at(end - 1).unicode() <= 0x20)
        --end;
    const QStringView text = QStringView(line).first(end);

    qsizetype pos = 0;
    int j = 0;
    // The scan stops once count fields are filled; the rest of the line is not looked at.
    while (pos < text.size() && j < count) {
        if (text.at(pos) == u',') {
            ++pos;                                  // an empty field
        } else if (text.at(pos) != u'"') {
            qsizetype comma = text.indexOf(u',', pos);
            if (comma < 0)
                comma = text.size();
            out.fields[j] = text.mid(pos, comma - pos).toString();
            pos = comma + 1;
        } else {
            ++pos;                                  // the opening quote
            QString value;
            bool closed = false;
            while (pos < text.size()) {
                const qsizetype quote = text.indexOf(u'"', pos);
                if (quote < 0)
                    break;
                value += text.mid(pos, quote - pos);
                if (quote + 1 < text.size() && text.at(quote + 1) == u'"') {
                    // Example: "a""b" yields a"b.
                    value += u'"';                  // "" is one quote
                    pos = quote + 2;
                    continue;
                }
                pos = quote + 1;
                closed = true;
                break;
            }
            // Fields read before this one keep their values; this and all later fields stay empty.
            if (!closed) {
                out.unclosedQuote = true;
                return out;
            }
            out.fields[j] = value;
            if (pos < text.size() && text.at(pos) == u',')
                ++pos;
        }
        ++j;
    }
    return out;
}

} // namespace minori
