#pragma once
// Drives modal windows from inside their own event loops. Each step waits until the active
// modal window is one it recognises, then acts on it (the action is posted, so an action that
// opens the next modal window does not block the script). A step that does not come within
// its deadline is a test failure, never a hang: the script records which window it waited for
// and which was up instead, then closes every modal window and, if that is not enough, ends
// every event loop, so that the code under test returns.
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QWidget;

class ModalScript : public QObject {
    Q_OBJECT
public:
    using Match = std::function<bool(QWidget *)>;
    using Act = std::function<void(QWidget *)>;

    explicit ModalScript(int stepDeadlineMs = 10000, QObject *parent = nullptr);
    // A script that still has steps left when it goes (their windows never came and nothing
    // waited for them) records that as a failure too.
    ~ModalScript() override;

    // A step that waits for a modal window matched by match and then runs act on it.
    ModalScript &on(const QString &what, Match match, Act act);
    // A window that comes only sometimes (a notice shown once per run): taken when it is up,
    // passed over when it has not come within a short while (the work between two windows runs
    // without the event loop, so polling sees either the window or the end of the work).
    // Consecutive optional steps may come in any order.
    ModalScript &maybe(const QString &what, Match match, Act act);
    // A step that runs at once, without waiting for a window (e.g. clicking a main-window button).
    ModalScript &then(const QString &what, std::function<void()> act);
    // A step that waits until no modal window is up any more.
    ModalScript &untilNoModal(const QString &what);

    // What to do when a step failed and no modal window is left to close (e.g. close the main
    // window so that the test's event loop ends).
    void setGiveUp(std::function<void()> giveUp) { giveUp_ = std::move(giveUp); }

    void start();
    bool finished() const { return next_ >= steps_.size() && !failed_; }
    bool failed() const { return failed_; }
    QStringList failures() const { return failures_; }
    // The optional steps that were passed over because their window did not come.
    QStringList passedOver() const { return passedOver_; }
    // The steps done so far, for messages.
    QString progress() const;

    // Matchers.
    static Match titled(const QString &titlePart);                 // window title contains
    static Match titleIs(const QString &title);                    // window title is exactly
    static Match messageBox(const QString &textPart);              // a QMessageBox whose text contains
    static Match dialogOf(const char *className);                  // inherits the class
    // Actions.
    static Act key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);   // to the focus widget
    static Act clickButton(const QString &text);                   // the visible push button with that text
    static Act boxButton(int standardButton);                      // a QMessageBox's standard button

    // Describes the active modal window (class and title).
    static QString describeModal();

    // The common case: one modal window expected, answered by act; the script starts at once.
    static std::unique_ptr<ModalScript> answer(const QString &what, Match match, Act act, int deadlineMs = 10000);

signals:
    void failedStep(const QString &message);

private:
    struct Step {
        QString what;
        Match match;    // empty: no window awaited
        Act act;
        std::function<void()> plain;
        bool waitsForNoModal = false;
        bool optional = false;
    };
    void poll();
    void fail(const QString &message);
    void closeEverything();

    std::vector<Step> steps_;
    size_t next_ = 0;
    int deadlineMs_;
    qint64 stepStarted_ = 0;
    bool failed_ = false;
    int closeAttempts_ = 0;
    QStringList failures_;
    QStringList passedOver_;
    QTimer *timer_;
    std::function<void()> giveUp_;
};
