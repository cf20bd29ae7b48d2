// The transfer form screen's run: picked slips printed and marked with their billing date;
// a slip whose customer is missing, a form version not set and a job that does not open
// leave their slips unmarked.
#include "common/prompter.h"
#include "documents/furikomi_dispatch.h"
#include "documents/tf_prn_furikomi.h"
#include "print_fixture.h"
#include "temp_home.h"

#include "today_span.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// A temporary home with form version 2007 and a postal account set, two customers in mtokui, and
// four slips in djuden each billed 1000.
struct Home : TempHome {
    Home()
    {
        db().exec(QStringLiteral("UPDATE system SET 振込用紙='2007年版', 郵便支店1='00120', 郵便支店2='3', 郵便口座='12345'"));
        for (const char *code : {"00000001", "00000002"})
            db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名) VALUES (?, '山田太郎')"), {QString::fromUtf8(code)});
        // Slip 3's customer is not in the customer master; slip 4 has its form printed already.
        const char *rows[][3] = {{"00000001", "00000001", ""}, {"00000002", "00000002", ""}, {"00000003", "00000099", ""},
                                 {"00000004", "00000001", "○"}};
        // Each row is slip number, customer code and printed mark.
        for (auto &r : rows)
            db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 請求金額, 印刷) VALUES (?, ?, 1000, ?)"),
                      {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
    }
    // Slip numbers with their printed mark, billing date and pick.
    QString marks()
    {
        // Reads every slip in number order.
        store::Dataset q(db(), QStringLiteral("SELECT 伝票No, 印刷, 請求日, 選択 FROM djuden ORDER BY 伝票No"));
        q.open();
        QStringList out;
        // Each slip is rendered as last digit:printed:billing date:pick, for example
        // "1:○:2026/12/10:" for a printed slip whose pick is cleared.
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(q.field(0).asString().right(1), q.field(1).asString(), q.field(2).asString(), q.field(3).asString());
        return out.join(u' ');
    }
    // Sets the 選択 mark that a run acts on.
    void pick(const QStringList &slips)
    {
        for (const QString &s : slips)
            db().exec(QStringLiteral("UPDATE djuden SET 選択='○' WHERE 伝票No=?"), {s});
    }
};

} // namespace

TEST(FurikomiRun, PrintedSlipsAreMarkedWithTheBillingDateAndAMissingCustomerIsSaid)
{
    Home home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    FurikomiDispatch d(home.db());
    // The print list holds three of the four slips; slip 4 already carries its printed mark.
    d.listFor(LabelMenu::Print);
    EXPECT_EQ(d.slips().recordCount(), 3);
    home.pick({"00000001", "00000002", "00000003"});
    d.billingDate = QStringLiteral("2026/12/10");
    // Slip 3 fails on its missing customer, yet the run still ends Done with two jobs, one per
    // printed slip.
    const FurikomiDispatch::Result r = d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, FurikomiDispatch::Result::Done);
    EXPECT_EQ(r.printed, 2);
    EXPECT_EQ(jobs.specs.size(), 2);
    EXPECT_EQ(jobs.specs.last().layoutName, QStringLiteral("郵便振込2007年版"));
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("顧客マスターが見つかりません\r顧客番号=00000099")));
    // After the run no slip keeps its pick, and slip 3 has neither a mark nor a billing date.
    EXPECT_EQ(home.marks(), QStringLiteral("1:○:2026/12/10: 2:○:2026/12/10: 3::: 4:○::"));
    EXPECT_EQ(d.slips().recordCount(), 3);   // the run's slips stay listed

    // Listing for a reprint also finds three slips.
    d.listFor(LabelMenu::Reprint);
    EXPECT_EQ(d.slips().recordCount(), 3);
}

TEST(FurikomiRun, NothingIsMarkedWithoutAVersionOrWhenTheJobDoesNotOpen)
{
    Home home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    FurikomiDispatch d(home.db());
    d.listFor(LabelMenu::Print);
    // With no pick the run stops before any job or mark.
    EXPECT_EQ(d.run(LabelMenu::Print).status, FurikomiDispatch::Result::NothingPicked);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("伝票が選択されていません"));

    home.pick({"00000001", "00000002"});
    // With the version cleared, the run stops before a job opens.
    home.db().exec(QStringLiteral("UPDATE system SET 振込用紙=''"));
    EXPECT_EQ(d.run(LabelMenu::Print).status, FurikomiDispatch::Result::Stopped);
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("振込用紙の版が設定されていません")));
    EXPECT_TRUE(jobs.specs.isEmpty());
    EXPECT_EQ(home.marks(), QStringLiteral("1:::○ 2:::○ 3::: 4:○::"));   // picks kept for another try

    home.db().exec(QStringLiteral("UPDATE system SET 振込用紙='2002年版'"));
    // Without the version's printer layout row the job cannot open, and the message names the
    // layout.
    home.db().exec(QStringLiteral("DELETE FROM printer WHERE 名称='郵便振込2002年版'"));
    EXPECT_EQ(d.run(LabelMenu::Print).status, FurikomiDispatch::Result::Stopped);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("プリンターの設定がありません[郵便振込2002年版]"));
    EXPECT_EQ(home.marks(), QStringLiteral("1:::○ 2:::○ 3::: 4:○::"));

    // Marked as printed without printing, after the question.
    prompts.answer(false);
    // The recording prompter answers the count question with no, so nothing is marked.
    EXPECT_EQ(d.run(LabelMenu::MarkPrinted).status, FurikomiDispatch::Result::Cancelled);
    EXPECT_EQ(prompts.lastText(), QStringLiteral("振込用紙を印刷した事にします\r件数=2"));
    d.billingDate = QStringLiteral("2026/12/11");
    // The second MarkPrinted run goes through: both picked slips get the printed mark and the new
    // billing date, and no job opens.
    EXPECT_EQ(d.run(LabelMenu::MarkPrinted).status, FurikomiDispatch::Result::Done);
    EXPECT_EQ(home.marks(), QStringLiteral("1:○:2026/12/11: 2:○:2026/12/11: 3::: 4:○::"));
    EXPECT_TRUE(jobs.specs.isEmpty());
}

TEST(FurikomiRun, TheScreenHandedASlipPicksOnlyThatSlip)
{
    Home home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs(600);
    home.pick({"00000002"});
    TfPrnFurikomi screen;
    // Set before activate, so the screen lists this slip alone.
    screen.slipNo = QStringLiteral("00000004");   // printed already: printed again from its slip
    const TodaySpan today;
    screen.activate();
    // Slip 2's pick does not add it: the screen holds just the handed slip.
    EXPECT_EQ(screen.dispatch().slips().recordCount(), 1);
    EXPECT_EQ(screen.countLabel()->text(), QStringLiteral("選択件数=1"));
    screen.buttonOkClick();
    EXPECT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(home.marks().split(u' ').value(1), QStringLiteral("2:::"));   // its pick was cleared on the way in
    // TodaySpan masks today's date in yyyy/MM/dd form, so slip 4 ends printed with today as its
    // billing date.
    EXPECT_TRUE(today.masked(home.marks(), QStringLiteral("yyyy/MM/dd")).endsWith(QStringLiteral("4:○:<today>:")));
}
