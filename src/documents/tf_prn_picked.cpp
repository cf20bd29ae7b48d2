/*
 * Picking dialog shared by the label, transfer-form and statement screens: a print menu, a pick
 * count, a grid over the RowPicking's rows and the buttons 印刷 and 閉じる. Showing the screen calls
 * activate(), which asks the subclass hooks to prepare, then either lists every unprinted row or
 * picks the handed-over ones. buttonOkClick() runs the picking for the chosen menu while the
 * choices are greyed out, and the outcome and the way in decide whether the screen closes. done()
 * resets the main-window flag and closes the rows for the next opening.
 */
#include "tf_prn_picked.h"

#include "common/data_grid.h"
#include "common/pick_keys.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace minori {

TfPrnPicked::TfPrnPicked(const QString &objectName, const QString &title, RowPicking *picking,
                         const QString &gridName, const QList<store::DatasetModel::Column> &columns, QWidget *parent)
    : QDialog(parent), picking_(picking)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // Parenting ties the picking's lifetime to the dialog and lets subclasses find it with
    // findChild.
    picking_->setParent(this);

    outer_ = new QVBoxLayout(this);
    topRow_ = new QHBoxLayout;
    menuBox_ = new QGroupBox(QStringLiteral("印刷メニュー"), this);
    menu_ = new QButtonGroup(this);
    auto *radios = new QHBoxLayout(menuBox_);
    // Ids 0, 1, 2 are read as LabelMenu values by menu().
    const QStringList captions = {QStringLiteral("印刷"), QStringLiteral("再印刷"), QStringLiteral("印刷済化")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], menuBox_);
        menu_->addButton(r, i);
        radios->addWidget(r);
    }
    radios->addStretch();
    addRunChoice(menuBox_);
    count_ = new QLabel(this);
    topRow_->addWidget(menuBox_);
    topRow_->addStretch();
    topRow_->addWidget(count_);
    outer_->addLayout(topRow_);

    grid_ = new DataGrid(&picking_->rows(), this);
    grid_->setObjectName(gridName);
    grid_->setColumns(columns);
    // Tab leaves the list for the buttons below it; the arrows move within it.
    grid_->setTabKeyNavigation(false);
    outer_->addWidget(grid_, 1);

    buttonRow_ = new QHBoxLayout;
    ok_ = plainButton(QStringLiteral("印刷"), this);
    ok_->setObjectName(QStringLiteral("ButtonOk"));
    ok_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ok_->setToolTip(QStringLiteral("印刷 (Ctrl+P)"));
    close_ = plainButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("ButtonClose"));
    buttonRow_->addStretch();
    buttonRow_->addWidget(ok_);
    buttonRow_->addWidget(close_);
    outer_->addLayout(buttonRow_);
    resize(1000, 600);

    // listing_ silences the check that activate() makes itself; only the newly checked button
    // lists.
    connect(menu_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on && !listing_)
            listMenu();
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { togglePick(); });
    connect(ok_, &QPushButton::clicked, this, [this] { buttonOkClick(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    grid_->installEventFilter(this);
    // A long run shows how far it is and keeps the window painted.
    connect(picking_, &RowPicking::progressed, this, [this](int done, int total) {
        if (total < 2)
            return;
        count_->setText(QStringLiteral("印刷中 %1/%2").arg(done).arg(total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void TfPrnPicked::runFromMainWindow()
{
    // Cleared again in done(), so a later runForSlip() is not treated as coming from the main
    // window.
    fromMain_ = true;
    exec();
}

void TfPrnPicked::runForSlip(const QString &slip)
{
    slipNo = slip;
    exec();
}

// With no menu checked, -1 becomes 0, the first menu.
LabelMenu TfPrnPicked::menu() const { return static_cast<LabelMenu>(std::max(0, menu_->checkedId())); }

void TfPrnPicked::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ApplyMaximizeSetting(this);
    // Runs on every showing, so each exec() starts afresh.
    activate();
}

void TfPrnPicked::pickHandedOver()
{
    picking_->preselectSlip(slipNo);
    // Cleared so that the next opening does not pick it again.
    slipNo.clear();
}

void TfPrnPicked::listOpening() { picking_->listFor(LabelMenu::Print); }

// Hooks are called in a fixed order: prepareOpening(), then the Print menu, then handedOver() and
// its listing or picking.
void TfPrnPicked::activate()
{
    try {
        prepareOpening();
        listing_ = true;
        // Setting a menu already checked emits nothing; otherwise the guard stops a second
        // listing.
        menu_->button(static_cast<int>(LabelMenu::Print))->setChecked(true);
        listing_ = false;
        // Reopens the choices that a finished run left closed.
        for (QWidget *w : runChoices_)
            w->setEnabled(true);
        if (!handedOver()) {
            grid_->setEnabled(true);
            listOpening();
        } else {
            // The menu is closed here after being reopened above, so handed-over rows print only
            // under 印刷.
            menuBox_->setEnabled(false);
            grid_->setEnabled(gridWhenHandedOver_);
            pickHandedOver();
        }
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // Focus goes to 印刷 even when the opening failed.
    ok_->setFocus();
}

void TfPrnPicked::listMenu()
{
    try {
        picking_->listFor(menu());
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfPrnPicked::refreshCount()
{
    count_->setText(QStringLiteral("選択件数=%1").arg(picking_->pickedCount()));
}

void TfPrnPicked::togglePick()
{
    try {
        // The count is rewritten only when the picking reports a change.
        if (picking_->togglePick())
            count_->setText(QStringLiteral("選択件数=%1").arg(picking_->picked()));
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfPrnPicked::buttonOkClick()
{
    // A failed check leaves every control as it was.
    if (!beforeRun())
        return;
    const LabelMenu m = menu();
    QList<bool> choicesOn;
    // Each choice's enabled state is recorded so that an unfinished run can restore it exactly.
    for (QWidget *w : runChoices_) {
        choicesOn << w->isEnabled();
        w->setEnabled(false);
    }
    const bool gridOn = grid_->isEnabled();
    grid_->setEnabled(false);
    ok_->setEnabled(false);
    close_->setEnabled(false);
    RowPicking::Result r;
    try {
        r = picking_->run(m);
    } catch (const std::exception &e) {
        ShowException(e);
        // An exception is handled like a stopped job: the controls come back and the count is
        // refreshed.
        r.status = RowPicking::Result::Stopped;
    }
    ok_->setEnabled(true);
    close_->setEnabled(true);
    const bool ran = r.status == RowPicking::Result::Done || r.status == RowPicking::Result::Stopped;
    // After a run that started, the grid opens even if it was closed before; Nothing and Cancelled
    // restore it.
    grid_->setEnabled(ran || gridOn);
    if (ran)
        refreshCount();
    if (r.status != RowPicking::Result::Done) {
        // Nothing picked, cancelled, or stopped by a job that did not go out (told once, no
        // "OK"): the user may fix the cause, change the choices and print the rest.
        for (int i = 0; i < runChoices_.size(); ++i)
            runChoices_[i]->setEnabled(choicesOn[i]);
        return;
    }
    // 印刷済化 always closes the screen, whatever the way in.
    if (m == LabelMenu::MarkPrinted) {
        ShowInfo(QStringLiteral("印刷済化OK"));
        accept();
        return;
    }
    // Printing closes a screen opened from a slip, unless the subclass stays open.
    if (fromMain_ || staysOpenAfterPrinting_)
        ShowInfo(QStringLiteral("OK\r印刷不良があれば再度選択して印刷できます"));
    else
        accept();
}

void TfPrnPicked::done(int r)
{
    fromMain_ = false;
    // Runs for every close (accept, reject or Esc), so the rows are closed before the next opening
    // lists them again.
    picking_->rows().close();
    QDialog::done(r);
}

bool TfPrnPicked::eventFilter(QObject *watched, QEvent *event)
{
    // Grid keys that pick a row are consumed; the rest pass on.
    if (watched == grid_ && HandlePickKeyEvent(event, picking_->rows(), [this] { togglePick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
