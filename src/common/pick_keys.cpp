#include "pick_keys.h"

#include "store/dataset.h"

#include <QKeyEvent>

namespace minori {

bool HandlePickKey(QKeyEvent *key, store::Dataset &rows, const std::function<void()> &toggle)
{
    const int k = key->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        toggle();
        if (!rows.isEmpty())
            rows.next();
        return true;
    }
    if ((k == Qt::Key_Up || k == Qt::Key_Down) && (key->modifiers() & Qt::ShiftModifier)) {
        toggle();
        if (k == Qt::Key_Down)
            rows.next();
        else
            rows.prior();
        return true;
    }
    return false;
}

} // namespace minori
