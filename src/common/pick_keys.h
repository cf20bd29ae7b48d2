#pragma once
// The keys of a list whose rows are picked for a run (labels, statements, transfer forms):
// Enter picks or releases the current row and moves to the next; Shift with Up or Down picks
// or releases the row it leaves, then moves.
#include <QString>

#include <functional>

class QEvent;
class QKeyEvent;

namespace store {
class Dataset;
}

namespace minori {

// True when the key was one of these and has been handled with toggle and the rows' cursor.
bool HandlePickKey(QKeyEvent *key, store::Dataset &rows, const std::function<void()> &toggle);

// The same for an event seen by the list's event filter: key presses only; an error reaches
// the one error handler.
bool HandlePickKeyEvent(QEvent *event, store::Dataset &rows, const std::function<void()> &toggle);

// What toggling the current row's tick did.
enum class PickToggle { NoRows, Picked, Released };
// Ticks the current row ("○" in column) or releases it, and stores the row. On an empty or
// closed list nothing is written; the caller says so (its own message).
PickToggle ToggleRowPick(store::Dataset &rows, const QString &column);
// The same, saying "データがありません" on an empty list.
PickToggle ToggleRowPickOrSay(store::Dataset &rows, const QString &column);

} // namespace minori
