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

// The records of a whole text one at a time, read as parse() reads them: for a large file of
// which a few columns are wanted, the others are passed over without being kept.
class RecordReader {
public:
    explicit RecordReader(const QString &text) : text_(text) {}
    // The next record (blank lines skipped); false at the end of the text. With columns, only
    // the fields of those columns, in that order ("" for a column the record does not reach).
    bool next(QStringList *fields, const QList<int> &columns = {});

private:
    const QString &text_;
    qsizetype pos_ = 0;
};

} // namespace csv
