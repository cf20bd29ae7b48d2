#pragma once
// The command line of the customer list:
//   minori [--home DIR] customers import FILE.csv   the file read into timport, then the rows it
//       gave that fit and are no possible duplicates taken in as new customers and removed from
//       timport; the others stay there (for the screen "インポート顧客データCSV") and are listed
//       on standard output with their reasons. Rows that were in timport before stay as they are.
//   minori [--home DIR] customers export FILE.csv   every customer, as the bulk screen's export.
// Exit codes as the program's: 0 done (also when rows were left in timport), 1 the data or the
// file could not be opened, read or written, 2 a wrong command line, 4 another copy runs (import
// writes and takes the program's lock; export only reads and runs beside the program).
#include <QStringList>

namespace minori {

bool isCustomersCommand(const QStringList &command);
int runCustomersCommand(const QStringList &command, const QString &home);

} // namespace minori
