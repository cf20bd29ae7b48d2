/*
 * Gathers what a slip's sheet prints: the company's values read once from the system row, one
 * slip's customer and totals, and the split of its amounts by tax rate. meisaiForSlip reads the
 * slip, then its customer from the master, fills the record and hands the stored per-rate amounts
 * to readRates, which derives each rate's share of the fee and the discount. The small helpers
 * build the bank line, the postal transfer line, the customer number and the right-justified
 * amounts shared by the company read and the sample record.
 */
#include "meisai_data.h"

#include "common/common_routines.h"
#include "common/text_routines.h"
#include "store/company_settings.h"
#include "store/dataset.h"
#include "store/gift_columns.h"
#include "store/invoice_number.h"
#include "store/sjis.h"

#include <QDate>

#include <algorithm>

namespace minori {

QString meisaiBankLine(const QString &bank, const QString &account, const QString &holder)
{
    return bank + u' ' + account + u' ' + holder;
}

QString meisaiPostalTransferLine(const QString &symbol1, const QString &symbol2, const QString &account,
                                 const QString &subscriber)
{
    if (symbol1.isEmpty() && symbol2.isEmpty() && account.isEmpty() && subscriber.isEmpty())
        return QString();
    // All four empty gives an empty line, so no lone dashes are printed; 01234, 5, 12345 and 加入者名
    // give 01234-5-12345 加入者名.
    return symbol1 + u'-' + symbol2 + u'-' + TrimLeftText(account) + u' ' + subscriber;
}

QString meisaiCustomerNo(const QString &code, const QString &classCode, bool addClass)
{
    // Code 00001234 with class A1 and addClass gives 1234-A1; without the flag or with an empty
    // class, 1234.
    QString no = StripLeadingZeros(code);
    if (addClass && !classCode.isEmpty())
        no += u'-' + classCode;
    return no;
}

// The formatted amount is padded on the left with spaces to width characters; a longer text is not
// cut.
QString meisaiAmount(qint64 yen, int width) { return FormatNumber(0, 0, double(yen)).rightJustified(width); }

// The amount takes one cell fewer than kMeisaiAmountCells, so that the trailing dash fills the
// last.
QString meisaiBilledAmount(qint64 yen) { return meisaiAmount(yen, kMeisaiAmountCells - 1) + u'-'; }

int meisaiYenCell(qint64 yen)
{
    // The amount's width is counted in Shift_JIS bytes, and the result is held at 0 when the
    // amount is too wide.
    return std::max(0, kMeisaiAmountCells - 2 - sjis::byteLength(FormatNumber(0, 0, double(yen))));
}

MeisaiCompany MeisaiCompany::read(store::Database &db)
{
    MeisaiCompany c;
    const store::SystemRow row(db);
    // With no system row the company's texts and flags stay empty; the registration number is
    // still read.
    if (!row.isEmpty()) {
        auto text = [&row](store::SystemColumn column) { return row.text(column); };
        c.postal = text(store::col::system::postal);
        c.address1 = text(store::col::system::address1);
        c.address2 = text(store::col::system::address2);
        c.address3 = text(store::col::system::address3);
        c.name = text(store::col::system::companyName);
        c.phone = text(store::col::system::phone);
        c.fax = text(store::col::system::fax);
        c.url = text(store::col::system::url);
        c.email = text(store::col::system::email);
        c.logo = text(store::col::system::logo);
        c.bank1 = meisaiBankLine(text(store::col::system::bank1), text(store::col::system::account1), text(store::col::system::holder1));
        c.bank2 = meisaiBankLine(text(store::col::system::bank2), text(store::col::system::account2), text(store::col::system::holder2));
        c.postalTransfer = meisaiPostalTransferLine(text(store::col::system::postBranch1), text(store::col::system::postBranch2), text(store::col::system::postAccount),
                                                    text(store::col::system::postSubscriber));
        c.addClassToCustomerNo = row.flag(store::col::system::classInCustomerNo);
        // Any nonzero setting counts as a taxed fee.
        c.shippingFeeTaxed = row.value(store::col::system::shippingFeeTax).toInt() != 0;
    }
    c.registration = store::InvoiceRegistrationNumber(db);
    return c;
}

// Fixed sample values in a mix of full-width and half-width characters; only the issue date
// changes, being today's.
MeisaiData MeisaiData::testValues()
{
    MeisaiData d;
    d.postal = QStringLiteral("123-4567");
    d.address1 = QStringLiteral("住所１－ABCD９０１２３４＿");
    d.address2 = QStringLiteral("住所２－ABCD９０１２３４＿");
    d.address3 = QStringLiteral("住所３－ABCD９０１２３４＿");
    d.phone = QStringLiteral("0123-45-6789");
    d.name = QStringLiteral("氏名－ABCD７８９０ 様");
    d.customerNo = meisaiCustomerNo(QStringLiteral("00001234"), QStringLiteral("A1"), true);
    d.slipKey = QStringLiteral("00005678");
    d.issueDate = DateText(QDate::currentDate());
    d.slipNo = ZerosToSpaces(d.slipKey);
    d.lineCount = 3;
    d.totalQuantity = 5;
    d.net = 12000;
    d.tax = 960;
    d.shipping = 1000;
    d.subtotal = 13960;
    d.discount = 1000;
    d.deposit = 615;
    // The totals agree: 12000 + 960 + 1000 = 13960, and less the discount 1000 and the deposit 615
    // it is 12345.
    d.billed = 12345;
    d.taxRate = 8;
    d.reducedLines = true;
    d.company.postal = QStringLiteral("765-4321");
    d.company.address1 = QStringLiteral("自社住所１－ABCD９０１２");
    d.company.address2 = QStringLiteral("自社住所２－ABCD９０１２");
    d.company.name = QStringLiteral("自社名－ABCD７８９０");
    d.company.phone = QStringLiteral("0123-45-6789");
    d.company.fax = QStringLiteral("0123-45-6790");
    d.company.bank1 = meisaiBankLine(QStringLiteral("銀行支店"), QStringLiteral("普通1234567"), QStringLiteral("名義人"));
    d.company.postalTransfer = meisaiPostalTransferLine(QStringLiteral("01234"), QStringLiteral("5"),
                                                        QStringLiteral("12345"), QStringLiteral("加入者名"));
    d.company.registration = QStringLiteral("T1234567890123");
    return d;
}

namespace {
constexpr double kReducedRate = 8;
constexpr double kFeeRate = 10;   // the rate of a taxed shipping fee

// The rates of the slip's lines (a line without its own takes the slip's) and their amounts;
// the reduced-rate mark; for a slip stored with two rates, each rate's share of the fee and of
// the discount, found from what was stored: the fee's net is what the taxable amounts hold
// beyond the goods once the discount is given back, and it lies in the 10 % rate.
void readRates(store::Database &db, MeisaiData &d, const QVariant &reducedNet, const QVariant &reducedTax,
               const QVariant &standardNet, const QVariant &standardTax)
{
    // d.taxRate and d.slipKey must be set before the call: a line without its own rate takes
    // d.taxRate through COALESCE, rates whose amounts sum to zero are dropped, and rates come in
    // ascending order.
    const QString rate = store::col::line::taxRate.name();
    QList<QPair<double, qint64>> goods;
    store::Statement st = db.prepare(QStringLiteral("SELECT COALESCE(%1, ?) AS r, SUM(IFNULL(金額, 0)) FROM djumei "
                                                    "WHERE 伝票No=? GROUP BY r HAVING SUM(IFNULL(金額, 0))<>0 ORDER BY r")
                                         .arg(rate));
    st.bind(0, d.taxRate);
    st.bind(1, d.slipKey);
    while (st.step())
        goods.append({st.value(0).toDouble(), st.value(1).toLongLong()});
    // A line counts as reduced when its own rate, or the slip's where it has none, is 8.
    d.reducedLines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 伝票No=? AND COALESCE(%1, ?)=?").arg(rate),
                               {d.slipKey, d.taxRate, kReducedRate})
                         .toInt() > 0;

