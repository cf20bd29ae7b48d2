// The developer window: the access code that opens it, its menus and what each entry does,
// and the administrator marker it switches.
#include "common/not_built.h"
#include "common/prompter.h"
#include "app/screens.h"
#include "app/shell/developer_menu.h"
#include "app/shell/main_window.h"
#include "app/shell/screen_registry.h"
#include "app/shell/tf_main_desin.h"
#include "app/shell/tf_pass_word.h"
#include "modal_script.h"
#include "temp_home.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// Short form for UTF-8 literals.
QString u8(const char *s) { return QString::fromUtf8(s); }

// Gives "(none)" when the file cannot be opened, so a missing marker differs from any expected
// content and shows up in the failure output.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Makes the temporary home the working folder for the test. The destructor body runs before
// TempHome's, so the working folder has left the home before the base destructor runs.
struct ShellHome : TempHome {
    ShellHome() { QDir::setCurrent(path()); }
    ~ShellHome() { QDir::setCurrent(QDir::tempPath()); }
};

} // namespace

TEST(PassWord, ClosesWithOkAsSoonAsTheTextIsTheCodeInAnyCase)
{
    struct Case {
        const char *typed;
        bool accepted;
    };
    // Screens registered once the window stands are taken up when it shows.
    const Case cases[] = {
        {"ORCHIDVALLEYXQ", true},
        {"orchidvalleyxq", true},    // turned into upper case as it is typed
        {"OrchidValleyXq", true},
        {"ORCHIDVALLEYX", false},    // one short
        {"XORCHIDVALLEYXQ", false},  // an extra character keeps it open
        {"ORCHIDVALLEY XQ", false},
        {"", false},
    };
    // The dialog is reused across all cases, so each opening has to start from an empty field.
    TfPassWord dlg;
    EXPECT_EQ(dlg.windowTitle(), u8("PassWord"));
    EXPECT_EQ(dlg.codeEdit()->echoMode(), QLineEdit::Password);
    // There are no buttons: the dialog accepts on its own as soon as the text matches.
    EXPECT_TRUE(dlg.findChildren<QPushButton *>().isEmpty()) << "no OK button";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Resets the result, so an acceptance from the previous case is not read again.
        dlg.setResult(QDialog::Rejected);
        dlg.show();
        EXPECT_TRUE(dlg.codeEdit()->text().isEmpty()) << "cleared on every opening";
        QTest::keyClicks(dlg.codeEdit(), u8(c.typed));
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(dlg.isVisible(), !c.accepted);
        if (!c.accepted)
            EXPECT_EQ(dlg.codeEdit()->text(), u8(c.typed).toUpper());
        dlg.hide();
    }
    // With the extra character taken away again the text is the code: OK.
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    QTest::keyClicks(dlg.codeEdit(), u8("XORCHIDVALLEYXQ"));
    EXPECT_TRUE(dlg.isVisible());
    // Home and Delete remove the leading extra character; that edit alone makes the text match and
    // accepts.
    QTest::keyClick(dlg.codeEdit(), Qt::Key_Home);
    QTest::keyClick(dlg.codeEdit(), Qt::Key_Delete);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(PassWord, EscapeOrClosingIsCancel)
{
    TfPassWord dlg;
    // ModalScript::answer sets up an action for the next dialog whose title matches, run while
    // ask() holds its modal loop.
    auto esc = ModalScript::answer("PassWord by Escape", ModalScript::titleIs(u8("PassWord")),
                                   [](QWidget *w) {
                                       QTest::keyClicks(static_cast<TfPassWord *>(w)->codeEdit(), u8("orchid"));
                                       QTest::keyClick(w, Qt::Key_Escape);
                                   });
    // Partial code typing followed by Escape makes ask() return false.
    EXPECT_FALSE(dlg.ask());
    auto typed = ModalScript::answer("PassWord typed", ModalScript::titleIs(u8("PassWord")), [](QWidget *w) {
        auto *d = static_cast<TfPassWord *>(w);
        // The earlier partial code is gone when the dialog opens again.
        EXPECT_TRUE(d->codeEdit()->text().isEmpty());
        QTest::keyClicks(d->codeEdit(), u8("orchidvalleyxq"));
    });
    EXPECT_TRUE(dlg.ask());
}

