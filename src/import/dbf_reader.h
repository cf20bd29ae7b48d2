#pragma once
// Reading dBASE tables (.dbf) of other programs through shapelib's DBF reader. Field names and
// texts are code page 932 bytes, decoded here; dates ("D") and logicals ("L") come as their
// text. Memo fields hold only a block number of a separate file, which is not read.
// A file shorter than its header says (cut off in a copy) is refused when opened, so that a
// table is never half read.
#include <QList>
#include <QString>
#include <stdexcept>

namespace import {

class DbfError : public std::runtime_error {
public:
    explicit DbfError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

struct DbfField {
    QString name;          // decoded, as stored (dBASE writes it in upper case)
    char type = 'C';       // the dBASE type letter: C N F D L M ...
    int width = 0;
    int decimals = 0;
};

class DbfTable {
public:
    // Throws DbfError when the file cannot be opened or read as a dBASE table.
    explicit DbfTable(const QString &path);
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    const QString &path() const { return path_; }
    int rowCount() const { return rows_; }
    const QList<DbfField> &fields() const { return fields_; }
    // The field of that name (without regard to case), or -1.
    int fieldIndex(const QString &name) const;
    bool isDeleted(int row) const;
    // The field's text, blanks at both ends removed (empty for an empty value). Throws
    // DbfError when the row cannot be read.
    QString text(int row, int field) const;

private:
    void *handle_ = nullptr;
    QString path_;
    int rows_ = 0;
    QList<DbfField> fields_;
};

// The file of that name in folder, found without regard to case; empty when there is none.
QString findFileNoCase(const QString &folder, const QString &name);

} // namespace import
