/*
 * Ends the event loop only through the main window's closed signal, passing on its exit code.
 */
#include "quit_rules.h"

#include "main_window.h"

#include <QApplication>

namespace minori {

void installQuitRules(QApplication &app, TfMain &main)
{
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&main, &TfMain::closed, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
}

} // namespace minori
