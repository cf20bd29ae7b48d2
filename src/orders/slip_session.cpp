#include "slip_session.h"

#include <algorithm>

namespace orders {

SlipSession::Recovery SlipSession::recoveryAfterError() const
{
    if (!linesInDoubt_)
        return Recovery::Nothing;
    // The lines of a slip being started could not be made (new slip, copy): it is given up
    // rather than stored with lines that are not its own.
    return mode_.browsing() ? Recovery::ShowNoLines : Recovery::GiveUpSlip;
}

bool SlipSession::moveTo(const QString &line)
{
    const bool ran = line != currentLine_ && finishCurrentLine();
    currentLine_ = line;
    return ran;
}

bool SlipSession::finishCurrentLine()
{
    if (!lineUpkeep() || currentLine_.isEmpty())
        return false;
    work_.RecalcLineAmount(currentLine_);
    return true;
}

SlipSession::Window SlipSession::windowAround(const QStringList &lineNos, const QString &current)
{
    Window w;
    const int at = lineNos.indexOf(current);
    if (at < 0)
        return w;
    const int first = std::clamp(at - 1, 0, std::max(0, int(lineNos.size()) - 3));
    for (int i = first; i < std::min(first + 3, int(lineNos.size())); ++i) {
        if (i < at)
            w.before << lineNos[i];
        else if (i > at)
            w.after << lineNos[i];
    }
    return w;
}

SlipSession::SaveCheck SlipSession::checkBeforeSave(const QString &lineShown)
{
    if (linesInDoubt_)
        return {SaveCheck::LinesInDoubt, {}};
    if (!lineShown.isEmpty() && !work_.RecalcLineAmount(lineShown))
        return {SaveCheck::AmountTooLarge, lineShown};
    // A line with money but neither product number nor name would vanish at saving while its
    // money stayed in the totals.
    if (const auto unnamed = work_.firstUnnamedMoneyLine())
        return {SaveCheck::UnnamedMoneyLine, *unnamed};
    return {};
}

} // namespace orders
