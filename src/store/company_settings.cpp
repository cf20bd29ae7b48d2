/*
 * Reads and writes columns of the settings table, either one column per call with its own SELECT
 * or UPDATE, or all columns at once through SystemRow. The typed-column functions pass the
 * column's name to the by-name ones. The carrier readers turn the first two characters of a choice
 * text into a number.
 */
#include "company_settings.h"

#include "schema.h"

namespace store {

QVariant systemValueByName(Database &db, const QString &column)
{
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM system").arg(quoteIdent(column)));
    // Only the first row is read, and when there is no row the result is an invalid QVariant.
    if (st.step())
        return st.value(0);
    return {};
}

QString systemTextByName(Database &db, const QString &column) { return systemValueByName(db, column).toString(); }

bool systemFlagByName(Database &db, const QString &column)
{
    const QVariant v = systemValueByName(db, column);
    // Text that is not a number, such as "abc", converts to 0 and so reads as false.
    return !v.isNull() && v.toLongLong() != 0;
}

void setSystemValueByName(Database &db, const QString &column, const QVariant &value)
{
    // There is no WHERE clause, so the update applies to every row of the table.
    db.exec(QStringLiteral("UPDATE system SET %1 = ?").arg(quoteIdent(column)), {value});
}

QVariant systemValue(Database &db, SystemColumn column) { return systemValueByName(db, column.name()); }
QString systemText(Database &db, SystemColumn column) { return systemTextByName(db, column.name()); }
bool systemFlag(Database &db, SystemColumn column) { return systemFlagByName(db, column.name()); }
void setSystemValue(Database &db, SystemColumn column, const QVariant &value)
{
    setSystemValueByName(db, column.name(), value);
}

SystemRow::SystemRow(Database &db)
{
    Statement st = db.prepare(QStringLiteral("SELECT * FROM system"));
    if (st.step())
        for (int i = 0; i < st.columnCount(); ++i)
            values_.insert(st.columnName(i).toLower(), st.value(i));
}

QVariant SystemRow::value(SystemColumn column) const { return values_.value(column.name().toLower()); }

QString SystemRow::text(SystemColumn column) const { return value(column).toString(); }

QString SystemRow::textByName(const QString &column) const { return values_.value(column.toLower()).toString(); }

bool SystemRow::flag(SystemColumn column) const
{
    const QVariant v = value(column);
    return !v.isNull() && v.toLongLong() != 0;
}

int choicePrefix(const QString &text, int fallback)
{
    bool ok = false;
    // "02 ペリカン" gives 2, while empty text or "A1…" gives the fallback.
    const int n = text.left(2).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

int defaultCarrier(Database &db) { return choicePrefix(systemText(db, col::system::defaultLabel), 0); }
int yuPackEdition(Database &db) { return choicePrefix(systemText(db, col::system::yupackEdition), 1); }
int pelicanEdition(Database &db) { return choicePrefix(systemText(db, col::system::pelicanEdition), 2); }
int sagawaEdition(Database &db) { return choicePrefix(systemText(db, col::system::sagawaEdition), 1); }

} // namespace store
