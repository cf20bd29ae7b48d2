#pragma once
// Slips and lines for the sums, and the totals the sums must come to, worked out here row by
// row from the tables read plainly (never by the statements under test).
#include "store/database.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <ostream>

namespace sums_test {

inline QString u8(const char *s) { return QString::fromUtf8(s); }

struct SlipRow {
    const char *no;
    QVariant date, month, year;   // 日付, 年月, 年 (null or text)
    qint64 body, shipping, discount, billed;
    QVariant paid, kind;          // 入金, 入金種別code
    QVariant payDate = {};
};
struct LineRow {
    const char *slip;
    int line;
    const char *product;
    int quantity;
    qint64 amount;
};

// Products P1 (果物), P2 (野菜), P3 (a classification missing from msyobun); X9 is on lines
// only. Payment kinds 01 and 02.
void seedSmall(store::Database &db);

struct Sums {
    qint64 slips = 0, body = 0, shipping = 0, discount = 0, billed = 0;
    qint64 quantity = 0, amount = 0;
    bool operator==(const Sums &o) const = default;
};
inline void PrintTo(const Sums &s, std::ostream *os)
{
    *os << "{slips " << s.slips << " body " << s.body << " shipping " << s.shipping << " discount " << s.discount
        << " billed " << s.billed << " qty " << s.quantity << " amount " << s.amount << "}";
}
struct Expected {
    QMap<QString, Sums> summary;                       // by period value, blank ""
    QMap<QString, QMap<QString, Sums>> byProduct;      // period → 品番
    QMap<QString, QMap<QString, Sums>> byClass;        // period → 分類code
    QMap<QString, QMap<QString, Sums>> byKind;         // period → 入金種別code (payments)
};
// kind 1 sales, 2 payments; period 1 day, 2 month, 3 year.
Expected expectedSums(store::Database &db, int kind, int period);

} // namespace sums_test
