/*
 * Looks for the column in system's column list, ignoring case, before reading it, so an older
 * folder without that column yields "" and the read never runs.
 */
#include "invoice_number.h"

#include "company_settings.h"

namespace store {

QString InvoiceRegistrationNumber(Database &db)
{
    const QString column = QStringLiteral("適格請求書登録番号");
    bool present = false;
    for (const QString &c : db.columnNames(QStringLiteral("system")))
        present = present || c.compare(column, Qt::CaseInsensitive) == 0;
    if (!present)
        return QString();
    return systemTextByName(db, column).trimmed();
}

} // namespace store
