// The Sagawa forms.
#include "carrier_layouts.h"

#include "label_texts.h"

namespace minori {

using namespace label;

namespace {
// Used by the 2010 form in place of the plain shipper line: the company name from the label's
// data, behind a fixed prefix.
QString shipperName(const CarrierLabel &l) { return QStringLiteral("発送主:%1").arg(l.data().companyName); }
// The company phone in the same way; it prints below the name, inside the same block as slipNo.
QString shipperPhone(const CarrierLabel &l) { return QStringLiteral("ＴＥＬ:%1").arg(l.data().companyPhone); }
} // namespace

// The older Sagawa form: each item places one field of the label's data, and the list is handed to
// CarrierLabel together with the form's name.
TfPrnSagawa::TfPrnSagawa()
    : CarrierLabel(QStringLiteral("佐川急便"),
                   {
                       block(4, 77, 4, 2, 4, {rAddr1, rAddr2, rAddr3, rName}),
                       pitchAt(5, 85, 24, 4, rPhone),
                       block(4, 7, 4, 2, 4, {sAddr1, sAddr2, sAddr3, sName}),
                       pitchAt(5, 13, 24, 4, sPhone),
                       pitchAt(5, 4, 49, 2.4, item),
                       block(3, 4, 55, 1.5, 3, {shipper, slipNo}),
                       dateAt(4, 2.5, 130, 145, 156, -5, date),
                       pitchAt(4, 4, 32, 2, requested),
                       pitchAt(4, 4, 37, 2, slot),
                       pitchAt(6, 85, 49, 3, cool),
                       fitLeft(85, 55, 70, 6, noshi),
                   })
{
}

// Compared with the older form, this adds both postal codes, and its shipper block prints the
// company's own name and phone through the two helpers above.
TfPrnSagawa2010::TfPrnSagawa2010()
    : CarrierLabel(QStringLiteral("佐川急便2010年版"),
                   {
                       postalAt(6, 17.5, 43.2, 2, 7.7, rPostal),
                       block(4, 7, 12, 2, 8.3, {rAddr1, rAddr2, rAddr3, rName}),
                       pitchAt(5, 15, 44, 4, rPhone),
                       postalAt(4, 20.5, 33.5, 52.5, 3, sPostal),
                       block(4, 7, 58, 2, 5.8, {sAddr1, sAddr2, sAddr3, sName}),
                       pitchAt(5, 15, 81.5, 4, sPhone),
                       pitchAt(5, 75, 20, 2.3, item),
                       block(3, 75, 32, 1.5, 3.3, {shipperName, shipperPhone, slipNo}),
                       dateAt(4, 2.5, 75, 87.5, 95.5, 76, date),
                       pitchAt(6, 75, 46, 3, cool),
                       fitLeft(75, 53, 70, 6, noshi),
                       pitchAt(4, 75, 61, 2, requested),
                       pitchAt(4, 75, 66, 2, slot),
                   })
{
}

} // namespace minori
