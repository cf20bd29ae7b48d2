#pragma once
// Every modal message and confirmation of the program goes through one prompter, so that
// tests can answer them and record what was shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

class QWidget;

namespace minori {

enum class PromptKind { Info, Error, Confirm, Input };

class Prompter {
public:
    virtual ~Prompter() = default;
    // title: "" for information, "エラー" for errors, "確認！" for confirmations.
    // details: text for support (the engine's own message, the SQL), shown folded away.
    virtual void message(PromptKind kind, const QString &title, const QString &text,
                         const QString &details = QString()) = 0;
    virtual bool confirm(const QString &title, const QString &text) = 0;   // true for OK
    // An input box: the text typed, or nothing when cancelled.
    virtual std::optional<QString> askText(const QString &title, const QString &prompt, const QString &preset) = 0;
};

// Message boxes of the platform.
class WidgetPrompter : public Prompter {
public:
    void message(PromptKind kind, const QString &title, const QString &text,
                 const QString &details = QString()) override;
    bool confirm(const QString &title, const QString &text) override;
    std::optional<QString> askText(const QString &title, const QString &prompt, const QString &preset) override;
};

// Records every prompt and answers confirmations from a queue (OK when it is empty).
class RecordingPrompter : public Prompter {
public:
    struct Shown {
        PromptKind kind;
        QString title;
        QString text;
        QString details;
    };
    void message(PromptKind kind, const QString &title, const QString &text,
                 const QString &details = QString()) override;
    bool confirm(const QString &title, const QString &text) override;
    // Input boxes are recorded with their prompt as text and answered from their own queue
    // (the preset when it is empty; nothing stands for Cancel).
    std::optional<QString> askText(const QString &title, const QString &prompt, const QString &preset) override;

    void answer(bool ok) { answers_.push_back(ok); }
    void answerText(std::optional<QString> text) { textAnswers_.push_back(std::move(text)); }
    const std::deque<Shown> &shown() const { return shown_; }
    QStringList texts() const;
    QString lastText() const { return shown_.empty() ? QString() : shown_.back().text; }
    void clear() { shown_.clear(); answers_.clear(); textAnswers_.clear(); }

private:
    std::deque<Shown> shown_;
    std::deque<bool> answers_;
    std::deque<std::optional<QString>> textAnswers_;
};

Prompter &prompter();
// Replaces the prompter; returns the previous one. nullptr restores the platform's boxes.
Prompter *setPrompter(Prompter *p);

// Sets a RecordingPrompter for the lifetime of this object (tests).
class ScopedRecordingPrompter : public RecordingPrompter {
public:
    ScopedRecordingPrompter() : previous_(setPrompter(this)) {}
    ~ScopedRecordingPrompter() override { setPrompter(previous_); }

private:
    Prompter *previous_;
};

// The common message routines.
void ShowInfo(const QString &text);
void ShowError(const QString &text, const QString &details = QString());
// An error of the engine or of any other layer: the user's text in the box, the engine's own
// message and the SQL in its details.
void ShowException(const std::exception &e);
bool AskConfirm(const QString &text);
bool AskConfirmTwice(const QString &text);
// An input box titled title with the prompt; nothing when cancelled.
std::optional<QString> AskText(const QString &title, const QString &prompt, const QString &preset = QString());

} // namespace minori
