#pragma once
// Every table of the data folder, by area. A fresh data folder is made from these.
#include "schema.h"

namespace store {

QList<TableDef> settingsTables();   // system, dwallpaper, mcolor
QList<TableDef> counterTables();    // Counter
QList<TableDef> orderTables();      // djuden, djumei, ijumei, tjumeihist, TTYUMONSUM
QList<TableDef> masterTables();     // mtokui, msyohin, msyobun, mbunrui, mnyukin, mcustom, mnoshi
QList<TableDef> printTables();      // printer
QList<TableDef> messageTextTables(); // dtusinbun, dhistbun
QList<TableDef> trackingTables();   // dokurino
QList<TableDef> customerImportTables();   // timport
QList<TableDef> upkeepTables();     // dverup

QList<TableDef> allTables();
const TableDef *findTable(const QString &name);

} // namespace store
