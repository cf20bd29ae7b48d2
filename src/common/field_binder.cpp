#include "field_binder.h"

#include "field_entry.h"
#include "prompter.h"
#include "shown_values.h"
#include "store/sql_error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>

namespace minori {

namespace {
const char *const kLimited = "entryLimited";
const char *const kLastGood = "entryLastGood";

QLineEdit *lineEditOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e;
    if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->isEditable())
        return cb->lineEdit();
    return nullptr;
}

// Shown once the key or paste that was refused has been dealt with, outside its event.
void showLater(QObject *context, const QString &text)
{
    QMetaObject::invokeMethod(context, [text] { ShowError(text); }, Qt::QueuedConnection);
}
} // namespace

FieldBinder::FieldBinder(store::Dataset *set, QObject *parent) : QObject(parent), set_(set)
{
    connect(set_, &store::Dataset::reset, this, &FieldBinder::load);
    connect(set_, &store::Dataset::currentChanged, this, &FieldBinder::load);
    connect(set_, &store::Dataset::rowChanged, this, [this](int row) {
        if (row == set_->recNo() - 1)
            load();
    });
}

void FieldBinder::bind(QWidget *widget, const QString &field)
{
    widget->setProperty("bound", true);
    widget->setProperty("boundField", field);
    Binding b{widget, field};
    bindings_ << b;
    auto changed = [this, b] {
        if (loading_)
            return;
        if (set_->isEditing())
            storeOne(b);    // a text that is not a value yet ("-" on the way to "-1.5") waits
        emit edited(b.field);
    };
    if (auto *e = qobject_cast<QLineEdit *>(widget)) {
        connect(e, &QLineEdit::textEdited, this, changed);
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(widget)) {
        connect(t, &QPlainTextEdit::textChanged, this, [this, t, changed] {
            if (!loading_)
                refuseInMemo(t);
            changed();
        });
    } else if (auto *c = qobject_cast<QCheckBox *>(widget)) {
        connect(c, &QCheckBox::toggled, this, changed);
    } else if (auto *cb = qobject_cast<QComboBox *>(widget)) {
        connect(cb, &QComboBox::currentTextChanged, this, changed);
    } else if (auto *d = qobject_cast<QDateEdit *>(widget)) {
        connect(d, &QDateEdit::dateChanged, this, changed);
    }
    loadOne(b);
}

QWidget *FieldBinder::widgetFor(const QString &field) const
{
    for (const Binding &b : bindings_)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.widget;
    return nullptr;
}

QList<QWidget *> FieldBinder::widgets() const
{
    QList<QWidget *> out;
    for (const Binding &b : bindings_)
        out << b.widget;
    return out;
}

void FieldBinder::load()
{
    for (const Binding &b : bindings_)
        loadOne(b);
}

void FieldBinder::bindShown(QWidget *widget, const QString &field)
{
    widget->setProperty("bound", true);
    widget->setProperty("boundField", field);
    Binding b{widget, field, true};
    bindings_ << b;
    loadOne(b);
}

bool FieldBinder::store()
{
    if (!set_->isEditing())
        return true;
    bool ok = true;
    for (const Binding &b : bindings_) {
        if (b.shownOnly || storeOne(b) || !ok)
            continue;
        ok = false;
        const store::Field *f = set_->findField(b.field);
        QString message = QStringLiteral("%1の値を確認してください。").arg(b.field);
        const QLineEdit *e = lineEditOf(b.widget);
        if (f && isNumberColumn(f->type()))
            message = numberMessage(b.field, f->type(), e ? e->text() : QString());
        else if (f && e && !charactersOutsideCp932(e->text()).isEmpty())
            message = outsideCp932Message(b.field, charactersOutsideCp932(e->text()));
        else if (f && e && f->type() == store::ColType::Text)
            message = tooLongMessage(b.field, f->width());
        ShowError(message);
        b.widget->setFocus(Qt::OtherFocusReason);
    }
    return ok;
}

// The limits of the column go on the widget once the set is open and the column known.
void FieldBinder::limitEntry(const Binding &b)
{
    if (b.widget->property(kLimited).toBool())
        return;
    store::Field *f = set_->isOpen() ? set_->findField(b.field) : nullptr;
    if (!f)
        return;
    b.widget->setProperty(kLimited, true);
    if (!f->canModify())
        return;
    if (QLineEdit *e = lineEditOf(b.widget)) {
        const bool text = f->type() == store::ColType::Text || f->type() == store::ColType::Memo;
        if (!text && !isNumberColumn(f->type()))
            return;
        // A limit in characters that is not below the width in bytes would cut a paste without
        // a word before the validator sees it: the validator's byte limit is the one.
        if (f->type() == store::ColType::Text && f->width() > 0 && e->maxLength() >= f->width())
            e->setMaxLength(32767);
        auto *v = new ColumnValidator(b.field, f->type(), f->width(), const_cast<QValidator *>(e->validator()), e);
        e->setValidator(v);
        connect(e, &QLineEdit::inputRejected, this, [this, e, v] { refused(e, v); });
    }
}

void FieldBinder::refused(QWidget *widget, ColumnValidator *v)
{
    if (loading_)
        return;
    const QString message = v->refusalMessage();
    if (message.isEmpty())
        QApplication::beep();    // one key too many: the field simply takes no more
    else
        showLater(widget, message);
}

