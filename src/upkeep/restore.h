#pragma once
// Putting a backup back: the chosen backup's data folder is checked and laid ready beside the
// live one ("data.restore"), and at the next start, before the data is opened, it takes the
// place of data/. Only the data folder is replaced; pictures and minori.ini stay as they are.
#include <QDateTime>
#include <QList>
#include <QString>

namespace upkeep {

struct BackupEntry {
    QString folder;          // full path of the BackUp_ folder
    QString name;
    QDateTime when;          // from the folder's name (invalid when the name holds no time)
    int slips = -1;          // order slips in its data, -1 when it cannot be read
    qint64 bytes = 0;        // size of all its files
};

// The backups directly inside destination, newest first.
QList<BackupEntry> listBackups(const QString &destination);

// Empty when the backup's database is there, passes the engine's check and holds our tables;
// otherwise what is wrong with it.
QString checkBackup(const QString &backupFolder);

// Lays the backup's data folder ready for the next start (checked once more after the copy).
// Returns an empty text, or what failed (nothing is then left waiting).
QString scheduleRestore(const QString &programFolder, const QString &backupFolder);
bool hasPendingRestore(const QString &programFolder);
// Replaces data/ by the waiting copy; to be called while the data is not open. Resumes a
// replacement that a crash interrupted. Throws std::runtime_error saying what failed.
void applyPendingRestore(const QString &programFolder);

} // namespace upkeep
