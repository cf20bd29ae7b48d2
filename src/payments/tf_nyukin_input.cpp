/*
 * Builds the advanced payment dialog, whose state is mark_, the kind code and name, and
 * enteredCode_, the last confirmed code. load fills the read-only fields and this state from the
 * slip. The ○ and － buttons switch mark_, and showState shows the date only for a paid mark. A
 * kind code is confirmed on leaving its box (looked up in mnyukin), from the picker, or by
 * clearing it. accept confirms any pending code and copies the state into result_, which Ask
 * returns. Ask keeps one dialog alive between calls and reuses it.
 */
#include "tf_nyukin_input.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "common/text_routines.h"
#include "common/tf_list.h"
#include "masters/product_drop_down_box.h"
#include "store/session.h"

#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QVBoxLayout>

namespace minori {

namespace {
// The paid mark. Any other mark, empty included, counts as unpaid in showState.
const QString kMaru = QStringLiteral("○");
const QString kCode = QStringLiteral("入金種別code");
const QString kName = QStringLiteral("入金種別名");

// A display-only field: read-only and passed over by the focus.
QLineEdit *shownOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

TfNyukinInput::TfNyukinInput(QWidget *parent)
    : QDialog(parent), qryMNyukin_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfNyukinInput"));
    setWindowTitle(QStringLiteral("入金変更"));
    qryMNyukin_->setObjectName(QStringLiteral("qryMNyukin"));

