#include "columns.h"

#include "company_settings.h"

namespace store {

QList<SystemColumn> systemColumnsRead() { return {col::system::taxRate, col::system::advancedPayments, col::system::backupFolder,
            col::system::backupCount}; }

QList<CustomColumn> customColumnsRead() { return {col::mcustom::customNumber}; }

QVariant systemValue(Database &db, SystemColumn column) { return systemValue(db, column.name()); }

bool systemFlag(Database &db, SystemColumn column) { return systemFlag(db, column.name()); }

} // namespace store
