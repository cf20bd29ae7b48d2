/*
 * Draws one table entry on the print tool's page and runs a form's print and test jobs. drawPlaced
 * is the single drawing routine for every kind of entry. printAs validates the record, opens the
 * job and lets the subclass draw its values. testPrintAs opens the job first, then loads the
 * sample record, sets the test flag, draws the frame and the values, and clears the flag.
 */
#include "printed_form.h"

#include "common/text_routines.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"

namespace minori {

namespace {
// Pitch over font height of a fitted text: a little narrower than a full-width face.
constexpr double kFitShape = 0.45;
} // namespace

void drawPlaced(const FormPlace &i, const QStringList &texts, bool test)
{
    TfPrintTool &tool = printTool();
    const QString text = texts.isEmpty() ? QString() : texts.front();
    // A fitted text gets no font size here; its box goes to _TextFit instead.
    if (i.kind != FormPlace::Kind::Fit)
        tool._FontSize(i.font);
    switch (i.kind) {
    case FormPlace::Kind::Pitch:
        tool._TextPitch(i.x, i.y, text, i.pitch);
        break;
    // MidChars counts from 1. "123-4567" (8 characters) gives 123 and the four from position 5,
    // 4567; "1234567" also gives 123 and 4567. std::max keeps the start at 1 for texts shorter
    // than four.
    case FormPlace::Kind::Postal:
        // Stored with or without the hyphen: the first three and the last four characters.
        if (!text.isEmpty()) {
            const int n = CharLength(text);
            tool._TextPitch(i.x, i.y, MidChars(text, 1, 3), i.pitch);
            tool._TextPitch(i.x2, i.y, MidChars(text, std::max(1, n - 3), 4), i.pitch);
        }
        break;
    case FormPlace::Kind::Date:
    case FormPlace::Kind::MonthDay:
        if (!text.isEmpty()) {
            const int n = CharLength(text);
            if (i.kind == FormPlace::Kind::Date)
                tool._TextPitch(i.x, i.y, MidChars(text, 1, 4), i.pitch);
            // For a 10-character yyyy/mm/dd, the year is taken from position 1, the month from 6
            // and the day from 9, the last two characters.
            tool._TextPitch(i.x2, i.y, MidChars(text, 6, 2), i.pitch);
            tool._TextPitch(i.x3, i.y, MidChars(text, std::max(1, n - 1), 2), i.pitch);
        }
        break;
    case FormPlace::Kind::Block:
        tool._Locate(i.x, i.y, i.pitch, i.spacing);
        for (const QString &line : texts)
            tool._Print(line);
        break;
    case FormPlace::Kind::Fit:
        tool._TextFit(test, i.x, i.y, i.w, i.h, text, kFitShape, 0, i.align);
        break;
    case FormPlace::Kind::XY:
        // Unlike Pitch, an empty text draws nothing here.
        if (!text.isEmpty())
            tool._TextXY(i.x, i.y, text);
        break;
    }
}

LabelOutcome PrintedForm::printLabel() { return printAs(layoutName_); }

void PrintedForm::testPrint() { testPrintAs(layoutName_); }

LabelOutcome PrintedForm::printAs(const QString &layoutName)
{
    // The record is checked before a job opens, so a refused record leaves no empty job.
    if (!validate())
        return LabelOutcome::Refused;
    if (!_PrnStart(layoutName))
        return LabelOutcome::NotOpened;
    test_ = false;
    TfPrintTool &tool = printTool();
    tool._DocBegin();
    drawValues();
    tool._DocEnd();
    return LabelOutcome::Printed;
}

void PrintedForm::beginTest()
{
    clear();
    loadTestValues();
    test_ = true;
}

void PrintedForm::testPrintAs(const QString &layoutName)
{
    // _PrnStart comes before beginTest, so a cancelled test leaves the record unchanged.
    if (!_PrnStart(layoutName))
        return;
    beginTest();
    TfPrintTool &tool = printTool();
    tool._DocBegin();
    tool._Waku();
    drawValues();
    tool._DocEnd();
    // Only the flag is reset; the record still holds the sample values.
    endTest();
}

} // namespace minori
