#pragma once
// Packing the data folder: the work tables of the screens emptied, then the whole database
// rewritten without its free space.
#include "store/database.h"

#include <QStringList>

namespace upkeep {

// The work tables that belong to the screens filling them (emptied by the packing).
QStringList workTables();
// Empties the work tables (one transaction), then rewrites the database. Throws SqlError.
void packData(store::Database &db);

} // namespace upkeep
