// The order slip's commands over all its lines at once: the history copy ("履歴"), the line
// sort ("並替") and the line list beside the slip ("一覧").
#include "common/prompter.h"
#include "store/text_literal.h"
#include "orders/line_history.h"
#include "orders/tf_djuden.h"
#include "orders/tf_djuden_hist_sel.h"
#include "orders/tf_djumei_list.h"
#include "orders/tf_djumei_sort.h"

namespace minori {

namespace {
} // namespace

// Runs only while the slip is being entered. After the history screen closes, the ticked history
// lines are copied into the work table, using the slip's 日付 as the date. Each copy error is shown
// after the lines are reloaded, and a closing summary gives the ticked count and the error count.
void TfDJuden::CopyFromHistory()
{
    if (mode() == ModeBrowse)
        return;
    session_.startMove();
    // If the session refuses this move, for example because the field could not be left, the
    // history screen is never opened.
    leaveCurrentField();    // the field being typed in (the orderer's code too) is taken first
    if (session_.refused())
        return;
    const QString code = header(s(u"得意先CODE"));
    if (code.isEmpty()) {
        ShowInfo(orders::msgNoOrderer());
        return;
    }
    try {
        if (!orders::ordererHasLines(work_.db(), code)) {
            ShowInfo(orders::msgNoHistory());
            return;
        }
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    {
        // The history screen lives in its own scope, so it is destroyed before upkeep is paused
        // and the copy starts. It is told how many lines are already filled.
        TfDjudenHistSel history(this);
        if (!history.Run(code, work_.filledLineCount()))
            return;
    }
    // Upkeep stays paused until the function returns, on every path, including the early returns
    // below.
    const auto paused = session_.pauseUpkeep();
    orders::HistoryCopy copied;
    try {
        copied = orders::CopyTickedHistory(work_, query().field(s(u"日付")).asDate());
    } catch (const std::exception &e) {
        // The grid is reloaded even when the copy throws, so it shows whatever the work table now
        // holds.
        reloadLines();
        ShowException(e);
        return;
    }
    if (copied.outcome == orders::HistoryCopy::Outcome::NothingTicked) {
        ShowError(orders::msgNothingTicked());
        return;
    }
    if (copied.outcome == orders::HistoryCopy::Outcome::PastLimit) {
        ShowError(orders::msgHistoryPastLimit(copied.ticked, copied.filled));
        return;
    }
    reloadLines(0);
    for (const QString &e : std::as_const(copied.errors))
        ShowError(e);
    recalcTotals();
    ShowInfo(orders::msgHistoryCopied(copied.ticked, int(copied.errors.size())));
}

void TfDJuden::SortLines()
{
    if (mode() == ModeBrowse)
        return;
    session_.startMove();
    leaveCurrentField();
    if (session_.refused())
        return;
    // The current line's amount is recalculated first, so the line carries its settled amount into
    // the sort.
    const QString line = currentLineNo();
    if (!line.isEmpty())
        work_.RecalcLineAmount(line);
    const auto paused = session_.pauseUpkeep();
    {
        // The line dataset is closed under the refresh guard, and that guard ends before the sort
        // screen opens.
        const auto quiet = session_.refresh();
        qryIJumei_->close();
    }
    {
        TfDJumeiSort sort(this);
        sort.Run();
    }
    reloadLines(0);
}

void TfDJuden::ShowLineList()
{
    // The list is made once, parented to the slip, and reused by later calls. Its slip number is
    // read through the lambda each time it is asked for, and it is empty in new mode.
    if (!lineList_)
        lineList_ = new TfDJumeiList(this);
    lineList_->setSlip(&work_.db(), [this] { return mode() == ModeNew ? QString() : header(s(u"伝票No")); });
    lineList_->setGiftText(giftSummaryColumn(qryIJumei_));
    lineList_->ShowFor(qryIJumei_, popupFor(lineFields_.value(s(u"行No"))));
}

// This returns null until ShowLineList has run once.
TfDJumeiList *TfDJuden::lineList() const { return lineList_.data(); }

void TfDJuden::closeLineList()
{
    if (lineList_ && lineList_->isVisible())
        lineList_->reject();
}

} // namespace minori
