#include "startup_tasks.h"

#include "store/session.h"
#include "upkeep/restore.h"
#include "upkeep/startup_upgrade.h"
#include "store/upgrade_marks.h"

#include <QDir>

namespace minori {

void replaceDataByWaitingRestore()
{
    const QString home = store::Session::programFolder();
    if (home.isEmpty() || !upkeep::hasPendingRestore(home))
        return;
    // The data is closed while its folder is replaced, and opened again as it then is.
    store::Session::close();
    upkeep::applyPendingRestore(home);
    store::Session::openExisting(home);
}

// Printer choices live in minori.ini from the start; the engine leaves no work tables behind;
// the tables are brought to this build's layout when the data is opened (added tables and
// columns, never a column dropped).
void moveSettingsOutOfOldStore() {}
void deleteLeftoverWorkTables() {}
void restructureDataTables() {}

void setCurrentDirectoryToProgramFolder()
{
    if (!store::Session::programFolder().isEmpty())
        QDir::setCurrent(store::Session::programFolder());
}

void addPostalCodesToOrderLines()
{
    store::Database &db = store::Session::data();
    if (!store::upgradeMarkDone(db, upkeep::postalCodesMark()))
        upkeep::fillRecipientPostalCodes(db);
}

void setYearAndMonthOnSlips()
{
    store::Database &db = store::Session::data();
    if (!store::upgradeMarkDone(db, upkeep::yearMonthMark()))
        upkeep::fillYearAndMonth(db);
}

void runStartupTasks()
{
    replaceDataByWaitingRestore();
    moveSettingsOutOfOldStore();
    deleteLeftoverWorkTables();
    restructureDataTables();
    setCurrentDirectoryToProgramFolder();
    addPostalCodesToOrderLines();
    setYearAndMonthOnSlips();
}

} // namespace minori
