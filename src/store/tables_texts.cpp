#include "tables.h"

namespace store {

namespace {
// The message texts printed on statements (dtusinbun) and on order histories (dhistbun):
// the same columns in both.
TableDef messageTextTable(const QString &name)
{
    using C = ColumnDef;
    TableDef t;
    t.name = name;
    t.columns = {
        C::text(QStringLiteral("文番号"), 5),
        C::text(QStringLiteral("選択"), 2),
        C::text(QStringLiteral("タイトル"), 30),
        C::memo(QStringLiteral("文")),
    };
    return t;
}
} // namespace

QList<TableDef> messageTextTables()
{
    return {messageTextTable(QStringLiteral("dtusinbun")), messageTextTable(QStringLiteral("dhistbun"))};
}

} // namespace store
