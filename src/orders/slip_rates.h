#pragma once
// The totals of a slip whose lines may carry tax rates of their own (8 % food, 10 % the rest),
// as a qualified invoice needs them: each rate's net total, and its tax truncated once per rate.
//
// The rules, in order:
// - A line's rate is its own, or the slip's rate when it has none. Lines are grouped by rate;
//   a rate whose net total is 0 is no rate of the slip.
// - The shipping fee, by the company's rule: not taxed (it stays out of every rate); 10 %
//   added (the fee is a net amount of the 10 % rate); 10 % included (the fee already holds its
//   tax: its net is fee × 100 / 110 truncated toward zero, so the customer never pays more
//   than the fee typed, and that net joins the 10 % rate, whose tax is then taken once over
//   the whole rate). 送料 of the totals is the fee's net, so that 本体価格 + 消費税 + 送料 is
//   always 合計金額.
// - One rate (or none): the tax is rate × net truncated, the discount left out of it, exactly
//   as a slip has always been computed; with the fee not taxed that is computeTotals.
// - Two rates or more: the discount is divided between the rates in proportion to their net
//   totals, each share truncated, and what the truncation leaves goes to the rate with the
//   larger net total (on equal totals the higher rate); each rate's taxable amount is its net
//   total less its share, and its tax is rate × taxable amount truncated, once per rate.
//   消費税 is the sum of those taxes.
// - 合計金額 = 本体価格 + 消費税 + 送料, 請求金額 = 合計金額 − 値引 − 内金, as ever.
#include "slip_money.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace orders {

// How the shipping fee is taxed (the company's setting 送料消費税区分).
enum class ShippingFeeTax { NotTaxed = 0, Added = 1, Included = 2 };
// The stored setting; null or a value not known counts as not taxed.
ShippingFeeTax shippingFeeTaxOf(const QVariant &stored);
// The rate of a taxed shipping fee, percent.
constexpr double kShippingFeeRate = 10;

// The net of a fee that holds 10 % tax: fee × 100 / 110, truncated toward zero.
qint64 feeNetOfIncluded(qint64 fee);

struct LineMoney {
    qint64 amount = 0;              // 金額
    std::optional<double> rate;     // 税率; none: the slip's
};

// One rate of a slip.
struct RatePart {
    double rate = 0;          // percent
    qint64 goods = 0;         // the line amounts of this rate
    qint64 shipping = 0;      // the shipping fee's net, when it is taxed at this rate
    qint64 discount = 0;      // the share of the discount (only when the slip has two rates or more)
    qint64 taxable = 0;       // goods + shipping − discount
    qint64 tax = 0;           // rate × taxable, truncated
    qint64 net() const { return goods + shipping; }
};

struct RateTotals : Totals {
    QList<RatePart> rates;    // by rate, lowest first
    bool split() const { return rates.size() > 1; }
};

// Nothing when a sum would not fit in 64 bits.
std::optional<RateTotals> computeRateTotals(const QList<LineMoney> &lines, double slipRate, qint64 shippingFee,
                                            ShippingFeeTax rule, qint64 discount, qint64 advance);

// The discount of the commands "100未満値引" and the like: the part of the total (without a
// discount) below a full `below` yen. On a slip of two rates the discount lowers the tax and
// with it the total, so the discount is made smaller until the bill (before 内金) is that full
// amount, or the nearest below it when truncation skips it. totalWith(discount) gives
// 合計金額 with that discount. A slip of one rate gets total % below, as ever.
qint64 roundingDiscount(qint64 below, const std::function<qint64(qint64 discount)> &totalWith);

// The per-rate columns of the slip's header: for a slip of two rates the lower rate's taxable
// amount and tax as the reduced rate's, the higher's as the standard rate's; all four null for
// a slip of one rate (its rate is 消費税率, its tax 消費税).
QList<QPair<QString, QVariant>> rateColumns(const RateTotals &t);
// A slip of more than two rates cannot be stored: "%1" lists them.
QString msgTooManyRates(const RateTotals &t);

} // namespace orders
