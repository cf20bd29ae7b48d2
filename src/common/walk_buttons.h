#pragma once
// The four tool buttons that walk a result set: first, previous, next, last.
#include <functional>

class QBoxLayout;
class QToolButton;
class QWidget;
namespace store {
class Dataset;
}

namespace minori {

// Makes the four buttons on parent, adds them to layout and stores them in buttons (0 first,
// 1 previous, 2 next, 3 last). A click walks the set rows() returns; nothing happens when it
// returns no set or a closed one. The buttons take no focus: the list's keys do the same.
void AddWalkButtons(QWidget *parent, QBoxLayout *layout, QToolButton *(&buttons)[4],
                    std::function<store::Dataset *()> rows);

} // namespace minori
