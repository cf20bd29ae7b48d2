/*
 * Progress window for the automatic check. Run opens the dictionary, then hands runAutomaticCheck
 * a callback that shows the window on its first call, updates the bar, pumps events, and returns
 * false once stopped_ is set. stopped_ is the shared state: RunScope clears it for the length of a
 * run, pause sets it after confirmation, and closeEvent and reject refuse to close while it is
 * clear.
 */
#include "tf_adrs_chk_auto.h"

#include "yubin_find.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "store/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// Ends the run whatever way it ends: the stop flag set, the window hidden.
class RunScope {
public:
    // Clearing the flag marks the run as started, so pause, closing and running() all see it.
    RunScope(bool &stopped, QDialog *window) : stopped_(stopped), window_(window) { stopped_ = false; }
    // Runs on every exit from the block, including a thrown error, so the window never stays up
    // with the flag clear.
    ~RunScope()
    {
        stopped_ = true;
        window_->hide();
    }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

private:
    bool &stopped_;
    QDialog *window_;
};
} // namespace

TfAdrsChkAuto::TfAdrsChkAuto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfAdrsChkAuto"));
    setWindowTitle(QStringLiteral("顧客住所自動確認"));
    // Application-modal because Run shows it with show(), not exec(), so input to the rest of the
    // program is blocked while the check runs.
    setWindowModality(Qt::ApplicationModal);
    text_ = new QLabel(QStringLiteral("しばらくお待ちください."), this);
    bar_ = new QProgressBar(this);
    pause_ = plainButton(QStringLiteral("一時停止"), this);
    pause_->setObjectName(QStringLiteral("ButtonPause"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(text_);
    v->addWidget(bar_);
    v->addWidget(pause_, 0, Qt::AlignRight);
    connect(pause_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { pause(); }); });
    resize(420, 120);
}

void TfAdrsChkAuto::pause()
{
    // Ignored when no run is going or a stop has already been asked for.
    if (stopped_)
        return;
    // OK sets the stop flag; Cancel lets the check carry on.
    if (AskConfirm(QStringLiteral("中止しますか\r再開する場合はキャンセル")))
        stopped_ = true;
}

address::CheckCounts TfAdrsChkAuto::Run()
{
    std::unique_ptr<address::AddressLookup> lookup;
    try {
        lookup = std::make_unique<address::AddressLookup>();
    } catch (const std::exception &e) {
        ShowDictionaryProblem(e);
        // A dictionary that cannot be opened ends the run before the window is ever shown, and the
        // counts keep their default values.
        return {};
    }
    address::CheckCounts counts;
    {
        RunScope scope(stopped_, this);
        ResetProgress(bar_, 0);
        QElapsedTimer sinceEvents;
        sinceEvents.start();
        bool shown = false;
        counts = address::runAutomaticCheck(store::Session::data(), *lookup, [&](int done, int total) {
            // The window stays hidden until the first callback, when the total is known.
            if (!shown) {
                ResetProgress(bar_, total);
                show();
                pause_->setFocus();
                shown = true;
                QApplication::processEvents();
            }
            // The window answers the pause button between customers.
            if (sinceEvents.elapsed() >= 30) {
                bar_->setValue(done);
                QApplication::processEvents();
                sinceEvents.restart();
            }
            // The check goes on while this returns true.
            return !stopped_;
        });
        bar_->setValue(counts.checked);
    }
    // With no customer at all, the run ends with that message instead of 終了.
    if (counts.total == 0) {
        ShowInfo(QStringLiteral("顧客データがありません"));
        return counts;
    }
    ShowInfo(QStringLiteral("終了"));
    ResetProgress(bar_, 0);
    return counts;
}

void TfAdrsChkAuto::closeEvent(QCloseEvent *event)
{
    if (!stopped_) {
        // Closing from the title bar is refused during a run.
        event->ignore();
        ShowInfo(QStringLiteral("処理中です。"));
        return;
    }
    QDialog::closeEvent(event);
}

void TfAdrsChkAuto::reject()
{
    // Escape goes through reject and is refused in the same way.
    if (!stopped_) {
        ShowInfo(QStringLiteral("処理中です。"));
        return;
    }
    QDialog::reject();
}

} // namespace minori
