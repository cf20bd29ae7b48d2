// minori-gen: fills a program folder's data with generated customers, products and slips.
//   minori-gen --home DIR [--customers N] [--slips M] [--lines L] [--products P] [--seed S]
#include "generator.h"
#include "store/session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

// Exit codes: 2 for a bad command line, 1 when opening or filling fails, 0 on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Fills a data folder with generated customers, products and order slips."));
    p.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program folder (its data folder is filled)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption customers(QStringLiteral("customers"), QStringLiteral("Customers to add."), QStringLiteral("N"),
                                       QStringLiteral("1000"));
    const QCommandLineOption slips(QStringLiteral("slips"), QStringLiteral("Order slips to add (1-5 lines each)."),
                                   QStringLiteral("M"), QStringLiteral("2000"));
    const QCommandLineOption lines(QStringLiteral("lines"),
                                   QStringLiteral("Order lines in all, spread over the slips (at most 99 a slip); "
                                                  "without --slips, a third as many slips."),
                                   QStringLiteral("L"));
    const QCommandLineOption products(QStringLiteral("products"), QStringLiteral("Products to add."), QStringLiteral("P"),
                                      QStringLiteral("200"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("S"),
                                  QStringLiteral("20080405"));
    p.addOptions({home, customers, slips, lines, products, seed});
    // Handles --help itself and exits the program when it is given.
    p.process(app);
    if (!p.isSet(home)) {
        std::fprintf(stderr, "minori-gen: --home DIR is required\n");
        return 2;
    }
    // Each number option has its own ok flag, so text that is not a number is reported rather than
    // read as 0.
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    gen::Options o;
    o.customers = p.value(customers).toInt(&ok1);
    o.slips = p.value(slips).toInt(&ok2);
    o.products = p.value(products).toInt(&ok3);
    o.seed = p.value(seed).toUInt(&ok4);
    bool ok5 = true;
    if (p.isSet(lines)) {
        o.lines = p.value(lines).toLongLong(&ok5);
        if (ok5 && !p.isSet(slips))
            o.slips = static_cast<int>(std::min<qint64>((o.lines + 2) / 3, std::numeric_limits<int>::max()));
    }
    // The lines check only counts when --lines was given and parsed, because o.lines is not read
    // from the command line otherwise.
    if (!ok1 || !ok2 || !ok3 || !ok4 || !ok5 || o.customers < 0 || o.slips < 0 || o.products < 0 || (ok5 && p.isSet(lines) && o.lines < 0)) {
        std::fprintf(stderr, "minori-gen: counts must be whole numbers of 0 or more\n");
        return 2;
    }
    // Same range test fill repeats. With 2000 slips, --lines must lie between 2000 and 198000, so
    // every slip gets at least one line and at most kMaxLinesPerSlip.
    if (o.lines >= 0 && (o.lines < o.slips || o.lines > qint64(gen::kMaxLinesPerSlip) * o.slips)) {
        std::fprintf(stderr, "minori-gen: --lines must be between the number of slips (%d) and 99 times it\n", o.slips);
        return 2;
    }
    // Every line draws a product, so slips cannot be made from an empty product list.
    if (o.slips > 0 && o.products == 0) {
        std::fprintf(stderr, "minori-gen: slips need at least one product\n");
        return 2;
    }
    // Progress goes to stderr, so stdout carries only the final summary line.
    o.progress = [](const QString &phase, int done, int total) {
        std::fprintf(stderr, "%s %d/%d\n", phase.toLocal8Bit().constData(), done, total);
    };
    try {
        QElapsedTimer t;
        t.start();
        // The folder is made absolute before Session::open, so a relative --home is resolved
        // against the current directory.
        store::Session::open(QDir(p.value(home)).absolutePath());
        // The postal dictionary path is taken from the session; fill falls back to built-in
        // addresses when it is missing.
        o.postalPath = store::Session::postalPath();
        const gen::Result r = gen::fill(store::Session::data(), o);
        store::Session::close();
        std::printf("%d customers, %d products, %d slips, %lld lines (%s addresses) in %.1f s\n", r.customers, r.products,
                    r.slips, static_cast<long long>(r.lines), r.postalAddresses ? "postal" : "built-in", t.elapsed() / 1000.0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "minori-gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
