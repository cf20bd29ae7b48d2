/*
 * Runs a list of steps against the active modal widget from a 20 ms QTimer: next_ indexes the
 * current step, and poll either waits on it, passes it over, fails it or advances and posts its
 * action. stepStarted_ is reset at every advance, so each step's deadline, and the shorter wait of
 * optional steps, counts from the end of the step before. After a failure every tick goes to
 * closeEverything, which closes one modal window per tick before giving up.
 */
#include "modal_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QPointer>
#include <gtest/gtest.h>

namespace {
// An optional step is passed over after 700 ms not ready, about 35 polls at the 20 ms interval.
const int kOptionalWaitMs = 700;
}

ModalScript::ModalScript(int stepDeadlineMs, QObject *parent)
    : QObject(parent), deadlineMs_(stepDeadlineMs), timer_(new QTimer(this))
{
    timer_->setInterval(20);
    connect(timer_, &QTimer::timeout, this, &ModalScript::poll);
}

// Skipped once a step has failed, so a failed script reports only the step that failed.
ModalScript::~ModalScript()
{
    if (!failed_ && next_ < steps_.size())
        ADD_FAILURE() << "modal script ended with steps left: " << progress().toStdString();
}

// The returned script is already polling; it runs only while the pointer is kept, since timer_ is
// its child and is deleted with it.
std::unique_ptr<ModalScript> ModalScript::answer(const QString &what, Match match, Act act, int deadlineMs)
{
    auto script = std::make_unique<ModalScript>(deadlineMs);
    script->on(what, std::move(match), std::move(act));
    script->start();
    return script;
}

ModalScript &ModalScript::on(const QString &what, Match match, Act act)
{
    steps_.push_back({what, std::move(match), std::move(act), {}, false});
    return *this;
}

ModalScript &ModalScript::maybe(const QString &what, Match match, Act act)
{
    // optional is set afterwards because the braced initializer stops at waitsForNoModal.
    Step s{what, std::move(match), std::move(act), {}, false};
    s.optional = true;
    steps_.push_back(std::move(s));
    return *this;
}

ModalScript &ModalScript::then(const QString &what, std::function<void()> act)
{
    // With neither a matcher nor waitsForNoModal, poll finds this step ready at the next tick and
    // posts act.
    steps_.push_back({what, {}, {}, std::move(act), false});
    return *this;
}

ModalScript &ModalScript::untilNoModal(const QString &what)
{
    steps_.push_back({what, {}, {}, {}, true});
    return *this;
}

void ModalScript::start()
{
    // With stepStarted_ still 0, the first poll would find every deadline long past.
    stepStarted_ = QDateTime::currentMSecsSinceEpoch();
    timer_->start();
}

QString ModalScript::progress() const
{
    QStringList done;
    for (size_t i = 0; i < next_ && i < steps_.size(); ++i)
        done << steps_[i].what;
    return QStringLiteral("%1 of %2 steps done: %3").arg(next_).arg(steps_.size()).arg(done.join(QStringLiteral(" / ")));
}

QString ModalScript::describeModal()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        return QStringLiteral("no modal window");
    QString s = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->windowTitle() +
                QStringLiteral("\"");
    if (auto *box = qobject_cast<QMessageBox *>(w))
        s += QStringLiteral(" saying \"") + box->text() + QStringLiteral("\"");
    return s;
}

