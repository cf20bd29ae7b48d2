/*
 * Gives the part of a dictionary 町域名 that belongs in an address: empty for catch-all names,
 * otherwise cut before any note.
 */
#include "town_area.h"

#include "postal_entry.h"

namespace address {

QString cleanTownArea(const QString &name)
{
    if (name == kCatchAllTown || name.contains(QStringLiteral("の次に番地がくる場合")) || name.contains(QStringLiteral("一円")))
        return {};
    const qsizetype note = name.indexOf(u'（');
    return note < 0 ? name : name.left(note);
}

} // namespace address
