// The gift details of a line: their short form on the slip and the checks at the fields.
#include "common/gift_details.h"

#include <gtest/gtest.h>

using namespace minori::gift;

TEST(GiftDetails, TheShortFormShowsWhatIsSetAndLeavesOutTheRest)
{
    struct Case {
        Details d;
        QString kindName;
        QString shown;
    };
    const Case cases[] = {
        {{}, QString(), QString()},
        // 常温 is the ordinary kind and not worth showing.
        {{QString(), QString(), QString(), QDate(), QString(), QStringLiteral("常温")}, QString(), QString()},
        {{QStringLiteral("03"), QStringLiteral("山田"), QString(), QDate(2026, 12, 24), QStringLiteral("18-20"),
          QStringLiteral("冷蔵")},
         QStringLiteral("御歳暮"), QStringLiteral("御歳暮 山田 / 12/24 18-20 / 冷蔵")},
        {{QString(), QString(), QStringLiteral("化粧箱"), QDate(), QStringLiteral("午前中"), QString()}, QString(),
         QStringLiteral("化粧箱 / 午前中")},
        // A kind the master no longer has shows its code rather than nothing.
        {{QStringLiteral("99"), QString(), QString(), QDate(), QString(), QStringLiteral("冷凍")}, QString(),
         QStringLiteral("99 / 冷凍")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(c.d, c.kindName), c.shown) << c.shown.toStdString();
    EXPECT_TRUE(Details{}.isEmpty());
    EXPECT_TRUE((Details{QString(), QString(), QString(), QDate(), QString(), QStringLiteral("常温")}.isEmpty()));
}

TEST(GiftDetails, FieldChecksSayWhatIsWrong)
{
    EXPECT_TRUE(checkNoshiName(QString(15, QChar(u'山'))).isEmpty());        // 30 bytes fit
    EXPECT_FALSE(checkNoshiName(QString(16, QChar(u'山'))).isEmpty());       // 32 do not
    EXPECT_TRUE(checkNoshiName(QStringLiteral("YAMADA TARO 123456789012345678")).isEmpty());
    EXPECT_FALSE(checkNoshiName(QStringLiteral("山田🍎")).isEmpty());        // outside code page 932

    const QDate slip(2026, 12, 13);
    EXPECT_TRUE(checkDeliveryDate(QDate(2026, 12, 13), slip).isEmpty());
    EXPECT_FALSE(checkDeliveryDate(QDate(2026, 12, 12), slip).isEmpty());
    EXPECT_TRUE(checkDeliveryDate(QDate(), slip).isEmpty());

    EXPECT_EQ(parseDeliveryDate(QStringLiteral("2026/12/24"), slip), QDate(2026, 12, 24));
    EXPECT_EQ(parseDeliveryDate(QStringLiteral("２０２６１２２４"), slip), QDate(2026, 12, 24));
    EXPECT_EQ(parseDeliveryDate(QStringLiteral("12/24"), slip), QDate(2026, 12, 24));
    EXPECT_FALSE(parseDeliveryDate(QStringLiteral("2026/02/30"), slip).isValid());
    EXPECT_FALSE(parseDeliveryDate(QStringLiteral("2026/12"), slip).isValid());    // a month, not 2026/01/02
    EXPECT_FALSE(parseDeliveryDate(QStringLiteral("あした"), slip).isValid());
}
