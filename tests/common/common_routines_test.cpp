/*
 * Checks the shared helper routines against a temporary home folder: message boxes, date and time
 * text, paths, the settings store, appending to files, SQL shortcuts over store::Dataset, the mode
 * label, key navigation and the date dialog. Each test that touches files or the database builds
 * its own TempHome, and the paths it expects are built from that home. A ScopedRecordingPrompter
 * records boxes instead of showing them. It is often created just before the call whose message is
 * checked, so earlier calls go unchecked. The date dialog is replaced by a lambda through
 * setDateAsker and reset with an empty function at the end.
 */
#include "common/common_routines.h"
#include "common/prompter.h"
#include "common/screen_state.h"
#include "temp_home.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace minori;

TEST(Prompter, TitlesAndTwiceAskedConfirmation)
{
    ScopedRecordingPrompter p;
    ShowInfo(QStringLiteral("i"));
    ShowError(QStringLiteral("e"));
    EXPECT_TRUE(AskConfirm(QStringLiteral("c")));
    // One box per call, recorded in call order, so index 0 is the info box and index 2 the
    // confirmation.
    ASSERT_EQ(p.shown().size(), 3u);
    EXPECT_EQ(p.shown()[0].title, QString());
    EXPECT_EQ(p.shown()[1].title, QStringLiteral("エラー"));
    EXPECT_EQ(p.shown()[2].title, QStringLiteral("確認！"));

    // Recorded boxes are dropped so the size check that follows counts only this call's boxes.
    p.clear();
    p.answer(false);
    EXPECT_FALSE(AskConfirmTwice(QStringLiteral("消しますか")));
    EXPECT_EQ(p.shown().size(), 1u);     // the second box is not shown after a cancel
    p.clear();
    // Replies are set before the call, one per box: yes for the first lets the second appear, and
    // no for the second cancels.
    p.answer(true);
    p.answer(false);
    EXPECT_FALSE(AskConfirmTwice(QStringLiteral("消しますか")));
    EXPECT_EQ(p.texts(), (QStringList{QStringLiteral("消しますか"), QStringLiteral("最終確認：実行しますか")}));
}

