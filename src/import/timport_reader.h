#pragma once
// "CSVを中間ファイルへ取込": the lines of a customer CSV file become rows of timport, numbered
// after the highest number there. The file may be code page 932 or UTF-8 (with or without a
// byte-order mark); anything else is refused before a row is stored. Rows whose telephone
// digits, or whose name and address, already belong to a customer are marked as possible
// duplicates. Where the postal dictionary is sure of an address's code and the row's code is
// empty or another, the code is filled and the row marked (郵便番号補完).
#include "store/database.h"
#include "store/outside_text.h"
#include "timport_row.h"

#include <QList>
#include <functional>

namespace minori {

struct CsvReadOptions {
    std::function<void(int total)> start;   // the number of lines, before the first is stored
    // After each line: false ends the reading there (the rows read so far stay).
    std::function<bool(int done)> step;
};

struct CsvReadResult {
    bool ok = false;            // false: the file was refused or could not be read; nothing stored
    QString error;
    store::OutsideEncoding encoding = store::OutsideEncoding::CodePage932;
    int rows = 0;               // rows stored
    int firstKno = 0, lastKno = 0;
    bool stopped = false;       // the user ended the reading early
    int notFitting = 0;         // rows with 結果 "×"
    int duplicates = 0;         // rows marked as possible duplicates
    QList<int> unclosedLines;   // lines (1-based) whose quoted field had no closing quote
    // Postal codes filled from the address (timport_postal.h): the rows, and why none could be
    // (the dictionary is missing: PostalDictionaryMissingMessage()), empty when the dictionary
    // was used.
    struct FilledPostal {
        int kno = 0;
        QString name, asRead, filled;
    };
    QList<FilledPostal> postalFilled;
    QString postalNotFilled;
};

// "ファイルがオープンできません\r%s".
QString CsvCannotOpenMessage(const QString &path);

// Reads the file into timport in one transaction: a failure stores nothing; a stop keeps the
// rows read before it.
CsvReadResult ReadCustomerCsv(store::Database &db, const QString &path, const CsvReadOptions &options = {});
// The same for a text already decoded.
CsvReadResult ReadCustomerCsvText(store::Database &db, const QString &text, const CsvReadOptions &options = {});

} // namespace minori
