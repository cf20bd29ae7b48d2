/*
 * Lists the three carrier contract-code settings with their digit ranges, checks typed codes
 * against a range, and reads the stored codes from the settings row. checkCode normalizes the text
 * before checking it, and callers store its value rather than the raw text.
 */
#include "carrier_codes.h"

#include "company_settings.h"

namespace store::carrier_codes {

QList<CodeSetting> codeSettings()
{
    return {
        {&kB2CustomerCode, QStringLiteral("B2クラウドの請求先顧客コード"), 10, 12},
        {&kB2FreightNumber, QStringLiteral("B2クラウドの運賃管理番号"), 2, 2},
        {&kHidenCustomerCode, QStringLiteral("e飛伝のお客様コード"), 1, 12},
    };
}

CodeCheck checkCode(const CodeSetting &setting, const QString &typed)
{
    CodeCheck r;
    // NFKC folds full-width digits to ASCII, so "１２" is checked and stored as "12"; spaces and
    // hyphens are dropped afterwards.
    const QString folded = typed.normalized(QString::NormalizationForm_KC);
    for (QChar c : folded)
        if (!c.isSpace() && c != u'-')
            r.value += c;
    bool digits = true;
    for (QChar c : r.value)
        digits = digits && c >= u'0' && c <= u'9';
    const int n = int(r.value.size());
    // For the 2-to-2 freight number, "12" passes, while "123" fails on length and "1A" fails on
    // the digit test.
    if (r.value.isEmpty() || (digits && n >= setting.minDigits && n <= setting.maxDigits)) {
        r.ok = true;
        return r;
    }
    // The wording is "2桁" for a fixed width, "12桁まで" for a range starting at 0 or 1, and "10～12桁"
    // otherwise.
    const QString digitsText = setting.minDigits == setting.maxDigits
                                   ? QStringLiteral("%1桁").arg(setting.maxDigits)
                                   : setting.minDigits <= 1 ? QStringLiteral("%1桁まで").arg(setting.maxDigits)
                                                            : QStringLiteral("%1～%2桁").arg(setting.minDigits).arg(setting.maxDigits);
    r.message = QStringLiteral("%1は半角数字%2で入力してください\r入力値=%3")
                    .arg(setting.caption, digitsText, typed.trimmed().left(40));
    return r;
}

Codes read(Database &db)
{
    // One SystemRow read serves all three codes, and textByName matches their names regardless of
    // case.
    const SystemRow row(db);
    return {row.textByName(kB2CustomerCode).trimmed(), row.textByName(kB2FreightNumber).trimmed(),
            row.textByName(kHidenCustomerCode).trimmed()};
}

} // namespace store::carrier_codes
