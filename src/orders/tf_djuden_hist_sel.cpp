/*
 * Runs the 履歴コピー window. Each time the program shows it, it rebuilds the orderer's line history
 * with orders::RebuildLineHistory, showing progress and letting window events run, then opens
 * `tjumeihist` in the grid. The user ticks rows by writing ○ into 選択 and posting the row, and OK
 * checks the ticked count against the slip's line limit. While building_ is set, done() only
 * records closeAsked_. The progress callback returns that flag to stop the build, and FormActivate
 * then closes the window.
 */
#include "tf_djuden_hist_sel.h"
#include "store/text_literal.h"

#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "line_history.h"
#include "slip_work.h"
#include "store/session.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace minori {

namespace {
// 重複 IS NULL keeps only the rows not marked as duplicates. Both queries sort by 伝行no, so switching
// between them keeps the same order.
const QString kLatestSql = QStringLiteral("SELECT * FROM tjumeihist WHERE 重複 IS NULL ORDER BY 伝行no");
const QString kAllSql = QStringLiteral("SELECT * FROM tjumeihist ORDER BY 伝行no");
} // namespace

// "重複を隠す" starts ticked. The waiting text and the progress bar stay hidden until a build starts.
TfDjudenHistSel::TfDjudenHistSel(QWidget *parent)
    : ListDialog(QStringLiteral("TfDjudenHistSel"), s(u"履歴コピー"), parent),
      qryHist_(new store::Dataset(store::Session::data(), this))
{
    qryHist_->setObjectName(QStringLiteral("qryTJumeiHist"));

    hide_ = new QCheckBox(s(u"重複を隠す"), this);
    hide_->setChecked(true);
    waiting_ = new QLabel(s(u"しばらくお待ちください"), this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    addToTop(hide_);
    addToTop(waiting_);
    addToTop(progress_, 2);
    ok_ = addButton(QStringLiteral("OK"));
    ok_->setToolTip(s(u"選択した明細を現在の伝票へ取り込みます (Ctrl+O)"));
    ok_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    close_ = addButton(s(u"閉じる"));

    grid_ = new DataGrid(qryHist_, this);
    grid_->setObjectName(QStringLiteral("GridHist"));
    grid_->setToolTip(s(u"選択、解除はダブルクリック、エンター、Shiftキーを押しながら↑↓"));
    grid_->setColumns(store::DatasetModel::namedColumns(
        {u"選択", u"重複", u"発送日", u"送元名", u"発送先名", u"品番", u"品名", u"数量"}, {u"数量"}));
    grid_->installEventFilter(this);
    connect(grid_, &DataGrid::activatedRow, this, [this] { toggleCurrent(); });
    setList(grid_);

    connect(hide_, &QCheckBox::toggled, this, [this](bool on) { setHideDuplicates(on); });
    connect(ok_, &QPushButton::clicked, this, &TfDjudenHistSel::choose);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    waiting_->hide();
    progress_->hide();
}

// The parameters are set before exec() because the show that exec() causes starts FormActivate,
// which reads ParamCode.
bool TfDjudenHistSel::Run(const QString &ordererCode, int filledLines)
{
    ParamCode = ordererCode;
    FilledLines = filledLines;
    return exec() == QDialog::Accepted;
}

void TfDjudenHistSel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as the window being restored, does not rebuild; only a show made by
    // the program does.
    if (event->spontaneous())
        return;
    FillScreen(this);
    // The query is closed so that the deferred check below sees it closed and runs the build once
    // the window is on screen.
    qryHist_->close();
    QTimer::singleShot(0, this, [this] {
        // Skips the build if the window was closed in the meantime, a build is already running, or
        // the rows are already open.
        if (isVisible() && !building_ && !qryHist_->isOpen())
            FormActivate();
    });
}

// close_ stays enabled while busy, so the user can still ask the build to stop through done().
void TfDjudenHistSel::setBusy(bool busy)
{
    building_ = busy;
    waiting_->setVisible(busy);
    progress_->setVisible(busy);
    for (QWidget *w : {static_cast<QWidget *>(grid_), static_cast<QWidget *>(hide_), static_cast<QWidget *>(ok_)})
        w->setEnabled(!busy);
}

