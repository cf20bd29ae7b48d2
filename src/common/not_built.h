#pragma once
// Commands whose screen or document does not exist yet. They stand where they belong, greyed
// out, and their tooltip names what is not there yet. The main window's buttons, the developer
// window's entries and the blocked commands of the record screens all go through here.
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace minori {

// "この機能はまだありません".
QString NotBuiltMessage();
// The tooltip of a command that is not there yet, naming it.
QString NotBuiltText(const QString &what);

// A built command is enabled as the caller says and loses the tooltip; one not built yet is
// greyed out with the tooltip naming `what`.
void SetCommandBuilt(QWidget *command, bool built, const QString &what, bool enabled = true);
void SetCommandBuilt(QAction *command, bool built, const QString &what, bool enabled = true);
// Menus show the tooltips of their entries (only those set, such as the one above).
void ShowEntryTooltips(QMenu *menu);

} // namespace minori
