#pragma once
// The once-per-installation tasks run at start, after the tables have been brought to this
// build's layout: each runs while the data folder's own mark (table dverup) does not say it
// was done, in one transaction with its mark, so a copied or restored folder is filled too and
// a crash leaves it to run again.
#include "store/database.h"

#include <QString>

namespace upkeep {

// The marks' names.
QString postalCodesMark();     // "伝票明細郵便番号付与"
QString yearMonthMark();       // "伝票集計用日付セット"

// Every line's 送先郵便番号 from the customer whose code is the line's 送先CODE (lines whose
// recipient is not a customer keep theirs). Sets the mark. Returns the lines given a code.
int fillRecipientPostalCodes(store::Database &db);
// 年 and 年月 of every slip from its 日付; every line's 日付, 年 and 年月 from its slip (all
// three emptied for a line without a slip). Sets the mark.
void fillYearAndMonth(store::Database &db);

// Both, each unless its mark is set. Returns true when any ran.
bool runOnceTasks(store::Database &db);

} // namespace upkeep
