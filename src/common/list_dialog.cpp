/*
 * Builds the shared frame of list dialogs: an outer vertical layout with one top row, and the list
 * under it. Each add method appends to the top row, so a subclass calls them in the order its
 * widgets should appear. The first addButton also inserts the stretch that keeps the buttons on
 * the right. An event filter on the find field turns Enter into findEntered, which subclasses may
 * override.
 */
#include "list_dialog.h"

#include "plain_button.h"
#include "walk_buttons.h"
#include "store/dataset.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace minori {

ListDialog::ListDialog(const QString &objectName, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    outer_ = new QVBoxLayout(this);
    top_ = new QHBoxLayout;
    outer_->addLayout(top_);
}

QLineEdit *ListDialog::addFindField(const QString &label, const QString &objectName, int maxWidth)
{
    findLabel_ = new QLabel(label, this);
    find_ = new QLineEdit(this);
    find_->setObjectName(objectName);
    find_->setMaximumWidth(maxWidth);
    findLabel_->setBuddy(find_);
    top_->addWidget(findLabel_);
    top_->addWidget(find_);
    // The filter lets eventFilter see Enter in the find field before the field itself does.
    find_->installEventFilter(this);
    return find_;
}

void ListDialog::addWalkButtons(std::function<store::Dataset *()> rows)
{
    // The arrows and Home/End of the list do the same by keys.
    AddWalkButtons(this, top_, walk_, std::move(rows));
}

void ListDialog::addToTop(QWidget *w, int stretch) { top_->addWidget(w, stretch); }

QPushButton *ListDialog::addButton(const QString &caption)
{
    // The stretch is added only once, so anything added later, by addToTop as well, lands right of
    // it.
    if (!buttonsStarted_) {
        top_->addStretch();
        buttonsStarted_ = true;
    }
    QPushButton *b = plainButton(caption, this);
    top_->addWidget(b);
    return b;
}

void ListDialog::setList(QWidget *list)
{
    list_ = list;
    // Stretch factor 1 gives the list all the extra height of the dialog.
    outer_->addWidget(list, 1);
}

void ListDialog::findEntered()
{
    if (list_)
        list_->setFocus();
}

bool ListDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps Enter from the field and from the dialog's default handling; other keys
    // and other watched objects go on as usual.
    if (watched == find_ && find_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            findEntered();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
