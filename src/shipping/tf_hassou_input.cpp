/*
 * Builds the 発送入力 dialog over one line dataset and hands the work to a ShippingInput bound to that
 * dataset. Each change of the slip-number field, and each click on 未発送のみ表示, rebuilds the list.
 * Enter in the field, an activation in the grid and the toggle button all date or clear the
 * current line, using the date from the date edit. FormActivate runs on each show by the program:
 * it adds the gift columns, empties the field without a rebuild, then rebuilds once. Up and Down
 * in the field move the list cursor, so the user can keep typing.
 */
#include "tf_hassou_input.h"

#include "common/common_routines.h"
#include "common/ime_mode.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "gift_short.h"
#include "store/session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;
}

TfHassouInput::TfHassouInput(QWidget *parent)
    : QDialog(parent), qryDJumei_(new store::Dataset(store::Session::data(), this)), input_(*qryDJumei_)
{
    setObjectName(QStringLiteral("TfHassouInput"));
    setWindowTitle(QStringLiteral("発送入力"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryDJumei_->setObjectName(QStringLiteral("qryDJumei"));

    auto *dateLabel = new QLabel(QStringLiteral("発送日"), this);
    // Today's date is set only here, at construction. A date the user chooses stays on later shows
    // of this dialog.
    date_ = new QDateEdit(QDate::currentDate(), this);   // kept while the program runs
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    auto *slipLabel = new QLabel(QStringLiteral("伝票No"), this);
    slip_ = new QLineEdit(this);
    slip_->setObjectName(QStringLiteral("EditDenNo"));
    slip_->setToolTip(QStringLiteral("Enterキーで 発送日入力 または 取消"));
    setImeMode(slip_, ImeMode::Off);
    // The filter takes Up and Down for list moves; see eventFilter.
    slip_->installEventFilter(this);
    unshippedOnly_ = new QCheckBox(QStringLiteral("未発送のみ表示"), this);
    unshippedOnly_->setChecked(true);
    auto *toggle = plainButton(QStringLiteral("発送日 入力/取消"), this);
    auto *clear = plainButton(QStringLiteral("クリア"), this);
    auto *close = plainButton(QStringLiteral("閉じる"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(dateLabel);
    top->addWidget(date_);
    top->addSpacing(12);
    top->addWidget(slipLabel);
    top->addWidget(slip_);
    top->addWidget(clear);
    top->addWidget(unshippedOnly_);
    top->addStretch();
    top->addWidget(toggle);
    top->addWidget(close);
    grid_ = new DataGrid(qryDJumei_, this);
    grid_->setToolTip(QStringLiteral("Enterキー または　ダブルクリックで 発送日入力 または 取消"));
    // The base columns are kept in a member because FormActivate appends the gift columns to this
    // list anew on each show. The columns therefore never pile up.
    lineColumns_ = {Col{QStringLiteral("発送日"), QStringLiteral("発送日"), 10},
                    Col{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
                    Col{QStringLiteral("行No"), QStringLiteral("行No"), 4},
                    Col{QStringLiteral("送元名"), QStringLiteral("送元名"), 24},
                    Col{QStringLiteral("発送先名"), QStringLiteral("発送先名"), 24},
                    Col{QStringLiteral("品名"), QStringLiteral("品名"), 20},
                    Col{QStringLiteral("数量"), QStringLiteral("数量"), 6, Qt::AlignRight | Qt::AlignVCenter}};
    // Until the first FormActivate, only the base columns are shown.
    grid_->setColumns(lineColumns_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(1000, 600);

    // Every keystroke rebuilds the list, so the filter follows the text as it is typed.
    connect(slip_, &QLineEdit::textChanged, this, &TfHassouInput::rebuildList);
    connect(slip_, &QLineEdit::returnPressed, this, &TfHassouInput::toggleDate);
    // Bound to clicked rather than toggled, so a setChecked from code does not rebuild.
    connect(unshippedOnly_, &QCheckBox::clicked, this, &TfHassouInput::rebuildList);
    connect(grid_, &DataGrid::activatedRow, this, &TfHassouInput::toggleDate);
    connect(toggle, &QPushButton::clicked, this, &TfHassouInput::toggleDate);
    // Clearing a non-empty field emits textChanged, which in turn rebuilds the list.
    connect(clear, &QPushButton::clicked, slip_, &QLineEdit::clear);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfHassouInput::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfHassouInput::FormActivate()
{
    ApplyScreenColors(this, false);
    // The gift details in short after the line's own columns, with the のし kinds as they are now.
    try {
        grid_->setColumns(lineColumns_ + giftshort::gridColumns(*qryDJumei_));
    } catch (const std::exception &e) {
        // A failure here is shown, and the list is still rebuilt with the columns set before.
        ShowException(e);
    }
    // Blocking stops the clear from rebuilding. The rebuild below then runs exactly once,
    // including when the field was already empty and clear emits nothing.
    slip_->blockSignals(true);
    slip_->clear();
    slip_->blockSignals(false);
    rebuildList();
    slip_->setFocus();
}

void TfHassouInput::rebuildList()
{
    try {
        input_.rebuild(slip_->text(), unshippedOnly_->isChecked());
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

void TfHassouInput::toggleDate()
{
    try {
        // The Outcome is not used here. Questions and messages are handled inside ShippingInput.
        input_.toggle(date_->date());
    } catch (const std::exception &e) {
        ShowException(e);
    }
}

bool TfHassouInput::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the slip-number field move through the list.
    if (watched == slip_ && event->type() == QEvent::KeyPress && qryDJumei_->isOpen()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down) {
            qryDJumei_->next();
            // Returning true consumes the key, so the field never sees Up or Down.
            return true;
        }
        if (key == Qt::Key_Up) {
            qryDJumei_->prior();
            return true;
        }
    }
    // All other keys and events reach their target unchanged.
    return QDialog::eventFilter(watched, event);
}

void TfHassouInput::done(int result)
{
    // Queries are closed on every ending before the base class finishes.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