// A memo has no validator: an edit that brings in a character outside code page 932 is taken back.
void FieldBinder::refuseInMemo(QWidget *widget)
{
    auto *t = static_cast<QPlainTextEdit *>(widget);
    const store::Field *f = set_->isOpen() ? set_->findField(widget->property("boundField").toString()) : nullptr;
    const QString last = t->property(kLastGood).toString();
    const QString now = t->toPlainText();
    ColumnValidator check(widget->property("boundField").toString(), f ? f->type() : store::ColType::Memo,
                          f ? f->width() : 0, nullptr, nullptr);
    check.setBase(last);
    QString probe = now;
    int pos = 0;
    if (check.validate(probe, pos) != QValidator::Invalid) {
        t->setProperty(kLastGood, now);
        return;
    }
    const int cursor = t->textCursor().position() - (now.size() - last.size());
    {
        const QSignalBlocker block(t);
        t->setPlainText(last);
        QTextCursor c = t->textCursor();
        c.setPosition(qBound(0, cursor, static_cast<int>(last.size())));
        t->setTextCursor(c);
    }
    const QString message = check.refusalMessage();
    if (message.isEmpty())
        QApplication::beep();
    else
        showLater(t, message);
}

namespace {
// A drop-down whose items carry the values stored (Qt::UserRole), shown by their captions.
bool hasItemValues(const QComboBox *cb) { return !cb->isEditable() && cb->count() > 0 && cb->itemData(0).isValid(); }
} // namespace

void FieldBinder::loadOne(const Binding &b)
{
    loading_ = true;
    limitEntry(b);
    store::Field *f = set_->isOpen() ? set_->findField(b.field) : nullptr;
    QString text = f ? f->asString() : QString();
    if (f && (isNumberColumn(f->type()) || f->type() == store::ColType::Date || f->type() == store::ColType::DateTime)) {
        // Shown with separators and as yyyy/mm/dd where nothing is typed: in a field that only
        // shows, and while the row is not being entered (the separators are no part of what is typed).
        const bool showsOnly = b.widget->focusPolicy() == Qt::NoFocus || b.widget->property("alwaysReadOnly").toBool() ||
                               qobject_cast<QLabel *>(b.widget);
        if (showsOnly || !set_->isEditing())
            text = ShownCellText(f->type(), text);
    }
    if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
        if (e->text() != text)
            e->setText(text);
        if (auto *v = qobject_cast<const ColumnValidator *>(e->validator()))
            v->setBase(e->text());
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(b.widget)) {
        if (t->toPlainText() != text)
            t->setPlainText(text);
        t->setProperty(kLastGood, t->toPlainText());
    } else if (auto *c = qobject_cast<QCheckBox *>(b.widget)) {
        c->setChecked(f && f->asBool());
    } else if (auto *cb = qobject_cast<QComboBox *>(b.widget)) {
        if (cb->isEditable()) {
            cb->setEditText(text);
            if (auto *v = qobject_cast<const ColumnValidator *>(cb->lineEdit()->validator()))
                v->setBase(cb->currentText());
        } else if (hasItemValues(cb)) {
            // Items that carry the stored values: the one of the row's value; null shows the
            // first, the list's default.
            int i = 0;
            if (f && !f->isNull())
                for (int j = 0; j < cb->count(); ++j)
                    if (cb->itemData(j).toString() == f->value().toString())
                        i = j;
            cb->setCurrentIndex(i);
        } else {
            // A stored value the list does not offer (an older edition's text, an import) is
            // shown as an item of its own while its row is on screen, so that it is kept, not
            // emptied when the row is posted.
            for (int i = cb->count() - 1; i >= 0; --i)
                if (cb->itemData(i, kStoredOnlyRole).toBool())
                    cb->removeItem(i);
            int i = cb->findText(text);
            if (i < 0 && !text.isEmpty()) {
                cb->addItem(text);
                i = cb->count() - 1;
                cb->setItemData(i, true, kStoredOnlyRole);
            }
            cb->setCurrentIndex(i);
        }
    } else if (auto *d = qobject_cast<QDateEdit *>(b.widget)) {
        d->setDate(f && f->asDate().isValid() ? f->asDate() : d->minimumDate());
    } else if (auto *l = qobject_cast<QLabel *>(b.widget)) {
        l->setText(text);
    }
    loading_ = false;
}

bool FieldBinder::storeOne(const Binding &b)
{
    store::Field *f = set_->findField(b.field);
    if (!f || !f->canModify())
        return true;
    try {
        if (QLineEdit *e = lineEditOf(b.widget); e && isNumberColumn(f->type())) {
            QVariant value;
            if (!parseNumber(f->type(), e->text(), &value))
                return false;
            if (value.isNull() ? !f->isNull() : (f->isNull() || f->value() != value))
                f->setValue(value);
        } else if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
            if (f->asString() != e->text()) {
                if (!fitsColumn(*f, e->text()))
                    return false;   // put there by the program past what the column holds: not cut
                f->setString(e->text());
            }
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(b.widget)) {
            // The editor gives every line break back as LF: a memo whose breaks are CR or CR LF is
            // rewritten only when its text changed.
            QString stored = f->asString();
            stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            if (stored != t->toPlainText())
                f->setString(t->toPlainText());
        } else if (auto *c = qobject_cast<QCheckBox *>(b.widget)) {
            if (f->isNull() || f->asBool() != c->isChecked())
                f->setBool(c->isChecked());
        } else if (auto *cb = qobject_cast<QComboBox *>(b.widget); cb && hasItemValues(cb)) {
            const QVariant v = cb->currentData();
            if (v.isValid() && (f->isNull() || f->value().toString() != v.toString()))
                f->setValue(v);
        } else if (auto *cb = qobject_cast<QComboBox *>(b.widget)) {
            if (f->asString() != cb->currentText())
                f->setString(cb->currentText());
        } else if (auto *d = qobject_cast<QDateEdit *>(b.widget)) {
            f->setDate(d->date() == d->minimumDate() ? QDate() : d->date());
        }
    } catch (const store::SqlError &) {
        return false;    // a text that is no value of the column: kept back, reported by store()
    }
    return true;
}

} // namespace minori