TEST(DeveloperWindow, AdministratorMarkerOnAndOff)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    const QString marker = home.file(u8("AllFuncOn.txt"));
    // The marker file lives in the home, which is the working folder here.
    EXPECT_EQ(administratorMarkerPath(), marker);

    // Off without a marker cannot delete it.
    EXPECT_FALSE(switchAdministratorOff());
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
    // The error text joins its message and the marker path with \r.
    EXPECT_EQ(p.lastText(), u8("ファイルが削除できません\r") + marker);

    // On appends to the marker each time.
    p.clear();
    EXPECT_TRUE(switchAdministratorOn());
    EXPECT_TRUE(switchAdministratorOn());
    // Each switch-on appends the same text to the marker, so two calls leave it there twice.
    EXPECT_EQ(fileBytes(marker), QByteArray("DCT!!DCT!!"));
    EXPECT_EQ(p.texts(), QStringList(2, u8("管理者モードON!\r次回起動時に有効になります")));
    EXPECT_EQ(p.shown().back().kind, PromptKind::Info);

    p.clear();
    // Switching off deletes the marker whatever it holds and reports success.
    EXPECT_TRUE(switchAdministratorOff());
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_EQ(p.lastText(), u8("管理者モードOff!\r次回起動時に有効になります"));

    // A marker that cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir(home.path()).mkdir(u8("AllFuncOn.txt")));
    p.clear();
    EXPECT_FALSE(switchAdministratorOn());
    EXPECT_EQ(p.lastText(), u8("ファイルが作成できません\r") + marker);
    EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
}

TEST(DeveloperWindow, MenusHoldTheirEntriesAndEachOpensItsScreenOrIsGreyedSayingItIsNotThere)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    // Empties the screen registry, so only the screens registered below can open.
    clearScreens();
    QStringList opened;
    // Set by the screen factories to record whether the window was hidden or shown at the moment a
    // screen opened.
    bool hiddenMeanwhile = false, shownMeanwhile = false;
    TfMainDesin win;
    for (const char *name : {"カウンター設定", "プリンター設計", "カスタム（特別注文）", "印刷設計:郵便振込 4A", "住所確認"})
        registerScreen(u8(name), [&, name](QWidget *parent) {
            opened << u8(name);
            EXPECT_EQ(parent, &win);
            (win.isVisible() ? shownMeanwhile : hiddenMeanwhile) = true;
        });
    win.show();
    EXPECT_EQ(win.windowTitle(), u8("設計開発メイン"));
    // The developer window is not modal.
    EXPECT_FALSE(win.isModal());

    QStringList menus;
    for (QAction *a : win.menuBar()->actions())
        menus << a->text();
    // The menu bar holds these menus in this order.
    EXPECT_EQ(menus, (QStringList{u8("ファイル"), u8("導入"), u8("印刷設計"), u8("その他"), u8("全機能"), u8("test")}));

    struct Case {
        const char *menu, *entry;
        const char *opens;   // the screen opened, or nullptr: the not-built message
        bool hides;
    };
    // Screens registered once the window stands are taken up when it shows.
    const Case cases[] = {
        {"導入", "カウンター設定", "カウンター設定", true},
        {"印刷設計", "プリンター設計", "プリンター設計", false},
        {"その他", "Custom", "カスタム（特別注文）", false},
        {"印刷設計", "郵便振込 4A", "印刷設計:郵便振込 4A", true},
        {"導入", "全初期化", nullptr, false},
        {"印刷設計", "明細書", nullptr, false},
        {"test", "住所分解", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        opened.clear();
        p.clear();
        hiddenMeanwhile = shownMeanwhile = false;
        // Finds the action by its menu title and entry text.
        QAction *a = win.entryAction(u8(c.menu), u8(c.entry));
        ASSERT_NE(a, nullptr);
        a->trigger();
        if (c.opens) {
            EXPECT_TRUE(a->isEnabled());
            EXPECT_NE(a->toolTip(), NotBuiltText(u8(c.entry)));
            EXPECT_EQ(opened, QStringList{u8(c.opens)});
            EXPECT_TRUE(p.shown().empty());
            // Whether the window hides while the screen runs depends on the entry: here the
            // counter setting and the 4A transfer form hide it, and the other two do not.
            EXPECT_EQ(hiddenMeanwhile, c.hides);
            EXPECT_EQ(shownMeanwhile, !c.hides);
        } else {
            // Greyed out, saying why; the entry run all the same says it once.
            EXPECT_FALSE(a->isEnabled());
            EXPECT_EQ(a->toolTip(), NotBuiltText(u8(c.entry)));
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(p.shown().empty());
            // runEntry runs the entry directly, past its disabled action, and the not-built
            // message then appears once.
            win.runEntry(*developerEntry(u8(c.menu), u8(c.entry)));
            ASSERT_EQ(p.shown().size(), 1u);
            EXPECT_EQ(p.lastText(), u8("この機能はまだありません\r") + u8(c.entry));
        }
        EXPECT_TRUE(win.isVisible()) << "shown again afterwards";
    }
    // Every label form of the design menu, and the other entries the window offers.
    for (const char *e : {"ヤマト伝票", "ヤマト便", "ペリカン便", "ペリカン便2005年版", "ペリカン便2009年版",
                          "ペリカン便代引2009年版", "佐川急便", "佐川急便2010年版", "ゆうパック", "ゆうパック2004年版",
                          "ゆうパック2010年版", "ゆうパック2011年版生", "宛名ラベル", "葉書", "郵便振込 官製 2002年版",
                          "郵便振込 官製 2003年版", "郵便振込 官製 2007年版", "郵便振込 官製 2007年版2", "PrintTool"})
        EXPECT_NE(win.entryAction(u8("印刷設計"), u8(e)), nullptr) << e;
    for (const char *e : {"インポート顧客データCSV", "インポート全データ", "検索用電話番号作成", "顧客マスター敬称セット",
                          "受注明細郵便番号追加", "旧受注伝票削除", "未使用顧客マスター調査削除"})
        EXPECT_NE(win.entryAction(u8("導入"), u8(e)), nullptr) << e;

    for (QAction *a : win.menuBar()->actions())
        EXPECT_TRUE(a->menu() && a->menu()->toolTipsVisible()) << a->text().toStdString();

    // "作成中" opens the customer address check; "On" and "Off" switch the marker; "終了" closes.
    opened.clear();
    p.clear();
    // The working button opens the registered address check screen.
    win.workingButton()->click();
    EXPECT_EQ(opened, QStringList{u8("住所確認")});
    win.entryAction(u8("全機能"), u8("On"))->trigger();
    EXPECT_TRUE(QFile::exists(home.file(u8("AllFuncOn.txt"))));
    win.entryAction(u8("全機能"), u8("Off"))->trigger();
    EXPECT_FALSE(QFile::exists(home.file(u8("AllFuncOn.txt"))));
    win.entryAction(u8("ファイル"), u8("終了"))->trigger();
    EXPECT_FALSE(win.isVisible());

    // Without the address check, "作成中" is greyed out and says why when the window shows again.
    clearScreens();
    win.show();
    EXPECT_FALSE(win.workingButton()->isEnabled());
    EXPECT_EQ(win.workingButton()->toolTip(), NotBuiltText(u8("住所確認")));
    // Entries are checked again on show: with the registry cleared, a screen that was live before
    // is now greyed.
    EXPECT_FALSE(win.entryAction(u8("導入"), u8("カウンター設定"))->isEnabled());
    win.close();
}

