// Statements printed from the selection screen and its run: picked slips printed and marked,
// the faults that leave a slip unmarked (missing customer, no job), marking without printing,
// and the company's logo.
#include "documents/meisai_dispatch.h"
#include "common/data_grid.h"
#include "documents/tf_prn_meisai.h"
#include "meisai_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

using namespace minori;
using test::dots;

namespace {
struct RunHome : test::MeisaiHome {
    RunHome()
    {
        slip(QStringLiteral("00000001"), 2);
        slip(QStringLiteral("00000002"), 12);
        slip(QStringLiteral("00000003"), 1, QStringLiteral("00000099"));   // customer not in the master
        slip(QStringLiteral("00000004"), 1);
        db().exec(QStringLiteral("UPDATE djuden SET 明細印刷='○' WHERE 伝票No='00000004'"));
    }
    void pick(const QStringList &slips)
    {
        for (const QString &s : slips)
            db().exec(QStringLiteral("UPDATE djuden SET 選択='○' WHERE 伝票No=?"), {s});
    }
    QString marks()
    {
        QStringList out;
        for (const char *no : {"00000001", "00000002", "00000003", "00000004"})
            out << mark(QString::fromUtf8(no));
        return out.join(u' ');
    }
};
} // namespace

TEST(MeisaiRun, PickedSlipsArePrintedAndMarkedAndAMissingCustomerIsSaid)
{
    RunHome home;
    ScopedRecordingPrompter prompts;
    test::AllJobs jobs;
    MeisaiDispatch d(home.db());
    d.listFor(LabelMenu::Print);
    EXPECT_EQ(d.slips().recordCount(), 3);
    EXPECT_EQ(d.run(LabelMenu::Print).status, MeisaiDispatch::Result::NothingPicked);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("伝票が選択されていません"));

    home.pick({"00000001", "00000002", "00000003"});
    const MeisaiDispatch::Result r = d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, MeisaiDispatch::Result::Done);
    EXPECT_EQ(r.printed, 2);
    EXPECT_EQ(jobs.specs.size(), 3);   // one job for the short slip, cover and list for the long one
    EXPECT_EQ(test::said(prompts), (QStringList{QStringLiteral("伝票が選択されていません"),
                                            QStringLiteral("顧客マスターが見つかりません\r顧客番号=00000099")}));
    EXPECT_EQ(home.marks(), QStringLiteral("○: ○: : ○:"));
    EXPECT_EQ(d.slips().recordCount(), 3);   // the run's slips stay listed
    d.listFor(LabelMenu::Reprint);
    EXPECT_EQ(d.slips().recordCount(), 3);
}

TEST(MeisaiRun, NothingIsMarkedWhenTheJobDoesNotOpenAndMarkingAsksFirst)
{
    RunHome home;
    ScopedRecordingPrompter prompts;
    test::AllJobs jobs;
    MeisaiDispatch d(home.db());
    home.pick({"00000001", "00000002"});
    home.db().exec(QStringLiteral("DELETE FROM printer WHERE 名称='明細書'"));
    EXPECT_EQ(d.run(LabelMenu::Print).status, MeisaiDispatch::Result::Stopped);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("プリンターの設定がありません[明細書]"));
    EXPECT_TRUE(jobs.specs.isEmpty());
    EXPECT_EQ(home.marks(), QStringLiteral(":○ :○ : ○:"));   // picks kept for another try

    prompts.answer(false);
    EXPECT_EQ(d.run(LabelMenu::MarkPrinted).status, MeisaiDispatch::Result::Cancelled);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("明細書を印刷した事にします\r件数=2"));
    EXPECT_EQ(d.run(LabelMenu::MarkPrinted).status, MeisaiDispatch::Result::Done);
    EXPECT_EQ(home.marks(), QStringLiteral("○: ○: : ○:"));
    EXPECT_TRUE(jobs.specs.isEmpty());
}

