/*
 * Prints address labels on sheets of twelve, two columns by six rows. AtenaPrint reads the
 * customers for the given codes, asks how many labels of the first sheet to skip, and checks the
 * answer with parseAtenaSkip. It then hands over to printAtenaLabels, which opens the job, draws
 * and closes it. drawAtenaLabels selects each label's area in the print tool before drawLabel
 * writes into it, and starts a new sheet once all twelve are used. testPrintAtena runs the same
 * drawing with frames and twelve made-up customers.
 */
#include "atena_print.h"

#include "common/prompter.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"
#include "store/session.h"

namespace minori {

namespace {
const QString kLayout = QStringLiteral("宛名ラベル");
// Millimetres: the right column starts at 87.6, so 87.6 − 83.8 leaves a 3.8 gap between the
// columns; six rows of 42.3 give 253.8 down the sheet.
constexpr double kWidth = 83.8, kHeight = 42.3, kRightColumn = 87.6;

void defineAreas()
{
    TfPrintTool &t = printTool();
    // The areas are cleared and set again on each call, so the numbers 0-11 that _AriaChg takes
    // always match atenaLabelArea.
    t._AriaClear();
    for (int i = 0; i < kAtenaPerSheet; ++i) {
        const QRectF a = atenaLabelArea(i);
        t._AriaSet(a.x(), a.y(), a.width(), a.height());
    }
}

void drawLabel(const CustomerAddress &c)
{
    TfPrintTool &t = printTool();
    // Offsets inside the selected label area: postal code at the top, the three address lines from
    // (5, 10), the name at 24, the number line at 31.
    t._FontSize(5);
    t._TextXY(5, 5, c.postal);
    t._FontSize(4);
    t._Locate(5, 10, 0, 4);
    t._Print(c.address1);
    t._Print(c.address2);
    t._Print(c.address3);
    t._FontSize(5.5);
    t._TextPitch(5, 24, c.addressedName(), 2.6);
    t._FontSize(3);
    t._TextXY(5, 31, c.numberLine());
}
} // namespace

QRectF atenaLabelArea(int i)
{
    // Even labels go left, odd ones right, two per row; for example i = 5 gives x 87.6 and y (5 /
    // 2) × 42.3 = 84.6.
    return QRectF(i % 2 == 0 ? 0 : kRightColumn, (i / 2) * kHeight, kWidth, kHeight);
}

std::optional<int> parseAtenaSkip(const QString &typed)
{
    // Digits typed full width with the input method count as well.
    QString t = typed.trimmed();
    for (QChar &c : t)
        if (c.unicode() >= u'０' && c.unicode() <= u'９')
            c = QChar(char16_t(u'0' + (c.unicode() - u'０')));
    // An answer that is blank after trimming means no skip, which is the prompt's default.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    // toInt fails on any non-digit, so "3枚" is refused as well as 12 or −1.
    if (!ok || n < 0 || n >= kAtenaPerSheet)
        return std::nullopt;
    return n;
}

void drawAtenaLabels(const QList<CustomerAddress> &customers, int skip, bool frames)
{
    TfPrintTool &t = printTool();
    defineAreas();
    int label = skip;
    for (int i = 0; i < customers.size(); ++i) {
        // The sheet check comes before drawing, so no empty sheet follows the last label; with
        // skip 10 and three customers, labels 10 and 11 are used, then label 0 of a new sheet.
        if (label == kAtenaPerSheet) {
            t._AriaChg(-1);
            t._NewPage();
            defineAreas();
            label = 0;
        }
        t._AriaChg(label);
        if (frames)
            t._Waku();
        drawLabel(customers[i]);
        ++label;
    }
    t._AriaChg(-1);
}

bool printAtenaLabels(const QList<CustomerAddress> &customers, int skip)
{
    if (!_PrnStart(kLayout))
        return false;
    TfPrintTool &t = printTool();
    t._DocBegin();
    drawAtenaLabels(customers, skip);
    return t._DocEnd();
}

bool AtenaPrint(QWidget *, const QStringList &customerCodes)
{
    const QList<CustomerAddress> customers = readCustomerAddresses(store::Session::data(), customerCodes);
    if (customers.isEmpty()) {
        ShowInfo(QStringLiteral("宛名ラベル印刷の選択がされていません"));
        return false;
    }
    const std::optional<QString> typed =
        AskText(QStringLiteral("宛名ラベル印刷  印刷枚数 %1 ").arg(customers.size()),
                QStringLiteral("スキップする枚数を入力してください(0～11)"), QStringLiteral("0"));
    if (!typed)
        return false;
    const std::optional<int> skip = parseAtenaSkip(*typed);
    if (!skip) {
        ShowError(QStringLiteral("スッキプする枚数が不正です"));
        return false;
    }
    return printAtenaLabels(customers, *skip);
}

bool testPrintAtena()
{
    if (!_PrnStart(kLayout))
        return false;
    QList<CustomerAddress> samples;
    for (int i = 0; i < kAtenaPerSheet; ++i) {
        CustomerAddress c;
        c.code = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        c.postal = QStringLiteral("123-45%1").arg(i, 2, 10, QLatin1Char('0'));
        c.address1 = QStringLiteral("長野県諏訪郡原村");
        c.address2 = QStringLiteral("中新田%1番地").arg(i + 1);
        c.address3 = QStringLiteral("みのり荘%1号室").arg(101 + i);
        c.name = QStringLiteral("ラベル見本%1").arg(i + 1);
        c.honorific = QStringLiteral("様");
        samples << c;
    }
    TfPrintTool &t = printTool();
    t._DocBegin();
    drawAtenaLabels(samples, 0, true);
    return t._DocEnd();
}

} // namespace minori
