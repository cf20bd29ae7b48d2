// Backups: what goes in, the generations, the check, and failures that leave the older
// backups as they were and no half backup behind.
#include "upkeep/backup_run.h"
#include "store/database.h"
#include "store/session.h"
#include "upkeep_fixture.h"
#include "fault_vfs.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace upkeep;

namespace {
BackupRequest requestFor(UpkeepHome &home, int generations = 3)
{
    return {home.path(), home.backups.path(), generations};
}
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
void oldBackup(const QString &dest, const QString &name)
{
    QDir(dest).mkpath(name + QStringLiteral("/data"));
    QFile f(QDir(dest).filePath(name + QStringLiteral("/data/minori.db")));
    f.open(QIODevice::WriteOnly);
    f.write("old");
}
} // namespace

// The database as the running program holds it (its last commits still in the WAL), the other
// files as files; the lock file and the engine's files never.
TEST(Backup, CopiesTheOpenDatabaseAndTheFilesButNotTheLock)
{
    UpkeepHome home;
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 日付) VALUES ('00000077', '2026-12-13')"));
    ASSERT_TRUE(QFileInfo::exists(home.file(QStringLiteral("data/minori.db-wal"))));
    const BackupResult r = takeBackup(requestFor(home));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(QFileInfo(r.folder).fileName().startsWith(QStringLiteral("BackUp_")));
    QStringList files;
    QDirIterator it(r.folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(r.folder).relativeFilePath(it.next());
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("DataEtc/Start.jpg"), QStringLiteral("data/minori.db"), QStringLiteral("minori.ini")}));
    store::Database copy(QDir(r.folder).filePath(QStringLiteral("data/minori.db")), true);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")).toInt(), 4);
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Five older backups, three generations: the three oldest go, after the new one is in place.
TEST(Backup, KeepsItsGenerationsTrimmingOnlyAfterAGoodBackup)
{
    EXPECT_EQ(keptGenerations(0), 3);
    EXPECT_EQ(keptGenerations(2), 3);
    EXPECT_EQ(keptGenerations(5), 5);
    UpkeepHome home;
    const QString dest = home.backups.path();
    for (const char *n : {"BackUp_2020-01-01_00-00-00", "backup_2021-01-01_00-00-00", "BackUp_2022-01-01_00-00-00",
                          "BackUp_2023-01-01_00-00-00", "BackUp_2024-01-01_00-00-00"})
        oldBackup(dest, QString::fromLatin1(n));
    QDir(dest).mkpath(QStringLiteral("写真"));   // not a backup: never touched
    const BackupResult r = takeBackup(requestFor(home, 1));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, QString());
    const QStringList left = backupFolders(dest);
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left.at(0), QStringLiteral("BackUp_2023-01-01_00-00-00"));
    EXPECT_EQ(left.at(1), QStringLiteral("BackUp_2024-01-01_00-00-00"));
    EXPECT_EQ(left.at(2), QFileInfo(r.folder).fileName());
    EXPECT_TRUE(QFileInfo::exists(QDir(dest).filePath(QStringLiteral("写真"))));
}

// Failures: a clear message, older backups untouched, nothing half written left behind.
TEST(Backup, FailuresLeaveOlderBackupsAndNoHalfBackup)
{
    UpkeepHome home;
    const QString dest = home.backups.path();
    for (const char *n : {"BackUp_2022-01-01_00-00-00", "BackUp_2023-01-01_00-00-00", "BackUp_2024-01-01_00-00-00"})
        oldBackup(dest, QString::fromLatin1(n));
    const QStringList before = entries(dest);
    {
        QFile blocker(QDir(dest).filePath(QStringLiteral("afile")));
        blocker.open(QIODevice::WriteOnly);
    }
    struct Case {
        const char *what;
        QString destination;
        const char *message;
    };
    const Case cases[] = {
        {"no destination", QString(), "バックアップ先フォルダが設定されていません"},
        {"inside the program folder", home.file(QStringLiteral("BackUps")), "プログラムのフォルダーの中にあります"},
        {"the program folder itself", home.path(), "プログラムのフォルダーの中にあります"},
        {"cannot be made (below a file)", QDir(dest).filePath(QStringLiteral("afile/sub")), "作成できません"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BackupResult r = takeBackup({home.path(), c.destination, 3});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("BackUps"))));
    // The disk fills up while the database is being copied.
    {
        FaultVfs vfs;
        vfs.failWrites(SQLITE_FULL);
        const BackupResult r = takeBackup(requestFor(home));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QStringLiteral("データベースのコピーに失敗しました"))) << r.message.toStdString();
        vfs.heal();
    }
    QStringList after = entries(dest);
    after.removeAll(QStringLiteral("afile"));
    EXPECT_EQ(after, before);
    // A damaged copy is never given a backup's name: the check runs on the copy.
    EXPECT_EQ(home.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const BackupResult ok = takeBackup(requestFor(home));
    EXPECT_TRUE(ok.ok) << ok.message.toStdString();
    EXPECT_EQ(backupFolders(dest).size(), 3);
}
