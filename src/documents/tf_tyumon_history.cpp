/*
 * Shows a print dialog for one customer's order lines over an OrderHistory, which holds the
 * customer and the line dataset behind the grid. A customer is entered by typing a code and
 * pressing Enter, or by choosing one in the search opened by F4, Alt+Down or the arrow in the code
 * field. enterCode hands the code to history_, and only when it is accepted are the code, name and
 * phone shown and focus moved to the grid. Lines are then picked one by one, by a period through
 * autoPick, or all cleared, and print passes the stored cover flag to history_. Every user action
 * runs through runGuardedVoid, and closing saves a changed, valid period and closes the line
 * dataset.
 */
#include "tf_tyumon_history.h"

#include "common/common_routines.h"
#include "common/data_grid.h"
#include "common/pick_keys.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "masters/tf_mtokui_find.h"
#include "store/columns.h"
#include "store/company_settings.h"
#include "store/custom_number.h"
#include "store/session.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace minori {

namespace {

QList<store::DatasetModel::Column> lineColumns(bool thirdIsShipped)
{
    // Builds the grid's nine columns; only the third one depends on thirdIsShipped.
    return store::DatasetModel::namedColumns({u"選択", u"日付", thirdIsShipped ? u"発送日" : u"伝票No", u"行No", u"得意先名",
                                              u"送元名", u"発送先名", u"品名", u"数量"},
                                             {u"数量"});
}

QLineEdit *shownOnly(QWidget *parent)
{
    // These fields are read-only and take no focus, because they show values supplied by history_
    // rather than typed by the user.
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TfTyumonHistory::TfTyumonHistory(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfTyumonHistory"));
    setWindowTitle(QStringLiteral("注文履歴印刷"));
    history_ = new OrderHistory(store::Session::data(), this);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("得意先CODE"));
    code_->setMaximumWidth(160);
    // The trailing arrow opens the same customer search as F4.
    QAction *drop = code_->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("顧客検索 (F4)"));
    connect(drop, &QAction::triggered, this, [this] { runGuardedVoid([this] { searchCustomer(); }); });
    name_ = shownOnly(this);
    phone_ = shownOnly(this);
    top->addWidget(new QLabel(QStringLiteral("顧客番号"), this), 0, 0);
    top->addWidget(code_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("顧客名"), this), 0, 2);
    top->addWidget(name_, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("電話番号"), this), 0, 4);
    top->addWidget(phone_, 0, 5);
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    for (QLineEdit *e : {from_, to_}) {
        e->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
        e->setMaximumWidth(120);
    }
    from_->setObjectName(QStringLiteral("集計期間1"));
    to_->setObjectName(QStringLiteral("集計期間2"));
    auto *period = new QHBoxLayout;
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("～"), this));
    period->addWidget(to_);
    autoPick_ = plainButton(QStringLiteral("自動選択"), this);
    unpick_ = plainButton(QStringLiteral("全解除"), this);
    period->addWidget(autoPick_);
    period->addWidget(unpick_);
    period->addStretch();
    top->addWidget(new QLabel(QStringLiteral("期間"), this), 1, 0);
    top->addLayout(period, 1, 1, 1, 5);
    top->setColumnStretch(3, 1);
    outer->addLayout(top);

    grid_ = new DataGrid(&history_->lines(), this);
    grid_->setObjectName(QStringLiteral("GridDJumei"));
    grid_->setColumns(lineColumns(false));
    // Tab leaves the grid instead of moving across its cells.
    grid_->setTabKeyNavigation(false);
    outer->addWidget(grid_, 1);

    auto *buttons = new QHBoxLayout;
    print_ = plainButton(QStringLiteral("印刷"), this);
    print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print_->setToolTip(QStringLiteral("印刷 (Ctrl+P)"));
    close_ = plainButton(QStringLiteral("閉じる"), this);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    outer->addLayout(buttons);
    resize(1100, 650);

    connect(autoPick_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { autoPick(); }); });
    connect(unpick_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { unpickAll(); }); });
    connect(print_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { print(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { runGuardedVoid([this] { togglePick(); }); });
    grid_->installEventFilter(this);
    // Both the code field and the grid send their key presses to eventFilter.
    code_->installEventFilter(this);
}

void TfTyumonHistory::Run(const QString &customerCode)
{
    // The code is kept in handed_ until the next show that Qt makes itself.
    handed_ = customerCode;
    exec();
}

void TfTyumonHistory::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as restoring a minimised window, are skipped, so
    // the fields are not reset then.
    if (event->spontaneous())
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    // The code is copied and then cleared, so a later show starts without a customer.
    const QString code = handed_;
    handed_.clear();
    runGuardedVoid([this, code] { activate(code); });
}

