#include "tables.h"

namespace store {

// Tracking numbers (送り状番号) issued by the carriers' label software for order lines,
// read back from its issued-data file. A line may have several (one per parcel); a line
// without a row has none. The key of the line is kept as text, not tied to djumei, so a
// slip saved again after its numbers came in keeps them under the same line key.
QList<TableDef> trackingTables()
{
    using C = ColumnDef;
    TableDef t;
    t.name = QStringLiteral("dokurino");
    t.columns = {
        C::text(QStringLiteral("伝行No"), 10),
        C::text(QStringLiteral("送り状番号"), 20),
        C::text(QStringLiteral("運送会社"), 12),
        C::date(QStringLiteral("取込日")),
    };
    t.primaryKey = {QStringLiteral("伝行No"), QStringLiteral("送り状番号")};
    // Whose number is this: asked for every row of an issued-data file. Older data folders
    // get the index when they are opened.
    t.indexes = {{QStringLiteral("送り状番号"), {QStringLiteral("送り状番号")}}};
    return {t};
}

} // namespace store
