// Print runs whose jobs do not go out: written as PDF files into a folder that cannot be made
// (the real PDF writer and file save), or refused by a printer (a failing device). Labels,
// statements and transfer forms are driven through their real runs and screens; nothing is
// marked that did not go out, and the user is told what failed once.
#include "common/prompter.h"
#include "documents/furikomi_dispatch.h"
#include "documents/label_dispatch.h"
#include "documents/meisai_dispatch.h"
#include "documents/tf_prn_furikomi.h"
#include "documents/tf_prn_okurijou.h"
#include "meisai_fixture.h"
#include "print_fixture.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace minori;

namespace {

int errorsShown(const RecordingPrompter &p)
{
    int n = 0;
    for (const auto &s : p.shown())
        n += s.kind == PromptKind::Error;
    return n;
}

int shownStartingWith(const RecordingPrompter &p, const QString &start)
{
    int n = 0;
    for (const QString &t : p.texts())
        n += t.startsWith(start);
    return n;
}

// Customers, three slips with their lines (two copies of each label) and company values for
// statements and transfer forms.
struct Shop : test::MeisaiHome {
    Shop()
    {
        db().exec(QStringLiteral("UPDATE system SET 振込用紙='2007年版', 郵便支店1='00120', 郵便支店2='3', 郵便口座='12345'"));
        customer(QStringLiteral("00000002"), QStringLiteral("佐藤花子"), QString());
        slip(QStringLiteral("00000001"), 2);
        slip(QStringLiteral("00000002"), 12);   // a cover and a separate line list
        slip(QStringLiteral("00000003"), 1);
        db().exec(QStringLiteral("UPDATE djumei SET 送元CODE='00001234', 送先CODE='00000002', 印刷枚数=2"));
    }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }
    void pickSlips() { db().exec(QStringLiteral("UPDATE djuden SET 選択='○'")); }
    void pickLines() { db().exec(QStringLiteral("UPDATE djumei SET 選択='○'")); }
    // Nothing of the run marked, and the picks kept for another try.
    void expectNothingMarked()
    {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 印刷='○' OR 発送日 IS NOT NULL")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM djuden WHERE 明細印刷='○' OR 印刷='○' OR 請求日 IS NOT NULL")), 0);
    }
};

} // namespace

TEST(FailedOutput, LabelsToAFolderThatCannotBeWrittenMarkNothingAndSayItOnce)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    const test::UnwritablePdfFolder pdf(shop.path());
    LabelDispatch d(shop.db());
    d.listFor(LabelMenu::Print);
    shop.pickLines();
    const LabelDispatch::Result r = d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, LabelDispatch::Result::Stopped);
    EXPECT_EQ(r.printed, 0);
    EXPECT_EQ(r.marked, 0);
    shop.expectNothingMarked();
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 選択='○'")), 15);
    ASSERT_EQ(errorsShown(prompts), 1) << prompts.texts().join(u'|').toStdString();
    const QString failure = prompts.texts().filter(QStringLiteral("印刷できませんでした")).value(0);
    EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(pdf.folder)));
    EXPECT_TRUE(failure.contains(QStringLiteral("フォルダーがありません"))) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf.folder));
}

TEST(FailedOutput, APrinterThatFailsMidRunKeepsTheLinesPrintedBeforeAndTheRestUnmarked)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    jobs.failure = QStringLiteral("プリンターエラー（LBP）");
    jobs.failFromJob = 4;   // line 1's two labels and line 2's first go out, its second does not
    LabelDispatch d(shop.db());
    shop.db().exec(QStringLiteral("UPDATE djumei SET 選択='○' WHERE 伝票No='00000001'"));
    const LabelDispatch::Result r = d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, LabelDispatch::Result::Stopped);
    EXPECT_EQ(jobs.specs.size(), 4);
    EXPECT_EQ(r.printed, 3);
    EXPECT_EQ(r.marked, 1);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 印刷='○' AND 伝行No='0000000101'")), 1);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 印刷='○' OR 発送日 IS NOT NULL")), 1);
    // No printer chosen for the layout: once for the four jobs; the failure once.
    EXPECT_EQ(shownStartingWith(prompts, QStringLiteral("プリンター設定なし\r「ヤマト伝票」")), 1);
    EXPECT_EQ(prompts.texts().filter(QStringLiteral("印刷できませんでした\rプリンターエラー（LBP）")).size(), 1);
    EXPECT_EQ(prompts.texts().size(), 2);
}

