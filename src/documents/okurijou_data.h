#pragma once
// The values of one shipping label. The label screen and the slip's cash-on-delivery commands
// fill it; a carrier layout prints from it alone.
#include <QString>

namespace minori {

struct OkurijouData {
    // Recipient, sender and the company: texts as stored in the customer master.
    QString recipientPostal, recipientPhone, recipientAddress1, recipientAddress2, recipientAddress3, recipientName;
    QString senderPostal, senderPhone, senderAddress1, senderAddress2, senderAddress3, senderName;
    QString companyPostal, companyPhone, companyAddress1, companyAddress2, companyAddress3, companyName;
    QString date;        // "yyyy/mm/dd" or empty
    QString date2;       // only the Yamato form has a box for it
    int amount = 0;      // cash on delivery, yen; 0 = none
    int timeSlot = 0;    // 0 = none, 1 to 6 = the form's time boxes
    QString yamatoOffice1, yamatoOffice2;
    QString companyPhoneDigits;
    QString itemName;
    QString slipReference;   // "12345678-01"
    bool yupackMarginItem = false;

    void clear() { *this = OkurijouData(); }
    // The sample values every layout's test print shows.
    static OkurijouData testValues();
    bool operator==(const OkurijouData &) const = default;
};

} // namespace minori
