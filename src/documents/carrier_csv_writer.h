#pragma once
// Writes order lines as the import file of a carrier's label software (code page 932, CRLF,
// every field in double quotes).
#include "carrier_csv_format.h"
#include "okurijou_data.h"

#include <QByteArray>

namespace minori::handoff {

// One order line as handed to the carrier's software.
struct HandoffRecord {
    QString lineKey;       // 伝行No: our reference, read back with the tracking number
    OkurijouData label;    // as for a printed label (its amount and time slot included)
    QString shipDate;      // "yyyy/mm/dd"
    int copies = 1;        // 印刷枚数
    int coolKind = 0;      // 0 none, 1 refrigerated, 2 frozen
};

// A line left out of the file, and why.
struct CsvProblem {
    QString lineKey;
    QString slipReference;
    QString what;
};

struct CsvOutput {
    QByteArray bytes;          // the whole file
    int rows = 0;              // data rows written
    QStringList lineKeys;      // lines in the file
    QList<CsvProblem> problems;
};

// The fields of one record in the format's column order; empty with *problem set when a value
// does not fit its field or cannot be written in code page 932.
QStringList csvFields(const CarrierCsvFormat &f, const HandoffRecord &r, QString *problem);
// The whole file: header row, then the rows of the records that fit.
CsvOutput buildCarrierCsv(const CarrierCsvFormat &f, const QList<HandoffRecord> &records);

// One CSV row: every field quoted, inner quotes doubled, CRLF at the end.
QString csvRow(const QStringList &fields);

} // namespace minori::handoff
