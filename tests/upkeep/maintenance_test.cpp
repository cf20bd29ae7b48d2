// Packing, full initialisation, old-slip deletion and the import of another data folder.
#include "upkeep/data_init.h"
#include "upkeep/data_pack.h"
#include "upkeep/import_all.h"
#include "upkeep/old_slips.h"
#include "store/session.h"
#include "upkeep_fixture.h"

#include <gtest/gtest.h>

using namespace upkeep;

// 3000 rows, each with two 200-character texts, make tjumeihist take most of the file, so emptying
// it must more than halve the file's size.
TEST(Pack, EmptiesTheSlipsWorkTablesKeepsWorkInProgressAndGivesTheSpaceBack)
{
    UpkeepHome home;
    const QString big(200, u'x');
    {
        store::Transaction tx(home.db());
        // All the rows go in under one transaction, committed once below.
        for (int i = 0; i < 3000; ++i)
            home.db().exec(QStringLiteral("INSERT INTO tjumeihist (伝行No, 品名, 住所1) VALUES (?, ?, ?)"),
                           {QString::number(i), big, big});
        home.db().exec(QStringLiteral("INSERT INTO ijumei (行No) VALUES ('01')"));
        // Work in progress of their own screens: an extraction's ticks, a half-read import.
        home.db().exec(QStringLiteral("INSERT INTO TTYUMONSUM (得意先CODE, 選択) VALUES ('00000001', '○')"));
        home.db().exec(QStringLiteral("INSERT INTO timport DEFAULT VALUES"));
        tx.commit();
    }
    // The WAL is checkpointed and truncated before each size is read, so only the main file's
    // pages are measured and no frames still waiting in the log.
    home.db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 before = QFileInfo(store::Session::dataBasePath()).size();
    packData(home.db());
    home.db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    EXPECT_LT(QFileInfo(store::Session::dataBasePath()).size(), before / 2);
    EXPECT_EQ(home.count(QStringLiteral("tjumeihist")), 0);
    EXPECT_EQ(home.count(QStringLiteral("ijumei")), 0);
    // TTYUMONSUM and timport keep their one row each, while tjumeihist and ijumei are emptied;
    // slips and customers stay at the fixture's three.
    EXPECT_EQ(home.count(QStringLiteral("TTYUMONSUM")), 1);
    EXPECT_EQ(home.count(QStringLiteral("timport")), 1);
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 3);
    EXPECT_EQ(home.count(QStringLiteral("mtokui")), 3);
}

TEST(DataInit, ReseedsEveryTableAsAFreshFolderKeepingLayoutsAndCounters)
{
    UpkeepHome home;
    // The counters, the printer adjustments and flags, mcustom and a new product are all changed
    // first, so each check below shows initialisation putting them back.
    home.db().exec(QStringLiteral("UPDATE Counter SET COUNTER=57"));
    home.db().exec(QStringLiteral("UPDATE printer SET 左余白調整=1.5, 上余白調整=-2, 設計画面表示=1, 印刷時ダイアログ表示=1"));
    home.db().exec(QStringLiteral("UPDATE mcustom SET カスタムNO=1"));
    home.db().exec(QStringLiteral("INSERT INTO msyohin (品番) VALUES ('A1')"));
    // Initialisation keeps the printer layouts themselves, so their number is taken now and
    // compared at the end.
    const int layouts = home.count(QStringLiteral("printer"));
    initialiseAllData(home.db());

    // What a fresh data folder holds, table by table (the printer layouts and counters apart).
    TempHome fresh;   // the session now stands on the fresh folder
    // For each table that initialisation does not keep: its rows, every value followed by '|', in
    // the order of the first column.
    QMap<QString, QString> want;
    for (const QString &t : dataTables()) {
        if (keptByInitialisation(t))
            continue;
        store::Statement st = fresh.db().prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t));
        QString rows;
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                rows += st.value(i).toString() + u'|';
        want.insert(t, rows);
    }
    // The session stood on the fresh folder; reopening the initialised one lets its tables be read
    // in the same form and compared.
    store::Session::openExisting(home.path());
    for (const QString &t : want.keys()) {
        store::Statement st = home.db().prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(t));
        QString rows;
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                rows += st.value(i).toString() + u'|';
        EXPECT_EQ(rows, want.value(t)) << t.toStdString();
    }
    EXPECT_EQ(home.count(QStringLiteral("printer")), layouts);
    // A sum of zero means every layout's margin adjustments and both display flags are back at
    // zero.
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT SUM(abs(左余白調整)+abs(上余白調整)+設計画面表示+印刷時ダイアログ表示) FROM printer")).toDouble(), 0.0);
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT SUM(COUNTER) FROM Counter")).toInt(), 0);
    // Two counter rows, both back to zero from 57.
    EXPECT_EQ(home.count(QStringLiteral("Counter")), 2);
    // mtokui ends with the one take-away customer.
    EXPECT_EQ(home.text(QStringLiteral("SELECT 得意先名 FROM mtokui")), QStringLiteral("お持ち帰り"));
}

