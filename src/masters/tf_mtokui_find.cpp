/*
 * Lists every customer sorted by the column chosen in the combo box and, on each keystroke, moves
 * the current row to the first customer whose value in that column begins with the typed text.
 * applySearchColumn reopens the list in the new order and records that column in sortColumn_,
 * which search then relies on. showEvent resets the screen each time it is opened by the program.
 * OK, or activating a row, hands back the current customer's code and name; 複写 hands back the code
 * of a copy made through the customer master screen.
 */
#include "tf_mtokui_find.h"

#include "common/common_routines.h"
#include "common/counter_routines.h"
#include "common/ime_mode.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "customer_rules.h"
#include "store/session.h"
#include "tf_mtokui.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace minori {

namespace {
// The four searchable columns. The combo box items and the whitelist in applySearchColumn use the
// same strings, so they must match the table's column names exactly.
const QString kCode = QStringLiteral("得意先CODE");
const QString kReading = QStringLiteral("フリガナ");
const QString kName = QStringLiteral("得意先名");
const QString kPhoneKey = QStringLiteral("電話番号F");

// The list stands sorted by the column searched (SQLite's order: blanks first, then text by
// its UTF-8 bytes), so the first row that begins with the value is found by halving the list
// instead of scanning the table: a keystroke stays quick on columns without an index. Like
// LocatePrefix, the current row stays when no row begins with the value.
bool seekSortedPrefix(store::Dataset &set, const QString &column, const QString &prefix)
{
    // A column missing from the dataset gives false and leaves the current row where it is.
    store::Field *f = set.findField(column);
    if (!f)
        return false;
    const int index = f->index();
    const QByteArray want = prefix.toUtf8();
    const int count = set.recordCount();
    int lo = 0, hi = count;
    // Lower bound: afterwards lo is the first row that is not null and whose UTF-8 bytes are not
    // less than the wanted bytes, or count when there is no such row. Example: rows null, アイ, アオ,
    // イ searched with アオ end with lo at 2.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const QVariant v = set.value(mid, index);
        if (v.isNull() || v.toString().toUtf8() < want)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo is only the first row not below the value, so it still has to begin with it: in the
    // example アオ matches, but a search for アウ also lands on アオ and is refused.
    if (lo >= count)
        return false;
    const QVariant v = set.value(lo, index);
    if (v.isNull() || !v.toString().startsWith(prefix))
        return false;
    // value() counts rows from 0 while setRecNo counts from 1, hence the +1: row 2 of the example
    // becomes record 3.
    set.setRecNo(lo + 1);
    return true;
}

} // namespace

TfMTokuiFind::TfMTokuiFind(QWidget *parent)
    : ListDialog(QStringLiteral("TfMTokuiFind"), QStringLiteral("得意先検索"), parent)
{
    qryMTokui_ = new store::Dataset(store::Session::data(), this);
    qryMTokui_->setObjectName(QStringLiteral("qryMTokui"));

    column_ = new QComboBox(this);
    column_->addItems({kCode, kReading, kName, kPhoneKey});
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("searchText"));
    text_->setMinimumWidth(200);
    find_ = plainButton(QStringLiteral("検索"), this);
    addToTop(new QLabel(QStringLiteral("検索項目"), this));
    addToTop(column_);
    addToTop(text_);
    addToTop(find_);
    addWalkButtons([this] { return qryMTokui_; });
    ok_ = addButton(QStringLiteral("OK"));
    ok_->setToolTip(QStringLiteral("選択した得意先のマスター画面へ移動します"));
    copy_ = addButton(QStringLiteral("複写"));
    close_ = addButton(QStringLiteral("閉じる"));

    grid_ = new DataGrid(qryMTokui_, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setColumns({{kCode, kCode, 10},
                       {kName, kName, 30},
                       {kReading, kReading, 24},
                       {kPhoneKey, kPhoneKey, 13},
                       {QStringLiteral("電話番号"), QStringLiteral("電話番号"), 13},
                       {QStringLiteral("住所1"), QStringLiteral("住所1"), 30},
                       {QStringLiteral("住所2"), QStringLiteral("住所2"), 30},
                       {QStringLiteral("住所3"), QStringLiteral("住所3"), 30},
                       {QStringLiteral("E_MAIL"), QStringLiteral("E_MAIL"), 30}});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    setList(grid_);

    // Searching on every text change makes the search incremental; 検索 repeats the same seek.
    connect(text_, &QLineEdit::textChanged, this, [this] { search(); });
    connect(find_, &QPushButton::clicked, this, [this] { search(); });
    connect(ok_, &QPushButton::clicked, this, [this] { takeCurrent(); });
    connect(close_, &QPushButton::clicked, this, [this] { reject(); });
    connect(copy_, &QPushButton::clicked, this, [this] { copyCurrent(); });
    // Activating a row takes it just as OK does.
    connect(grid_, &DataGrid::activatedRow, this, [this](int) { takeCurrent(); });
    // The filter below handles focus leaving the combo box and the Enter and arrow keys that move
    // between the boxes and the grid.
    column_->installEventFilter(this);
    text_->installEventFilter(this);
    resize(900, 600);
}

