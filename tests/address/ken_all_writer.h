#pragma once
// KEN_ALL.CSV files made by the tests: Shift-JIS lines of Japan Post's fifteen columns.
#include "address/postal_entry.h"
#include "store/sjis.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// One line; code is the seven digits.
inline QByteArray kenAllLine(const QString &code, const QString &pref, const QString &city, const QString &town,
                             const QString &townKana = QStringLiteral("ﾏﾁ"))
{
    const QString line = QStringLiteral("%1,\"%2\",\"%3\",\"ｹﾝ\",\"ｼ\",\"%4\",\"%5\",\"%6\",\"%7\",0,0,0,0,0,0\r\n")
                             .arg(code.left(5), code.left(3), code, townKana, pref, city, town);
    return sjis::encode(line);
}

// A file with every prefecture, perPrefecture town areas each, codes 0100000 upwards.
inline QByteArray nationalKenAll(int perPrefecture, const QString &townPrefix = QStringLiteral("町域"))
{
    QByteArray out;
    int n = 100000;
    for (int p = 1; p <= 47; ++p) {
        const QString pref = address::prefectureName(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < perPrefecture; ++i, ++n)
            out += kenAllLine(QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')), pref, QStringLiteral("中央市"),
                              townPrefix + QString::number(i + 1));
    }
    return out;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
