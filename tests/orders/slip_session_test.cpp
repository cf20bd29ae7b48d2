#include "orders/slip_session.h"
#include "slip_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace minori;
using ::orders::SlipSession;

namespace {
QVariant amountOf(SlipSession &s, const char *line) { return s.work().value(QString::fromUtf8(line), QStringLiteral("金額")); }
}

TEST(SlipSession, TheLinesBesideTheCurrentOneMakeAWindowOfThree)
{
    const QStringList five{"01", "02", "03", "04", "05"};
    struct Case {
        QStringList lines;
        const char *current;
        QStringList before, after;
    } cases[] = {
        {five, "01", {}, {"02", "03"}},
        {five, "02", {"01"}, {"03"}},
        {five, "03", {"02"}, {"04"}},
        {five, "05", {"03", "04"}, {}},
        {{"01", "02"}, "02", {"01"}, {}},
        {{"01"}, "01", {}, {}},
        {five, "99", {}, {}},    // a line that is not there: nothing beside it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        const SlipSession::Window w = SlipSession::windowAround(c.lines, QString::fromUtf8(c.current));
        EXPECT_EQ(w.before, c.before);
        EXPECT_EQ(w.after, c.after);
    }
}

TEST(SlipSession, TheModeDecidesUpkeepLoadingAndRecovery)
{
    SlipHome home;
    SlipSession s(home.db());
    using R = SlipSession::Recovery;
    struct Case {
        int mode;
        bool upkeep, loadsOnShow;
        R recoveryInDoubt;
    } cases[] = {
        {ModeBrowse, false, true, R::ShowNoLines},
        {ModeNew, true, false, R::GiveUpSlip},
        {ModeEdit, true, false, R::GiveUpSlip},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        s.setMode(c.mode);
        EXPECT_EQ(s.lineUpkeep(), c.upkeep);
        EXPECT_EQ(s.loadsLinesOnShow(), c.loadsOnShow);
        s.linesSettled();
        EXPECT_EQ(s.recoveryAfterError(), R::Nothing);    // lines to be trusted: nothing to put right
        s.doubtLines();
        EXPECT_EQ(s.recoveryAfterError(), c.recoveryInDoubt);
        s.linesSettled();
        {
            const auto paused = s.pauseUpkeep();
            const auto quiet = s.suspend();
            EXPECT_FALSE(s.lineUpkeep());
            EXPECT_FALSE(s.loadsLinesOnShow());
        }
        EXPECT_EQ(s.lineUpkeep(), c.upkeep);
        EXPECT_EQ(s.loadsLinesOnShow(), c.loadsOnShow);
    }
}

TEST(SlipSession, LeavingALineRunsItsAmountOnlyWhileLinesAreKeptUp)
{
    SlipHome home;
    SlipSession s(home.db());
    s.work().LoadLines(QStringLiteral("00000001"));    // 01: 1200 x 2, 02: 1200 x 1
    s.standOn(QStringLiteral("01"));
    EXPECT_EQ(s.window().after, QStringList{"02"});

    // Browsing: a quantity changed behind the screen's back is not run when the line is left.
    s.work().setValue(QStringLiteral("01"), QStringLiteral("数量"), 3);
    EXPECT_FALSE(s.moveTo(QStringLiteral("02")));
    EXPECT_EQ(amountOf(s, "01").toLongLong(), 2400);
    EXPECT_EQ(s.currentLine(), QStringLiteral("02"));
    EXPECT_EQ(s.window().before, QStringList{"01"});

    // Editing: leaving line 02 runs its amount; staying on it, or a paused upkeep, runs nothing.
    s.setMode(ModeEdit);
    s.work().setValue(QStringLiteral("02"), QStringLiteral("数量"), 4);
    EXPECT_FALSE(s.moveTo(QStringLiteral("02")));
    EXPECT_EQ(amountOf(s, "02").toLongLong(), 1200);
    {
        const auto paused = s.pauseUpkeep();
        EXPECT_FALSE(s.moveTo(QStringLiteral("01")));
        EXPECT_EQ(amountOf(s, "02").toLongLong(), 1200);
    }
    s.standOn(QStringLiteral("02"));
    EXPECT_TRUE(s.moveTo(QStringLiteral("01")));
    EXPECT_EQ(amountOf(s, "02").toLongLong(), 4800);
    EXPECT_EQ(s.currentLine(), QStringLiteral("01"));
    // The line being edited is run on demand (a new line is appended after it).
    EXPECT_TRUE(s.finishCurrentLine());
    EXPECT_EQ(amountOf(s, "01").toLongLong(), 3600);
    s.standOn({});
    EXPECT_FALSE(s.finishCurrentLine());
}

TEST(SlipSession, SwitchesAreReleasedButDoubtStaysAfterAFailure)
{
    SlipHome home;
    SlipSession s(home.db());
    s.setMode(ModeNew);
    try {
        const auto quiet = s.suspend();
        const auto still = s.refresh();
        const auto paused = s.pauseUpkeep();
        s.doubtLines();
        throw std::runtime_error("disk full");
        s.linesSettled();
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(s.suspended());
    EXPECT_FALSE(s.refreshing());
    EXPECT_TRUE(s.lineUpkeep());
    // The lines were never settled: the slip being started is given up, not stored.
    EXPECT_TRUE(s.linesInDoubt());
    EXPECT_EQ(s.recoveryAfterError(), SlipSession::Recovery::GiveUpSlip);
}

TEST(SlipSession, TheSlipIsCheckedOnceBeforeItIsSaved)
{
    SlipHome home;
    SlipSession s(home.db());
    s.setMode(ModeEdit);
    s.work().LoadLines(QStringLiteral("00000001"));
    using C = SlipSession::SaveCheck;

    EXPECT_EQ(s.checkBeforeSave(QStringLiteral("01")).problem, C::None);
    // The line shown is run first: a quantity typed into it counts.
    s.work().setValue(QStringLiteral("01"), QStringLiteral("数量"), 5);
    EXPECT_EQ(s.checkBeforeSave(QStringLiteral("01")).problem, C::None);
    EXPECT_EQ(amountOf(s, "01").toLongLong(), 6000);

    // An amount beyond 64 bits on the line shown.
    s.work().setValue(QStringLiteral("01"), QStringLiteral("単価"), QVariant::fromValue<qint64>(9'000'000'000'000'000'000LL));
    const C tooLarge = s.checkBeforeSave(QStringLiteral("01"));
    EXPECT_EQ(tooLarge.problem, C::AmountTooLarge);
    EXPECT_EQ(tooLarge.line, QStringLiteral("01"));
    s.work().setValue(QStringLiteral("01"), QStringLiteral("単価"), 1200);

    // Money on a line with neither product number nor name: that line is named.
    s.work().setValues(QStringLiteral("02"), {{QStringLiteral("品番"), QVariant()}, {QStringLiteral("品名"), QVariant()}});
    const C unnamed = s.checkBeforeSave(QStringLiteral("01"));
    EXPECT_EQ(unnamed.problem, C::UnnamedMoneyLine);
    EXPECT_EQ(unnamed.line, QStringLiteral("02"));

    // Lines in doubt come first: nothing of them is trusted.
    s.doubtLines();
    EXPECT_EQ(s.checkBeforeSave(QStringLiteral("01")).problem, C::LinesInDoubt);
}
