// Every screen at the largest text size (特大, 150 %): each screen the program registers,
// and the main window with its own dialogs, is opened offscreen, and no visible label or
// button may be cut (its size hint must fit its geometry), no grid heading or row too small
// for its text. Screens registered later are opened too: the list comes from the registry.
#include "common/common_routines.h"
#include "common/data_grid.h"
#include "common/prompter.h"
#include "common/text_size.h"
#include "app/screens.h"
#include "app/shell/about_box.h"
#include "app/shell/main_window.h"
#include "app/shell/manual_window.h"
#include "app/shell/qt_translations.h"
#include "app/shell/screen_registry.h"
#include "app/shell/tf_main_desin.h"
#include "app/shell/tf_pass_word.h"
#include "temp_home.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace minori;

namespace {

struct LargeTextHome : TempHome {
    LargeTextHome()
    {
        QDir::setCurrent(path());
        QStandardPaths::setTestModeEnabled(true);
        db().exec(QStringLiteral("UPDATE system SET 自社名='山田農園', カラー設定=1"));
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 電話番号, 電話番号F, 住所1) VALUES "
                                 "('00000001', '山田太郎', '03-1111-2222', '0311112222', '東京都千代田区千代田')"));
        db().exec(QStringLiteral("INSERT INTO msyohin (品番, 品名) VALUES ('A001', 'りんご')"));
        db().exec(QStringLiteral("UPDATE mcustom SET カスタムNO=1"));
        EXPECT_TRUE(WriteRegistryText(QStringLiteral("表示"), QStringLiteral("文字の大きさ"), QStringLiteral("150")));
        ApplyTextSize();
        loadQtTranslations();
        clearScreens();
        registerAllScreens();
    }
    ~LargeTextHome()
    {
        WriteRegistryText(QStringLiteral("表示"), QStringLiteral("文字の大きさ"), QStringLiteral("100"));
        ApplyTextSize();
        clearScreens();
        QDir::setCurrent(QDir::tempPath());
    }
};

QString nameOf(QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        text = b->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

// What is cut on a shown window; empty when everything fits.
QStringList cutText(QWidget *window, int *checked = nullptr)
{
    QStringList cut;
    const QString where = window->windowTitle() + QStringLiteral(": ");
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        const QSize has = w->size();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty())
                continue;
            if (l->wordWrap()) {
                if (l->heightForWidth(has.width()) > has.height())
                    cut << where + nameOf(w) + QStringLiteral(" needs %1 high, has %2").arg(l->heightForWidth(has.width())).arg(has.height());
                continue;
            }
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty())
                continue;
        } else if (auto *g = qobject_cast<DataGrid *>(w)) {
            QHeaderView *h = g->horizontalHeader();
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                if (g->isColumnHidden(c))
                    continue;
                const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
                if (h->sectionSize(c) < h->fontMetrics().horizontalAdvance(title))
                    cut << where + QStringLiteral("grid heading \"%1\" %2 wide, needs %3")
                                       .arg(title).arg(h->sectionSize(c)).arg(h->fontMetrics().horizontalAdvance(title));
            }
            if (g->verticalHeader()->defaultSectionSize() < g->fontMetrics().height())
                cut << where + QStringLiteral("grid rows %1 high for text %2 high")
                                   .arg(g->verticalHeader()->defaultSectionSize()).arg(g->fontMetrics().height());
            continue;
        } else {
            continue;
        }
        if (checked)
            ++*checked;
        const QSize wants = w->sizeHint();
        if (wants.width() > has.width() || wants.height() > has.height())
            cut << where + nameOf(w) + QStringLiteral(" wants %1x%2, has %3x%4")
                               .arg(wants.width()).arg(wants.height()).arg(has.width()).arg(has.height());
    }
    return cut;
}

void closeWindow(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}

// Opens what open() opens, checks the first window of ours that comes up, and closes it.
// Message boxes that come first are answered with Escape and noted.
struct Inspection {
    bool seen = false;
    QString title;
    double pointSize = 0;
    QStringList cut;
    QStringList boxes;
    int checked = 0;
    QSize size;
};

