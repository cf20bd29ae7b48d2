#pragma once
// The gift and delivery details of a line in short, as the check list and the shipping lists
// show them in their added columns, in this order: のし (the kind's name), 包 (包 / 箱), 希望日
// ("12/24"), 時間 ("午前", "12" … "19": the slot's first hour), ｸｰﾙ (冷蔵 / 冷凍; nothing for
// an ordinary line). The same short forms are given as SQL for the list printer's queries and
// as texts for the lists printed line by line.
#include "store/dataset_model.h"

#include <QDate>
#include <QList>
#include <QString>

namespace minori::giftshort {

QString wrapping(const QString &stored);
QString deliveryDate(const QDate &date);
QString timeSlot(const QString &stored);
QString coolKind(const QString &stored);

// The select list "… AS のし, … AS 包, … AS 希望日, … AS 時間, … AS ｸｰﾙ" over the lines of the
// alias lines joined to the のし master under the alias noshi (see noshiJoin).
QString selectList(const QString &lines, const QString &noshi);
// "LEFT JOIN mnoshi AS noshi ON …" for the alias lines.
QString noshiJoin(const QString &lines, const QString &noshi);
// The added columns of the list printer, "のし::6,包::2,希望日:希望:5,時間::4,ｸｰﾙ::4".
QString listColumns();
// The five as grid columns over a set of whole line rows (SELECT * FROM djumei ...), the のし
// kinds' names read from the master when the columns are made (an unknown code shows as it is).
QList<store::DatasetModel::Column> gridColumns(store::Dataset &lines);
// The widths in bytes of the five short texts, in order (for lists printed line by line).
inline constexpr int kWidths[] = {6, 2, 5, 4, 4};

} // namespace minori::giftshort
