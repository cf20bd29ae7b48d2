#pragma once
// The lines that wait for shipment (no 発送日): their totals, the statements of the three views
// (all lines; per product; per classification and product) and the printed list.
#include "store/database.h"

#include <QString>

namespace minori {

class TfPrintDbList;

struct AwaitingTotals {
    int lines = 0;
    qint64 quantity = 0;
    QString text() const;    // "発送待全明細数=%d\r発送待全数量=%d"
};
AwaitingTotals readAwaitingTotals(store::Database &db);

namespace awaiting {
QString allLinesSql();                          // view A
QString productsSql();                          // view B, the products with waiting lines
QString productLinesSql(const QString &product); // the waiting lines of one product (value quoted)
QString noLinesSql();                           // the same columns, no row
QString classesSql();                           // view C
QString classProductsSql(const QString &classCode);
} // namespace awaiting

QString awaitingPageHeader(const QString &now, int page, int pages);
// Sets the list printer up for the lines of sql ("A4横", 30 rows a page).
void setUpAwaitingList(TfPrintDbList &printer, const QString &sql);

} // namespace minori