TEST(OldSlips, TheCutoffIsTheLastDayOfTheChosenMonth)
{
    // Only yyyy/MM with a month from 01 to 12 gives a date: 2024/02 gives 2024-02-29 (a leap
    // year), 2023/02 gives 2023-02-28; a one-digit month, letters or a hyphen give none.
    const struct {
        const char *month;
        const char *cutoff;   // empty: no date
    } cases[] = {
        {"2026/12", "2026-12-31"}, {"2026/11", "2026-11-30"}, {"2024/02", "2024-02-29"}, {"2023/02", "2023-02-28"},
        {"2027/01", "2027-01-31"}, {"", ""},                  {"2026/13", ""},           {"2026/00", ""},
        {"2026/1", ""},            {"abcd/ef", ""},           {"2026-12", ""},
    };
    for (const auto &c : cases) {
        const auto d = monthCutoff(QString::fromLatin1(c.month));
        // No date becomes an empty string, which matches the cases with an empty cutoff.
        EXPECT_EQ(d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString(), QString::fromLatin1(c.cutoff)) << c.month;
    }
}

// Lines go with their slip, whatever their own date says; tracking numbers go with their lines.
TEST(OldSlips, DeletesSlipsTheirLinesAndTrackingNumbersUpToTheCutoff)
{
    UpkeepHome home;
    home.db().exec(QStringLiteral("UPDATE djumei SET 日付=NULL WHERE 伝行No='0000000101'"));         // old slip, blank line date
    home.db().exec(QStringLiteral("UPDATE djumei SET 日付='2001-01-01' WHERE 伝行No='0000000301'"));   // new slip, old line date
    const OldSlipDeletion r = deleteSlipsUpTo(home.db(), QDate(2026, 12, 31));
    EXPECT_EQ(r.slips, 2);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.keyedRows, 3);
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝票No) FROM djuden")), QStringLiteral("00000003"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝行No) FROM djumei")), QStringLiteral("0000000301"));
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝行No) FROM dokurino")), QStringLiteral("0000000301"));
}

TEST(ImportAll, TakesEveryTableOfAnotherFolderByColumnName)
{
    // The source folder differs from a fresh one: an adjusted layout, an extra layout, no dokurino
    // table and an extra column in mtokui.
    UpkeepHome other;   // the folder to import from, made first and then left
    other.db().exec(QStringLiteral("UPDATE printer SET 左余白調整=2.5 WHERE 名称='明細書'"));
    other.db().exec(QStringLiteral("INSERT INTO printer (名称, 備考) VALUES ('古い様式', 'x')"));
    other.db().exec(QStringLiteral("DROP TABLE dokurino"));
    other.db().exec(QStringLiteral("ALTER TABLE mtokui ADD COLUMN 古い列 TEXT"));
    const QString source = QFileInfo(store::Session::dataBasePath()).absolutePath();
    // The session is closed so that the next UpkeepHome can open its own folder.
    store::Session::close();

    UpkeepHome home;
    home.db().exec(QStringLiteral("DELETE FROM djuden WHERE 伝票No='00000001'"));
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No) VALUES ('00000055')"));
    const int layouts = home.count(QStringLiteral("printer"));
    // The folder in use is refused (使用中), a folder without data is refused (見つかりません), and the
    // source folder is accepted with an empty message.
    EXPECT_TRUE(refuseImportFrom(store::Session::dataFolder(), store::Session::dataFolder()).contains(QStringLiteral("使用中")));
    EXPECT_TRUE(refuseImportFrom(home.backups.path(), store::Session::dataFolder()).contains(QStringLiteral("見つかりません")));
    ASSERT_EQ(refuseImportFrom(source, store::Session::dataFolder()), QString());

    importAllFrom(home.db(), source);
    // Home's own changes are replaced by the source's slips: 00000055 is gone and 00000001 is
    // back.
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(伝票No) FROM (SELECT 伝票No FROM djuden ORDER BY 1)")),
              QStringLiteral("00000001,00000002,00000003"));
    EXPECT_EQ(home.count(QStringLiteral("djumei")), 4);
    EXPECT_EQ(home.count(QStringLiteral("dokurino")), 0);   // the other folder has no such table
    // The layout count stays, so the source's extra layout is not added, while the layout both
    // folders share takes the source's adjustment of 2.5.
    EXPECT_EQ(home.count(QStringLiteral("printer")), layouts);
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 左余白調整 FROM printer WHERE 名称='明細書'")).toDouble(), 2.5);
}
