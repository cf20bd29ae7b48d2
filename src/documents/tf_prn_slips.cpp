/*
 * Drives a modal dialog over a SlipPicking. The three radio buttons choose what a run does: their
 * ids 0, 1 and 2 are cast to LabelMenu. The grid shows the slip dataset returned by
 * picking_->slips(), and the 印刷 button hands the chosen menu to picking_->run. Each show calls
 * activate, which checks the Print menu and then either lists the slips for it or, when slipNo was
 * handed in, preselects that one slip and locks the menu and the grid. Picks made by double click
 * or by the keys caught in eventFilter go through togglePick, which keeps the count label current.
 */
#include "tf_prn_slips.h"

#include "common/data_grid.h"
#include "common/pick_keys.h"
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

TfPrnSlips::TfPrnSlips(const QString &objectName, const QString &title, SlipPicking *picking, QWidget *parent)
    : QDialog(parent), picking_(picking)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // The dialog becomes the QObject parent of the picking object, so the picking object is
    // deleted together with the dialog.
    picking_->setParent(this);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    menuBox_ = new QGroupBox(QStringLiteral("印刷メニュー"), this);
    // The buttons are grouped by id, so menu() can cast checkedId straight to LabelMenu.
    menu_ = new QButtonGroup(this);
    auto *radios = new QHBoxLayout(menuBox_);
    const QStringList captions = {QStringLiteral("印刷"), QStringLiteral("再印刷"), QStringLiteral("印刷済化")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *r = new QRadioButton(captions[i], menuBox_);
        menu_->addButton(r, i);
        radios->addWidget(r);
    }
    count_ = new QLabel(this);
    top->addWidget(menuBox_);
    top->addStretch();
    top->addWidget(count_);
    outer->addLayout(top);

    // The grid views the dataset returned by picking_->slips(), which is the same dataset that
    // done() closes.
    grid_ = new DataGrid(&picking_->slips(), this);
    grid_->setObjectName(QStringLiteral("GridDJuden"));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    grid_->setColumns({{QStringLiteral("選択"), QStringLiteral("選択"), 4},
                       {QStringLiteral("入金"), QStringLiteral("入金"), 4},
                       {QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
                       {QStringLiteral("日付"), QStringLiteral("日付"), 10},
                       {QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 10},
                       {QStringLiteral("得意先名"), QStringLiteral("得意先名"), 20},
                       {QStringLiteral("請求金額"), QStringLiteral("請求金額"), 10, right},
                       {QStringLiteral("電話番号"), QStringLiteral("電話番号"), 13},
                       {QStringLiteral("郵便番号"), QStringLiteral("郵便番号"), 8},
                       {QStringLiteral("住所1"), QStringLiteral("住所1"), 20},
                       {QStringLiteral("住所2"), QStringLiteral("住所2"), 20},
                       {QStringLiteral("住所3"), QStringLiteral("住所3"), 20}});
    outer->addWidget(grid_, 1);

    auto *buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("印刷"), this);
    ok_->setObjectName(QStringLiteral("ButtonOk"));
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    // Neither button is auto-default, so Enter, which the grid uses for picking, does not press a
    // button.
    ok_->setAutoDefault(false);
    close_->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    resize(1000, 600);

    // Only the newly checked button acts, since the button losing its check also reports here.
    // listing_ is set while activate checks Print itself, so that check does not list the slips a
    // second time.
    connect(menu_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on || listing_)
            return;
        try {
            picking_->listFor(menu());
            refreshCount();
        } catch (const std::exception &e) {
            ShowException(e);
        }
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { togglePick(); });
    connect(ok_, &QPushButton::clicked, this, [this] { buttonOkClick(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    grid_->installEventFilter(this);
    // A long run shows how far it is and keeps the window painted.
    connect(picking_, &SlipPicking::progressed, this, [this](int done, int total) {
        // A run of a single slip leaves the label as it is.
        if (total < 2)
            return;
        count_->setText(QStringLiteral("印刷中 %1/%2").arg(done).arg(total));
        // Pending events are handled except user input, so the window repaints while clicks and
        // keys wait until the run ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void TfPrnSlips::runFromMainWindow()
{
    // This flag keeps the dialog open after a successful print. done() clears it again.
    fromMain_ = true;
    exec();
}

void TfPrnSlips::runForSlip(const QString &slip)
{
    // activate reads slipNo once and then clears it.
    slipNo = slip;
    exec();
}

// With no button checked, checkedId returns -1; std::max turns that into 0, the first menu.
LabelMenu TfPrnSlips::menu() const { return static_cast<LabelMenu>(std::max(0, menu_->checkedId())); }

void TfPrnSlips::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ApplyMaximizeSetting(this);
    activate();
}

void TfPrnSlips::activate()
{
    try {
        listing_ = true;
        // The guard stops the idToggled handler from listing while Print is checked here, so the
        // listing below happens only once.
        menu_->button(static_cast<int>(LabelMenu::Print))->setChecked(true);
        listing_ = false;
        // An empty slipNo lists every slip for Print for the user to pick from. Otherwise only the
        // handed slip is preselected, and the menu and grid are locked so that slip alone can be
        // printed.
        if (slipNo.isEmpty()) {
            menuBox_->setEnabled(true);
            grid_->setEnabled(true);
            picking_->listFor(LabelMenu::Print);
        } else {
            menuBox_->setEnabled(false);
            grid_->setEnabled(false);
            picking_->preselectSlip(slipNo);
            // It is cleared so that a later show of the same dialog lists the slips normally.
            slipNo.clear();
        }
        refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
    ok_->setFocus();
}

void TfPrnSlips::refreshCount()
{
    count_->setText(QStringLiteral("選択件数=%1").arg(picking_->pickedCount()));
}

void TfPrnSlips::togglePick()
{
    try {
        // The count is redrawn only when picking_ reports that a pick actually changed.
        if (picking_->togglePick())
            refreshCount();
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfPrnSlips::buttonOkClick()
{
    const LabelMenu m = menu();
    // The enabled state of the menu and the grid is remembered before every control is locked for
    // the run.
    const bool menuOn = menuBox_->isEnabled(), gridOn = grid_->isEnabled();
    menuBox_->setEnabled(false);
    grid_->setEnabled(false);
    ok_->setEnabled(false);
    close_->setEnabled(false);
    SlipPicking::Result r;
    try {
        r = picking_->run(m);
    } catch (const std::exception &e) {
        ShowException(e);
        // A thrown error is reported and then handled like a stopped run.
        r.status = SlipPicking::Result::Stopped;
    }
    ok_->setEnabled(true);
    close_->setEnabled(true);
    // When nothing was picked or the run was cancelled, every control gets back its earlier state
    // and the dialog stays open.
    if (r.status == SlipPicking::Result::NothingPicked || r.status == SlipPicking::Result::Cancelled) {
        menuBox_->setEnabled(menuOn);
        grid_->setEnabled(gridOn);
        return;
    }
    // From here some slips may have been processed. The grid is unlocked even for a single handed
    // slip, and the count is redrawn.
    grid_->setEnabled(true);
    refreshCount();
    if (r.status == SlipPicking::Result::Stopped) {
        menuBox_->setEnabled(menuOn);
        return;   // the reason was shown; the user may fix it and print the rest
    }
    // Marking as printed always ends with a message and closes the dialog, whichever way it was
    // opened.
    if (m == LabelMenu::MarkPrinted) {
        ShowInfo(QStringLiteral("印刷済化OK"));
        accept();
        return;
    }
    // After a print or a reprint, the dialog stays open when it was opened from the main window or
    // when staysOpenAfterPrinting_ is set, so badly printed slips can be picked again. Otherwise
    // it closes.
    if (fromMain_ || staysOpenAfterPrinting_)
        ShowInfo(QStringLiteral("OK\r印刷不良があれば再度選択して印刷できます"));
    else
        accept();
}

void TfPrnSlips::done(int r)
{
    fromMain_ = false;
    // Every way out, whether accept, reject or closing the window, closes the slip dataset.
    picking_->slips().close();
    QDialog::done(r);
}

bool TfPrnSlips::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on the grid go to HandlePickKey with togglePick as the pick action. Keys it
    // reports as handled stop here.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        HandlePickKey(static_cast<QKeyEvent *>(event), picking_->slips(), [this] { togglePick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
