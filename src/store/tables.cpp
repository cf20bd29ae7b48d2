/*
 * Gathers every area's table definitions into one list; findTable searches its own copy of that
 * list, matching names case-insensitively.
 */
#include "tables.h"

namespace store {

QList<TableDef> allTables()
{
    QList<TableDef> all;
    all << settingsTables() << counterTables() << orderTables() << masterTables() << printTables() << messageTextTables()
        << trackingTables() << customerImportTables() << upkeepTables();
    return all;
}

const TableDef *findTable(const QString &name)
{
    // The function-local static is built on the first call, so the pointers returned stay valid
    // for the rest of the run.
    static const QList<TableDef> all = allTables();
    for (const TableDef &t : all)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace store
