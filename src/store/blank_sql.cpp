/*
 * Builds SQL conditions that treat a mark column as blank or set, quoting the column name one
 * dot-separated part at a time.
 */
#include "blank_sql.h"

#include "schema.h"

#include <QStringList>

namespace store {

namespace {
// "col" or "table"."col".
QString quoted(const QString &column)
{
    // Splitting first lets "table.col" be quoted as two identifiers instead of one name containing
    // a dot.
    QStringList parts = column.split(u'.');
    for (QString &p : parts)
        p = quoteIdent(p);
    return parts.join(u'.');
}
} // namespace

QString BlankSql(const QString &column)
{
    const QString c = quoted(column);
    return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c);
}

QString FilledSql(const QString &column)
{
    const QString c = quoted(column);
    return QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(c);
}

} // namespace store
