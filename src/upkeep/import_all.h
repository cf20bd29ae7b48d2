#pragma once
// Taking over all data from another data folder (one holding a minori.db): every table of ours
// emptied and filled with the other folder's rows by column name; of the print layouts only
// the user's adjustments are carried over, by layout name. One transaction: on any error the
// data stays as it was.
#include "store/database.h"

#include <QString>
#include <functional>

namespace upkeep {

// Empty when the folder can be imported from; otherwise the message saying why not.
QString refuseImportFrom(const QString &folder, const QString &liveDataFolder);
void importAllFrom(store::Database &db, const QString &folder,
                   const std::function<void(const QString &table, int done, int total)> &progress = {});

} // namespace upkeep
