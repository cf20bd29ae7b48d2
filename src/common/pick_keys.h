#pragma once
// The keys of a list whose rows are picked for a run (labels, statements, transfer forms):
// Enter picks or releases the current row and moves to the next; Shift with Up or Down picks
// or releases the row it leaves, then moves.
#include <functional>

class QKeyEvent;

namespace store {
class Dataset;
}

namespace minori {

// True when the key was one of these and has been handled with toggle and the rows' cursor.
bool HandlePickKey(QKeyEvent *key, store::Dataset &rows, const std::function<void()> &toggle);

} // namespace minori
