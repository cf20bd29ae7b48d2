#pragma once
// Packing the data folder: the slip's work tables emptied, then the whole database rewritten
// without its free space. The orderer extraction's rows and ticks and the customer import's
// rows read so far are the user's work in progress: they stay until their own screens clear
// them.
#include "store/database.h"

#include <QStringList>

namespace upkeep {

// The work tables the slip screen rebuilds each time it uses them (emptied by the packing).
QStringList workTables();
// Empties the work tables (one transaction), then rewrites the database. Throws SqlError.
void packData(store::Database &db);

} // namespace upkeep
