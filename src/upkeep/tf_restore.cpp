/*
 * Builds the restore screen, which lists the backups in the configured destination and lays one
 * ready to replace the data at the next start. The table rows and folders_ are filled together, so
 * a row index is also an index into folders_. restoreChosen checks the backup, asks twice, backs
 * up the current data, and then calls scheduleRestore, stopping at the first step that fails. Both
 * Enter or a double-click and the "復元" button lead there.
 */
#include "tf_restore.h"

#include "backup_run.h"
#include "restore.h"
#include "safety_backup.h"

#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "store/session.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace upkeep {

namespace {
const QString kHint = QStringLiteral("戻すバックアップを選んで「復元」を押してください。"
                                    "データフォルダーは次回の起動時に置き換わります（画像と設定はそのままです）。");

// Bytes are divided by 1024×1024 and shown with one decimal: 5,242,880 bytes gives "5.0 MB".
QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::Japanese).toString(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}
} // namespace

TfRestore::TfRestore(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfRestore"));
    setWindowTitle(QStringLiteral("バックアップから復元"));
    table_ = new QTableWidget(0, 4, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("バックアップ"), QStringLiteral("日時"), QStringLiteral("伝票数"),
                                       QStringLiteral("サイズ")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setTabKeyNavigation(false);   // Tab goes on to the buttons
    // Enter or a double-click on a backup restores it, as "復元" does.
    connect(table_, &QTableWidget::itemActivated, this,
            [this] { minori::runGuarded([this] { return restoreChosen(); }); });
    restore_ = minori::plainButton(QStringLiteral("復元"), this);
    close_ = minori::plainButton(QStringLiteral("閉じる"), this);
    hint_ = new QLabel(kHint, this);
    hint_->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(restore_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    connect(restore_, &QPushButton::clicked, this, [this] { minori::runGuarded([this] { return restoreChosen(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 360);
    // The list is filled once while the dialog is being built, rather than on each showing, and
    // refresh runs again after a restore has been laid ready.
    minori::runGuardedVoid([this] { refresh(); });
    table_->setFocus();
}

void TfRestore::refresh()
{
    // An empty destination skips the listing, which leaves an empty table and shows the hint that
    // no folder is set.
    const QString dest = sessionBackupRequest(store::Session::data()).destination.trimmed();
    const QList<BackupEntry> list = dest.isEmpty() ? QList<BackupEntry>() : listBackups(dest);
    table_->setRowCount(static_cast<int>(list.size()));
    folders_.clear();
    const QLocale jp(QLocale::Japanese);
    for (int i = 0; i < list.size(); ++i) {
        const BackupEntry &e = list.at(i);
        // folders_ gets one path for each row, in the same order, and nothing reorders the table,
        // so restoreChosen can find a row's folder by its index.
        folders_ << e.folder;
        auto item = [](const QString &t, bool right = false) {
            auto *it = new QTableWidgetItem(t);
            if (right)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return it;
        };
        table_->setItem(i, 0, item(e.name));
        // A backup whose folder name holds no time shows an empty 日時 cell, and the confirmation
        // text then has no time in it.
        table_->setItem(i, 1, item(e.when.isValid() ? e.when.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) : QString()));
        table_->setItem(i, 2, item(e.slips < 0 ? QStringLiteral("読めません") : jp.toString(e.slips), true));
        table_->setItem(i, 3, item(sizeText(e.bytes), true));
    }
    table_->resizeColumnsToContents();
    if (!list.isEmpty())
        table_->selectRow(0);
    // With no backups the restore button is disabled and the hint explains why: either no
    // destination is set or no backups were found in it.
    restore_->setEnabled(!list.isEmpty());
    if (!list.isEmpty())
        hint_->setText(kHint);
    else
        hint_->setText(dest.isEmpty() ? QStringLiteral("自社マスターのバックアップ先フォルダが設定されていません")
                                      : QStringLiteral("バックアップ先フォルダにバックアップがありません\n%1").arg(QDir::toNativeSeparators(dest)));
}

bool TfRestore::restoreChosen()
{
    const int row = table_->currentRow();
    // A current row of -1, or one beyond folders_, means nothing is chosen.
    if (row < 0 || row >= folders_.size()) {
        minori::ShowInfo(QStringLiteral("戻すバックアップを選んでください"));
        return false;
    }
    const QString folder = folders_.at(row);
    // The backup is checked before any question, so a damaged backup is refused before the current
    // data is backed up.
    if (const QString bad = checkBackup(folder); !bad.isEmpty()) {
        minori::ShowError(bad);
        return false;
    }
    const QString when = table_->item(row, 1)->text();
    if (!minori::AskConfirmTwice(QStringLiteral("%1 のバックアップに戻します。\r"
                                                "戻す前に今のデータのバックアップを取ります。\r"
                                                "データは次回の起動時に置き換わります。")
                                     .arg(when)))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The current data is backed up before the restore is laid ready, so the data it will replace
    // can still be brought back; if this backup fails, nothing is laid ready.
    const BackupResult now = backupBeforeChange(store::Session::data());
    QApplication::restoreOverrideCursor();
    if (!now.ok) {
        minori::ShowError(now.message, now.details);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failed = scheduleRestore(store::Session::programFolder(), folder);
    QApplication::restoreOverrideCursor();
    if (!failed.isEmpty()) {
        minori::ShowError(failed);
        return false;
    }
    // The list is refreshed so the backup just taken appears in it.
    refresh();
    minori::ShowInfo(QStringLiteral("復元の準備ができました。\r"
                                    "プログラムを終了して起動し直すと、%1 の時点のデータに戻ります。\r"
                                    "それまでに入力したものは戻した後には残りません。\r"
                                    "今のデータのバックアップ: %2")
                         .arg(when, QDir::toNativeSeparators(now.folder)));
    return true;
}

} // namespace upkeep
