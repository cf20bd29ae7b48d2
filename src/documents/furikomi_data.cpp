/*
 * Assembles FurikomiData from a slip in djuden, its customer in mtokui and the company's postal
 * account settings, and provides test values for the test print. Account and amount are shaped for
 * the form's fixed boxes, the number lines drop leading zeros, and the optional detail text is
 * chosen by the custom number: per-classification totals, or a full breakdown for a slip of
 * exactly one line. The message lines and the detail are filled only when their company flags are
 * set.
 */
#include "furikomi_data.h"

#include "common/text_routines.h"
#include "store/custom_number.h"
#include "store/company_settings.h"
#include "store/dataset.h"

#include <QStringList>

namespace minori {

namespace {
// Whole yen with thousands commas, right-aligned in width characters (never cut, as printf
// pads but does not cut).
QString grouped(qint64 yen, int width) { return FormatNumber(0, 0, double(yen)).rightJustified(width); }


// Lines after which the classification list stops.
constexpr int kDetailClassLines = 8;
} // namespace

FurikomiData FurikomiData::testValues()
{
    FurikomiData d;
    d.symbol1 = QStringLiteral("01234");
    d.symbol2 = QStringLiteral("5");
    d.account = accountBoxes(QStringLiteral("12 345"));
    d.subscriber = QStringLiteral("加入者名－ABCD７８９０");
    d.postal = QStringLiteral("123-4567");
    d.phone = QStringLiteral("0123-45-6789");
    d.address1 = QStringLiteral("住所１－ABCD９０１２３４＿");
    d.address2 = QStringLiteral("住所２－ABCD９０１２３４＿");
    d.address3 = QStringLiteral("住所３－ABCD９０１２３４＿");
    d.name = QStringLiteral("氏名－ABCD７８９０");
    d.amount = 12345;
    d.customerLine = customerNumberLine(QStringLiteral("00001234"), QStringLiteral("A1"), true);
    d.slipLine = slipNumberLine(QStringLiteral("00005678"));
    d.message1 = QStringLiteral("お気付きの点が御座いま");
    d.message2 = QStringLiteral("したらお書き添え下さい。");
    d.detail = QStringLiteral("01  :  1,000\r\n02  : 23,456");
    return d;
}

QString accountBoxes(const QString &stored)
{
    QString s = stored;
    // Both ASCII and ideographic spaces go, then the digits are padded on the left to seven and
    // cut to the rightmost seven: "12 345" gives "  12345", "123456789" gives "3456789".
    s.remove(u' ').remove(QChar(0x3000));
    return s.rightJustified(7).right(7);
}

// Padded on the left to eight characters; a longer number, or a minus sign that makes it longer,
// is kept whole.
QString amountBoxes(int amount) { return QString::number(amount).rightJustified(8); }

QString customerNumberLine(const QString &customerCode, const QString &classCode, bool addClass)
{
    QString line = QStringLiteral("お客様No:") + StripLeadingZeros(customerCode);
    // The class is appended only when asked and present: "00001234" with "A1" gives
    // "お客様No:1234-A1".
    if (addClass && !classCode.isEmpty())
        line += u'-' + classCode;
    return line;
}

QString slipNumberLine(const QString &slipNo) { return QStringLiteral("伝  票No:") + StripLeadingZeros(slipNo); }

QString furikomiDetail(store::Database &db, const QString &slipNo, int customNumber)
{
    // Custom number 1 lists the total per classification code of the slip's products; every other
    // value takes the single-line breakdown below.
    if (customNumber == 1) {
        store::Dataset q(db);
        q.open(QStringLiteral("SELECT msyobun.分類code, SUM(金額) AS 金額 FROM msyobun, msyohin, djumei "
                              "WHERE msyobun.分類code=msyohin.分類code AND msyohin.品番=djumei.品番 "
                              "AND djumei.伝票No=? GROUP BY msyobun.分類code"),
               {slipNo});
        QStringList lines;
        bool over = false;
        for (q.first(); !q.eof(); q.next()) {
            if (lines.size() == kDetailClassLines) {
                over = true;
                break;
            }
            // The code is padded to four characters and the amount to seven, e.g. "  01: 1,000"
            // for code "01" and 1000 yen.
            lines << QStringLiteral("%1:%2")
                         .arg(q.field(0).asString().rightJustified(4), grouped(q.field(1).asInt64(), 7));
        }
        QString text = lines.join(QStringLiteral("\r\n"));
        if (over)
            text += QStringLiteral("\r\n(行数オーバー)");
        return text;
    }
    store::Dataset line(db);
    line.open(QStringLiteral("SELECT * FROM djumei WHERE 伝票No=?"), {slipNo});
    // The breakdown describes one product, so a slip with no lines or with several gets no detail.
    if (line.recordCount() != 1)
        return QString();
    store::Dataset slip(db);
    slip.open(QStringLiteral("SELECT * FROM djuden WHERE 伝票No=?"), {slipNo});
    if (slip.isEmpty())
        return QString();
    // Every amount of the breakdown is padded to nine characters so the yen columns line up.
    auto yen = [&slip](const char *column) { return grouped(slip.field(QString::fromUtf8(column)).asInt64(), 9); };
    return QStringLiteral("送り先:%1 様\r\n商品名:%2\r\n数　量:%3\r\n本  体:%4円\r\n消費税:%5円\r\n送  料:%6円\r\n"
                          "小  計:%7円\r\n値  引:%8円\r\nご請求:%9円\r\n")
        .arg(line.field(QStringLiteral("発送先名")).asString(), line.field(QStringLiteral("品名")).asString(),
             QString::number(line.field(QStringLiteral("数量")).asInteger()), yen("本体価格"), yen("消費税"),
             yen("送料"), yen("合計金額"), yen("値引金額"), yen("請求金額"));
}

std::optional<FurikomiData> furikomiForSlip(store::Database &db, const QString &slipNo, QString *customerCode)
{
    store::Dataset slip(db);
    slip.open(QStringLiteral("SELECT * FROM djuden WHERE 伝票No=?"), {slipNo});
    // No slip gives nothing, and customerCode is left untouched.
    if (slip.isEmpty())
        return std::nullopt;
    const QString code = slip.field(QStringLiteral("得意先CODE")).asString();
    // Set before the customer lookup, so the caller learns the code even when the customer is
    // missing.
    if (customerCode)
        *customerCode = code;
    store::Dataset customer(db);
    customer.open(QStringLiteral("SELECT * FROM mtokui WHERE 得意先CODE=?"), {code});
    if (customer.isEmpty())
        return std::nullopt;

    FurikomiData d;
    // The postal account fields come from the company settings, not from the slip or the customer.
    d.symbol1 = store::systemText(db, store::col::system::postBranch1);
    d.symbol2 = store::systemText(db, store::col::system::postBranch2);
    d.account = accountBoxes(store::systemText(db, store::col::system::postAccount));
    d.subscriber = store::systemText(db, store::col::system::postSubscriber);
    auto c = [&customer](const char *column) { return customer.field(QString::fromUtf8(column)).asString(); };
    d.postal = c("郵便番号");
    d.phone = c("電話番号");
    d.address1 = c("住所1");
    d.address2 = c("住所2");
    d.address3 = c("住所3");
    d.name = c("得意先名");
    d.amount = slip.field(QStringLiteral("請求金額")).asInteger();
    d.customerLine = customerNumberLine(code, c("分類CODE"), store::systemFlag(db, store::col::system::classInCustomerNo));
    d.slipLine = slipNumberLine(slipNo);
    // The two message lines are filled only when the company enables the message area; otherwise
    // they stay empty.
    if (store::systemFlag(db, store::col::system::transferMessageArea)) {
        d.message1 = QStringLiteral("お気付きの点が御座いま");
        d.message2 = QStringLiteral("したらお書き添え下さい。");
    }
    // The detail is built only when the company flag is set, using the program's current custom
    // number.
    if (store::systemFlag(db, store::col::system::transferOneLine))
        d.detail = furikomiDetail(db, slipNo, store::CustomNumber());
    return d;
}

} // namespace minori
