/*
 * Builds the payment screen and passes every user action to the PaymentEntry bound to the slip
 * dataset. The screen has a search-kind choice, a search box, an unpaid-only filter, navigation
 * buttons and a grid. Changing the kind or the filter calls rebuildList, which sets the input
 * method and asks the entry to reload. Each keystroke in the search box asks the entry to search,
 * and Enter, a grid activation or the pay button call pay. FormActivate runs when the program
 * shows the dialog and resets the controls before the first rebuild. Exceptions from the entry are
 * shown to the user instead of leaving the Qt slots.
 */
#include "tf_nyukin.h"

#include "common/common_routines.h"
#include "common/ime_mode.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "store/session.h"
#include "tf_nyukin_input.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;

// The grid's columns: each entry gives the same text twice, then a width. Only the billed amount
// is right-aligned.
QList<Col> slipColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {Col{QStringLiteral("入金"), QStringLiteral("入金"), 4},
            Col{QStringLiteral("入金日"), QStringLiteral("入金日"), 10},
            Col{QStringLiteral("入金種別code"), QStringLiteral("入金種別code"), 12},
            Col{QStringLiteral("入金種別名"), QStringLiteral("入金種別名"), 12},
            Col{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
            Col{QStringLiteral("印刷"), QStringLiteral("印刷"), 4},
            Col{QStringLiteral("明細印刷"), QStringLiteral("明細印刷"), 8},
            Col{QStringLiteral("日付"), QStringLiteral("日付"), 10},
            Col{QStringLiteral("請求金額"), QStringLiteral("請求金額"), 9, right},
            Col{QStringLiteral("得意先CODE"), QStringLiteral("得意先CODE"), 8},
            Col{QStringLiteral("得意先名"), QStringLiteral("得意先名"), 24},
            Col{QStringLiteral("フリガナ"), QStringLiteral("フリガナ"), 20},
            Col{QStringLiteral("電話番号"), QStringLiteral("電話番号"), 13},
            Col{QStringLiteral("メモ"), QStringLiteral("メモ"), 12}};
}
} // namespace

