/*
 * Builds the backup dialog. Its fields show the destination and the count from the company
 * settings, and every reread fetches them again. "開始" asks first, raises a count below three to
 * three, takes the backup while the bar shows progress, and then reports the folder. "設定" and "復元"
 * each open another screen and reread once it closes. Every button handler runs inside runGuarded
 * or runGuardedVoid.
 */
#include "tf_back_up.h"

#include "backup_run.h"
#include "progress_view.h"
#include "safety_backup.h"
#include "tf_restore.h"

#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "store/columns.h"
#include "store/company_settings.h"
#include "store/session.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace upkeep {

using minori::AskConfirm;
using minori::ShowError;
using minori::ShowInfo;

TfBackUp::TfBackUp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfBackUp"));
    setWindowTitle(QStringLiteral("バックアップ"));
    // Both fields are read-only, so the backup uses only what the company settings hold and never
    // what the user types here.
    destination_ = new QLineEdit(this);
    destination_->setReadOnly(true);
    destination_->setMinimumWidth(420);
    count_ = new QLineEdit(this);
    count_->setReadOnly(true);
    count_->setMaximumWidth(60);
    status_ = new QLabel(this);
    file_ = new QLabel(this);
    file_->setTextInteractionFlags(Qt::NoTextInteraction);
    bar_ = new QProgressBar(this);
    bar_->setValue(0);
    start_ = minori::plainButton(QStringLiteral("開始"), this);
    settings_ = minori::plainButton(QStringLiteral("設定"), this);
    restore_ = minori::plainButton(QStringLiteral("復元"), this);
    close_ = minori::plainButton(QStringLiteral("閉じる"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("バックアップ先フォルダ"), destination_);
    form->addRow(QStringLiteral("バックアップ数"), count_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(settings_);
    buttons->addWidget(restore_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(status_);
    layout->addWidget(file_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, [this] { minori::runGuarded([this] { return start(); }); });
    connect(settings_, &QPushButton::clicked, this, [this] { minori::runGuardedVoid([this] { settings(); }); });
    connect(restore_, &QPushButton::clicked, this, [this] { minori::runGuardedVoid([this] { restore(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 220);
}

void TfBackUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The fields are reread each time the dialog is shown, so values saved since the last time it
    // was open appear.
    minori::runGuardedVoid([this] { reread(); });
    start_->setFocus();
}

void TfBackUp::reread()
{
    const BackupRequest r = sessionBackupRequest(store::Session::data());
    destination_->setText(QDir::toNativeSeparators(r.destination));
    count_->setText(QString::number(r.generations));
}

bool TfBackUp::start()
{
    if (!AskConfirm(QStringLiteral("バックアップを開始します")))
        return false;
    store::Database &db = store::Session::data();
    BackupRequest request = sessionBackupRequest(db);
    // A count below three is raised to three and saved, but only when a destination is set. With 1
    // stored, 3 is written back, used for this backup, and shown by reread.
    if (request.generations < 3 && !request.destination.trimmed().isEmpty()) {
        store::setSystemValue(db, store::col::system::backupCount, 3);
        request.generations = 3;
        reread();
    }
    // The start button stays disabled while takeBackup runs, so a second click cannot begin
    // another backup; it is enabled again before any result is shown.
    start_->setEnabled(false);
    const BackupResult r = takeBackup(request, [this](const QString &status, const QString &file, int done, int total) {
        showProgress(status_, file_, bar_, status, file, done, total);
    });
    start_->setEnabled(true);
    // A call with all values empty and a total of 0 resets the status, file and bar after the run,
    // whether it worked or not.
    showProgress(status_, file_, bar_, QString(), QString(), 0, 0);
    if (!r.ok) {
        ShowError(QStringLiteral("バックアップ失敗\r") + r.message, r.details);
        return false;
    }
    // A backup that worked can still carry a message; it is shown as an error first, and the
    // success note with the new folder follows.
    if (!r.message.isEmpty())
        ShowError(r.message);
    ShowInfo(QStringLiteral("OK\r") + QDir::toNativeSeparators(r.folder));
    return true;
}

void TfBackUp::settings()
{
    // No opener may be registered; the fields are reread in either case.
    if (openSettings_)
        openSettings_(this);
    reread();
}

void TfBackUp::restore()
{
    TfRestore screen(this);
    // The restore screen runs modally, so the rereading after it sees any settings it left.
    screen.exec();
    reread();
}

} // namespace upkeep
