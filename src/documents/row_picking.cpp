#include "row_picking.h"

#include "common/pick_keys.h"
#include "common/prompter.h"
#include "print/print_tool.h"

namespace minori {

namespace {
const QString kPicked = QStringLiteral("○");
}

RowPicking::RowPicking(store::Database &db, PickedTable table, QObject *parent)
    : QObject(parent), db_(db), table_(std::move(table)), rows_(new store::Dataset(db, this))
{
    rows_->setObjectName(table_.listName);
}

// A pick only ever holds "○": clearing the picked rows clears every pick without rewriting
// the whole table.
void RowPicking::listFor(LabelMenu menu)
{
    db_.exec(QStringLiteral("UPDATE %1 SET 選択='' WHERE 選択='○'").arg(table_.table));
    const QString printed = menu == LabelMenu::Reprint ? QStringLiteral("%1='○'").arg(table_.mark)
                                                       : QStringLiteral("%1='' OR %1 IS NULL").arg(table_.mark);
    QVariantList params;
    const QString filter = listFilter(params);
    if (filter.isEmpty())
        rows_->open(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table_.table, printed));
    else
        rows_->open(QStringLiteral("SELECT * FROM %1 WHERE (%2) AND (%3)").arg(table_.table, printed, filter), params);
}

void RowPicking::preselect(const QString &pickWhere, const QString &listSql, const QVariantList &params)
{
    store::Transaction tx(db_);
    db_.exec(QStringLiteral("UPDATE %1 SET 選択='' WHERE 選択='○'").arg(table_.table));
    db_.exec(QStringLiteral("UPDATE %1 SET 選択='○' WHERE %2").arg(table_.table, pickWhere), params);
    tx.commit();
    rows_->open(listSql, params);
}

bool RowPicking::togglePick()
{
    const PickToggle done = ToggleRowPickOrSay(*rows_, QStringLiteral("選択"));
    if (done == PickToggle::NoRows)
        return false;
    picked_ += done == PickToggle::Picked ? 1 : -1;
    return true;
}

void RowPicking::pickAll(bool pick)
{
    if (!rows_->isOpen() || rows_->isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return;
    }
    // The listed rows are those of the list's own query, with its own bound values.
    QVariantList params{pick ? kPicked : QString()};
    params += rows_->params();
    db_.exec(QStringLiteral("UPDATE %1 SET 選択=? WHERE %2 IN (SELECT %2 FROM (%3))")
                 .arg(table_.table, table_.key, rows_->sql()),
             params);
    rows_->refresh();
    pickedCount();
}

int RowPicking::pickedCount()
{
    picked_ = db_.scalar(QStringLiteral("SELECT COUNT(*) AS 選択中件数 FROM %1 WHERE 選択='○'").arg(table_.table)).toInt();
    return picked_;
}

void RowPicking::markRow(const QString &key)
{
    db_.exec(QStringLiteral("UPDATE %1 SET %2='○', 選択='' WHERE %3=?").arg(table_.table, table_.mark, table_.key), {key});
}

RowPicking::Result RowPicking::run(LabelMenu menu)
{
    Result res;
    res.picked = pickedCount();
    if (res.picked == 0) {
        ShowInfo(table_.nothingPicked);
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
        db_.exec(QStringLiteral("UPDATE %1 SET 表示MK=''  WHERE 表示MK='*'").arg(table_.table));
        db_.exec(QStringLiteral("UPDATE %1 SET 表示MK='*' WHERE 選択='○'").arg(table_.table));
        tx.commit();
    }
    const QString runSql = QStringLiteral("SELECT * FROM %1 WHERE 表示MK='*'").arg(table_.table);
    rows_->open(runSql);
    // The run's keys first: printing re-reads the table, the list must not move under us.
    QStringList run;
    for (rows_->first(); !rows_->eof(); rows_->next())
        run << rows_->field(table_.key).asString();
    // One message per run, not one per row (no printer chosen, a job that did not go out).
    const PrintRun printRun;
    res.status = Result::Done;
    int done = 0;
    for (const QString &key : run) {
        emit progressed(done++, run.size());
        if (menu != LabelMenu::MarkPrinted) {
            rows_->setRecNo(done);
            const RowOutcome o = printRow(key, res);
            if (o == RowOutcome::Skipped)
                continue;
            if (o == RowOutcome::Stop) {
                res.status = Result::Stopped;
                break;
            }
        }
        // Marked as soon as its document was sent; a row not printed keeps its pick for another try.
        markRow(key);
        ++res.marked;
    }
    emit progressed(done, run.size());
    if (res.status == Result::Done)
        db_.exec(QStringLiteral("UPDATE %1 SET 選択='' WHERE 選択='○'").arg(table_.table));
    rows_->open(runSql);
    return res;
}

} // namespace minori
