/*
 * A dialog that edits gift details: the のし kind and name, wrapping, delivery date, time slot and
 * cool kind. The six controls sit in order_, whose positions are the GiftField values, so field()
 * and the Enter handling find a control by index. Enter checks only the current field with
 * checkGiftField and then moves on. OK, or Enter on the last field, checks the whole entry with
 * checkGiftEntry and keeps the result in details_ only when it passes. A failing check shows its
 * message and puts the focus on the field at fault.
 */
#include "gift_details_dialog.h"
#include "store/text_literal.h"

#include "common/ime_mode.h"
#include "common/input_date.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

using orders::GiftField;

namespace {
// A drop-down of stored values; a stored value not among them (old data) is kept as its own
// item, so that nothing is lost by opening the dialog.
QComboBox *choices(QWidget *parent, const QString &name, const QList<QPair<QString, QString>> &items, const QString &current,
                   const QString &unknownCaption)
{
    // Each item holds the stored value as data and the caption as text. If current is absent, for
    // example a のし code "07" that is no longer in the master, an item captioned through
    // unknownCaption with "07" is appended and chosen, so entry() returns "07" unchanged.
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    for (const auto &[value, caption] : items)
        c->addItem(caption, value);
    int at = c->findData(current);
    if (at < 0) {
        c->addItem(unknownCaption.arg(current), current);
        at = c->count() - 1;
    }
    c->setCurrentIndex(at);
    return c;
}
} // namespace

