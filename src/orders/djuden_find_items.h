#pragma once
// The items of the slip search: which column of the slip headers (group A) or of the lines
// (groups B and C, and D for the delivery details) is searched, how a typed text becomes the value looked for, and which
// input method the text field takes for it.
#include "common/ime_mode.h"

#include <QDate>
#include <QList>
#include <QString>

namespace orders {

struct SlipFindItem {
    enum class Turn { Itself, SlipNo, CustomerCode, Digits, Date };
    QString text;       // "[A1] 伝票No": the group letter is its second character, the column follows the first five
    Turn turn;
    minori::ImeMode ime;

    QChar group() const { return text.at(1); }
    QString column() const { return text.mid(5); }
    bool searchesLines() const { return group() != u'A'; }
};

const QList<SlipFindItem> &slipFindItems();

// The value searched for when the user typed text under the item. A date is searched as it
// is stored, "yyyy-mm-dd", or as its leading part: "2026/12/24", "20261224", "12/24" (this
// year), "2026/12" (the month).
QString slipFindValue(const SlipFindItem &item, const QString &typed, const QDate &today = QDate::currentDate());

// The result set of an item in the chosen slip order.
QString slipFindSql(const SlipFindItem &item, bool descending);

} // namespace orders