TEST(DeveloperWindow, ShiftCtrlF1AndTheCodeOpenItBesideTheMainWindow)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    clearScreens();
    TfMain w({10, false});
    // The tests start only after startupFinished, so key presses do not race the main window's
    // startup.
    QSignalSpy done(&w, &TfMain::startupFinished);
    w.show();
    ASSERT_TRUE(done.wait(5000));
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QString title = w.windowTitle();

    // Keys are pressed from the event loop, as the user presses them.
    auto press = [&w](Qt::KeyboardModifiers mods) {
        // The press is posted through singleShot so it runs in the event loop; QTRY waits for it,
        // and qWait lets any dialog it opened finish.
        bool done = false;
        QTimer::singleShot(0, &w, [&w, mods, &done] {
            QApplication::setActiveWindow(&w);
            QTest::keyClick(&w, Qt::Key_F1, mods);
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QTest::qWait(50);
    };
    // Other modifiers do nothing.
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}) {
        press(mods);
        // Neither plain Ctrl nor Shift+Ctrl+Alt with F1 opens the access code dialog.
        EXPECT_EQ(w.passWordDialog(), nullptr);
    }
    // Cancelled: no developer window.
    {
        auto esc = ModalScript::answer("PassWord by Escape", ModalScript::titleIs(u8("PassWord")),
                                       ModalScript::key(Qt::Key_Escape));
        // Shift+Ctrl+F1 opens the access code dialog; the scripted Escape cancels it.
        press(Qt::ShiftModifier | Qt::ControlModifier);
    }
    EXPECT_EQ(w.developerWindow(), nullptr);
    {
        auto typed = ModalScript::answer("PassWord typed", ModalScript::titleIs(u8("PassWord")), [](QWidget *d) {
            QTest::keyClicks(static_cast<TfPassWord *>(d)->codeEdit(), u8("orchidvalleyxq"));
        });
        // The same keys with the code typed open the developer window.
        press(Qt::ShiftModifier | Qt::ControlModifier);
    }
    ASSERT_NE(w.developerWindow(), nullptr);
    EXPECT_TRUE(w.developerWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the developer window is not modal";
    // The main window stays open beside the developer window.
    EXPECT_TRUE(w.isVisible());

    // Switching administrator mode on does not change the running main window.
    w.developerWindow()->entryAction(u8("全機能"), u8("On"))->trigger();
    EXPECT_EQ(w.windowTitle(), title);
    // The design button stays hidden: the marker written just before is read only at the next
    // start.
    EXPECT_FALSE(w.designButton()->isVisible());
    w.developerWindow()->close();
    w.close();
    clearScreens();
}

