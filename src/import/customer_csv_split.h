#pragma once
// One line of a customer CSV file cut into its fields: fields separated by commas; a field may
// be enclosed in double quotes and then holds commas too, and "" inside it is one quote (as
// spreadsheets write it). Fields after the last wanted are ignored, missing ones are empty.
#include <QString>
#include <QStringList>

namespace minori {

struct CsvLineFields {
    QStringList fields;            // exactly the number asked for
    bool unclosedQuote = false;    // a quoted field had no closing quote: the fields read before it stay
};

CsvLineFields SplitCustomerCsvLine(const QString &line, int count = 7);

// "CSVﾌｫｰﾏｯﾄｴﾗｰ終わりの"がない".
QString UnclosedQuoteMessage();

} // namespace minori
