#include "database.h"
#include "tables.h"

namespace store {

namespace {

using C = ColumnDef;

// The paper layouts documents print on, in mm.
//
// Carrier labels are continuous forms fed in landscape. Their sizes come from what the label
// layouts draw (every value's box of the test label, measured from the frame's origin):
//   ヤマト伝票/代引   x 13..162, y 2..97      ヤマト便            x 13..149, y 2..97
//   佐川急便          x 4..161, y -5..61      佐川急便2010年版    x 7..149,  y 2..87
//   ゆうパック        x -30..116, y 3..113    ゆうパック2004/2010 x 7..185,  y 3..113
//   ゆうパック2011生  x 7..168, y 2..84       ペリカン便          x 5..149,  y 4..82
//   ペリカン便2005    x 7..170, y 1..85       ペリカン便2009      x 7..113,  y 3..87
//   ペリカン便代引2009 x 7..134, y -6..70
// so every form is 10 inches wide (the widest reach 185 mm), 4.5 inches tall, or 5 inches
// for the Yu-Pack forms that print the margin item down to 113 mm. The frame starts 4 mm in
// from the paper's edges, further where a form prints left of or above its origin (Yu-Pack's
// margin lines from x -30, Sagawa's date at y -5, Pelican collect's at y -6), and ends 4 mm
// before the right and bottom edges.
// Transfer forms (払込取扱票) are 8 × 4.5 inches: the form itself is 114 mm tall (the scanned
// form of the plain-paper test is 180 × 114 mm), and the lowest value, the payer's telephone,
// is drawn down to 84 mm of a frame that starts 3 mm down. Address labels are a 12-label A4 sheet.
struct Paper {
    double paperW, paperH, left, top, frameW, frameH;
};

constexpr double kInch = 25.4;
constexpr double kEdge = 4.0;   // paper kept clear around a label form's frame

// A landscape continuous label form, frame as above.
constexpr Paper labelForm(double heightInches, double left = kEdge, double top = kEdge)
{
    const double w = 10 * kInch, h = heightInches * kInch;
    return {w, h, left, top, w - left - kEdge, h - top - kEdge};
}

// What the label rows held as first delivered (portrait 4.25 or 4.5 × 7 inches); a data
// folder whose label row still holds exactly this gets the form above at start.
constexpr Paper kOldYamatoForm{108.0, 177.8, 4.0, 4.0, 100.0, 169.8};
constexpr Paper kOldLabelForm{114.3, 177.8, 4.0, 4.0, 106.3, 169.8};
// The transfer form rows as first delivered: 8 × 3.5 inches, whose frame ended 1.1 mm above
// the payer's telephone.
constexpr Paper kOldTransferForm{203.2, 88.9, 3.0, 3.0, 197.2, 82.9};
constexpr double kTransferMargin = 3.0;
constexpr Paper kTransferForm{8 * kInch, 4.5 * kInch, kTransferMargin, kTransferMargin,
                              8 * kInch - 2 * kTransferMargin, 4.5 * kInch - 2 * kTransferMargin};

struct Layout {
    const char16_t *name;
    const char16_t *remark;
    Paper paper;
    const Paper *replaces = nullptr;   // the delivered values an older data folder may still hold
};

const Layout kLayouts[] = {
    {u"ヤマト伝票", u"宅急便発払い", labelForm(4.5), &kOldYamatoForm},
    {u"ヤマト伝票代引", u"宅急便コレクト", labelForm(4.5), &kOldYamatoForm},
    {u"ヤマト便", u"ヤマト便", labelForm(4.5), &kOldYamatoForm},
    {u"佐川急便", u"飛脚宅配便", labelForm(4.5, kEdge, kEdge + 5), &kOldLabelForm},
    {u"佐川急便2010年版", u"飛脚宅配便2010", labelForm(4.5), &kOldLabelForm},
    {u"ゆうパック", u"ゆうパック", labelForm(5, kEdge + 30), &kOldLabelForm},
    {u"ゆうパック2004年版", u"ゆうパック2004", labelForm(5), &kOldLabelForm},
    {u"ゆうパック2010年版", u"ゆうパック2010", labelForm(5), &kOldLabelForm},
    {u"ゆうパック2011年版生", u"ゆうパック2011", labelForm(4.5), &kOldLabelForm},
    {u"ペリカン便", u"ペリカン便", labelForm(4.5), &kOldLabelForm},
    {u"ペリカン便2005年版", u"ペリカン便2005", labelForm(4.5), &kOldLabelForm},
    {u"ペリカン便2009年版", u"ペリカン便2009", labelForm(4.5), &kOldLabelForm},
    {u"ペリカン便代引2009年", u"ペリカン便代引", labelForm(4.5, kEdge, kEdge + 6), &kOldLabelForm},
    {u"明細書", u"納品書・明細書 A4", {210.0, 297.0, 10.0, 10.0, 190.0, 277.0}},
    {u"郵便振込2002年版", u"払込取扱票", kTransferForm, &kOldTransferForm},
    {u"郵便振込2003年版", u"払込取扱票", kTransferForm, &kOldTransferForm},
    {u"郵便振込2007年版", u"払込取扱票", kTransferForm, &kOldTransferForm},
    {u"郵便振込2007年版2", u"払込取扱票", kTransferForm, &kOldTransferForm},
    {u"A4縦", u"A4 縦", {210.0, 297.0, 10.0, 10.0, 190.0, 277.0}},
    {u"葉書", u"官製葉書", {100.0, 148.0, 5.0, 5.0, 90.0, 138.0}},
    {u"宛名ラベル", u"A4 12面", {210.0, 297.0, 18.6, 21.5, 172.8, 254.0}},
    {u"B4横", u"B4 横", {364.0, 257.0, 10.0, 10.0, 344.0, 237.0}},
    {u"A4横", u"A4 横", {297.0, 210.0, 10.0, 10.0, 277.0, 190.0}},
};

// Gives each row that still holds exactly its delivered paper, margins and frame the current
// ones. A row the shop has set itself (any of the six values differs, or is empty) is left as
// it is, and so are the adjustments, which belong to the shop's printer and not to the form.
// Rows are only changed, never added or removed; all of them in one transaction.
void upgradeDeliveredPaper(Database &db)
{
    // The rows hold the numbers they were made with; the small tolerance also takes a value
    // that went through text on its way (a table exported and read back).
    constexpr double kSame = 1e-6;
    const QStringList have = db.columnNames(QStringLiteral("printer"));
    for (const char16_t *c : {u"名称", u"用紙横", u"用紙縦", u"左余白", u"上余白", u"印刷枠横", u"印刷枠縦"})
        if (!have.contains(QString::fromUtf16(c), Qt::CaseInsensitive))
            return;   // not a table of ours to mend
    Transaction tx(db);
    for (const Layout &l : kLayouts) {
        if (!l.replaces)
            continue;
        const Paper &n = l.paper, &o = *l.replaces;
        db.exec(QStringLiteral("UPDATE printer SET 用紙横=?, 用紙縦=?, 左余白=?, 上余白=?, 印刷枠横=?, 印刷枠縦=? "
                               "WHERE 名称=? AND abs(用紙横-?)<? AND abs(用紙縦-?)<? AND abs(左余白-?)<? "
                               "AND abs(上余白-?)<? AND abs(印刷枠横-?)<? AND abs(印刷枠縦-?)<?"),
                {n.paperW, n.paperH, n.left, n.top, n.frameW, n.frameH, QString::fromUtf16(l.name), o.paperW, kSame,
                 o.paperH, kSame, o.left, kSame, o.top, kSame, o.frameW, kSame, o.frameH, kSame});
    }
    tx.commit();
}

TableDef printerTable()
{
    TableDef t;
    t.name = QStringLiteral("printer");
    t.columns = {
        C::text(QStringLiteral("名称"), 20),
        C::text(QStringLiteral("備考"), 20),
        C::real(QStringLiteral("用紙横")),
        C::real(QStringLiteral("用紙縦")),
        C::real(QStringLiteral("左余白")),
        C::real(QStringLiteral("上余白")),
        C::real(QStringLiteral("左余白調整")),
        C::real(QStringLiteral("上余白調整")),
        C::real(QStringLiteral("印刷枠横")),
        C::real(QStringLiteral("印刷枠縦")),
        C::logical(QStringLiteral("印刷時ダイアログ表示")),
        C::logical(QStringLiteral("設計画面表示")),
        C::smallint(QStringLiteral("設計画面倍率")),
        C::logical(QStringLiteral("設計画面画像使用")),
        C::text(QStringLiteral("設計画面画像名"), 30),
        C::text(QStringLiteral("設計画面画像MODE"), 6),
        C::smallint(QStringLiteral("PrinterNo")),
    };
    t.primaryKey = {QStringLiteral("名称")};
    t.indexes = {{QStringLiteral("no"), {QStringLiteral("PrinterNo")}, false}};
    t.seed = [](Database &db) {
        Transaction tx(db);
        int no = 1;
        for (const Layout &l : kLayouts) {
            db.exec(QStringLiteral("INSERT INTO printer (名称, 備考, 用紙横, 用紙縦, 左余白, 上余白, 左余白調整, 上余白調整, "
                                   "印刷枠横, 印刷枠縦, 印刷時ダイアログ表示, 設計画面表示, 設計画面倍率, 設計画面画像使用, "
                                   "設計画面画像名, 設計画面画像MODE, PrinterNo) "
                                   "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 4, 0, '', '', ?)"),
                    {QString::fromUtf16(l.name), QString::fromUtf16(l.remark), l.paper.paperW, l.paper.paperH,
                     l.paper.left, l.paper.top, l.paper.frameW, l.paper.frameH, no++});
        }
        tx.commit();
    };
    t.upgrade = upgradeDeliveredPaper;
    return t;
}

} // namespace

QList<TableDef> printTables() { return {printerTable()}; }

} // namespace store
