#pragma once
// One line of a customer CSV file as a row of the intermediate table timport: each of the seven
// values in its four columns (cut to the customer column, as read up to a longer width, and a
// "○"/"×" mark for each saying whether it holds the whole value) and the row's result.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "store/database.h"

namespace minori {

// The seven values, in the order of the file.
struct TimportValue {
    const char16_t *column;   // the customer column and the name of the group in timport
    int width;                // the customer column's width
    int longWidth;            // the long column's width
};
const TimportValue (&TimportValues())[7];

struct TimportRow {
    QStringList cut, whole;            // per value: cut to the customer column / to the long column
    QStringList cutFits, wholeFits;    // per value: "○" or "×"
    QString allAddress;                // the three address values as read, joined
    bool fits = true;                  // every value fits its customer column
    // The first value that does not fit, for messages: its column, its bytes and the width.
    QString firstMisfit() const;
    QList<int> byteLengths;
    // The postal code was filled from the address (timport_postal.h): the customer column
    // holds the filled code, the long column still the code as read.
    bool postalFilled = false;
};

// Full-width digits become ASCII digits, "－" (and its Unicode look-alike "−") becomes "-".
QString NormaliseImportedValue(const QString &value);

// The fields of one line as read: telephone, postal code and address normalised, blanks
// removed from the reading, each value stored in its group. A value holding a character that
// code page 932 cannot write does not fit its customer column.
TimportRow MakeTimportRow(const QStringList &fields);

// A customer who may be the one a row describes: his code and what matched ("電話番号" or
// "名前・住所"); empty when none.
struct PossibleDuplicate {
    QString code, reason;
};

// INSERT of one row with its number, result and duplicate mark (BindTimportRow binds it).
QString TimportInsertSql();
// The values of a row that depend neither on its number nor on the customers already known,
// encoded once for binding (a large file encodes them on its second thread): the four
// columns of each value and 全住所, in the order of TimportInsertSql.
struct EncodedTimportRow {
    QList<QByteArray> values;
    bool postalFilled = false;
};
EncodedTimportRow EncodeTimportRow(const TimportRow &row);
// Binds one row to TimportInsertSql's statement, as TimportInsertValues would give it; the
// encoded row must stay as it is until the statement is stepped.
void BindTimportRow(store::Statement &insert, int kno, const QString &result, const EncodedTimportRow &row,
                    const PossibleDuplicate &dup);

} // namespace minori
