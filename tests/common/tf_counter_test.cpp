/*
 * Drives the counter maintenance screen through browse, edit, post and cancel with a recording
 * prompter, and checks the stored counters through CounterService. The screen lists two counters,
 * offers no new, delete or search command, and lets only the counter value change.
 */
#include "common/prompter.h"
#include "common/tf_counter.h"
#include "store/counters.h"
#include "temp_home.h"
#include "typing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;

TEST(TfCounter, BrowseEditCorrectAndCancel)
{
    TempHome home;
    ScopedRecordingPrompter p;
    TfCounter s;
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("カウンター"));
    EXPECT_EQ(s.modeLabel()->text(), QStringLiteral("参照"));
    // The grid shows two counters, each as a name column and a value column.
    EXPECT_EQ(s.grid()->model()->rowCount(), 2);
    EXPECT_EQ(s.grid()->model()->columnCount(), 2);

    // No new, delete or search: neither button, menu entry nor shortcut.
    for (const char16_t *c : {u"新規", u"削除", u"検索"}) {
        EXPECT_EQ(s.command(QString::fromUtf16(c)), nullptr);
        EXPECT_EQ(s.commandButton(QString::fromUtf16(c)), nullptr);
        for (QMenu *m : s.findChildren<QMenu *>())
            for (QAction *a : m->actions())
                EXPECT_NE(a->text(), QString::fromUtf16(c));
    }
    // Ctrl+A starts a new row on the shared record screen; here it leaves the screen in browse
    // mode.
    QTest::keyClick(&s, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(s.mode(), ModeBrowse);
    EXPECT_TRUE(s.commandButton(QStringLiteral("修正"))->isVisible());
    EXPECT_TRUE(s.commandButton(QStringLiteral("閉じる"))->isVisible());
    EXPECT_FALSE(s.commandButton(QStringLiteral("決定"))->isVisible());
    EXPECT_FALSE(s.commandButton(QStringLiteral("ｷｬﾝｾﾙ"))->isVisible());
    EXPECT_TRUE(s.counterField()->isReadOnly());

    // Ctrl+E edits the current row; only COUNTER is writable.
    ASSERT_TRUE(s.query().locateExact(QStringLiteral("名称"), QStringLiteral("MTOKUI")));
    EXPECT_EQ(s.nameField()->text(), QStringLiteral("MTOKUI"));
    QTest::keyClick(&s, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(s.mode(), ModeEdit);
    EXPECT_EQ(s.modeLabel()->text(), QStringLiteral("修正"));
    EXPECT_TRUE(s.nameField()->isReadOnly());
    // In edit the name stays read-only, so a counter can be given a new value but never renamed.
    EXPECT_FALSE(s.counterField()->isReadOnly());
    EXPECT_TRUE(s.commandButton(QStringLiteral("決定"))->isVisible());
    EXPECT_FALSE(s.commandButton(QStringLiteral("修正"))->isVisible());

    // Only digits go in; an empty counter is refused and the row stays in edit.
    retype(s.counterField(), QStringLiteral("a-1.5"));
    // The field keeps only the digits of what is typed and drops the letter, the minus sign and
    // the point.
    EXPECT_EQ(s.counterField()->text(), QStringLiteral("15"));
    retype(s.counterField(), QString());
    EXPECT_FALSE(s.doPost());
    EXPECT_EQ(p.lastText(), QStringLiteral("COUNTERには0以上の整数を入力してください。"));
    EXPECT_EQ(s.mode(), ModeEdit);
    retype(s.counterField(), QStringLiteral("120"));
    // Ctrl+O posts the row, as 決定 does.
    QTest::keyClick(&s, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(s.mode(), ModeBrowse);
    store::CounterService counters(home.db());
    // peek shows the value one above the stored counter, as eight zero-padded digits: 120 is
    // stored and 00000121 comes back.
    EXPECT_EQ(counters.peek(QStringLiteral("MTOKUI")), QStringLiteral("00000121"));

    // Cancel drops the change.
    s.doEdit();
    retype(s.counterField(), QStringLiteral("7"));
    QTest::keyClick(&s, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(s.mode(), ModeBrowse);
    // Ctrl+U, the ｷｬﾝｾﾙ shortcut, puts the posted 120 back in the field, and neither counter in
    // the table changes.
    EXPECT_EQ(s.counterField()->text(), QStringLiteral("120"));
    EXPECT_EQ(counters.peek(QStringLiteral("MTOKUI")), QStringLiteral("00000121"));
    EXPECT_EQ(counters.peek(QStringLiteral("DJUDEN")), QStringLiteral("00000001"));

    s.commandButton(QStringLiteral("閉じる"))->click();
    EXPECT_FALSE(s.isVisible());
    // Closing the screen also closes its query.
    EXPECT_FALSE(s.query().isOpen());
}
