#pragma once
// Readers of the one-row company settings table `system`.
#include "columns.h"
#include "database.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace store {

// The readers by typed name are declared with the names, in columns.h.
// By a name known only as text: the settings that keep their names in a list of their own
// (the carriers' contract codes, the invoice registration number) and the tests' fixtures.
QVariant systemValueByName(Database &db, const QString &column);
QString systemTextByName(Database &db, const QString &column);
bool systemFlagByName(Database &db, const QString &column);
void setSystemValueByName(Database &db, const QString &column, const QVariant &value);

// The settings row read once, for a document that takes many of its values together. Column
// names are matched without regard to case, as SQL matches them; a missing row or column
// reads as null.
class SystemRow {
public:
    explicit SystemRow(Database &db);
    bool isEmpty() const { return values_.isEmpty(); }   // no settings row
    QVariant value(SystemColumn column) const;
    QString text(SystemColumn column) const;   // null is empty
    bool flag(SystemColumn column) const;      // null counts as false
    QString textByName(const QString &column) const;

private:
    QHash<QString, QVariant> values_;   // by lower-case column name
};

// Carrier numbers derived from the two-digit prefixes of the choice columns.
int defaultCarrier(Database &db);       // 通常送状, 0 when not a number
int yuPackEdition(Database &db);        // 版数NOゆうパック, 1 when not a number
int pelicanEdition(Database &db);       // 版数NOペリカン便, 2 when not a number
int sagawaEdition(Database &db);        // 版数NO佐川急便, 1 when not a number
// The two-byte prefix of a choice text as a number, or fallback.
int choicePrefix(const QString &text, int fallback);

} // namespace store
