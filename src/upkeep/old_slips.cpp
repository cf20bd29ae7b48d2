/*
 * Turns a year/month text into the last day of that month. It deletes every slip dated up to that
 * day, with its lines and line-keyed rows, in one transaction, and returns how many rows of each
 * kind went.
 */
#include "old_slips.h"

#include "upkeep_probe.h"

#include "store/schema.h"
#include "store/tables.h"

#include <QRegularExpression>

namespace upkeep {

std::optional<QDate> monthCutoff(const QString &yearMonth)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})/(\\d{2})$"));
    const auto m = shape.match(yearMonth);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    // "2024/02" gives 2024-02-29; "2024/13" makes an invalid date and so gives nothing.
    const QDate first(year, month, 1);
    if (!first.isValid() || year < 1)
        return std::nullopt;
    return first.addMonths(1).addDays(-1);
}

OldSlipDeletion deleteSlipsUpTo(store::Database &db, const QDate &cutoff)
{
    const QString date = cutoff.toString(QStringLiteral("yyyy-MM-dd"));
    const QString doomed = QStringLiteral("SELECT 伝票No FROM djuden WHERE 日付<=?");
    OldSlipDeletion r;
    store::Transaction tx(db);
    // Rows of other tables kept by line key (伝票No followed by the two-digit 行No).
    for (const store::TableDef &t : store::allTables()) {
        const QString u = t.name.toUpper();
        if (u == u"DJUMEI" || u == u"DJUDEN" || !t.column(QStringLiteral("伝行No")) || !db.tableExists(t.name))
            continue;
        // A line key is 伝票No plus two digits: 1234501 belongs to slip 12345. Keys of two
        // characters or fewer are left alone.
        r.keyedRows += db.exec(QStringLiteral("DELETE FROM %1 WHERE length(伝行No)>2 AND substr(伝行No,1,length(伝行No)-2) IN (%2)")
                                   .arg(store::quoteIdent(t.name), doomed),
                               {date});
    }
    upkeepProbe(QStringLiteral("delete:keyed rows"));
    // Keyed rows and lines go before the slips, because doomed selects from djuden and would find
    // nothing once the slips were deleted.
    r.lines = db.exec(QStringLiteral("DELETE FROM djumei WHERE 伝票No IN (%1)").arg(doomed), {date});
    upkeepProbe(QStringLiteral("delete:lines"));
    r.slips = db.exec(QStringLiteral("DELETE FROM djuden WHERE 日付<=?"), {date});
    tx.commit();
    return r;
}

} // namespace upkeep
