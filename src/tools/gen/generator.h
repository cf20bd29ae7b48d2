#pragma once
// Fills a data folder with realistic test and demo data: customers with Japanese names,
// half-width katakana readings, telephone numbers and addresses (from the postal
// dictionary when there is one), products and classifications, payment kinds, and order
// slips whose lines and totals follow the slip rules. Codes and slip numbers come from the
// counters, which are left on the last number issued. Everything is written in one
// transaction.
#include "store/database.h"

#include <QString>
#include <functional>

namespace gen {

struct Options {
    int customers = 1000;
    int slips = 2000;            // each with 1 to 5 lines, 3 on average
    qint64 lines = -1;           // lines in all over the slips (slips to 99 × slips); -1: as drawn
    int products = 200;
    quint32 seed = 20080405;
    QString postalPath;          // DataCom/postal.db; missing or empty: built-in addresses
    QDate today;                 // slips end here; invalid: the current date
    // Called now and then with a phase text and the rows done so far of total.
    std::function<void(const QString &phase, int done, int total)> progress;
};

struct Result {
    int customers = 0;
    int products = 0;
    int slips = 0;
    qint64 lines = 0;
    bool postalAddresses = false;   // addresses came from the postal dictionary
};

// A slip holds at most this many lines.
constexpr int kMaxLinesPerSlip = 99;

// Throws std::invalid_argument for a line total the slips cannot hold, store::SqlError when
// the data folder fails; nothing is written then.
Result fill(store::Database &db, const Options &options);

} // namespace gen
