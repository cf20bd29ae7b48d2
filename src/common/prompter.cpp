/*
 * Sends every message, confirmation and text prompt through one global Prompter. By default that
 * is the platform dialogs of WidgetPrompter, and setPrompter can swap it. RecordingPrompter keeps
 * every prompt in order and answers from queues, so tests run without dialogs. The free routines
 * fix the titles and the two-step confirmation on top of whichever prompter is set.
 */
#include "prompter.h"

#include "store/sql_error.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace minori {

namespace {
// The built-in instance; g_prompter is never null, because setPrompter puts this one back for
// nullptr.
WidgetPrompter g_widgetPrompter;
Prompter *g_prompter = &g_widgetPrompter;

// Texts of the program use "\r" as line break; the platform's box wants "\n".
QString display(const QString &text)
{
    QString s = text;
    // "\r\n" is replaced first; otherwise it would become two line breaks, since each "\r" turns
    // into "\n".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}
} // namespace

void WidgetPrompter::message(PromptKind kind, const QString &title, const QString &text, const QString &details)
{
    // The box is parented to the active window, or has no parent when there is none.
    QMessageBox box(kind == PromptKind::Error ? QMessageBox::Critical : QMessageBox::Information, title, display(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Details are set only when present, because setting them adds the box's details button.
    if (!details.isEmpty())
        box.setDetailedText(display(details));
    box.exec();
}

bool WidgetPrompter::confirm(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, display(text), QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    // OK is the default so that Enter confirms.
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> WidgetPrompter::askText(const QString &title, const QString &prompt, const QString &preset)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(display(prompt));
    box.setTextValue(preset);
    box.setInputMode(QInputDialog::TextInput);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("ｷｬﾝｾﾙ"));
    // Cancel or closing gives nothing; OK with an empty field gives an empty text, which is still
    // a value.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

void RecordingPrompter::message(PromptKind kind, const QString &title, const QString &text, const QString &details)
{
    shown_.push_back({kind, title, text, details});
}

bool RecordingPrompter::confirm(const QString &title, const QString &text)
{
    shown_.push_back({PromptKind::Confirm, title, text, QString()});
    // Each confirmation takes one queued answer; with none queued it answers OK.
    if (answers_.empty())
        return true;
    bool ok = answers_.front();
    answers_.pop_front();
    return ok;
}

std::optional<QString> RecordingPrompter::askText(const QString &title, const QString &prompt, const QString &preset)
{
    // The prompt is stored as the text, so texts() and lastText() include input boxes too.
    shown_.push_back({PromptKind::Input, title, prompt, QString()});
    // An empty queue answers as if OK were pressed on the unchanged preset; a queued nullopt
    // answers Cancel.
    if (textAnswers_.empty())
        return preset;
    std::optional<QString> typed = textAnswers_.front();
    textAnswers_.pop_front();
    return typed;
}

QStringList RecordingPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown_)
        out << s.text;
    return out;
}

Prompter &prompter() { return *g_prompter; }

Prompter *setPrompter(Prompter *p)
{
    Prompter *old = g_prompter;
    g_prompter = p ? p : &g_widgetPrompter;
    // The built-in prompter is returned as nullptr, so passing the result back to setPrompter
    // restores it; ScopedRecordingPrompter relies on this.
    return old == &g_widgetPrompter ? nullptr : old;
}

void ShowInfo(const QString &text) { prompter().message(PromptKind::Info, QString(), text); }

void ShowError(const QString &text, const QString &details)
{
    prompter().message(PromptKind::Error, QStringLiteral("エラー"), text, details);
}

void ShowException(const std::exception &e)
{
    // An SqlError shows its user text with its details folded away; any other exception shows
    // what() read as UTF-8, with no details.
    if (auto *sql = dynamic_cast<const store::SqlError *>(&e)) {
        ShowError(sql->userText(), sql->details());
        return;
    }
    ShowError(QString::fromUtf8(e.what()));
}

bool AskConfirm(const QString &text) { return prompter().confirm(QStringLiteral("確認！"), text); }

bool AskConfirmTwice(const QString &text)
{
    // The final question is asked only after OK on the first, and Cancel on either gives false.
    if (!AskConfirm(text))
        return false;
    return AskConfirm(QStringLiteral("最終確認：実行しますか"));
}

std::optional<QString> AskText(const QString &title, const QString &prompt, const QString &preset)
{
    return prompter().askText(title, prompt, preset);
}

} // namespace minori
