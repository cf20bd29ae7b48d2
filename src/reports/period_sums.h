#pragma once
// What the period views of "集計" ask the order tables, without widgets: sales or payments per
// day, month or year, and for one period its breakdown by product, product classification or
// payment kind. Slips whose grouping column is null and slips whose column is empty text form
// one blank period, and the blank period's breakdown finds both.
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace minori::sums {

enum Kind { Sales = 1, Payments = 2 };
enum Period { Day = 1, Month = 2, Year = 3 };
enum class Breakdown { Product = 0, Class = 1 };

bool validView(int kind, int period);
// 日付, 年月, 年.
QString periodColumn(int period);
// "日", "月", "年".
QString periodLabel(int period);
// "売上集計", "入金集計".
QString kindTitle(int kind);
// The note under the breakdown: what it leaves out.
QString kindNote(int kind);
// The summary: one row per period, oldest first; the period's value is in the period column
// (blank as empty text), then 伝票数 and the sums.
QString summarySql(int kind, int period);

// The breakdown of one period, as the grid opens it (with bound values) and as the list
// printer reads it (the same statement with the values quoted).
struct DetailQuery {
    QString sql;
    QVariantList params;
    QString printSql;
    QString printColumns;
};
// value: the period as the summary holds it ("2026/04", "2026", a date as "2026-04-05"; empty
// for the blank period).
DetailQuery detailQuery(int kind, int period, Breakdown breakdown, const QString &value);
// A period's value as stored, from the summary's value (a date may come written with "/").
QString storedPeriodValue(int period, const QVariant &summaryValue);

} // namespace minori::sums
