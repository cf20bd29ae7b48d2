#pragma once
// A data folder with a company and a few customers for postcards, address labels, cover
// letters, order histories and contact; jobs recorded.
#include "common/prompter.h"
#include "meisai_fixture.h"
#include "print_fixture.h"
#include "temp_home.h"

#include <QRectF>
#include <cmath>

namespace minori::test {

struct CustomerDocsHome : TempHome {
    CustomerDocsHome()
    {
        db().exec(QStringLiteral("UPDATE system SET 自社名='山田農園', 郵便番号='100-0001', 住所1='東京都千代田区', "
                                 "住所2='千代田1-1', 住所3='', 電話番号='03-1234-5678'"));
    }
    void customer(const QString &code, const QString &name, const QString &honorific = QStringLiteral("様"),
                  const QString &phone = QStringLiteral("011-222-3333"), const QString &email = QString(),
                  const QString &postal = QStringLiteral("123-4567"))
    {
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 敬称, 郵便番号, 住所1, 住所2, 住所3, 電話番号, E_MAIL) "
                                 "VALUES (?, ?, ?, ?, '北海道札幌市中央区', '北一条西1丁目', 'みのりビル3F', ?, ?)"),
                  {code, name, honorific.isNull() ? QVariant() : QVariant(honorific), postal, phone,
                   email.isEmpty() ? QVariant() : QVariant(email)});
    }
    static QString code(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }
};

// The device position (600 dpi) of a point given in mm on the paper.
inline int dev(double mm) { return int(std::lround(mm * 600 / 25.4)); }

// The text ops of a recording with the page (from 1) each stands on.
struct PlacedText {
    int page;
    QPoint at;
    QString text;
};
inline QList<PlacedText> placedTexts(const Recording &r)
{
    QList<PlacedText> out;
    int page = 0;
    for (const RecordedOp &op : r.ops) {
        if (op.kind == RecordedOp::Kind::BeginDoc || op.kind == RecordedOp::Kind::NewPage)
            ++page;
        else if (op.kind == RecordedOp::Kind::Text)
            out << PlacedText{page, QPoint(op.v[0], op.v[1]), op.text};
    }
    return out;
}

} // namespace minori::test
