#pragma once
// What a postal import checks before it puts a new dictionary in place of the old one: the
// issue date, the lengths of the fields, and that every prefecture is there. Each check gives
// an empty text when it passes, otherwise a Japanese message saying what is wrong.
#include "postal_entry.h"

#include <QDate>

namespace address {

// Bounds of the postal data. A KEN_ALL.CSV line is under 300 bytes; a town-area name too long
// for one line continues on the next ones and is joined back into one.
constexpr int kMaxSourceLineBytes = 1024;
constexpr int kMaxNameChars = 40;          // prefecture, city and town/village names
constexpr int kMaxKanaChars = 80;          // their readings
constexpr int kMaxAreaChars = 1000;        // a town-area name or its reading, joined
constexpr int kPrefectureCount = 47;

// The issue date as the command line takes it, "yyyy/mm/dd": a real date, not before postal
// codes had seven digits (1998) and not after today.
QString checkIssueDate(const QString &text, const QDate &today = QDate::currentDate());

// The fields of one town area; where tells the user which line or file it came from.
QString checkEntry(const PostalEntry &e, const QString &where);

// The prefectures missing from the entries (names in JIS order); empty when all 47 are there.
QStringList missingPrefectures(const QList<PostalEntry> &entries);

} // namespace address
