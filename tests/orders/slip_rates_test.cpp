// Totals by tax rate: one rate exactly as ever, two rates truncated once per rate, the
// discount divided between the rates, and the three rules for the shipping fee.
#include "orders/slip_rates.h"
#include "orders/slip_work.h"
#include "slip_fixture.h"
#include "store/columns.h"
#include "store/gift_columns.h"

#include <gtest/gtest.h>

using namespace orders;

namespace {
LineMoney line(qint64 amount, std::optional<double> rate = std::nullopt) { return {amount, rate}; }
} // namespace

// A slip of one rate with the fee not taxed is what it always was, whatever its lines.
TEST(SlipRates, OneRateComputesAsEver)
{
    const struct {
        QList<LineMoney> lines;
        double slipRate;
        qint64 fee, discount, advance;
    } cases[] = {
        {{line(1299)}, 8, 700, 2, 100},                      // 103 tax, 2,102, billed 2,000
        {{line(333), line(333), line(333)}, 8, 0, 0, 0},     // 79, not 26 × 3
        {{line(1000, 10), line(2345, 10)}, 8, 500, 45, 0},   // every line's own 10 %
        {{line(1000), line(-400)}, 10, 0, 600, 0},           // a return line
        {{}, 8, 700, 0, 0},                                  // no goods
        {{line(999'999'999'999LL)}, 8, 0, 0, 0},
        {{line(1000), line(500, 10), line(-500, 10)}, 8, 0, 100, 0},   // a rate that nets to 0 is none
    };
    for (const auto &c : cases) {
        const auto got = computeRateTotals(c.lines, c.slipRate, c.fee, ShippingFeeTax::NotTaxed, c.discount, c.advance);
        ASSERT_TRUE(got);
        qint64 body = 0;
        for (const LineMoney &l : c.lines)
            body += l.amount;
        const double rate = !c.lines.isEmpty() && c.lines[0].rate ? *c.lines[0].rate : c.slipRate;
        const auto ever = computeTotals(body, c.fee, rate, c.discount, c.advance);
        ASSERT_TRUE(ever);
        EXPECT_EQ(got->body, ever->body) << body;
        EXPECT_EQ(got->tax, ever->tax) << body;
        EXPECT_EQ(got->shipping, ever->shipping) << body;
        EXPECT_EQ(got->total, ever->total) << body;
        EXPECT_EQ(got->billed, ever->billed) << body;
        EXPECT_LE(got->rates.size(), 1);
        EXPECT_TRUE(rateColumns(*got)[0].second.isNull());
    }
    const auto example = computeRateTotals({line(1299)}, 8, 700, ShippingFeeTax::NotTaxed, 2, 100);
    EXPECT_EQ(example->tax, 103);
    EXPECT_EQ(example->billed, 2000);
}

// Each rate's taxable amount and tax, and the slip's sums; each case chosen so that a nearby
// wrong rule (tax by line, the discount left out or split otherwise, the fee's net rounded up
// or its tax taken apart from its rate) gives another answer.
TEST(SlipRates, TwoRatesAreTruncatedOncePerRateAfterTheirShareOfTheDiscount)
{
    struct Part {
        double rate;
        qint64 net, discount, taxable, tax;
    };
    const struct {
        const char *what;
        QList<LineMoney> lines;
        qint64 fee;
        ShippingFeeTax rule;
        qint64 discount;
        QList<Part> parts;
        qint64 tax, shipping, total, billed;
    } cases[] = {
        {"per rate, not per line (8 %: 3 × 333, 10 %: 2 × 55)",
         {line(333), line(55, 10), line(333), line(55, 10), line(333)}, 0, ShippingFeeTax::NotTaxed, 0,
         {{8, 999, 0, 999, 79}, {10, 110, 0, 110, 11}}, 90, 0, 1199, 1199},
        {"discount by net totals, the rest to the larger",
         {line(1000), line(2006, 10)}, 0, ShippingFeeTax::NotTaxed, 100,
         {{8, 1000, 33, 967, 77}, {10, 2006, 67, 1939, 193}}, 270, 0, 3276, 3176},
        {"the rest to the larger when it is the reduced rate",
         {line(2006), line(1000, 10)}, 0, ShippingFeeTax::NotTaxed, 100,
         {{8, 2006, 67, 1939, 155}, {10, 1000, 33, 967, 96}}, 251, 0, 3257, 3157},
        {"fee not taxed stays out of the rates", {line(1000), line(500, 10)}, 1000, ShippingFeeTax::NotTaxed, 0,
         {{8, 1000, 0, 1000, 80}, {10, 500, 0, 500, 50}}, 130, 1000, 2630, 2630},
        {"fee 10 % added: a second rate of its own", {line(1000)}, 1000, ShippingFeeTax::Added, 0,
         {{8, 1000, 0, 1000, 80}, {10, 1000, 0, 1000, 100}}, 180, 1000, 2180, 2180},
        {"fee 10 % included: its net 1000 × 100 / 110 = 909, taxed with its rate", {line(1000)}, 1000,
         ShippingFeeTax::Included, 0, {{8, 1000, 0, 1000, 80}, {10, 909, 0, 909, 90}}, 170, 909, 2079, 2079},
        {"fee added joins the 10 % goods and shares the discount", {line(3000), line(1005, 10)}, 995,
         ShippingFeeTax::Added, 400, {{8, 3000, 240, 2760, 220}, {10, 2000, 160, 1840, 184}}, 404, 995, 5404, 5004},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = computeRateTotals(c.lines, 8, c.fee, c.rule, c.discount, 0);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->rates.size(), c.parts.size());
        for (int i = 0; i < c.parts.size(); ++i) {
            const RatePart &p = t->rates[i];
            const Part &e = c.parts[i];
            EXPECT_EQ(p.rate, e.rate);
            EXPECT_EQ(p.net(), e.net) << e.rate;
            EXPECT_EQ(p.discount, e.discount) << e.rate;
            EXPECT_EQ(p.taxable, e.taxable) << e.rate;
            EXPECT_EQ(p.tax, e.tax) << e.rate;
        }
        EXPECT_EQ(t->tax, c.tax);
        EXPECT_EQ(t->shipping, c.shipping);
        EXPECT_EQ(t->total, c.total);
        EXPECT_EQ(t->billed, c.billed);
        EXPECT_EQ(t->total, t->body + t->tax + t->shipping);
        // The header's columns: the reduced rate first.
        const auto cols = rateColumns(*t);
        EXPECT_EQ(cols[0].first, store::col::slip::reducedNet.name());
        EXPECT_EQ(cols[0].second.toLongLong(), c.parts[0].taxable);
        EXPECT_EQ(cols[1].second.toLongLong(), c.parts[0].tax);
        EXPECT_EQ(cols[2].second.toLongLong(), c.parts[1].taxable);
        EXPECT_EQ(cols[3].second.toLongLong(), c.parts[1].tax);
    }
}

// A fee that holds its tax, with goods of the same rate: one rate, its net taking the fee's
// net; the discount stays out of the tax as for every slip of one rate.
TEST(SlipRates, OneRateWithATaxedFee)
{
    const auto t = computeRateTotals({line(1000, 10)}, 10, 550, ShippingFeeTax::Included, 50, 0);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rates.size(), 1);
    EXPECT_EQ(t->rates[0].net(), 1500);
    EXPECT_EQ(t->tax, 150);
    EXPECT_EQ(t->shipping, 500);
    EXPECT_EQ(t->total, 1650);
    EXPECT_EQ(t->billed, 1600);
    EXPECT_EQ(feeNetOfIncluded(1100), 1000);
    EXPECT_EQ(feeNetOfIncluded(1099), 999);   // 999.09
    EXPECT_EQ(feeNetOfIncluded(-1000), -909);
    EXPECT_EQ(shippingFeeTaxOf(QVariant()), ShippingFeeTax::NotTaxed);
    EXPECT_EQ(shippingFeeTaxOf(2), ShippingFeeTax::Included);
    EXPECT_EQ(shippingFeeTaxOf(7), ShippingFeeTax::NotTaxed);
}

// The work table's lines carry their rates and the company's rule is read from its settings.
TEST(SlipRates, TheWorkLinesTakeTheirRatesAndTheCompanysRule)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    const QString rate = store::col::line::taxRate.name();
    w.setValues("01", {{QStringLiteral("単価"), 333}, {QStringLiteral("数量"), 3}, {QStringLiteral("送料"), 1000}});
    w.setValues("02", {{QStringLiteral("単価"), 55}, {QStringLiteral("数量"), 2}, {rate, 10}});
    auto t = w.RecalcTotals(8, 0, 0);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rates.size(), 2);
    EXPECT_EQ(t->tax, 79 + 11);
    EXPECT_EQ(t->shipping, 1000);
    store::setSystemValue(home.db(), store::col::system::shippingFeeTax, 2);
    t = w.RecalcTotals(8, 0, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rates[1].net(), 110 + 909);
    EXPECT_EQ(t->tax, 79 + 101);
    EXPECT_EQ(t->shipping, 909);
    // A third rate cannot be stored: said with the rates.
    w.setValues("02", {{rate, 5}});
    t = w.RecalcTotals(8, 0, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rates.size(), 3);
    EXPECT_TRUE(msgTooManyRates(*t).startsWith(QStringLiteral("税率が3種類あります（5%、8%、10%）")))
        << msgTooManyRates(*t).toStdString();
}

