// The label screen offscreen: the ways in, picking with the keys and the mouse, the button
// "印刷" and what the screen shows and does afterwards.
#include "common/data_grid.h"
#include "dispatch_fixture.h"
#include "documents/tf_prn_okurijou.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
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
    Screen f;
    store::setSystemValue(f.db(), "通常送状", QStringLiteral("02 ペリカン便"));
    f.whileShown([&] { f.screen->runFromMainWindow(); }, [&] {
        EXPECT_EQ(f.screen->carrierGroup()->checkedId(), Pelican);
        EXPECT_FALSE(f.screen->printDateBox()->isChecked());
        EXPECT_EQ(f.screen->dateEdit()->text(), QDate::currentDate().toString("yyyy/MM/dd"));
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
    EXPECT_TRUE(f.jobs.log->texts().contains(QStringLiteral("2")));   // the date is on the label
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
