/*
 * Holds the mode-dependent look and keyboard handling shared by the screens: a lazily built colour
 * scheme, painting of the mode box and of bound fields and grids, writability per mode, maximise
 * handling, and a key filter that turns Enter, Return and the arrow keys into focus moves.
 * ApplyScreenColors() first sets the writability of bound inputs and enables or disables bound
 * grids, then calls PaintWithScheme(), whose colour choice reads that writability through
 * canTypeIn(), so the two must run in this order. Widgets state their role through dynamic
 * properties (modeLabel, ownColors, boundGrid, bound, alwaysReadOnly), and these functions read
 * them.
 */
#include "screen_state.h"

#include "color_scheme.h"

#include "store/company_settings.h"
#include "store/session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QWindow>
#include <QTextEdit>

namespace minori {

ColorScheme &colorScheme()
{
    // Built once, on first use, from the application palette at that moment; a QApplication must
    // exist by then, and later palette changes are not picked up.
    static ColorScheme scheme = ResolveScheme(DefaultSchemeValues(), QApplication::palette());
    return scheme;
}

namespace {
void paint(QWidget *w, const QColor &bg, const QColor &fg)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::Text, fg);
    p.setColor(QPalette::WindowText, fg);
    w->setPalette(p);
    // Without auto-fill, a label or other widget that does not paint its own background would
    // ignore the Window colour.
    w->setAutoFillBackground(true);
}

bool inTabOrder(QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) && !w->property("alwaysReadOnly").toBool(); }

void setWritable(QWidget *w, bool writable)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(!writable);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        t->setReadOnly(!writable);
    else if (auto *t2 = qobject_cast<QTextEdit *>(w))
        t2->setReadOnly(!writable);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        s->setReadOnly(!writable);
    else if (qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
        w->setEnabled(writable);
}
} // namespace

void ShowModeLabel(QLabel *label, int mode)
{
    if (!label)
        return;
    const ColorScheme &c = colorScheme();
    switch (mode) {
    case ModeBrowse:
        label->setText(QStringLiteral("参照"));
        paint(label, c.browse, c.browseText);
        break;
    case ModeNew:
        label->setText(QStringLiteral("新規"));
        paint(label, c.newMode, c.newModeText);
        break;
    case ModeEdit:
        label->setText(QStringLiteral("修正"));
        paint(label, c.editMode, c.editModeText);
        break;
    // An unknown mode leaves the label's text and colours as they were.
    default:
        break;
    }
}

namespace {
bool isInput(QWidget *w)
{
    if (!(qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
          qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)))
        return false;
    // The line edit inside a spin, date or combo box goes with its box.
    return !(qobject_cast<QLineEdit *>(w) &&
             (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget())));
}

bool canTypeIn(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t2 = qobject_cast<QTextEdit *>(w))
        return !t2->isReadOnly();
    if (auto *sp = qobject_cast<QAbstractSpinBox *>(w))
        return !sp->isReadOnly();
    return w->isEnabled();
}

void paintGrid(QAbstractItemView *view, const ColorScheme &c)
{
    // paint() sets the base colours first; the palette is read again afterwards so the selection
    // colours are added on top of them.
    paint(view, c.readOnly, c.readOnlyText);
    QPalette p = view->palette();
    p.setColor(QPalette::Highlight, c.lineSelection);
    p.setColor(QPalette::HighlightedText, c.readOnlyText);
    view->setPalette(p);
}
} // namespace

void PaintWithScheme(QWidget *screen, const ColorScheme &c)
{
    QPalette p = screen->palette();
    p.setColor(QPalette::Window, c.surface);
    p.setColor(QPalette::WindowText, c.surfaceText);
    screen->setPalette(p);
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        // The mode box and widgets marked ownColors keep their own palette.
        if (w->property("modeLabel").toBool() || w->property("ownColors").toBool())
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (view->property("boundGrid").toBool())
                paintGrid(view, c);
            continue;
        }
        // Bound boxes of every kind, and plain text boxes (a plain drop-down list or check box
        // keeps the surface).
        if (!isInput(w) || !(w->property("bound").toBool() || qobject_cast<QLineEdit *>(w)))
            continue;
        // The colour follows the current writability, so a field read-only in edit mode still gets
        // the read-only colours.
        if (canTypeIn(w))
            paint(w, c.editable, c.editableText);
        else
            paint(w, c.readOnly, c.readOnlyText);
    }
}

