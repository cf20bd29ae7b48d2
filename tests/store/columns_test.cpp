// Every typed name of a settings or table column is a column of its table: a misspelt name
// would read back as its own text (SQLite takes an unknown quoted name for a string).
#include "store/color_columns.h"
#include "store/columns.h"
#include "store/gift_columns.h"
#include "store/tables.h"

#include <gtest/gtest.h>

TEST(TypedColumns, EveryNameIsAColumnOfItsTable)
{
    const store::TableDef *system = store::findTable(QStringLiteral("system"));
    const store::TableDef *custom = store::findTable(QStringLiteral("mcustom"));
    ASSERT_TRUE(system && custom);
    for (const store::SystemColumn &c : store::systemColumnsRead())
        EXPECT_TRUE(system->column(c.name())) << c.name().toStdString();
    for (const store::CustomColumn &c : store::customColumnsRead())
        EXPECT_TRUE(custom->column(c.name())) << c.name().toStdString();
    EXPECT_FALSE(system->column(QStringLiteral("カスタマイズNO")));    // the name once read here by mistake
    // The gift details and the rates by line, on every table that holds them.
    for (const char16_t *table : {u"djumei", u"ijumei", u"tjumeihist"})
        for (const store::LineColumn &c : store::lineGiftColumns())
            EXPECT_TRUE(store::findTable(QString::fromUtf16(table))->column(c.name())) << c.name().toStdString();
    for (const store::ProductColumn &c : store::productGiftColumns())
        EXPECT_TRUE(store::findTable(QStringLiteral("msyohin"))->column(c.name())) << c.name().toStdString();
    for (const store::SlipColumn &c : store::slipRateColumns())
        EXPECT_TRUE(store::findTable(QStringLiteral("djuden"))->column(c.name())) << c.name().toStdString();
    EXPECT_TRUE(system->column(store::col::system::shippingFeeTax.name()));
}

TEST(TypedColumns, EveryColourSchemeNameIsAColumnOfMcolor)
{
    const store::TableDef *mcolor = store::findTable(QStringLiteral("mcolor"));
    ASSERT_TRUE(mcolor);
    for (const store::ColorColumn &c : store::colorColumnsRead())
        EXPECT_TRUE(mcolor->column(c.name())) << c.name().toStdString();
    EXPECT_EQ(store::colorValueColumns().size(), 13);
    for (const store::ShippedScheme &s : store::shippedColorSchemes())
        EXPECT_EQ(s.colors.size(), 13) << s.name.toStdString();
}
