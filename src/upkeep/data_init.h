#pragma once
// Full initialisation: every table emptied and given the rows a fresh data folder starts with
// (the take-away customer, the settings row with its defaults, the wallpaper row, the
// customisation row and whatever else a fresh folder is seeded with). Kept: the print layouts
// (their user adjustments cleared), the number counters (restarted at 0) and the colour schemes.
// All in one transaction: a failure or a crash leaves the data as it was.
#include "store/database.h"

#include <QStringList>
#include <functional>

namespace upkeep {

// The tables of the data folder, as the screen lists them.
QStringList dataTables();
// Tables whose rows stay (only their adjustments or counts are reset).
bool keptByInitialisation(const QString &table);

void initialiseAllData(store::Database &db, const std::function<void(const QString &table, int done, int total)> &progress = {});

} // namespace upkeep