TEST(CommonRoutines, DatesPathsAndSettingsStore)
{
    TempHome home;
    EXPECT_EQ(DateText(QDate(2008, 4, 5)), QStringLiteral("2008/04/05"));
    EXPECT_EQ(DateTextDashed(QDate(2008, 4, 5)), QStringLiteral("2008-04-05"));
    // The local time now, to the second, in its fixed form (taken between two clock readings,
    // so it holds across midnight).
    const QDateTime before = QDateTime::currentDateTime();
    // NowText is read between two clock readings, so its second must fall between theirs.
    const QString now = NowText();
    const QDateTime after = QDateTime::currentDateTime();
    // Parsing with the exact format fails unless every separator and field width matches.
    const QDateTime read = QDateTime::fromString(now, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    ASSERT_TRUE(read.isValid()) << now.toStdString();
    // 19 characters: 10 for yyyy/MM/dd, one space and 8 for HH:mm:ss.
    EXPECT_EQ(now.size(), 19);
    EXPECT_GE(read.toSecsSinceEpoch(), before.toSecsSinceEpoch());
    EXPECT_LE(read.toSecsSinceEpoch(), after.toSecsSinceEpoch());
    EXPECT_EQ(ProgramFilePath(QStringLiteral("a.txt")), home.file(QStringLiteral("a.txt")));
    EXPECT_EQ(ProgramRelativePath(QStringLiteral("/x/a.txt")), QStringLiteral("/x/a.txt"));
    EXPECT_EQ(DataFolderPath(), home.file(QStringLiteral("data")));
    EXPECT_EQ(DataEtcFilePath(QStringLiteral("Start.jpg")), home.file(QStringLiteral("DataEtc/Start.jpg")));

    // Nothing is stored yet under this key, so the given default comes back.
    EXPECT_EQ(ReadRegistryText(QStringLiteral("Printer"), QStringLiteral("A4縦"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_TRUE(WriteRegistryText(QStringLiteral("Printer"), QStringLiteral("A4縦"), QStringLiteral("PDF,1,2")));
    // With an empty default, the text returned can only come from the write above.
    EXPECT_EQ(ReadRegistryText(QStringLiteral("Printer"), QStringLiteral("A4縦"), QString()), QStringLiteral("PDF,1,2"));

    EXPECT_TRUE(AppendToFile(home.file(QStringLiteral("out.txt")), QStringLiteral("一行\n")));
    ScopedRecordingPrompter p;
    // The missing folders make the open fail, which returns false and shows one message box.
    EXPECT_FALSE(AppendToFile(home.file(QStringLiteral("no/such/dir/out.txt")), QStringLiteral("x")));
    EXPECT_EQ(p.lastText(), QStringLiteral("出力ファイルを開けません\n"));
}

TEST(CommonRoutines, SqlShortcuts)
{
    TempHome home;
    store::Dataset q(home.db());
    // True means the query returned rows; an empty result gives false.
    EXPECT_TRUE(OpenSql(q, QStringLiteral("SELECT * FROM system")));
    EXPECT_FALSE(OpenSql(q, QStringLiteral("SELECT * FROM system WHERE 自社名 = ?"), {QStringLiteral("x")}));
    EXPECT_TRUE(q.isOpen());   // an empty result leaves the query open
    // The values in the list are bound to the ? marks in order.
    ExecSql(QStringLiteral("UPDATE system SET 自社名 = ?"), {QStringLiteral("山田農園")});
    ASSERT_TRUE(OpenSql(q, QStringLiteral("SELECT * FROM system")));
    EXPECT_EQ(q.field(QStringLiteral("自社名")).asString(), QStringLiteral("山田農園"));

    // Copy by name: only columns the target has and can write.
    store::Dataset wall(home.db(), QStringLiteral("SELECT * FROM dwallpaper"));
    wall.open();
    home.db().exec(QStringLiteral("CREATE TABLE w2 (壁紙1ファイル名 TEXT(10), other TEXT(5))"));
    store::Dataset target(home.db(), QStringLiteral("SELECT * FROM w2"));
    target.open();
    target.append();
    // The value is changed after wall was opened, so refresh is needed before the copy can see it.
    home.db().exec(QStringLiteral("UPDATE dwallpaper SET 壁紙1ファイル名 = 'C:/pic.jpg'"));
    wall.refresh();
    CopyFieldsByName(target, wall);
    target.post();
    EXPECT_EQ(target.field(QStringLiteral("壁紙1ファイル名")).asString(), QStringLiteral("C:/pic.jpg"));
    // Packing an existing table reports success; a table that does not exist gives false and a
    // message.
    EXPECT_TRUE(PackTable(QStringLiteral("w2"), false, true));
    ScopedRecordingPrompter p;
    EXPECT_FALSE(PackTable(QStringLiteral("nothere"), false, true));
    EXPECT_TRUE(p.lastText().startsWith(QStringLiteral("テーブルが存在しません\r")));
}

TEST(ScreenState, ModeLabelAndKeyNavigation)
{
    QLabel label;
    // Mode 1 sets one text and mode 2 another; mode 7 leaves the label as it was.
    ShowModeLabel(&label, 1);
    EXPECT_EQ(label.text(), QStringLiteral("新規"));
    ShowModeLabel(&label, 7);
    EXPECT_EQ(label.text(), QStringLiteral("新規"));   // other modes change nothing
    ShowModeLabel(&label, 2);
    EXPECT_EQ(label.text(), QStringLiteral("修正"));

    QDialog screen;
    auto *v = new QVBoxLayout(&screen);
    auto *a = new QLineEdit(&screen);
    auto *b = new QLineEdit(&screen);
    auto *memo = new QPlainTextEdit(&screen);
    auto *c = new QLineEdit(&screen);
    v->addWidget(a);
    v->addWidget(b);
    v->addWidget(memo);
    v->addWidget(c);
    // Return and Down move focus to the next field and Up to the previous one, while a plain text
    // memo keeps Return for itself.
    installKeyNavigation(&screen);
    screen.show();
    // The window must be active for the key clicks to move focus between the fields.
    QApplication::setActiveWindow(&screen);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Up);
    EXPECT_TRUE(a->hasFocus());
    QTest::keyClick(a, Qt::Key_Down);
    // Two Downs from a pass through b and land on the memo.
    QTest::keyClick(b, Qt::Key_Down);
    EXPECT_TRUE(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Return);     // Enter inside a memo is a new line
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
}

#include "common/input_date.h"
#include "today_span.h"
#include <QCalendarWidget>

TEST(InputDate, PresetAndPickIntoTheRow)
{
    TempHome home;
    const TodaySpan today;
    TfInputDate dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("日付入力"));
    EXPECT_TRUE(today.holds(dlg.date()));     // no preset: today
    dlg.setPreset(QDate(2008, 4, 5));
    EXPECT_EQ(dlg.calendar()->selectedDate(), QDate(2008, 4, 5));

    store::Dataset q(home.db(), QStringLiteral("SELECT * FROM system"));
    q.open();
    QLineEdit box;
    // The property names the column of the row that the picked date is written to.
    box.setProperty("boundField", QStringLiteral("定期購入確認日"));
    // The asker stands in for showing the dialog: it selects a date, accepts and reports success.
    setDateAsker([](TfInputDate &d) {
        d.calendar()->setSelectedDate(QDate(2026, 12, 24));
        d.accept();
        return true;
    });
    EXPECT_TRUE(PickDateForCombo(&box, q));
    // Picking leaves the row in editing, so the post below is what writes the date to the table.
    EXPECT_TRUE(q.isEditing());
    q.post();
    // The date is stored in dashed form although it was picked in a calendar.
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 定期購入確認日 FROM system")).toString(), QStringLiteral("2026-12-24"));
    setDateAsker({});
}
