/*
 * Builds a TempHome whose system row names a company, a backup destination in a separate
 * QTemporaryDir and a backup count of 3, then adds two customers, three slips with four lines
 * between them, one tracking number per line, and a few plain files in the program folder. The
 * tests rely on the slip numbers 00000001 to 00000003 and on dates that span a year end. They read
 * values back through text() and count().
 */
#pragma once
// A program folder with a few customers, slips, lines and tracking numbers, and a backup
// destination beside it (outside the program folder).
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct UpkeepHome : TempHome {
    QTemporaryDir backups;
    UpkeepHome()
    {
        db().exec(QStringLiteral("UPDATE system SET 自社名='山田農園', バックアップ先フォルダ=?, バックアップ数=3"), {backups.path()});
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号) VALUES ('00000001', '山田太郎', '100-0001'), "
                                 "('00000002', '鈴木花子', '530-0001')"));
        slip("00000001", "2026-11-30", 2);
        slip("00000002", "2026-12-31", 1);
        slip("00000003", "2027-01-01", 1);
        QDir(path()).mkpath(QStringLiteral("DataEtc"));
        writeFile(QStringLiteral("DataEtc/Start.jpg"), "picture");
        writeFile(QStringLiteral("minori.ini"), "[PRINTER]\n");
        writeFile(QStringLiteral("Haita.txt"), "");
    }
    void slip(const char *no, const char *date, int lines)
    {
        const QString n = QString::fromLatin1(no);
        const QString d = QString::fromLatin1(date);
        // The slip's year-month comes from the date: "2026-11-30" gives "2026" + '/' + "11", that
        // is "2026/11". Lines get no year-month here.
        db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 日付, 年月) VALUES (?, ?, ?)"), {n, d, d.left(4) + u'/' + d.mid(5, 2)});
        for (int i = 1; i <= lines; ++i) {
            // The key is the slip number followed by a two-digit line number: "00000001" with i=1
            // gives "0000000101", and right(2) gives the line number "01".
            const QString key = n + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            // Every line is sent to customer 00000002, whose postal code is 530-0001.
            db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送先CODE, 日付) VALUES (?, ?, ?, '00000002', ?)"),
                      {key, n, key.right(2), QString::fromLatin1(date)});
            // Each line's tracking number is "T" followed by its line key, for example
            // "T0000000101".
            db().exec(QStringLiteral("INSERT INTO dokurino (伝行No, 送り状番号) VALUES (?, ?)"), {key, QStringLiteral("T") + key});
        }
    }
    // The path comes from file(), so it sits under the program folder, and the file is opened
    // write-only, replacing any earlier contents.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QString text(const QString &sql, const QVariantList &p = {}) { return db().scalar(sql, p).toString(); }
    // The table name is concatenated into the SQL, so it must be a plain table name.
    int count(const QString &table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
};
