#pragma once
// The line sort of the slip being entered: the user numbers the work lines (`ijumei`.`並替`,
// "%02d") in the order wanted; the lines left unnumbered follow in their present order, and
// the numbers become the new line numbers.
#include "store/database.h"

#include <QString>

namespace orders {

class LineSort {
public:
    explicit LineSort(store::Database &db) : db_(db) {}

    // Clears every sort number; the next number given is 01.
    void Begin();
    // Gives the line the next number; false when it has one already (or does not exist).
    bool Number(const QString &lineNo);
    // Takes back the number given last; false when none was given.
    bool Undo();
    // The unnumbered lines get the next numbers in 行No order, then every line takes its
    // sort number as its line number. One transaction.
    void Apply();
    int next() const { return k_; }

private:
    store::Database &db_;
    int k_ = 1;
};

} // namespace orders
