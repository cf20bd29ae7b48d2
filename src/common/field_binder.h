#pragma once
// Binds widgets of a form to fields of a Dataset by name: the widgets show the current
// row, and what the user types goes into the field while the set is being edited.
// Bound widgets carry the property "bound" so that ApplyScreenColors treats them as
// data-bound controls.
//
// Entry is checked here, once for every screen: a text field takes no more Shift-JIS bytes
// than its column's width and no character outside code page 932 (what is refused is said
// in a message naming it), a number field takes only what its column can hold, and a
// drop-down list shows and keeps a stored value that its list does not offer.
#include "store/dataset.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace minori {

class ColumnValidator;

class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(store::Dataset *set, QObject *parent = nullptr);

    // QLineEdit, QPlainTextEdit, QCheckBox, QComboBox (text of the item, editable or not; or,
    // when the items carry data, the data of the item chosen, null showing the first item),
    // QDateEdit, QLabel (display only).
    void bind(QWidget *widget, const QString &field);
    // Shows the field in the widget but never writes it back: the screen checks what is typed
    // and stores it itself (numbers and dates that must be refused at the field, not thrown).
    void bindShown(QWidget *widget, const QString &field);
    QWidget *widgetFor(const QString &field) const;
    // The bound widgets in the order they were bound.
    QList<QWidget *> widgets() const;
    // Shows the current row in every widget.
    void load();
    // Writes every widget's text into its field (the set must be editing); called before post.
    // A number field whose text is not a number its column holds is not written: the user
    // is told at that field, which takes the focus, and the result is false.
    bool store();

    // The item data role marking an item of a non-editable drop-down that was added only to
    // show the stored value of the current row, which the list does not offer.
    static constexpr int kStoredOnlyRole = Qt::UserRole + 0x51;

signals:
    // A widget was changed by the user (not by load()).
    void edited(const QString &field);

private:
    struct Binding {
        QWidget *widget;
        QString field;
        bool shownOnly = false;
    };
    void limitEntry(const Binding &b);
    void loadOne(const Binding &b);
    // false: the widget's text could not be written (kept back, not thrown).
    bool storeOne(const Binding &b);
    void refused(QWidget *widget, ColumnValidator *v);
    void refuseInMemo(QWidget *widget);
    store::Dataset *set_;
    QList<Binding> bindings_;
    bool loading_ = false;
};

} // namespace minori
