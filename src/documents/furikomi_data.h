#pragma once
// The values of one postal transfer form (払込取扱票), gathered from the company settings,
// the customer and the slip; a form layout prints from it alone.
#include <QString>
#include <optional>

namespace store {
class Database;
}

namespace minori {

struct FurikomiData {
    QString symbol1, symbol2;   // the account's symbol in two parts (郵便支店1, 郵便支店2)
    QString account;            // account number, right-aligned in 7 characters
    QString subscriber;         // the account holder
    QString postal, phone, address1, address2, address3, name;   // the customer
    int amount = 0;             // billed, yen
    QString customerLine;       // "お客様No:…"
    QString slipLine;           // "伝  票No:…"
    QString message1, message2; // a prompt for the customer's remarks, or empty
    QString detail;             // the slip in short, lines broken by CR LF, or empty

    void clear() { *this = FurikomiData(); }
    // The sample values of the developers' test prints.
    static FurikomiData testValues();
    bool operator==(const FurikomiData &) const = default;
};

// The stored account number with every half- and full-width space taken out, right-aligned
// in the form's seven boxes (cut to the rightmost seven).
QString accountBoxes(const QString &stored);
// The amount in the form's eight boxes: right-aligned, blanks before the first digit.
QString amountBoxes(int amount);
// "お客様No:" and the code without leading zeros, with "-" and the customer's classification
// when asked for and the customer has one.
QString customerNumberLine(const QString &customerCode, const QString &classCode, bool addClass);
// "伝  票No:" and the slip number without leading zeros.
QString slipNumberLine(const QString &slipNo);

// The short account of the slip printed beside the reference lines: with customisation 1 the
// amounts per product classification (eight lines at most, then a note that more were left
// out); otherwise the slip's one line and its amounts, or nothing when it has other than one.
QString furikomiDetail(store::Database &db, const QString &slipNo, int customNumber);

// The form of a slip, read from the company settings, the customer master and the slip; no
// value when the slip's customer is not in the customer master (customerCode tells which).
std::optional<FurikomiData> furikomiForSlip(store::Database &db, const QString &slipNo, QString *customerCode = nullptr);

} // namespace minori
