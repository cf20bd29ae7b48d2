/*
 * Deletes the rows of those work tables that exist, in one committed transaction, then vacuums the
 * database.
 */
#include "data_pack.h"

#include "store/maintenance.h"
#include "store/schema.h"

namespace upkeep {

QStringList workTables()
{
    return {QStringLiteral("ijumei"), QStringLiteral("tjumeihist")};
}

void packData(store::Database &db)
{
    {
        store::Transaction tx(db);
        for (const QString &t : workTables())
            if (db.tableExists(t))
                db.exec(QStringLiteral("DELETE FROM %1").arg(store::quoteIdent(t)));
        tx.commit();
    }
    // Runs after the inner scope has closed the transaction.
    store::vacuum(db);
}

} // namespace upkeep
