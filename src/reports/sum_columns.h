#pragma once
// Grid columns of the sums: sums and counts come from expressions the grid cannot type, so
// they are dressed here (thousands separators, dates written yyyy/mm/dd).
#include "store/dataset_model.h"

namespace minori::sums {

using Column = store::DatasetModel::Column;

Column textColumn(const QString &field, const QString &caption, int widthBytes);
// A whole number with thousands separators, right-aligned.
Column amountColumn(store::Dataset *set, const QString &field, const QString &caption, int widthBytes);
// A date (or any text) as shown: "2026-04-05" → "2026/04/05".
Column shownDateColumn(store::Dataset *set, const QString &field, const QString &caption);

} // namespace minori::sums
