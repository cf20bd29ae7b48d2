/*
 * Lists the backups below a destination newest first, checks one, and restores it in two steps.
 * scheduleRestore copies its data folder to data.restore.partial, checks it and renames it
 * data.restore. applyPendingRestore then swaps it in for data, keeping the old folder as data.old
 * until the new one is in place. A call interrupted after any of its renames is completed by the
 * next call.
 */
#include "restore.h"

#include "backup_run.h"
#include "upkeep_probe.h"

#include "store/database.h"
#include "store/maintenance.h"
#include "store/session.h"
#include "store/sql_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace upkeep {

namespace {

QString waiting(const QString &program) { return QDir(program).filePath(QStringLiteral("data.restore")); }
QString partial(const QString &program) { return QDir(program).filePath(QStringLiteral("data.restore.partial")); }
QString previous(const QString &program) { return QDir(program).filePath(QStringLiteral("data.old")); }
QString live(const QString &program) { return QDir(program).filePath(QStringLiteral("data")); }
QString backupDataBase(const QString &backup) { return QDir(backup).filePath(QStringLiteral("data/minori.db")); }

// Sums file sizes in all subfolders, hidden files included.
qint64 folderSize(const QString &folder)
{
    qint64 n = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        n += it.fileInfo().size();
    }
    return n;
}

// Stops at the first file that cannot be copied and returns false; the caller removes what was
// already copied.
bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(f));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(f, target))
            return false;
    }
    return true;
}

} // namespace

QList<BackupEntry> listBackups(const QString &destination)
{
    QList<BackupEntry> out;
    for (const QString &name : backupFolders(destination)) {
        BackupEntry e;
        e.folder = QDir(destination).filePath(name);
        e.name = name;
        // Skips the seven characters of BackUp_ and reads the 19 of the time stamp, so a _2 suffix
        // lies beyond them; a name that does not parse gives an invalid when.
        e.when = QDateTime::fromString(name.mid(7, 19), QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
        e.bytes = folderSize(e.folder);
        try {
            store::Database db(backupDataBase(e.folder), true);
            e.slips = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djuden")).toInt();
        } catch (const store::SqlError &) {
            // -1 marks a backup whose slip count could not be read.
            e.slips = -1;
        }
        // Prepending turns backupFolders' oldest-first order into newest first.
        out.prepend(e);
    }
    return out;
}

QString checkBackup(const QString &backupFolder)
{
    const QString file = backupDataBase(backupFolder);
    if (!QFileInfo(file).isFile())
        return QStringLiteral("このバックアップにはデータベースがありません\r%1").arg(QDir::toNativeSeparators(file));
    try {
        const QString check = store::integrityCheckFile(file);
        if (check != u"ok")
            return QStringLiteral("このバックアップのデータベースは壊れています\r%1\r%2").arg(QDir::toNativeSeparators(file), check);
        store::Database db(file, true);
        // All four tables must be present for the backup to be taken as this program's data.
        for (const char *t : {"system", "djuden", "djumei", "mtokui"})
            if (!db.tableExists(QString::fromLatin1(t)))
                return QStringLiteral("このバックアップは本ソフトのデータではないようです\r%1").arg(QDir::toNativeSeparators(file));
    } catch (const store::SqlError &e) {
        return QStringLiteral("このバックアップのデータベースが読めません\r%1\r%2").arg(QDir::toNativeSeparators(file), e.userText());
    }
    return {};
}

QString scheduleRestore(const QString &programFolder, const QString &backupFolder)
{
    if (const QString bad = checkBackup(backupFolder); !bad.isEmpty())
        return bad;
    const QString part = partial(programFolder);
    // Leftovers from an earlier interrupted schedule are removed first, so no stale file is mixed
    // in.
    QDir(part).removeRecursively();
    if (!copyFolder(QDir(backupFolder).filePath(QStringLiteral("data")), part)) {
        QDir(part).removeRecursively();
        return QStringLiteral("バックアップのデータをコピーできません\r%1").arg(QDir::toNativeSeparators(part));
    }
    // The copy itself is checked before it is laid ready.
    QString check;
    try {
        check = store::integrityCheckFile(QDir(part).filePath(QStringLiteral("minori.db")));
    } catch (const store::SqlError &e) {
        check = e.userText();
    }
    if (check != u"ok") {
        QDir(part).removeRecursively();
        return QStringLiteral("コピーしたデータの検査で異常が見つかりました\r%1").arg(check);
    }
    // A restore scheduled earlier and not yet applied is replaced by this one.
    QDir(waiting(programFolder)).removeRecursively();
    if (!QDir().rename(part, waiting(programFolder))) {
        QDir(part).removeRecursively();
        return QStringLiteral("フォルダーの名前が変えられません\r%1").arg(QDir::toNativeSeparators(part));
    }
    return {};
}

bool hasPendingRestore(const QString &programFolder)
{
    // data.old alone also counts, since it is left behind when applyPendingRestore stops between
    // its renames.
    return QFileInfo(waiting(programFolder)).isDir() || QFileInfo(previous(programFolder)).isDir();
}

void applyPendingRestore(const QString &programFolder)
{
    const QString data = live(programFolder), ready = waiting(programFolder), old = previous(programFolder);
    // Throws std::runtime_error carrying the message, so the caller has to catch it.
    auto fail = [](const QString &text) { throw std::runtime_error(text.toStdString()); };
    if (QFileInfo(ready).isDir()) {
        if (QFileInfo(data).isDir()) {
            // A data.old left from an earlier restore is removed so data can take its name.
            if (QFileInfo(old).isDir() && !QDir(old).removeRecursively())
                fail(QStringLiteral("復元できません：フォルダーが削除できません\r%1").arg(QDir::toNativeSeparators(old)));
            if (!QDir().rename(data, old))
                fail(QStringLiteral("復元できません：データフォルダーの名前が変えられません\r%1").arg(QDir::toNativeSeparators(data)));
        }
        upkeepProbe(QStringLiteral("restore:data moved aside"));
        // After a crash between the two renames, data.old and data.restore exist but data does
        // not; the next call renames data.restore to data and then removes data.old.
        if (!QDir().rename(ready, data))
            fail(QStringLiteral("復元できません：フォルダーの名前が変えられません\r%1").arg(QDir::toNativeSeparators(ready)));
    }
    if (QFileInfo(old).isDir()) {
        // Both exist: the swap is done and the old data is discarded.
        if (QFileInfo(data).isDir())
            QDir(old).removeRecursively();
        else if (!QDir().rename(old, data))   // nothing was waiting: the old data goes back
            fail(QStringLiteral("データフォルダーが戻せません\r%1").arg(QDir::toNativeSeparators(old)));
    }
}

} // namespace upkeep
