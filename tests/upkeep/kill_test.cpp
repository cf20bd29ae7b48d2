// A process killed in the middle of a backup, an initialisation, a deletion or an import:
// afterwards the data folder is as before or as after, and the engine's check is ok.
#include "upkeep/backup_run.h"
#include "legacy_folder.h"
#include "upkeep_fixture.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs the child; true when it died at the point (exit 9), false when it ran to its end.
bool runChild(const QString &home, const QString &op, const QString &point, const QString &arg = QString())
{
    QProcess child;
    child.start(QStringLiteral(UPKEEP_CHILD), {home, op, point, arg});
    EXPECT_TRUE(child.waitForFinished(60000));
    const int code = child.exitCode();
    EXPECT_TRUE(code == 9 || code == 0) << code << " " << child.readAllStandardError().toStdString();
    return code == 9;
}

QString state(store::Database &db)
{
    QString s;
    for (const char *t : {"system", "mtokui", "msyohin", "djuden", "djumei", "dokurino", "Counter"}) {
        store::Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                s += st.value(i).toString() + u'|';
        s += u'\n';
    }
    return s;
}

} // namespace

TEST(Kill, EveryOperationLeavesTheOldOrTheNewState)
{
    struct Case {
        const char *op;
        const char *point;
        bool needsLegacyFolder;
        bool needsOtherFolder;
    };
    const Case cases[] = {
        {"init", "init:emptying", false, false},
        {"init", "init:before commit", false, false},
        {"delete", "delete:keyed rows", false, false},
        {"delete", "delete:lines", false, false},
        {"importall", "importall:copying", false, true},
        {"legacy", "legacy:customers", true, false},
        {"legacy", "legacy:slips", true, false},
        {"legacy", "legacy:before commit", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + " killed at " + c.point);
        QTemporaryDir other;
        QString arg = QStringLiteral("2026-12-31");
        if (c.needsLegacyFolder) {
            legacy_folder::writeCurrent(other.path());
            arg = other.path();
        }
        if (c.needsOtherFolder) {
            TempHome source;
            source.db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名) VALUES ('00000009', '他の客')"));
            store::Session::close();
            QDir().rename(source.file(QStringLiteral("data")), other.filePath(QStringLiteral("data")));
            arg = other.filePath(QStringLiteral("data"));
        }
        UpkeepHome home;
        const QString before = state(home.db());
        const QString folder = home.path();
        store::Session::close();
        EXPECT_TRUE(runChild(folder, QString::fromLatin1(c.op), QString::fromLatin1(c.point), arg));
        store::Session::openExisting(folder);
        EXPECT_EQ(home.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(state(home.db()), before);
        // The same run to its end changes the data (so the comparison above means something).
        store::Session::close();
        EXPECT_FALSE(runChild(folder, QString::fromLatin1(c.op), QStringLiteral("-"), arg));
        store::Session::openExisting(folder);
        EXPECT_NE(state(home.db()), before);
    }
}

// A backup killed part-way: the data untouched, the older backups untouched, nothing that looks
// like a backup left; the next backup clears what the killed one left.
TEST(Kill, ABackupKilledPartWayLeavesNoBackupBehind)
{
    UpkeepHome home;
    const QString dest = home.backups.path();
    QDir(dest).mkpath(QStringLiteral("BackUp_2024-01-01_00-00-00/data"));
    const QString before = state(home.db());
    const QString folder = home.path();
    for (const char *point : {"backup:database copied", "backup:copying files", "backup:checked"}) {
        SCOPED_TRACE(point);
        store::Session::close();
        EXPECT_TRUE(runChild(folder, QStringLiteral("backup"), QString::fromLatin1(point)));
        store::Session::openExisting(folder);
        EXPECT_EQ(upkeep::backupFolders(dest), QStringList{QStringLiteral("BackUp_2024-01-01_00-00-00")});
        EXPECT_EQ(home.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(state(home.db()), before);
    }
    const upkeep::BackupResult r = upkeep::takeBackup({folder, dest, 3});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(QDir(dest).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}
