#include "shipping_day_list.h"

#include "common/common_routines.h"
#include "gift_short.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"
#include "store/sjis.h"

#include <QDate>

#include <initializer_list>
#include <utility>

namespace minori {

namespace {

constexpr int kLinesPerPage = 10;
// The printed fields' widths in bytes.
constexpr int kWidths[] = {10, 9, 30, 30, 8, 30, 30, 4, 20};

// "%-10s %-9s %-30s %-30s %-8s %-30s %-30s %-4s %-20s %4d" (last: "%-4s" on the later rows).
QString formatRow(const QStringList &fields, const QString &last)
{
    QStringList parts;
    for (int i = 0; i < 9; ++i)
        parts << sjis::padRight(fields.value(i), kWidths[i]);
    parts << last;
    return parts.join(u' ');
}

} // namespace

QList<ShippingDayLine> readShippingDayLines(store::Database &db, const QDate &planned)
{
    const QString where = planned.isValid() ? QStringLiteral("発送予定日=?") : QStringLiteral("発送予定日 IS NULL");
    store::Statement st = db.prepare(
        QStringLiteral("SELECT djumei.日付, 伝票No, 行No, djumei.得意先名, mtokui.電話番号, 送元名, 送元電話, 送先郵便番号, "
                       "djumei.住所1, djumei.住所2, djumei.住所3, 発送先名, 送先電話, 品番, 品名, 数量, %2 "
                       "FROM djumei LEFT JOIN mtokui ON mtokui.得意先CODE = djumei.得意先CODE %3 "
                       "WHERE %1 ORDER BY 伝行NO")
            .arg(where, giftshort::selectList(QStringLiteral("djumei"), QStringLiteral("n")),
                 giftshort::noshiJoin(QStringLiteral("djumei"), QStringLiteral("n"))));
    if (planned.isValid())
        st.bind(0, DateTextDashed(planned));
    QList<ShippingDayLine> out;
    while (st.step()) {
        ShippingDayLine l;
        const QString d = st.value(0).toString().left(10);
        l.date = QString(d).replace(u'-', u'/');
        l.slipNo = st.value(1).toString();
        l.lineNo = st.value(2).toString();
        l.ordererName = st.value(3).toString();
        l.ordererPhone = st.value(4).toString();
        l.senderName = st.value(5).toString();
        l.senderPhone = st.value(6).toString();
        l.postal = st.value(7).toString();
        l.address1 = st.value(8).toString();
        l.address2 = st.value(9).toString();
        l.address3 = st.value(10).toString();
        l.recipientName = st.value(11).toString();
        l.recipientPhone = st.value(12).toString();
        l.product = st.value(13).toString();
        l.productName = st.value(14).toString();
        l.quantity = static_cast<int>(st.int64(15));
        l.noshi = st.value(16).toString();
        l.wrapping = st.value(17).toString();
        l.deliveryDate = st.value(18).toString();
        l.timeSlot = st.value(19).toString();
        l.coolKind = st.value(20).toString();
        out << l;
    }
    return out;
}

namespace {
// The gift details in short, one more field of ten bytes after the last of each row, stacked as
// the rows of a line stack: のし and 包 on the first, 希望日 and 時間 on the second, ｸｰﾙ on the
// third.
constexpr int kGiftWidth = 10;
// Texts with their widths in bytes, each cut and padded to its width.
QString giftField(std::initializer_list<std::pair<QString, int>> parts)
{
    QStringList cut;
    for (const auto &[text, width] : parts)
        cut << sjis::padRight(sjis::leftBytes(text, width), width);
    return QLatin1Char(' ') + sjis::padRight(cut.join(QLatin1Char(' ')), kGiftWidth);
}
} // namespace

QStringList shippingDayRows(const ShippingDayLine &l)
{
    using giftshort::kWidths;
    const QString key = l.slipNo.right(6) + QStringLiteral(":") + l.lineNo;
    return {formatRow({l.date, key, l.ordererName, l.senderName, l.postal, l.address1, l.recipientName,
                       sjis::leftBytes(l.product, 4), sjis::leftBytes(l.productName, 20)},
                      QStringLiteral("%1").arg(l.quantity, 4)) +
                giftField({{l.noshi, kWidths[0]}, {l.wrapping, kWidths[1]}}),
            formatRow({QString(), QString(), QString(), QString(), QString(), l.address2}, sjis::padRight(QString(), 4)) +
                giftField({{l.deliveryDate, kWidths[2]}, {l.timeSlot, kWidths[3]}}),
            formatRow({QString(), QString(), l.ordererPhone, l.senderPhone, QString(), l.address3, l.recipientPhone},
                      sjis::padRight(QString(), 4)) +
                giftField({{l.coolKind, kWidths[4]}})};
}

QString shippingDayTitle(const QString &planned, const QString &company, int page)
{
    return QStringLiteral("発送日 %1          * * 発 送 一 覧 表 * *　     %2         ページ %3")
        .arg(planned, sjis::padLeft(company, 30))
        .arg(page);
}

int printShippingDay(const QString &planned, const QString &company, const QList<ShippingDayLine> &lines)
{
    TfPrintTool &tool = printTool();
    const PrintRun run;   // one message for all pages
    int jobs = 0;
    for (int start = 0; start < lines.size(); start += kLinesPerPage) {
        if (!_PrnStart(QStringLiteral("B4横")))
            break;
        tool._DocBegin();
        tool._FontSize(5);
        tool._TextPitch(30, 1, shippingDayTitle(planned, company, start / kLinesPerPage + 1), 2.5);
        tool._FontSize(4);
        tool._Locate(0, 15, 1.7, 4.5);
        // "送り先" over the recipient's columns (postal code, address, name).
        tool._Print(sjis::padRight(QString(), 10 + 1 + 9 + 1 + 30 + 1 + 30 + 1) + QStringLiteral("送り先"));
        tool._Print(QStringLiteral("受注日     伝票No    注文主                         送り元                         〒       "
                                   "住所                           送り先名                       ｺｰﾄﾞ 商品名               数量") +
                    giftField({{QStringLiteral("のし･配送"), kGiftWidth}}));
        tool._Print(QString(184, u'-'));
        for (int i = start; i < lines.size() && i < start + kLinesPerPage; ++i) {
            for (const QString &row : shippingDayRows(lines.at(i)))
                tool._Print(row);
            tool._Print(QString(184, u'-'));
        }
        if (!tool._DocEnd())
            break;   // the printer or the disk did not take the page: the rest would fare no better
        ++jobs;
    }
    return jobs;
}

} // namespace minori
