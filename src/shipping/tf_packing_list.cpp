/*
 * Builds the 梱包リスト dialog: a date field, a line count and a grid of the lines planned for that
 * date, plus printing. showDate is the one method that sets date_. It writes the date into the
 * field and reopens the query built by packing::packingQuery. Enter in the field reads the typed
 * text through takeTypedDate, and F4 picks a date in a date dialog. Each show by the program
 * reopens the last date, or on the first show the one from packing::nextShippingDate. printList
 * first takes a typed but unconfirmed date, so the printed date matches the field.
 */
#include "tf_packing_list.h"

#include "common/common_routines.h"
#include "common/gift_details.h"
#include "common/input_date.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "packing_list.h"
#include "print/print_db_list.h"
#include "store/gift_columns.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

namespace {
using Col = store::DatasetModel::Column;
// Alignment for the quantity column.
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
} // namespace

TfPackingList::TfPackingList(QWidget *parent)
    : QDialog(parent), qryLines_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfPackingList"));
    setWindowTitle(QStringLiteral("梱包リスト"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qryLines_->setObjectName(QStringLiteral("qryDJumei"));

    auto *dateCaption = new QLabel(QStringLiteral("発送予定日(&D)"), this);
    dateEdit_ = new QLineEdit(this);
    dateEdit_->setObjectName(QStringLiteral("発送予定日"));
    // Ten characters fit the yyyy/mm/dd form that takeTypedDate asks for. The width is 1.5 times
    // that text's width in the current font.
    dateEdit_->setMaxLength(10);
    dateEdit_->setMaximumWidth(dateEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) * 3 / 2);
    dateEdit_->setToolTip(QStringLiteral("Enterキーで表示　F4キーで日付入力"));
    dateEdit_->installEventFilter(this);
    // The buddy makes the &D of the caption move focus to the field.
    dateCaption->setBuddy(dateEdit_);
    count_ = new QLabel(this);
    print_ = plainButton(QStringLiteral("印刷"), this);
    print_->setToolTip(QStringLiteral("Ctrl+P"));
    // Ctrl+P goes through the same guarded printList as the button.
    auto *printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(printKey, &QShortcut::activated, this, [this] { runGuardedVoid([this] { printList(); }); });
    auto *close = plainButton(QStringLiteral("閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(dateCaption);
    top->addWidget(dateEdit_);
    top->addWidget(count_);
    top->addStretch();
    top->addWidget(print_);
    top->addWidget(close);

    namespace line = store::col::line;
    grid_ = new DataGrid(qryLines_, this);
    // Several names come from store::col::line, so they follow that table's column names. For 希望日
    // the second name differs from the first.
    grid_->setColumns({Col{QStringLiteral("クール"), QStringLiteral("クール"), 4},
                       Col{QStringLiteral("運送会社"), QStringLiteral("運送会社"), 10},
                       Col{QStringLiteral("伝票No"), QStringLiteral("伝票No"), 8},
                       Col{QStringLiteral("行No"), QStringLiteral("行No"), 4},
                       Col{QStringLiteral("発送先名"), QStringLiteral("発送先名"), 20},
                       Col{QStringLiteral("品名"), QStringLiteral("品名"), 20},
                       Col{QStringLiteral("数量"), QStringLiteral("数量"), 5, kRight},
                       Col{QStringLiteral("のし"), QStringLiteral("のし"), 6},
                       Col{line::noshiName.name(), line::noshiName.name(), 16},
                       Col{line::wrapping.name(), line::wrapping.name(), 6},
                       Col{QStringLiteral("希望日"), QStringLiteral("お届け希望日"), 10},
                       Col{line::timeSlot.name(), line::timeSlot.name(), 6}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    resize(1100, 650);

    connect(print_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { printList(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfPackingList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, from the window system, change nothing.
    if (event->spontaneous())
        return;
    ApplyScreenColors(this, false);
    // date_ stays invalid only until the first showDate. The first show therefore asks packing for
    // the next shipping date from today, and later shows keep the last date.
    runGuardedVoid([this] { showDate(date_.isValid() ? date_ : packing::nextShippingDate(store::Session::data(), QDate::currentDate())); });
    dateEdit_->setFocus();
    // Selecting the text lets a new date be typed over the old one.
    dateEdit_->selectAll();
}

bool TfPackingList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dateEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter both read the date and are consumed here. Focus moves to the grid only
        // when the text was a date; otherwise takeTypedDate keeps focus in the field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runGuardedVoid([this] {
                if (takeTypedDate())
                    grid_->setFocus();
            });
            return true;
        }
        // F4 is consumed as well, so only the date dialog acts on it.
        if (key == Qt::Key_F4) {
            runGuardedVoid([this] { pickDate(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfPackingList::showDate(const QDate &date)
{
    date_ = date;
    // The field shows date_ in DateText form. printList compares that same form to spot an edited
    // field.
    dateEdit_->setText(DateText(date));
    const packing::Query q = packing::packingQuery(store::Session::data(), date);
    // The query is closed before its SQL and parameters are replaced, then opened again.
    qryLines_->close();
    qryLines_->setSql(q.sql, q.params);
    qryLines_->open();
    // The count is the number of rows the query now holds.
    count_->setText(QStringLiteral("%1 件").arg(qryLines_->recordCount()));
}

bool TfPackingList::takeTypedDate()
{
    // Today's date is passed along with the text. An invalid result means the text is not accepted
    // as a date.
    const QDate typed = gift::parseDeliveryDate(dateEdit_->text(), QDate::currentDate());
    if (!typed.isValid()) {
        // date_ and the grid stay as they were, and the text is selected for retyping.
        ShowError(QStringLiteral("発送予定日を yyyy/mm/dd で入力してください。"));
        dateEdit_->setFocus();
        dateEdit_->selectAll();
        return false;
    }
    showDate(typed);
    return true;
}

void TfPackingList::pickDate()
{
    TfInputDate dialog(this);
    // The date dialog starts from the current date. A cancel leaves everything unchanged.
    dialog.setPreset(date_);
    if (dialog.exec() == QDialog::Accepted)
        showDate(dialog.date());
}

void TfPackingList::printList()
{
    // When the field no longer shows date_, the typed text is taken first. A text that is no date
    // stops the print. When the field matches, printing goes straight on.
    if (dateEdit_->text() != DateText(date_) && !takeTypedDate())
        return;
    // With no line for the date, an info message replaces the print.
    if (qryLines_->isEmpty()) {
        ShowInfo(QStringLiteral("%1 に発送予定の明細はありません。").arg(DateText(date_)));
        return;
    }
    TfPrintDbList &printer = printDbList();
    // The printed list is set up from the database and date_, not from the rows in the grid. It is
    // shown only when columnsOk() passes.
    packing::setUpPackingList(printer, store::Session::data(), date_);
    if (printer.columnsOk())
        printer.exec();
}

void TfPackingList::done(int result)
{
    // Queries are closed on every ending before the base class finishes.
    CloseAllQueries(this);
    QDialog::done(result);
}

} // namespace minori
