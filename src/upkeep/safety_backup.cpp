/*
 * Gives the maintenance screens one way to take the safety backup that must come before any change
 * to stored data. The destination and generation count come from the settings row of the open
 * database, and the program folder comes from the session. Before asking, screens show
 * automaticBackupNote; after a confirmation they call backupBeforeChange and stop when it fails.
 */
#include "safety_backup.h"

#include "store/columns.h"
#include "store/session.h"

#include <QDir>

namespace upkeep {

BackupRequest sessionBackupRequest(store::Database &db)
{
    BackupRequest r;
    r.programFolder = store::Session::programFolder();
    // The settings row is read again on every call, so a change in the company settings applies to
    // the next backup with no restart.
    r.destination = store::systemValue(db, store::col::system::backupFolder).toString();
    r.generations = store::systemValue(db, store::col::system::backupCount).toInt();
    return r;
}

QString automaticBackupNote(store::Database &db)
{
    // The destination is trimmed, so a folder made only of blanks counts as not set.
    const QString dest = sessionBackupRequest(db).destination.trimmed();
    if (dest.isEmpty())
        return QStringLiteral("（実行前に自動でバックアップを取りますが、バックアップ先フォルダが設定されていません）");
    return QStringLiteral("実行前に自動でバックアップを取ります\r%1").arg(QDir::toNativeSeparators(dest));
}

BackupResult backupBeforeChange(store::Database &db, const BackupProgress &progress)
{
    BackupResult r = takeBackup(sessionBackupRequest(db), progress);
    // Only a failed result gets the prefix, so callers can show its message directly and say that
    // nothing was changed.
    if (!r.ok)
        r.message = QStringLiteral("事前のバックアップができなかったため、何も変更していません。\r") + r.message;
    return r;
}

} // namespace upkeep
