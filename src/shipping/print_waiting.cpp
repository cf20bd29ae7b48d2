#include "print_waiting.h"

#include "store/blank_sql.h"

namespace minori {

void markLabelsPrinted(store::Database &db)
{
    // The slips with a line waiting for its label, read once by each statement; marks that are
    // already right (a blank one null or empty alike) are not written again.
    const QString waiting =
        QStringLiteral("SELECT 伝票No FROM djumei WHERE 伝票No IS NOT NULL AND %1").arg(store::BlankSql(QStringLiteral("印刷")));
    // "Not ○" spelt as ranges, so that the index on the mark finds the few such slips.
    db.exec(QStringLiteral("UPDATE djuden SET 送状印刷='○' WHERE (送状印刷 IS NULL OR 送状印刷 < '○' OR 送状印刷 > '○') "
                           "AND 伝票No NOT IN (%1)")
                .arg(waiting));
    db.exec(QStringLiteral("UPDATE djuden SET 送状印刷='' WHERE %1 AND 伝票No IN (%2)")
                .arg(store::FilledSql(QStringLiteral("送状印刷")), waiting));
}

QString printWaitingSql()
{
    return QStringLiteral("SELECT * FROM djuden WHERE %1 OR %2 OR %3 ORDER BY 伝票No")
        .arg(store::BlankSql(QStringLiteral("印刷")), store::BlankSql(QStringLiteral("送状印刷")), store::BlankSql(QStringLiteral("明細印刷")));
}

} // namespace minori
