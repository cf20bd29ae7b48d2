/*
 * Runs the takeover of the other program's data from a dialog. The user names a source folder and
 * confirms. start() then makes a safety backup and calls importLegacyData, whose callbacks drive
 * the status label and the two bars. The folder text is read from its remembered file once, on the
 * first show, and written back in done(), which both accept and reject pass through. A failed
 * backup, a LegacyImportError or a store::SqlError leaves the dialog open with the start button
 * enabled again; only a completed import accepts it.
 */
#include "legacy_import_screen.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "store/session.h"
#include "store/sql_error.h"
#include "upkeep/progress_view.h"
#include "upkeep/safety_backup.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace import {

// One class serves both versions: the object name and the title follow version_, and the old
// version adds a "旧Ver" label beside the start button.
TfImportHarvester::TfImportHarvester(LegacyVersion version, QWidget *parent) : QDialog(parent), version_(version)
{
    const bool old = version == LegacyVersion::Old;
    setObjectName(old ? QStringLiteral("TfImportHarvesterB") : QStringLiteral("TfImportHarvester"));
    setWindowTitle(old ? QStringLiteral("インポートハーベスター(旧Version)") : QStringLiteral("インポートハーベスター"));
    folder_ = new QLineEdit(this);
    folder_->setMinimumWidth(380);
    browse_ = minori::plainButton(QStringLiteral("参照"), this);
    start_ = minori::plainButton(QStringLiteral("スタート"), this);
    close_ = minori::plainButton(QStringLiteral("閉じる"), this);
    status_ = new QLabel(QStringLiteral("インポート"), this);
    rows_ = new QProgressBar(this);
    steps_ = new QProgressBar(this);
    rows_->setValue(0);
    steps_->setValue(0);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("インポート元フォルダー"), this), 0, 0);
    grid->addWidget(folder_, 0, 1);
    grid->addWidget(browse_, 0, 2);
    auto *buttons = new QHBoxLayout;
    if (old)
        buttons->addWidget(new QLabel(QStringLiteral("旧Ver"), this));
    buttons->addWidget(start_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(status_);
    layout->addWidget(rows_);
    layout->addWidget(steps_);
    layout->addLayout(buttons);
    // start() returns whether it imported, so it goes through runGuarded; browse() returns nothing
    // and goes through runGuardedVoid.
    connect(browse_, &QPushButton::clicked, this, [this] { minori::runGuardedVoid([this] { browse(); }); });
    connect(start_, &QPushButton::clicked, this, [this] { minori::runGuarded([this] { return start(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 200);
}

QString TfImportHarvester::memoryFile() const
{
    // Each version remembers its folder in its own file, so using one dialog never overwrites the
    // other's folder.
    return minori::ProgramFilePath(version_ == LegacyVersion::Old ? QStringLiteral("VclImportDirB.dat")
                                                                  : QStringLiteral("VclImportDirA.dat"));
}

void TfImportHarvester::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // loaded_ limits reading the file to the first show, so a later show keeps what the user
    // typed. A missing or unreadable file leaves the field empty.
    if (!loaded_) {
        loaded_ = true;
        QFile f(memoryFile());
        if (f.open(QIODevice::ReadOnly))
            folder_->setText(QString::fromUtf8(f.readAll()).trimmed());
    }
    folder_->setFocus();
}

void TfImportHarvester::done(int result)
{
    // A blank field leaves the remembered file as it was, so closing without a folder keeps the
    // last one. A file that cannot be opened is passed over without a message.
    if (!folder_->text().trimmed().isEmpty()) {
        QFile f(memoryFile());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(folder_->text().trimmed().toUtf8());
    }
    QDialog::done(result);
}

void TfImportHarvester::browse()
{
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("インポート元フォルダー"), folder_->text());
    // A cancelled folder dialog returns an empty string and the current text stays. The choice is
    // shown with native separators, and start() converts it back before using it.
    if (!dir.isEmpty())
        folder_->setText(QDir::toNativeSeparators(dir));
}

bool TfImportHarvester::start()
{
    store::Database &db = store::Session::data();
    const QString folder = QDir::fromNativeSeparators(folder_->text().trimmed());
    // An empty text or a path that is not an existing directory stops the run before anything is
    // asked or backed up.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        minori::ShowError(QStringLiteral("インポート元フォルダーがありません\r") + folder_->text());
        return false;
    }
    if (!minori::AskConfirm(QStringLiteral("現在のデータを全て削除後に\r通信販売をインポートします\r") +
                            upkeep::automaticBackupNote(db)))
        return false;
    start_->setEnabled(false);
    // Enable turns the start button back on whenever start() leaves, by any return or by an
    // exception, so a failed run can be tried again.
    struct Enable {
        QPushButton *b;
        ~Enable() { b->setEnabled(true); }
    } enable{start_};
    // The backup runs only after the confirmation and before any data changes. Its progress uses
    // the rows bar and the status label, and the caption gets the prefix "バックアップ" whenever a step
    // name is given.
    const upkeep::BackupResult backup = upkeep::backupBeforeChange(db, [this](const QString &s, const QString &f, int d, int t) {
        upkeep::showProgress(status_, nullptr, rows_, s.isEmpty() ? QStringLiteral("インポート") : QStringLiteral("バックアップ ") + s, f, d, t);
    });
    if (!backup.ok) {
        minori::ShowError(backup.message, backup.details);
        return false;
    }
    // The steps bar counts the six steps of importLegacyData. Each step callback resets the rows
    // bar to 0 of 1 and moves this bar to the step number.
    steps_->setRange(0, 6);
    steps_->setValue(0);
    LegacyProgress p;
    p.step = [this](const QString &caption, int step) {
        upkeep::showProgress(status_, nullptr, rows_, caption, QString(), 0, 1);
        steps_->setValue(step);
    };
    p.rows = [this](int done, int total) { upkeep::showProgress(nullptr, nullptr, rows_, QString(), QString(), done, total); };
    // Notices about empty sources are shown in error boxes but do not stop the import.
    p.notice = [](const QString &text) { minori::ShowError(text); };
    try {
        importLegacyData(db, version_, folder, p);
    } catch (const LegacyImportError &e) {
        status_->setText(QStringLiteral("インポート"));
        minori::ShowError(e.message() + QStringLiteral("\rインポートを取り消しました。データは元のままです。"));
        return false;
    } catch (const store::SqlError &e) {
        status_->setText(QStringLiteral("インポート"));
        minori::ShowError(QStringLiteral("インポートを取り消しました。データは元のままです。\r") + e.userText(), e.details());
        return false;
    }
    status_->setText(QStringLiteral("全処理終了"));
    minori::ShowInfo(QStringLiteral("OK"));
    accept();
    return true;
}

} // namespace import
