#pragma once
// A line's gift and delivery details (のし, requested date, time slot, cool kind) onto its
// shipping label record, for the label screen, the carriers' files and the slip's
// cash-on-delivery labels alike.
#include "common/gift_details.h"
#include "okurijou_data.h"
#include "store/database.h"
#include "store/dataset.h"

namespace minori {

// The details stored on the current row of a result set over the order lines (djumei, ijumei).
gift::Details giftDetailsOf(store::Dataset &line);

// The name of a のし kind from the のし master; an unknown code stays as it is, so that nothing
// stored is lost from the label.
QString noshiKindName(store::Database &db, const QString &code);

// Puts the details on the label: the requested date into date2 ("yyyy/mm/dd"), the slot as
// stored, the cool kind ("" for ordinary), the のし by its kind's name and the name on it.
void putGiftDetails(store::Database &db, const gift::Details &g, OkurijouData &d);

} // namespace minori
