/*
 * Keeps a list of widget–field bindings for one Dataset and moves values both ways between the
 * widgets and the set's current row. Widgets are reloaded on reset, when the current row moves,
 * and when the current row itself changes. While the set is editing, each widget's change signal
 * writes its field at once, and store() writes every editable binding again before a post. The
 * loading_ flag keeps the signals that loadOne raises from counting as user edits.
 */
#include "field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace minori {

FieldBinder::FieldBinder(store::Dataset *set, QObject *parent) : QObject(parent), set_(set)
{
    connect(set_, &store::Dataset::reset, this, &FieldBinder::load);
    connect(set_, &store::Dataset::currentChanged, this, &FieldBinder::load);
    // rowChanged gives a 0-based row while recNo() is 1-based, so only a change to the current row
    // reloads; for example recNo 3 matches row 2.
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
    // The lambda captures the binding by value, so it stays usable when bindings_ grows. Signals
    // raised during loadOne are ignored; when the set is not editing the field is left alone, but
    // edited() is still emitted.
    auto changed = [this, b] {
        if (loading_)
            return;
        if (set_->isEditing())
            storeOne(b);
        emit edited(b.field);
    };
    if (auto *e = qobject_cast<QLineEdit *>(widget)) {
        connect(e, &QLineEdit::textEdited, this, changed);
        // A text field's width becomes the line edit's maximum length; a width of 0, an unknown
        // field or a set not yet open sets no limit.
        if (store::Field *f = set_->isOpen() ? set_->findField(field) : nullptr)
            if (f->type() == store::ColType::Text && f->width() > 0)
                e->setMaxLength(f->width());
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(widget)) {
        connect(t, &QPlainTextEdit::textChanged, this, changed);
    } else if (auto *c = qobject_cast<QCheckBox *>(widget)) {
        connect(c, &QCheckBox::toggled, this, changed);
    } else if (auto *cb = qobject_cast<QComboBox *>(widget)) {
        connect(cb, &QComboBox::currentTextChanged, this, changed);
    } else if (auto *d = qobject_cast<QDateEdit *>(widget)) {
        connect(d, &QDateEdit::dateChanged, this, changed);
    }
    // The widget is filled at once, so a widget bound after the set opened shows the current row
    // without waiting for a reload.
    loadOne(b);
}

QWidget *FieldBinder::widgetFor(const QString &field) const
{
    // Field names match without regard to case; when a field is bound twice, the first binding in
    // the list is returned.
    for (const Binding &b : bindings_)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.widget;
    return nullptr;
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

void FieldBinder::store()
{
    if (!set_->isEditing())
        return;
    for (const Binding &b : bindings_)
        if (!b.shownOnly)
            storeOne(b);
}

void FieldBinder::loadOne(const Binding &b)
{
    loading_ = true;
    // A closed set or an unknown field shows as empty text, an unchecked box, or the date edit's
    // minimum date.
    store::Field *f = set_->isOpen() ? set_->findField(b.field) : nullptr;
    const QString text = f ? f->asString() : QString();
    if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
        if (e->text() != text)
            e->setText(text);
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(b.widget)) {
        if (t->toPlainText() != text)
            t->setPlainText(text);
    } else if (auto *c = qobject_cast<QCheckBox *>(b.widget)) {
        c->setChecked(f && f->asBool());
    } else if (auto *cb = qobject_cast<QComboBox *>(b.widget)) {
        // In a non-editable combo box, a value not among the items gives index -1, which leaves no
        // item selected.
        const int i = cb->findText(text);
        if (cb->isEditable())
            cb->setEditText(text);
        else
            cb->setCurrentIndex(i);
    } else if (auto *d = qobject_cast<QDateEdit *>(b.widget)) {
        // The minimum date stands for "no date"; storeOne turns it back into a null date.
        d->setDate(f && f->asDate().isValid() ? f->asDate() : d->minimumDate());
    } else if (auto *l = qobject_cast<QLabel *>(b.widget)) {
        l->setText(text);
    }
    loading_ = false;
}

void FieldBinder::storeOne(const Binding &b)
{
    store::Field *f = set_->findField(b.field);
    // Fields that cannot be modified are skipped; the branches below write only when the widget's
    // value differs from the field's.
    if (!f || !f->canModify())
        return;
    if (auto *e = qobject_cast<QLineEdit *>(b.widget)) {
        if (f->asString() != e->text())
            f->setString(e->text());
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(b.widget)) {
        // The editor gives every line break back as LF: a memo whose breaks are CR or CR LF is
        // rewritten only when its text changed.
        QString stored = f->asString();
        stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (stored != t->toPlainText())
            f->setString(t->toPlainText());
    } else if (auto *c = qobject_cast<QCheckBox *>(b.widget)) {
        // A null boolean is always written, so an unchecked box stores false instead of leaving
        // the field null.
        if (f->isNull() || f->asBool() != c->isChecked())
            f->setBool(c->isChecked());
    } else if (auto *cb = qobject_cast<QComboBox *>(b.widget)) {
        if (f->asString() != cb->currentText())
            f->setString(cb->currentText());
    } else if (auto *d = qobject_cast<QDateEdit *>(b.widget)) {
        // The date is written even when unchanged, and a date edit left at its minimum stores a
        // null date.
        f->setDate(d->date() == d->minimumDate() ? QDate() : d->date());
    }
}

} // namespace minori