Inspection inspectOpened(const std::function<void()> &open)
{
    Inspection result;
    QSet<QWidget *> before;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible())
            before.insert(t);
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (result.seen)
            return;
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible() && !before.contains(t) && !qobject_cast<QMenu *>(t) && t->isWindow())
                    w = t;
        if (!w)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            result.boxes << box->text();
            result.cut << cutText(box);
            box->reject();
            return;
        }
        result.seen = true;
        // Looked at as small as its layout lets it be: what fits there fits at any size.
        w->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        w->resize(w->minimumSizeHint().expandedTo(w->minimumSize()));
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        result.title = w->windowTitle();
        if (const QString shots = qEnvironmentVariable("LARGE_TEXT_SHOTS"); !shots.isEmpty())
            w->grab().save(QDir(shots).filePath(w->windowTitle() + QStringLiteral(".png")));
        result.pointSize = w->font().pointSizeF();
        result.cut = cutText(w, &result.checked);
        result.size = w->minimumSizeHint().expandedTo(w->minimumSize());
        closeWindow(w);
    });
    poll.start();
    open();
    QElapsedTimer t;
    t.start();
    while (!result.seen && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    // A window left standing (one that is not modal) goes too.
    for (QWidget *tl : QApplication::topLevelWidgets())
        if (tl->isVisible() && !before.contains(tl))
            closeWindow(tl);
    return result;
}

// The room a window has on a full-HD display, less its title bar and the task bar.
const QSize kDisplay(1920, 1080 - 80);

// The registered entries that print a test form instead of opening a screen.
bool printsOnly(const QString &caption) { return caption.startsWith(QStringLiteral("印刷設計:")) || caption == u"設計中"; }

} // namespace

TEST(LargeText, EveryRegisteredScreenShowsItsTextWholeAtOneHundredFiftyPercent)
{
    LargeTextHome home;
    const double large = BaseFontPointSize() * 1.5;
    EXPECT_NEAR(QApplication::font().pointSizeF(), large, 0.01);
    // Screens are made once per process over the parent they are first opened from.
    static QWidget *parent = new QWidget;
    int opened = 0;
    for (const QString &caption : registeredScreens()) {
        if (printsOnly(caption))
            continue;
        SCOPED_TRACE(caption.toStdString());
        const Inspection i = inspectOpened([&] { openScreen(caption, parent); });
        if (!i.seen) {
            // A command that runs at once and only says how it went (受注明細郵便番号追加).
            EXPECT_FALSE(i.boxes.isEmpty()) << "neither a window nor a message came up";
            EXPECT_TRUE(i.cut.isEmpty()) << i.cut.join(QStringLiteral("\n")).toStdString();
            continue;
        }
        ++opened;
        if (qEnvironmentVariableIsSet("LARGE_TEXT_LIST"))
            std::fprintf(stderr, "%s -> %s (%d checked) %dx%d\n", qPrintable(caption), qPrintable(i.title), i.checked,
                         i.size.width(), i.size.height());
        EXPECT_NEAR(i.pointSize, large, 0.01) << i.title.toStdString();
        EXPECT_TRUE(i.cut.isEmpty()) << i.cut.join(QStringLiteral("\n")).toStdString();
        // It fits on a full-HD display at this size, title bar and task bar left over.
        EXPECT_LE(i.size.width(), kDisplay.width()) << i.title.toStdString();
        EXPECT_LE(i.size.height(), kDisplay.height()) << i.title.toStdString();
    }
    EXPECT_GE(opened, 20);
}

TEST(LargeText, TheMainWindowAndItsOwnDialogsShowTheirTextWhole)
{
    LargeTextHome home;
    TfMain w({10, false});
    QSignalSpy done(&w, &TfMain::startupFinished);
    w.show();
    ASSERT_TRUE(done.wait(5000));
    // The big captions of the buttons grow with the rest.
    EXPECT_NEAR(w.button(QStringLiteral("受注伝票"))->font().pointSizeF(), BaseFontPointSize() * 1.5 * 1.45, 0.05);
    EXPECT_NEAR(w.button(QStringLiteral("受注伝票"), true)->font().pointSizeF(), BaseFontPointSize() * 1.5 * 1.1, 0.05);
    for (int mode : {0, 1}) {
        w.setUserMode(mode);
        QApplication::processEvents();
        const QStringList cut = cutText(&w);
        EXPECT_TRUE(cut.isEmpty()) << "user mode " << mode << ":\n" << cut.join(QStringLiteral("\n")).toStdString();
    }
    struct Own {
        const char *what;
        std::function<void()> open;
    };
    const Own own[] = {
        {"about box", [&w] { w.showAbout(); }},
        {"manual window", [&w] { w.showManual(); }},
        {"access code", [] { TfPassWord d; d.exec(); }},
        {"developer window", [&w] { w.showDeveloperWindow(); }},
    };
    for (const Own &o : own) {
        SCOPED_TRACE(o.what);
        const Inspection i = inspectOpened(o.open);
        ASSERT_TRUE(i.seen);
        EXPECT_TRUE(i.cut.isEmpty()) << i.cut.join(QStringLiteral("\n")).toStdString();
    }
    w.close();
}
