/*
 * Greys out commands not built yet and gives them a tooltip naming them. One template serves both
 * widgets and actions, since both have setEnabled and setToolTip.
 */
#include "not_built.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace minori {

namespace {
template <typename Command>
void setBuilt(Command *command, bool built, const QString &what, bool enabled)
{
    // A null command is ignored.
    if (!command)
        return;
    // A built command still follows enabled; one not built is disabled whatever enabled says.
    command->setEnabled(built && enabled);
    const QString tip = NotBuiltText(what);
    // The tooltip is cleared only when it equals the not-built text.
    if (!built)
        command->setToolTip(tip);
    else if (command->toolTip() == tip)
        command->setToolTip(QString());   // a tooltip of its own stays
}
} // namespace

QString NotBuiltMessage() { return QStringLiteral("この機能はまだありません"); }

QString NotBuiltText(const QString &what) { return QStringLiteral("%1：%2").arg(what, NotBuiltMessage()); }

void SetCommandBuilt(QWidget *command, bool built, const QString &what, bool enabled)
{
    setBuilt(command, built, what, enabled);
}

void SetCommandBuilt(QAction *command, bool built, const QString &what, bool enabled)
{
    setBuilt(command, built, what, enabled);
}

void ShowEntryTooltips(QMenu *menu)
{
    // Qt menus hide their entries' tooltips unless this is turned on.
    if (menu)
        menu->setToolTipsVisible(true);
}

} // namespace minori
