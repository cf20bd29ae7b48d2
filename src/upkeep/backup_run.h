#pragma once
// A backup of the program folder: folders "BackUp_" + time stamp below a destination, kept in
// a number of generations. The database goes through the engine's online backup (the program
// may be running and writing meanwhile); every other file of the program folder is copied as
// it is. The new backup is written under a working name, checked by the engine (its quick check:
// every page and record of the copy sound), and only then given its "BackUp_" name; older
// generations are trimmed only after that, so a run that fails never leaves fewer good backups
// than before, nor a half one that looks good.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace upkeep {

struct BackupRequest {
    QString programFolder;
    QString destination;     // system.バックアップ先フォルダ
    int generations = 3;     // system.バックアップ数, raised to 3
};

struct BackupResult {
    bool ok = false;
    QString folder;          // the new backup (ok)
    QString message;         // why it failed; or, when ok, what else went wrong (trimming)
    QString details;
};

// status line, current file, entries done, entries in all.
using BackupProgress = std::function<void(const QString &status, const QString &file, int done, int total)>;

BackupResult takeBackup(const BackupRequest &request, const BackupProgress &progress = {});

// The generations kept for a stored count (never fewer than 3).
int keptGenerations(int stored);
// "BackUp_" + the time written yyyy-mm-dd_hh-nn-ss.
QString backupFolderName(const QDateTime &when);
// The folders directly inside destination whose names begin with "BackUp_" (in upper case),
// oldest first.
QStringList backupFolders(const QString &destination);
// The program folder's files that a backup copies as files, relative to it (the database
// files, the lock file and the destination itself left out).
QStringList filesToCopy(const QString &programFolder, const QString &destination);

} // namespace upkeep
