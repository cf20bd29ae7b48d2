/*
 * Builds the shared maintenance dialog around one store::Dataset. The constructor creates the
 * query, its FieldBinder, the menus, the mode box, the button bar and the form grid, then
 * registers the standard commands through addCommand(). The add*Field helpers place each field in
 * the grid, bind it to a column and filter its events, so eventFilter() records the text a field
 * had on entry and, in new or edit mode, runs its watchExit() check when the focus leaves.
 * setMode() updates the mode holder, the binder, the colours, the navigator and the enabled
 * commands together. doNew, doEdit, doPost, doCancel and doDelete move the dataset and the mode in
 * step and call the virtual hooks at fixed points.
 */
#include "record_screen.h"

#include "plain_button.h"
#include "not_built.h"
#include "prompter.h"
#include "walk_buttons.h"
#include "store/session.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// Gives the text the exit checks compare. Any other widget yields an empty string, so its before
// and after always match and only a pending mark can fire its check.
QString widgetText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    return {};
}
} // namespace

RecordScreen::RecordScreen(const QString &caption, const QString &sql, QWidget *parent)
    : QDialog(parent), qry_(new store::Dataset(store::Session::data(), sql, this))
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The binder takes qry_, which the initializer list has already built because qry_ is declared
    // before binder_.
    binder_ = new FieldBinder(qry_, this);
    // Another row on screen (new, cancel, move): what the fields show is what they had on entry.
    connect(qry_, &store::Dataset::reset, this, &RecordScreen::rememberShownValues);
    connect(qry_, &store::Dataset::currentChanged, this, &RecordScreen::rememberShownValues);

    auto *outer = new QVBoxLayout(this);
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);
    // All three menus must exist before any command is added, because updateCommands() calls
    // setEnabled on each of these titles without a null check.
    for (const QString &title : {QStringLiteral("レコード&R"), QStringLiteral("編集中&H"), QStringLiteral("印刷&P")}) {
        menus_.insert(title, menuBar_->addMenu(title));
        ShowEntryTooltips(menus_.value(title));
    }

    auto *top = new QHBoxLayout;
    modeLabel_ = new QLabel(this);
    modeLabel_->setProperty("modeLabel", true);
    modeLabel_->setFocusPolicy(Qt::ClickFocus);   // takes the focus from a field on post, never by Tab
    modeLabel_->setAlignment(Qt::AlignCenter);
    modeLabel_->setMinimumWidth(64);
    modeLabel_->setFrameShape(QFrame::Box);
    top->addWidget(modeLabel_);
    buttonBar_ = new QHBoxLayout;
    top->addLayout(buttonBar_);
    top->addStretch();
    outer->addLayout(top);

    body_ = new QVBoxLayout;
    form_ = new QGridLayout;
    body_->addLayout(form_);
    outer->addLayout(body_, 1);

    // These titles must equal the menu keys inserted above; any other title makes addCommand()
    // create an extra menu.
    const QString rec = QStringLiteral("レコード&R");
    const QString editing = QStringLiteral("編集中&H");
    addCommand(rec, QStringLiteral("新規"), QKeySequence(Qt::CTRL | Qt::Key_A), InBrowse, [this] { doNew(); });
    addCommand(rec, QStringLiteral("修正"), QKeySequence(Qt::CTRL | Qt::Key_E), InBrowse, [this] { doEdit(); });
    addCommand(rec, QStringLiteral("削除"), QKeySequence(Qt::CTRL | Qt::Key_D), InBrowse, [this] { doDelete(); });
    addCommand(rec, QStringLiteral("検索"), QKeySequence(Qt::CTRL | Qt::Key_F), InBrowse, [this] { doFind(); });
    addCommand(editing, QStringLiteral("決定"), QKeySequence(Qt::CTRL | Qt::Key_O), InEdit, [this] { doPost(); });
    addCommand(editing, QStringLiteral("ｷｬﾝｾﾙ"), QKeySequence(Qt::CTRL | Qt::Key_U), InEdit, [this] { doCancel(); });
    // Has no shortcut and is available in every mode; reject() ends in done(), which cancels an
    // open entry.
    addCommand(rec, QStringLiteral("閉じる"), QKeySequence(), Always, [this] { reject(); });
    // The key filter object is a child of the dialog, so it is destroyed with the dialog.
    installKeyNavigation(this);
    // Sets the colours, the mode box and the command states before the first show; showEvent()
    // sets them again.
    setMode(ModeBrowse);
}

