#include "meisai_print.h"

#include "common/common_routines.h"
#include "common/prompter.h"
#include "common/text_routines.h"
#include "message_texts.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"
#include "store/database.h"
#include "store/gift_columns.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/sjis.h"

#include <QFileInfo>
#include <QImageReader>

namespace minori {

namespace {

const QString kLayout = QStringLiteral("明細書");
const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// printf's "%10s": blanks before the text up to width bytes, never cut.
QString padTo(const QString &text, int width) { return Spaces(std::max(0, width - sjis::byteLength(text))) + text; }

// The billed amount's yen sign, in its cell of the amount table's last row, against the first
// digit. The full-width sign is drawn square and smaller than the digits, its right edge as far
// from the digit as the digits are from one another: a full-width glyph at the table's font
// would reach into the digit, and fonts do not agree on the width of the one-byte sign.
void drawYenSign(TfPrintTool &t, int cell)
{
    constexpr double kSize = 4;   // mm, square
    const QRectF sign = t.hyoCell(6, 1, cell), digit = t.hyoCell(6, 1, cell + 1);
    const double gap = digit.left() - sign.right();
    t._TextFit(false, digit.left() - gap - kSize, digit.top(), kSize, digit.height(), QStringLiteral("￥"), 0.5, 1, 0);
}

// The SQL of the slip's lines: the stored slip number is quoted by the one quoting routine.
// With the reduced-rate mark the goods name is read with the mark before it on each line of
// the reduced rate (a line without a rate of its own has the slip's).
QString linesSql(const MeisaiData &d)
{
    const QString where = QStringLiteral("WHERE 伝票No=%1 ORDER BY 伝行No").arg(store::quoteText(d.slipKey));
    if (meisaiMarksReducedGoods(d))
        return QStringLiteral("SELECT djumei.*, CASE WHEN COALESCE(%1, %2)=%3 THEN '※' || COALESCE(品名, '') "
                              "ELSE 品名 END AS 品名R FROM djumei ")
                   .arg(store::col::line::taxRate.name(), QString::number(d.taxRate), QString::number(kReducedTaxRate)) +
               where;
    return QStringLiteral("SELECT * FROM djumei ") + where;
}

QString lineColumns(const MeisaiData &d)
{
    const QString name = meisaiMarksReducedGoods(d) ? QStringLiteral("品名R:品名:20:S") : QStringLiteral("品名::20:S");
    return QStringLiteral("行No:No:2:S,送元名::18:S,発送先名::20:S,") + name +
           QStringLiteral(",単価:  単価:7:F:0:C,数量::4:F:0:C,金額:   金額:7:F:0:C,送料:  送料:6:F:0:C");
}

} // namespace

void drawMeisaiMessageBox(double y, int rows, const QStringList &message)
{
    TfPrintTool &t = printTool();
    const double width = 175, rowHeight = 5, radius = 5;
    const PrintCanvas saved = t.canvas();
    t.setBrushColor(kLightCyan);
    t.setBrushStyle(Qt::SolidPattern);
    t.setPenStyle(Qt::NoPen);
    t._RoundRect(0, y, width, y + rowHeight, radius, radius);
    t._Rect(0, y + radius / 2, width, y + rowHeight);
    t.setPenStyle(Qt::SolidLine);
    t._RoundBox(0, y, width, y + rows * rowHeight, radius, radius);
    t._Line(0, y + rowHeight, width, y + rowHeight);
    t.canvas().brush = saved.brush;
    t._FontSize(rowHeight * 0.8);
    t._Locate(2.5, y + 0.5, 2, rowHeight);
    t._Print(QStringLiteral("通信欄"));
    for (const QString &line : message)
        t._Print(line);
}

MeisaiRun MeisaiRun::read(store::Database &db)
{
    MeisaiRun run;
    run.company = MeisaiCompany::read(db);
    QString &logo = run.company.logo;
    if (!logo.trimmed().isEmpty()) {
        const QString path = DataEtcFilePath(logo);
        if (!QFileInfo(path).isFile()) {
            logo.clear();   // a logo that is not there is left out without a word
        } else if (!QImageReader(path).canRead()) {
            ShowError(QStringLiteral("自社マークの画像ファイルが読めません[%1]\r自社マークなしで印刷します").arg(logo));
            logo.clear();
        }
    } else {
        logo.clear();
    }
    run.message = chosenMessageLines(QStringLiteral("dtusinbun"));
    return run;
}

bool meisaiMarksReducedGoods(const MeisaiData &d)
{
    return (!d.company.registration.isEmpty() || !d.rates.isEmpty()) && d.reducedLines;
}

QString meisaiRateLine(const MeisaiData &d)
{
    if (d.company.registration.isEmpty())
        return QString();
    return QStringLiteral("%1%対象 本体価格%2円 消費税%3円")
        .arg(QString::number(d.taxRate), FormatNumber(0, 0, double(d.net + d.shippingInRate)),
             FormatNumber(0, 0, double(d.tax)));
}

QStringList meisaiRateLines(const MeisaiData &d)
{
    auto yen = [](qint64 v) { return FormatNumber(0, 0, double(v)); };
    QStringList out;
    if (d.rates.isEmpty()) {
        const QString line = meisaiRateLine(d);
        if (line.isEmpty())
            return out;
        out << line;
        if (d.shippingInRate != 0)
            out << QStringLiteral("（送料%1円を含む）").arg(yen(d.shippingInRate));
    } else {
        for (const MeisaiData::Rate &r : d.rates)
            out << padTo(QString::number(r.rate) + QStringLiteral("%対象"), 7) + padTo(yen(r.taxable), 12) +
                       QStringLiteral("円  消費税") + padTo(yen(r.tax), 11) + QStringLiteral("円");
        for (const MeisaiData::Rate &r : d.rates)
            if (r.shipping != 0)
                out << QStringLiteral("%1%対象に送料%2円を含む").arg(QString::number(r.rate), yen(r.shipping));
        if (d.discount != 0)
            out << QStringLiteral("値引%1円の按分 %2%:%3円 %4%:%5円")
                       .arg(yen(d.discount), QString::number(d.rates[0].rate), yen(d.rates[0].discount),
                            QString::number(d.rates[1].rate), yen(d.rates[1].discount));
    }
    if (meisaiMarksReducedGoods(d))
        out << QStringLiteral("※軽減税率対象");
    return out;
}

MeisaiRateBlock meisaiRateBlock(const MeisaiData &d)
{
    // One rate: two or three lines of 3.5 mm type from 52 mm. Two rates: up to five lines of
    // 3 mm type, 4 mm apart from 51 mm, the last ending at 70 mm, above the line table's label
    // at 72 mm; 1.6 mm a byte keeps 54 bytes left of the amount table at 90 mm.
    if (d.rates.isEmpty())
        return {52, 1.8, 5, 3.5};
    return {51, 1.6, 4, 3};
}

void drawMeisaiHeader(const MeisaiData &d, const MeisaiRun &run)
{
    TfPrintTool &t = printTool();
    t._AriaClear();
    t._AriaChg(-1);
    if (run.frames)
        t._Waku();
    // Fold marks, outside the frame on both sides.
    t._Line(-5, 100, -3, 100);
    t._Line(177, 100, 179, 100);

    // The address, where the envelope's window shows it.
    t._AriaSet(0, 0, 90, 45);
    t._AriaChg(0);
    if (run.frames)
        t._Waku();
    t._Locate(5, 5, 2.5, 5);
    t._FontSize(5);
    t._FontName(kMincho);
    t._Print(QStringLiteral("〒") + d.postal);
    t._Print(d.address1);
    t._Print(d.address2);
    t._Print(d.address3);
    t._FontName(kGothic);
    t._Print(d.name);
    t._FontName(kMincho);
    t._FontSize(3);
    t._TextXY(5.5, 33, QStringLiteral("(お客様No:%1)").arg(d.customerNo));
    t._AriaChg(-1);

    if (!d.company.logo.isEmpty())
        t._Pict(135, 0, 40, 0, d.company.logo);

    // The company, right-aligned.
    const MeisaiCompany &c = d.company;
    t._LocateRight(175, 15, 2, 4);
    t._FontSize(4);
    t._FontName(kGothic);
    t._Print(c.name);
    t._FontName(kMincho);
    auto line = [&t](const QString &text) {
        if (!text.trimmed().isEmpty())
            t._Print(text);
    };
    if (!c.registration.isEmpty())
        line(QStringLiteral("登録番号 ") + c.registration);
    line(c.postal.trimmed().isEmpty() ? QString() : QStringLiteral("〒") + c.postal);
    line(c.address1);
    line(c.address2);
    line(c.address3);
    line(c.phone.trimmed().isEmpty() ? QString() : QStringLiteral("Tel ") + c.phone);
    line(c.fax.trimmed().isEmpty() ? QString() : QStringLiteral("Fax ") + c.fax);
    line(c.url.trimmed().isEmpty() ? QString() : QStringLiteral("URL ") + c.url);
    line(c.email.trimmed().isEmpty() ? QString() : QStringLiteral("Email ") + c.email);
    line(c.bank1);
    line(c.bank2);
    line(c.postalTransfer.trimmed().isEmpty() ? QString() : QStringLiteral("郵便振込 ") + c.postalTransfer);
}

void drawMeisaiBody(const MeisaiData &d, const MeisaiRun &run, MeisaiCover type)
{
    TfPrintTool &t = printTool();
    t._AriaSet(0, 70, 175, 200);
    t._AriaChg(int(t.subAreas().size()) - 1);
    if (run.frames)
        t._Waku();
    t._FontName(kGothic);
    t._FontSize(9);
    t._TextXY(50, 0, QStringLiteral("お買上明細書"));

    // The slip in short.
    t.setBrushColor(kLightCyan);
    t.setBrushStyle(Qt::SolidPattern);
    t._HyoSet(0, 25, 0.5, 6, 0.8, 0.5, 0.5, 1, 4, QStringLiteral("10,10"));
    t._HyoColFill(0);
    t._HyoWaku();
    const QStringList summary = {QStringLiteral("発行日"), QStringLiteral("伝票番号"), QStringLiteral("明細行数"),
                                 QStringLiteral("全数量")};
    const QStringList values = {padTo(d.issueDate, 10), padTo(d.slipNo, 10), padTo(QString::number(d.lineCount), 10),
                                padTo(QString::number(d.totalQuantity), 10)};
    for (int i = 0; i < 4; ++i) {
        t._HyoText(i, 0, summary[i]);
        t._HyoText(i, 1, values[i]);
    }

    // The amounts; the rows between the first and the last only when not 0.
    t.setBrushColor(kLightCyan);
    t._HyoSet(90, 25, 0.5, 6, 0.8, 0.5, 0.5, 1, 7, QStringLiteral("10,%1").arg(kMeisaiAmountCells));
    t._HyoColFill(0);
    t._HyoWaku();
    t._PenWidth(0.6);
    t._HyoRowBox(6);
    t._PenWidth(0);
    const struct {
        const char16_t *label;
        qint64 amount;
        bool always;
    } rows[] = {{u"本体価格", d.net, true},         {u"消費税  ", d.tax, false},
                {u"送料    ", d.shipping, false},   {u"小計    ", d.subtotal, false},
                {u"値引    ", -d.discount, false},  {u"内金    ", -d.deposit, false}};
    for (int i = 0; i < 6; ++i) {
        if (!rows[i].always && rows[i].amount == 0)
            continue;
        t._HyoText(i, 0, QString::fromUtf16(rows[i].label));
        t._HyoText(i, 1, meisaiAmount(rows[i].amount));
    }
    t._HyoText(6, 0, QStringLiteral("ご請求額"));
    t._HyoText(6, 1, meisaiBilledAmount(d.billed));
    drawYenSign(t, meisaiYenCell(d.billed));

    // The tax by rate, under the summary table.
    const QStringList rateLines = meisaiRateLines(d);
    if (!rateLines.isEmpty()) {
        const MeisaiRateBlock b = meisaiRateBlock(d);
        t._FontSize(b.fontSize);
        t._Locate(0, b.top, b.pitch, b.spacing);
        for (const QString &line : rateLines)
            t._Print(line);
    }

    if (type == MeisaiCover::WithLines) {
        t._FontSize(6);
        t._TextXY(0, 72, QStringLiteral("お届先"));
        drawMeisaiMessageBox(150, 10, run.message);
    } else {
        drawMeisaiMessageBox(100, 20, run.message);
    }
    t._AriaClear();
    t._AriaChg(-1);
}

MeisaiOutcome printMeisai(store::Database &db, const QString &slipNo, bool printAtOnce, const MeisaiRun &run,
                          bool markSlip)
{
    MeisaiMissing missing = MeisaiMissing::None;
    QString code;
    const std::optional<MeisaiData> found = meisaiForSlip(db, slipNo, run.company, &missing, &code);
    if (!found) {
        if (missing == MeisaiMissing::Customer)
            ShowError(QStringLiteral("顧客マスターが見つかりません\r顧客番号=") + code);
        else
            ShowError(QStringLiteral("伝票が見つかりません\r伝票No=") + slipNo);
        return MeisaiOutcome::Skipped;
    }
    const MeisaiData &d = *found;
    // A slip without lines would print an empty list and count as printed.
    if (d.lineCount == 0) {
        ShowError(QStringLiteral("明細行がありません\r伝票No=") + slipNo);
        return MeisaiOutcome::Skipped;
    }

    // The cover and the line list of a long slip: one message for both jobs.
    const PrintRun printRun;
    TfPrintDbList &list = printDbList();
    const QString sql = linesSql(d), columns = lineColumns(d);
    if (d.lineCount <= kMeisaiCoverLines) {
        list._ListSetupFull(kLayout, 0, 0, [d, run](int, int) {
            drawMeisaiHeader(d, run);
            drawMeisaiBody(d, run, MeisaiCover::WithLines);
        }, columns, sql, QString(), kMeisaiCoverLines, 1, 0.5, 0.2, 0.8, 4.95, 0.384, 150, 0);
    } else {
        if (!_PrnStart(kLayout))
            return MeisaiOutcome::NotPrinted;
        TfPrintTool &t = printTool();
        t._DocBegin();
        drawMeisaiHeader(d, run);
        drawMeisaiBody(d, run, MeisaiCover::Separate);
        if (!t._DocEnd())
            return MeisaiOutcome::NotPrinted;   // no cover, no list: the slip stays unmarked
        list._ListSetupFull(kLayout, 0, 0, [name = d.name, slip = d.slipNo](int page, int pages) {
            TfPrintTool &tool = printTool();
            tool._FontName(kGothic);
            tool._FontSize(5);
            tool._TextXY(0, 0, QStringLiteral("お届先  %1   伝票番号=%2    %3/%4").arg(name, slip).arg(page).arg(pages));
        }, columns, sql, QString(), kMeisaiListLines, 1, 0.5, 0.2, 0.8, 4.95, 0.384, 15, 0);
    }
    if (printAtOnce)
        list._ListPrint();
    else
        list.exec();
    if (!list.printed())
        return MeisaiOutcome::NotPrinted;
    if (markSlip)
        db.exec(QStringLiteral("UPDATE djuden SET 明細印刷='○' WHERE 伝票No=?"), {slipNo});
    return MeisaiOutcome::Printed;
}

bool MeisaiPrint(const QString &slipNo, bool printAtOnce)
{
    store::Database &db = store::Session::data();
    return printMeisai(db, slipNo, printAtOnce, MeisaiRun::read(db)) == MeisaiOutcome::Printed;
}

bool testPrintMeisai()
{
    if (!_PrnStart(kLayout))
        return false;
    MeisaiRun run;
    run.frames = true;
    run.message = {QStringLiteral("通信文１行目－ABCD９０１２３４５６７８９０"), QStringLiteral("通信文２行目")};
    MeisaiData d = MeisaiData::testValues();
    run.company = d.company;
    TfPrintTool &t = printTool();
    t._DocBegin();
    drawMeisaiHeader(d, run);
    drawMeisaiBody(d, run, MeisaiCover::WithLines);
    return t._DocEnd();
}

} // namespace minori
