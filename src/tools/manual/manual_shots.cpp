// minori-manual-shots OUT_FOLDER: the pictures of the user manual, taken from the real screens
// on a demonstration data folder made for the run (run offscreen: ./do manual-shots). Each
// screen is opened as the user opens it, grabbed (QWidget::grab) and closed again, so that the
// pictures follow the screens when they change.
#include "app/screens.h"
#include "app/shell/main_window.h"
#include "app/shell/qt_translations.h"
#include "app/shell/screen_registry.h"
#include "common/record_screen.h"
#include "store/session.h"
#include "tools/gen/generator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace minori;

namespace {

int failures = 0;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

bool save(QWidget *w, const QDir &out, const QString &file)
{
    settle();
    if (!w->grab().save(out.filePath(file))) {
        std::fprintf(stderr, "minori-manual-shots: cannot write %s\n", qPrintable(out.filePath(file)));
        ++failures;
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// A screen of a reasonable size for a picture: as it opens, no larger than a usual display.
void fitForPicture(QWidget *w)
{
    w->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    w->resize(w->size().boundedTo(QSize(1280, 800)).expandedTo(w->minimumSizeHint()));
}

// Opens a screen through open(), and once it is up: act on it, take its picture(s), close it.
// Message boxes that come first are answered with Escape.
void shoot(const QDir &out, const QString &file, const std::function<void()> &open,
           const std::function<void(QWidget *)> &act = {})
{
    bool done = false;
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (done || !w)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            std::fprintf(stderr, "  (a message on the way: %s)\n", qPrintable(box->text()));
            box->reject();
            return;
        }
        done = true;
        fitForPicture(w);
        settle();
        if (act)
            act(w);    // takes its own pictures
        else
            save(w, out, file);
        if (auto *r = qobject_cast<RecordScreen *>(w); r && r->mode() != ModeBrowse)
            r->doCancel();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    });
    poll.start();
    open();
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 8000)
        QApplication::processEvents(QEventLoop::AllEvents, 30);
    if (!done) {
        std::fprintf(stderr, "minori-manual-shots: %s did not come up\n", qPrintable(file));
        ++failures;
    }
}

// Runs a screen's command ("新規") and takes a second picture in that mode.
std::function<void(QWidget *)> alsoIn(const QDir &out, const QString &command, const QString &file)
{
    return [out, command, file](QWidget *w) {
        auto *r = qobject_cast<RecordScreen *>(w);
        QAction *a = r ? r->command(command) : nullptr;
        if (!a || !a->isEnabled()) {
            std::fprintf(stderr, "minori-manual-shots: no command %s\n", qPrintable(command));
            ++failures;
            return;
        }
        save(w, out, file.left(file.indexOf(u'.')) + QStringLiteral("-browse.png"));
        a->trigger();
        settle();
        save(w, out, file);
    };
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("minori"));
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: minori-manual-shots OUT_FOLDER\n");
        return 2;
    }
    const QDir out(QDir(app.arguments().at(1)).absolutePath());
    if (!QDir().mkpath(out.absolutePath()))
        return 1;
    QTemporaryDir home;
    store::Session::open(home.path());
    gen::Options o;
    o.customers = 60;
    o.slips = 80;
    o.today = QDate(2026, 11, 20);
    gen::fill(store::Session::data(), o);
    store::Database &db = store::Session::data();
    db.exec(QStringLiteral("UPDATE system SET 自社名='みのり果樹園', カラー設定=1"));
    db.exec(QStringLiteral("UPDATE mcustom SET カスタムNO=1"));
    QDir::setCurrent(home.path());
    loadQtTranslations();
    registerAllScreens();

    TfMain w({0, false});
    QEventLoop started;
    QObject::connect(&w, &TfMain::startupFinished, &started, &QEventLoop::quit);
    w.show();
    started.exec();
    w.resize(900, 640);
    w.setUserMode(0);
    save(&w, out, QStringLiteral("main-beginner.png"));
    w.setUserMode(1);
    save(&w, out, QStringLiteral("main-advanced.png"));

    struct Shot {
        const char16_t *caption;
        const char *file;
        const char16_t *command;   // a second picture after this command, or nullptr
    };
    const Shot shots[] = {
        {u"自社マスター", "company.png", nullptr},
        {u"受注伝票", "slip.png", u"新規"},
        {u"顧客マスター", "customer.png", u"新規"},
        {u"商品マスター", "product.png", nullptr},
        {u"送り状印刷", "labels.png", nullptr},
        {u"明細書印刷", "statements.png", nullptr},
        {u"振替用紙印刷", "transfer-forms.png", nullptr},
        {u"入金入力", "payments.png", nullptr},
        {u"入金予定", "collections.png", nullptr},
        {u"発送待", "awaiting-shipment.png", nullptr},
        {u"発送入力", "shipping-input.png", nullptr},
        {u"プリンター設定", "printers.png", nullptr},
        {u"カラー設定", "colors.png", nullptr},
    };
    for (const Shot &s : shots) {
        const QString caption = QString::fromUtf16(s.caption);
        const QString file = QString::fromLatin1(s.file);
        if (!hasScreen(caption)) {
            std::fprintf(stderr, "minori-manual-shots: %s is not built\n", qPrintable(caption));
            continue;
        }
        shoot(out, file, [&w, caption] { w.openFromButton(caption); },
              s.command ? alsoIn(out, QString::fromUtf16(s.command), file) : std::function<void(QWidget *)>{});
    }
    w.close();
    store::Session::close();
    return failures == 0 ? 0 : 1;
}
