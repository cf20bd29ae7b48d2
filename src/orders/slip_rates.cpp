#include "slip_rates.h"

#include "store/gift_columns.h"

#include <QStringList>
#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <map>

namespace orders {

ShippingFeeTax shippingFeeTaxOf(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return ShippingFeeTax::NotTaxed;
    bool ok = false;
    const int v = stored.toInt(&ok);
    if (ok && v == int(ShippingFeeTax::Added))
        return ShippingFeeTax::Added;
    if (ok && v == int(ShippingFeeTax::Included))
        return ShippingFeeTax::Included;
    return ShippingFeeTax::NotTaxed;
}

qint64 feeNetOfIncluded(qint64 fee)
{
    // fee × 100 / 110 = fee × 10 / 11; a fee too large to multiply is divided first (its
    // truncation then differs by less than a yen in ten).
    qint64 tenfold;
    if (qMulOverflow(fee, qint64(10), &tenfold))
        return fee / 11 * 10 + (fee % 11) * 10 / 11;
    return tenfold / 11;
}

std::optional<RateTotals> computeRateTotals(const QList<LineMoney> &lines, double slipRate, qint64 shippingFee,
                                            ShippingFeeTax rule, qint64 discount, qint64 advance)
{
    RateTotals t;
    // The rates by ten-thousandths of a percent, so that 8 and 8.0000001 are one rate.
    std::map<qint64, RatePart> parts;
    auto partOf = [&parts](double rate) -> RatePart & {
        const qint64 key = std::isfinite(rate) ? std::llround(rate * 10000.0) : 0;
        RatePart &p = parts[key];
        p.rate = std::isfinite(rate) ? rate : 0;
        return p;
    };
    for (const LineMoney &l : lines) {
        const auto body = added(t.body, l.amount);
        if (!body)
            return std::nullopt;
        t.body = *body;
        RatePart &p = partOf(l.rate ? *l.rate : slipRate);
        const auto goods = added(p.goods, l.amount);
        if (!goods)
            return std::nullopt;
        p.goods = *goods;
    }

    t.shipping = rule == ShippingFeeTax::Included ? feeNetOfIncluded(shippingFee) : shippingFee;
    if (rule != ShippingFeeTax::NotTaxed && t.shipping != 0)
        partOf(kShippingFeeRate).shipping = t.shipping;

    qint64 netSum = 0;
    for (const auto &[key, p] : parts) {
        if (!added(p.goods, p.shipping))
            return std::nullopt;
        if (p.net() == 0)
            continue;
        const auto sum = added(netSum, p.net());
        if (!sum)
            return std::nullopt;
        netSum = *sum;
        t.rates << p;
    }

    if (t.rates.size() > 1) {
        // The discount by the rates' net totals; the truncation's rest to the larger part.
        qint64 given = 0;
        int larger = 0;
        for (int i = 0; i < t.rates.size(); ++i) {
            RatePart &p = t.rates[i];
            if (p.net() >= t.rates[larger].net())
                larger = i;
            if (netSum != 0) {
                const auto product = multiplied(discount, p.net());
                if (!product)
                    return std::nullopt;
                p.discount = *product / netSum;
            }
            given += p.discount;
        }
        t.rates[larger].discount += discount - given;
    }

    for (RatePart &p : t.rates) {
        if (qSubOverflow(p.net(), p.discount, &p.taxable))
            return std::nullopt;
        p.tax = taxOf(p.rate, p.taxable);
        const auto tax = added(t.tax, p.tax);
        if (!tax)
            return std::nullopt;
        t.tax = *tax;
    }

    // The totals as ever.
    const auto subtotal = computeTotals(t.body, t.shipping, 0, discount, advance);
    if (!subtotal)
        return std::nullopt;
    const auto total = added(subtotal->total, t.tax);
    if (!total)
        return std::nullopt;
    t.total = *total;
    if (qAddOverflow(subtotal->billed, t.tax, &t.billed))
        return std::nullopt;
    return t;
}

qint64 roundingDiscount(qint64 below, const std::function<qint64(qint64)> &totalWith)
{
    if (below <= 0)
        return 0;
    const qint64 total = totalWith(0);
    const qint64 hi = total % below;
    if (total <= 0 || hi == 0)
        return hi;
    const qint64 round = total - hi;
    // The bill less the full amount falls as the discount grows: at hi it is at most 0, at
    // lo (the discount less what it took off the tax) at least 0. The smallest discount in
    // between whose bill is not above the full amount.
    auto over = [&](qint64 d) { return totalWith(d) - d - round; };
    qint64 lo = std::max<qint64>(0, totalWith(hi) - round);
    qint64 top = hi;
    if (lo >= top)
        return hi;
    while (lo < top) {
        const qint64 mid = lo + (top - lo) / 2;
        if (over(mid) <= 0)
            top = mid;
        else
            lo = mid + 1;
    }
    return top;
}

QList<QPair<QString, QVariant>> rateColumns(const RateTotals &t)
{
    namespace slip = store::col::slip;
    const bool two = t.rates.size() == 2;
    auto v = [two, &t](int i, bool tax) {
        return two ? QVariant::fromValue(tax ? t.rates[i].tax : t.rates[i].taxable) : QVariant();
    };
    return {{slip::reducedNet.name(), v(0, false)},
            {slip::reducedTax.name(), v(0, true)},
            {slip::standardNet.name(), v(1, false)},
            {slip::standardTax.name(), v(1, true)}};
}

QString msgTooManyRates(const RateTotals &t)
{
    QStringList rates;
    for (const RatePart &p : t.rates)
        rates << QString::number(p.rate) + u'%';
    return QStringLiteral("税率が%1種類あります（%2）。\r1枚の伝票の税率は2種類までです。明細の税率を確かめてください。")
        .arg(t.rates.size())
        .arg(rates.join(QStringLiteral("、")));
}

} // namespace orders