void ModalScript::poll()
{
    if (failed_) {
        closeEverything();
        return;
    }
    if (next_ >= steps_.size()) {
        timer_->stop();
        return;
    }
    Step &s = steps_[next_];
    QWidget *modal = QApplication::activeModalWidget();
    bool ready = true;
    if (s.waitsForNoModal)
        ready = modal == nullptr;
    else if (s.match)
        ready = modal && modal->isVisible() && s.match(modal);
    // Example: optional A then B, with B's window up first: A goes to passedOver_, next_ moves to
    // B, and the recursive poll acts on B at once. The look-ahead stops at the first step that is
    // not optional.
    if (!ready && s.optional) {
        // A later window of the same run of optional ones may come first.
        for (size_t i = next_ + 1; i < steps_.size() && steps_[i].optional; ++i)
            if (modal && modal->isVisible() && steps_[i].match(modal)) {
                for (size_t j = next_; j < i; ++j)
                    passedOver_ << steps_[j].what;
                next_ = i;
                stepStarted_ = QDateTime::currentMSecsSinceEpoch();
                poll();
                return;
            }
    }
    // Work between two windows runs without the event loop, so a window that has not come after
    // a while of polling is not coming.
    if (!ready && s.optional && QDateTime::currentMSecsSinceEpoch() - stepStarted_ > kOptionalWaitMs) {
        passedOver_ << s.what;
        ++next_;   // it did not come this time
        stepStarted_ = QDateTime::currentMSecsSinceEpoch();
        return;
    }
    if (!ready) {
        if (QDateTime::currentMSecsSinceEpoch() - stepStarted_ > deadlineMs_)
            fail(QStringLiteral("step \"%1\" did not come within %2 ms; up instead: %3 (%4)")
                     .arg(s.what)
                     .arg(deadlineMs_)
                     .arg(describeModal(), progress()));
        return;
    }
    // Advancing before the action runs means the next tick already tests the following step.
    ++next_;
    stepStarted_ = QDateTime::currentMSecsSinceEpoch();
    // Posted: an action that opens the next modal window must not block this poll.
    if (s.plain) {
        QTimer::singleShot(0, this, s.plain);
    } else if (s.act) {
        // QPointer turns null if the window is deleted before the posted call runs, and act is
        // then skipped rather than given a dead widget.
        QPointer<QWidget> target(modal);
        Act act = s.act;
        QTimer::singleShot(0, this, [target, act] {
            if (target)
                act(target);
        });
    }
}

void ModalScript::fail(const QString &message)
{
    failed_ = true;
    failures_ << message;
    emit failedStep(message);
    closeEverything();
}

void ModalScript::closeEverything()
{
    // Modal windows first, politely; after that, every event loop is told to end.
    if (QWidget *w = QApplication::activeModalWidget(); w && ++closeAttempts_ < 50) {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->done(QDialog::Rejected);
        else
            w->close();
        return;
    }
    timer_->stop();
    if (closeAttempts_ >= 50)
        QCoreApplication::exit(99);
    else if (giveUp_)
        giveUp_();
}

ModalScript::Match ModalScript::titled(const QString &titlePart)
{
    return [titlePart](QWidget *w) { return w->windowTitle().contains(titlePart); };
}

ModalScript::Match ModalScript::titleIs(const QString &title)
{
    return [title](QWidget *w) { return w->windowTitle() == title; };
}

ModalScript::Match ModalScript::messageBox(const QString &textPart)
{
    return [textPart](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        return box && box->text().contains(textPart);
    };
}

// The pointer is kept, not the text, so className must outlive the matcher, as a string literal
// does.
ModalScript::Match ModalScript::dialogOf(const char *className)
{
    return [className](QWidget *w) { return w->inherits(className); };
}

ModalScript::Act ModalScript::key(Qt::Key k, Qt::KeyboardModifiers mods)
{
    return [k, mods](QWidget *w) {
        QWidget *target = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(target, k, mods);
    };
}

ModalScript::Act ModalScript::clickButton(const QString &text)
{
    return [text](QWidget *w) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->text().remove(u'&') == text) {
                b->click();
                return;
            }
        // A missing button records a test failure but does not fail the script, which has already
        // moved on.
        ADD_FAILURE() << "no button \"" << text.toStdString() << "\" on " << describeModal().toStdString();
    };
}

ModalScript::Act ModalScript::boxButton(int standardButton)
{
    return [standardButton](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // The int is cast to QMessageBox::StandardButton, so callers pass values such as
        // QMessageBox::Ok.
        QAbstractButton *b = box ? box->button(QMessageBox::StandardButton(standardButton)) : nullptr;
        if (!b) {
            ADD_FAILURE() << "no such button on " << describeModal().toStdString();
            return;
        }
        b->click();
    };
}
