#pragma once
// SQL tests of a blank mark. A mark column is blank when it holds null or empty text, whichever
// its writer left (old data, imports and the slip screen differ), so every query that asks for
// a blank or a set mark goes through these two conditions and never tests one form alone.
#include <QString>

namespace store {

// "(col IS NULL OR col = '')"; the column may be written table.column
QString BlankSql(const QString &column);
// "(col IS NOT NULL AND col <> '')"
QString FilledSql(const QString &column);

} // namespace store
