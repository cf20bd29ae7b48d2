#pragma once
// The gift and delivery details of one order line — のし (kind and name on it), wrapping, the
// requested delivery date, the delivery time slot and the cool kind — as they are stored, shown
// and checked. Stored values are the texts below ("" for none); the carriers' own codes for a
// time slot and a cool kind are theirs to map (the carrier file formats and labels).
#include "store/database.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace minori::gift {

// Wrapping: "" (none), "包装", "化粧箱".
QStringList wrappingValues();      // {"", "包装", "化粧箱"}
// Delivery time slots in the order offered: "" (none), "午前中", "12-14", "14-16", "16-18",
// "18-20", "19-21".
QStringList timeSlotValues();
// Cool kinds: "" and "常温" both mean ordinary; "冷蔵", "冷凍".
QStringList coolKindValues();      // {"常温", "冷蔵", "冷凍"}
bool isCool(const QString &coolKind);   // 冷蔵 or 冷凍

// The details of one line as stored.
struct Details {
    QString noshiKind;     // code of the のし master, "" for none
    QString noshiName;     // the name written on the のし
    QString wrapping;
    QDate deliveryDate;    // invalid for none
    QString timeSlot;
    QString coolKind;
    bool isEmpty() const;
    bool operator==(const Details &) const = default;
};

// The details of one stored line, read column by column (null reads as none; blanks around a
// stored value are dropped; a date may come as a date or as its stored text).
Details detailsOf(const std::function<QVariant(const QString &column)> &column);
// A stored date column's value: a date, or its text "yyyy-mm-dd" (or with slashes); invalid for
// null or anything else.
QDate storedDate(const QVariant &v);

// What is set, in short, for the slip's stop and the line lists: "御歳暮 山田 / 12/24 18-20 /
// 冷蔵"; the のし kind by its name (noshiKindName), parts not set left out, "" when none is set.
QString summary(const Details &d, const QString &noshiKindName);

// One field's problem, for the message at the field; empty when the value is fine.
QString checkNoshiName(const QString &name);            // at most 30 bytes, code page 932 only
QString checkDeliveryDate(const QDate &requested, const QDate &slipDate);   // not before the slip
// A requested date as typed ("2026/12/24", "20261224", "12/24" in the slip's year): invalid
// when it is no date (2026/02/30).
QDate parseDeliveryDate(const QString &typed, const QDate &slipDate);

inline constexpr int kNoshiNameBytes = 30;

// The のし master, read by every screen and print that names a kind.
struct NoshiKind {
    QString code, name;
};
QList<NoshiKind> readNoshiKinds(store::Database &db);            // in code order
QHash<QString, QString> readNoshiNames(store::Database &db);     // name by code
QString noshiNameOf(store::Database &db, const QString &code);   // "" for a blank or unknown code

} // namespace minori::gift
