#pragma once
// The town-area name as an address line takes it from the dictionary's 町域名: notes and
// catch-all names are not part of an address.
#include <QString>

namespace address {

// Empty for the catch-all row ("以下に掲載がない場合") and for names that stand for a whole
// town ("…一円") or say that the block number follows directly ("…の次に番地がくる場合");
// otherwise the name cut before its first "（", which opens a note on the blocks it covers.
// The postal lookup fills 住所2 with it, and the address check compares addresses with it.
QString cleanTownArea(const QString &name);

} // namespace address
