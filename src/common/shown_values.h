#pragma once
// How values read on screen: money and counts with thousands separators, dates as yyyy/mm/dd.
// What the user types stays plain (digits without separators); these only dress what is shown.
#include "store/schema.h"

#include <QString>

namespace minori {

// "1234567" → "1,234,567", "-1200" → "-1,200"; a text that is not a whole number (blank, a
// decimal, letters) comes back unchanged.
QString GroupedDigits(const QString &plain);
// A count as a screen shows it: 1002 → "1,002".
QString GroupedCount(qint64 n);
// The digits of a shown number without its separators ("1,234" → "1234").
QString PlainDigits(const QString &shown);
// A date stored as "yyyy-mm-dd" (with or without a time after it) written "yyyy/mm/dd";
// any other text comes back unchanged.
QString DateShown(const QString &stored);
// A cell of a column of this type as the screens show it.
QString ShownCellText(store::ColType type, const QString &raw);
// True for the column types shown with separators.
bool IsGroupedColumn(store::ColType type);

} // namespace minori
