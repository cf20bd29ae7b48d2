/*
 * Empties every schema table that exists, except the three kept ones, and reseeds each emptied
 * table. It then restarts counters and clears printer adjustments, all in one transaction
 * committed only at the end. dataTables gives the screen the same list by name.
 */
#include "data_init.h"

#include "upkeep_probe.h"

#include "store/schema.h"
#include "store/tables.h"

namespace upkeep {

QStringList dataTables()
{
    QStringList out;
    for (const store::TableDef &t : store::allTables())
        out << t.name;
    return out;
}

bool keptByInitialisation(const QString &table)
{
    // Case-insensitive, so Printer and printer both match.
    const QString u = table.toUpper();
    return u == u"PRINTER" || u == u"COUNTER" || u == u"MCOLOR";
}

void initialiseAllData(store::Database &db, const std::function<void(const QString &, int, int)> &progress)
{
    const QList<store::TableDef> tables = store::allTables();
    const int total = static_cast<int>(tables.size());
    store::Transaction tx(db);
    int done = 0, emptied = 0;
    for (const store::TableDef &t : tables) {
        if (progress)
            progress(t.name, done, total);
        // Counted before any skip, so done reaches total even when tables are skipped.
        ++done;
        if (!db.tableExists(t.name) || keptByInitialisation(t.name))
            continue;
        db.exec(QStringLiteral("DELETE FROM %1").arg(store::quoteIdent(t.name)));
        if (t.seed)
            t.seed(db);
        if (++emptied == 3)
            upkeepProbe(QStringLiteral("init:emptying"));
    }
    if (db.tableExists(QStringLiteral("Counter")))
        db.exec(QStringLiteral("UPDATE Counter SET COUNTER=0"));
    if (db.tableExists(QStringLiteral("printer")))
        db.exec(QStringLiteral("UPDATE printer SET 設計画面表示=0, 印刷時ダイアログ表示=0, 左余白調整=0, 上余白調整=0"));
    upkeepProbe(QStringLiteral("init:before commit"));
    // Nothing is committed before this line.
    tx.commit();
    if (progress)
        progress(QString(), total, total);
}

} // namespace upkeep
