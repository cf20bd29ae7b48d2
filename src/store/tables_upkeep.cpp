#include "tables.h"

namespace store {

// Marks of the once-per-installation upgrade tasks, kept in the data folder itself so that a
// copied or restored folder carries its own: a folder that was never filled is filled when it
// is opened, one that was is not filled again.
QList<TableDef> upkeepTables()
{
    using C = ColumnDef;
    TableDef t;
    t.name = QStringLiteral("dverup");
    t.columns = {
        C::text(QStringLiteral("名称"), 40),
        C::text(QStringLiteral("値"), 10),
        C::dateTime(QStringLiteral("日時")),
    };
    t.primaryKey = {QStringLiteral("名称")};
    return {t};
}

} // namespace store
