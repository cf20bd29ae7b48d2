#pragma once
// The command line of the backup, for a nightly scheduled task:
//   minori [--home DIR] backup
// takes the same backup as the "バックアップ" screen, to the destination and in the generations
// of the company settings, while the program may be open on the same folder: the database is
// read through the engine's online backup, and the program's lock is not taken (nor is
// anything written to the data). Prints where the backup went; exit codes: 0 done, 1 failed
// (older backups untouched), 2 wrong command line.
#include <QStringList>

namespace minori {

bool isBackupCommand(const QStringList &command);
int runBackupCommand(const QStringList &command, const QString &home);

} // namespace minori
