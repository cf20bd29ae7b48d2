#pragma once
// From an address text to the postal dictionary, without widgets:
// - AdrsToYubinNo: the exact lookup. It reads prefecture (or infers it from a city name that
//   is unique in the country), city, district town and town area from the front of the
//   address in the compared form (address_text.h) and takes the LONGEST town-area name the
//   rest begins with, so that 本町通 is not taken for 本町. Two town areas of one name with
//   different codes are two readings: no match, both listed.
// - AdrsToYubinAimai: the fuzzy lookup; the town areas whose name contains the text between
//   the city and the house number.
// - AnalyzeAddress: cuts one address text into the three 30-byte address lines.
// - judgeAddress: the verdict on a postal code and an address that the address check marks
//   and the address command prints; rebuildLines: the three lines from a dictionary row.
#include "address_book.h"
#include "postal_search.h"

#include <QString>
#include <QVector>
#include <memory>

namespace address {

// What the exact reading of an address found.
struct Reading {
    int locality = -1;          // the city (and town) read, -1 when none
    QVector<int> localities;    // several when the city's name is not unique and no prefecture was given
    QVector<int> rows;          // the town-area rows matched (one code, or several: two readings)
    int localityEnd = 0;        // characters of the compared form read up to the end of the city
    int foldedEnd = 0;          // … and up to the end of the town area
};

class AddressLookup {
public:
    // Over the session's dictionary (AddressBook::current(); throws when it cannot be used).
    AddressLookup();
    explicit AddressLookup(std::shared_ptr<const AddressBook> book);
    const AddressBook &book() const { return *book_; }

    // Results of the last lookup, emptied at the start of each.
    Query CandidateSql;          // the candidate town areas (empty sql when none)
    QString MatchedTyoikiCode;   // exact lookup: 町域code of the match
    int MatchedRow = -1;         // index of the matched row in book().rows()

    bool AdrsToYubinNo(const QString &address);
    bool AdrsToYubinAimai(const QString &address);
    // line1..3 are set whatever the result; true when each fits 30 bytes.
    bool AnalyzeAddress(const QString &postalCode, const QString &address, QString &line1, QString &line2,
                        QString &line3) const;

    // The exact reading of an address; restricted to the given localities when not empty.
    Reading read(const QString &address, const QVector<int> &within = {}) const;
    // The one postal code of an address, empty unless the exact lookup is sure of it.
    QString exactPostalCode(const QString &address) const;

private:
    std::shared_ptr<const AddressBook> book_;
};

// The three address lines rebuilt from a dictionary row and the old address (all three old
// lines joined): the town area from the row, the house number and building from the old
// address. fits is false when the pieces do not go into three lines of 30 bytes.
struct AddressLines {
    QString line1, line2, line3;
    bool fits = true;
};
AddressLines rebuildLines(const AreaRow &row, const QString &oldAddress);

// The verdict on one customer's postal code and address.
struct Verdict {
    QString mark;               // "○", "？" or "－"
    QString reason;             // why "？"; empty for "○" and "－"
    QString foundCode;          // the code the address reads as (exact match), empty when none
    int row = -1;               // the dictionary row of foundCode (or of the code that agrees)
    QVector<int> readings;      // rows of the readings when two or more remain
};
Verdict judgeAddress(const AddressLookup &lookup, const QString &postalCode, const QString &address);

// The marks of the customer table.
extern const QString kMarkOk;       // "○"
extern const QString kMarkCheck;    // "？"
extern const QString kMarkEmpty;    // "－"

} // namespace address
