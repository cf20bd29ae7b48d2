#pragma once
// The customer list as a CSV file for other programs (mailing services, spreadsheets): one line
// per customer in code order, eleven fields each enclosed in double quotes, code page 932, CRLF,
// no heading line: 得意先code, 分類code, 得意先名, フリガナ, 敬称, 電話番号, 郵便番号, 住所1,
// 住所2, 住所3 and the three address lines joined.
#include "common/file_save.h"
#include "store/database.h"

#include <QByteArray>

namespace minori {

enum class ExportedCustomers { Selected, All };

// The file's bytes; rows receives the number of customers written.
QByteArray CustomerCsvBytes(store::Database &db, ExportedCustomers which, int *rows = nullptr);
// Writes the file whole or not at all (the old file stays on failure).
FileSaveResult ExportCustomerCsv(store::Database &db, const QString &path, ExportedCustomers which, int *rows = nullptr);

} // namespace minori
