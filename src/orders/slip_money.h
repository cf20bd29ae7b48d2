#pragma once
// Money on a slip: whole yen in 64-bit integers. Typed amounts are read strictly (a
// fraction or a text that is not a number is refused, never rounded), and the consumption
// tax is computed exactly: rate × net / 100 truncated toward zero.
#include <QString>
#include <QVariant>
#include <optional>

namespace orders {

// What a typed number may be.
enum class NumberKind { Money, Quantity };

struct ParsedNumber {
    std::optional<qint64> value;   // nothing for a blank text (when accepted) or an error
    QString error;                 // empty when accepted
    bool ok() const { return error.isEmpty(); }
};

// Reads a typed whole number: ASCII or full-width digits, an optional minus sign and
// thousands commas. Blank gives no value. A fraction, any other character or a value
// beyond the kind's range gives the error text for the user ("%1" is the caption).
ParsedNumber parseWholeNumber(const QString &text, NumberKind kind, const QString &caption);

// rate × net × 0.01 truncated toward zero, exactly (the rate is taken to four decimals).
qint64 taxOf(double ratePercent, qint64 net);

// a × b, or nothing when the product would not fit in 64 bits.
std::optional<qint64> multiplied(qint64 a, qint64 b);
std::optional<qint64> added(qint64 a, qint64 b);

// The money value of a stored column: null or blank counts as 0.
qint64 moneyOf(const QVariant &v);

// Totals of a slip.
struct Totals {
    qint64 body = 0;       // 本体価格: sum of line amounts
    qint64 tax = 0;        // 消費税
    qint64 shipping = 0;   // 送料: sum of line shipping fees (untaxed)
    qint64 total = 0;      // 合計金額
    qint64 billed = 0;     // 請求金額 = total − discount − advance
};
// Totals from the sums of the lines; nothing when a sum would not fit.
std::optional<Totals> computeTotals(qint64 body, qint64 shipping, double ratePercent, qint64 discount, qint64 advance);

} // namespace orders
