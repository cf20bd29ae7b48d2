/*
 * Builds the print tables for the transfer form's versions and prints forms with them. formItems
 * turns a FurikomiGeometry into FormItems, each tied to a value function that reads the
 * FurikomiForm's current record, so a table built once serves every record later stored with
 * fillForm. furikomiVersions holds the four versions keyed by their company setting, and
 * furikomiVersion looks one up. FurikomiPrint and testPrintFurikomi build a FurikomiForm on the
 * chosen version, fill it or load the sample values, and print.
 */
#include "furikomi_layouts.h"

#include "message_texts.h"
#include "print/print_tool.h"
#include "store/company_settings.h"
#include "store/session.h"

#include <utility>

namespace minori {

namespace {

using Item = FormItem<FurikomiForm>;
using Items = FormItems<FurikomiForm>;

// These take the form rather than a record, so the items built in the constructor read whatever
// fillForm stores later.
QString symbol1(const FurikomiForm &l) { return l.form().symbol1; }
QString symbol2(const FurikomiForm &l) { return l.form().symbol2; }
QString account(const FurikomiForm &l) { return l.form().account; }
// The record keeps plain yen; the eight-box text is made only when the amount is drawn.
QString amount(const FurikomiForm &l) { return amountBoxes(l.form().amount); }
QString subscriber(const FurikomiForm &l) { return l.form().subscriber; }
QString customerLine(const FurikomiForm &l) { return l.form().customerLine; }
QString slipLine(const FurikomiForm &l) { return l.form().slipLine; }
// Third line of the reference block, so a blank line separates the numbers from the messages.
QString emptyLine(const FurikomiForm &) { return QString(); }
QString message1(const FurikomiForm &l) { return l.form().message1; }
QString message2(const FurikomiForm &l) { return l.form().message2; }
QString postal(const FurikomiForm &l) { return l.form().postal; }
QString address1(const FurikomiForm &l) { return l.form().address1; }
QString address2(const FurikomiForm &l) { return l.form().address2; }
QString address3(const FurikomiForm &l) { return l.form().address3; }
QString name(const FurikomiForm &l) { return l.form().name; }
QString phone(const FurikomiForm &l) { return l.form().phone; }
template <int I>
QString detail(const FurikomiForm &l)
{
    // Returns an empty string past the end of the text, through detailLine.
    return l.detailLine(I);
}
template <int I>
bool hasDetail(const FurikomiForm &l)
{
    // With a three-line detail this is true for I = 0, 1 and 2 only.
    return I < l.detailLineCount();
}

// Line I of the detail text where the line printer puts it after _Locate(x, y, 0, spacing):
// one _Print for each line the text has.
template <int I>
Item detailAt(const FurikomiGeometry &g)
{
    return Items::block(3, g.detailX, g.detailY + I * g.detailSpacing, 0, g.detailSpacing, {detail<I>}).only(hasDetail<I>);
}

template <int... I>
void addDetail(std::vector<Item> &out, const FurikomiGeometry &g, std::integer_sequence<int, I...>)
{
    (out.push_back(detailAt<I>(g)), ...);
}

// One version's table of positions, from its geometry.
std::vector<Item> formItems(const FurikomiGeometry &g)
{
    // With a pitch of 0 the phone number is drawn as one piece of text; the 2007 versions set a
    // pitch and place it character by character.
    const Item phoneItem = g.phonePitch > 0 ? Items::pitchAt(g.phoneFont, g.phoneX, g.phoneY, g.phonePitch, phone)
                                            : Items::textAt(g.phoneFont, g.phoneX, g.phoneY, phone);
    std::vector<Item> out = {
        // Payer's slip.
        Items::pitchAt(6, g.symbol1X, g.boxesY, g.boxPitch, symbol1),
        Items::pitchAt(6, g.symbol2X, g.boxesY, g.boxPitch, symbol2),
        Items::pitchAt(6, g.accountX, g.boxesY, g.boxPitch, account),
        Items::pitchAt(6, g.amountX, g.boxesY, g.amountPitch, amount),
        Items::textAt(4, g.subscriberX, g.subscriberY, subscriber),
        Items::block(3, g.referenceX, g.referenceY, 0, g.referenceSpacing,
                     {customerLine, slipLine, emptyLine, message1, message2}),
        Items::textAt(g.postalFont, g.postalX, g.postalY, postal),
        Items::block(g.addressFont, g.addressX, g.addressY, 0, g.addressSpacing, {address1, address2, address3}),
        Items::textAt(g.nameFont, g.nameX, g.nameY, name),
        phoneItem,
        // Receipt.
        Items::pitchAt(6, g.rSymbol1X, g.rSymbolY, g.rSymbolPitch, symbol1),
        Items::pitchAt(6, g.rSymbol2X, g.rSymbolY, g.rSymbolPitch, symbol2),
        Items::pitchAt(6, g.rAccountX, g.rAccountY, g.rAccountPitch, account),
        Items::pitchAt(3, g.rSubscriberX, g.rSubscriberY, 1.3, subscriber),
        Items::pitchAt(6, g.rAmountX, g.rAmountY, g.rAmountPitch, amount),
        Items::pitchAt(3, g.rNameX, g.rNameY, 1.3, name),
    };
    // Ten detail items, for indices 0 to 9, follow the fixed items.
    addDetail(out, g, std::make_integer_sequence<int, kFurikomiDetailLines>());
    return out;
}

FurikomiGeometry version2003()
{
    // Same as 2002 except that the receipt's account, subscriber and amount rows each sit 2 mm
    // higher.
    FurikomiGeometry g;
    g.rAccountY = 19;
    g.rSubscriberY = 29;
    g.rAmountY = 40;
    return g;
}

FurikomiGeometry version2007()
{
    // Starts from the 2002 defaults and moves the detail, the customer block and the receipt rows.
    FurikomiGeometry g;
    g.amountPitch = 5.15;
    g.detailY = 30;
    g.detailSpacing = 2.8;
    g.postalFont = 4, g.postalX = 14, g.postalY = 53;
    g.addressFont = 3.5, g.addressX = 14, g.addressY = 58, g.addressSpacing = 3.5;
    g.nameFont = 4, g.nameX = 14, g.nameY = 74;
    g.phoneFont = 4, g.phoneX = 23, g.phoneY = 80, g.phonePitch = 3;
    g.rSymbolY = 11;
    g.rAccountY = 21;
    g.rSubscriberY = 32;
    g.rAmountY = 43, g.rAmountPitch = 5.1;
    g.rNameY = 60;
    return g;
}

FurikomiGeometry version2007b()
{
    // Built on 2007: it keeps that version's fonts and detail spacing and moves most x positions
    // and the boxes row.
    FurikomiGeometry g = version2007();
    g.symbol1X = 1, g.symbol2X = 28.5, g.accountX = 36.3, g.boxesY = 9.5;
    g.amountX = 77.1, g.amountPitch = 5.11;
    g.subscriberX = 8;
    g.detailY = 28;
    g.postalX = 13, g.postalY = 51.9;
    g.addressFont = 4, g.addressX = 13, g.addressY = 56, g.addressSpacing = 4;
    g.nameX = 13, g.nameY = 73;
    g.phoneX = 27.8, g.phoneY = 78.8, g.phonePitch = 2.3;
    g.rSymbol1X = 131.3, g.rSymbol2X = 159.3, g.rSymbolPitch = 5.1;
    g.rAccountX = 136.3, g.rAccountPitch = 5.1;
    g.rSubscriberX = 131;
    g.rAmountX = 131.5;
    g.rNameX = 131.5;
    return g;
}

} // namespace

const std::vector<FurikomiVersion> &furikomiVersions()
{
    // Built on the first call and never changed afterwards, so the pointers that furikomiVersion
    // returns stay valid.
    static const std::vector<FurikomiVersion> versions = {
        {QStringLiteral("2002年版"), QStringLiteral("郵便振込2002年版"), FurikomiGeometry()},
        {QStringLiteral("2003年版"), QStringLiteral("郵便振込2003年版"), version2003()},
        {QStringLiteral("2007年版"), QStringLiteral("郵便振込2007年版"), version2007()},
        {QStringLiteral("2007年版2"), QStringLiteral("郵便振込2007年版2"), version2007b()},
    };
    return versions;
}

const FurikomiVersion *furikomiVersion(const QString &setting)
{
    // Needs an exact match with the setting; anything else returns nullptr.
    for (const FurikomiVersion &v : furikomiVersions())
        if (v.setting == setting)
            return &v;
    return nullptr;
}

FurikomiForm::FurikomiForm(const FurikomiVersion &version)
    : PrintedForm(version.layoutName), items_(formItems(version.geometry))
{
}

void FurikomiForm::clear() { form_.clear(); }

void FurikomiForm::drawValues() const { drawFormItems(items_, *this, testFlag()); }

void FurikomiForm::drawSample()
{
    beginTest();
    drawValues();
    endTest();
}

QString FurikomiForm::detailLine(int i) const
{
    // Both this and detailLineCount split the detail again on every call, so they always agree
    // with the record as it is now.
    const QStringList lines = messageTextLines(form_.detail);
    return i < lines.size() ? lines.at(i) : QString();
}

int FurikomiForm::detailLineCount() const { return int(messageTextLines(form_.detail).size()); }

void FurikomiForm::loadTestValues() { form_ = FurikomiData::testValues(); }

bool FurikomiPrint(const FurikomiData &form)
{
    // The setting is read again for every form, so a change in the company settings applies to the
    // next print.
    const FurikomiVersion *v = furikomiVersion(store::systemText(store::Session::data(), store::col::system::transferForm));
    if (!v)
        return false;
    // A new layout is built for each form; its table comes from the version's geometry.
    FurikomiForm layout(*v);
    layout.fillForm(form);
    return layout.print();
}

void testPrintFurikomi(const QString &setting)
{
    // An unknown setting prints nothing and shows no message.
    if (const FurikomiVersion *v = furikomiVersion(setting)) {
        FurikomiForm layout(*v);
        layout.testPrint();
    }
}

} // namespace minori