// "100未満値引" and the like make the bill a full amount on a slip of two rates too, though the
// discount lowers the tax; on a slip of one rate the discount is the total's rest, as ever.
TEST(SlipRates, RoundingDiscountsLeaveAFullBill)
{
    const struct {
        QList<LineMoney> lines;
        qint64 below, discount, billed;
    } cases[] = {
        {{line(12000)}, 100, 60, 12900},                           // one rate: 12,960 % 100
        {{line(12000)}, 1000, 960, 12000},
        {{line(1000), line(500, 10)}, 100, 27, 1600},              // 1,630: 30 would lower the tax by 3
        {{line(1000), line(500, 10)}, 0, 0, 1630},
        {{line(3333), line(4444, 10)}, 1000, -1, 8000},            // 8,487 → 8,000 exactly
        {{line(45), line(46, 10)}, 100, 91, 0},                    // 98 would bill -7
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.below);
        auto totalWith = [&](qint64 d) {
            return computeRateTotals(c.lines, 8, 0, ShippingFeeTax::NotTaxed, d, 0)->total;
        };
        const qint64 d = roundingDiscount(c.below, totalWith);
        if (c.discount >= 0)
            EXPECT_EQ(d, c.discount);
        EXPECT_EQ(totalWith(d) - d, c.billed);
        if (d > 0)   // the smallest that does it
            EXPECT_GT(totalWith(d - 1) - (d - 1), c.billed);
    }
}
