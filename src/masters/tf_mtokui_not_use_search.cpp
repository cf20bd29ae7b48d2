/*
 * Drives the survey and deletion of customers that no slip uses. 調査 runs SearchUnusedCustomers
 * with a progress bar. The user then marks rows in the unused view, and 削除実行 deletes the marked
 * customers that can still be deleted and closes the screen. Each command ends in showView, which
 * closes the query, marks the wanted view, reopens the query and refreshes both counts. Opening
 * the screen first clears every customer selection, so only rows picked here can be deleted.
 */
#include "tf_mtokui_not_use_search.h"

#include "customer_selection.h"
#include "unused_customers.h"
#include "common/shown_values.h"
#include "common/common_routines.h"
#include "common/controls_disabled.h"
#include "common/pick_keys.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/session.h"
#include "store/text_literal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// Wraps a command so that the button or the double-click runs it through runGuardedVoid.
std::function<void()> guarded(std::function<void()> f)
{
    return [f] { runGuardedVoid(f); };
}
} // namespace

TfMTokuiNotUseSearch::TfMTokuiNotUseSearch(QWidget *parent)
    : QDialog(parent), qry_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfMTokuiNotUseSearch"));
    setWindowTitle(s(u"未使用顧客マスター調査削除"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qry_->setObjectName(QStringLiteral("qryMTokui"));

    unused_ = new QLabel(this);
    selected_ = new QLabel(this);
    auto *counts = new QVBoxLayout;
    counts->addWidget(unused_);
    counts->addWidget(selected_);

    auto *viewBox = new QGroupBox(s(u"表示切替"), this);
    auto *viewLayout = new QHBoxLayout(viewBox);
    unusedView_ = new QRadioButton(s(u"未使用全表示"), viewBox);
    selectedView_ = new QRadioButton(s(u"選択済表示"), viewBox);
    unusedView_->setChecked(true);
    viewLayout->addWidget(unusedView_);
    viewLayout->addWidget(selectedView_);
    auto *views = new QButtonGroup(this);
    views->addButton(unusedView_, 0);
    views->addButton(selectedView_, 1);
    connect(views, &QButtonGroup::idClicked, this, [this](int id) { runGuardedVoid([this, id] { showSelectedView(id == 1); }); });

    auto *top = new QHBoxLayout;
    top->addLayout(counts);
    top->addWidget(viewBox);
    // Each button is named Button followed by its caption and kept in buttons_. button() searches
    // that list by caption, and controls() hands it over to be disabled during the survey.
    auto addButton = [this, top](const char16_t *caption, std::function<void()> f) {
        QPushButton *b = plainButton(s(caption), this);
        b->setObjectName(QStringLiteral("Button") + s(caption));
        connect(b, &QPushButton::clicked, this, guarded(std::move(f)));
        top->addWidget(b);
        buttons_ << b;
    };
    addButton(u"調査", [this] { search(); });
    addButton(u"全選択", [this] { selectAll(); });
    addButton(u"全解除", [this] { deselectAll(); });
    addButton(u"削除実行", [this] { deleteSelected(); });
    top->addStretch();
    addButton(u"閉じる", [this] { reject(); });

    bar_ = new QProgressBar(this);
    bar_->setValue(0);

    grid_ = new DataGrid(qry_, this);
    grid_->setColumns(store::DatasetModel::namedColumns({u"選択", u"未使用", u"得意先CODE", u"得意先名", u"分類CODE",
                                                         u"分類名", u"住所1", u"住所2", u"住所3", u"登録日"}));
    grid_->setToolTip(s(u"選択、解除はダブルクリック、エンター、Shiftキーを押しながら↑↓"));
    grid_->setStretchColumn(s(u"得意先名"));
    // The filter passes the grid's key events to HandlePickKeyEvent, which toggles the current row
    // as a double-click does.
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, guarded([this] { toggleCurrent(); }));

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(bar_);
    outer->addWidget(grid_, 1);
    resize(1000, 600);
}

QPushButton *TfMTokuiNotUseSearch::button(const QString &caption) const
{
    for (QPushButton *b : buttons_)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QList<QWidget *> TfMTokuiNotUseSearch::controls() const
{
    // These are the controls the survey disables. The progress bar is left out so that it can keep
    // showing progress.
    QList<QWidget *> all{grid_, unusedView_, selectedView_};
    for (QPushButton *b : buttons_)
        all << b;
    return all;
}

void TfMTokuiNotUseSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every show event runs activate, spontaneous or not, so restoring the window also clears the
    // selection.
    runGuardedVoid([this] { activate(); });
}

