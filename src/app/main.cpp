// Program entry: minori [--home DIR] [--print-to-pdf DIR] [--start-wait MS]
//                minori [--home DIR] postal import FILE | import-jpostal DIR [DATE]
//                minori [--home DIR] address lookup < ADDRESSES
//                minori [--home DIR] customers import FILE.csv | export FILE.csv
//                minori [--home DIR] backup
#include "common/prompter.h"
#include "app/shell/data_start.h"
#include "app/shell/main_window.h"
#include "app/shell/qt_translations.h"
#include "app/shell/quit_rules.h"
#include "app/shell/safe_application.h"
#include "print/printer_choice.h"
#include "screens.h"
#include "address/postal_command.h"
#include "address/address_command.h"
#include "customers_command.h"
#include "backup_command.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

// Options and the remaining words of the command line. error holds the last problem found, and a
// non-empty error stops every command.
struct Arguments {
    QString home;
    QString pdfFolder;
    // Milliseconds passed to the main window as startWaitMs unless --start-wait gives another
    // value.
    int startWaitMs = 3000;
    QStringList command;   // e.g. "postal import FILE"
    QString error;
};

Arguments parse(const QStringList &args)
{
    Arguments a;
    // Starts at 1 to skip the program path. Options may come anywhere, and every word not starting
    // with "--" joins command in order.
    for (int i = 1; i < args.size(); ++i) {
        const QString &s = args.at(i);
        // Takes the next argument as the option's value and moves i past it. At the end of the
        // list it records an error and returns an empty value.
        auto value = [&](const char *name) -> QString {
            if (i + 1 >= args.size()) {
                a.error = QStringLiteral("%1 needs a value").arg(QString::fromLatin1(name));
                return {};
            }
            return args.at(++i);
        };
        if (s == u"--home")
            a.home = value("--home");
        else if (s == u"--print-to-pdf")
            a.pdfFolder = value("--print-to-pdf");
        else if (s == u"--start-wait")
            a.startWaitMs = value("--start-wait").toInt();
        else if (s.startsWith(u"--"))
            a.error = QStringLiteral("unknown option %1").arg(s);
        else
            a.command << s;
    }
    return a;
}

} // namespace

int main(int argc, char **argv)
{
    {
        // Commands run without windows (and without a display).
        QStringList raw;
        // argv is parsed before any application object exists, so the window-less commands can run
        // under a QCoreApplication without a display.
        for (int i = 0; i < argc; ++i)
            raw << QString::fromLocal8Bit(argv[i]);
        const Arguments cmd = parse(raw);
        // The commands are tried in this order, and the first whose first word matches runs. A
        // parse error skips them all and reaches the window path, which parses again and reports
        // the error.
        if (cmd.error.isEmpty() && address::isPostalCommand(cmd.command)) {
            QCoreApplication core(argc, argv);
            // An empty --home means the executable's own folder, and the path is made absolute.
            const QString home = QDir(cmd.home.isEmpty() ? QCoreApplication::applicationDirPath() : cmd.home).absolutePath();
            return address::runPostalCommand(cmd.command, home);
        }
        if (cmd.error.isEmpty() && address::isAddressCommand(cmd.command)) {
            QCoreApplication core(argc, argv);
            const QString home = QDir(cmd.home.isEmpty() ? QCoreApplication::applicationDirPath() : cmd.home).absolutePath();
            return address::runAddressCommand(cmd.command, home);
        }
        if (cmd.error.isEmpty() && minori::isCustomersCommand(cmd.command)) {
            QCoreApplication core(argc, argv);
            const QString home = QDir(cmd.home.isEmpty() ? QCoreApplication::applicationDirPath() : cmd.home).absolutePath();
            return minori::runCustomersCommand(cmd.command, home);
        }
        if (cmd.error.isEmpty() && minori::isBackupCommand(cmd.command)) {
            QCoreApplication core(argc, argv);
            const QString home = QDir(cmd.home.isEmpty() ? QCoreApplication::applicationDirPath() : cmd.home).absolutePath();
            return minori::runBackupCommand(cmd.command, home);
        }
    }
    minori::SafeApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("minori"));
    QApplication::setApplicationDisplayName(QStringLiteral("実り便"));
    minori::loadQtTranslations();

    const Arguments args = parse(app.arguments());
    if (!args.error.isEmpty()) {
        std::fprintf(stderr, "minori: %s\nusage: minori [--home DIR] [--print-to-pdf DIR]\n", qPrintable(args.error));
        return minori::ExitUsage;
    }
    const QString home = QDir(args.home.isEmpty() ? QCoreApplication::applicationDirPath() : args.home).absolutePath();
    // openProgramData is told whether --home was given. Any result other than ExitOk is returned
    // as the exit code before a window is made.
    if (const int refused = minori::openProgramData(home, !args.home.isEmpty()); refused != minori::ExitOk)
        return refused;
    // From here on, relative paths resolve against the home folder.
    QDir::setCurrent(home);

    // Every print job goes to a PDF file in that folder instead of a printer.
    if (!args.pdfFolder.isEmpty())
        minori::setPdfOutputFolder(QDir(args.pdfFolder).absolutePath());
    // Screens are registered before the main window is built, so the window can open them by name.
    minori::registerAllScreens();
    minori::MainWindowOptions options;
    options.startWaitMs = args.startWaitMs;
    minori::TfMain main(options);
    // The quit rules are installed on the application and window before the window is shown.
    minori::installQuitRules(app, main);
    main.show();
    return app.exec();
}