TEST(FailedOutput, NoPrinterChosenIsSaidOncePerRunNotOncePerLabel)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    LabelDispatch d(shop.db());
    d.listFor(LabelMenu::Print);
    shop.pickLines();
    EXPECT_EQ(d.run(LabelMenu::Print).status, LabelDispatch::Result::Done);
    EXPECT_EQ(jobs.specs.size(), 30);
    ASSERT_EQ(prompts.texts().size(), 1) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(prompts.lastText(), noPrinterChosenText(QStringLiteral("ヤマト伝票"), jobDestinationText(printTool().selectedPrinter())));
    // The next run says it again, once.
    d.listFor(LabelMenu::Reprint);
    shop.db().exec(QStringLiteral("UPDATE djumei SET 選択='○' WHERE 伝票No='00000003'"));
    EXPECT_EQ(d.run(LabelMenu::Print).status, LabelDispatch::Result::Done);
    EXPECT_EQ(prompts.texts().size(), 2);
}

TEST(FailedOutput, TheLabelScreenSaysNoOkAfterAFailedRunAndLetsTheUserChooseAgain)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    jobs.failure = QStringLiteral("プリンターエラー（LBP）");
    TfPrnOkurijou screen;
    bool checked = false;
    QTimer::singleShot(0, &screen, [&] {
        shop.pickLines();
        QTest::mouseClick(screen.okButton(), Qt::LeftButton);
        EXPECT_FALSE(prompts.texts().join(u'|').contains(QStringLiteral("OK\r印刷不良")));
        EXPECT_EQ(prompts.lastText(), QStringLiteral("印刷できませんでした\rプリンターエラー（LBP）"));
        EXPECT_TRUE(screen.menuBox()->isEnabled());
        EXPECT_TRUE(screen.carrierBox()->isEnabled());
        EXPECT_TRUE(screen.isVisible());
        checked = true;
        screen.reject();
    });
    screen.runFromMainWindow();
    EXPECT_TRUE(checked);
    shop.expectNothingMarked();
}

TEST(FailedOutput, StatementsToAFolderThatCannotBeWrittenMarkNothingAndSayItOnce)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    const test::UnwritablePdfFolder pdf(shop.path());
    MeisaiDispatch d(shop.db());
    d.listFor(LabelMenu::Print);
    shop.pickSlips();
    const MeisaiDispatch::Result r = d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, MeisaiDispatch::Result::Stopped);
    EXPECT_EQ(r.marked, 0);
    shop.expectNothingMarked();
    EXPECT_EQ(errorsShown(prompts), 1) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(shownStartingWith(prompts, QStringLiteral("印刷できませんでした\rファイルを書き出せません")), 1);
    // From the slip: the same, and the answer is false.
    prompts.clear();
    EXPECT_FALSE(MeisaiPrint(QStringLiteral("00000003"), true));
    EXPECT_EQ(errorsShown(prompts), 1);
    shop.expectNothingMarked();
}

TEST(FailedOutput, AStatementIsMarkedOnlyWhenItsCoverAndItsListWentOut)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    // Slip 1 (one job) goes out; slip 2's cover goes out, its line list does not.
    jobs.failure = QStringLiteral("プリンターエラー（LBP）");
    jobs.failFromJob = 3;
    MeisaiDispatch d(shop.db());
    d.listFor(LabelMenu::Print);
    shop.pickSlips();
    const MeisaiDispatch::Result r = d.run(LabelMenu::Print);
    EXPECT_EQ(r.status, MeisaiDispatch::Result::Stopped);
    EXPECT_EQ(jobs.specs.size(), 3);
    EXPECT_EQ(shop.mark(QStringLiteral("00000001")), QStringLiteral("○:"));
    EXPECT_EQ(shop.mark(QStringLiteral("00000002")), QStringLiteral(":○"));
    EXPECT_EQ(shop.mark(QStringLiteral("00000003")), QStringLiteral(":○"));
    EXPECT_EQ(errorsShown(prompts), 1);

    // A cover that fails ends the statement before its list.
    jobs.specs.clear();
    jobs.failFromJob = 1;
    prompts.clear();
    EXPECT_EQ(printMeisai(shop.db(), QStringLiteral("00000002"), true, MeisaiRun::read(shop.db())), MeisaiOutcome::NotPrinted);
    EXPECT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(errorsShown(prompts), 1);
}

TEST(FailedOutput, TransferFormsToAFolderThatCannotBeWrittenMarkNothingAndTheScreenSaysNoOk)
{
    Shop shop;
    ScopedRecordingPrompter prompts;
    const test::UnwritablePdfFolder pdf(shop.path());
    TfPrnFurikomi screen;
    screen.activate();
    shop.pickSlips();
    screen.dispatch().billingDate = QStringLiteral("2026/12/10");
    screen.buttonOkClick();
    shop.expectNothingMarked();
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM djuden WHERE 選択='○'")), 3);
    EXPECT_EQ(errorsShown(prompts), 1) << prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("印刷できませんでした\rファイルを書き出せません")))
        << prompts.lastText().toStdString();
    EXPECT_FALSE(prompts.texts().join(u'|').contains(QStringLiteral("OK\r印刷不良")));
}
