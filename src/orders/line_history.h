#pragma once
// The orderer's past lines for the history copy: the work table `tjumeihist` is rebuilt from
// the orderer's stored lines (current sender and recipient names from the customer master,
// `重複` on every line superseded by a later one to the same recipient), the user ticks rows
// in it (`選択` = "○"), and the ticked rows become new lines of the slip being entered, with
// today's names, addresses and list prices.
#include "store/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace orders {

class SlipWork;

// Messages of the history copy.
QString msgNoOrderer();          // "顧客が選択されていません"
QString msgNoHistory();          // "履歴はありません"
QString msgNoValidHistory();     // "有効な履歴がありません"
QString msgNothingTicked();      // "履歴が選択されていません"
QString msgNothingToTick();      // "選択するデータがありません"
// Ticked rows that would take the slip past 99 lines.
QString msgHistoryPastLimit(int ticked, int filled);
QString msgHistoryCopied(int copied, int errors);

// Whether the orderer has any stored line.
bool ordererHasLines(store::Database &db, const QString &ordererCode);

// Called once per line while the history is built (done of total); false stops the build.
using HistoryProgress = std::function<bool(int done, int total)>;

struct HistoryBuild {
    int lines = 0;       // the orderer's stored lines read
    int stored = 0;      // rows kept in tjumeihist (sender and recipient both in the master)
    bool stopped = false;// stopped by the progress callback: tjumeihist is as it was before
};

// Empties tjumeihist and fills it with the orderer's lines, oldest first, in one transaction.
HistoryBuild RebuildLineHistory(store::Database &db, const QString &ordererCode,
                                const HistoryProgress &progress = {});

// Number of ticked rows of tjumeihist.
int tickedHistoryCount(store::Database &db);

struct HistoryCopy {
    enum class Outcome { Copied, NothingTicked, PastLimit };
    Outcome outcome = Outcome::Copied;
    int ticked = 0;          // ticked rows
    int filled = 0;          // lines of the slip with a product number or name, before the copy
    QStringList errors;      // one message per sender, recipient or product not in the master
};

// Appends the ticked rows of tjumeihist to the work lines, oldest first, after dropping the
// empty lines and renumbering the rest; pads to two lines. All in one transaction. Refused
// (nothing changed) when the slip would have more than 99 lines. The gift details go with the
// rows (a requested date before slipDate, the new slip's date, is dropped); the tax rate is the
// product's today, as the price is.
HistoryCopy CopyTickedHistory(SlipWork &work, const QDate &slipDate);

} // namespace orders