TfMTokuiFind &TfMTokuiFind::instance()
{
    // QPointer turns null when the screen is deleted, so the next call builds a new screen rather
    // than using the deleted one.
    static QPointer<TfMTokuiFind> screen;
    if (!screen)
        screen = new TfMTokuiFind;
    return *screen;
}

QString TfMTokuiFind::searchValue(const QString &column, const QString &typed)
{
    // The code and the telephone key are searched in the form they are stored in, so the typed
    // text goes through the same conversion; the reading and the name are compared as typed.
    if (column == kCode)
        return CounterFormat(QStringLiteral("MTOKUI"), typed);
    if (column == kPhoneKey)
        return customer::phoneSearchKey(typed);
    return typed;
}

void TfMTokuiFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimized window, and
    // must not reset a search in progress.
    if (event->spontaneous())
        return;
    BindToData(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    ApplyScreenColors(this, false);
    ResultCode.clear();
    ResultName.clear();
    column_->setCurrentText(kReading);
    // Signals are blocked so that clearing the text does not run a search against the list of the
    // previous opening.
    text_->blockSignals(true);
    text_->clear();
    text_->blockSignals(false);
    applySearchColumn();
    // 複写 runs the customer master screen's shared instance, so it is offered only while that
    // screen is not already showing.
    copy_->setEnabled(!TfMTokui::anyVisible());
    column_->setFocus();
}

void TfMTokuiFind::done(int result)
{
    // Every query of the screen is closed however the screen is closed: by OK, by copy or by 閉じる.
    CloseAllQueries(this);
    QDialog::done(result);
}

void TfMTokuiFind::applySearchColumn()
{
    const QString column = column_->currentText();
    // Only the four items of the list ever reach the statement.
    if (column != kCode && column != kReading && column != kName && column != kPhoneKey)
        return;
    // sortColumn_ changes only after the check, so search always seeks on the column the list is
    // really sorted by.
    sortColumn_ = column;
    OpenSql(*qryMTokui_, QStringLiteral("SELECT * FROM mtokui ORDER BY ") + column);
    applyImeMode();
}

void TfMTokuiFind::applyImeMode()
{
    if (sortColumn_ == kReading)
        setImeMode(text_, ImeMode::HalfKatakana);
    else if (sortColumn_ == kName)
        setImeMode(text_, ImeMode::Hiragana);
    else
        setImeMode(text_, ImeMode::Off);
}

void TfMTokuiFind::search()
{
    // There is nothing to seek in a closed or empty list, or before any column has been applied.
    if (!qryMTokui_->isOpen() || qryMTokui_->isEmpty() || sortColumn_.isEmpty())
        return;
    seekSortedPrefix(*qryMTokui_, sortColumn_, searchValue(sortColumn_, text_->text()));
}

void TfMTokuiFind::takeCurrent()
{
    if (!qryMTokui_->isOpen() || qryMTokui_->isEmpty())
        return;
    // The results are set before accept, so the caller finds them once exec returns.
    ResultCode = qryMTokui_->field(kCode).asString();
    ResultName = qryMTokui_->field(kName).asString();
    accept();
}

void TfMTokuiFind::copyCurrent()
{
    // The enabled check also covers calls that do not come through the button, such as those from
    // tests.
    if (!copy_->isEnabled() || !qryMTokui_->isOpen() || qryMTokui_->isEmpty())
        return;
    const QString name = qryMTokui_->field(kName).asString();
    const QString code = qryMTokui_->field(kCode).asString();
    if (!AskConfirm(customer::copyQuestionFor(name)))
        return;
    // The master screen returns the new customer's code, or an empty string when no copy was
    // saved; in that case this screen stays open.
    const QString posted = TfMTokui::instance().Run(TfMTokui::CopyOne, code, QString());
    if (posted.isEmpty())
        return;
    ResultCode = posted;
    // The name is cleared because the current row describes the source customer, not the saved
    // copy.
    ResultName.clear();
    accept();
}

bool TfMTokuiFind::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the combo box applies the chosen column. Focus lost to another window or to the
    // combo box's own popup is not a real leave, and reopening the list then would be needless.
    if (watched == column_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            applySearchColumn();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // While the drop-down list is open, Enter belongs to the list for choosing an item.
        if (watched == column_ && enter && !column_->view()->isVisible()) {
            text_->setFocus();
            return true;
        }
        // Returning true consumes the key, so the line edit never sees it.
        if (watched == text_ && (enter || key == Qt::Key_Down)) {
            grid_->setFocus();
            return true;
        }
        if (watched == text_ && key == Qt::Key_Up) {
            column_->setFocus();
            return true;
        }
    }
    return ListDialog::eventFilter(watched, event);
}

} // namespace minori
