#pragma once
// The import files of the carriers' own label software: B2クラウド (Yamato), ゆうプリR
// (Japan Post) and e飛伝 (Sagawa). Each format is a table of columns: the header text, the
// most the field holds in code page 932 bytes, and which of our values goes there.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace minori::handoff {

// Where a column's value comes from.
enum class Value {
    Blank,              // left empty (the carrier's software fills it or does not need it)
    Fixed,              // the column's fixed text
    Reference,          // our line key 伝行No: written out, read back with the tracking number
    SlipReference,      // "1234-01", printed on the label for the shop's own eyes; the article
                        // column: the のし ("のし:御歳暮 山田") follows it where it fits
    KindCode,           // ordinary or cash on delivery, in the format's codes
    CoolCode,           // none, refrigerated, frozen, in the format's codes
    TimeCode,           // delivery time slot, in the format's codes
    ShipDate,           // planned shipping date
    DeliveryDate,       // the requested delivery date (お届け希望日), in the format's date form
    Copies,             // number of labels of the line (formats with a count column)
    RecipientPhone, RecipientPostal, RecipientAddress, RecipientName,
    SenderPhone, SenderPostal, SenderAddress, SenderName,
    Item,               // the item name, going on into the next item column when it is longer
    CodAmount,          // cash-on-delivery amount in yen, blank when none
    CodTax,             // the consumption tax inside that amount, blank when none
    B2CustomerCode,     // the shop's contract codes (company settings)
    B2FreightNumber,
    HidenCustomerCode,
};

struct CsvColumn {
    QString header;
    int maxBytes = 0;     // code page 932 bytes (a full-width character counts two)
    Value value = Value::Blank;
    QString fixed;        // for Value::Fixed
};

// Delivery time slots, each with its code in every carrier's file. One table, so that a time
// slot kept on a line later finds its codes here; empty where the carrier has no such slot.
enum class TimeSlot { Morning, H12to14, H14to16, H16to18, H18to20, H19to21, H18to21, H20to21 };
struct TimeSlotCodes {
    TimeSlot slot;
    QString caption;               // "14～16時"
    QString b2, yuPrint, eHiden;
};
const QList<TimeSlotCodes> &timeSlotTable();
// The slot of a line's stored 配達時間帯 ("午前中", "12-14" … "19-21"); nothing for none or an
// unknown text.
std::optional<TimeSlot> slotOfStored(const QString &stored);
// Whether the label screen's carrier takes a line's stored slot: a carrier with an import file
// takes the slots that have a code in it; ペリカン便, printed only, the slots of its form
// (午前中 … 18-20 and 20-21, so not 19-21); ヤマト便 takes a date but no time slot; "" (none)
// is taken by every carrier, an unknown text by none.
bool carrierOffersSlot(int carrier, const QString &stored);
// The time boxes 1..6 of the Yamato label form (午前中, 12-14, 14-16, 16-18, 18-20, 20-21).
TimeSlot slotOfLabelBox(int box);
// The box of a stored slot on that form; 0 for none, an unknown text, or 19-21 (no box).
int labelBoxOfStored(const QString &stored);

struct CarrierCsvFormat {
    QString software;           // "B2クラウド"
    int carrier = 0;            // the label screen's carrier number
    QString fileName;           // suggested name of the written file
    QList<CsvColumn> columns;
    bool countColumn = false;   // one row per line with its count; otherwise one row per label
    QString dateFormat;         // of ShipDate and DeliveryDate
    QString TimeSlotCodes::*timeCode = nullptr;   // this carrier's column of the time-slot table
    QStringList coolCodes;      // none, refrigerated (冷蔵), frozen (冷凍)
    QString plainKind, codKind; // KindCode values
    bool referenceAfterItem = false;   // the slip reference goes into the item column after the item,
                                       // the のし into the item columns after the reference
    bool jisX0208Only = false;  // the software takes JIS level 1 and 2 characters only
    // The issued-data file the software writes after printing: the header of the column
    // holding our reference, and the headers under which it writes the tracking number (the
    // current one first, then older names), and a column telling a voided row.
    QString referenceHeader;
    QStringList referenceAliases;
    QStringList trackingHeaders;
    QString voidHeader;
    // The company settings the file needs (columns of `system`).
    QList<const QString *> requiredCodes;

    // Byte widths of the columns of one value (the recipient's address fields, say), in order.
    QList<int> widthsOf(Value which) const;
};

// The format of the label screen's carrier (宅急便, 佐川急便, ゆうパック); nullptr for the others.
const CarrierCsvFormat *csvFormatFor(int carrier);
// All three, in the order 宅急便, ゆうパック, 佐川急便.
QList<const CarrierCsvFormat *> csvFormats();

// Spreads our address lines over fields of the given byte widths. Lines keep their places when
// they fit so: the last lines a field each, the first ones joined in the first field. Else the
// fields are filled in order: a line goes whole into the current field when it fits there, else
// whole into the next, else it is cut at a character boundary, never inside a double-byte
// character. False (fields as far as they got) when the lines do not fit: nothing is dropped
// silently.
bool splitAddress(const QStringList &lines, const QList<int> &widths, QStringList *fields);

} // namespace minori::handoff
