#pragma once
// What a bound field lets the user type: a text column takes no more Shift-JIS bytes than its
// width and no character that code page 932 cannot hold; a number column takes only what its
// type can hold. Refused input never reaches the field, so nothing is cut later without a word.
#include "store/schema.h"

#include <QPointer>
#include <QString>
#include <QValidator>

namespace store {
class Field;
}

namespace minori {

// The characters of the text that code page 932 cannot hold, each once, in order.
QString charactersOutsideCp932(const QString &text);

// The message for characters that cannot be entered, naming them.
QString outsideCp932Message(const QString &field, const QString &chars);
// The message for a text that goes past the column's width.
QString tooLongMessage(const QString &field, int widthBytes);
// The message for a number field whose text is not a number the column can hold.
QString notANumberMessage(const QString &field);
// What a number field says of a text it cannot store: a decimal in a whole-number column is
// told as such.
QString numberMessage(const QString &field, store::ColType type, const QString &text);

// True for the column types typed as numbers.
bool isNumberColumn(store::ColType type);
// The number a typed text stands for, as the column stores it; false when it is not one
// the column can hold (blank is true with a null value).
bool parseNumber(store::ColType type, const QString &text, QVariant *value);

// True when the column holds the text as it is (within its width, every character in code page 932).
bool fitsColumn(const store::Field &field, const QString &text);

// Guards a line edit bound to a column. Another validator the screen had set first (a pattern
// of its own) is asked before the column's limits.
class ColumnValidator : public QValidator {
    Q_OBJECT
public:
    enum class Refusal { None, OutsideCp932, TooLong, NotANumber };

    ColumnValidator(const QString &field, store::ColType type, int widthBytes, QValidator *inner, QObject *parent);

    State validate(QString &input, int &pos) const override;

    // The text the field held before the edit that is being checked (set on loading a row,
    // followed on every edit accepted). A stored text already past the limits stays editable.
    void setBase(const QString &text) const { base_ = text; }

    const QString &field() const { return field_; }
    store::ColType type() const { return type_; }
    int width() const { return width_; }
    // Why the last input was refused, and what the user tried to add.
    Refusal refusal() const { return refusal_; }
    QString refusedChars() const { return refusedChars_; }
    // True when the refused edit added more than one character (a paste, a converted phrase).
    bool refusedMoreThanOne() const { return refusedMany_; }
    // The message for the last refusal; empty when a beep says enough (one key too many).
    QString refusalMessage() const;

private:
    QString field_;
    store::ColType type_;
    int width_;
    QPointer<QValidator> inner_;
    mutable QString base_;
    mutable Refusal refusal_ = Refusal::None;
    mutable QString refusedChars_;
    mutable bool refusedMany_ = false;
};

// Puts a text the program made (a reading from the input method, a copied or looked-up
// value) into a text field. What the column cannot hold (characters outside code page 932,
// bytes past its width) is left out, and the user is told what was left out of which field.
// With tellLater (a screen) the message waits until the event being handled is over (an
// input-method commit), and is dropped if that screen is gone. True when all of it went in.
bool FillText(store::Field &field, const QString &text, QObject *tellLater = nullptr);

} // namespace minori
