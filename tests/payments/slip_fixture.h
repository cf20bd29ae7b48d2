#pragma once
// Slips for the payment tests, written straight into djuden: a few named rows whose blank
// marks are null or empty text, as different writers leave them.
#include "store/database.h"

#include <QString>
#include <QVariant>

namespace payments_test {

inline QString u8(const char *s) { return QString::fromUtf8(s); }

struct Slip {
    const char *no;
    const char *name;
    const char *reading;
    const char *phone;
    qint64 amount;
    QVariant paid;          // "○", "" or null
    QVariant formPrinted;   // 印刷
    QVariant statementPrinted;   // 明細印刷
};

inline QVariant null() { return QVariant(); }
inline QVariant text(const char *s) { return QVariant(QString::fromUtf8(s)); }

inline void addSlip(store::Database &db, const Slip &s)
{
    QString digits;
    for (QChar c : QString::fromUtf8(s.phone))
        if (c.isDigit())
            digits += c;
    db.exec(u8("INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, フリガナ, 電話番号, 電話番号F, 請求金額, 入金, 印刷, "
               "明細印刷, 入金日, 入金年月, 入金年, 入金種別code, 入金種別名, メモ, 郵便番号, 住所1) "
               "VALUES (?, '2026-11-20', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '100-0001', '東京都千代田区')"),
            {u8(s.no), u8("C") + u8(s.no).right(5), u8(s.name), u8(s.reading), u8(s.phone), digits,
             QVariant::fromValue(s.amount), s.paid, s.formPrinted, s.statementPrinted,
             s.paid.isNull() || s.paid.toString().isEmpty() ? null() : QVariant(u8("2026-11-25")),
             s.paid.isNull() || s.paid.toString().isEmpty() ? null() : QVariant(u8("2026/11")),
             s.paid.isNull() || s.paid.toString().isEmpty() ? null() : QVariant(u8("2026")),
             s.paid.isNull() || s.paid.toString().isEmpty() ? null() : QVariant(u8("01")),
             s.paid.isNull() || s.paid.toString().isEmpty() ? null() : QVariant(u8("現金"))});
}

// Five slips: two unpaid with a null mark, one unpaid with an empty mark, two paid.
inline void seedSlips(store::Database &db)
{
    db.exec(u8("INSERT INTO mnyukin (入金種別CODE, 入金種別名) VALUES ('01', '現金'), ('02', '郵便振込'), ('03', '銀行振込')"));
    const Slip slips[] = {
        {"00000001", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", "03-1111-2222", 12000, null(), null(), null()},
        {"00000002", "佐藤花子", "ｻﾄｳﾊﾅｺ", "06-3333-4444", 5400, text("○"), text("○"), text("○")},
        {"00000003", "鈴木一郎", "ｽｽﾞｷｲﾁﾛｳ", "011-555-6666", 1234567, text(""), text(""), text("")},
        {"00000004", "田中次郎", "ﾀﾅｶｼﾞﾛｳ", "092-777-8888", 8800, null(), text("○"), text("○")},
        {"00000005", "高橋三郎", "ﾀｶﾊｼｻﾌﾞﾛｳ", "052-999-0000", 3300, text("○"), null(), null()},
    };
    for (const Slip &s : slips)
        addSlip(db, s);
}

// One column of a slip as stored (null stays an invalid QVariant).
inline QVariant stored(store::Database &db, const QString &slipNo, const QString &column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM djuden WHERE 伝票No=?").arg(column), {slipNo});
}

} // namespace payments_test