void ApplyScreenColors(QWidget *screen, bool editMode, const ColorScheme &scheme)
{
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (w->property("modeLabel").toBool())
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (view->property("boundGrid").toBool()) {
                // A bound grid never edits in place and is disabled in new and edit modes, leaving
                // entry to the bound fields.
                view->setEditTriggers(QAbstractItemView::NoEditTriggers);
                view->setEnabled(!editMode);
            }
            continue;
        }
        // Writable only in new or edit mode, and only when the widget is in tab order, so display
        // fields stay read-only in every mode.
        if (isInput(w) && w->property("bound").toBool())
            setWritable(w, editMode && inTabOrder(w));
    }
    PaintWithScheme(screen, scheme);
}

void ApplyMaximizeSetting(QWidget *screen)
{
    try {
        // A database error is ignored here, and the screen then opens at its normal size.
        if (store::Session::isOpen() && store::systemFlag(store::Session::data(), store::col::system::maximizeAll))
            screen->showMaximized();
    } catch (const store::SqlError &) {
    }
}

void FillScreen(QWidget *screen)
{
    // Does nothing when the widget has no screen or is already maximised.
    if (screen->screen() && !(screen->windowState() & Qt::WindowMaximized))
        screen->setGeometry(screen->screen()->availableGeometry());
}

// With hide false, no window is kept, so the destructor shows nothing either.
HiddenWhileOpen::HiddenWhileOpen(QWidget *window, bool hide) : window_(hide ? window : nullptr)
{
    if (window_)
        window_->hide();
}

HiddenWhileOpen::~HiddenWhileOpen()
{
    if (window_)
        window_->show();
}

bool KeysBelongToOpenMenu()
{
    if (QApplication::activePopupWidget())
        return true;    // a popup menu, an open drop-down list, a menu of the menu bar
    QWidget *f = QApplication::focusWidget();
    return qobject_cast<QMenuBar *>(f) || qobject_cast<QMenu *>(f);   // the menu bar walked by Alt
}

bool IsPlainInputFocused(QWidget *screen)
{
    QWidget *f = QApplication::focusWidget();
    // A null screen accepts a focus anywhere; otherwise the focus must be the screen or inside it.
    if (!f || (screen && !screen->isAncestorOf(f) && f != screen))
        return false;
    if (KeysBelongToOpenMenu())
        return false;
    // Multi-line editors and item views use Enter and the arrows themselves.
    if (qobject_cast<QPlainTextEdit *>(f) || qobject_cast<QTextEdit *>(f) || qobject_cast<QAbstractItemView *>(f))
        return false;
    // A line edit inside an open drop-down or inside a view's cell editor keeps its keys too.
    for (QWidget *w = f; w; w = w->parentWidget()) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            if (combo->view() && combo->view()->isVisible())
                return false;
        if (qobject_cast<QAbstractItemView *>(w))
            return false;
    }
    return true;
}

void ResetProgress(QProgressBar *bar, int n)
{
    // With n = 0 both ends are 0, which QProgressBar shows as a busy indicator.
    bar->setRange(0, n);
    bar->setValue(0);
}

KeyNavigation::KeyNavigation(QWidget *screen) : QObject(screen), screen_(screen) {}

bool KeyNavigation::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false passes every other event through unchanged.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Ctrl and Alt combinations are left to shortcuts and menus.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int k = key->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Down && k != Qt::Key_Up)
        return false;
    if (!IsPlainInputFocused(screen_))
        return false;
    QWidget *f = QApplication::focusWidget();
    // Only a key on its way to the focused field: not one still delivered to a list or menu
    // that closed on its ShortcutOverride (Enter choosing an item of a drop-down list).
    if (watched != f && watched != f->window()->windowHandle())
        return false;
    if (qobject_cast<QAbstractButton *>(f) && (k == Qt::Key_Return || k == Qt::Key_Enter))
        return false;    // Enter on a button presses it
    // Down, Return and Enter go forward; Up or any Shift combination goes back. Example:
    // Shift+Enter moves to the previous field.
    const bool forward = k != Qt::Key_Up && !(key->modifiers() & Qt::ShiftModifier);
    if (f) {
        QWidget *target = forward ? f->nextInFocusChain() : f->previousInFocusChain();
        // Skip widgets that cannot take the focus by tab.
        for (int guard = 0; target && guard < 500; ++guard) {
            if (target->isVisible() && target->isEnabled() && (target->focusPolicy() & Qt::TabFocus) &&
                screen_->isAncestorOf(target) && !target->focusProxy())
                break;
            target = forward ? target->nextInFocusChain() : target->previousInFocusChain();
        }
        if (target)
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    // The key is consumed once it passed the checks, even when no target was found.
    return true;
}

KeyNavigation *installKeyNavigation(QWidget *screen)
{
    auto *nav = new KeyNavigation(screen);
    // Installed on the application, so it sees key presses sent to the focused field or its window
    // before they arrive there.
    QApplication::instance()->installEventFilter(nav);
    return nav;
}

} // namespace minori
