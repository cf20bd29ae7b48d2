// "全印刷": the ticked parts only, with the carrier, dates and message text chosen on the screen.
#include "common/data_grid.h"
#include "documents/carrier_layouts.h"
#include "documents/tf_prn_auto.h"
#include "meisai_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

namespace {
// Wraps TfPrnAuto with its label and transfer-form steps replaced by recorders. A print then adds
// one line per step called, with its arguments, instead of printing; the statement step stays as
// the screen has it unless a test replaces it.
struct AutoScreen {
    TfPrnAuto screen;
    QStringList calls;
    AutoScreen()
    {
        // The bool printDate goes into the text as 1 or 0, and the carrier as its number.
        screen.steps.labels = [this](QWidget *, const QString &slip, bool printDate, int carrier, const QString &date) {
            calls << QStringLiteral("labels %1 %2 %3 %4").arg(slip).arg(printDate).arg(carrier).arg(date);
        };
        screen.steps.transferForm = [this](QWidget *, const QString &slip, const QString &billing) {
            calls << QStringLiteral("transfer %1 %2").arg(slip, billing);
        };
    }
};
} // namespace

// With only the statement ticked, neither recorder is called and one 明細書 job runs. Only the
// statement's mark is set, while djuden's 印刷 stays empty.
TEST(PrnAuto, OnlyTheStatementTickedPrintsAndMarksItAndNothingElse)
{
    MeisaiHome home;
    home.slip(QStringLiteral("00000001"), 2);
    ScopedRecordingPrompter p;
    AllJobs jobs;
    AutoScreen a;
    a.screen.activate(QStringLiteral("00000001"));
    a.screen.labelsBox()->setChecked(false);
    a.screen.transferBox()->setChecked(false);
    EXPECT_TRUE(a.screen.labelsPanel()->isHidden());
    EXPECT_TRUE(a.screen.print());
    EXPECT_TRUE(a.calls.isEmpty());
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("明細書"));
    EXPECT_EQ(home.mark(QStringLiteral("00000001")), QStringLiteral("○:"));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COALESCE(印刷,'') FROM djuden WHERE 伝票No='00000001'")).toString(),
              QString());
}

TEST(PrnAuto, EveryPartTickedAtFirstWithTheCompanysCarrierAndToday)
{
    MeisaiHome home;
    home.slip(QStringLiteral("00000001"), 1);
    // The company's usual carrier 02ペリカン便 is what the carrier group checks on activate.
    home.db().exec(QStringLiteral("UPDATE system SET 通常送状='02ペリカン便'"));
    ScopedRecordingPrompter p;
    AutoScreen a;
    a.screen.steps.statement = [&a](const QString &slip) {
        a.calls << QStringLiteral("statement ") + slip;
        return true;
    };
    a.screen.activate(QStringLiteral("00000001"));
    for (QCheckBox *b : {a.screen.labelsBox(), a.screen.transferBox(), a.screen.statementBox()})
        EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(a.screen.carrierGroup()->checkedId(), int(Pelican));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(a.screen.dateEdit()->text(), today);
    // A wrong shipping date stops the print before anything.
    a.screen.dateEdit()->setText(QStringLiteral("2026/02/30"));
    EXPECT_FALSE(a.screen.print());
    EXPECT_EQ(p.lastText(), QStringLiteral("日付が不正です"));
    EXPECT_TRUE(a.calls.isEmpty());
    // A one-digit month and day are accepted and passed on zero-padded, as 2026/03/01 in the
    // labels call. The steps run as labels, transfer and statement, and the transfer form gets
    // today as its second argument.
    a.screen.dateEdit()->setText(QStringLiteral("2026/3/1"));
    a.screen.printDateBox()->setChecked(true);
    EXPECT_TRUE(a.screen.print());
    EXPECT_EQ(a.calls, (QStringList{QStringLiteral("labels 00000001 1 2 2026/03/01"),
                                    QStringLiteral("transfer 00000001 ") + today, QStringLiteral("statement 00000001")}));
}

TEST(PrnAuto, TheMessageTextIsChosenAndReleasedHere)
{
    MeisaiHome home;
    ScopedRecordingPrompter p;
    AutoScreen a;
    a.screen.activate(QStringLiteral("00000001"));
    // With no texts at all, choosing only says 通信文がありません.
    a.screen.chooseText();
    EXPECT_EQ(p.lastText(), QStringLiteral("通信文がありません"));
    home.db().exec(QStringLiteral("INSERT INTO dtusinbun (文番号, 選択, タイトル, 文) VALUES ('00001', '○', '夏', 'a'), "
                                  "('00002', '', '冬', 'b')"));
    // Activating again reloads the texts, starting on the marked 00001; choosing row 2 then moves
    // the single mark to 00002.
    a.screen.activate(QStringLiteral("00000001"));
    EXPECT_EQ(a.screen.texts().recNo(), 1);   // on the marked text
    a.screen.texts().setRecNo(2);
    a.screen.chooseText();
    EXPECT_EQ(p.lastText(), QStringLiteral("冬 を通信文にします"));
    auto chosen = [&home] {
        return home.db().scalar(QStringLiteral("SELECT group_concat(文番号) FROM dtusinbun WHERE 選択='○'")).toString();
    };
    EXPECT_EQ(chosen(), QStringLiteral("00002"));
    // The first release is declined, so the mark stays. The second goes through and leaves no text
    // marked.
    p.answer(false);
    a.screen.releaseText();
    EXPECT_EQ(chosen(), QStringLiteral("00002"));
    a.screen.releaseText();
    EXPECT_EQ(p.lastText(), QStringLiteral("通信文の印刷を解除します"));
    EXPECT_EQ(chosen(), QString());
}
