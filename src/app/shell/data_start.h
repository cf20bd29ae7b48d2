#pragma once
// Opening the program folder's data at start. A fresh data folder is made only on the first
// start (the program folder has none); a program folder named on the command line that does
// not exist is made only after the user agrees; a minori.db that is missing from its data
// folder, empty or damaged is never replaced by a fresh one, and the file is left as it is.
// Every failure has its own message naming the file or folder and what to do, with the
// engine's own text in the details.
#include <QString>
#include <exception>

namespace minori {

// Exit codes of the program.
enum ExitCode {
    ExitOk = 0,
    ExitDataUnavailable = 1,   // the data could not be opened (or kept open)
    ExitUsage = 2,             // wrong command line
    ExitDeclined = 3,          // the user chose not to create the program folder
    ExitInUse = 4,             // another copy runs in this program folder
};

// Opens store::Session for the program folder home; homeNamed when it came from --home.
// Shows what went wrong and returns the exit code to end with, or ExitOk.
int openProgramData(const QString &home, bool homeNamed);

struct StartMessage {
    QString text;
    QString details;
};
// The message for an error met while opening or bringing up to date the database at path.
StartMessage startFailureMessage(const std::exception &e, const QString &path);
void showStartFailure(const std::exception &e, const QString &path);

// The message for a program folder in which the lock file cannot be written.
QString programFolderReadOnlyMessage(const QString &folder);

} // namespace minori
