#pragma once
// The slips that still wait for a printed form: the transfer form (印刷), the statement
// (明細印刷) or a shipping label of one of their lines (送状印刷, recomputed here).
#include "store/database.h"

#include <QString>

namespace minori {

// 送状印刷 := "○" on every slip none of whose lines waits for its label (a blank 印刷), blank
// on the others: two statements over all slips (run them in one transaction) that write only
// the marks that change.
void markLabelsPrinted(store::Database &db);
// The waiting slips in slip-number order.
QString printWaitingSql();

} // namespace minori
