/*
 * Keeps one process-wide hook in a function-local static; upkeepProbe calls it only when a hook
 * has been set.
 */
#include "upkeep_probe.h"

namespace upkeep {

namespace {
std::function<void(const QString &)> &probe()
{
    static std::function<void(const QString &)> p;
    return p;
}
} // namespace

void setUpkeepProbe(std::function<void(const QString &)> p) { probe() = std::move(p); }

void upkeepProbe(const QString &point)
{
    if (probe())
        probe()(point);
}

} // namespace upkeep
