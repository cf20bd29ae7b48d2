// The Yu-Pack forms.
#include "carrier_layouts.h"

#include "label_texts.h"
#include "store/company_settings.h"
#include "store/session.h"

namespace minori {

using namespace label;

namespace {
// A single line for the party a parcel goes back to: the company name and phone, plus the slip
// reference, all taken from the label's data.
QString inquiry(const CarrierLabel &l)
{
    const OkurijouData &d = l.data();
    return QStringLiteral("問合せ(還付先) %1  Tel:%2   伝票No:%3").arg(d.companyName, d.companyPhone, d.slipReference);
}
// The 〒 mark, the company postal code and a space, followed by the three address lines joined with
// no separator; an empty line adds nothing.
QString returnAddress(const CarrierLabel &l)
{
    const OkurijouData &d = l.data();
    return QStringLiteral("〒") + d.companyPostal + u' ' + d.companyAddress1 + d.companyAddress2 + d.companyAddress3;
}
// A fixed "1" for one box on the plain Yu-Pack form; no data is read.
QString oneParcel(const CarrierLabel &) { return QStringLiteral("1"); }
// The margin copy of the item prints only when this flag is set; YupackLabel::clear loads it from
// the system settings.
bool marginItem(const CarrierLabel &l) { return l.data().yupackMarginItem; }

// The 2004 form; the 2010 form moved the inquiry lines, the margin and the day box.
std::vector<LabelItem> yupack2004(double inquiryX, double marginWidth, double monthX, double dayX)
{
    // The four parameters are the only differences between the two editions: 2004 passes (30, 125,
    // 167, 179) and 2010 passes (7, 118, 170, 180). item appears twice, once in the margin (only
    // with marginItem) and once in the body.
    return {
        postalAt(8, 53, 82, 3, 9, rPostal),
        block(4, 50, 17, 2.3, 4.5, {rAddr1, rAddr2, rAddr3}),
        fitLeft(50, 36, 61, 7.8, rName),
        pitchAt(5, 60, 45.3, 3.8, rPhone),
        postalAt(6, 63, 82, 52, 4, sPostal),
        block(4, 50, 61, 2, 4, {sAddr1, sAddr2, sAddr3}),
        fitLeft(50, 77, 61, 7.8, sName),
        pitchAt(5, 60, 85.5, 3.8, sPhone),
        block(3, inquiryX, 96, 1.2, 3, {inquiry, returnAddress}),
        fitLeft(10, 103, marginWidth, 10, item).only(marginItem),
        dateAt(4, 2.5, 155, monthX, dayX, 15, date),
        fitLeft(122, 43.5, 40, 7, item),
        pitchAt(4, 122, 24, 2, requested),
        pitchAt(4, 122, 29, 2, slot),
        pitchAt(6, 122, 52, 3, cool),
        fitLeft(122, 59, 50, 6, noshi),
    };
}
} // namespace

// After the base clear, refills the company fields that inquiry and returnAddress print, along
// with the margin flag, from the system settings. Reading them on every clear means a changed
// setting shows on the next label.
void YupackLabel::clear()
{
    CarrierLabel::clear();
    // With no open session there is no database to read, so these fields stay as the base clear
    // left them.
    if (!store::Session::isOpen())
        return;
    store::Database &db = store::Session::data();
    OkurijouData &d = data();
    d.companyName = store::systemText(db, store::col::system::companyName);
    d.companyPhone = store::systemText(db, store::col::system::phone);
    d.companyPostal = store::systemText(db, store::col::system::postal);
    d.companyAddress1 = store::systemText(db, store::col::system::address1);
    d.companyAddress2 = store::systemText(db, store::col::system::address2);
    d.companyAddress3 = store::systemText(db, store::col::system::address3);
    d.yupackMarginItem = store::systemFlag(db, store::col::system::yupackMarginItem);
}

// The plain form uses its own coordinates. Its inquiry block and margin item take negative first
// arguments, unlike the forms built by yupack2004, and only this form prints oneParcel.
TfPrnYupack::TfPrnYupack()
    : YupackLabel(QStringLiteral("ゆうパック"),
                  {
                      postalAt(8, 15, 43, 3, 9, rPostal),
                      block(4, 7, 19, 2.4, 4, {rAddr1, rAddr2, rAddr3}),
                      fitLeft(7, 36, 59, 7.8, rName),
                      pitchAt(5, 16, 45.5, 3.8, rPhone),
                      postalAt(6, 20, 40, 52, 4, sPostal),
                      block(4, 7, 62, 2, 4, {sAddr1, sAddr2, sAddr3}),
                      fitLeft(7, 78.5, 59, 7.8, sName),
                      pitchAt(4, 18, 87, 3, sPhone),
                      block(3, -22, 96, 1.2, 3, {inquiry, returnAddress}),
                      fitLeft(-30, 103, 125, 10, item).only(marginItem),
                      dateAt(4, 2.5, 84, 98, 108, 49, date),
                      fitLeft(77, 57.5, 33, 8, item),
                      pitchAt(3, 114, 60, 1.2, oneParcel),
                      pitchAt(3.5, 72, 38, 1.75, requested),
                      pitchAt(3.5, 72, 43, 1.75, slot),
                      pitchAt(6, 77, 67, 3, cool),
                      fitLeft(77, 74, 39, 6, noshi),
                  })
{
}

// The 2004 edition, built from the shared layout.
TfPrnYupack2004::TfPrnYupack2004() : YupackLabel(QStringLiteral("ゆうパック2004年版"), yupack2004(30, 125, 167, 179)) {}

// The 2010 edition shares the 2004 layout, with the inquiry lines, the margin width and the month
// and day boxes moved.
TfPrnYupack2010::TfPrnYupack2010() : YupackLabel(QStringLiteral("ゆうパック2010年版"), yupack2004(7, 118, 170, 180)) {}

// Derives from CarrierLabel rather than YupackLabel, so its clear reads no company settings. That
// is why it prints the cName, cPhone and slipNo block instead of the inquiry lines, and has no
// margin item.
TfPrnYupack2011Nama::TfPrnYupack2011Nama()
    : CarrierLabel(QStringLiteral("ゆうパック2011年版生"),
                   {
                       postalAt(6, 16, 40.5, 1.9, 7.6, rPostal),
                       block(4, 7, 11.8, 1.9, 7.5, {rAddr1, rAddr2, rAddr3}),
                       pitchAt(4, 7, 35.5, 1.9, rName),
                       pitchAt(4, 17, 44, 4, rPhone),
                       postalAt(4.5, 16, 40.5, 51, 7.6, sPostal),
                       block(4, 7, 59, 1.9, 4, {sAddr1, sAddr2, sAddr3}),
                       pitchAt(4, 7, 74, 1.9, sName),
                       pitchAt(4, 17, 80, 4, sPhone),
                       dateAt(4, 2, 71, 84, 95, 4, date),
                       fitCentre(108, 19, 59, 13, item),
                       block(2.4, 140, 36, 0.9, 2.3, {cName, cPhone, slipNo}),
                       pitchAt(6, 72, 36, 3, cool),
                       fitLeft(72, 44, 66, 6, noshi),
                       pitchAt(4, 72, 52, 2, requested),
                       pitchAt(4, 72, 57, 2, slot),
                   })
{
}

} // namespace minori