RecordScreen::~RecordScreen() = default;

QAction *RecordScreen::addCommand(const QString &menuTitle, const QString &caption, const QKeySequence &shortcut,
                                  Availability when, std::function<void()> handler, bool withButton)
{
    // A title that is not known yet gets a new menu at the end of the menu bar.
    QMenu *m = menus_.value(menuTitle);
    if (!m) {
        m = menuBar_->addMenu(menuTitle);
        ShowEntryTooltips(m);
        menus_.insert(menuTitle, m);
    }
    auto *a = new QAction(caption, this);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        // With WindowShortcut the key works anywhere in this dialog's window, including inside its
        // fields, subject to the ShortcutOverride handling in eventFilter().
        a->setShortcutContext(Qt::WindowShortcut);
    }
    m->addAction(a);
    addAction(a);    // shortcuts work while the menu bar is hidden too
    connect(a, &QAction::triggered, this, [handler] { handler(); });
    // The caption is the key that command(), commandButton(), removeCommand() and the blocked set
    // all use, so captions act as command identifiers.
    commands_.insert(caption, a);
    availability_.insert(a, when);
    if (withButton) {
        // "閉じる" stands at the end of the bar.
        auto *b = plainButton(caption, this);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // The button tells its key.
        if (!shortcut.isEmpty())
            b->setToolTip(caption + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + u')');
        buttonBar_->addWidget(b);
        buttons_.insert(caption, b);
        // After each new button, the close button (if present and not the one just added) is moved
        // to the end again, so commands added later still land before it.
        if (QPushButton *close = buttons_.value(QStringLiteral("閉じる")); close && close != b) {
            buttonBar_->removeWidget(close);
            buttonBar_->addWidget(close);
        }
    }
    // Gives the new command the enabled state and button visibility of the current mode at once.
    updateCommands();
    return a;
}

void RecordScreen::removeCommand(const QString &caption)
{
    // An unknown caption makes take() return null, so removing it twice is a no-op.
    QAction *a = commands_.take(caption);
    if (!a)
        return;
    availability_.remove(a);
    for (QMenu *m : std::as_const(menus_))
        m->removeAction(a);
    removeAction(a);
    a->deleteLater();
    if (QPushButton *b = buttons_.take(caption)) {
        buttonBar_->removeWidget(b);
        b->hide();   // gone at once: a screen shown from a handler deletes it only when that handler ends
        b->deleteLater();
    }
}

void RecordScreen::placeField(const QString &caption, QWidget *widget, int row, int column)
{
    // Row -1, the helpers' default, appends below the lowest row used so far; an explicit row also
    // pushes nextRow_ past it. Example: default, default, row 5, default go to rows 0, 1, 5 and 6.
    if (row < 0)
        row = nextRow_;
    nextRow_ = qMax(nextRow_, row + 1);
    if (!caption.isEmpty()) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(widget);
        // Each logical column takes two grid columns: column 1 puts its caption in grid column 2
        // and its widget in grid column 3.
        form_->addWidget(l, row, column * 2);
    }
    form_->addWidget(widget, row, column * 2 + 1);
}

QLineEdit *RecordScreen::addLineField(const QString &caption, const QString &field, ImeMode ime, int row, int column)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(field);
    setImeMode(e, ime);
    placeField(caption, e, row, column);
    binder_->bind(e, field);
    // The filter records the text on each focus-in for the exit checks, and lets the screen's
    // shortcuts win over this field's own keys.
    e->installEventFilter(this);
    return e;
}

QComboBox *RecordScreen::addComboField(const QString &caption, const QString &field, const QStringList &items,
                                       bool editable, int row, int column)
{
    auto *c = new QComboBox(this);
    c->setObjectName(field);
    c->setEditable(editable);
    c->addItems(items);
    placeField(caption, c, row, column);
    binder_->bind(c, field);
    c->installEventFilter(this);
    return c;
}

