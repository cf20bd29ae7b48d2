#pragma once
// The marks of the once-per-installation upgrade tasks (table dverup): a task whose mark says
// "済" has been done for this data folder.
#include "database.h"

#include <QString>

namespace store {

bool upgradeMarkDone(Database &db, const QString &name);
// Sets the mark "済" with the time (inside the caller's transaction, when there is one).
void setUpgradeMark(Database &db, const QString &name);

} // namespace store