void TfMTokuiNotUseSearch::activate()
{
    ApplyMaximizeSetting(this);
    ApplyScreenColors(this, false);
    // Every selection of customers in the program is cleared: only what is picked here is deleted.
    DeselectAllCustomers(store::Session::data());
    unusedView_->setChecked(true);
    showView();
    grid_->setFocus();
}

bool TfMTokuiNotUseSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && HandlePickKeyEvent(event, *qry_, [this] { toggleCurrent(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfMTokuiNotUseSearch::showView()
{
    // The query is closed before the view is marked and then opened again on UnusedViewSql, so the
    // grid always matches the chosen view.
    qry_->close();
    MarkUnusedView(store::Session::data(), selectedView_->isChecked() ? UnusedView::Selected : UnusedView::Unused);
    OpenSql(*qry_, UnusedViewSql());
    refreshCounts();
}

void TfMTokuiNotUseSearch::refreshCounts()
{
    store::Database &db = store::Session::data();
    // Both counts are read from the database, not from the grid, so they hold whichever view is
    // showing.
    unused_->setText(QStringLiteral("未使用数=%1").arg(GroupedCount(UnusedCustomerCount(db))));
    selected_->setText(QStringLiteral("選択済数=%1").arg(GroupedCount(SelectedCustomerCount(db))));
}

void TfMTokuiNotUseSearch::showSelectedView(bool on)
{
    (on ? selectedView_ : unusedView_)->setChecked(true);
    showView();
}

void TfMTokuiNotUseSearch::toggleCurrent()
{
    // Counts are refreshed only when there were rows to toggle.
    if (ToggleRowPickOrSay(*qry_, s(u"選択")) != PickToggle::NoRows)
        refreshCounts();
}

void TfMTokuiNotUseSearch::search()
{
    if (!AskConfirm(s(u"調査しますか。\nこの処理には時間がかかる場合があります")))
        return;
    store::Database &db = store::Session::data();
    {
        // busy lives until the closing brace, so its scope covers the early return for an empty
        // table and any exception as well as the normal end.
        ControlsDisabled busy(controls());
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM mtokui")).toInt() == 0) {
            ShowError(s(u"顧客データがありません。\r処理を中止します。"));
            return;
        }
        // The list stays closed during the survey; showView reopens it afterwards, or on failure.
        qry_->close();
        RunProgress progress;
        progress.start = [this](int total) { ResetProgress(bar_, total); };
        progress.step = [this](int done) {
            bar_->setValue(done);
            // Events are processed so that the bar repaints, but user input is excluded so that
            // nothing can be clicked in the middle of the survey.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        try {
            SearchUnusedCustomers(db, progress);
        } catch (...) {
            showView();   // the list as it was before the search
            throw;
        }
    }
    // OK is shown after the block ends, once the controls are enabled again.
    ShowInfo(QStringLiteral("OK"));
    unusedView_->setChecked(true);
    showView();
}

void TfMTokuiNotUseSearch::selectAll()
{
    if (!AskConfirm(s(u"未使用顧客データを全選択")))
        return;
    SelectUnusedCustomers(store::Session::data());
    // Both bulk changes switch back to the unused view so that the result is seen together with
    // its counts.
    unusedView_->setChecked(true);
    showView();
}

void TfMTokuiNotUseSearch::deselectAll()
{
    if (!AskConfirm(s(u"選択したデータを全解除")))
        return;
    DeselectAllCustomers(store::Session::data());
    unusedView_->setChecked(true);
    showView();
}

void TfMTokuiNotUseSearch::deleteSelected()
{
    store::Database &db = store::Session::data();
    const int selected = SelectedCustomerCount(db);
    if (selected == 0) {
        ShowError(s(u"選択されていません"));
        return;
    }
    // Customers put on a slip since the search, and the take-away customer, stay.
    const int n = DeletableSelectedCount(db);
    if (n == 0) {
        ShowError(QStringLiteral("選択した顧客 %1件は伝票に使われているため削除できません。").arg(selected));
        return;
    }
    // Example: with 5 selected, 3 of them deletable, the question asks to delete 3 and adds that
    // the 2 used on slips are kept.
    QString question = QStringLiteral("選択した顧客を削除します。\r削除数=%1").arg(n);
    if (n < selected)
        question += QStringLiteral("\r（伝票に使われている %1件は削除しません）").arg(selected - n);
    // The deletion is confirmed twice before anything changes.
    if (!AskConfirmTwice(question))
        return;
    // The grid's query is closed during the deletion; if the deletion fails, showView reopens it.
    qry_->close();
    try {
        DeleteSelectedUnusedCustomers(db);
    } catch (...) {
        showView();   // nothing was deleted: the list as it was
        throw;
    }
    ShowInfo(s(u"削除しました。"));
    // After a deletion the screen closes rather than showing the list again.
    accept();
}

} // namespace minori
