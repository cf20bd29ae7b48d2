#pragma once
// Writing a whole file for another program or for the user: the file under its name is either
// the old one or the complete new one, and a failure says what failed.
#include <QByteArray>
#include <QString>

namespace minori {

struct FileSaveResult {
    bool ok = false;
    QString error;  // empty when ok: the system's reason otherwise ("No space left on device", ...)
    explicit operator bool() const { return ok; }
};

// Writes bytes beside path and renames it over path only once every byte reached the disk
// (write, flush and commit each checked). On failure the old file stays as it was.
FileSaveResult SaveWholeFile(const QString &path, const QByteArray &bytes);

// The message shown for a failed save: the file and the reason, as one text.
QString FileSaveFailureText(const QString &path, const QString &error);

} // namespace minori
