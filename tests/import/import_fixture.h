/*
 * Builds on a Home folder type by adding customers 00000001 and 00000002, with phone keys and
 * addresses, and by setting the MTOKUI counter to 2. It then offers helpers that write files into
 * the folder and read one value back through db().scalar.
 */
#pragma once
// A program folder with two customers already there, and CSV files written into it.
#include "store/sjis.h"
#include "temp_home.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Home: the folder underneath (TempHome, or one with a postal dictionary).
template <class Home>
struct ImportHomeOn : Home {
    using Home::db;
    using Home::file;
    ImportHomeOn()
    {
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 電話番号, 電話番号F, 住所1, 住所2, 住所3) VALUES "
                                 "('00000001', '山田太郎', '03-1111-2222', '0311112222', '東京都千代田区', '千代田1-1', NULL),"
                                 "('00000002', '佐藤花子', '045-000-0000', '0450000000', '神奈川県横浜市', '中区1', '2F')"));
        // The counter matches the two rows inserted above, so the next customer code handed out is
        // 00000003.
        db().exec(QStringLiteral("UPDATE Counter SET COUNTER=2 WHERE 名称='MTOKUI'"));
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file(name);
    }
    QString writeSjis(const QString &name, const QString &text) { return write(name, sjis::encode(text)); }
    QString text(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toString(); }
    int count(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toInt(); }
    QString cell(int kno, const QString &column)
    {
        // The column name goes into the SQL as a quoted identifier, and only KNO is bound as a
        // parameter.
        return text(QStringLiteral("SELECT \"%1\" FROM timport WHERE KNO=?").arg(column), {kno});
    }
};

using ImportHome = ImportHomeOn<TempHome>;
