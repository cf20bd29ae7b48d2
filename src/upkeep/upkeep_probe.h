#pragma once
// A hook called at the named points of the long data operations (backup, initialisation,
// deletion, import), for tests that end the process there as a crash or a kill would.
#include <QString>
#include <functional>

namespace upkeep {

void setUpkeepProbe(std::function<void(const QString &point)> probe);
void upkeepProbe(const QString &point);

} // namespace upkeep
