#pragma once
// The company's registration number as an issuer of qualified invoices (適格請求書発行事業者):
// "T" and 13 digits, kept in system.適格請求書登録番号. A data folder made before that column
// existed simply has none.
#include "database.h"

#include <QString>

namespace store {

// The number trimmed, "" when the column is missing or blank.
QString InvoiceRegistrationNumber(Database &db);

} // namespace store