void TfDjudenHistSel::FormActivate()
{
    closeAsked_ = false;
    setBusy(true);
    // A range of 0 to 0 makes QProgressBar show a busy indicator until the callback reports the
    // total.
    progress_->setRange(0, 0);
    progress_->setValue(0);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    orders::HistoryBuild built;
    try {
        built = orders::RebuildLineHistory(store::Session::data(), ParamCode, [&](int done, int total) {
            if (progress_->maximum() != total)
                progress_->setRange(0, total);
            progress_->setValue(done);
            // The window stays alive while the lines are read (a few times a second is enough).
            if (sinceEvents.elapsed() >= 40 || done == total) {
                QCoreApplication::processEvents();
                sinceEvents.restart();
            }
            return !closeAsked_;
        });
    } catch (const std::exception &e) {
        setBusy(false);
        ShowException(e);
        QDialog::done(QDialog::Rejected);
        return;
    }
    setBusy(false);
    if (built.stopped || closeAsked_) {
        QDialog::done(QDialog::Rejected);
        return;
    }
    // A history with no rows is reported and the window closes, so the user never sees an empty
    // list.
    if (built.stored == 0) {
        ShowInfo(orders::msgNoValidHistory());
        QDialog::done(QDialog::Rejected);
        return;
    }
    openRows();
    grid_->setFocus(Qt::OtherFocusReason);
}

// The grid's controls are detached while the query reopens. last() puts the cursor on the highest
// 伝行no.
void TfDjudenHistSel::openRows()
{
    qryHist_->disableControls();
    qryHist_->open(hide_->isChecked() ? kLatestSql : kAllSql);
    qryHist_->last();
    qryHist_->enableControls();
}

// Keeps the checkbox and the list in step. A call from code changes the checkbox, whose toggled
// signal calls back here with matching state and reopens the rows.
void TfDjudenHistSel::setHideDuplicates(bool hide)
{
    if (hide_->isChecked() != hide) {
        hide_->setChecked(hide);    // comes back here through toggled
        return;
    }
    if (!building_ && qryHist_->isOpen())
        openRows();
}

// Flips 選択 between ○ and blank on the current row and posts it. If that fails, any pending edit is
// cancelled and the cursor does not move.
void TfDjudenHistSel::toggleCurrent(int step)
{
    if (building_)
        return;
    if (!qryHist_->isOpen() || qryHist_->isEmpty()) {
        ShowInfo(orders::msgNothingToTick());
        return;
    }
    const QString tick = s(u"○");
    try {
        qryHist_->edit();
        store::Field &f = qryHist_->field(s(u"選択"));
        f.setValue(f.asString() == tick ? QString() : tick);
        qryHist_->post();
    } catch (const std::exception &e) {
        if (qryHist_->isEditing())
            qryHist_->cancel();
        ShowException(e);
        return;
    }
    if (step > 0)
        qryHist_->next();
    else if (step < 0)
        qryHist_->prior();
}

// Ticks are counted in the database, not in the grid. With 95 lines filled and 5 ticked, 100
// passes kMaxLines of 99 and OK is refused. With no ticks at all, OK is accepted.
void TfDjudenHistSel::choose()
{
    if (building_)
        return;
    // The slip takes at most 99 lines: too many ticks are refused here, where they can be undone.
    const int ticked = orders::tickedHistoryCount(store::Session::data());
    if (ticked > 0 && FilledLines + ticked > orders::kMaxLines) {
        ShowError(orders::msgHistoryPastLimit(ticked, FilledLines));
        return;
    }
    accept();
}

// The query is closed whenever the window really closes, so the next show finds it closed and
// rebuilds.
void TfDjudenHistSel::done(int result)
{
    if (building_) {
        closeAsked_ = true;    // the build stops at its next line and closes the window
        return;
    }
    qryHist_->close();
    QDialog::done(result);
}

bool TfDjudenHistSel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter without Ctrl or Alt ticks and moves down, which leaves Ctrl+O to the OK button.
    // Shift+Up and Shift+Down tick the current row, then move. A double-click ticks without
    // moving.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            toggleCurrent(1);
            return true;
        }
        if ((k == Qt::Key_Up || k == Qt::Key_Down) && key->modifiers() == Qt::ShiftModifier) {
            toggleCurrent(k == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return ListDialog::eventFilter(watched, event);
}

} // namespace minori
