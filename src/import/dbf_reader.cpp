/*
 * Reads dBASE tables through shapelib's DBF functions. The constructor opens the file with an
 * error hook that keeps shapelib's last message, refuses a file shorter than its header says, and
 * reads the field descriptions; text reads one cell and decodes it. Every failure is thrown as
 * DbfError carrying that message and the native path. findFileNoCase finds a table's file whatever
 * case its name has on disk.
 */
#include "dbf_reader.h"

#include "store/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shapefil.h>

namespace import {

namespace {

// The last message of the reader's error hook (one reader at a time, on the UI thread).
QString &lastError()
{
    // Shared by every table; it is cleared before each call that may fail, so the message read
    // afterwards belongs to that call.
    static QString e;
    return e;
}
void recordError(const char *message) { lastError() = QString::fromLocal8Bit(message); }

QString decodeBytes(const char *p)
{
    if (!p)
        return {};
    const QByteArray bytes(p);
    // Bytes all below 0x80 are read as Latin-1, which for them is plain ASCII; any higher byte
    // sends the whole string through sjis::decode.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return sjis::decode(bytes);
    return QString::fromLatin1(bytes);
}

// handle_ is held as void *; h casts it back for each shapelib call.
DBFHandle h(void *p) { return static_cast<DBFHandle>(p); }

} // namespace

DbfTable::DbfTable(const QString &path) : path_(path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        throw DbfError(QStringLiteral("ファイルが見つかりません\r%1").arg(QDir::toNativeSeparators(path)));
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = recordError;
    lastError().clear();
    handle_ = DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks);
    if (!handle_)
        throw DbfError(QStringLiteral("dBASEのファイルとして読めません\r%1\r%2").arg(QDir::toNativeSeparators(path), lastError()));
    const DBFInfo *info = h(handle_);
    rows_ = DBFGetRecordCount(h(handle_));
    // Example: a 100-byte header, 50-byte records and 10 rows need 600 bytes, so a 599-byte file
    // is refused. The product is taken in qint64.
    const qint64 needed = qint64(info->nHeaderLength) + qint64(info->nRecordLength) * rows_;
    if (rows_ < 0 || info->nRecordLength <= 0 || fi.size() < needed) {
        // A constructor that throws gets no destructor call, so the handle is closed here before
        // the throw.
        DBFClose(h(handle_));
        handle_ = nullptr;
        throw DbfError(QStringLiteral("ファイルが途中で切れています（%1 行のはずが %2 バイトしかありません）\r%3")
                           .arg(rows_)
                           .arg(fi.size())
                           .arg(QDir::toNativeSeparators(path)));
    }
    const int n = DBFGetFieldCount(h(handle_));
    for (int i = 0; i < n; ++i) {
        // The name buffer is zeroed and one byte longer so the name always ends.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h(handle_), i, name, &width, &decimals);
        fields_.push_back({decodeBytes(name).trimmed(), DBFGetNativeFieldType(h(handle_), i), width, decimals});
    }
}

DbfTable::~DbfTable()
{
    if (handle_)
        DBFClose(h(handle_));
}

int DbfTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DbfTable::isDeleted(int row) const { return DBFIsRecordDeleted(h(handle_), row) != 0; }

QString DbfTable::text(int row, int field) const
{
    lastError().clear();
    const char *p = DBFReadStringAttribute(h(handle_), row, field);
    // A failed read is reported with the 1-based row number and shapelib's message.
    if (!p)
        throw DbfError(QStringLiteral("%1 行目が読めません\r%2\r%3").arg(row + 1).arg(QDir::toNativeSeparators(path_), lastError()));
    return decodeBytes(p).trimmed();
}

QString findFileNoCase(const QString &folder, const QString &name)
{
    // Hidden files are included; the first case-insensitive match in the listing wins.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : files)
        if (f.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return f.absoluteFilePath();
    return {};
}

} // namespace import
