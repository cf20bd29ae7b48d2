#include "invoice_number_check.h"

#include <QRegularExpression>

namespace minori {

InvoiceNumberCheck checkInvoiceNumber(const QString &typed)
{
    InvoiceNumberCheck r;
    // NFKC folds full-width letters, digits and the ideographic space to their half-width forms.
    r.value = typed.normalized(QString::NormalizationForm_KC).trimmed().toUpper();
    static const QRegularExpression form(QStringLiteral("^T[0-9]{13}$"));
    if (r.value.isEmpty() || form.match(r.value).hasMatch()) {
        r.ok = true;
        return r;
    }
    r.message = QStringLiteral("適格請求書登録番号は「T」と13桁の数字で入力してください\r"
                               "（登録していない場合は空欄にします）\r入力値=%1")
                    .arg(typed.trimmed());
    return r;
}

} // namespace minori
