/*
 * Holds the entry checks the binder puts on bound fields. Free helpers find the characters that
 * sjis::encodable rejects, build the user's messages, and turn typed text into the value a number
 * column stores. ColumnValidator checks each edit against base_, the text before that edit, so
 * only what the edit adds is refused. It keeps why it refused in mutable members, so
 * refusalMessage answers for the last validate call and must be asked after it. FillText writes a
 * program-made text straight into a field, dropping what the column cannot hold.
 */
#include "field_entry.h"

#include "prompter.h"
#include "store/dataset.h"
#include "store/sjis.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace minori {

namespace {

// Each character of the text (a surrogate pair taken whole).
template <typename F>
void forEachChar(const QString &text, F f)
{
    for (int i = 0; i < text.size();) {
        // A high surrogate is taken with the next unit only when a low surrogate follows; a lone
        // surrogate goes through as a one-unit character.
        const int units = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        f(text.mid(i, units));
        i += units;
    }
}

int countOutsideCp932(const QString &text)
{
    int n = 0;
    forEachChar(text, [&n](const QString &c) {
        if (!sjis::encodable(c))
            ++n;
    });
    return n;
}

bool isIntegerColumn(store::ColType type)
{
    return type == store::ColType::Integer || type == store::ColType::SmallInt || type == store::ColType::Money ||
           type == store::ColType::AutoInc;
}

// The largest magnitude an integer column holds.
qlonglong integerLimit(store::ColType type)
{
    switch (type) {
    // For the signed types the floor is one past the negated ceiling, as parseNumber applies:
    // SmallInt takes -32768 to 32767.
    case store::ColType::SmallInt: return std::numeric_limits<qint16>::max();
    case store::ColType::Integer:
    case store::ColType::AutoInc: return std::numeric_limits<qint32>::max();
    default: return 999'999'999'999'999LL;   // money: fifteen digits, exact in every sum
    }
}

// Digits a typed decimal number may carry (what a double holds exactly).
constexpr int kFloatDigits = 15;

} // namespace

QString charactersOutsideCp932(const QString &text)
{
    QString out;
    forEachChar(text, [&out](const QString &c) {
        if (!sjis::encodable(c) && !out.contains(c))
            out += c;
    });
    return out;
}

QString outsideCp932Message(const QString &field, const QString &chars)
{
    return QStringLiteral("「%1」はこのプログラムで扱えない文字（シフトJISにない文字）です。\n"
                          "%2には入力できません。別の文字で入力してください。")
        .arg(chars, field);
}

QString tooLongMessage(const QString &field, int widthBytes)
{
    return QStringLiteral("%1は半角%2文字（全角%3文字）までです。\n入りきらないため入力できません。")
        .arg(field)
        .arg(widthBytes)
        .arg(widthBytes / 2);
}

QString notANumberMessage(const QString &field)
{
    return QStringLiteral("%1には数値を入力してください。").arg(field);
}

QString numberMessage(const QString &field, store::ColType type, const QString &text)
{
    if (type != store::ColType::Float && text.contains(u'.'))
        return QStringLiteral("%1には整数を入力してください。").arg(field);
    return notANumberMessage(field);
}

bool isNumberColumn(store::ColType type) { return isIntegerColumn(type) || type == store::ColType::Float; }

bool parseNumber(store::ColType type, const QString &text, QVariant *value)
{
    // Blank after conversion and trimming gives a null value and true, so a number field can be
    // cleared.
    const QString t = sjis::toHalfWidthAscii(text).trimmed();
    if (t.isEmpty()) {
        *value = QVariant();
        return true;
    }
    if (isIntegerColumn(type)) {
        // At most fifteen digits, so toLongLong cannot overflow and a 16-digit text is refused
        // before any range test.
        static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,15}$"));
        if (!digits.match(t).hasMatch())
            return false;
        const qlonglong n = t.toLongLong();
        // SmallInt "-32768": n is -32768, floor -32767-1, kept; "32768" is over 32767, refused.
        // Money keeps the floor at minus its ceiling.
        if (n > integerLimit(type) || n < -integerLimit(type) - (type == store::ColType::Money ? 0 : 1))
            return false;
        *value = n;
        return true;
    }
    // Takes "1.", ".5" and "-3"; a lone "." or "-" fails, which ColumnValidator treats as a number
    // still being typed.
    static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!decimal.match(t).hasMatch())
        return false;
    // Every digit counts, leading zeros too: "0.1234567890123456" has seventeen and is refused.
    int count = 0;
    for (QChar c : t)
        count += c.isDigit() ? 1 : 0;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || count > kFloatDigits || !std::isfinite(d))
        return false;
    *value = d;
    return true;
}

bool fitsColumn(const store::Field &field, const QString &text)
{
    if (field.type() != store::ColType::Text && field.type() != store::ColType::Memo)
        return true;
    if (!sjis::encodable(text))
        return false;
    // A memo is checked only for encodable characters; a width of zero or less sets no byte limit.
    return field.type() != store::ColType::Text || field.width() <= 0 || sjis::byteLength(text) <= field.width();
}

ColumnValidator::ColumnValidator(const QString &field, store::ColType type, int widthBytes, QValidator *inner,
                                 QObject *parent)
    : QValidator(parent), field_(field), type_(type), width_(widthBytes), inner_(inner)
{
}

