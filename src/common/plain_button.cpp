#include "plain_button.h"

#include <QKeyEvent>
#include <QPushButton>

namespace minori {

namespace {
// Never the dialog's default, so Enter in a field does not press it; Enter on the button itself
// presses it, as Space does.
class EnterPressedButton : public QPushButton {
public:
    EnterPressedButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
    {
        setAutoDefault(false);
        setDefault(false);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int k = event->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (isEnabled() && !event->isAutoRepeat())
                click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};
} // namespace

QPushButton *plainButton(const QString &caption, QWidget *parent) { return new EnterPressedButton(caption, parent); }

} // namespace minori
