/*
 * ReadingCapture filters a field's input-method events and passes each pre-edit and commit to
 * ReadingTracker. The tracker remembers the last all-kana pre-edit and gives it back as the
 * reading when text is committed. Events go on to the field unchanged; the capture only emits
 * readingCommitted.
 */
#include "customer_reading.h"

#include "store/sjis.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace minori::customer {

namespace {
// The input method hands over at most this many bytes of reading at a time.
constexpr int kMaxReadingBytes = 256;
} // namespace

bool isKanaText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The hiragana and katakana blocks and the half-width katakana range; these take in the
        // long-vowel and voicing marks.
        const bool hiragana = u >= 0x3041 && u <= 0x309F;
        const bool katakana = u >= 0x30A0 && u <= 0x30FF;
        const bool halfKatakana = u >= 0xFF66 && u <= 0xFF9F;
        if (!hiragana && !katakana && !halfKatakana)
            return false;
    }
    return true;
}

QString ReadingTracker::feed(const QString &preedit, const QString &commit)
{
    if (isKanaText(preedit))
        kana_ = preedit;        // the kana typed so far, before it is converted
    if (commit.isEmpty()) {
        if (preedit.isEmpty())
            kana_.clear();      // the composition was abandoned
        return {};
    }
    // Example: pre-edit "やまだ" stores the kana, pre-edit "山田" keeps it, and commit "山田" returns the
    // half-width form of "やまだ". A kana commit with nothing stored is its own reading. A kanji
    // commit with nothing stored gives none.
    QString reading = kana_.isEmpty() && isKanaText(commit) ? commit : kana_;
    kana_.clear();
    if (isKanaText(preedit))
        kana_ = preedit;        // a new composition started with the commit
    if (reading.isEmpty())
        return {};
    return sjis::leftBytes(sjis::toHalfWidthKatakana(reading), kMaxReadingBytes);
}

ReadingCapture::ReadingCapture(QWidget *field, std::function<bool()> active, QObject *parent)
    : QObject(parent), field_(field), active_(std::move(active))
{
    field_->installEventFilter(this);
}

bool ReadingCapture::fieldTakes(const QString &commit) const
{
    // Only a QLineEdit with a validator can refuse; any other field is taken to accept the text.
    auto *edit = qobject_cast<QLineEdit *>(field_);
    if (!edit || !edit->validator())
        return true;
    QString next = edit->text();
    int pos = edit->cursorPosition();
    // The commit replaces the selection, so the check runs on the text as it would stand
    // afterwards; Intermediate counts as taken.
    if (edit->hasSelectedText()) {
        pos = edit->selectionStart();
        next.remove(pos, edit->selectedText().size());
    }
    next.insert(pos, commit);
    pos += commit.size();
    return edit->validator()->validate(next, pos) != QValidator::Invalid;
}

bool ReadingCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field_)
        return false;
    if (event->type() == QEvent::FocusOut) {
        tracker_.reset();
    } else if (event->type() == QEvent::InputMethod) {
        // With no active function, or while it returns false, the tracker forgets the composition.
        if (!active_ || !active_()) {
            tracker_.reset();
            return false;
        }
        auto *e = static_cast<QInputMethodEvent *>(event);
        if (!e->commitString().isEmpty() && !fieldTakes(e->commitString())) {
            tracker_.reset();    // the field refuses the text: it has no reading either
            return false;
        }
        const QString reading = tracker_.feed(e->preeditString(), e->commitString());
        if (!reading.isEmpty())
            emit readingCommitted(reading);
    }
    // Always false: the field still receives every event.
    return false;
}

} // namespace minori::customer
