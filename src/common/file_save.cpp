#include "common/file_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace minori {

FileSaveResult SaveWholeFile(const QString &path, const QByteArray &bytes)
{
    FileSaveResult res;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        res.error = file.errorString();
        return res;
    }
    // QSaveFile::commit() flushes as it closes, but a buffer that could not be written is
    // only seen by an explicit flush; check each step so a full disk is never a success.
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush()) {
        res.error = file.errorString();
        file.cancelWriting();
        return res;
    }
    if (!file.commit()) {
        res.error = file.errorString();
        return res;
    }
    // A file system may accept the data and still fail to keep it; read the size back.
    if (QFileInfo(path).size() != bytes.size()) {
        res.error = QStringLiteral("書き出したファイルの大きさが合いません");
        return res;
    }
    res.ok = true;
    return res;
}

QString FileSaveFailureText(const QString &path, const QString &error)
{
    return QStringLiteral("ファイルを書き出せません\r%1\r%2")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), error);
}

} // namespace minori
