// The order slip: Enter, Down and Up along its fields, F4 popups, defaults on entering a field.
#include "tf_djuden.h"
#include "tf_djuden_parts.h"


#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/input_date.h"
#include "common/lookup.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "common/tf_list.h"
#include "masters/tf_msyohin_find.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_mtokui_find.h"
#include "masters/tf_mtokui_sel_main.h"
#include "slip_line_peek.h"
#include "slip_save.h"
#include "store/columns.h"
#include "store/custom_number.h"
#include "store/counters.h"
#include "store/session.h"
#include "store/tables.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace minori {

using namespace slip_parts;
using orders::SlipWork;

// Enter, Down and Up along the fields of the slip (before the screens' general navigation).
class SlipKeyPath : public QObject {
public:
    // Parented to the screen, so it is destroyed with it. Qt then removes it from the
    // application's filters.
    explicit SlipKeyPath(TfDJuden *screen) : QObject(screen), screen_(screen) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || KeysBelongToOpenMenu())
            return false;    // an open popup or menu takes its own keys
        auto *key = static_cast<QKeyEvent *>(event);
        // The key reaches the window before the field: act on the field that has the focus.
        QWidget *w = QApplication::focusWidget();
        // The key is handled only when the focused widget is on path_ and the event is seen at
        // that widget or at its window's QWindow. Ctrl and Alt keys are left to shortcuts.
        if (!w || !screen_->path_.contains(w) || (watched != w && watched != static_cast<QObject *>(w->window()->windowHandle())))
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const int k = key->key();
        // The gift stop: Space or F4 opens its dialog.
        if (w == screen_->giftStop_ && (k == Qt::Key_Space || k == Qt::Key_F4) && key->modifiers() == Qt::NoModifier) {
            screen_->guarded([this] { screen_->GiftDetails(); });
            return true;
        }
        // F4 on a path field opens that field's popup menu just below it. A field without a popup
        // lets F4 through.
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            if (QMenu *m = screen_->popups_.value(w)) {
                m->popup(w->mapToGlobal(QPoint(0, w->height())));
                return true;
            }
            return false;
        }
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Down && k != Qt::Key_Up)
            return false;
        // Enter, Return and Down move forward; Up moves back. The key is consumed either way.
        screen_->guarded([this, w, k] { screen_->moveAlongPath(w, k != Qt::Key_Up); });
        return true;
    }

private:
    TfDJuden *screen_;
};

void TfDJuden::installKeyPath() { QApplication::instance()->installEventFilter(new SlipKeyPath(this)); }

void TfDJuden::moveAlongPath(QWidget *from, bool forward)
{
    // A line's stops run from 送元CODE to the gift stop, the last; from there the next line.
    QWidget *code = lineFields_.value(s(u"送元CODE"));
    QWidget *last = giftStop_;
    // The current field is left first. If leaving it was refused, refuse() has already put the
    // focus back, so nothing moves.
    session_.startMove();
    leaveCurrentField();
    if (session_.refused())
        return;
    QWidget *target = nullptr;
    const int i = path_.indexOf(from);
    if (forward) {
        if (from == last) {
            if (qryIJumei_->recNo() < qryIJumei_->recordCount())
                GoToLine(qryIJumei_->recNo());
            else if (!AppendAndGo())
                return;
            target = code;
        } else if (from == fields_.value(s(u"メモ"))) {
            GoToLine(0);
            target = code;
        } else {
            // path_.value gives null past either end, and then the focus does not move.
            target = path_.value(i + 1);
        }
    } else {
        // From the first stop, Up keeps the focus where it is.
        if (i == 0)
            target = from;
        else if (from == code) {
            if (qryIJumei_->recNo() > 1) {
                GoToLine(qryIJumei_->recNo() - 2);
                target = last;
            } else {
                target = fields_.value(s(u"メモ"));
            }
        } else {
            target = path_.value(i - 1);
        }
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

bool TfDJuden::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // F4 on fields off the key path is handled here; fields on the path are handled by
    // SlipKeyPath.
    if (w && event->type() == QEvent::KeyPress && !path_.contains(w)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)
            if (QMenu *m = popups_.value(w)) {
                m->popup(w->mapToGlobal(QPoint(0, w->height())));
                return true;
            }
    }
    if (w && event->type() == QEvent::FocusIn && mode() != ModeBrowse && !session_.suspended()) {
        // Entering a blank sender or recipient: the orderer is the default.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus returning when the window is reactivated or a popup closes does not fill the
        // default. It is filled only when the field is blank, an orderer is set and a current line
        // exists.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const bool sender = w == lineFields_.value(s(u"送元CODE"));
            const bool recipient = w == lineFields_.value(s(u"送先CODE"));
            const QString orderer = header(s(u"得意先CODE"));
            if ((sender || recipient) && text(w).isEmpty() && !orderer.isEmpty() && !currentLineNo().isEmpty())
                guarded([this, sender, orderer] {
                    if (sender)
                        setSender(orderer);
                    else
                        setRecipient(orderer);
                });
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

} // namespace minori
