// A job is done only when the printer or the disk took all of it: _DocEnd says so, the list
// printer's printed flag follows it, and the user is told what failed once per print run.
#include "common/prompter.h"
#include "file_size_limit.h"
#include "pdf_check.h"
#include "print/print_db_list.h"
#include "print/printer_setting.h"
#include "print_fixture.h"
#include "temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {

// One job on layout "A4縦" with a line of text; _DocEnd's answer.
bool printOnePage(const QString &text = QStringLiteral("請求書"))
{
    if (!_PrnStart(QStringLiteral("A4縦")))
        return false;
    TfPrintTool &tool = printTool();
    tool._DocBegin();
    tool._TextXY(10, 10, text);
    return tool._DocEnd();
}

int errorsShown(const RecordingPrompter &p)
{
    int n = 0;
    for (const auto &s : p.shown())
        n += s.kind == PromptKind::Error;
    return n;
}

} // namespace

TEST(FailedJob, APdfFileIsWrittenWholeOrTheJobFailsWithTheReason)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    const QString good = home.file(QStringLiteral("pdf"));
    setPdfOutputFolder(good);
    EXPECT_TRUE(printOnePage());
    EXPECT_EQ(test::pdfPageCount(lastPdfPath()), 1);
    EXPECT_TRUE(printTool().lastJobError().isEmpty());

    // A job with nothing drawn sends nothing and has not failed.
    ASSERT_TRUE(_PrnStart(QStringLiteral("A4縦")));
    printTool()._DocBegin();
    EXPECT_TRUE(printTool()._DocEnd());
    EXPECT_EQ(QDir(good).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(errorsShown(prompts), 0);

    // The folder cannot be made: the job is drawn, then refused, and no file appears.
    {
        const test::UnwritablePdfFolder unwritable(home.path());
        EXPECT_FALSE(printOnePage());
        EXPECT_TRUE(printTool().lastJobError().contains(QStringLiteral("フォルダーがありません")))
            << printTool().lastJobError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(unwritable.folder));
        ASSERT_EQ(errorsShown(prompts), 1);
        EXPECT_TRUE(prompts.lastText().startsWith(QStringLiteral("印刷できませんでした\rファイルを書き出せません\r")))
            << prompts.lastText().toStdString();
    }

#ifdef MINORI_HAVE_FILE_SIZE_LIMIT
    // The disk refuses the bytes part-way, as when it is full: failed, and no cut PDF is left.
    setPdfOutputFolder(good);
    ASSERT_TRUE(_PrnStart(QStringLiteral("A4縦")));
    printTool()._DocBegin();
    printTool()._TextXY(10, 10, QStringLiteral("請求書　山田農園"));
    bool ended = true;
    {
        const test::FileSizeLimit limit(2048);
        ended = printTool()._DocEnd();
    }
    EXPECT_FALSE(ended);
    EXPECT_EQ(QDir(good).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(errorsShown(prompts), 2);
#endif
    setPdfOutputFolder(QString());
}

TEST(FailedJob, APrintRunSaysEachMessageOnceAJobOnItsOwnEveryTime)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    jobs.failure = QStringLiteral("プリンターエラー（事務所のプリンター）");
    {
        const PrintRun run;
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(printOnePage());
    }
    EXPECT_EQ(jobs.specs.size(), 3);
    // No printer was chosen for the layout yet: said once with how to choose one, and the failure once.
    ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join(u'|').toStdString();
    const QString none = prompts.texts().at(0);
    EXPECT_TRUE(none.startsWith(QStringLiteral("プリンター設定なし\r"))) << none.toStdString();
    EXPECT_TRUE(none.contains(QStringLiteral("「A4縦」")));
    EXPECT_TRUE(none.contains(QStringLiteral("「プリンター設定」")));
    EXPECT_TRUE(none.contains(pdfPrinterName()));
    EXPECT_EQ(prompts.texts().at(1), QStringLiteral("印刷できませんでした\rプリンターエラー（事務所のプリンター）"));

    // Outside a run, each job tells its own.
    prompts.clear();
    EXPECT_FALSE(printOnePage());
    EXPECT_FALSE(printOnePage());
    EXPECT_EQ(prompts.texts().size(), 4);
}

TEST(FailedJob, TheListPrinterIsPrintedOnlyWhenItsJobWentOut)
{
    TempHome home;
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    home.db().exec(QStringLiteral("CREATE TABLE items (name TEXT)"));
    for (int i = 0; i < 120; ++i)
        home.db().exec(QStringLiteral("INSERT INTO items VALUES (?)"), {QStringLiteral("品%1").arg(i)});
    TfPrintDbList &list = printDbList();
    list._ListSetup(QStringLiteral("A4縦"), 0, nullptr, QStringLiteral("name"), QStringLiteral("SELECT * FROM items"),
                    QString(), 50, 0.8, 5, 2.3, 10, 0, 0);
    list._ListPrint();
    EXPECT_TRUE(list.printed());

    jobs.failure = QStringLiteral("プリンターエラー（LBP）");
    list._ListPrint();
    EXPECT_FALSE(list.printed());
    EXPECT_EQ(prompts.lastText(), QStringLiteral("印刷できませんでした\rプリンターエラー（LBP）"));
    // The window's "印刷" keeps the window open, its controls usable again.
    EXPECT_FALSE(list.printChosen());
    EXPECT_TRUE(list.allChoice()->isEnabled());

    // The frame test print tells the truth too.
    EXPECT_FALSE(printFrameTest(QStringLiteral("A4縦")));
    jobs.failure.clear();
    EXPECT_TRUE(printFrameTest(QStringLiteral("A4縦")));
}
