#pragma once
// SlipSession: the order slip being shown, entered or edited, without its widgets. It holds the
// work copy of the lines (SlipWork, written back with the header only when the slip is saved),
// the mode, the line being edited and the lines beside it, whether the lines shown can be
// trusted, and the switches that hold events off while the screen rewrites its own data. The
// screen (TfDJuden) builds and binds the widgets and forwards its events here.
#include "common/screen_state.h"
#include "slip_work.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <optional>

namespace orders {

class SlipSession {
public:
    explicit SlipSession(store::Database &db) : work_(db) {}

    SlipWork &work() { return work_; }

    // ModeBrowse, ModeNew or ModeEdit: what the screen's mode box shows. The screen keeps its
    // mode here (RecordScreen::keepModeIn), so this is the one mode of the slip.
    int mode() const { return mode_.value(); }
    minori::ModeHolder &modeHolder() { return mode_; }
    void setMode(int mode) { mode_.set(mode); }   // without a screen (the screen sets it through its own)

    // A switch on for a stretch of code, put back however the stretch ends.
    using Hold = QScopedValueRollback<bool>;
    // Moves between slips do not load lines (the screen is reopening or leaving its slips).
    [[nodiscard]] Hold suspend() { return Hold(suspended_, true); }
    bool suspended() const { return suspended_; }
    // The line view is being reopened: its moves are not the user's and start nothing.
    [[nodiscard]] Hold refresh() { return Hold(refreshing_, true); }
    bool refreshing() const { return refreshing_; }
    // The screen rewrites the work table itself: leaving a line runs nothing.
    [[nodiscard]] Hold pauseUpkeep() { return Hold(upkeepPaused_, true); }
    // Line upkeep (a line's amount run when it is left): on while a slip is entered or edited.
    bool lineUpkeep() const { return !mode_.browsing() && !upkeepPaused_; }

    // The slip now current should have its lines read: a move between slips while browsing.
    bool loadsLinesOnShow() const { return !suspended_ && mode_.browsing(); }

    // The lines shown are not to be trusted (being read or made, or a reading failed): the
    // slip is read-only until linesSettled(); a failure on the way leaves them in doubt.
    void doubtLines() { linesInDoubt_ = true; }
    void linesSettled() { linesInDoubt_ = false; }
    bool linesInDoubt() const { return linesInDoubt_; }
    // What puts the screen right after a failure told to the user.
    enum class Recovery { Nothing, ShowNoLines, GiveUpSlip };
    Recovery recoveryAfterError() const;

    // The line being edited ("" for none).
    const QString &currentLine() const { return currentLine_; }
    // The line view moved to `line`. Leaving another line while lines are kept up runs the
    // amount of the one left; true when it did (the totals are to be run next).
    bool moveTo(const QString &line);
    // The line view stands on `line` without leaving the one before (a reopening).
    void standOn(const QString &line) { currentLine_ = line; }
    // Runs the amount of the line being edited while lines are kept up; true when it did.
    bool finishCurrentLine();

    // The lines shown beside the current one: the window of three that holds it.
    struct Window {
        QStringList before, after;
    };
    static Window windowAround(const QStringList &lineNos, const QString &current);
    Window window() { return windowAround(work_.lineNumbers(), currentLine_); }

    // What keeps the slip from being saved, checked once before it is written.
    struct SaveCheck {
        enum Problem { None, LinesInDoubt, AmountTooLarge, UnnamedMoneyLine } problem = None;
        QString line;    // the line at fault
    };
    SaveCheck checkBeforeSave(const QString &lineShown);

    // A field refused what was typed: the move along the fields stops there.
    void startMove() { refused_ = false; }
    void refuse() { refused_ = true; }
    bool refused() const { return refused_; }

private:
    SlipWork work_;
    minori::ModeHolder mode_;
    QString currentLine_;
    bool suspended_ = false;
    bool refreshing_ = false;
    bool upkeepPaused_ = false;
    bool linesInDoubt_ = false;
    bool refused_ = false;
};

} // namespace orders
