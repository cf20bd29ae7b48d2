/*
 * Builds the のし note printed on a shipping label and supplies the sample record used by the test
 * prints. noshiNote reads only the two のし fields. testValues starts from a default record and sets
 * every field.
 */
#include "okurijou_data.h"

namespace minori {

// Both parts are trimmed first, so a field of blanks counts as empty. A kind alone gives "のし:御歳暮".
// Both parts give the kind, one blank, then the name. Neither gives an empty string.
QString OkurijouData::noshiNote() const
{
    const QString kind = noshiKind.trimmed(), name = noshiName.trimmed();
    if (kind.isEmpty() && name.isEmpty())
        return {};
    return QStringLiteral("のし:") + (kind.isEmpty() || name.isEmpty() ? kind + name : kind + u' ' + name);
}

OkurijouData OkurijouData::testValues()
{
    OkurijouData d;
    d.recipientPostal = QStringLiteral("123-4567");
    d.recipientPhone = QStringLiteral("0123-45-12345");
    d.recipientAddress1 = QStringLiteral("送先住所１－ABCD９０１２３４＿");
    d.recipientAddress2 = QStringLiteral("送先住所２－ABCD９０１２３４＿");
    d.recipientAddress3 = QStringLiteral("送先住所３－ABCD９０１２３４＿");
    d.recipientName = QStringLiteral("送先名－ABCD７８９０１２３４＿");
    d.senderPostal = QStringLiteral("123-4567");
    d.senderPhone = QStringLiteral("0123-45-6789");
    d.senderAddress1 = QStringLiteral("送元住所１－ABCD９０１２３４＿");
    d.senderAddress2 = QStringLiteral("送元住所２－ABCD９０１２３４＿");
    d.senderAddress3 = QStringLiteral("送元住所３－ABCD９０１２３４＿");
    d.senderName = QStringLiteral("送元名－ABCD７８９０１２３４＿");
    d.companyName = QStringLiteral("自社名－ABCD７８９０１２３４＿");
    d.companyPhone = QStringLiteral("0123-45-6789");
    // Only the Yu-Pack forms print the company's address; the other forms ignore it.
    d.companyPostal = QStringLiteral("999-8877");
    d.companyAddress1 = QStringLiteral("自社住所１－ABCD９０１２３４＿");
    d.companyAddress2 = QStringLiteral("自社住所２－ABCD９０１２３４＿");
    d.companyAddress3 = QStringLiteral("自社住所３－ABCD９０１２３４＿");
    d.itemName = QStringLiteral("品名－ABCD６７８９０１２３４５＿");
    d.slipReference = QStringLiteral("12345678-01");
    d.date = QStringLiteral("2002/12/31");
    d.date2 = QStringLiteral("2002/01/01");
    // The amount is non-zero so that items printing only a positive cash-on-delivery amount show
    // it on the test.
    d.amount = 123456;
    // Time slot 1 is the first of the Yamato form's time boxes.
    d.timeSlot = 1;
    d.deliverySlot = QStringLiteral("午前中");
    d.coolKind = QStringLiteral("冷蔵");
    d.noshiKind = QStringLiteral("御歳暮");
    d.noshiName = QStringLiteral("のし名－ABCD７８９０１２３４＿");
    d.yamatoOffice1 = QStringLiteral("123");
    d.yamatoOffice2 = QStringLiteral("456");
    d.companyPhoneDigits = QStringLiteral("0123456789");
    d.yupackMarginItem = true;   // so that the test label shows the margin item's place too
    return d;
}

} // namespace minori