    // A slip that lacks either of the stored net amounts is taken as one rate.
    if (reducedNet.isNull() || standardNet.isNull()) {
        // One rate: the lines' own when they agree, the fee in it when it is taxed at that rate.
        if (goods.size() == 1)
            d.taxRate = goods[0].first;
        if (d.company.shippingFeeTaxed && d.taxRate == kFeeRate)
            d.shippingInRate = d.shipping;
        return;
    }
    QList<double> rates;
    for (const auto &g : goods)
        rates << g.first;
    // Goods at one rate get 10 as the second rate; no goods, or more than two rates, fall back to
    // 8 and 10.
    if (rates.size() == 1)
        rates << kFeeRate;
    if (rates.size() != 2)
        rates = {kReducedRate, kFeeRate};
    // Sorting puts the lower rate first, so it pairs with the reduced amounts stored on the slip.
    std::sort(rates.begin(), rates.end());
    auto goodsOf = [&goods](double r) {
        for (const auto &g : goods)
            if (g.first == r)
                return g.second;
        return qint64(0);
    };
    d.rates = {{rates[0], reducedNet.toLongLong(), reducedTax.toLongLong()},
               {rates[1], standardNet.toLongLong(), standardTax.toLongLong()}};
    // Goods 5000 at 8 and 3000 at 10, a discount of 500 and stored taxable 4700 and 3800 give a
    // fee of 4700 + 3800 + 500 − 5000 − 3000 = 1000.
    const qint64 fee = d.rates[0].taxable + d.rates[1].taxable + d.discount - goodsOf(rates[0]) - goodsOf(rates[1]);
    // The fee goes to the second rate when that is 10 or the first is not; only a first rate of 10
    // with a second that is not takes it.
    MeisaiData::Rate &feeRate = d.rates[1].rate == kFeeRate || d.rates[0].rate != kFeeRate ? d.rates[1] : d.rates[0];
    feeRate.shipping = fee;
    // Continuing the example: 5000 + 0 − 4700 gives 300 of discount at 8, and 3000 + 1000 − 3800
    // gives 200 at 10.
    for (MeisaiData::Rate &r : d.rates)
        r.discount = goodsOf(r.rate) + r.shipping - r.taxable;
}
} // namespace