QValidator::State ColumnValidator::validate(QString &input, int &pos) const
{
    refusal_ = Refusal::None;
    refusedChars_.clear();
    // Worked out before any check: with base "ab", a paste giving "abcd" adds two characters, so a
    // TooLong refusal gets a message, while one key more only beeps.
    refusedMany_ = sjis::charLength(input) - sjis::charLength(base_) > 1;
    State state = Acceptable;
    if (inner_) {
        // An Invalid from the screen's own validator returns with refusal_ still None, so
        // refusalMessage is empty and the binder beeps.
        state = inner_->validate(input, pos);
        if (state == Invalid)
            return Invalid;
    }
    if (isNumberColumn(type_)) {
        // Full-width digits typed with the input method on are taken as the digits they are.
        const QString half = sjis::toHalfWidthAscii(input);
        // The converted text is used only when its length is unchanged, so pos still marks the
        // same place.
        if (half.size() == input.size())
            input = half;
        static const QRegularExpression partial(QStringLiteral("^-?\\.?$"));
        // A decimal in a whole-number column is let through as typed and told when the field is
        // left or stored: refusing only the point would quietly turn "1.5" into "15".
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.[0-9]*$"));
        QVariant v;
        // Integer "1.5": parseNumber fails but the decimal pattern matches, so it passes and base_
        // follows. "-" matches only the partial pattern and is Intermediate. "abc" is refused as
        // NotANumber.
        if (!parseNumber(type_, input, &v) && !(type_ != store::ColType::Float && decimal.match(input).hasMatch())) {
            if (!partial.match(input).hasMatch() || (input.contains(u'.') && type_ != store::ColType::Float)) {
                refusal_ = Refusal::NotANumber;
                refusedChars_ = input;
                return Invalid;
            }
            state = Intermediate;    // "-" or "." on the way to a number
        }
        base_ = input;
        return state;
    }
    if (type_ != store::ColType::Text && type_ != store::ColType::Memo)
        return state;
    // Only a rise in the count is refused, so a stored text that already holds such characters can
    // still be edited.
    if (countOutsideCp932(input) > countOutsideCp932(base_)) {
        refusal_ = Refusal::OutsideCp932;
        const QString before = charactersOutsideCp932(base_);
        forEachChar(charactersOutsideCp932(input), [this, &before](const QString &c) {
            if (!before.contains(c))
                refusedChars_ += c;
        });
        // When the edit adds only more of a character base_ already had, every such character in
        // the input is named instead.
        if (refusedChars_.isEmpty())
            refusedChars_ = charactersOutsideCp932(input);
        return Invalid;
    }
    if (type_ == store::ColType::Text && width_ > 0) {
        const int bytes = sjis::byteLength(input);
        // Over the width is refused only when the bytes grew, so shortening an over-long stored
        // text is let through.
        if (bytes > width_ && bytes > sjis::byteLength(base_)) {
            refusal_ = Refusal::TooLong;
            return Invalid;
        }
    }
    base_ = input;
    return state;
}

QString ColumnValidator::refusalMessage() const
{
    switch (refusal_) {
    case Refusal::OutsideCp932: return outsideCp932Message(field_, refusedChars_);
    case Refusal::TooLong: return refusedMany_ ? tooLongMessage(field_, width_) : QString();
    // A key a number field cannot take is always said: a quiet beep would let "1.5" become "15".
    case Refusal::NotANumber: return notANumberMessage(field_);
    case Refusal::None: break;
    }
    return {};
}

bool FillText(store::Field &field, const QString &text, QObject *tellLater)
{
    // Columns that are not text or memo take the text as it stands, and the result is always true.
    if (field.type() != store::ColType::Text && field.type() != store::ColType::Memo) {
        field.setString(text);
        return true;
    }
    QString kept;
    const QString outside = charactersOutsideCp932(text);
    forEachChar(text, [&kept](const QString &c) {
        if (sjis::encodable(c))
            kept += c;
    });
    QString lost;
    if (field.type() == store::ColType::Text && field.width() > 0 && sjis::byteLength(kept) > field.width()) {
        // Whatever leftBytes does not keep of the encodable text is reported as left out.
        const QString fits = sjis::leftBytes(kept, field.width());
        lost = kept.mid(fits.size());
        kept = fits;
    }
    field.setString(kept);
    if (outside.isEmpty() && lost.isEmpty())
        return true;
    QStringList parts;
    if (!outside.isEmpty())
        parts << QStringLiteral("「%1」はこのプログラムで扱えない文字（シフトJISにない文字）のため、%2に入れていません。")
                     .arg(outside, field.name());
    if (!lost.isEmpty())
        parts << QStringLiteral("%1は半角%2文字（全角%3文字）までのため、入りきらない「%4」を入れていません。")
                     .arg(field.name())
                     .arg(field.width())
                     .arg(field.width() / 2)
                     .arg(lost);
    // Both parts go in one message, captured by value so the queued call does not depend on this
    // frame.
    const QString message = parts.join(u'\n');
    if (tellLater)
        QMetaObject::invokeMethod(tellLater, [message] { ShowInfo(message); }, Qt::QueuedConnection);
    else
        ShowInfo(message);
    // False whenever anything was dropped, though the field was still written with what was kept.
    return false;
}

} // namespace minori
