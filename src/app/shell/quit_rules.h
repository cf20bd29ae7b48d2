#pragma once
// When the program ends: when its main window closes (or on purpose), never because some
// dialog happened to be the last visible window. Screens open over the hidden main window,
// so with Qt's default rule the first message box closed over a screen would end the program.
class QApplication;

namespace minori {

class TfMain;

// The main window's close ends the event loop with the main window's exit code.
void installQuitRules(QApplication &app, TfMain &main);

} // namespace minori
