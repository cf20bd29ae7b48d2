#pragma once
// dBASE III tables written byte by byte from the published file layout, independent of the
// reader under test: a 32-byte header (version 03, date of last update, record count, header
// and record lengths), one 32-byte descriptor per field (11-byte name, type letter, length,
// decimals), the terminator 0Dh, the records (deletion flag, then each field's bytes) and the
// end-of-file mark 1Ah. Texts are code page 932.
#include "store/sjis.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct DbfColumn {
    QString name;
    char type;       // C N D L F M
    int length;
    int decimals = 0;
};

class DbfFixture {
public:
    explicit DbfFixture(QList<DbfColumn> columns) : columns_(std::move(columns)) {}

    DbfFixture &row(const QStringList &values, bool deleted = false)
    {
        rows_.push_back({values, deleted});
        return *this;
    }

    QByteArray bytes() const { return header(static_cast<int>(rows_.size())) + records() + QByteArray(1, char(0x1A)); }

    // A large table written row by row (count rows, each made by rowAt).
    void writeRows(const QString &path, int count, const std::function<QStringList(int)> &rowAt) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(header(count));
        QByteArray chunk;
        for (int i = 0; i < count; ++i) {
            appendRecord(chunk, rowAt(i), false);
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        chunk.append(char(0x1A));
        f.write(chunk);
    }

    QByteArray header(int count) const
    {
        int recordLength = 1;
        for (const DbfColumn &c : columns_)
            recordLength += c.length;
        const int headerLength = 32 + 32 * static_cast<int>(columns_.size()) + 1;
        QByteArray b;
        b.append(char(0x03));
        b.append(char(126)).append(char(12)).append(char(13));   // 2026-12-13
        appendLe(b, static_cast<quint32>(count), 4);
        appendLe(b, static_cast<quint32>(headerLength), 2);
        appendLe(b, static_cast<quint32>(recordLength), 2);
        b.append(QByteArray(20, '\0'));
        for (const DbfColumn &c : columns_) {
            QByteArray name = sjis::encode(c.name).left(10);
            name.append(QByteArray(11 - name.size(), '\0'));
            b.append(name);
            b.append(c.type);
            b.append(QByteArray(4, '\0'));
            b.append(char(c.length));
            b.append(char(c.decimals));
            b.append(QByteArray(14, '\0'));
        }
        b.append(char(0x0D));
        return b;
    }

    QByteArray records() const
    {
        QByteArray b;
        for (const auto &[values, deleted] : rows_)
            appendRecord(b, values, deleted);
        return b;
    }

    void appendRecord(QByteArray &b, const QStringList &values, bool deleted) const
    {
        b.append(deleted ? '*' : ' ');
        for (int i = 0; i < columns_.size(); ++i) {
            const DbfColumn &c = columns_.at(i);
            QByteArray v = sjis::encode(i < values.size() ? values.at(i) : QString()).left(c.length);
            const QByteArray pad(c.length - v.size(), ' ');
            // Numbers stand right-justified, everything else left-justified.
            b.append(c.type == 'N' || c.type == 'F' ? pad + v : v + pad);
        }
    }

    // Writes the table; cutBytes removes that many bytes from its end (a file cut off in a copy).
    void write(const QString &path, int cutBytes = 0) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray b = bytes();
        f.write(b.left(b.size() - cutBytes));
    }

private:
    static void appendLe(QByteArray &b, quint32 v, int n)
    {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    }
    QList<DbfColumn> columns_;
    QList<std::pair<QStringList, bool>> rows_;
};
