/*
 * Builds the screen that deletes old order slips up to a month the user picks. qryMonths_ counts
 * slips per 年月, and each change of row or reload calls monthChanged, which derives cutoff_ from
 * the chosen 年月 and turns the delete button on only when that works. confirmDelete asks twice,
 * takes the automatic backup, and deletes only after the backup has worked. qrySlips_ feeds the
 * shared list window that shows one month's slips.
 */
#include "tf_djuden_old_del.h"

#include "old_slips.h"
#include "progress_view.h"
#include "safety_backup.h"

#include "common/common_routines.h"
#include "common/data_grid.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/tf_list.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace upkeep {

namespace {
// Slips whose 年月 is NULL are gathered into one group and counted like any month.
const QString kMonths = QStringLiteral("SELECT 年月,COUNT(*)AS 伝票数 FROM djuden GROUP BY 年月 ORDER BY 年月");
}

TfDJudenOldDel::TfDJudenOldDel(QWidget *parent)
    : minori::ListDialog(QStringLiteral("TfDJudenOLdDel"), QStringLiteral("旧受注伝票削除"), parent)
{
    // Both datasets use the session database. qrySlips_ is opened only while the slip list is
    // shown.
    qryMonths_ = new store::Dataset(store::Session::data(), this);
    qryMonths_->setObjectName(QStringLiteral("qryDJuden"));
    qrySlips_ = new store::Dataset(store::Session::data(), this);
    qrySlips_->setObjectName(QStringLiteral("qrySlips"));
    addToTop(new QLabel(QStringLiteral("削除する日を選択してください。"), this));
    addWalkButtons([this] { return qryMonths_; });
    delete_ = addButton(QStringLiteral("削除確認"));
    slips_ = addButton(QStringLiteral("伝票参照"));
    explain_ = addButton(QStringLiteral("説明"));
    close_ = addButton(QStringLiteral("閉じる"));
    grid_ = new minori::DataGrid(qryMonths_, this);
    grid_->setColumns({{QStringLiteral("年月"), QStringLiteral("年月"), 8},
                       {QStringLiteral("伝票数"), QStringLiteral("伝票数"), 8, Qt::AlignRight | Qt::AlignVCenter}});
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right-click menu has only "伝票参照", which does the same as the button of that name.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        QAction *a = menu.addAction(QStringLiteral("伝票参照"));
        if (menu.exec(grid_->viewport()->mapToGlobal(p)) == a)
            minori::runGuardedVoid([this] { showSlips(); });
    });
    setList(grid_);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("LabelResult"));
    outer_->addWidget(result_);
    // Row changes and resets both recompute the cutoff, so the label and button always match the
    // row now selected, including after the query is opened again.
    connect(qryMonths_, &store::Dataset::currentChanged, this, [this] { minori::runGuardedVoid([this] { monthChanged(); }); });
    connect(qryMonths_, &store::Dataset::reset, this, [this] { minori::runGuardedVoid([this] { monthChanged(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { minori::runGuarded([this] { return confirmDelete(); }); });
    connect(slips_, &QPushButton::clicked, this, [this] { minori::runGuardedVoid([this] { showSlips(); }); });
    connect(explain_, &QPushButton::clicked, this, [this] { minori::runGuardedVoid([this] { explain(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 480);
}

void TfDJudenOldDel::showEvent(QShowEvent *event)
{
    ListDialog::showEvent(event);
    minori::runGuardedVoid([this] {
        // The query is closed and opened again on each showing, so counts reflect deletions made
        // since the screen was last open.
        qryMonths_->close();
        qryMonths_->open(kMonths);
        monthChanged();
        grid_->setFocus();
    });
}

void TfDJudenOldDel::monthChanged()
{
    // cutoff_ is cleared first, so a closed or empty month list, or a 年月 that monthCutoff cannot
    // turn into a date, leaves the delete button disabled and shows "日付が不正です。".
    cutoff_.reset();
    if (qryMonths_->isOpen() && !qryMonths_->isEmpty())
        cutoff_ = monthCutoff(qryMonths_->field(QStringLiteral("年月")).asString());
    result_->setText(cutoff_ ? QStringLiteral("削除日 %1 ").arg(minori::DateText(*cutoff_)) : QStringLiteral("日付が不正です。"));
    delete_->setEnabled(cutoff_.has_value());
}

bool TfDJudenOldDel::confirmDelete()
{
    if (!cutoff_)
        return false;
    store::Database &db = store::Session::data();
    // The cutoff is copied here, so the rest of the method works with the date the user confirmed.
    const QDate cutoff = *cutoff_;
    if (!minori::AskConfirmTwice(QStringLiteral("削除日 %1 を含むそれより古い伝票を削除します。\r").arg(minori::DateText(cutoff)) +
                                 automaticBackupNote(db)))
        return false;
    delete_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // During the backup only its status text reaches the result label.
    const BackupResult backup = backupBeforeChange(db, [this](const QString &s, const QString &, int, int) {
        result_->setText(s);
        showProgress(nullptr, nullptr, nullptr, QString(), QString(), 0, 1);
    });
    QApplication::restoreOverrideCursor();
    // A failed backup calls monthChanged, which puts the cutoff label back and enables the button
    // again; nothing is deleted.
    if (!backup.ok) {
        monthChanged();
        minori::ShowError(backup.message, backup.details);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OldSlipDeletion r;
    // If the deletion throws, the cursor is restored and the label and button are reset before the
    // exception is passed on to the caller.
    try {
        r = deleteSlipsUpTo(db, cutoff);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        monthChanged();
        throw;
    }
    QApplication::restoreOverrideCursor();
    const QLocale jp(QLocale::Japanese);
    minori::ShowInfo(QStringLiteral("OK\r伝票 %1 件、明細 %2 行を削除しました").arg(jp.toString(r.slips), jp.toString(r.lines)));
    // After a deletion the dialog closes, so the month counts it showed are never left out of
    // date.
    accept();
    return true;
}

void TfDJudenOldDel::showSlips()
{
    if (!qryMonths_->isOpen() || qryMonths_->isEmpty())
        return;
    const QVariant month = qryMonths_->field(QStringLiteral("年月")).value();
    const QString caption = QStringLiteral("伝票削除 指定年月の伝票参照(１ヶ月分のみ表示) ※削除対象を全部表示していません");
    minori::TfList &list = minori::TfList::instance();
    // A month with no value must use IS NULL, because "年月=?" never matches NULL.
    if (month.isNull() || month.toString().isEmpty())
        list.PrepareList(*qrySlips_, QStringLiteral("SELECT * FROM djuden WHERE 年月 IS NULL ORDER BY 伝票NO"), caption);
    else
        list.PrepareList(*qrySlips_, QStringLiteral("SELECT * FROM djuden WHERE 年月=? ORDER BY 伝票NO"), caption, {month});
    list.ShowModal();
    // The list window shares qrySlips_, so it is closed once the modal list returns.
    qrySlips_->close();
}

void TfDJudenOldDel::explain()
{
    minori::ShowInfo(QStringLiteral("ご注意\r削除した伝票分の注文主、送り元、送り先の組み合わせも削除されます。\r"
                                    "指定の日付を含むそれ以前の受注伝票を削除します。\r削除する日を左の年月で指定してください。\r"
                                    "削除の前に自動でバックアップを取ります。\r"));
}

} // namespace upkeep
