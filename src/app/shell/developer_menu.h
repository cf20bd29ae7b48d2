#pragma once
// The developer window's contents without its widgets: the access code, the entries of its
// menus and what each opens, and the administrator marker that "全機能" switches.
#include <QList>
#include <QString>

class QWidget;

namespace minori {

// The fixed code of the access-code dialog (upper case; the dialog turns input into upper case).
QString developerAccessCode();

struct DeveloperEntry {
    enum class Kind {
        Screen,    // opens the registered screen named by `screen` (the not-built message when none is)
        Close,     // closes the developer window
        AdminOn,   // switches administrator mode on
        AdminOff,  // switches administrator mode off
    };
    QString menu;
    QString caption;
    Kind kind = Kind::Screen;
    QString screen;            // registered screen (screen_registry.h); empty: not built yet
    bool hidesWindow = false;  // the developer window hides while the screen is open
};

// The entries in menu order (menus in the order of their first entry).
const QList<DeveloperEntry> &developerEntries();
const DeveloperEntry *developerEntry(const QString &menu, const QString &caption);

// What an entry whose screen is not built yet says.
QString notBuiltMessage();
// False for an entry whose screen is not built (registered) yet.
bool entryBuilt(const DeveloperEntry &entry);
// Opens an entry's screen over parent; an entry with no registered screen says so instead.
// False when nothing was opened.
bool openDeveloperScreen(const DeveloperEntry &entry, QWidget *parent);

// The administrator marker "AllFuncOn.txt" in the program folder.
QString administratorMarkerPath();
// "On": appends "DCT!!" to the marker and says that the next start uses it (or why not).
bool switchAdministratorOn();
// "Off": deletes the marker; a marker that is not there cannot be deleted, and says so.
bool switchAdministratorOff();

} // namespace minori