TEST(DeveloperWindow, TheDesignButtonOfAdministratorModeOpensIt)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    clearScreens();
    // Opening for writing creates an empty marker file before the main window starts.
    QFile(home.file(u8("AllFuncOn.txt"))).open(QIODevice::WriteOnly);
    TfMain w({10, false});
    QSignalSpy done(&w, &TfMain::startupFinished);
    w.show();
    ASSERT_TRUE(done.wait(5000));
    ASSERT_TRUE(w.designButton()->isVisible());
    EXPECT_TRUE(w.designButton()->isEnabled());
    w.designButton()->click();
    ASSERT_NE(w.developerWindow(), nullptr);
    EXPECT_TRUE(w.developerWindow()->isVisible());
    EXPECT_TRUE(w.isVisible()) << "the main window stays";
    // In administrator mode the design button opens the developer window without asking for the
    // access code.
    EXPECT_EQ(w.passWordDialog(), nullptr) << "no access code asked";
    // Opened again, it is the same window.
    TfMainDesin *first = w.developerWindow();
    first->close();
    w.designButton()->click();
    // A second click shows the window that was already made, not a new one.
    EXPECT_EQ(w.developerWindow(), first);
    EXPECT_TRUE(first->isVisible());
    first->close();
    w.close();
    clearScreens();
}

// With the program's own screens registered, every entry whose screen this build has is live,
// and the top-bar "設計中" of administrator mode opens the newest Yu-Pack label as its entry does.
TEST(DeveloperWindow, EntriesOfTheProgramsScreensAreLiveAndDesigningOpensTheNewestYuPack)
{
    ShellHome home;
    ScopedRecordingPrompter p;
    clearScreens();
    // Registers every screen of the program, so the entries are live or greyed as in a real run.
    registerAllScreens();
    const std::pair<const char *, const char *> live[] = {
        {"導入", "カウンター設定"}, {"導入", "検索用電話番号作成"}, {"印刷設計", "プリンター設計"},
        {"印刷設計", "PrintTool"}, {"印刷設計", "ヤマト伝票"}, {"印刷設計", "ヤマト便"}, {"印刷設計", "ペリカン便"},
        {"印刷設計", "ペリカン便2005年版"}, {"印刷設計", "ペリカン便2009年版"}, {"印刷設計", "ペリカン便代引2009年版"},
        {"印刷設計", "佐川急便"}, {"印刷設計", "佐川急便2010年版"}, {"印刷設計", "ゆうパック"},
        {"印刷設計", "ゆうパック2004年版"}, {"印刷設計", "ゆうパック2010年版"}, {"印刷設計", "ゆうパック2011年版生"},
        {"印刷設計", "郵便振込 官製 2002年版"}, {"印刷設計", "郵便振込 官製 2003年版"},
        {"印刷設計", "郵便振込 官製 2007年版"}, {"印刷設計", "郵便振込 官製 2007年版2"}, {"印刷設計", "郵便振込 4A"},
        {"印刷設計", "明細書"}, {"その他", "その他設定　"}, {"その他", "カラー設定"}, {"その他", "Custom"},
        {"その他", "のし種別マスター"},
    };
    TfMainDesin win;
    win.show();
    // Each listed entry exists and is enabled once the window has shown.
    for (const auto &[menu, entry] : live) {
        QAction *a = win.entryAction(u8(menu), u8(entry));
        ASSERT_NE(a, nullptr) << entry;
        EXPECT_TRUE(a->isEnabled()) << entry;
    }
    win.close();

    // "設計中" opens what the developer entry "ゆうパック2011年版生" opens.
    QStringList opened;
    // Records each opening of this screen key, so the two ways of opening it can be counted.
    registerScreen(u8("印刷設計:ゆうパック2011年版生"), [&opened](QWidget *) { opened << u8("ゆうパック2011年版生"); });
    QFile(home.file(u8("AllFuncOn.txt"))).open(QIODevice::WriteOnly);
    TfMain w({10, false});
    QSignalSpy done(&w, &TfMain::startupFinished);
    w.show();
    ASSERT_TRUE(done.wait(5000));
    ASSERT_TRUE(w.designingButton()->isVisible());
    ASSERT_TRUE(w.designingButton()->isEnabled());
    // The designing button opens the same screen key the developer entry uses.
    w.designingButton()->click();
    EXPECT_EQ(opened, QStringList{u8("ゆうパック2011年版生")});
    EXPECT_TRUE(w.isVisible()) << "the main window stays";
    // The entry of the closed developer window still opens the screen, so the count of two shows
    // both routes reach the same registered screen.
    win.entryAction(u8("印刷設計"), u8("ゆうパック2011年版生"))->trigger();
    EXPECT_EQ(opened.size(), 2);
    w.close();
    clearScreens();
}
