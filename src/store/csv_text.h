#pragma once
// Reading comma-separated text as the files exchanged with other programs write it: double
// quotes enclose a field, "" inside quotes is one quote, and a quoted field may hold commas
// and line breaks.
#include <QList>
#include <QString>
#include <QStringList>

namespace csv {

// The records of a whole text; CR, LF or CRLF outside quotes ends a record, blank lines are
// skipped.
QList<QStringList> parse(const QString &text);
// The fields of one line already cut from its file; line-break characters in it are data.
QStringList splitLine(const QString &line);

} // namespace csv
