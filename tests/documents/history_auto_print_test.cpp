// The automatic order-history print: every ticked orderer in order of his total, the pause
// button answered during the run, and closing while it runs.
#include "documents/tf_tyumon_history_auto_print.h"
#include "customer_documents_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

namespace {
struct AutoHome : CustomerDocsHome {
    AutoHome()
    {
        // Five ticked orderers, totals 100 … 500, and one not ticked.
        for (int i = 1; i <= 6; ++i)
            db().exec(QStringLiteral("INSERT INTO TTYUMONSUM (得意先CODE, 選択, 得意先名, 期間注文合計) VALUES (?, ?, ?, ?)"),
                      {code(i), i <= 5 ? QStringLiteral("○") : QString(), QStringLiteral("顧客%1").arg(i), i * 100});
        db().exec(QStringLiteral("UPDATE system SET 集計期間1='2010-01-01', 集計期間2='2010-12-31'"));
    }
    int ticked() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM TTYUMONSUM WHERE 選択='○'")).toInt(); }
};

// The screen with its printing recorded; at the orderer `at` (from 1) `act` is queued, as if
// the user pressed something while that history prints.
struct RecordedRun {
    TfTyumonHistoryAutoPrint screen;
    QStringList printed;
    QList<bool> pauseOn, closeOn;
    RecordedRun(int at = 0, std::function<void(TfTyumonHistoryAutoPrint &)> act = {})
    {
        screen.printOne = [this, at, act](const QString &code) {
            printed << code;
            pauseOn << screen.pauseButton()->isEnabled();
            closeOn << screen.closeButton()->isEnabled();
            // Once the given number of histories has printed, `act` is queued rather than called,
            // so it runs only when the screen next handles events during the run. With `at` left
            // at 0 it never runs, since the count is at least 1 here.
            if (printed.size() == at)
                QMetaObject::invokeMethod(&screen, [this, act] { act(screen); }, Qt::QueuedConnection);
            return true;
        };
        screen.show();
    }
};
} // namespace

TEST(HistoryAutoPrint, PrintsEveryTickedOrdererByTotalAndSaysOK)
{
    AutoHome home;
    ScopedRecordingPrompter p;
    RecordedRun run;
    EXPECT_EQ(run.screen.orderers().recordCount(), 5);
    EXPECT_EQ(run.screen.fromEdit()->text(), QStringLiteral("2010/01/01"));
    EXPECT_EQ(run.screen.printAll(), 5);
    EXPECT_EQ(run.printed, (QStringList{home.code(5), home.code(4), home.code(3), home.code(2), home.code(1)}));
    EXPECT_EQ(run.pauseOn, QList<bool>(5, true));
    EXPECT_EQ(run.closeOn, QList<bool>(5, false));
    EXPECT_EQ(p.texts(), (QStringList{QStringLiteral("注文履歴の自動印刷を開始"), QStringLiteral("OK")}));
    EXPECT_FALSE(run.screen.pauseButton()->isEnabled());
    EXPECT_TRUE(run.screen.closeButton()->isEnabled());
    EXPECT_FALSE(run.screen.isRunning());
    run.screen.reject();
}

TEST(HistoryAutoPrint, ThePauseButtonIsAnsweredDuringTheRun)
{
    AutoHome home;
    {
        // OK goes on with the next orderer.
        ScopedRecordingPrompter p;
        RecordedRun run(2, [](TfTyumonHistoryAutoPrint &s) { s.pauseButton()->click(); });
        EXPECT_EQ(run.screen.printAll(), 5);
        EXPECT_EQ(p.texts(), (QStringList{QStringLiteral("注文履歴の自動印刷を開始"),
                                          QStringLiteral("印刷再開しますか いいえで中止します。"), QStringLiteral("OK")}));
        run.screen.reject();
    }
    {
        // Cancel ends the run after the orderer being printed, with "OK"; the ticks stay.
        ScopedRecordingPrompter p;
        p.answer(true);
        p.answer(false);
        RecordedRun run(2, [](TfTyumonHistoryAutoPrint &s) { s.pauseButton()->click(); });
        EXPECT_EQ(run.screen.printAll(), 2);
        EXPECT_EQ(p.texts().last(), QStringLiteral("OK"));
        EXPECT_EQ(home.ticked(), 5);
        EXPECT_TRUE(run.screen.closeButton()->isEnabled());
        run.screen.reject();
    }
}

TEST(HistoryAutoPrint, ClosingWhileItRunsAsksFirst)
{
    AutoHome home;
    {
        ScopedRecordingPrompter p;
        p.answer(true);
        p.answer(false);   // stay
        RecordedRun run(1, [](TfTyumonHistoryAutoPrint &s) { s.reject(); });
        EXPECT_EQ(run.screen.printAll(), 5);
        EXPECT_EQ(p.texts(), (QStringList{QStringLiteral("注文履歴の自動印刷を開始"),
                                          QStringLiteral("印刷中です。終了しますか?"), QStringLiteral("OK")}));
        EXPECT_TRUE(run.screen.isVisible());
        run.screen.reject();
    }
    {
        ScopedRecordingPrompter p;
        RecordedRun run(3, [](TfTyumonHistoryAutoPrint &s) { s.reject(); });
        EXPECT_EQ(run.screen.printAll(), 3);
        EXPECT_FALSE(run.screen.isVisible());
        EXPECT_EQ(p.texts().last(), QStringLiteral("印刷中です。終了しますか?"));   // no "OK" once closed
        EXPECT_EQ(home.ticked(), 5);
    }
}

TEST(HistoryAutoPrint, AWrongDateStopsBeforeAnythingAndTheSettingsAreStored)
{
    AutoHome home;
    ScopedRecordingPrompter p;
    RecordedRun run;
    run.screen.fromEdit()->setText(QStringLiteral("2010/13/01"));
    EXPECT_EQ(run.screen.printAll(), 0);
    EXPECT_EQ(p.texts(), QStringList{QStringLiteral("日付が不正です")});
    EXPECT_TRUE(run.printed.isEmpty());
    run.screen.fromEdit()->setText(QStringLiteral("2011/2/1"));
    run.screen.coverBox()->setChecked(true);
    p.answer(false);   // the question cancelled: the settings are stored all the same
    EXPECT_EQ(run.screen.printAll(), 0);
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 集計期間1 FROM system")).toString().left(10), QStringLiteral("2011-02-01"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 注文履歴表紙同時印刷 FROM system")).toInt(), 1);
    run.screen.reject();
}
