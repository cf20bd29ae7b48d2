// The Yamato forms: the label (ordinary and collect) and Yamato-bin.
#include "carrier_layouts.h"

#include "carrier_csv_format.h"
#include "common/prompter.h"
#include "label_texts.h"

namespace minori {

using namespace label;

namespace {

const TfPrnYamato &yamato(const CarrierLabel &l) { return static_cast<const TfPrnYamato &>(l); }
template <int Slot>
QString mark(const CarrierLabel &l)
{
    return yamato(l).timeMark(Slot);
}
QString amount(const CarrierLabel &l) { return yamato(l).amountText(); }
bool ordinary(const CarrierLabel &l) { return !yamato(l).cashOnDelivery(); }
bool noSenderAddress3(const CarrierLabel &l) { return l.data().senderAddress3.isEmpty(); }
bool senderAddress3(const CarrierLabel &l) { return !l.data().senderAddress3.isEmpty(); }
// A slot the form has no box for (19-21) is written out instead.
bool slotWithoutBox(const CarrierLabel &l)
{
    const OkurijouData &d = l.data();
    return d.timeSlot == 0 && !d.deliverySlot.isEmpty() && handoff::labelBoxOfStored(d.deliverySlot) == 0;
}

// Recipient and sender as the Yamato forms have them.
std::vector<LabelItem> yamatoParties()
{
    return {
        postalAt(8, 16, 41.5, 2, 7.6, rPostal),
        pitchAt(6, 16, 15, 3.8, rPhone),
        pitchAt(4, 14, 25, 1.8, rAddr1),
        pitchAt(4, 14, 34, 1.8, rAddr2),
        pitchAt(4, 14, 42, 1.8, rAddr3),
        fitLeft(13, 48.5, 52, 6.8, rName),
        postalAt(7, 16, 41.5, 57.5, 7.6, sPostal),
        pitchAt(6, 16, 67, 3.8, sPhone),
        // Two address lines spread over the three lines' room.
        pitchAt(4, 14, 75, 1.8, sAddr1).only(noSenderAddress3),
        pitchAt(4, 14, 84, 1.8, sAddr2).only(noSenderAddress3),
        pitchAt(4, 14, 74, 1.8, sAddr1).only(senderAddress3),
        pitchAt(4, 14, 78, 1.8, sAddr2).only(senderAddress3),
        pitchAt(4, 14, 83, 1.8, sAddr3).only(senderAddress3),
        fitLeft(13, 90.5, 52, 6.8, sName),
        dateAt(4, 2.5, 75, 90, 100, 9, date),
    };
}

std::vector<LabelItem> operator+(std::vector<LabelItem> a, const std::vector<LabelItem> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<LabelItem> yamatoOffices()
{
    return {
        pitchAt(5, 78, 72, 2.5, office1),
        pitchAt(5, 93, 72, 2.5, office2),
        pitchAt(5, 92, 80, 2.5, phoneDigits),
    };
}

} // namespace

TfPrnYamato::TfPrnYamato()
    : CarrierLabel(QStringLiteral("ヤマト伝票"),
                   yamatoParties() +
                       std::vector<LabelItem>{
                           monthDayAt(5, 2.5, 120, 136, 16, date2),
                           fitLeft(75, 26, 73, 6.8, item),
                           pitchAt(4, 75, 34, 2, slipNo),
                           pitchAt(3, 75, 39, 1.45, shipper).only(ordinary),
                           block(7, 154, 2, 10, 8.4, {mark<1>, mark<2>, mark<3>, mark<4>, mark<5>, mark<6>}),
                           // The gift details below the shipper line; the requested date is
                           // date2's boxes, the slot a box (or its text when it has none).
                           pitchAt(6, 75, 44, 3, cool),
                           fitLeft(75, 51, 73, 6, noshi),
                           pitchAt(4, 75, 59, 2, slot).only(slotWithoutBox),
                       } +
                       yamatoOffices() + std::vector<LabelItem>{pitchAt(7, 134, 75.5, 4.9, amount)})
{
}

void TfPrnYamato::clear()
{
    CarrierLabel::clear();
    for (QString &m : marks_)
        m.clear();
    amountText_.clear();
}

bool TfPrnYamato::validate()
{
    const OkurijouData &d = data();
    // A box set directly, else the box of the line's slot (none for a slot without one).
    const int box = d.timeSlot != 0 ? d.timeSlot : handoff::labelBoxOfStored(d.deliverySlot);
    if (box != 0) {
        if (box < 1 || box > 6) {
            ShowError(QStringLiteral("時間帯の指定が範囲外です"));
            return false;
        }
        marks_[box - 1] = QStringLiteral("○");
    }
    if (d.amount > 0) {
        if (d.amount > 999999) {
            ShowError(QStringLiteral("金額桁数オーバー"));
            return false;
        }
        amountText_ = QString::asprintf("%6d", d.amount);
    }
    return true;
}

void TfPrnYamato::prepareTest()
{
    for (QString &m : marks_)
        m = QStringLiteral("○");
    amountText_ = QString::asprintf("%6d", data().amount);
}

LabelOutcome TfPrnYamato::printDaibikiLabel()
{
    cod_ = true;
    const LabelOutcome r = printAs(QStringLiteral("ヤマト伝票代引"));
    cod_ = false;
    return r;
}

void TfPrnYamato::testPrintDaibiki()
{
    cod_ = true;
    testPrintAs(QStringLiteral("ヤマト伝票代引"));
    cod_ = false;
}

TfPrnYamabin::TfPrnYamabin()
    : CarrierLabel(QStringLiteral("ヤマト便"), yamatoParties() +
                                                  std::vector<LabelItem>{
                                                      fitLeft(75, 21, 73, 6.8, item),
                                                      block(3, 75, 42, 1.45, 3.5, {slipNo, shipper}),
                                                      // No date2 boxes and no time boxes: both
                                                      // as texts between the item and the slip.
                                                      pitchAt(4, 75, 30, 2, requested),
                                                      pitchAt(4, 75, 35, 2, slot),
                                                      pitchAt(6, 75, 51, 3, cool),
                                                      fitLeft(75, 58, 73, 6, noshi),
                                                  } +
                                                  yamatoOffices())
{
}

} // namespace minori
