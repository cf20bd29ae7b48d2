/*
 * Decides at start, from what exists on disk under the program folder, whether to create fresh
 * data, refuse, or open the existing database, and turns any failure into a message plus an exit
 * code. openProgramData checks the program folder, then its data folder, then minori.db, then
 * probes write access, and only then calls store::Session::open for a first start or
 * store::Session::openExisting otherwise. Exceptions from those calls, and from later start-up
 * work in the main window, go through startFailureMessage, which picks a message from the SQLite
 * result code that store::SqlError carries.
 */
#include "data_start.h"

#include "common/prompter.h"
#include "store/session.h"
#include "store/sql_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace minori {

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Tried, not guessed from permission bits: what counts is whether this process may write.
bool folderWritable(const QString &folder)
{
    // QTemporaryFile fills in the XXXXXX with a unique part, and it removes the file when probe
    // goes out of scope, so the test leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".minori-write-test-XXXXXX")));
    return probe.open();
}

bool fileWritable(const QString &path)
{
    QFile f(path);
    // ExistingOnly keeps the check from creating the database. Opening for ReadWrite fails on a
    // read-only file or one this process may not write.
    return f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

// Shows the message and yields ExitDataUnavailable, so that a check can end with a single return
// fail(...).
int fail(const QString &text, const QString &details = QString())
{
    ShowError(text, details);
    return ExitDataUnavailable;
}

// Undoes a first start that failed half-way, so that the next start is a first start again
// instead of meeting an empty database.
void removeFreshData(const QString &dataFolder)
{
    // The empty suffix removes minori.db itself. The others are the SQLite WAL, shared-memory and
    // rollback journal files that a failed open may have left. A missing file is passed over,
    // since QFile::remove then just returns false.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(QDir(dataFolder).filePath(QStringLiteral("minori.db") + QLatin1String(suffix)));
    // If the folder has to stay, the next start finds a data folder without minori.db and stops
    // with the missing-database message rather than starting afresh.
    QDir().rmdir(dataFolder);   // only when nothing else is in it
}

} // namespace

// The main window uses this when the lock file cannot be created in the program folder.
QString programFolderReadOnlyMessage(const QString &folder)
{
    return QStringLiteral("プログラムフォルダーに書き込めないため起動できません。\r%1\r"
                          "フォルダーの書き込み権限（読み取り専用になっていないか）を確認してください。")
        .arg(native(folder));
}

StartMessage startFailureMessage(const std::exception &e, const QString &path)
{
    // Only store::SqlError carries a result code and separate details. Any other exception uses
    // what() as its details and ends at the default message.
    const auto *sql = dynamic_cast<const store::SqlError *>(&e);
    const QString details = sql ? sql->details() : QString::fromUtf8(e.what());
    const QString p = native(path);
    // This is checked before the code switch, so a database with no tables is reported as empty
    // data whatever code the error carries.
    if (sql && sql->message() == store::Session::noTablesMessage())
        return {QStringLiteral("データベースファイルにデータがありません。\r%1\r"
                               "ファイルはそのままにしてあります。バックアップから戻してください。")
                    .arg(p),
                details};
    // Masking with 0xff keeps the primary SQLite result code of an extended one. For example, 266
    // (SQLITE_IOERR_READ) & 0xff = 10, which is the SQLITE_IOERR case. A non-SQL exception gives
    // -1 and falls to default.
    switch (sql ? sql->code() & 0xff : -1) {
    case 11:   // SQLITE_CORRUPT
    case 26:   // SQLITE_NOTADB
        return {QStringLiteral("データベースファイルが壊れているため開けません。\r%1\r"
                               "ファイルはそのままにしてあります。バックアップから戻してください。")
                    .arg(p),
                details};
    case 3:    // SQLITE_PERM
    case 8:    // SQLITE_READONLY
        return {QStringLiteral("データベースファイルに書き込めないため開けません。\r%1\r"
                               "ファイルとフォルダーの書き込み権限（読み取り専用になっていないか）を確認してください。")
                    .arg(p),
                details};
    case 13:   // SQLITE_FULL
        return {QStringLiteral("ディスクの空きが足りないためデータベースを開けません。\r%1\r"
                               "ディスクに空きを作ってから起動し直してください。")
                    .arg(p),
                details};
    case 5:    // SQLITE_BUSY
    case 6:    // SQLITE_LOCKED
        return {QStringLiteral("データベースが他のプログラムで使用中です。\r%1\r"
                               "そのプログラムを終了してから起動し直してください。")
                    .arg(p),
                details};
    case 10:   // SQLITE_IOERR
        return {QStringLiteral("データベースの読み書きに失敗しました。\r%1\r"
                               "ディスクの状態と空き容量を確認してから起動し直してください。")
                    .arg(p),
                details};
    case 14:   // SQLITE_CANTOPEN
        return {QStringLiteral("データベースファイルを開けません。\r%1\r"
                               "ファイルとフォルダーがあるか、権限を確認してください。")
                    .arg(p),
                details};
    default:
        return {QStringLiteral("データベースにアクセスできません\r%1\r終了します。").arg(p), details};
    }
}

