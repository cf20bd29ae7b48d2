#include "furikomi_dispatch.h"

#include "app/common/prompter.h"
#include "furikomi_layouts.h"
#include "store/company_settings.h"

#include <QDate>

namespace minori {

FurikomiDispatch::FurikomiDispatch(store::Database &db, QObject *parent)
    : QObject(parent), db_(db), slips_(new store::Dataset(db, this))
{
    slips_->setObjectName(QStringLiteral("qryDJuden"));
    billingDate = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    printOne = [](const FurikomiData &d) { return FurikomiPrint(d); };
}

void FurikomiDispatch::listFor(LabelMenu menu)
{
    db_.exec(QStringLiteral("UPDATE djuden SET 選択='' WHERE 選択='○'"));
    if (menu == LabelMenu::Reprint)
        slips_->open(QStringLiteral("SELECT * FROM djuden WHERE 印刷='○'"));
    else
        slips_->open(QStringLiteral("SELECT * FROM djuden WHERE 印刷='' OR 印刷 IS NULL"));
}

void FurikomiDispatch::preselectSlip(const QString &slipNo)
{
    store::Transaction tx(db_);
    db_.exec(QStringLiteral("UPDATE djuden SET 選択='' WHERE 選択='○'"));
    db_.exec(QStringLiteral("UPDATE djuden SET 選択='○' WHERE 伝票No=?"), {slipNo});
    tx.commit();
    slips_->open(QStringLiteral("SELECT * FROM djuden WHERE 伝票No=?"), {slipNo});
}

bool FurikomiDispatch::togglePick()
{
    if (!slips_->isOpen() || slips_->isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return false;
    }
    slips_->edit();
    store::Field &f = slips_->field(QStringLiteral("選択"));
    f.setString(f.asString() == u"○" ? QString() : QStringLiteral("○"));
    slips_->post();
    return true;
}

int FurikomiDispatch::pickedCount()
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) AS 選択中件数 FROM djuden WHERE 選択='○'")).toInt();
}

FurikomiDispatch::Result FurikomiDispatch::run(LabelMenu menu)
{
    Result res;
    res.picked = pickedCount();
    if (res.picked == 0) {
        ShowInfo(QStringLiteral("伝票が選択されていません"));
        return res;
    }
    const QDate billed = parseLabelDate(billingDate);
    if (!billed.isValid()) {
        ShowError(QStringLiteral("請求日が不正です"));
        res.status = Result::Cancelled;
        return res;
    }
    if (menu == LabelMenu::MarkPrinted &&
        !AskConfirm(QStringLiteral("振込用紙を印刷した事にします\r件数=%1").arg(res.picked))) {
        res.status = Result::Cancelled;
        return res;
    }
    // Without a form version nothing could be printed: said once, before anything is touched.
    if (menu != LabelMenu::MarkPrinted &&
        !furikomiVersion(store::systemText(db_, QStringLiteral("振込用紙")))) {
        ShowError(QStringLiteral("振込用紙の版が設定されていません\r自社マスターの振込用紙を選んでください"));
        res.status = Result::Stopped;
        return res;
    }
    {
        store::Transaction tx(db_);
        db_.exec(QStringLiteral("UPDATE djuden SET 表示MK=''  WHERE 表示MK='*'"));
        db_.exec(QStringLiteral("UPDATE djuden SET 表示MK='*' WHERE 選択='○'"));
        tx.commit();
    }
    const QString runSql = QStringLiteral("SELECT * FROM djuden WHERE 表示MK='*'");
    slips_->open(runSql);
    res.status = Result::Done;
    for (slips_->first(); !slips_->eof(); slips_->next()) {
        const QString slipNo = slips_->field(QStringLiteral("伝票No")).asString();
        if (menu != LabelMenu::MarkPrinted) {
            QString customer;
            const std::optional<FurikomiData> form = furikomiForSlip(db_, slipNo, &customer);
            if (!form) {
                ShowError(QStringLiteral("顧客マスターが見つかりません\r顧客番号=") + customer);
                continue;
            }
            if (!printOne(*form)) {
                res.status = Result::Stopped;
                break;
            }
            ++res.printed;
        }
        // Marked as soon as its form was sent; a slip not printed keeps its pick for another try.
        db_.exec(QStringLiteral("UPDATE djuden SET 印刷='○', 請求日=?, 選択='' WHERE 伝票No=?"),
                 {billed.toString(QStringLiteral("yyyy-MM-dd")), slipNo});
        ++res.marked;
    }
    if (res.status == Result::Done)
        db_.exec(QStringLiteral("UPDATE djuden SET 選択='' WHERE 選択='○'"));
    slips_->open(runSql);
    return res;
}

} // namespace minori
