/*
 * Gathers the typed column names declared in the header into one list per table, in declaration
 * order, so that each list can be checked against its table's definition.
 */
#include "gift_columns.h"

namespace store {

QList<LineColumn> lineGiftColumns()
{
    using namespace col::line;
    return {noshiKind, noshiName, wrapping, deliveryDate, timeSlot, coolKind, taxRate};
}

QList<ProductColumn> productGiftColumns()
{
    using namespace col::product;
    return {coolKind, noshiKind, taxRate};
}

QList<SlipColumn> slipRateColumns()
{
    using namespace col::slip;
    return {reducedNet, reducedTax, standardNet, standardTax};
}

} // namespace store
