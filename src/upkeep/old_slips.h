#pragma once
// Deleting old order slips: every slip dated up to the end of a chosen month, its lines (found
// by the slip's 伝票No, whatever the line's own date says) and what is kept by their line keys
// (tracking numbers), in one transaction.
#include "store/database.h"

#include <QDate>
#include <QString>
#include <optional>

namespace upkeep {

// The last day of the month "yyyy/mm"; nothing for an empty or malformed text.
std::optional<QDate> monthCutoff(const QString &yearMonth);

struct OldSlipDeletion {
    int slips = 0;
    int lines = 0;
    int keyedRows = 0;    // tracking numbers and other rows kept by line key
};

OldSlipDeletion deleteSlipsUpTo(store::Database &db, const QDate &cutoff);

} // namespace upkeep
