#pragma once
// The check of the company's invoice registration number (適格請求書発行事業者の登録番号):
// "T" followed by 13 digits, or blank for a company that is not registered.
#include <QString>

namespace minori {

struct InvoiceNumberCheck {
    bool ok = false;
    QString value;     // what to store: upper-case half-width letters and digits, or empty
    QString message;   // the error to show when not ok
};

// Full-width letters and digits and a lower-case "t" are taken as typed in the usual way;
// blanks around the number are dropped.
InvoiceNumberCheck checkInvoiceNumber(const QString &typed);

} // namespace minori
