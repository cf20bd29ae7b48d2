/*
 * Runs the full import from a chosen folder and the postal-code fill on demand. WaitCursor sets
 * the busy cursor and puts it back on leaving the scope, even when an exception is thrown.
 */
#include "upkeep_commands.h"

#include "import_all.h"
#include "safety_backup.h"
#include "startup_upgrade.h"

#include "common/prompter.h"
#include "store/session.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLocale>

namespace upkeep {

namespace {
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

bool runImportAllData(QWidget *parent)
{
    minori::ShowInfo(QStringLiteral("インポート元のフォルダーを指定してください。"));
    const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("インポート元のフォルダー"));
    // An empty folder means the folder dialog was cancelled.
    if (folder.isEmpty())
        return false;
    store::Database &db = store::Session::data();
    // refuseImportFrom compares the chosen folder with the session's data folder; any text it
    // returns stops the import.
    if (const QString refused = refuseImportFrom(folder, store::Session::dataFolder()); !refused.isEmpty()) {
        minori::ShowError(refused);
        return false;
    }
    if (!minori::AskConfirm(QStringLiteral("最終確認！\rインポート前の現在のデータは全て消去されその後インポートします。\r") +
                            automaticBackupNote(db)))
        return false;
    BackupResult backup;
    {
        // The scope ends before the result is checked, so the busy cursor is gone before any
        // message box opens.
        WaitCursor wait;
        backup = backupBeforeChange(db);
    }
    if (!backup.ok) {
        minori::ShowError(backup.message, backup.details);
        return false;
    }
    try {
        WaitCursor wait;
        importAllFrom(db, folder);
    } catch (const std::exception &e) {
        minori::ShowError(QStringLiteral("エラーが発生したため、インポートを取り消しました。データは元のままです。\r") +
                              QDir::toNativeSeparators(folder),
                          QString::fromUtf8(e.what()));
        return false;
    }
    minori::ShowInfo(QStringLiteral("OK"));
    return true;
}

bool runPostalCodeFill(QWidget *)
{
    int n = 0;
    {
        WaitCursor wait;
        // This runs without checking the mark, so the fill is done again and the mark is set
        // again.
        n = fillRecipientPostalCodes(store::Session::data());
    }
    minori::ShowInfo(QStringLiteral("受注明細郵便番号追加 OK\r%1 行").arg(QLocale(QLocale::Japanese).toString(n)));
    return true;
}

} // namespace upkeep
