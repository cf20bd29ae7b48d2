#include "slip_picking.h"

#include "common/prompter.h"

namespace minori {

SlipPicking::SlipPicking(store::Database &db, const QString &markColumn, QObject *parent)
    : QObject(parent), db_(db), mark_(markColumn), slips_(new store::Dataset(db, this))
{
    slips_->setObjectName(QStringLiteral("qryDJuden"));
}

void SlipPicking::listFor(LabelMenu menu)
{
    db_.exec(QStringLiteral("UPDATE djuden SET 選択='' WHERE 選択='○'"));
    if (menu == LabelMenu::Reprint)
        slips_->open(QStringLiteral("SELECT * FROM djuden WHERE %1='○'").arg(mark_));
    else
        slips_->open(QStringLiteral("SELECT * FROM djuden WHERE %1='' OR %1 IS NULL").arg(mark_));
}

void SlipPicking::preselectSlip(const QString &slipNo)
{
    store::Transaction tx(db_);
    db_.exec(QStringLiteral("UPDATE djuden SET 選択='' WHERE 選択='○'"));
    db_.exec(QStringLiteral("UPDATE djuden SET 選択='○' WHERE 伝票No=?"), {slipNo});
    tx.commit();
    slips_->open(QStringLiteral("SELECT * FROM djuden WHERE 伝票No=?"), {slipNo});
}

bool SlipPicking::togglePick()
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

int SlipPicking::pickedCount()
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) AS 選択中件数 FROM djuden WHERE 選択='○'")).toInt();
}

void SlipPicking::markSlip(const QString &slipNo)
{
    db_.exec(QStringLiteral("UPDATE djuden SET %1='○', 選択='' WHERE 伝票No=?").arg(mark_), {slipNo});
}

SlipPicking::Result SlipPicking::run(LabelMenu menu)
{
    Result res;
    res.picked = pickedCount();
    if (res.picked == 0) {
        ShowInfo(QStringLiteral("伝票が選択されていません"));
        return res;
    }
    if (!prepareRun(menu, res))
        return res;
    if (menu == LabelMenu::MarkPrinted && !AskConfirm(markOnlyQuestion(res.picked))) {
        res.status = Result::Cancelled;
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
    // The run's slip numbers first: printing re-reads djuden, the list must not move under us.
    QStringList run;
    for (slips_->first(); !slips_->eof(); slips_->next())
        run << slips_->field(QStringLiteral("伝票No")).asString();
    res.status = Result::Done;
    int done = 0;
    for (const QString &slipNo : run) {
        emit progressed(done++, run.size());
        if (menu != LabelMenu::MarkPrinted) {
            const SlipOutcome o = printSlip(slipNo);
            if (o == SlipOutcome::Skipped)
                continue;
            if (o == SlipOutcome::Stop) {
                res.status = Result::Stopped;
                break;
            }
            ++res.printed;
        }
        // Marked as soon as its document was sent; a slip not printed keeps its pick for another try.
        markSlip(slipNo);
        ++res.marked;
    }
    emit progressed(done, run.size());
    if (res.status == Result::Done)
        db_.exec(QStringLiteral("UPDATE djuden SET 選択='' WHERE 選択='○'"));
    slips_->open(runSql);
    return res;
}

} // namespace minori
