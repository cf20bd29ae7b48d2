/*
 * Access-code dialog: each edit of the box is turned to upper case, then compared with
 * developerAccessCode(), and the dialog accepts itself on a match; showEvent empties the box each
 * time it opens.
 */
#include "tf_pass_word.h"

#include "developer_menu.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace minori {

TfPassWord::TfPassWord(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfPassWord"));
    setWindowTitle(QStringLiteral("PassWord"));
    setModal(true);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("EditPassWord"));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setMinimumWidth(220);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    connect(edit_, &QLineEdit::textChanged, this, &TfPassWord::textChanged);
}

bool TfPassWord::ask() { return exec() == QDialog::Accepted; }

void TfPassWord::showEvent(QShowEvent *event)
{
    // Cleared on every opening.
    edit_->clear();
    edit_->setFocus();
    QDialog::showEvent(event);
}

void TfPassWord::textChanged(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = edit_->cursorPosition();
        // Blocks the box's signals so that setting the upper-case text does not call textChanged
        // again; the cursor is put back because setText moves it to the end.
        const QSignalBlocker block(edit_);
        edit_->setText(upper);
        edit_->setCursorPosition(cursor);
    }
    if (upper == developerAccessCode())
        accept();
}

} // namespace minori
