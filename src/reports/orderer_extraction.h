#pragma once
// The orderer extraction without widgets: the orderers of a period with their totals and last
// order dates, filled into the work table TTYUMONSUM (one transaction: the last extraction or
// the new one), their ticks, the lists read for the outputs and the CSV file.
#include "store/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace minori::extraction {

// The period and options, kept in the settings row between runs.
struct Settings {
    QDate from, to;
    bool noMail = false;      // "メールを除く"
    bool byProduct = false;   // "商品指定"
};
// Dates that are empty or not dates come back invalid.
Settings readSettings(store::Database &db);
void storeSettings(store::Database &db, const Settings &settings);

enum class Order { Amount = 0, Code = 1, Reading = 2 };
// "ORDER BY 期間注文合計 DESC" and the others, the columns of TTYUMONSUM named through table
// (empty: unqualified).
QString orderClause(Order order, const QString &table = {});
// The listed rows: all, or the ticked ones only.
QString listSql(bool tickedOnly, Order order);
// The list printer's statement over the ticked rows.
QString printSql(Order order);

int rowCount(store::Database &db);
int tickedCount(store::Database &db);
// Products ticked for the extraction (msyohin.顧客抽出).
int chosenProductCount(store::Database &db);

// Fills TTYUMONSUM afresh: every orderer (still in the customers, without a mail address when
// settings.noMail) with slips dated within the period, inclusive, their total and the last
// order date of all their slips; with settings.byProduct only the lines of the chosen
// products count, and the last date is theirs within the period. Returns the rows written.
// progress(done, total) is called now and then.
int extract(store::Database &db, const Settings &settings, const std::function<void(int, int)> &progress = {});

void tickAll(store::Database &db, bool tick);
void tickClass(store::Database &db, const QString &classCode);
void tickWithoutClass(store::Database &db);
void clear(store::Database &db);

// The ticked orderers still in the customers, in the list's order.
QStringList tickedCodes(store::Database &db, Order order);
// The CSV file of the ticked orderers: one quoted line per customer (code, classification, name,
// reading, honorific, telephone, postal code, the three address lines and the three joined),
// code page 932, CR LF. rows gets the lines written; unwritable gets the codes of the customers
// with a character code page 932 lacks (written as "？").
QByteArray csvBytes(store::Database &db, Order order, int *rows = nullptr, QStringList *unwritable = nullptr);

} // namespace minori::extraction
