// The slip screen stores the totals by rate: a slip of two rates keeps each rate's taxable
// amount and tax, a slip of one rate keeps only its 消費税率 and 消費税 as ever.
#include "orders/tf_djuden.h"
#include "slip_fixture.h"
#include "slip_probe.h"
#include "store/company_settings.h"
#include "store/gift_columns.h"

#include <gtest/gtest.h>

using namespace minori;

namespace {
QString stored(SlipHome &home, const QString &slipNo)
{
    namespace slip = store::col::slip;
    return home.scalar(QStringLiteral("SELECT 消費税率||'/'||本体価格||'/'||消費税||'/'||送料||'/'||合計金額||'/'||請求金額||'|'||"
                                      "IFNULL(%1,'-')||'/'||IFNULL(%2,'-')||'/'||IFNULL(%3,'-')||'/'||IFNULL(%4,'-') "
                                      "FROM djuden WHERE 伝票No=?")
                           .arg(slip::reducedNet.name(), slip::reducedTax.name(), slip::standardNet.name(),
                                slip::standardTax.name()),
                       {slipNo});
}
} // namespace

TEST(TfDJudenRates, TwoRatesAreStoredByRateAndOneRateAsEver)
{
    SlipHome home;
    store::setSystemValueByName(home.db(), QStringLiteral("消費税率"), 8);
    const QString rate = store::col::line::taxRate.name();
    ScopedRecordingPrompter p;
    TfDJuden d;
    showActive(d);
    d.doNew();
    orders::SlipWork &w = SlipProbe(d).work();
    w.setValues("01", {{QStringLiteral("品名"), QStringLiteral("りんご")}, {QStringLiteral("単価"), 1000},
                       {QStringLiteral("数量"), 1}, {QStringLiteral("送料"), 1000}});
    w.setValues("02", {{QStringLiteral("品名"), QStringLiteral("化粧箱")}, {QStringLiteral("単価"), 500},
                       {QStringLiteral("数量"), 1}, {rate, 10}});
    d.query().field(QStringLiteral("値引金額")).setValue(100);
    ASSERT_TRUE(d.doPost());
    // 8 %: 1,000 less 67 (66 and the rest), 74; 10 %: 500 less 33, 46.
    const QString no = d.query().field(QStringLiteral("伝票No")).asString();
    EXPECT_EQ(stored(home, no), QStringLiteral("8.0/1500/120/1000/2620/2520|933/74/467/46"));

    // A copy (as the regular purchasers' screen makes one) is totalled by rate again.
    SlipProbe(d).CopySlip(no);
    ASSERT_TRUE(d.doPost());
    const QString copy = d.query().field(QStringLiteral("伝票No")).asString();
    EXPECT_NE(copy, no);
    EXPECT_EQ(stored(home, copy), QStringLiteral("8.0/1500/120/1000/2620/2520|933/74/467/46"));
    ASSERT_TRUE(d.query().locateExact(QStringLiteral("伝票No"), no));

    // The fee 10 % added: it joins the 10 % goods.
    store::setSystemValue(home.db(), store::col::system::shippingFeeTax, 1);
    d.doEdit();
    ASSERT_TRUE(d.doPost());
    // 8 %: 1,000 less 40 → 76; 10 %: 1,500 less 60 → 144.
    EXPECT_EQ(stored(home, no), QStringLiteral("8.0/1500/220/1000/2720/2620|960/76/1440/144"));

    // "100未満値引" on two rates: the bill is a full hundred though the discount lowers the tax.
    d.doEdit();
    SlipProbe(d).Discount(100);
    EXPECT_EQ(d.query().field(QStringLiteral("請求金額")).asInt64() % 100, 0);
    EXPECT_EQ(d.query().field(QStringLiteral("請求金額")).asInt64(), 2700);
    SlipProbe(d).Discount(0);
    d.query().field(QStringLiteral("値引金額")).setValue(100);
    ASSERT_TRUE(d.doPost());

    // Back to one rate: the per-rate columns are emptied, the discount leaves the tax alone.
    store::setSystemValue(home.db(), store::col::system::shippingFeeTax, 0);
    d.doEdit();
    SlipProbe(d).work().setValue("02", rate, QVariant());
    ASSERT_TRUE(d.doPost());
    EXPECT_EQ(stored(home, no), QStringLiteral("8.0/1500/120/1000/2620/2520|-/-/-/-"));

    // Three rates cannot be stored: said, and the slip stays as it was.
    d.doEdit();
    SlipProbe(d).work().setValue("02", rate, 10);
    SlipProbe(d).work().setValue("01", rate, 5);
    const auto added = SlipProbe(d).work().AppendLine();
    ASSERT_TRUE(added);
    SlipProbe(d).work().setValues(*added, {{QStringLiteral("品名"), QStringLiteral("みかん")}, {QStringLiteral("単価"), 300},
                                           {QStringLiteral("数量"), 1}});
    EXPECT_FALSE(d.doPost());
    EXPECT_TRUE(p.lastText().startsWith(QStringLiteral("税率が3種類あります（5%、8%、10%）"))) << p.lastText().toStdString();
    EXPECT_EQ(stored(home, no), QStringLiteral("8.0/1500/120/1000/2620/2520|-/-/-/-"));
    d.doCancel();
    d.reject();
}
