#pragma once
// The values of one statement of purchase (お買上明細書), gathered from the company settings,
// the customer master and the slip before it is printed.
#include <QList>
#include <QString>
#include <optional>

namespace store {
class Database;
}

namespace minori {

// The company's part of every statement, read once per run.
struct MeisaiCompany {
    QString postal, address1, address2, address3, name, phone, fax, url, email;
    QString logo;                       // 自社マーク: a file in DataEtc, or empty
    QString bank1, bank2;               // "銀行 口座 名義"
    QString postalTransfer;             // "支店1-支店2-口座 加入者", empty when none is set
    bool addClassToCustomerNo = false;  // お客様Noに分類CODE付加
    QString registration;               // qualified-invoice registration number, or empty
    bool shippingFeeTaxed = false;      // the shipping fee is taxed at 10 % (added or included)

    static MeisaiCompany read(store::Database &db);
};

struct MeisaiData {
    // The orderer, for the window envelope.
    QString postal, address1, address2, address3, phone;
    QString name;          // name, a space and the honorific ("様" when none)
    QString customerNo;    // code without leading zeros [-classification]
    // The slip.
    QString slipKey;       // 伝票No as stored
    QString issueDate;     // today, "yyyy/mm/dd"
    QString slipNo;        // 伝票No with leading zeros as spaces
    int lineCount = 0;
    int totalQuantity = 0;
    qint64 net = 0, tax = 0, shipping = 0, subtotal = 0, discount = 0, deposit = 0, billed = 0;
    double taxRate = 0;    // the slip's one rate, percent: its lines' own, else its 消費税率
    // A slip of two rates: each rate's taxable amount and tax as stored with the slip, the
    // reduced rate first, with the shipping fee's net inside it and the share of the discount
    // taken from it. Empty for a slip of one rate.
    struct Rate {
        double rate = 0;
        qint64 taxable = 0, tax = 0;
        qint64 shipping = 0;    // the shipping fee's net in the taxable amount
        qint64 discount = 0;    // the share of the discount taken off
    };
    QList<Rate> rates;
    qint64 shippingInRate = 0;   // a slip of one rate: the shipping fee's net in its amount
    bool reducedLines = false;   // some line is of the reduced rate (8%)
    MeisaiCompany company;

    // The sample values of the developers' test print.
    static MeisaiData testValues();
};

// "銀行 口座 名義" of one bank account.
QString meisaiBankLine(const QString &bank, const QString &account, const QString &holder);
// "支店1-支店2-口座 加入者" (the account without leading blanks); empty when all four are empty.
QString meisaiPostalTransferLine(const QString &symbol1, const QString &symbol2, const QString &account,
                                 const QString &subscriber);
// The customer number: the code without leading zeros ("0" when none is left), with "-" and
// the classification when asked for and the customer has one.
QString meisaiCustomerNo(const QString &code, const QString &classCode, bool addClass);
// Cells of the amount column: the billed amount of a slip of eight digits, "￥12,345,678-",
// takes twelve. The other amounts end one cell before the column does, so that their last
// digit stands over the billed amount's.
constexpr int kMeisaiAmountCells = 12;
// An amount with thousands commas, right-aligned in width characters (never cut).
QString meisaiAmount(qint64 yen, int width = kMeisaiAmountCells - 1);
// The billed amount with commas and the closing "-", right-aligned in the column's cells.
QString meisaiBilledAmount(qint64 yen);
// The cell of the billed amount's yen sign: the one just before its digits.
int meisaiYenCell(qint64 yen);

enum class MeisaiMissing { None, Slip, Customer };
// The statement of a slip; nothing when the slip or its customer is missing (missing and
// missingCode tell which).
std::optional<MeisaiData> meisaiForSlip(store::Database &db, const QString &slipNo, const MeisaiCompany &company,
                                        MeisaiMissing *missing = nullptr, QString *missingCode = nullptr);

} // namespace minori
