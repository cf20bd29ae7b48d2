/*
 * Runs the slip-picking flow for transfer forms. prepareRun checks the billing date and the
 * company's form version once per run, printRow builds each picked slip's form and hands it to
 * printOne, and markRow stamps the slip as printed. billed_ is set by prepareRun and read by
 * markRow, so a run has to be prepared before any slip is marked.
 */
#include "furikomi_dispatch.h"

#include "common/prompter.h"
#include "furikomi_layouts.h"
#include "label_dispatch.h"
#include "store/company_settings.h"

#include <QDate>

namespace minori {

FurikomiDispatch::FurikomiDispatch(store::Database &db, QObject *parent)
    : SlipPicking(db, QStringLiteral("印刷"), parent)
{
    // Slash form, the one parseLabelDate reads back in prepareRun.
    billingDate = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // The default prints on the version named in the company settings; tests replace it.
    printOne = [](const FurikomiData &d) { return FurikomiPrint(d); };
}

QString FurikomiDispatch::markOnlyQuestion(int count) const
{
    return QStringLiteral("振込用紙を印刷した事にします\r件数=%1").arg(count);
}

bool FurikomiDispatch::prepareRun(LabelMenu menu, Result &res)
{
    billed_ = parseLabelDate(billingDate);
    if (!billed_.isValid()) {
        ShowError(QStringLiteral("請求日が不正です"));
        res.status = Result::Cancelled;
        return false;
    }
    // Without a form version nothing could be printed: said once, before anything is touched.
    if (menu != LabelMenu::MarkPrinted && !furikomiVersion(store::systemText(db_, store::col::system::transferForm))) {
        ShowError(QStringLiteral("振込用紙の版が設定されていません\r自社マスターの振込用紙を選んでください"));
        res.status = Result::Stopped;
        return false;
    }
    return true;
}

RowPicking::RowOutcome FurikomiDispatch::printRow(const QString &slipNo, Result &res)
{
    QString customer;
    const std::optional<FurikomiData> form = furikomiForSlip(db_, slipNo, &customer);
    // The slip is skipped with a message naming the customer code that furikomiForSlip filled in,
    // and the run goes on with the next slip.
    if (!form) {
        ShowError(QStringLiteral("顧客マスターが見つかりません\r顧客番号=") + customer);
        return RowOutcome::Skipped;
    }
    // A form that did not print ends the whole run, not just this slip.
    if (!printOne(*form))
        return RowOutcome::Stop;
    ++res.printed;
    return RowOutcome::Printed;
}

void FurikomiDispatch::markRow(const QString &slipNo)
{
    // Stored in dashed form, though billingDate is entered with slashes; the slip's pick is
    // cleared along with the mark.
    db_.exec(QStringLiteral("UPDATE djuden SET 印刷='○', 請求日=?, 選択='' WHERE 伝票No=?"),
             {billed_.toString(QStringLiteral("yyyy-MM-dd")), slipNo});
}

} // namespace minori
