#pragma once
// The shop's contract codes with the carriers, kept in columns of our own on `system` and
// written into the carriers' import files: B2クラウド's ご請求先顧客コード (10 to 12 digits) and
// 運賃管理番号 (2 digits), e飛伝's お客様コード (up to 12 digits). Data folders made before
// the columns existed get them, empty, when they are opened.
#include "database.h"

#include <QString>

namespace store::carrier_codes {

inline const QString kB2CustomerCode = QStringLiteral("B2請求先顧客コード");
inline const QString kB2FreightNumber = QStringLiteral("B2運賃管理番号");
inline const QString kHidenCustomerCode = QStringLiteral("e飛伝お客様コード");

// One setting: its column, the caption the user knows it by and the form it must have.
struct CodeSetting {
    const QString *column;
    QString caption;      // "B2クラウドの請求先顧客コード"
    int minDigits = 0;
    int maxDigits = 0;
};
QList<CodeSetting> codeSettings();

struct CodeCheck {
    bool ok = false;
    QString value;     // what to store: half-width digits, or empty
    QString message;   // when not ok
};
// Full-width digits and blanks or hyphens between the digits are taken as typed in the usual
// way; an empty value is allowed here (the export says it is missing).
CodeCheck checkCode(const CodeSetting &setting, const QString &typed);

struct Codes {
    QString b2Customer, b2Freight, hidenCustomer;   // as stored, trimmed
};
Codes read(Database &db);

} // namespace store::carrier_codes