// The run stops at the first slip whose job did not open: the slips before it are marked,
// those after it keep their pick.
TEST(MeisaiRun, ASlipIsMarkedOnlyWhenItsStatementWasSent)
{
    RunHome home;
    ScopedRecordingPrompter prompts;
    MeisaiDispatch d(home.db());
    QStringList tried;
    d.printOne = [&](const QString &slip, const MeisaiRun &) {
        tried << slip;
        if (slip == u"00000002")
            return MeisaiOutcome::NotPrinted;
        home.db().exec(QStringLiteral("UPDATE djuden SET 明細印刷='○' WHERE 伝票No=?"), {slip});
        return MeisaiOutcome::Printed;
    };
    home.pick({"00000001", "00000002", "00000004"});
    const MeisaiDispatch::Result r = d.run(LabelMenu::Reprint);
    EXPECT_EQ(r.status, MeisaiDispatch::Result::Stopped);
    EXPECT_EQ(tried, (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(home.marks(), QStringLiteral("○: :○ : ○:○"));
}

TEST(MeisaiRun, TheScreenListsUnprintedSlipsAndPrintsThePickedOnes)
{
    RunHome home;
    ScopedRecordingPrompter prompts;
    test::AllJobs jobs;
    TfPrnMeisai screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("明細書　印刷"));
    home.pick({"00000004"});
    screen.activate();
    EXPECT_EQ(screen.dispatch().slips().recordCount(), 3);
    EXPECT_EQ(screen.countLabel()->text(), QStringLiteral("選択件数=0"));   // picks cleared on the way in
    ASSERT_TRUE(screen.dispatch().slips().locateExact(QStringLiteral("伝票No"), QStringLiteral("00000001")));
    screen.togglePick();
    EXPECT_EQ(screen.countLabel()->text(), QStringLiteral("選択件数=1"));
    screen.buttonOkClick();
    EXPECT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("OK\r印刷不良があれば再度選択して印刷できます"));
    EXPECT_EQ(home.marks(), QStringLiteral("○: : : ○:"));
    EXPECT_EQ(screen.dispatch().slips().recordCount(), 1);
}

// The logo: printed 40 mm wide at (135, 0); a file that is not there is left out silently; a
// file that cannot be read is said once for the whole run and left out.
TEST(MeisaiRun, TheLogoIsPrintedLeftOutOrSaidOnce)
{
    const struct {
        const char *file;
        const char *contents;   // nullptr: no file; "png": a picture
        bool printed;
        int messages;
    } cases[] = {{"mark.png", "png", true, 0}, {"none.jpg", nullptr, false, 0}, {"bad.jpg", "not a picture", false, 1}};
    for (const auto &c : cases) {
        RunHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        QDir().mkpath(home.file(QStringLiteral("DataEtc")));
        const QString path = home.file(QStringLiteral("DataEtc/") + QString::fromUtf8(c.file));
        if (c.contents && QByteArray(c.contents) == "png") {
            QImage logo(200, 100, QImage::Format_RGB32);
            logo.fill(Qt::darkGreen);
            ASSERT_TRUE(logo.save(path));
        } else if (c.contents) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        home.db().exec(QStringLiteral("UPDATE system SET 自社マーク=?"), {QString::fromUtf8(c.file)});
        home.pick({"00000001", "00000004"});
        MeisaiDispatch d(home.db());
        EXPECT_EQ(d.run(LabelMenu::Reprint).status, MeisaiDispatch::Result::Done) << c.file;
        ASSERT_EQ(jobs.logs.size(), 2) << c.file;
        for (const auto &log : jobs.logs) {
            const QList<RecordedOp> pictures = log->ofKind(RecordedOp::Kind::Picture);
            ASSERT_EQ(pictures.size(), c.printed ? 1 : 0) << c.file;
            if (c.printed)
                EXPECT_EQ(pictures[0].v.mid(0, 4), (QVector<int>{dots(135), dots(0), int(40 * 600 / 25.4),
                                                                 int(20 * 600 / 25.4)}));
        }
        EXPECT_EQ(test::said(prompts).size(), c.messages) << c.file;
        if (c.messages)
            EXPECT_TRUE(test::said(prompts).value(0).startsWith(QStringLiteral("自社マークの画像ファイルが読めません[bad.jpg]")));
        EXPECT_EQ(home.marks(), QStringLiteral("○: : : ○:")) << c.file;
    }
}

// Picking by keys in the list: Enter picks and moves down; Shift with an arrow picks the slip
// it leaves, then moves.
TEST(MeisaiRun, KeysPickTheSlipTheyLeave)
{
    RunHome home;
    ScopedRecordingPrompter prompts;
    TfPrnMeisai screen;
    screen.activate();
    store::Dataset &slips = screen.dispatch().slips();
    ASSERT_EQ(slips.recordCount(), 3);
    slips.first();
    auto press = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(screen.grid(), &e);
    };
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(slips.field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000002"));
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(slips.field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000003"));
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(slips.field(QStringLiteral("伝票No")).asString(), QStringLiteral("00000002"));
    EXPECT_EQ(home.marks(), QStringLiteral(":○ :○ :○ ○:"));
    EXPECT_EQ(screen.countLabel()->text(), QStringLiteral("選択件数=3"));
}
