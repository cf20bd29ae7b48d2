#include "common/prompter.h"
#include "store/custom_number.h"
#include "orders/tf_mcustom.h"
#include "temp_home.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace minori;
using store::CustomNumber;
using store::ForgetCustomNumber;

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

// The settings screen shows the stored number, stores a change on OK only, and the running
// program keeps the number it read until the next start.
TEST(TfMCustom, StoresTheChosenNumberOnOkOnly)
{
    TempHome home;
    ScopedRecordingPrompter p;
    ForgetCustomNumber();
    home.db().exec(QStringLiteral("UPDATE mcustom SET カスタムNO=2"));
    EXPECT_EQ(CustomNumber(), 2);
    TfMCustom s;
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("カスタム（特別注文）"));
    EXPECT_EQ(s.chosen(), 2);
    s.item(1)->click();
    s.reject();    // "閉じる": nothing stored
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT カスタムNO FROM mcustom")).toInt(), 2);
    s.show();
    EXPECT_EQ(s.chosen(), 2);
    s.item(1)->click();
    s.ok();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT カスタムNO FROM mcustom")).toInt(), 1);
    EXPECT_EQ(CustomNumber(), 2);    // counts from the next start
    // An empty table gets its row.
    home.db().exec(QStringLiteral("DELETE FROM mcustom"));
    s.show();
    EXPECT_EQ(s.chosen(), -1);
    s.item(0)->click();
    s.ok();
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNT(*)||'/'||カスタムNO FROM mcustom")).toString(), QStringLiteral("1/0"));
    EXPECT_TRUE(p.shown().empty()) << p.texts().join(u'|').toStdString();
    ForgetCustomNumber();
}
