#include "tables.h"
#include "store/text_literal.h"

namespace store {

namespace {

using C = ColumnDef;

// One imported value in four columns: the value cut to the customer column's width, the value
// as read up to a longer width, and whether each of them holds the whole value ("○" / "×").
void valueGroup(QList<ColumnDef> &columns, const QString &name, int width, int longWidth)
{
    columns << C::text(name, width) << C::text(name + QStringLiteral("L"), longWidth)
            << C::text(name + QStringLiteral("KC"), 2) << C::text(name + QStringLiteral("LC"), 2);
}

TableDef timportTable()
{
    TableDef t;
    t.name = QStringLiteral("timport");
    t.columns = {C::smallint(QStringLiteral("KNO")), C::text(s(u"結果"), 2)};
    valueGroup(t.columns, s(u"得意先名"), 30, 50);
    valueGroup(t.columns, s(u"フリガナ"), 24, 50);
    valueGroup(t.columns, s(u"電話番号"), 13, 50);
    valueGroup(t.columns, s(u"郵便番号"), 8, 15);
    valueGroup(t.columns, s(u"住所1"), 30, 50);
    valueGroup(t.columns, s(u"住所2"), 30, 50);
    valueGroup(t.columns, s(u"住所3"), 30, 50);
    t.columns << C::text(s(u"全住所"), 100);
    // Our own: a row whose telephone digits, or whose name and address, already belong to a
    // customer ("○"), that customer's code and which of the two matched.
    t.columns << C::text(s(u"重複"), 2) << C::text(s(u"重複先"), 8) << C::text(s(u"重複理由"), 20);
    // Our own: a row whose postal code the dictionary filled from its address ("○"); the code
    // as read stays in 郵便番号L.
    t.columns << C::text(s(u"郵便番号補完"), 2);
    t.primaryKey = {QStringLiteral("KNO")};
    t.indexes = {IndexDef{QStringLiteral("result"), {s(u"結果")}, false},
                 IndexDef{QStringLiteral("duplicate"), {s(u"重複")}, false}};
    return t;
}

} // namespace

QList<TableDef> customerImportTables() { return {timportTable()}; }

} // namespace store
