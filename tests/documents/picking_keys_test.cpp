// The picking screens (labels, statements, transfer forms) worked by keys alone, shown in their
// own modal loop: from 印刷 back into the list, two rows picked with Enter, Tab out of the list to
// 印刷 and Enter on it; and Ctrl+P printing straight from the list.
#include "common/data_grid.h"
#include "dispatch_fixture.h"
#include "documents/tf_prn_furikomi.h"
#include "documents/tf_prn_meisai.h"
#include "documents/tf_prn_okurijou.h"
#include "meisai_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// Presses a key where the screen's focus is, as the keyboard would.
void press(QDialog &screen, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = screen.focusWidget() ? screen.focusWidget() : &screen;
    QTest::keyClick(to, Qt::Key(key), mods);
}

// Moves the focus with Tab (or Shift+Tab) until it reaches target; false when it never does.
bool tabTo(QDialog &screen, QWidget *target, bool backwards)
{
    for (int i = 0; i < 30 && screen.focusWidget() != target; ++i)
        press(screen, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return screen.focusWidget() == target;
}

// Opens the screen from the main window and, in its modal loop, picks the first two rows with
// Enter and prints them by keys; printByShortcut presses Ctrl+P in the list instead of tabbing
// to 印刷. Returns the count shown after the picks.
QString pickTwoAndPrintByKeys(TfPrnPicked &screen, bool printByShortcut)
{
    QString counted;
    QTimer::singleShot(0, &screen, [&] {
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(screen.focusWidget(), screen.okButton());   // the screen opens on 印刷
        EXPECT_TRUE(tabTo(screen, screen.grid(), true));
        screen.grid()->dataset()->first();
        press(screen, Qt::Key_Return);
        press(screen, Qt::Key_Return);
        counted = screen.countLabel()->text();
        if (printByShortcut) {
            press(screen, Qt::Key_P, Qt::ControlModifier);
            // A shortcut presses its button as a click would be seen: down a moment, then clicked.
            for (int i = 0; i < 100 && screen.okButton()->isEnabled() && (screen.okButton()->isDown() || i < 5); ++i)
                QTest::qWait(20);
        } else {
            press(screen, Qt::Key_Tab);   // out of the list at once
            EXPECT_EQ(screen.focusWidget(), screen.okButton());
            press(screen, Qt::Key_Return);
        }
        if (screen.isVisible())
            screen.reject();
    });
    screen.runFromMainWindow();
    return counted;
}

struct MeisaiKeysHome : test::MeisaiHome {
    MeisaiKeysHome()
    {
        for (const char *no : {"00000001", "00000002", "00000003"})
            slip(QString::fromUtf8(no), 1);
    }
};

struct FurikomiKeysHome : TempHome {
    FurikomiKeysHome()
    {
        db().exec(QStringLiteral("UPDATE system SET 振込用紙='2007年版', 郵便支店1='00120', 郵便支店2='3', 郵便口座='12345'"));
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名) VALUES ('00000001', '山田太郎')"));
        for (const char *no : {"00000001", "00000002", "00000003"})
            db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 請求金額) VALUES (?, '00000001', 1000)"),
                      {QString::fromUtf8(no)});
    }
};

} // namespace

TEST(PickingKeys, TheLabelScreenPicksAndPrintsByKeysAlone)
{
    for (const bool shortcut : {false, true}) {
        test::DispatchFixture f;
        f.customer("00000001", "山田太郎");
        f.customer("00000002", "鈴木花子");
        f.line("00000010", "01", "00000001", "00000002", 1);
        f.line("00000010", "02", "00000001", "00000002", 1);
        f.line("00000011", "01", "00000002", "00000001", 1);
        TfPrnOkurijou screen;
        EXPECT_EQ(pickTwoAndPrintByKeys(screen, shortcut), QStringLiteral("選択件数=2")) << shortcut;
        EXPECT_EQ(f.jobs.specs.size(), 2) << shortcut;
        EXPECT_EQ(f.prompts.lastText(), QStringLiteral("OK\r印刷不良があれば再度選択して印刷できます")) << shortcut;
        EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM djumei WHERE 印刷='○'").toInt(), 2) << shortcut;
    }
}

TEST(PickingKeys, TheStatementAndTransferFormScreensPickAndPrintByKeysAlone)
{
    {
        MeisaiKeysHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        TfPrnMeisai screen;
        EXPECT_EQ(pickTwoAndPrintByKeys(screen, false), QStringLiteral("選択件数=2"));
        EXPECT_EQ(jobs.specs.size(), 2);
        EXPECT_EQ(home.db().scalar("SELECT COUNT(*) FROM djuden WHERE 明細印刷='○'").toInt(), 2);
    }
    {
        FurikomiKeysHome home;
        ScopedRecordingPrompter prompts;
        test::RecordingJobs jobs(600);
        TfPrnFurikomi screen;
        EXPECT_EQ(pickTwoAndPrintByKeys(screen, false), QStringLiteral("選択件数=2"));
        EXPECT_EQ(jobs.specs.size(), 2);
        EXPECT_EQ(home.db().scalar("SELECT COUNT(*) FROM djuden WHERE 印刷='○'").toInt(), 2);
    }
}
