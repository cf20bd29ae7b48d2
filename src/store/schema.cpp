/*
 * Turns table definitions into SQLite statements and maps each column type to a declared type and
 * back. declaredType and columnFromDeclared are paired, so the type and text width a table was
 * created with can be read back from its declared type. createSql, indexSql and addColumnSql quote
 * every name through quoteIdent.
 */
#include "schema.h"

namespace store {

const ColumnDef *TableDef::column(const QString &n) const
{
    // Names are compared without regard to case; the first match wins, and a missing name gives
    // nullptr.
    for (const ColumnDef &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString quoteIdent(const QString &name)
{
    QString s = name;
    // For example, a"b becomes "a""b".
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString quoteText(const QString &text)
{
    QString s = text;
    // For example, O'Neil becomes 'O''Neil'.
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

QString declaredType(const ColumnDef &c)
{
    switch (c.type) {
    // Only Text carries its width, as in TEXT(20).
    case ColType::Text: return QStringLiteral("TEXT(%1)").arg(c.width);
    case ColType::Memo: return QStringLiteral("MEMO_TEXT");
    case ColType::Integer: return QStringLiteral("INTEGER");
    case ColType::SmallInt: return QStringLiteral("SMALLINT");
    case ColType::Money: return QStringLiteral("MONEY_INT");
    case ColType::Float: return QStringLiteral("FLOAT");
    case ColType::Logical: return QStringLiteral("LOGICAL_INT");
    case ColType::Date: return QStringLiteral("DATE_TEXT");
    case ColType::DateTime: return QStringLiteral("DATETIME_TEXT");
    case ColType::Time: return QStringLiteral("TIME_TEXT");
    case ColType::Blob: return QStringLiteral("BLOB");
    case ColType::AutoInc: return QStringLiteral("AUTOINC_INT");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("TEXT");
}

ColumnDef columnFromDeclared(const QString &name, const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    ColumnDef c{name, ColType::Text, 0};
    // TEXT(20) gives Text of width 20; a width that is not a number gives 0.
    if (d.startsWith(u"TEXT(")) {
        c.width = d.mid(5, d.indexOf(u')') - 5).toInt();
    } else if (d == u"MEMO_TEXT" || d == u"TEXT" || d.isEmpty()) {
        c.type = d.isEmpty() ? ColType::Text : ColType::Memo;
    } else if (d == u"SMALLINT") {
        c.type = ColType::SmallInt;
    } else if (d == u"MONEY_INT") {
        c.type = ColType::Money;
    } else if (d == u"LOGICAL_INT") {
        c.type = ColType::Logical;
    } else if (d == u"AUTOINC_INT") {
        c.type = ColType::AutoInc;
    } else if (d.contains(u"INT")) {
        c.type = ColType::Integer;
    } else if (d == u"FLOAT" || d == u"REAL" || d == u"DOUBLE") {
        c.type = ColType::Float;
    } else if (d == u"DATE_TEXT") {
        c.type = ColType::Date;
    } else if (d == u"DATETIME_TEXT") {
        c.type = ColType::DateTime;
    } else if (d == u"TIME_TEXT") {
        c.type = ColType::Time;
    } else if (d == u"BLOB") {
        c.type = ColType::Blob;
    }
    return c;
}

QString TableDef::createSql() const
{
    QStringList cols;
    for (const ColumnDef &c : columns) {
        QString s = quoteIdent(c.name) + u' ' + declaredType(c);
        cols << s;
    }
    // The key becomes a UNIQUE constraint, not a PRIMARY KEY.
    if (!primaryKey.isEmpty()) {
        QStringList k;
        for (const QString &p : primaryKey)
            k << quoteIdent(p);
        cols << QStringLiteral("UNIQUE (%1)").arg(k.join(u", "));
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoteIdent(name), cols.join(u", "));
}

QStringList TableDef::indexSql() const
{
    QStringList out;
    for (const IndexDef &ix : indexes) {
        QStringList k;
        for (const QString &p : ix.columns)
            k << quoteIdent(p);
        // Index names carry the table name as a prefix, so index date on orders is named
        // orders_date; the where condition goes in as written.
        out << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(name + u'_' + ix.name),
                        quoteIdent(name), k.join(u", "),
                        ix.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ix.where);
    }
    return out;
}

QStringList TableDef::addColumnSql(const QStringList &existing) const
{
    QStringList out;
    for (const ColumnDef &c : columns) {
        if (existing.contains(c.name, Qt::CaseInsensitive))
            continue;
        // ALTER TABLE appends each added column at the table's end.
        out << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoteIdent(name), quoteIdent(c.name), declaredType(c));
    }
    return out;
}

} // namespace store
