/*
 * Runs the backup from the command line. It checks that "backup" stands alone, finds the database
 * under the home folder, and reads the backup destination and generation count from the system
 * table through a read-only connection. It passes them to upkeep::takeBackup and returns the exit
 * code. Errors and warnings go to standard error, and only the backup folder goes to standard
 * output.
 */
#include "backup_command.h"

#include "store/columns.h"
#include "store/database.h"
#include "store/session.h"
#include "store/sql_error.h"
#include "upkeep/backup_run.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace minori {

namespace {
// The program's messages use CR as a line break, so each CR becomes LF before printing; the text
// is written in the local 8-bit encoding with a newline added.
void print(FILE *to, const QString &text)
{
    QString t = text;
    t.replace(u'\r', u'\n');
    std::fprintf(to, "%s\n", t.toLocal8Bit().constData());
}
} // namespace

bool isBackupCommand(const QStringList &command) { return !command.isEmpty() && command.first() == u"backup"; }

int runBackupCommand(const QStringList &command, const QString &home)
{
    // Anything after "backup" is refused with exit code 2; for example "backup now" has size 2.
    if (command.size() != 1) {
        print(stderr, QStringLiteral("usage: minori [--home DIR] backup"));
        return 2;
    }
    const QString dbPath = store::Session::dataBasePathIn(home);
    if (!QFileInfo(dbPath).isFile()) {
        print(stderr, QStringLiteral("データベースが見つかりません: %1").arg(QDir::toNativeSeparators(dbPath)));
        return 1;
    }
    upkeep::BackupRequest request;
    request.programFolder = home;
    try {
        // Read-only: the settings are read beside the running program, nothing is written.
        store::Database db(dbPath, true);
        // The column names come from store::col, so each query follows the schema's own names; the
        // two settings are read by two separate queries.
        request.destination =
            db.scalar(QStringLiteral("SELECT %1 FROM system").arg(store::col::system::backupFolder.name())).toString();
        request.generations = db.scalar(QStringLiteral("SELECT %1 FROM system").arg(store::col::system::backupCount.name())).toInt();
    } catch (const store::SqlError &e) {
        print(stderr, QStringLiteral("データベースが読めません: %1\n%2").arg(QDir::toNativeSeparators(dbPath), e.userText()));
        return 1;
    }
    const upkeep::BackupResult r = upkeep::takeBackup(request);
    if (!r.ok) {
        print(stderr, QStringLiteral("バックアップ失敗\n") + r.message + (r.details.isEmpty() ? QString() : u'\n' + r.details));
        return 1;
    }
    // A successful backup can still carry a message; it goes to standard error so that standard
    // output holds only the folder, which a scheduled task can capture.
    if (!r.message.isEmpty())
        print(stderr, r.message);
    print(stdout, QDir::toNativeSeparators(r.folder));
    return 0;
}

} // namespace minori
