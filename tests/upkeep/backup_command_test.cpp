// "minori --home DIR backup" beside the open program: the backup is made from the open data,
// where it went is printed, and a failure ends with code 1 and says why.
#include "upkeep/backup_run.h"
#include "upkeep_fixture.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct ProgramRun {
    int code = -1;
    QString out, err;
};
ProgramRun runProgram(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MINORI_PROGRAM), args);
    ProgramRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return r;
}
} // namespace

TEST(BackupCommand, BacksUpTheOpenDataAndSaysWhere)
{
    UpkeepHome home;   // the data stays open in this process, as in the running program
    home.db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 日付) VALUES ('00000088', '2026-12-13')"));
    const ProgramRun r = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("backup")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(r.out).isDir()) << r.out.toStdString();
    EXPECT_EQ(upkeep::backupFolders(home.backups.path()), QStringList{QFileInfo(r.out).fileName()});
    store::Database copy(QDir(r.out).filePath(QStringLiteral("data/minori.db")), true);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")).toInt(), 4);

    home.db().exec(QStringLiteral("UPDATE system SET バックアップ先フォルダ=''"));
    const ProgramRun failed = runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("backup")});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("バックアップ先フォルダが設定されていません"))) << failed.err.toStdString();
    EXPECT_EQ(runProgram({QStringLiteral("--home"), home.path(), QStringLiteral("backup"), QStringLiteral("now")}).code, 2);
    EXPECT_EQ(upkeep::backupFolders(home.backups.path()).size(), 1);
}
