// Runs one data operation on a program folder and ends the process at once (as a crash or a
// kill would) when the operation reaches the named point.
//   upkeep_child <program folder> <backup|init|delete|importall|legacy> <point or -> [argument]
#include "import/legacy_import.h"
#include "store/session.h"
#include "upkeep/backup_run.h"
#include "upkeep/data_init.h"
#include "upkeep/import_all.h"
#include "upkeep/old_slips.h"
#include "upkeep/safety_backup.h"
#include "upkeep/upkeep_probe.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fewer than three arguments end with code 2, as an unknown operation does, so a caller can
    // tell a bad call (2) from a failed operation (1) and a stop at the point (9).
    if (argc < 4)
        return 2;
    const QString home = QString::fromLocal8Bit(argv[1]);
    const QString op = QString::fromLocal8Bit(argv[2]);
    const QString point = QString::fromLocal8Bit(argv[3]);
    const QString arg = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    // The probe is installed before the session opens, so every point the operations report is
    // matched against the one asked for; with a name no operation reports, the run goes to its
    // end. std::_Exit skips destructors and atexit handlers, so nothing is closed or flushed, as
    // in a crash or a kill.
    upkeep::setUpkeepProbe([point](const QString &p) {
        if (p == point)
            std::_Exit(9);
    });
    try {
        store::Session::open(home);
        store::Database &db = store::Session::data();
        if (op == u"backup") {
            const upkeep::BackupResult r = upkeep::takeBackup(upkeep::sessionBackupRequest(db));
            if (!r.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(r.message));
                return 1;
            }
        } else if (op == u"init") {
            upkeep::initialiseAllData(db);
        } else if (op == u"delete") {
            // An argument not in yyyy-MM-dd form gives an invalid QDate, passed on as it is.
            upkeep::deleteSlipsUpTo(db, QDate::fromString(arg, QStringLiteral("yyyy-MM-dd")));
        } else if (op == u"importall") {
            upkeep::importAllFrom(db, arg);
        } else if (op == u"legacy") {
            import::importLegacyData(db, import::LegacyVersion::Current, arg);
        } else {
            return 2;
        }
        // The session is closed only on the way to exit code 0.
        store::Session::close();
    } catch (const std::exception &e) {
        // Any std::exception from opening the session or from the operation is printed and ends
        // with code 1, the same code as a failed backup.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
