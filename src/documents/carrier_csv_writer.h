#pragma once
// Writes order lines as the import file of a carrier's label software (code page 932, CRLF,
// every field in double quotes).
#include "carrier_csv_format.h"
#include "okurijou_data.h"
#include "store/carrier_codes.h"

#include <QByteArray>

namespace minori::handoff {

// One order line as handed to the carrier's software.
struct HandoffRecord {
    QString lineKey;       // 伝行No: our reference, read back with the tracking number
    OkurijouData label;    // as for a printed label, its gift and delivery details included
    QString shipDate;      // "yyyy/mm/dd"
    int copies = 1;        // 印刷枚数
    // Cash on delivery: the slip is paid by 代金引換; the amount to collect and the tax inside it.
    bool cashOnDelivery = false;
    qint64 codAmount = 0;
    qint64 codTax = 0;
    QString refusal;       // why the line cannot go out, found while it was assembled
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
    QList<CsvProblem> notices;   // lines written with a value left out (a のし with no room)
};

// The company settings the format needs and the shop has not entered, by their captions.
QStringList missingCodes(const CarrierCsvFormat &f, const store::carrier_codes::Codes &codes);

// The fields of one record in the format's column order; empty with *problem set when a value
// does not fit its field or cannot be written in code page 932 (or the carrier's characters),
// or when the carrier does not offer the line's time slot or cool kind. A のし the format has
// no room for is left out and said in *leftOut.
QStringList csvFields(const CarrierCsvFormat &f, const HandoffRecord &r, const store::carrier_codes::Codes &codes,
                      QString *problem, QString *leftOut = nullptr);
// The whole file: header row, then the rows of the records that fit.
CsvOutput buildCarrierCsv(const CarrierCsvFormat &f, const QList<HandoffRecord> &records,
                          const store::carrier_codes::Codes &codes);

// One CSV row: every field quoted, inner quotes doubled, CRLF at the end.
QString csvRow(const QStringList &fields);

} // namespace minori::handoff