GiftDetailsDialog::GiftDetailsDialog(const QList<orders::NoshiKind> &kinds, const orders::GiftContext &context,
                                     const gift::Details &initial, QWidget *parent)
    : QDialog(parent), context_(context), details_(initial)
{
    setObjectName(QStringLiteral("GiftDetailsDialog"));
    setWindowTitle(orders::giftStopCaption());
    const QString none = s(u"（なし）");

    // The leading item has an empty value, so the のし kind can be cleared.
    QList<QPair<QString, QString>> noshi{{QString(), none}};
    for (const orders::NoshiKind &k : kinds)
        noshi << qMakePair(k.code, k.code + u' ' + k.name);
    noshiKind_ = choices(this, QStringLiteral("noshiKind"), noshi, initial.noshiKind, s(u"%1 （のし種別マスターにありません）"));

    noshiName_ = new QLineEdit(initial.noshiName, this);
    noshiName_->setObjectName(QStringLiteral("noshiName"));
    // Wide enough for kNoshiNameBytes digit widths plus two.
    noshiName_->setMinimumWidth(noshiName_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (gift::kNoshiNameBytes + 2));
    setImeMode(noshiName_, ImeMode::Hiragana);

    QList<QPair<QString, QString>> wrap;
    for (const QString &w : gift::wrappingValues())
        wrap << qMakePair(w, w.isEmpty() ? none : w);
    wrapping_ = choices(this, QStringLiteral("wrapping"), wrap, initial.wrapping, QStringLiteral("%1"));

    deliveryDate_ = new QLineEdit(orders::giftEntryOf(initial).deliveryDate, this);
    deliveryDate_->setObjectName(QStringLiteral("deliveryDate"));
    deliveryDate_->setPlaceholderText(s(u"yyyy/mm/dd　F4:カレンダー"));
    deliveryDate_->setToolTip(s(u"F4でカレンダーから選びます"));
    setImeMode(deliveryDate_, ImeMode::Off);

    QList<QPair<QString, QString>> slotItems;
    for (const QString &t : gift::timeSlotValues())
        slotItems << qMakePair(t, t.isEmpty() ? s(u"（指定なし）") : t);
    timeSlot_ = choices(this, QStringLiteral("timeSlot"), slotItems, initial.timeSlot, QStringLiteral("%1"));

    // Ordinary is stored as "" or "常温": the item keeps whichever the line had.
    QList<QPair<QString, QString>> cool;
    for (const QString &k : gift::coolKindValues())
        cool << qMakePair(k, k);
    // When the line has no cool kind, the first item's value is emptied so that findData finds it.
    // Otherwise that item keeps its listed value.
    if (initial.coolKind.isEmpty())
        cool[0].first = QString();
    coolKind_ = choices(this, QStringLiteral("coolKind"), cool, initial.coolKind, QStringLiteral("%1"));

    auto *form = new QFormLayout;
    form->addRow(s(u"のし種別"), noshiKind_);
    form->addRow(s(u"のし名入れ"), noshiName_);
    form->addRow(s(u"包装"), wrapping_);
    form->addRow(s(u"お届け希望日"), deliveryDate_);
    form->addRow(s(u"配達時間帯"), timeSlot_);
    form->addRow(s(u"クール区分"), coolKind_);

    auto *ok = plainButton(QStringLiteral("OK"), this);
    auto *cancel = plainButton(s(u"ｷｬﾝｾﾙ"), this);
    // Neither button is a default button, so Enter in a field goes through the event filter
    // instead of pressing OK.
    for (QPushButton *b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { accept(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *hint = new QLabel(s(u"Enter:次の項目へ（最後の項目でOK）　F4:一覧・カレンダー　Esc:ｷｬﾝｾﾙ"), this);

    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(hint);
    v->addLayout(buttons);

    order_ = {noshiKind_, noshiName_, wrapping_, deliveryDate_, timeSlot_, coolKind_};
    for (QWidget *w : std::as_const(order_))
        w->installEventFilter(this);
    for (int i = 0; i + 1 < order_.size(); ++i)
        setTabOrder(order_[i], order_[i + 1]);
    noshiKind_->setFocus(Qt::OtherFocusReason);
}

// QList::value returns nullptr for an index outside order_.
QWidget *GiftDetailsDialog::field(GiftField f) const { return order_.value(int(f)); }

orders::GiftEntry GiftDetailsDialog::entry() const
{
    return orders::GiftEntry{noshiKind_->currentData().toString(), noshiName_->text(),
                             wrapping_->currentData().toString(),  deliveryDate_->text(),
                             timeSlot_->currentData().toString(),  coolKind_->currentData().toString()};
}

bool GiftDetailsDialog::checkField(GiftField f)
{
    // An empty text from checkGiftField means the field passes.
    const QString problem = orders::checkGiftField(f, entry(), context_);
    if (problem.isEmpty())
        return true;
    ShowError(problem);
    field(f)->setFocus(Qt::OtherFocusReason);
    return false;
}

void GiftDetailsDialog::accept()
{
    // On success details_ takes the checked details rather than the raw texts. On failure the
    // dialog stays open.
    const orders::GiftCheck check = orders::checkGiftEntry(entry(), context_);
    if (!check.ok) {
        ShowError(check.message);
        field(check.field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    details_ = check.details;
    QDialog::accept();
}

void GiftDetailsDialog::pickDate()
{
    // The typed text is read against the slip date. Unreadable or empty text opens the calendar at
    // the slip date. The focus returns to the date field whether or not a date was picked.
    QDate d = gift::parseDeliveryDate(deliveryDate_->text(), context_.slipDate);
    if (!d.isValid())
        d = context_.slipDate;
    if (AskDate(this, d))
        deliveryDate_->setText(d.toString(QStringLiteral("yyyy/MM/dd")));
    deliveryDate_->setFocus(Qt::OtherFocusReason);
}

bool GiftDetailsDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    const int at = order_.indexOf(w);
    // Only key presses on the six controls are handled here; everything else goes on to QDialog.
    if (at >= 0 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad Enter carries KeypadModifier, so it also counts as plain. With Shift or Ctrl
        // held, the keys pass through untouched.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (w == deliveryDate_ && key->key() == Qt::Key_F4 && plain) {
            runGuardedVoid([this] { pickDate(); });
            return true;
        }
        // Enter on field at checks it and moves to at+1. On coolKind, the last field, it runs
        // accept, which checks the whole entry again. Returning true keeps the key from reaching
        // the control.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
            runGuardedVoid([this, at] {
                if (!checkField(GiftField(at)))
                    return;
                if (at + 1 < order_.size())
                    order_[at + 1]->setFocus(Qt::TabFocusReason);
                else
                    accept();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace minori