QPlainTextEdit *RecordScreen::addMemoField(const QString &caption, const QString &field, int row, int column)
{
    auto *t = new QPlainTextEdit(this);
    t->setObjectName(field);
    // Tab moves on instead of inserting a tab character, so the memo stays in the Tab and Enter
    // field order.
    t->setTabChangesFocus(true);
    setImeMode(t, ImeMode::Hiragana);
    placeField(caption, t, row, column);
    binder_->bind(t, field);
    t->installEventFilter(this);
    return t;
}

QLineEdit *RecordScreen::addDisplayField(const QString &caption, const QString &field, int row, int column)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(field);
    // Not filtered and never focused: no entered value is kept for it. The alwaysReadOnly property
    // keeps it out of firstField() and keeps it read-only when the mode colours are applied.
    e->setFocusPolicy(Qt::NoFocus);
    e->setProperty("alwaysReadOnly", true);
    e->setReadOnly(true);
    placeField(caption, e, row, column);
    binder_->bind(e, field);
    return e;
}

DataGrid *RecordScreen::addGrid(const QList<store::DatasetModel::Column> &columns)
{
    // The grid shows the same qry_ as the bound fields. It takes the body's stretch, below the
    // form.
    grid_ = new DataGrid(qry_, this);
    grid_->setColumns(columns);
    body_->addWidget(grid_, 1);
    return grid_;
}

void RecordScreen::watchExit(QWidget *widget, std::function<void(const QString &, const QString &)> check)
{
    exitChecks_.insert(widget, std::move(check));
    widget->installEventFilter(this);
}

bool RecordScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::ShortcutOverride) {
        // The screen's commands win over the editing keys of its fields (Ctrl+A is "新規",
        // not select-all): leaving the override unaccepted lets the shortcut fire.
        const QKeySequence seq(static_cast<QKeyEvent *>(event)->keyCombination());
        // Only commands enabled at this moment count, so a key whose command is off in the current
        // mode is left to the field.
        for (QAction *a : std::as_const(commands_))
            if (a->isEnabled() && a->shortcut() == seq)
                return true;
    }
    // Switching windows (a message box, a picker) is not leaving the field.
    const auto reason = [event] { return static_cast<QFocusEvent *>(event)->reason(); };
    // Focus-in is recorded in every mode, while focus-out runs a check only outside browse mode.
    if (w && event->type() == QEvent::FocusIn && reason() != Qt::ActiveWindowFocusReason &&
        reason() != Qt::PopupFocusReason) {
        entered_.insert(w, widgetText(w));
    } else if (w && event->type() == QEvent::FocusOut && mode_->value() != ModeBrowse &&
               reason() != Qt::ActiveWindowFocusReason && reason() != Qt::PopupFocusReason) {
        runExitCheck(w);
    }
    return QDialog::eventFilter(watched, event);
}

void RecordScreen::runExitCheck(QWidget *w)
{
    auto it = exitChecks_.constFind(w);
    // Mode is tested again because leaveCurrentField() calls this directly, not only from a
    // focus-out.
    if (it == exitChecks_.constEnd() || mode_->value() == ModeBrowse)
        return;
    // A widget never entered has an empty remembered text, so any non-empty text counts as a
    // change.
    const QString before = entered_.value(w);
    const QString after = widgetText(w);
    // remove() reports whether the mark was there, so the pending flag is read and cleared in one
    // step, even when the text change alone would fire the check.
    const bool pending = pending_.remove(w);
    if (before != after || pending) {
        // The remembered text is updated before the check runs, so a second pass for the same
        // leave (focus-out, then leaveCurrentField) sees no change and does not run the check
        // twice.
        entered_.insert(w, after);
        it.value()(before, after);
    }
}

void RecordScreen::keepModeIn(ModeHolder &holder)
{
    // The holder takes the current mode first, so switching holders never changes the mode. From
    // then on only holder is read, so it must outlive the screen's use of it.
    holder.set(mode_->value());
    mode_ = &holder;
}

