// The Pelican forms.
#include "carrier_layouts.h"

#include "common/text_routines.h"
#include "label_texts.h"

namespace minori {

using namespace label;

namespace {
// This is the heading line at the top of the company block on the first Pelican form.
QString shipperHeading(const CarrierLabel &) { return QStringLiteral("発送主"); }
// Three blanks go before the sender's postal code, which this form prints as the first line of the
// sender block rather than as a postal item of its own.
QString indentedSenderPostal(const CarrierLabel &l) { return QStringLiteral("   ") + l.data().senderPostal; }
// Puts the company phone and slip reference on one line. With the test values this gives
// "0123-45-6789  伝票No:12345678-01". The 2009 form's company block holds only cName and this line.
QString phoneAndSlipNo(const CarrierLabel &l)
{
    return QStringLiteral("%1  伝票No:%2").arg(l.data().companyPhone, l.data().slipReference);
}
// Empty for an amount of 0 or less, so the textAt item that uses it draws nothing then.
QString groupedAmount(const CarrierLabel &l)
{
    return l.data().amount > 0 ? FormatNumber(0, 0, l.data().amount) : QString();
}
} // namespace

// The first argument names the layout. pitchAt takes font, x, y and pitch; block takes font, x, y,
// pitch and line spacing. dateAt takes font, pitch, the x of year, month and day, then y. Here the
// year is at 74, the month at 89 and the day at 99, all at y 4 with pitch 2.5.
TfPrnPerikan::TfPrnPerikan()
    : CarrierLabel(QStringLiteral("ペリカン便"),
                   {
                       pitchAt(4, 20, 5, 2, rPhone),
                       pitchAt(4, 10, 9, 2, rPostal),
                       block(4, 5, 18, 2, 4, {rAddr1, rAddr2, rAddr3}),
                       pitchAt(4, 5, 38, 2, rName),
                       pitchAt(4, 20, 43, 2, sPhone),
                       block(4, 5, 48, 2, 4, {indentedSenderPostal, sAddr1, sAddr2, sAddr3}),
                       pitchAt(4, 5, 68, 2, sName),
                       pitchAt(5.5, 5, 76, 2.2, item),
                       dateAt(4, 2.5, 74, 89, 99, 4, date),
                       block(2.5, 115, 34, 1.1, 2.9, {shipperHeading, cName, cPhone, slipNo}),
                       pitchAt(6, 80, 12, 3, cool),
                       fitLeft(80, 19, 65, 6, noshi),
                       pitchAt(4, 80, 27, 2, requested),
                       pitchAt(4, 80, 32, 2, slot),
                   })
{
}

// postalAt takes font, the two x positions, y and pitch. The recipient's code splits at x 12.5 and
// 39.5 on y 1.5 with pitch 7.6, and the sender's code at the same x on y 49. The item name is
// centred in a 57 by 10 box at (110, 19).
TfPrnPerikan2005::TfPrnPerikan2005()
    : CarrierLabel(QStringLiteral("ペリカン便2005年版"),
                   {
                       postalAt(6, 12.5, 39.5, 1.5, 7.6, rPostal),
                       block(4, 7, 11.5, 1.9, 8, {rAddr1, rAddr2, rAddr3}),
                       pitchAt(4, 7, 35, 1.9, rName),
                       pitchAt(5, 7, 43, 4.5, rPhone),
                       postalAt(6, 12.5, 39.5, 49, 7.6, sPostal),
                       block(4, 7, 59, 1.9, 4, {sAddr1, sAddr2, sAddr3}),
                       pitchAt(4, 7, 74, 1.9, sName),
                       pitchAt(5, 8, 80, 4.5, sPhone),
                       dateAt(4, 2, 71, 84, 95, 4, date),
                       fitCentre(110, 19, 57, 10, item),
                       block(2.4, 142, 36, 0.9, 2.3, {cName, cPhone, slipNo}),
                       pitchAt(6, 72, 36, 3, cool),
                       fitLeft(72, 44, 66, 6, noshi),
                       pitchAt(4, 72, 52, 2, requested),
                       pitchAt(4, 72, 57, 2, slot),
                   })
{
}

// These are the 2005 form's items at other places. The company block has two lines, cName and
// phoneAndSlipNo. requested and slot use font 3.5 with pitch 1.75.
TfPrnPerikan2009::TfPrnPerikan2009()
    : CarrierLabel(QStringLiteral("ペリカン便2009年版"),
                   {
                       postalAt(6, 15, 41, 3, 7.9, rPostal),
                       block(4, 7, 13.5, 1.9, 7.5, {rAddr1, rAddr2, rAddr3}),
                       pitchAt(4, 7, 37, 1.9, rName),
                       pitchAt(5, 16, 44, 4, rPhone),
                       postalAt(5, 15, 41, 52, 7.9, sPostal),
                       block(4, 7, 60.5, 1.9, 4, {sAddr1, sAddr2, sAddr3}),
                       pitchAt(4, 7, 76, 1.9, sName),
                       pitchAt(5, 16, 81.5, 4, sPhone),
                       dateAt(3.5, 2, 76, 89, 99, 8, date),
                       fitCentre(72, 22, 41, 10, item),
                       block(2.4, 75, 40, 0.9, 2.3, {cName, phoneAndSlipNo}),
                       pitchAt(6, 75, 47, 3, cool),
                       fitLeft(72, 55, 41, 6, noshi),
                       pitchAt(3.5, 72, 63, 1.75, requested),
                       pitchAt(3.5, 72, 68, 1.75, slot),
                   })
{
}

// On the cash-on-delivery form both postal codes are single pitched texts, not postalAt items. The
// slip number and groupedAmount are drawn in one piece with textAt, and the date's y of −6 is used
// as written.
TfPrnPerikanDaibiki2009::TfPrnPerikanDaibiki2009()
    : CarrierLabel(QStringLiteral("ペリカン便代引2009年"),
                   {
                       pitchAt(5, 14, 2, 5, rPostal),
                       block(4, 7, 8, 1.9, 4, {rAddr1, rAddr2, rAddr3}),
                       pitchAt(4, 7, 20, 1.9, rName),
                       pitchAt(4, 14, 28, 3.5, rPhone),
                       pitchAt(5, 84, 2, 5, sPostal),
                       block(3.5, 77, 8, 1.9, 3.5, {sAddr1, sAddr2, sAddr3}),
                       pitchAt(3.5, 77, 19, 1.9, sName),
                       pitchAt(4, 84, 29, 4, sPhone),
                       dateAt(3.5, 2, 109, 119.5, 127.5, -6, date),
                       fitCentre(30, 41, 50, 7, item),
                       textAt(3.5, 7, 66, slipNo),
                       textAt(4, 120, 61.5, groupedAmount),
                       pitchAt(6, 84, 38, 3, cool),
                       fitLeft(84, 45, 50, 6, noshi),
                       pitchAt(3.5, 7, 52, 1.75, requested),
                       pitchAt(3.5, 7, 57, 1.75, slot),
                   })
{
}

} // namespace minori
