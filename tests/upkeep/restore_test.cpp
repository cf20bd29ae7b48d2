// Restore: a slip deleted by mistake comes back from a backup at the next start; only data/ is
// replaced; a damaged backup is refused; an interrupted replacement is finished.
#include "upkeep/backup_run.h"
#include "upkeep/restore.h"
#include "upkeep_fixture.h"

#include <gtest/gtest.h>

using namespace upkeep;

TEST(Restore, ABackupReplacesTheDataFolderAtTheNextStart)
{
    UpkeepHome home;
    // The backup is taken before the deletion and the ini change below, so it holds all three
    // slips and the original minori.ini.
    const BackupResult b = takeBackup({home.path(), home.backups.path(), 3});
    ASSERT_TRUE(b.ok) << b.message.toStdString();
    // Two slips are left in the live data, so a count of 3 after the restore can only come from
    // the backup.
    home.db().exec(QStringLiteral("DELETE FROM djuden WHERE 伝票No='00000002'"));
    // The ini is changed after the backup; if the restore copied more than data/, this text would
    // be lost.
    home.writeFile(QStringLiteral("minori.ini"), "[PRINTER]\nchanged=1\n");

    // The entry is read back from the backup folder itself: three slips, a positive size and a
    // valid time.
    const QList<BackupEntry> list = listBackups(home.backups.path());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().slips, 3);
    EXPECT_GT(list.first().bytes, 0);
    EXPECT_TRUE(list.first().when.isValid());
    // An empty message from checkBackup means the backup passed its check.
    EXPECT_EQ(checkBackup(list.first().folder), QString());

    // An empty message means the restore was accepted; it is only marked as pending and is carried
    // out by applyPendingRestore.
    EXPECT_EQ(scheduleRestore(home.path(), list.first().folder), QString());
    EXPECT_TRUE(hasPendingRestore(home.path()));
    // The session is closed before the replacement and reopened after it, in the order a start
    // follows.
    store::Session::close();
    applyPendingRestore(home.path());
    EXPECT_FALSE(hasPendingRestore(home.path()));
    store::Session::openExisting(home.path());
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 3);
    // An integrity check of "ok" shows the restored file is a whole database, not only one with
    // the right row count.
    EXPECT_EQ(home.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QFile ini(home.file(QStringLiteral("minori.ini")));
    ini.open(QIODevice::ReadOnly);
    EXPECT_EQ(ini.readAll(), QByteArray("[PRINTER]\nchanged=1\n"));   // only data/ came back
}

TEST(Restore, ADamagedBackupIsRefusedAndNothingWaits)
{
    UpkeepHome home;
    const BackupResult b = takeBackup({home.path(), home.backups.path(), 3});
    ASSERT_TRUE(b.ok);
    // The database copy inside the backup, which is damaged below.
    const QString dbFile = QDir(b.folder).filePath(QStringLiteral("data/minori.db"));
    {
        QFile f(dbFile);
        f.open(QIODevice::ReadWrite);
        // Bytes 4196 to 12387 become 0x5a, while the first 4096 bytes stay as they were.
        f.seek(4096 + 100);
        f.write(QByteArray(8192, '\x5a'));
    }
    EXPECT_NE(checkBackup(b.folder), QString());
    // A backup that fails its check cannot be scheduled, so hasPendingRestore stays false.
    EXPECT_NE(scheduleRestore(home.path(), b.folder), QString());
    EXPECT_FALSE(hasPendingRestore(home.path()));
    QFile::remove(dbFile);
    // With the database file gone, the message instead names the missing database.
    EXPECT_TRUE(checkBackup(b.folder).contains(QStringLiteral("データベースがありません")));
}

// A start that was ended between moving the old data aside and moving the backup in.
TEST(Restore, AnInterruptedReplacementIsFinishedAtTheNextStart)
{
    UpkeepHome home;
    const BackupResult b = takeBackup({home.path(), home.backups.path(), 3});
    ASSERT_TRUE(b.ok);
    home.db().exec(QStringLiteral("DELETE FROM djuden"));
    // Every slip is deleted, so the restore must bring all three back.
    ASSERT_EQ(scheduleRestore(home.path(), b.folder), QString());
    store::Session::close();
    // This leaves no data/ and only data.old while the restore is pending, so applyPendingRestore
    // must move the backup in and then remove data.old.
    ASSERT_TRUE(QDir().rename(home.file(QStringLiteral("data")), home.file(QStringLiteral("data.old"))));
    applyPendingRestore(home.path());
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("data.old"))));
    store::Session::openExisting(home.path());
    EXPECT_EQ(home.count(QStringLiteral("djuden")), 3);
}
