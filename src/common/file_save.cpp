#include "common/file_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace minori {

namespace {

// What the user can do something about, then the system's own words.
QString failureReason(const QString &path, qint64 size, const QString &system)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    QString why;
    if (!folder.isDir()) {
        why = QStringLiteral("フォルダーがありません");
    } else if (!folder.isWritable()) {
        why = QStringLiteral("フォルダーに書き込めません");
    } else {
        const QStorageInfo disk(folder.absoluteFilePath());
        if (disk.isValid() && disk.bytesAvailable() < size)
            why = QStringLiteral("ディスクの空きが足りません");
    }
    if (why.isEmpty())
        return system;
    return system.isEmpty() ? why : why + QStringLiteral("（%1）").arg(system);
}

} // namespace

FileSaveResult SaveWholeFile(const QString &path, const QByteArray &bytes)
{
    FileSaveResult res;
    auto fail = [&](const QString &system) {
        res.error = failureReason(path, bytes.size(), system);
        return res;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // QSaveFile::commit() flushes as it closes, but a buffer that could not be written is
    // only seen by an explicit flush; check each step so a full disk is never a success.
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush()) {
        const QString system = file.errorString();
        file.cancelWriting();
        return fail(system);
    }
    if (!file.commit())
        return fail(file.errorString());
    // A file system may accept the data and still fail to keep it; read the size back.
    if (QFileInfo(path).size() != bytes.size())
        return fail(QStringLiteral("書き出したファイルの大きさが合いません"));
    res.ok = true;
    return res;
}

QString FileSaveFailureText(const QString &path, const QString &error)
{
    return QStringLiteral("ファイルを書き出せません\r%1\r%2")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), error);
}

} // namespace minori
