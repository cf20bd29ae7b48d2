#include "orders/custom_number.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace minori;

// The number is read once per run: a change in the table counts only after a new start.
TEST(CustomNumber, IsReadOnceAndKeptForTheRun)
{
    TempHome home;
    ForgetCustomNumber();
    home.db().exec(QStringLiteral("UPDATE mcustom SET カスタムNO=1"));
    EXPECT_EQ(CustomNumber(), 1);
    home.db().exec(QStringLiteral("UPDATE mcustom SET カスタムNO=2"));
    EXPECT_EQ(CustomNumber(), 1);
    ForgetCustomNumber();    // as at the next start
    EXPECT_EQ(CustomNumber(), 2);
    ForgetCustomNumber();
}

TEST(CustomNumber, MissingRowOrTableMeansNone)
{
    TempHome home;
    struct Case {
        const char *setup;
    } cases[] = {{"DELETE FROM mcustom"}, {"UPDATE mcustom SET カスタムNO=NULL"}, {"DROP TABLE mcustom"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup);
        home.db().exec(QString::fromUtf8(c.setup));
        ForgetCustomNumber();
        EXPECT_EQ(CustomNumber(), 0);
    }
    ForgetCustomNumber();
}
