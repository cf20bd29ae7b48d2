#pragma once
// The packing list of one shipping date: the lines planned for that day (発送予定日), grouped
// by cool kind (常温 first, then 冷蔵 and 冷凍) and within a cool kind by carrier, each line with
// its のし (kind and name), wrapping and requested delivery, printed on A4 through the list
// printer.
//
// A line's carrier is the company's label carrier (通常送状, as the label screen starts with),
// unless a tracking number already came in for the line from a carrier's label software: then
// that software's carrier.
#include "store/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace minori {

class TfPrintDbList;

namespace packing {

// The one query behind the screen, the print and readPackingList: its rows are in packing
// order and carry, besides the line's own columns, "クール" (常温 for an ordinary line),
// "運送会社No", "運送会社", "のし" (the kind's name; a code the master does not have as it is),
// "希望日" ("yyyy/mm/dd").
struct Query {
    QString sql;
    QVariantList params;
};
Query packingQuery(store::Database &db, const QDate &shippingDate);

// The carrier a line goes with when nothing says otherwise: the company's, or 宅急便 when the
// setting names no carrier of the label screen.
int defaultCarrierOf(store::Database &db);
// The label screen's name of a carrier ("宅急便", "佐川急便", ...).
QString carrierName(int carrier);
// 0 常温 (also "" and any unknown text), 1 冷蔵, 2 冷凍: the order of the groups.
int coolOrder(const QString &coolKind);

struct Line {
    QString slipNo, lineNo, recipientName, product, productName;
    int quantity = 0;
    QString noshiKindName, noshiName, wrapping;
    QDate deliveryDate;
    QString timeSlot;
};
struct Group {
    QString coolKind;      // 常温, 冷蔵, 冷凍
    int carrier = 0;
    QString carrierName;
    QList<Line> lines;     // in line-key order
};
QList<Group> readPackingList(store::Database &db, const QDate &shippingDate);
// The first shipping date from the day on that has lines; the day itself when none has.
QDate nextShippingDate(store::Database &db, const QDate &from);

QString pageHeader(const QDate &shippingDate, const QString &now, int page, int pages);
// Sets the list printer up for the packing list of the date ("A4横").
void setUpPackingList(TfPrintDbList &printer, store::Database &db, const QDate &shippingDate);

} // namespace packing
} // namespace minori
