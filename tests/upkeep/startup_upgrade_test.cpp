// The once-per-installation fills: each runs once per data folder, its mark kept inside it.
#include "upkeep/startup_upgrade.h"
#include "store/upgrade_marks.h"
#include "upkeep_fixture.h"

#include <gtest/gtest.h>

using namespace upkeep;

TEST(StartupUpgrade, FillsRunOnceAndTheirMarksStayWithTheData)
{
    UpkeepHome home;
    home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送先CODE, 日付, 年月) VALUES "
                                  "('0000009901', '00000099', '01', 'NOBODY', '2001-01-01', '2001/01')"));
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No) VALUES ('00000098')"));   // no date
    home.db().exec(QStringLiteral("DELETE FROM dverup"));   // a folder from before the marks
    EXPECT_TRUE(runOnceTasks(home.db()));
    // Postal codes from the recipient customer; a recipient that is no customer keeps its own.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送先郵便番号 FROM djumei WHERE 伝行No='0000000101'")), QStringLiteral("530-0001"));
    EXPECT_TRUE(home.db().scalar(QStringLiteral("SELECT 送先郵便番号 FROM djumei WHERE 伝行No='0000009901'")).isNull());
    // Year and month from the date; lines from their slip; a line without slip emptied.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 年||' '||年月 FROM djuden WHERE 伝票No='00000002'")), QStringLiteral("2026 2026/12"));
    EXPECT_TRUE(home.db().scalar(QStringLiteral("SELECT 年月 FROM djuden WHERE 伝票No='00000098'")).isNull());
    EXPECT_EQ(home.text(QStringLiteral("SELECT 日付||' '||年||' '||年月 FROM djumei WHERE 伝行No='0000000301'")),
              QStringLiteral("2027-01-01 2027 2027/01"));
    EXPECT_TRUE(home.db().scalar(QStringLiteral("SELECT coalesce(日付, 年, 年月) FROM djumei WHERE 伝行No='0000009901'")).isNull());
    EXPECT_TRUE(store::upgradeMarkDone(home.db(), postalCodesMark()));
    EXPECT_TRUE(store::upgradeMarkDone(home.db(), yearMonthMark()));

    // Done once: a later change is not overwritten at the next start.
    home.db().exec(QStringLiteral("UPDATE djumei SET 送先郵便番号='999-9999' WHERE 伝行No='0000000101'"));
    EXPECT_FALSE(runOnceTasks(home.db()));
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送先郵便番号 FROM djumei WHERE 伝行No='0000000101'")), QStringLiteral("999-9999"));

    // The developer entry runs the postal fill whatever the mark says.
    EXPECT_EQ(fillRecipientPostalCodes(home.db()), 4);
    EXPECT_EQ(home.text(QStringLiteral("SELECT 送先郵便番号 FROM djumei WHERE 伝行No='0000000101'")), QStringLiteral("530-0001"));
}

TEST(StartupUpgrade, AFreshFolderIsMarkedAtItsFirstRun)
{
    TempHome home;
    EXPECT_TRUE(runOnceTasks(home.db()));
    EXPECT_FALSE(runOnceTasks(home.db()));
}
