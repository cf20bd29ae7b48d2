/*
 * Applies the pick-list keys to a dataset's cursor with a caller-given toggle, and ticks or
 * releases a row by writing "○" into a column. The event form runs inside runGuardedVoid, so an
 * exception from the toggle or the cursor goes to the error handler rather than out of the event
 * filter.
 */
#include "pick_keys.h"

#include "prompter.h"
#include "run_guarded.h"
#include "store/dataset.h"

#include <QKeyEvent>

namespace minori {

bool HandlePickKey(QKeyEvent *key, store::Dataset &rows, const std::function<void()> &toggle)
{
    const int k = key->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter toggles even on an empty list; the cursor moves only when there are rows.
        toggle();
        if (!rows.isEmpty())
            rows.next();
        return true;
    }
    if ((k == Qt::Key_Up || k == Qt::Key_Down) && (key->modifiers() & Qt::ShiftModifier)) {
        // The toggle runs before the move, so it acts on the row being left.
        toggle();
        if (k == Qt::Key_Down)
            rows.next();
        else
            rows.prior();
        return true;
    }
    return false;
}

bool HandlePickKeyEvent(QEvent *event, store::Dataset &rows, const std::function<void()> &toggle)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    bool handled = false;
    // If the body throws, handled stays false and the event goes on to the list.
    runGuardedVoid([&] { handled = HandlePickKey(static_cast<QKeyEvent *>(event), rows, toggle); });
    return handled;
}

PickToggle ToggleRowPick(store::Dataset &rows, const QString &column)
{
    if (!rows.isOpen() || rows.isEmpty())
        return PickToggle::NoRows;
    const QString tick = QStringLiteral("○");
    // Any value other than "○", blank or otherwise, becomes ticked; only an exact "○" is released.
    // post stores the row at once.
    rows.edit();
    store::Field &f = rows.field(column);
    const bool pick = f.asString() != tick;
    f.setString(pick ? tick : QString());
    rows.post();
    return pick ? PickToggle::Picked : PickToggle::Released;
}

PickToggle ToggleRowPickOrSay(store::Dataset &rows, const QString &column)
{
    const PickToggle done = ToggleRowPick(rows, column);
    if (done == PickToggle::NoRows)
        ShowInfo(QStringLiteral("データがありません"));
    return done;
}

} // namespace minori