std::optional<MeisaiData> meisaiForSlip(store::Database &db, const QString &slipNo, const MeisaiCompany &company,
                                        MeisaiMissing *missing, QString *missingCode)
{
    // On failure the reason and the code not found are handed back through whichever pointers were
    // given, and no record is returned.
    auto fail = [&](MeisaiMissing why, const QString &code) {
        if (missing)
            *missing = why;
        if (missingCode)
            *missingCode = code;
        return std::nullopt;
    };
    if (missing)
        *missing = MeisaiMissing::None;
    // Any of the four per-rate columns that is null makes readRates treat the slip as one rate.
    store::Statement slip = db.prepare(QStringLiteral(
        "SELECT 得意先CODE, 得意先名, 本体価格, 消費税, 送料, 合計金額, 値引金額, 内金, 請求金額, 消費税率, %1, %2, %3, %4 "
        "FROM djuden WHERE 伝票No=?")
        .arg(store::col::slip::reducedNet.name(), store::col::slip::reducedTax.name(), store::col::slip::standardNet.name(),
             store::col::slip::standardTax.name()));
    slip.bind(0, slipNo);
    if (!slip.step())
        return fail(MeisaiMissing::Slip, slipNo);
    const QString code = slip.value(0).toString();
    store::Statement cust = db.prepare(QStringLiteral(
        "SELECT 郵便番号, 住所1, 住所2, 住所3, 電話番号, 敬称, 分類CODE FROM mtokui WHERE 得意先CODE=?"));
    cust.bind(0, code);
    if (!cust.step())
        return fail(MeisaiMissing::Customer, code);

    MeisaiData d;
    d.company = company;
    d.postal = cust.value(0).toString();
    d.address1 = cust.value(1).toString();
    d.address2 = cust.value(2).toString();
    d.address3 = cust.value(3).toString();
    d.phone = cust.value(4).toString();
    const QString honorific = cust.value(5).toString().trimmed();
    // A customer without an honorific gets 様 after the slip's customer name.
    d.name = slip.value(1).toString() + u' ' + (honorific.isEmpty() ? QStringLiteral("様") : honorific);
    d.customerNo = meisaiCustomerNo(code, cust.value(6).toString().trimmed(), company.addClassToCustomerNo);
    d.slipKey = slipNo;
    d.issueDate = DateText(QDate::currentDate());
    d.slipNo = ZerosToSpaces(slipNo);
    d.lineCount = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 伝票No=?"), {slipNo}).toInt();
    // A slip without lines sums to null, read as 0.
    d.totalQuantity =
        db.scalar(QStringLiteral("SELECT SUM(数量) AS 全数量 FROM djumei WHERE 伝票No=?"), {slipNo}).toInt();
    d.net = slip.value(2).toLongLong();
    d.tax = slip.value(3).toLongLong();
    d.shipping = slip.value(4).toLongLong();
    d.subtotal = slip.value(5).toLongLong();
    d.discount = slip.value(6).toLongLong();
    d.deposit = slip.value(7).toLongLong();
    d.billed = slip.value(8).toLongLong();
    // The slip's rate is set before readRates, which binds it as the default rate of lines that
    // lack their own.
    d.taxRate = slip.value(9).toDouble();
    readRates(db, d, slip.value(10), slip.value(11), slip.value(12), slip.value(13));
    return d;
}

} // namespace minori