// entry_ is built from *qryDJuden_, so qryDJuden_ must stay declared before entry_ in the class.
// The dataset is parented to the dialog, so Qt deletes it with the dialog.
TfNyukin::TfNyukin(QWidget *parent)
    : QDialog(parent), qryDJuden_(new store::Dataset(store::Session::data(), this)), entry_(*qryDJuden_)
{
    setObjectName(QStringLiteral("TfNyukin"));
    setWindowTitle(QStringLiteral("入金"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryDJuden_->setObjectName(QStringLiteral("qryDJuden"));
    // By default the advanced payment question runs the dialog with this screen as its parent.
    ask_ = [this](store::Dataset &slip) { return TfNyukinInput::Ask(slip, this); };

    auto *kindBox = new QGroupBox(QStringLiteral("検索方法"), this);
    auto *kindLayout = new QHBoxLayout(kindBox);
    kindGroup_ = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("受注伝票No"), QStringLiteral("注文主電話番号"),
                                QStringLiteral("注文主ﾌﾘｶﾞﾅ")};
    // The button ids 0 to 2 double as SearchKind values: chosenKind casts checkedId straight to
    // SearchKind, and kindButton indexes kinds_ by it. The caption order must therefore follow the
    // enum.
    for (int i = 0; i < 3; ++i) {
        kinds_[i] = new QRadioButton(captions[i], kindBox);
        // With NoFocus, clicking a kind never takes the keyboard focus away from the search box.
        kinds_[i]->setFocusPolicy(Qt::NoFocus);
        kindGroup_->addButton(kinds_[i], i);
        kindLayout->addWidget(kinds_[i]);
    }

    auto *searchLabel = new QLabel(QStringLiteral("検索値(Enterで入金)"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("EditFind"));
    search_->setMinimumWidth(180);
    searchLabel->setBuddy(search_);
    unpaidOnly_ = new QCheckBox(QStringLiteral("未入金のみ表示"), this);
    pay_ = plainButton(QStringLiteral("入金"), this);
    close_ = plainButton(QStringLiteral("閉じる"), this);

    auto *navBar = new QHBoxLayout;
    // The order is first, prior, next, last, matching the four connections at the end of the
    // constructor.
    const QString arrows[] = {QStringLiteral("|◀"), QStringLiteral("◀"), QStringLiteral("▶"), QStringLiteral("▶|")};
    for (int i = 0; i < 4; ++i) {
        nav_[i] = new QToolButton(this);
        nav_[i]->setText(arrows[i]);
        nav_[i]->setFocusPolicy(Qt::NoFocus);
        navBar->addWidget(nav_[i]);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(kindBox);
    auto *searchColumn = new QVBoxLayout;
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_);
    searchColumn->addLayout(searchRow);
    searchColumn->addWidget(unpaidOnly_);
    top->addLayout(searchColumn);
    top->addLayout(navBar);
    top->addStretch();
    top->addWidget(pay_);
    top->addWidget(close_);

    grid_ = new DataGrid(qryDJuden_, this);
    grid_->setColumns(slipColumns());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(1100, 650);

    // idToggled fires for the button turned off as well as the one turned on, so reacting only to
    // checked rebuilds once per change. activating_ silences this while FormActivate sets the
    // defaults.
    connect(kindGroup_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !activating_)
            rebuildList();
    });
    // clicked is not emitted by setChecked, so FormActivate's setChecked(true) does not rebuild
    // here.
    connect(unpaidOnly_, &QCheckBox::clicked, this, &TfNyukin::rebuildList);
    // Every edit searches at once, which is why the code that clears the box blocks its signals.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        try {
            entry_.search(text);
        } catch (const std::exception &e) {
            ShowException(e);
        }
    });
    connect(search_, &QLineEdit::returnPressed, this, &TfNyukin::pay);
    connect(grid_, &DataGrid::activatedRow, this, &TfNyukin::pay);
    connect(pay_, &QPushButton::clicked, this, &TfNyukin::pay);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The navigation buttons do nothing while the dataset is closed.
    connect(nav_[0], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->first(); });
    connect(nav_[1], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->prior(); });
    connect(nav_[2], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->next(); });
    connect(nav_[3], &QToolButton::clicked, this, [this] { if (qryDJuden_->isOpen()) qryDJuden_->last(); });
}

void TfNyukin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when restoring from
    // minimised. Only shows started by the program reset the screen.
    if (!event->spontaneous())
        FormActivate();
}

void TfNyukin::FormActivate()
{
    ApplyMaximizeSetting(this);
    ApplyScreenColors(this, false);
    // While activating_ is set, the idToggled handler skips its rebuild; the single explicit
    // rebuildList below replaces it.
    activating_ = true;
    unpaidOnly_->setChecked(true);
    kinds_[0]->setChecked(true);
    activating_ = false;
    rebuildList();
    // Signals are blocked so that clearing the box does not start a search over the freshly built
    // list.
    search_->blockSignals(true);
    search_->clear();
    search_->blockSignals(false);
    search_->setFocus();
}

SearchKind TfNyukin::chosenKind() const
{
    // checkedId is -1 while no kind is checked, and that case falls back to slip-number search.
    // For example, id 2 becomes the third SearchKind value, the reading.
    const int id = kindGroup_->checkedId();
    return id < 0 ? SearchKind::SlipNo : static_cast<SearchKind>(id);
}

void TfNyukin::rebuildList()
{
    const SearchKind kind = chosenKind();
    // Slip numbers and telephone numbers are typed without the input method; readings in
    // half-width katakana.
    setImeMode(search_, kind == SearchKind::Reading ? ImeMode::HalfKatakana : ImeMode::Off);
    // A failed rebuild is reported and the screen stays open.
    try {
        entry_.rebuild(kind, unpaidOnly_->isChecked());
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfNyukin::pay()
{
    try {
        // Only a Toggled outcome clears the box; any other outcome leaves the typed text in place
        // for another try.
        if (entry_.pay(ask_) == PaymentEntry::Outcome::Toggled) {
            // The search box is emptied without searching: the list stays on the slip just paid.
            search_->blockSignals(true);
            search_->clear();
            search_->blockSignals(false);
        }
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfNyukin::done(int result)
{
    // Close, Escape, reject and accept all end in done, so CloseAllQueries runs on every way out
    // of the screen.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