void RecordScreen::setMode(int mode)
{
    mode_->set(mode);
    binder_->load();    // numbers with or without their separators, as the mode shows them
    applyModeColors(mode);
    if (navigator_)
        navigator_->setVisible(mode == ModeBrowse);
    updateCommands();
    // Emitted last, so slots see the binder, the colours and the commands already in the new mode.
    emit modeChanged(mode);
}

void RecordScreen::applyModeColors(int mode)
{
    ShowModeLabel(modeLabel_, mode);
    ApplyScreenColors(this, mode != ModeBrowse);
}

void RecordScreen::updateCommands()
{
    const bool browse = mode_->value() == ModeBrowse;
    for (auto it = availability_.cbegin(); it != availability_.cend(); ++it) {
        // Always (3) equals InBrowse (1) plus InEdit (2), but the test compares whole values, not
        // bits, so Always is named on its own.
        const bool on = it.value() == Always || (browse ? it.value() == InBrowse : it.value() == InEdit);
        const QString &caption = it.key()->text();
        const bool blocked = blocked_.contains(caption);
        SetCommandBuilt(it.key(), !blocked, caption, on);
        if (QPushButton *b = buttons_.value(caption)) {
            // Buttons show only in their mode; a blocked button in its mode stays visible, greyed.
            b->setVisible(on);
            SetCommandBuilt(b, !blocked, caption);
        }
    }
    // The record menu stays reachable in every mode, the editing menu only outside browse mode,
    // and the print menu only in browse mode.
    menus_.value(QStringLiteral("レコード&R"))->setEnabled(true);
    menus_.value(QStringLiteral("編集中&H"))->setEnabled(!browse);
    menus_.value(QStringLiteral("印刷&P"))->setEnabled(browse);
}

void RecordScreen::leaveCurrentField()
{
    // Taken before the focus moves, because afterwards focusWidget() is the mode box.
    QWidget *focused = focusWidget();
    // The mode box has click-only focus policy, but a programmatic setFocus still moves the focus
    // there.
    modeLabel_->setFocus(Qt::OtherFocusReason);
    // Inactive windows do not send focus-out: run the check of the field left directly (it
    // does nothing when the focus-out has run it already).
    if (focused && focused != modeLabel_ && entered_.contains(focused))
        runExitCheck(focused);
}

void RecordScreen::rememberShownValues()
{
    // Only widgets with an exit check are refreshed. Pending marks are dropped, so a mark set for
    // one row never fires on the next.
    for (auto it = exitChecks_.cbegin(); it != exitChecks_.cend(); ++it)
        entered_.insert(it.key(), widgetText(it.key()));
    pending_.clear();
}

void RecordScreen::setCommandBlocked(const QString &caption, bool blocked)
{
    if (blocked)
        blocked_.insert(caption);
    else
        blocked_.remove(caption);
    updateCommands();
}

void RecordScreen::addNavigator()
{
    if (navigator_)
        return;
    navigator_ = new QWidget(this);
    auto *bar = new QHBoxLayout(navigator_);
    bar->setContentsMargins(0, 0, 0, 0);
    // The walk buttons get the dataset only in browse mode; in new or edit mode the getter yields
    // nullptr.
    AddWalkButtons(navigator_, bar, nav_, [this]() -> store::Dataset * { return mode_->value() == ModeBrowse ? qry_ : nullptr; });
    // Index 0 puts the navigator before every command button on the top bar.
    buttonBar_->insertWidget(0, navigator_);
    // setMode() may already have run, so the first visibility is set here from the current mode.
    navigator_->setVisible(mode_->value() == ModeBrowse);
}

void RecordScreen::openList()
{
    // Closing and reopening re-runs the query with its current SQL and parameters.
    qry_->close();
    qry_->open();
}

void RecordScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;    // restored from minimised: the entry in progress stays as it is
    // An explicit opensMaximized_ wins; otherwise the company-wide maximise setting decides.
    if (opensMaximized_)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        ApplyMaximizeSetting(this);
    // Each programmatic show starts in browse mode with a freshly opened query; the mode is set
    // first, so the colours and commands are already in browse state when the rows load.
    setMode(ModeBrowse);
    openList();
}

void RecordScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && mode_->value() != ModeBrowse && !escapeClosesWhileEditing_) {
        event->accept();    // the entry stays open with what was typed
        return;
    }
    QDialog::keyPressEvent(event);
}

void RecordScreen::done(int result)
{
    // Runs for accept, reject and 閉じる alike: an open entry is cancelled before the query closes.
    if (qry_->isEditing())
        qry_->cancel();
    qry_->close();
    QDialog::done(result);
}

void RecordScreen::doNew()
{
    if (mode_->value() != ModeBrowse)
        return;
    // The row is appended before the mode changes, so setMode()'s binder load already shows the
    // new row.
    qry_->append();
    setMode(ModeNew);
    afterAppend();
    // Loads again because afterAppend() may fill defaults into the dataset after setMode() loaded
    // it.
    binder_->load();
    // A new row starts in its first field, wherever the focus was left by the last entry.
    if (QWidget *first = firstField())
        first->setFocus(Qt::OtherFocusReason);
}

QWidget *RecordScreen::firstField() const
{
    for (QWidget *w : binder_->widgets()) {
        // Skips click-only and NoFocus widgets, display fields and disabled ones.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->property("alwaysReadOnly").toBool() || !w->isEnabled())
            continue;
        // isVisibleTo() judges against the dialog, so a field counts before the dialog is shown,
        // but not one hidden inside it.
        if (!w->isVisibleTo(this))
            continue;
        return w;
    }
    return nullptr;
}

void RecordScreen::doEdit()
{
    // canEdit() comes last, so its own message appears only for a non-empty list in browse mode.
    if (mode_->value() != ModeBrowse || qry_->isEmpty() || !canEdit())
        return;
    qry_->edit();
    setMode(ModeEdit);
}

void RecordScreen::doDelete()
{
    if (mode_->value() != ModeBrowse || qry_->isEmpty() || !canDelete())
        return;
    if (!AskConfirm(deleteQuestion()))
        return;
    try {
        // store::Abort means its thrower has already told the user; nothing more is shown.
        qry_->remove();
    } catch (const store::Abort &) {
        return;
    } catch (const store::SqlError &e) {
        ShowException(e);    // the row stays, on screen and in the table
        return;
    }
    // Runs only after a successful removal; the screen stays in browse mode.
    afterDeleted();
}

bool RecordScreen::doPost()
{
    if (mode_->value() == ModeBrowse)
        return false;
    // Leave the field (its exit check runs), store every field, check the row, then post.
    postHeld_ = false;
    // The current field's exit check runs here synchronously. It may call holdPost(), cancel the
    // entry or end editing, and each is tested just below.
    leaveCurrentField();
    if (postHeld_ || mode_->value() == ModeBrowse || !qry_->isEditing()) {
        postHeld_ = false;    // an exit check sent the user back to a field, or ended the entry
        return false;
    }
    try {
        if (!binder_->store())
            return false;     // a field that holds no value of its column; the user was told there
        if (!checkBeforePost())
            return false;
        // Runs after checkBeforePost(), so changes made here are not checked again.
        beforePostRow();
        postRow();
    } catch (const store::Abort &) {
        return false;
    } catch (const store::SqlError &e) {
        const QString msg = duplicateMessage();
        // A constraint violation shows the screen's duplicateMessage() when it has one; an empty
        // message (the default) or any other SQL error goes to ShowException().
        if (!msg.isEmpty() && e.isConstraint())
            ShowError(msg);
        else
            ShowException(e);
        return false;
    }
    // Browse mode and afterPosted() follow only a successful write; every failure above returns
    // with the entry still open.
    setMode(ModeBrowse);
    afterPosted();
    return true;
}

void RecordScreen::postRow() { qry_->post(); }

void RecordScreen::doCancel()
{
    if (mode_->value() == ModeBrowse)
        return;
    // The dataset is cancelled first, so the binder load inside setMode() shows the row's original
    // values.
    qry_->cancel();
    setMode(ModeBrowse);
    afterCancelled();
}

} // namespace minori
