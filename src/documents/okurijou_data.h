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
    QString date2;       // the requested delivery date (お届け希望日), "yyyy/mm/dd" or empty; the
                         // Yamato form has boxes for it, the other forms print it as a text
    int amount = 0;      // cash on delivery, yen; 0 = none
    int timeSlot = 0;    // 0 = none, 1 to 6 = the Yamato form's time boxes, set directly
    // The line's gift and delivery details as stored: the time slot ("午前中", "12-14" …
    // "19-21"; the Yamato form ticks its box, other forms print it), the cool kind ("" for
    // ordinary, "冷蔵", "冷凍"), and the のし by its kind's name and the name written on it.
    QString deliverySlot;
    QString coolKind;
    QString noshiKind, noshiName;
    QString yamatoOffice1, yamatoOffice2;
    QString companyPhoneDigits;
    QString itemName;
    QString slipReference;   // "12345678-01"
    bool yupackMarginItem = false;

    void clear() { *this = OkurijouData(); }
    // "のし:御歳暮 山田" (kind and name, either alone when the other is empty); "" for none.
    QString noshiNote() const;
    // The sample values every layout's test print shows.
    static OkurijouData testValues();
    bool operator==(const OkurijouData &) const = default;
};

} // namespace minori
