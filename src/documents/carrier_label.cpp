#include "carrier_label.h"

#include "app/common/text_routines.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"

namespace minori {

namespace {
// Pitch over font height of a fitted text: a little narrower than a full-width face.
constexpr double kFitShape = 0.45;

LabelItem make(LabelItem::Kind kind, double font, double x, double y, double pitch, LabelText text)
{
    LabelItem i;
    i.kind = kind;
    i.font = font;
    i.x = x;
    i.y = y;
    i.pitch = pitch;
    i.texts = {text};
    return i;
}
} // namespace

LabelItem pitchAt(double font, double x, double y, double pitch, LabelText text)
{
    return make(LabelItem::Kind::Pitch, font, x, y, pitch, text);
}

LabelItem postalAt(double font, double x, double x2, double y, double pitch, LabelText text)
{
    LabelItem i = make(LabelItem::Kind::Postal, font, x, y, pitch, text);
    i.x2 = x2;
    return i;
}

LabelItem dateAt(double font, double pitch, double x, double x2, double x3, double y, LabelText text)
{
    LabelItem i = make(LabelItem::Kind::Date, font, x, y, pitch, text);
    i.x2 = x2;
    i.x3 = x3;
    return i;
}

LabelItem monthDayAt(double font, double pitch, double x2, double x3, double y, LabelText text)
{
    LabelItem i = dateAt(font, pitch, 0, x2, x3, y, text);
    i.kind = LabelItem::Kind::MonthDay;
    return i;
}

LabelItem block(double font, double x, double y, double pitch, double spacing, std::initializer_list<LabelText> lines)
{
    LabelItem i = make(LabelItem::Kind::Block, font, x, y, pitch, nullptr);
    i.spacing = spacing;
    i.texts.assign(lines.begin(), lines.end());
    return i;
}

LabelItem fitLeft(double x, double y, double w, double h, LabelText text)
{
    LabelItem i = make(LabelItem::Kind::Fit, 0, x, y, 0, text);
    i.w = w;
    i.h = h;
    i.align = -1;
    return i;
}

LabelItem fitCentre(double x, double y, double w, double h, LabelText text)
{
    LabelItem i = fitLeft(x, y, w, h, text);
    i.align = 0;
    return i;
}

LabelItem textAt(double font, double x, double y, LabelText text)
{
    return make(LabelItem::Kind::XY, font, x, y, 0, text);
}

QString slipNoText(const CarrierLabel &l) { return QStringLiteral("伝票No:%1").arg(l.data().slipReference); }

QString shipperText(const CarrierLabel &l)
{
    return QStringLiteral("発送主:%1  %2").arg(l.data().companyName, l.data().companyPhone);
}

CarrierLabel::CarrierLabel(QString layoutName, std::vector<LabelItem> items)
    : layoutName_(std::move(layoutName)), items_(std::move(items))
{
}

void CarrierLabel::clear() { data_.clear(); }

LabelOutcome CarrierLabel::printLabel() { return printAs(layoutName_); }

void CarrierLabel::testPrint() { testPrintAs(layoutName_); }

LabelOutcome CarrierLabel::printAs(const QString &layoutName)
{
    if (!validate())
        return LabelOutcome::Refused;
    if (!_PrnStart(layoutName))
        return LabelOutcome::NotOpened;
    test_ = false;
    TfPrintTool &tool = printTool();
    tool._DocBegin();
    draw();
    tool._DocEnd();
    return LabelOutcome::Printed;
}

void CarrierLabel::testPrintAs(const QString &layoutName)
{
    if (!_PrnStart(layoutName))
        return;
    clear();
    data_ = OkurijouData::testValues();
    prepareTest();
    test_ = true;
    TfPrintTool &tool = printTool();
    tool._DocBegin();
    tool._Waku();
    draw();
    tool._DocEnd();
    test_ = false;
}

void CarrierLabel::draw() const
{
    TfPrintTool &tool = printTool();
    for (const LabelItem &i : items_) {
        if (i.when && !i.when(*this))
            continue;
        const QString text = i.texts.empty() || !i.texts.front() ? QString() : i.texts.front()(*this);
        if (i.kind != LabelItem::Kind::Fit)
            tool._FontSize(i.font);
        switch (i.kind) {
        case LabelItem::Kind::Pitch:
            tool._TextPitch(i.x, i.y, text, i.pitch);
            break;
        case LabelItem::Kind::Postal:
            // Stored with or without the hyphen: the first three and the last four characters.
            if (!text.isEmpty()) {
                const int n = CharLength(text);
                tool._TextPitch(i.x, i.y, MidChars(text, 1, 3), i.pitch);
                tool._TextPitch(i.x2, i.y, MidChars(text, std::max(1, n - 3), 4), i.pitch);
            }
            break;
        case LabelItem::Kind::Date:
        case LabelItem::Kind::MonthDay:
            if (!text.isEmpty()) {
                const int n = CharLength(text);
                if (i.kind == LabelItem::Kind::Date)
                    tool._TextPitch(i.x, i.y, MidChars(text, 1, 4), i.pitch);
                tool._TextPitch(i.x2, i.y, MidChars(text, 6, 2), i.pitch);
                tool._TextPitch(i.x3, i.y, MidChars(text, std::max(1, n - 1), 2), i.pitch);
            }
            break;
        case LabelItem::Kind::Block:
            tool._Locate(i.x, i.y, i.pitch, i.spacing);
            for (LabelText line : i.texts)
                tool._Print(line(*this));
            break;
        case LabelItem::Kind::Fit:
            tool._TextFit(test_, i.x, i.y, i.w, i.h, text, kFitShape, 0, i.align);
            break;
        case LabelItem::Kind::XY:
            if (!text.isEmpty())
                tool._TextXY(i.x, i.y, text);
            break;
        }
    }
}

} // namespace minori
