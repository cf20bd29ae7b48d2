/*
 * Forwards the layout-table builders to FormItems<CarrierLabel> and supplies the texts a layout
 * takes from its label record, most of them empty when their value is not set. CarrierLabel holds
 * the record and its table, and drawValues hands both to drawFormItems with the test flag.
 * loadTestValues fills the record before prepareTest, so a layout's own marks are set on top of
 * the test record.
 */
#include "carrier_label.h"

#include "common/gift_details.h"

namespace minori {

namespace {
using Items = FormItems<CarrierLabel>;
} // namespace

// Each builder passes its arguments unchanged to the FormItems builder of the same name; dateAt
// and monthDayAt take the pitch before the x positions.
LabelItem pitchAt(double font, double x, double y, double pitch, LabelText text)
{
    return Items::pitchAt(font, x, y, pitch, text);
}

LabelItem postalAt(double font, double x, double x2, double y, double pitch, LabelText text)
{
    return Items::postalAt(font, x, x2, y, pitch, text);
}

LabelItem dateAt(double font, double pitch, double x, double x2, double x3, double y, LabelText text)
{
    return Items::dateAt(font, pitch, x, x2, x3, y, text);
}

LabelItem monthDayAt(double font, double pitch, double x2, double x3, double y, LabelText text)
{
    return Items::monthDayAt(font, pitch, x2, x3, y, text);
}

LabelItem block(double font, double x, double y, double pitch, double spacing, std::initializer_list<LabelText> lines)
{
    return Items::block(font, x, y, pitch, spacing, lines);
}

LabelItem fitLeft(double x, double y, double w, double h, LabelText text) { return Items::fitLeft(x, y, w, h, text); }

LabelItem fitCentre(double x, double y, double w, double h, LabelText text) { return Items::fitCentre(x, y, w, h, text); }

LabelItem textAt(double font, double x, double y, LabelText text) { return Items::textAt(font, x, y, text); }

// A slipReference of "A123" gives "伝票No:A123".
QString slipNoText(const CarrierLabel &l) { return QStringLiteral("伝票No:%1").arg(l.data().slipReference); }

QString shipperText(const CarrierLabel &l)
{
    return QStringLiteral("発送主:%1  %2").arg(l.data().companyName, l.data().companyPhone);
}

QString coolText(const CarrierLabel &l)
{
    const QString &kind = l.data().coolKind;
    // Prints "クール" and the kind only when gift::isCool accepts the kind, so "冷凍" gives "クール冷凍";
    // any other kind gives an empty text.
    return gift::isCool(kind) ? QStringLiteral("クール") + kind : QString();
}

QString noshiText(const CarrierLabel &l) { return l.data().noshiNote(); }

QString requestedText(const CarrierLabel &l)
{
    // Empty when date2 is empty; otherwise date2 follows the caption unchanged.
    return l.data().date2.isEmpty() ? QString() : QStringLiteral("お届け希望日:") + l.data().date2;
}

QString slotText(const CarrierLabel &l)
{
    return l.data().deliverySlot.isEmpty() ? QString() : QStringLiteral("時間帯:") + l.data().deliverySlot;
}

CarrierLabel::CarrierLabel(QString layoutName, std::vector<LabelItem> items)
    : PrintedForm(std::move(layoutName)), items_(std::move(items))
{
}

// Only the record is emptied here.
void CarrierLabel::clear() { data_.clear(); }

void CarrierLabel::loadTestValues()
{
    data_ = OkurijouData::testValues();
    // Called after the record is replaced, so marks a layout derives from the test record see the
    // test values.
    prepareTest();
}

void CarrierLabel::drawValues() const { drawFormItems(items_, *this, testFlag()); }

} // namespace minori
