#pragma once
// The postcard's address side (layout "葉書"): the customer's postal code in the card's seven
// code boxes, the address and the name with honorific, the customer number, and the
// company as sender in the bottom left corner.
#include "customer_address.h"

namespace store {
class Database;
}

namespace minori {

// The company as the sender of postcards.
struct HagakiSender {
    QString name, phone, postal, address1, address2, address3;
    static HagakiSender read(store::Database &db);
};

// Draws one card on the job the print tool has open.
void drawHagaki(const CustomerAddress &to, const HagakiSender &from);

// The postcard for the customer of that code, on the session's data. False when nothing went
// out: the customer is not in the master ("得意先codeがありません" and the code), the layout or
// its printer is missing, the print dialog was cancelled, the job did not reach the device.
bool HagakiPrint(const QString &customerCode);

// The developers' test print: a card with sample values.
bool testPrintHagaki();

} // namespace minori
