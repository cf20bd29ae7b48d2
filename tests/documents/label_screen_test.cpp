// The label screen offscreen: the ways in, picking with the keys and the mouse, the button
// "印刷" and what the screen shows and does afterwards.
#include "common/data_grid.h"
#include "dispatch_fixture.h"
#include "documents/tf_prn_okurijou.h"
#include "today_span.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace minori;
using test::DispatchFixture;

namespace {

struct Screen : DispatchFixture {
    std::unique_ptr<TfPrnOkurijou> screen;
    Screen()
    {
        customer("00000001", "山田太郎");
        customer("00000002", "鈴木花子");
        f_line();
        screen = std::make_unique<TfPrnOkurijou>();
    }
    void f_line()
    {
        line("00000010", "01", "00000001", "00000002", 1);
        line("00000010", "02", "00000001", "00000002", 1);
        line("00000011", "01", "00000002", "00000001", 1);
        line("00000012", "01", "00000002", "00000001", 1, "○");
    }
    // Runs body while the screen's modal loop is running, then closes the screen if still open.
    void whileShown(const std::function<void()> &open, const std::function<void()> &body)
    {
        QTimer::singleShot(0, screen.get(), [&] {
            body();
            if (screen->isVisible())
                screen->reject();
        });
        open();
    }
    QString current() { return screen->dispatch().lines().field("伝行No").asString(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(screen->grid(), Qt::Key(k), m); }
};

} // namespace

TEST(LabelScreen, FromTheMainWindowPickWithKeysAndMousePrintAndStayOpen)
{
    Screen f;
    bool stayed = false;
    f.whileShown([&] { f.screen->runFromMainWindow(); }, [&] {
        EXPECT_EQ(f.screen->windowTitle(), QStringLiteral("送り状　印刷"));
        EXPECT_EQ(f.screen->dispatch().lines().recordCount(), 3);
        EXPECT_TRUE(f.screen->menuBox()->isEnabled());
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=0"));
        f.screen->dispatch().lines().first();
        const QString first = f.current();
        f.key(Qt::Key_Return);                       // picks and moves on
        EXPECT_NE(f.current(), first);
        f.key(Qt::Key_Down, Qt::ShiftModifier);      // picks, then moves
        const QString third = f.current();
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=2"));
        EXPECT_EQ(third, QStringLiteral("0000001101"));
        const QPoint at = f.screen->grid()->visualRect(f.screen->grid()->model()->index(2, 3)).center();
        QTest::mouseClick(f.screen->grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.screen->grid()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=3"));
        EXPECT_EQ(f.current(), third);
        f.key(Qt::Key_Up, Qt::ShiftModifier);        // unpicks the third again
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=2"));
        EXPECT_EQ(f.col(third, "選択"), QString());

        QTest::mouseClick(f.screen->okButton(), Qt::LeftButton);
        EXPECT_EQ(f.jobs.specs.size(), 2);
        EXPECT_EQ(f.prompts.lastText(), QStringLiteral("OK\r印刷不良があれば再度選択して印刷できます"));
        stayed = f.screen->isVisible();
        // The run's lines are listed with their marks; menu and carrier wait for the next opening.
        EXPECT_EQ(f.screen->dispatch().lines().recordCount(), 2);
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=0"));
        EXPECT_FALSE(f.screen->menuBox()->isEnabled());
        EXPECT_FALSE(f.screen->carrierBox()->isEnabled());
        EXPECT_TRUE(f.screen->grid()->isEnabled());
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM djumei WHERE 印刷='○'").toInt(), 3);
    EXPECT_FALSE(f.screen->openedFromMainWindow());
}

TEST(LabelScreen, FromASlipOrALineTheLinesArePickedAndTheScreenClosesAfterPrinting)
{
    Screen f;
    f.whileShown([&] { f.screen->runForSlip("00000010"); }, [&] {
        EXPECT_FALSE(f.screen->menuBox()->isEnabled());
        EXPECT_TRUE(f.screen->carrierBox()->isEnabled());
        EXPECT_EQ(f.screen->dispatch().lines().recordCount(), 2);
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=2"));
        f.screen->buttonOkClick();
        EXPECT_FALSE(f.screen->isVisible());
    });
    EXPECT_EQ(f.jobs.specs.size(), 2);
    EXPECT_TRUE(f.screen->slipNo.isEmpty());

    // A printed line is picked all the same when handed over on its own.
    f.whileShown([&] { f.screen->runForLine("0000001201"); }, [&] {
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=1"));
        f.screen->buttonOkClick();
        EXPECT_FALSE(f.screen->isVisible());
    });
    EXPECT_EQ(f.jobs.specs.size(), 3);
}

TEST(LabelScreen, TheDateFieldTheMenuAndTheCompanysDefaultCarrier)
{
    const TodaySpan today;    // midnight may pass while the screen opens
    Screen f;
    store::setSystemValueByName(f.db(), "通常送状", QStringLiteral("02 ペリカン便"));
    f.whileShown([&] { f.screen->runFromMainWindow(); }, [&] {
        EXPECT_EQ(f.screen->carrierGroup()->checkedId(), Pelican);
        EXPECT_FALSE(f.screen->printDateBox()->isChecked());
        EXPECT_EQ(today.masked(f.screen->dateEdit()->text(), QStringLiteral("yyyy/MM/dd")), QStringLiteral("<today>"));
        // Reprint lists the printed lines.
        f.screen->menuGroup()->button(1)->click();
        EXPECT_EQ(f.screen->dispatch().lines().recordCount(), 1);
        f.screen->togglePick();
        f.screen->dateEdit()->setText(QStringLiteral("2026/13/01"));
        f.screen->buttonOkClick();
        EXPECT_EQ(f.prompts.lastText(), QStringLiteral("日付が不正です"));
        EXPECT_TRUE(f.jobs.specs.isEmpty());
        f.screen->dateEdit()->setText(QStringLiteral("2026/2/3"));
        f.screen->buttonOkClick();
        EXPECT_EQ(f.jobs.specs.size(), 1);
        EXPECT_EQ(f.jobs.specs.first().layoutName, QStringLiteral("ペリカン便2009年版"));
    });
    EXPECT_EQ(f.col("0000001201", "発送日"), QStringLiteral("2026-02-03"));
}

TEST(LabelScreen, PrintAllPrintsTheSlipAtOnceWithItsDateAndCloses)
{
    Screen f;
    f.screen->printAll("00000011", true, YuPack, QStringLiteral("2026/11/03"));
    EXPECT_FALSE(f.screen->isVisible());
    ASSERT_EQ(f.jobs.specs.size(), 1);
    EXPECT_EQ(f.jobs.specs.first().layoutName, QStringLiteral("ゆうパック2004年版"));
    // The date is on the label: year, month and day drawn one character after another.
    EXPECT_TRUE(f.jobs.log->texts().join(QString()).contains(QStringLiteral("20261103")))
        << f.jobs.log->texts().join(u'|').toStdString();
    EXPECT_EQ(f.col("0000001101", "印刷"), QStringLiteral("○"));
    EXPECT_EQ(f.col("0000001101", "発送日"), QStringLiteral("2026-11-03"));
}

TEST(LabelScreen, LeavingTheDateFieldWithANonDateSaysSoAndReturnsToIt)
{
    Screen f;
    f.whileShown([&] { f.screen->runFromMainWindow(); }, [&] {
        f.screen->activateWindow();
        QApplication::setActiveWindow(f.screen.get());
        f.screen->dateEdit()->setFocus();
        f.screen->dateEdit()->setText(QStringLiteral("12/31"));
        f.screen->grid()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.prompts.lastText(), QStringLiteral("日付が不正です"));
        EXPECT_TRUE(f.screen->dateEdit()->hasFocus());
        // A date without leading zeros is taken and written in full.
        f.screen->dateEdit()->setText(QStringLiteral("2027/1/5"));
        f.screen->grid()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(f.screen->dateEdit()->text(), QStringLiteral("2027/01/05"));
        EXPECT_EQ(f.screen->dispatch().dateText, QStringLiteral("2027/01/05"));
    });
}

// The lists show the lines due up to today (and those without a planned date) when the screen
// opens; "全て" and a chosen day show others. "全選択" / "全解除" pick and unpick what is listed.
// Everything by keys.
TEST(LabelScreen, ThePlannedDateFilterAndPickingAllByKeys)
{
    Screen f;
    const QDate today = QDate::currentDate();
    auto dashed = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    f.line("00000020", "01", "00000001", "00000002", 1, {}, dashed(today.addDays(-3)));   // overdue
    f.line("00000020", "02", "00000001", "00000002", 1, {}, dashed(today));
    f.line("00000020", "03", "00000001", "00000002", 1, {}, dashed(today.addDays(1)));
    f.line("00000020", "04", "00000001", "00000002", 1, QStringLiteral("○"), dashed(today.addDays(1)));
    auto listed = [&f] {
        QStringList keys;
        store::Dataset &l = f.screen->dispatch().lines();
        for (l.first(); !l.eof(); l.next())
            keys << l.field("伝行No").asString();
        keys.sort();
        return keys;
    };
    const QStringList unplanned = {"0000001001", "0000001002", "0000001101"};
    f.whileShown([&] { f.screen->runFromMainWindow(); }, [&] {
        QApplication::setActiveWindow(f.screen.get());
        QComboBox *filter = f.screen->plannedBox();
        EXPECT_EQ(filter->currentText(), QStringLiteral("今日まで"));
        EXPECT_FALSE(f.screen->plannedDayEdit()->isEnabled());
        EXPECT_EQ(listed(), (unplanned + QStringList{"0000002001", "0000002002"}));

        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Up);   // "全て"
        EXPECT_EQ(filter->currentText(), QStringLiteral("全て"));
        EXPECT_EQ(listed(), (unplanned + QStringList{"0000002001", "0000002002", "0000002003"}));

        // "全選択" picks every listed line, "全解除" unpicks them; a key on the focused button.
        f.screen->pickAllButton()->setFocus();
        QTest::keyClick(f.screen->pickAllButton(), Qt::Key_Space);
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=6"));
        EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM djumei WHERE 選択='○' AND 印刷='○'").toInt(), 0);
        EXPECT_EQ(f.screen->grid()->model()->index(0, 0).data().toString(), QStringLiteral("○"));
        f.screen->unpickAllButton()->setFocus();
        QTest::keyClick(f.screen->unpickAllButton(), Qt::Key_Space);
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=0"));
        EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM djumei WHERE 選択='○'").toInt(), 0);

        // "指定日": the day field opens on today; Enter lists the day typed.
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Down);
        QTest::keyClick(filter, Qt::Key_Down);
        EXPECT_EQ(filter->currentText(), QStringLiteral("指定日"));
        QLineEdit *day = f.screen->plannedDayEdit();
        EXPECT_TRUE(day->isEnabled());
        EXPECT_TRUE(day->hasFocus());
        EXPECT_EQ(day->text(), today.toString(QStringLiteral("yyyy/MM/dd")));
        EXPECT_EQ(listed(), QStringList{"0000002002"});
        day->selectAll();
        QTest::keyClicks(day, today.addDays(1).toString(QStringLiteral("yyyy/M/d")));
        QTest::keyClick(day, Qt::Key_Return);
        EXPECT_EQ(listed(), QStringList{"0000002003"});
        EXPECT_EQ(day->text(), today.addDays(1).toString(QStringLiteral("yyyy/MM/dd")));
        // Picking all picks only the listed line, with the day's bound value.
        f.screen->pickAll(true);
        EXPECT_EQ(f.screen->countLabel()->text(), QStringLiteral("選択件数=1"));
        EXPECT_EQ(f.col("0000002003", "選択"), QStringLiteral("○"));
        // Reprint with the same day: the printed line of that day.
        f.screen->menuGroup()->button(1)->click();
        EXPECT_EQ(listed(), QStringList{"0000002004"});
        f.screen->menuGroup()->button(0)->click();
        // A text that is not a date is refused and the list stays.
        day->selectAll();
        QTest::keyClicks(day, QStringLiteral("2026/13/45"));
        QTest::keyClick(day, Qt::Key_Return);
        EXPECT_EQ(f.prompts.lastText(), QStringLiteral("日付が不正です"));
        EXPECT_TRUE(day->hasFocus());
        EXPECT_EQ(listed(), QStringList{"0000002003"});
        day->setText(today.toString(QStringLiteral("yyyy/MM/dd")));
    });
    // Opened again: back to the lines due up to today.
    f.whileShown([&] { f.screen->runFromMainWindow(); }, [&] {
        EXPECT_EQ(f.screen->plannedBox()->currentText(), QStringLiteral("今日まで"));
        EXPECT_EQ(listed(), (unplanned + QStringList{"0000002001", "0000002002"}));
    });
    // From a slip the slip's lines are listed whatever their date, and the filter waits.
    f.whileShown([&] { f.screen->runForSlip("00000020"); }, [&] {
        EXPECT_FALSE(f.screen->plannedBox()->isEnabled());
        EXPECT_EQ(listed().size(), 4);
    });
}