    slipNo_ = shownOnly(this);
    customerCode_ = shownOnly(this);
    customerName_ = shownOnly(this);
    amount_ = shownOnly(this);
    amount_->setAlignment(Qt::AlignRight);
    markEdit_ = shownOnly(this);
    kindNameEdit_ = shownOnly(this);
    kindBox_ = new DropDownBox(this);
    kindBox_->setObjectName(kCode);
    kindBox_->lineEdit()->setMaxLength(3);
    // Both the combo box and its line edit are filtered because either can hold the focus.
    // eventFilter turns their focus-in and focus-out into kindEntered and kindLeft.
    kindBox_->installEventFilter(this);
    kindBox_->lineEdit()->installEventFilter(this);
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("入金日"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    dateLabel_ = new QLabel(QStringLiteral("入金日"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("伝票No"), slipNo_);
    form->addRow(QStringLiteral("得意先CODE"), customerCode_);
    form->addRow(QStringLiteral("得意先名"), customerName_);
    form->addRow(QStringLiteral("請求金額"), amount_);
    auto *markRow = new QHBoxLayout;
    auto *paid = plainButton(QStringLiteral("○"), this);
    auto *unpaid = plainButton(QStringLiteral("－"), this);
    markRow->addWidget(markEdit_);
    markRow->addWidget(paid);
    markRow->addWidget(unpaid);
    form->addRow(QStringLiteral("入金"), markRow);
    auto *kindRow = new QHBoxLayout;
    auto *clear = plainButton(QStringLiteral("消去"), this);
    kindRow->addWidget(kindBox_);
    kindRow->addWidget(kindNameEdit_, 1);
    kindRow->addWidget(clear);
    form->addRow(kCode, kindRow);
    form->addRow(dateLabel_, date_);

    auto *buttons = new QHBoxLayout;
    auto *ok = plainButton(QStringLiteral("OK"), this);
    auto *cancel = plainButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(paid, &QPushButton::clicked, this, &TfNyukinInput::markPaid);
    connect(unpaid, &QPushButton::clicked, this, &TfNyukinInput::markUnpaid);
    connect(clear, &QPushButton::clicked, this, &TfNyukinInput::clearKind);
    connect(ok, &QPushButton::clicked, this, &TfNyukinInput::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(kindBox_, &DropDownBox::dropDownRequested, this, &TfNyukinInput::dropDownKind);
    installKeyNavigation(this);
}

void TfNyukinInput::load(store::Dataset &slip)
{
    slipNo_->setText(slip.field(QStringLiteral("伝票No")).asString());
    customerCode_->setText(slip.field(QStringLiteral("得意先CODE")).asString());
    customerName_->setText(slip.field(QStringLiteral("得意先名")).asString());
    amount_->setText(FormatNumber(0, 0, static_cast<double>(slip.field(QStringLiteral("請求金額")).asInt64())));
    mark_ = slip.field(QStringLiteral("入金")).asString();
    setKind(slip.field(kCode).asString(), slip.field(kName).asString());
    // enteredCode_ starts equal to the loaded code, so leaving the box without a change does not
    // query mnyukin.
    enteredCode_ = kindCode();
    const QDate paidOn = slip.field(QStringLiteral("入金日")).asDate();
    // A slip with no valid payment date starts the date at today.
    date_->setDate(paidOn.isValid() ? paidOn : QDate::currentDate());
    // The dialog is reused, so result_ is reset to keep a previous slip's values from surviving.
    result_ = PaymentChange();
    showState();
    ApplyScreenColors(this, true);
}

QString TfNyukinInput::kindCode() const { return kindBox_->currentText(); }

void TfNyukinInput::setKind(const QString &code, const QString &name)
{
    kindBox_->setEditText(code);
    kindName_ = name;
    kindNameEdit_->setText(name);
}

void TfNyukinInput::showState()
{
    markEdit_->setText(mark_);
    // For example, mark "○" shows the date and its label. An empty mark hides both, and accept
    // then stores an empty date text.
    const bool paid = mark_ == kMaru;
    date_->setVisible(paid);
    dateLabel_->setVisible(paid);
}

void TfNyukinInput::markPaid()
{
    mark_ = kMaru;
    showState();
}

void TfNyukinInput::markUnpaid()
{
    mark_.clear();
    showState();
}

void TfNyukinInput::clearKind()
{
    setKind(QString(), QString());
    // With enteredCode_ also empty, leaving the now-empty box counts as unchanged in kindLeft.
    enteredCode_.clear();
}

void TfNyukinInput::kindEntered() { enteredCode_ = kindCode(); }

// Compares the box with enteredCode_. An unchanged code is kept as it is, and an empty one clears
// the name. Any other code is looked up, and when found it takes its name and becomes the
// confirmed code. For example, with enteredCode_ "01" and the box holding "02", a lookup that
// finds nothing shows the message, empties code and name, and returns false.
bool TfNyukinInput::kindLeft()
{
    const QString code = kindCode();
    if (code == enteredCode_)
        return true;
    if (code.isEmpty()) {
        setKind(QString(), QString());
        enteredCode_.clear();
        return true;
    }
    try {
        // The name is taken from the query's current row only when OpenSql returns true.
        if (OpenSql(*qryMNyukin_, QStringLiteral("SELECT * FROM mnyukin WHERE 入金種別code=?"), {code})) {
            setKind(code, qryMNyukin_->field(kName).asString());
            enteredCode_ = code;
            return true;
        }
    } catch (const std::exception &e) {
        ShowException(e);
    }
    // This is reached when nothing is found and also after an exception, so an exception is
    // followed by this message as well.
    ShowError(QStringLiteral("入金種別CODEが見つかりません"));
    setKind(QString(), QString());
    enteredCode_.clear();
    return false;
}

void TfNyukinInput::dropDownKind()
{
    // The picker is a shared instance. It is filled from mnyukin in code order and given the
    // current code and the code field.
    TfList &picker = TfList::instance();
    try {
        picker.PrepareFindList(*qryMNyukin_, QStringLiteral("SELECT * FROM mnyukin ORDER BY 入金種別code"),
                               QStringLiteral("入金種別選択"), kindCode(), kCode);
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    // Cancel or an empty table leaves the kind unchanged. On OK the kind is read from the query's
    // current row.
    if (picker.ShowModal() != TfList::OK || qryMNyukin_->isEmpty())
        return;
    setKind(qryMNyukin_->field(kCode).asString(), qryMNyukin_->field(kName).asString());
    // enteredCode_ is updated so that the focus leaving the box afterwards finds no change and
    // skips the lookup.
    enteredCode_ = kindCode();
}

void TfNyukinInput::accept()
{
    // A code typed but not yet left is looked up first, as leaving the box would; one that is
    // not found keeps the dialog open.
    if (!kindLeft())
        return;
    result_.mark = mark_;
    result_.kindCode = kindCode();
    result_.kindName = kindName_;
    // The date text is empty for an unpaid mark, and formatted as year/month/day otherwise.
    result_.dateText = mark_.isEmpty() ? QString() : date_->date().toString(QStringLiteral("yyyy/MM/dd"));
    QDialog::accept();
}

bool TfNyukinInput::eventFilter(QObject *watched, QEvent *event)
{
    // kindLeft's result is ignored here: on focus-out an unknown code only shows the error and
    // empties the box, and the focus still moves. The event is always passed on.
    if (watched == kindBox_ || watched == kindBox_->lineEdit()) {
        if (event->type() == QEvent::FocusIn)
            kindEntered();
        else if (event->type() == QEvent::FocusOut)
            kindLeft();
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<PaymentChange> TfNyukinInput::Ask(store::Dataset &slip, QWidget *parent)
{
    // The static QPointer becomes null if the dialog is deleted, for example along with the parent
    // of the first call, and a new dialog is then built. Later calls keep that first parent.
    static QPointer<TfNyukinInput> dialog;
    if (!dialog)
        dialog = new TfNyukinInput(parent);
    dialog->load(slip);
    dialog->kindBox_->setFocus();
    // exec returns Accepted only after accept has passed kindLeft.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->result();
}

} // namespace minori