void TfTyumonHistory::activate(const QString &customerCode)
{
    store::Database &db = store::Session::data();
    // The list's third column shows the shipping date for customisation 1 (decided once per run).
    static const bool shipped = store::CustomNumber() == 1;
    // The columns are rebuilt only when the setting differs from thirdIsShipped_, which starts as
    // false, meaning the third column shows 伝票No.
    if (shipped != thirdIsShipped_) {
        thirdIsShipped_ = shipped;
        grid_->setColumns(lineColumns(shipped));
    }
    code_->clear();
    name_->clear();
    phone_->clear();
    const HistoryPeriod p = HistoryPeriod::read(db);
    // The end date is filled only when the stored start date is valid. Otherwise both fields keep
    // whatever text they already had.
    if (p.from.isValid()) {
        from_->setText(DateText(p.from));
        if (p.to.isValid())
            to_->setText(DateText(p.to));
    }
    // A handed code is entered at once. Without one, the user starts in the code field.
    if (!customerCode.isEmpty()) {
        code_->setText(customerCode);
        enterCode();
    } else {
        code_->setFocus();
    }
}

void TfTyumonHistory::enterCode()
{
    // When history_ refuses the code, the fields and the focus stay as they are.
    if (!history_->enterCustomer(code_->text()))
        return;
    showCustomer();
    grid_->setFocus();
}

void TfTyumonHistory::showCustomer()
{
    // The code field is rewritten from history_, so it shows the code in the form history_ holds
    // it.
    code_->setText(history_->customerCode());
    name_->setText(history_->customerName());
    phone_->setText(history_->customerPhone());
}

void TfTyumonHistory::searchCustomer()
{
    TfMTokuiFind &find = TfMTokuiFind::instance();
    find.exec();
    // An empty ResultCode means the search ended without a choice.
    if (find.ResultCode.isEmpty())
        return;
    code_->setText(find.ResultCode);
    enterCode();
}

void TfTyumonHistory::autoPick()
{
    const QDate from = historyDate(from_->text()), to = historyDate(to_->text());
    // Both ends must parse, otherwise pickPeriod is not called and no pick changes.
    if (!from.isValid() || !to.isValid()) {
        ShowError(QStringLiteral("日付が不正です"));
        return;
    }
    history_->pickPeriod(from, to);
}

void TfTyumonHistory::unpickAll() { history_->unpickAll(); }

void TfTyumonHistory::togglePick() { history_->togglePick(); }

bool TfTyumonHistory::print()
{
    // Without a customer in history_, nothing is printed and false is returned.
    if (history_->customerCode().isEmpty()) {
        ShowInfo(QStringLiteral("印刷する受注明細が選択されていません"));
        return false;
    }
    // The cover flag comes from the stored system setting, since this screen has no field for it.
    const bool cover = store::systemFlag(store::Session::data(), store::col::system::historyWithCover);
    return history_->print(cover);
}

void TfTyumonHistory::savePeriod()
{
    // The period typed here is the one the next automatic pick starts from.
    const QDate from = historyDate(from_->text()), to = historyDate(to_->text());
    // A period that does not parse is not saved, and the stored one stays.
    if (!from.isValid() || !to.isValid())
        return;
    store::Database &db = store::Session::data();
    const HistoryPeriod stored = HistoryPeriod::read(db);
    // The period is written only when it differs from the stored one. The cover flag is written
    // back with its stored value, so it stays unchanged.
    if (stored.from != from || stored.to != to)
        HistoryPeriod::write(db, from, to, store::systemFlag(db, store::col::system::historyWithCover));
}

void TfTyumonHistory::done(int r)
{
    // The period is saved on every way out, before the line dataset is closed.
    runGuardedVoid([this] { savePeriod(); });
    history_->lines().close();
    QDialog::done(r);
}

bool TfTyumonHistory::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == code_) {
            // Enter in the code field enters the customer and does not reach the dialog.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                runGuardedVoid([this] { enterCode(); });
                return true;
            }
            // F4, or Alt with Down, opens the customer search.
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
                runGuardedVoid([this] { searchCustomer(); });
                return true;
            }
        }
        if (watched == grid_) {
            bool handled = false;
            // handled is captured by reference so the result of HandlePickKey outlives the guarded
            // lambda. It starts as false, so the key goes on to the dialog unless the key was
            // reported as handled.
            runGuardedVoid([&] { handled = HandlePickKey(key, history_->lines(), [this] { togglePick(); }); });
            if (handled)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