void showStartFailure(const std::exception &e, const QString &path)
{
    const StartMessage m = startFailureMessage(e, path);
    ShowError(m.text, m.details);
}

// The checks run from the outside in, and the first one that fails returns with its own message,
// so Session is opened only when every earlier condition holds.
int openProgramData(const QString &home, bool homeNamed)
{
    const QFileInfo homeInfo(home);
    if (!homeInfo.exists()) {
        // Only a folder named on the command line can be missing: a mistyped name must not
        // quietly become a new, empty shop.
        if (homeNamed &&
            !AskConfirm(QStringLiteral("プログラムフォルダーがありません。\r%1\r"
                                       "このフォルダーを新しく作成して、空のデータで始めますか？")
                            .arg(native(home))))
            return ExitDeclined;
        // mkpath also creates any missing parent folders.
        if (!QDir().mkpath(home))
            return fail(QStringLiteral("プログラムフォルダーを作成できません。\r%1\r"
                                       "場所と書き込み権限を確認してください。")
                            .arg(native(home)));
    } else if (!homeInfo.isDir()) {
        return fail(QStringLiteral("プログラムフォルダーとして指定されたものはフォルダーではありません。\r%1\r"
                                   "--home にはフォルダーを指定してください。")
                        .arg(native(home)));
    }
    // For a home of C:/shop, this gives C:/shop/data and C:/shop/data/minori.db.
    const QString dataFolder = QDir(home).filePath(QStringLiteral("data"));
    const QString dbPath = QDir(dataFolder).filePath(QStringLiteral("minori.db"));
    const QFileInfo dataInfo(dataFolder);

    if (!dataInfo.exists()) {
        // The first start: a fresh data folder with every table.
        if (!QDir().mkpath(dataFolder))
            return fail(QStringLiteral("データフォルダーを作成できません。\r%1\r"
                                       "プログラムフォルダーの書き込み権限（読み取り専用になっていないか）を確認してください。")
                            .arg(native(dataFolder)));
        try {
            store::Session::open(home);
        } catch (const std::exception &e) {
            // Closing first releases the database files before removeFreshData deletes them.
            store::Session::close();
            removeFreshData(dataFolder);
            showStartFailure(e, dbPath);
            return ExitDataUnavailable;
        }
        return ExitOk;
    }
    if (!dataInfo.isDir())
        return fail(QStringLiteral("データフォルダーの場所にフォルダーではないファイルがあります。\r%1\r"
                                   "このファイルの名前を変えるか移してから起動し直してください。")
                        .arg(native(dataFolder)));

    const QFileInfo dbInfo(dbPath);
    // From here on a data folder exists, so a missing or empty database is never replaced by a new
    // one; the user is sent to a backup instead.
    if (!dbInfo.exists())
        return fail(QStringLiteral("データベースファイルがありません。\r%1\r"
                                   "データフォルダーはありますが、その中にデータベースがありません。"
                                   "バックアップから戻してください。\r"
                                   "新しく始めるときは、データフォルダーの名前を変えてから起動してください。")
                        .arg(native(dbPath)));
    // A folder named minori.db also ends up here, because isFile() is false for it.
    if (!dbInfo.isFile() || dbInfo.size() == 0)
        return fail(QStringLiteral("データベースファイルが空です（0 バイト）。\r%1\r"
                                   "ファイルはそのままにしてあります。バックアップから戻してください。")
                        .arg(native(dbPath)));
    // The folder must be writable as well as the file, because SQLite creates its journal or WAL
    // files beside the database.
    if (!folderWritable(dataFolder))
        return fail(QStringLiteral("データフォルダーに書き込めないためデータベースを開けません。\r%1\r"
                                   "フォルダーの書き込み権限（読み取り専用になっていないか）を確認してください。")
                        .arg(native(dataFolder)));
    if (!fileWritable(dbPath))
        return fail(QStringLiteral("データベースファイルが読み取り専用のため開けません。\r%1\r"
                                   "ファイルの読み取り専用を外すか、書き込み権限を確認してください。")
                        .arg(native(dbPath)));
    try {
        // openExisting is used here because the database file was found; open is the first-start
        // call.
        store::Session::openExisting(home);
    } catch (const std::exception &e) {
        store::Session::close();   // the program folder stays known to the path routines
        showStartFailure(e, dbPath);
        return ExitDataUnavailable;
    }
    return ExitOk;
}

} // namespace minori
