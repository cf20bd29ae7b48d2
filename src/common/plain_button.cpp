/*
 * Turns off both default and autoDefault, so the dialog never makes this button the one Enter
 * presses.
 */
#include "plain_button.h"

#include <QPushButton>

namespace minori {

QPushButton *plainButton(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace minori
