/*
 * Builds the SQL of the period views. summarySql groups djuden by the period column, with null and
 * empty text as one group; payments count only slips with 入金='○'. detailQuery builds one period's
 * breakdown twice: once with a bound value for the grid and once with the value quoted for the
 * list printer. It also gives the list printer's column list. storedPeriodValue turns a summary
 * value back into the form that the breakdown condition compares with.
 */
#include "period_sums.h"

#include "store/blank_sql.h"
#include "store/schema.h"
#include "store/text_literal.h"

namespace minori::sums {

namespace {

// The grouping expression: null and empty text are the same blank period.
QString grouped(const QString &column) { return s(u"IFNULL(%1,'')").arg(column); }

// The condition of one period on table.column, with "?" for its value or, for printing,
// the value quoted.
QString periodCondition(const QString &table, int period, const QString &value, bool quoted, QVariantList &params)
{
    // For example, djumei with Month gives djumei.年月.
    const QString column = table + u'.' + periodColumn(period);
    // The blank period needs no parameter, and store::BlankSql makes the condition.
    if (value.isEmpty())
        return store::BlankSql(column);
    if (quoted)
        return column + u'=' + store::quoteText(value);
    // At most one value is added, because a query has a single period condition.
    params << value;
    return column + s(u"=?");
}

QString detailSql(int kind, Breakdown breakdown, const QString &condition)
{
    // The join with mnyukin drops slips whose payment kind is missing there, which kindNote tells
    // the user.
    if (kind == Payments)
        return s(u"SELECT mnyukin.入金種別code,mnyukin.入金種別名,COUNT(*) AS 伝票数,SUM(djuden.請求金額) AS 請求金額 "
                 u"FROM djuden,mnyukin WHERE djuden.入金='○' AND %1 AND djuden.入金種別code=mnyukin.入金種別code "
                 u"GROUP BY mnyukin.入金種別code,mnyukin.入金種別名 ORDER BY mnyukin.入金種別code")
            .arg(condition);
    // The period's lines summed per product first (from the index alone), then joined with the
    // products: the same rows as joining every line, a product's name being one.
    const QString perProduct =
        s(u"(SELECT 品番,SUM(数量) AS 数量,SUM(金額) AS 金額 FROM djumei WHERE %1 GROUP BY 品番) AS lines").arg(condition);
    // Per-product sums are joined through msyohin to msyobun. A product missing from either table
    // drops out, as kindNote says.
    if (breakdown == Breakdown::Class)
        return s(u"SELECT msyobun.分類code,msyobun.分類名,SUM(lines.数量) AS 数量,SUM(lines.金額) AS 金額 "
                 u"FROM %1,msyohin,msyobun WHERE lines.品番=msyohin.品番 AND msyohin.分類code=msyobun.分類code "
                 u"GROUP BY msyobun.分類code,msyobun.分類名 ORDER BY msyobun.分類code")
            .arg(perProduct);
    // Lines of a product missing from msyohin are not listed.
    return s(u"SELECT lines.品番,msyohin.品名,lines.数量,lines.金額 FROM %1,msyohin "
             u"WHERE lines.品番=msyohin.品番 ORDER BY lines.品番")
        .arg(perProduct);
}
} // namespace

bool validView(int kind, int period)
{
    return (kind == Sales || kind == Payments) && period >= Day && period <= Year;
}

QString periodColumn(int period)
{
    switch (period) {
    case Day:
        return s(u"日付");
    case Month:
        return s(u"年月");
    case Year:
        return s(u"年");
    }
    // Any other period gives an empty column; validView lets callers reject it first.
    return {};
}

QString periodLabel(int period)
{
    switch (period) {
    case Day:
        return s(u"日");
    case Month:
        return s(u"月");
    case Year:
        return s(u"年");
    }
    return {};
}

QString kindTitle(int kind) { return kind == Payments ? s(u"入金集計") : s(u"売上集計"); }

QString kindNote(int kind)
{
    return kind == Payments ? s(u"(入金種別が未設定の伝票は計上されません。)")
                            : s(u"(商品分類と商品マスターに未登録品の商品は計上されません。)");
}

QString summarySql(int kind, int period)
{
    const QString column = periodColumn(period);
    // The group is also returned under the column's own name, so a blank period reads back as
    // empty text.
    const QString group = grouped(column);
    if (kind == Payments)
        return s(u"SELECT %1 AS %2,COUNT(*) AS 伝票数,SUM(請求金額) AS 請求金額 FROM djuden WHERE 入金='○' "
                 u"GROUP BY %1 ORDER BY %1")
            .arg(group, column);
    return s(u"SELECT %1 AS %2,COUNT(*) AS 伝票数,SUM(本体価格) AS 本体価格,SUM(送料) AS 送料,SUM(値引金額) AS 値引金額,"
             u"SUM(請求金額) AS 請求金額 FROM djuden GROUP BY %1 ORDER BY %1")
        .arg(group, column);
}

QString storedPeriodValue(int period, const QVariant &summaryValue)
{
    QString v = summaryValue.isNull() ? QString() : summaryValue.toString();
    // Only a day's value has "/" turned into "-"; a month's value keeps its "/".
    if (period == Day)
        v.replace(u'/', u'-');
    return v;
}

DetailQuery detailQuery(int kind, int period, Breakdown breakdown, const QString &value)
{
    DetailQuery q;
    const QString table = kind == Payments ? s(u"djuden") : s(u"djumei");
    QVariantList none;
    // Only the bound version collects params; the quoted version's list is thrown away.
    q.sql = detailSql(kind, breakdown, periodCondition(table, period, value, false, q.params));
    q.printSql = detailSql(kind, breakdown, periodCondition(table, period, value, true, none));
    if (kind == Payments)
        q.printColumns = s(u"入金種別code:CODE:4,入金種別名::20,伝票数::6:F,請求金額::8:F");
    else if (breakdown == Breakdown::Class)
        q.printColumns = s(u"分類code:CODE:4,分類名::20,数量::6:F,金額::8:F");
    else
        q.printColumns = s(u"$LNO:No:3:F:0:N,品番::13,品名::20,数量::6:F,金額::8:F");
    return q;
}

} // namespace minori::sums
