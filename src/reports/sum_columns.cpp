/*
 * Builds grid columns whose cell text is worked out from the dataset row. Amounts are read as
 * whole numbers and grouped, and dates go through DateShown. Each lambda keeps the dataset
 * pointer, so a column must not outlive its dataset.
 */
#include "sum_columns.h"

#include "common/shown_values.h"

namespace minori::sums {

namespace {
QVariant cell(store::Dataset *set, const QString &field, int row)
{
    // A closed set or an unknown field gives a null value, which both computed columns show as an
    // empty cell.
    store::Field *f = set->isOpen() ? set->findField(field) : nullptr;
    return f ? set->value(row, f->index()) : QVariant();
}
} // namespace

Column textColumn(const QString &field, const QString &caption, int widthBytes)
{
    return Column{field, caption, widthBytes};
}

Column amountColumn(store::Dataset *set, const QString &field, const QString &caption, int widthBytes)
{
    Column c{field, caption, widthBytes, Qt::AlignRight | Qt::AlignVCenter};
    c.compute = [set, field](int row) {
        const QVariant v = cell(set, field, row);
        // toLongLong drops any fraction: 1234567.8 is shown as 1,234,567.
        return v.isNull() ? QString() : GroupedDigits(QString::number(v.toLongLong()));
    };
    return c;
}

Column shownDateColumn(store::Dataset *set, const QString &field, const QString &caption)
{
    Column c{field, caption, 10};
    c.compute = [set, field](int row) {
        const QVariant v = cell(set, field, row);
        return v.isNull() ? QString() : DateShown(v.toString());
    };
    return c;
}

} // namespace minori::sums
