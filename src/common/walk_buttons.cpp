/*
 * Builds four tool buttons whose clicks move a dataset to its first, previous, next or last row.
 */
#include "walk_buttons.h"

#include "store/dataset.h"

#include <QBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace minori {

void AddWalkButtons(QWidget *parent, QBoxLayout *layout, QToolButton *(&buttons)[4],
                    std::function<store::Dataset *()> rows)
{
    // The icons and tips are indexed like buttons: 0 is first and 3 is last.
    const QStyle::StandardPixmap icons[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const QString tips[4] = {QStringLiteral("先頭"), QStringLiteral("前"), QStringLiteral("次"), QStringLiteral("最後")};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QToolButton(parent);
        buttons[i]->setIcon(parent->style()->standardIcon(icons[i]));
        buttons[i]->setToolTip(tips[i]);
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(buttons[i]);
        // rows is called on each click, not once, so the buttons act on whichever set the caller
        // holds at that moment. i is captured by value to choose the move, and parent as the
        // context ends the connection when parent goes.
        QObject::connect(buttons[i], &QToolButton::clicked, parent, [rows, i] {
            store::Dataset *set = rows();
            if (!set || !set->isOpen())
                return;
            switch (i) {
            case 0: set->first(); break;
            case 1: set->prior(); break;
            case 2: set->next(); break;
            default: set->last(); break;
            }
        });
    }
}

} // namespace minori
