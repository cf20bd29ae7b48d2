/*
 * Builds the two screens that work on every table of the data: packing and full initialisation.
 * TableWorkScreen owns the shared layout, lists the tables that exist each time it is shown, and
 * sends its command button to the subclass's run(). Each run() asks for confirmation and reports
 * progress through showProgress into the shared status label and bar.
 */
#include "tf_table_work.h"

#include "data_init.h"
#include "data_pack.h"
#include "progress_view.h"
#include "safety_backup.h"

#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "store/session.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace upkeep {

TableWorkScreen::TableWorkScreen(const QString &objectName, const QString &caption, const QString &command, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    list_ = new QListWidget(this);
    status_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setValue(0);
    run_ = minori::plainButton(command, this);
    close_ = minori::plainButton(QStringLiteral("閉じる"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    // The button calls the virtual run(), so each subclass supplies only its own action.
    connect(run_, &QPushButton::clicked, this, [this] { minori::runGuarded([this] { return run(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 420);
}

void TableWorkScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    minori::runGuardedVoid([this] {
        list_->clear();
        store::Database &db = store::Session::data();
        // Only names from dataTables() that exist in the open database are listed.
        for (const QString &t : dataTables())
            if (db.tableExists(t))
                list_->addItem(t);
        bar_->setValue(0);
        status_->clear();
        run_->setFocus();
    });
}

TfDbPack::TfDbPack(QWidget *parent)
    : TableWorkScreen(QStringLiteral("TfDbPack"), QStringLiteral("データベース再構築"), QStringLiteral("開始"), parent)
{
}

bool TfDbPack::run()
{
    if (!minori::AskConfirm(QStringLiteral("全データベースを最適化します")))
        return false;
    showProgress(status_, nullptr, bar_, QStringLiteral("最適化中！しばらくお待ちください"), QString(), 0, 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // If packing throws, the cursor and progress are reset before the exception is passed on to
    // the caller.
    try {
        packData(store::Session::data());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        showProgress(status_, nullptr, bar_, QString(), QString(), 0, 1);
        throw;
    }
    QApplication::restoreOverrideCursor();
    showProgress(status_, nullptr, bar_, QString(), QString(), 1, 1);
    minori::ShowInfo(QStringLiteral("OK"));
    accept();
    return true;
}

TfDataInit::TfDataInit(QWidget *parent)
    : TableWorkScreen(QStringLiteral("TfDataInit"), QStringLiteral("全データベース初期化"), QStringLiteral("初期化"), parent)
{
}

bool TfDataInit::run()
{
    store::Database &db = store::Session::data();
    // Two confirmations are required, and the first names the backup destination; declining either
    // stops before any work.
    if (!minori::AskConfirm(QStringLiteral("全データベースを初期化します\r") + automaticBackupNote(db)) ||
        !minori::AskConfirm(QStringLiteral("警告：本当によろしいですか")))
        return false;
    run_->setEnabled(false);
    // A nonempty backup status gets a prefix; an empty one stays empty, so clearing the label
    // still works.
    const BackupResult backup = backupBeforeChange(db, [this](const QString &s, const QString &f, int done, int total) {
        showProgress(status_, nullptr, bar_, s.isEmpty() ? s : QStringLiteral("バックアップ ") + s, f, done, total);
    });
    run_->setEnabled(true);
    // Initialisation never begins unless the backup has worked.
    if (!backup.ok) {
        minori::ShowError(backup.message, backup.details);
        return false;
    }
    // Tables are initialised first, with per-table progress, and the data is packed afterwards.
    initialiseAllData(db, [this](const QString &table, int done, int total) {
        showProgress(status_, nullptr, bar_, table, QString(), done, total);
    });
    showProgress(status_, nullptr, bar_, QStringLiteral("最適化中！しばらくお待ちください"), QString(), 0, 1);
    packData(db);
    showProgress(status_, nullptr, bar_, QString(), QString(), 1, 1);
    minori::ShowInfo(QStringLiteral("OK\r初期化前のデータのバックアップ: ") + backup.folder);
    accept();
    return true;
}

} // namespace upkeep
