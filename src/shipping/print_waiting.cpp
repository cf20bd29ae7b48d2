#include "print_waiting.h"

#include "payments/blank_sql.h"

namespace minori {

void markLabelsPrinted(store::Database &db)
{
    const QString wanted = QStringLiteral(
                               "(CASE WHEN EXISTS (SELECT 1 FROM djumei WHERE djumei.伝票No = djuden.伝票No AND %1) "
                               "THEN '' ELSE '○' END)")
                               .arg(BlankSql(QStringLiteral("djumei.印刷")));
    db.exec(QStringLiteral("UPDATE djuden SET 送状印刷=%1 WHERE 送状印刷 IS NOT %1").arg(wanted));
}

QString printWaitingSql()
{
    return QStringLiteral("SELECT * FROM djuden WHERE %1 OR %2 OR %3 ORDER BY 伝票No")
        .arg(BlankSql(QStringLiteral("印刷")), BlankSql(QStringLiteral("送状印刷")), BlankSql(QStringLiteral("明細印刷")));
}

} // namespace minori
