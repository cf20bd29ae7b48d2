#pragma once
// The shipping list of one planned date ("発送日一覧" printed): three rows per line with the
// orderer, sender and recipient, ten lines per B4 page, each page a print job of its own.
#include "store/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace minori {

// What one printed line needs, read from djumei and the orderer's telephone from mtokui.
struct ShippingDayLine {
    QString date, slipNo, lineNo, ordererName, ordererPhone, senderName, senderPhone, postal, address1, address2,
        address3, recipientName, recipientPhone, product, productName;
    int quantity = 0;
    // The gift details in short, in a field of their own after each row's last: のし and 包,
    // 希望日 and 時間, ｸｰﾙ.
    QString noshi, wrapping, deliveryDate, timeSlot, coolKind;
};

// The lines planned for the date (yyyy-mm-dd), in line-key order; an invalid date: the lines
// without a planned date.
QList<ShippingDayLine> readShippingDayLines(store::Database &db, const QDate &planned);
// The three printed rows of a line (without the row of hyphens that follows).
QStringList shippingDayRows(const ShippingDayLine &line);
// The page title: planned date, company name right-aligned in 30 bytes, page number.
QString shippingDayTitle(const QString &planned, const QString &company, int page);
// Prints the lines, ten a page, each page its own job on "B4横". Returns the jobs that went
// out; it stops at a job that cannot be opened or that the printer or the disk did not take.
int printShippingDay(const QString &planned, const QString &company, const QList<ShippingDayLine> &lines);

} // namespace minori
