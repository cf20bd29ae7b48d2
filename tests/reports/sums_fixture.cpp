/*
 * Seeds a small sales database and works out, by reading the tables row by row, the totals the
 * report sums must come to. seedSmall writes the masters, then six slips, then the lines; the
 * order matters because each line copies its slip's 日付, 年月 and 年 through an INSERT … SELECT from
 * djuden. expectedSums loads the product, classification and payment-kind masters into a map and
 * sets. It then walks djuden and, for sales, djumei, grouping by the chosen period column's text.
 * A null period value and an empty one fall into the same "" key.
 */
#include "sums_fixture.h"

#include <QSet>

namespace sums_test {

namespace {
// A null QVariant, kept apart from t(""), so a slip can carry a null column or an empty-text one.
QVariant null() { return QVariant(); }
QVariant t(const char *s) { return QVariant(QString::fromUtf8(s)); }
// Folds null into an empty string, so slip 00000004 (null 年月) and slip 00000005 (年月 '') share the
// key "" under period 2.
QString blank(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

// Seeds three cases that expectedSums must skip: P3 points at class ZZ, which msyobun lacks; slip
// 00000002 has payment kind ''; and line X9 has no product row.
void seedSmall(store::Database &db)
{
    db.exec(u8("INSERT INTO msyobun (分類CODE, 分類名) VALUES ('01', '果物'), ('02', '野菜')"));
    db.exec(u8("INSERT INTO msyohin (品番, 品名, 分類CODE) VALUES ('P1', 'りんご', '01'), ('P2', 'にんじん', '02'), "
               "('P3', '謎の品', 'ZZ')"));
    db.exec(u8("INSERT INTO mnyukin (入金種別CODE, 入金種別名) VALUES ('01', '現金'), ('02', '郵便振込')"));
    const SlipRow slips[] = {
        {"00000001", t("2026-03-05"), t("2026/03"), t("2026"), 1000, 800, 0, 1880, t("○"), t("01")},
        {"00000002", t("2026-03-20"), t("2026/03"), t("2026"), 2000, 0, 100, 2060, t("○"), t("")},
        {"00000003", t("2026-04-02"), t("2026/04"), t("2026"), 3000, 800, 0, 4040, null(), null()},
        {"00000004", null(), null(), null(), 500, 0, 0, 540, t("○"), t("01")},
        {"00000005", t("2025-12-31"), t(""), t(""), 700, 0, 0, 756, t(""), null()},
        // Ordered in April 2025, paid in May 2026: counted under its order date.
        {"00000006", t("2025-04-10"), t("2025/04"), t("2025"), 100, 0, 0, 108, t("○"), t("02"), t("2026-05-01")},
    };
    // The first five slips leave payDate at its default empty QVariant, which fills the last bound
    // placeholder.
    for (const SlipRow &s : slips)
        db.exec(u8("INSERT INTO djuden (伝票No, 日付, 年月, 年, 本体価格, 送料, 値引金額, 請求金額, 入金, 入金種別code, 入金日, "
                   "得意先CODE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '00000001')"),
                {u8(s.no), s.date, s.month, s.year, s.body, s.shipping, s.discount, s.billed, s.paid, s.kind, s.payDate});
    const LineRow lines[] = {
        {"00000001", 1, "P1", 2, 600}, {"00000001", 2, "P2", 1, 400}, {"00000002", 1, "P1", 1, 300},
        {"00000002", 2, "X9", 5, 1700}, {"00000003", 1, "P3", 3, 3000}, {"00000004", 1, "P2", 1, 500},
        {"00000005", 1, "P1", 2, 700}, {"00000006", 1, "P1", 1, 100},
    };
    // The lines carry their slip's date columns, as the slip screen writes them.
    for (const LineRow &l : lines)
        db.exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 品番, 数量, 金額, 日付, 年月, 年, 得意先CODE) "
                   "SELECT ?, ?, ?, ?, ?, ?, 日付, 年月, 年, '00000001' FROM djuden WHERE 伝票No=?"),
                {u8(l.slip) + QStringLiteral("%1").arg(l.line, 2, 10, QChar(u'0')), u8(l.slip),
                 QStringLiteral("%1").arg(l.line, 2, 10, QChar(u'0')), u8(l.product), l.quantity, l.amount, u8(l.slip)});
}

Expected expectedSums(store::Database &db, int kind, int period)
{
    // Index 0 is unused, so period 1, 2 and 3 select 日付, 年月 and 年 directly.
    const char *columns[] = {"", "日付", "年月", "年"};
    const QString column = u8(columns[period]);
    // The masters as plain maps.
    QMap<QString, QString> productClass;
    {
        // A null 分類CODE is stored as "", and that key is never in classes.
        store::Statement st = db.prepare(u8("SELECT 品番, 分類CODE FROM msyohin"));
        while (st.step())
            productClass.insert(st.value(0).toString(), blank(st.value(1)));
    }
    QSet<QString> classes, kinds;
    {
        store::Statement st = db.prepare(u8("SELECT 分類CODE FROM msyobun"));
        while (st.step())
            classes.insert(st.value(0).toString());
        store::Statement k = db.prepare(u8("SELECT 入金種別CODE FROM mnyukin"));
        while (k.step())
            kinds.insert(k.value(0).toString());
    }
    Expected e;
    store::Statement slips = db.prepare(
        u8("SELECT %1, 本体価格, 送料, 値引金額, 請求金額, 入金, 入金種別code FROM djuden").arg(column));
    while (slips.step()) {
        // Only the exact text ○ counts as paid, so slips 00000003 (null) and 00000005 ('') are
        // unpaid.
        const bool paid = blank(slips.value(5)) == u8("○");
        // Payments drop unpaid slips completely, from both summary and byKind.
        if (kind == 2 && !paid)
            continue;
        const QString p = blank(slips.value(0));
        // operator[] creates a zeroed Sums the first time a period key is met.
        Sums &s = e.summary[p];
        s.slips += 1;
        // Payments add up only slips and billed; the price columns are summed for sales only.
        if (kind == 1) {
            s.body += slips.value(1).toLongLong();
            s.shipping += slips.value(2).toLongLong();
            s.discount += slips.value(3).toLongLong();
        }
        s.billed += slips.value(4).toLongLong();
        const QString k = blank(slips.value(6));
        // Kind '' is not in mnyukin. For payments by month, summary["2026/03"] therefore holds 2
        // slips billed 3940, but byKind["2026/03"] holds only "01" with 1 slip billed 1880.
        if (kind == 2 && kinds.contains(k)) {
            Sums &d = e.byKind[p][k];
            d.slips += 1;
            d.billed += slips.value(4).toLongLong();
        }
    }
    if (kind == 1) {
        store::Statement lines = db.prepare(u8("SELECT %1, 品番, 数量, 金額 FROM djumei").arg(column));
        while (lines.step()) {
            const QString p = blank(lines.value(0));
            const QString product = blank(lines.value(1));
            // X9 is skipped, so it appears in neither byProduct nor byClass.
            if (!productClass.contains(product))
                continue;
            Sums &d = e.byProduct[p][product];
            d.quantity += lines.value(2).toLongLong();
            d.amount += lines.value(3).toLongLong();
            const QString cls = productClass.value(product);
            // P3's class ZZ is missing, so P3 counts in byProduct but not in byClass. For 2026/03,
            // P1 has quantity 3 and amount 900, and class 01 has the same.
            if (classes.contains(cls)) {
                Sums &c = e.byClass[p][cls];
                c.quantity += lines.value(2).toLongLong();
                c.amount += lines.value(3).toLongLong();
            }
        }
    }
    return e;
}

} // namespace sums_test
