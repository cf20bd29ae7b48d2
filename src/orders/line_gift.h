#pragma once
// The gift and delivery details of an order line as the slip handles them, without widgets:
// read from and written to the line's columns, checked as the clerk typed them (the dialog of
// the slip's "ギフト・配送" stop shows each problem at its field), shown in short, and the
// values a line takes from its product.
#include "common/gift_details.h"
#include "store/database.h"
#include "store/gift_columns.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace orders {

// The caption of the stop on the slip and of the dialog.
QString giftStopCaption();    // "ギフト・配送"

// The six columns of the details (the line's tax rate is not one of them).
QList<store::LineColumn> giftDetailColumns();

// The details of a line, from its columns (an absent or null column is "none").
minori::gift::Details giftDetailsOfLine(const QVariantMap &line);
// The same, from any reader of a line's column by name.
minori::gift::Details giftDetailsOf(const std::function<QVariant(const QString &column)> &column);
// The line's columns for the details: texts as they are, the date as "yyyy-MM-dd" or null.
QVariantMap giftColumnValues(const minori::gift::Details &d);

using minori::gift::NoshiKind;
using minori::gift::readNoshiKinds;

// The のし master's names by code, read once and again on reload(), for the summaries of many lines.
class NoshiNames {
public:
    explicit NoshiNames(store::Database &db) : db_(db) {}
    void reload();
    QString nameOf(const QString &code);     // "" for an unknown code
    // The line's summary ("御歳暮 山田 / 12/24 18-20 / 冷蔵"); an unknown code shows as itself.
    QString summaryOf(const minori::gift::Details &d);

private:
    store::Database &db_;
    QHash<QString, QString> names_;
    bool read_ = false;
};

// What the clerk has in the dialog's six fields: the choices as stored values, the name and
// the date as typed.
struct GiftEntry {
    QString noshiKind;
    QString noshiName;
    QString wrapping;
    QString deliveryDate;    // typed: "2026/12/24", "20261224", "12/24"; "" for none
    QString timeSlot;
    QString coolKind;
};

// What the entry is checked against.
struct GiftContext {
    QDate slipDate;
    QStringList noshiCodes;   // the master's codes
    int carrier = 0;          // the line's carrier (the company's usual one)
    QString carrierName;      // as the company settings name it ("宅急便")
};
// The company's: the のし master, the usual carrier, for a slip of slipDate.
GiftContext giftContextFor(store::Database &db, const QDate &slipDate);

enum class GiftField { NoshiKind, NoshiName, Wrapping, DeliveryDate, TimeSlot, CoolKind };

// The problem of one field ("" when it is fine).
QString checkGiftField(GiftField field, const GiftEntry &entry, const GiftContext &context);

struct GiftCheck {
    bool ok = true;
    GiftField field = GiftField::NoshiKind;   // the first field at fault
    QString message;
    minori::gift::Details details;            // when ok
};
// Every field in the dialog's order; the first problem, or the details to store.
GiftCheck checkGiftEntry(const GiftEntry &entry, const GiftContext &context);

// The entry of a line's stored details (the date written "yyyy/mm/dd").
GiftEntry giftEntryOf(const minori::gift::Details &d);

// Messages of the checks.
QString msgUnknownNoshiKind(const QString &code);
QString msgBadDeliveryDate(const QString &typed);
QString msgDeliveryBeforeSlip(const QDate &requested, const QDate &slipDate);
QString msgSlotNotOffered(const QString &slot, const QString &carrierName);
QString msgUnknownValue(const QString &caption, const QString &value);

// What a line takes from its product when the product is entered: the product's default cool
// kind and のし kind, and its tax rate (null: the slip's rate).
QVariantMap productDefaultsForLine(const QVariantMap &product);

// The lines (numbers in order) whose requested date is before slipDate, and what is said of them
// when the slip's date is moved past them.
QStringList linesRequestedBefore(store::Database &db, const QDate &slipDate);
QString msgLinesRequestedBefore(const QStringList &lineNos, const QDate &slipDate);

// A requested date copied into a new slip is kept only when it is not before the new slip's date.
QVariant deliveryDateForCopy(const QVariant &stored, const QDate &slipDate);

} // namespace orders
