// The import screen driven as the user works it: reading a file with the progress bar and the
// stop button, the views, editing a row and its result, deleting, and the transfer.
#include "common/prompter.h"
#include "import/tf_import.h"
#include "import/timport_postal.h"
#include "import_fixture.h"
#include "typed_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace minori;

namespace {
QString u8(const char *t) { return QString::fromUtf8(t); }
}

TEST(TfImport, TheStopButtonAnswersWhileAFileIsReadAndKeepsTheRowsRead)
{
    ImportHome home;
    QString text;
    for (int i = 1; i <= 3000; ++i)
        text += QStringLiteral("顧客%1,,0%2\r\n").arg(i).arg(i);
    const QString path = home.writeSjis(QStringLiteral("big.csv"), text);
    ScopedRecordingPrompter prompts;
    TfImport screen;
    screen.show();
    screen.chooseCsvFile = [path] { return path; };
    int maxShown = 0;
    bool stopVisible = false, gridDisabled = false;
    screen.afterLineRead = [&](int done) {
        maxShown = std::max(maxShown, screen.progressBar()->value());
        if (done == 1000) {
            stopVisible = screen.stopButton()->isVisible();
            gridDisabled = !screen.grid()->isEnabled() && !screen.command(u8("修正"))->isEnabled() &&
                           !screen.command(u8("閉じる"))->isEnabled();
            screen.stopButton()->click();   // the user presses 停止 ...
            prompts.answer(false);          // ... and goes on at the question
        }
        if (done == 2000)
            screen.stopButton()->click();   // ... and then stops
    };
    screen.readCsv();
    EXPECT_TRUE(stopVisible);
    EXPECT_TRUE(gridDisabled);
    EXPECT_EQ(screen.progressBar()->maximum(), 3000);
    EXPECT_GT(maxShown, 0);
    // This folder has no postal dictionary: the end of the reading says so, once.
    EXPECT_EQ(prompts.texts(), (QStringList{u8("中止? ｷｬﾝｾﾙで再開"), u8("中止? ｷｬﾝｾﾙで再開"),
                                            u8("OK\r") + PostalDictionaryMissingMessage()}));
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 2000);
    EXPECT_FALSE(screen.stopButton()->isVisible());
    EXPECT_TRUE(screen.grid()->isEnabled());
    EXPECT_TRUE(screen.command(u8("修正"))->isEnabled());
    EXPECT_EQ(screen.query().recNo(), 2000);   // on the last row read
    EXPECT_TRUE(screen.countLabel()->text().startsWith(u8("全件数=2,000\nNG件数=0")));
}

TEST(TfImport, RowsAreReviewedCorrectedMarkedAndTakenIn)
{
    ImportHome home;
    const QString path = home.writeSjis(QStringLiteral("r.csv"),
                                        u8("長い名前長い名前長い名前長い名前長い名前長い名前,ﾅｶﾞｲ,,,,,\r\n"
                                           "山田次郎,,03-1111-2222,,,,\r\n"
                                           "普通,,,,,,\r\n"));
    ScopedRecordingPrompter prompts;
    TfImport screen;
    screen.show();
    screen.chooseCsvFile = [path] { return path; };
    screen.readCsv();
    EXPECT_TRUE(prompts.lastText().contains(u8("重複の可能性: 1件"))) << prompts.lastText().toStdString();

    screen.showView(TfImport::NotFitting);
    EXPECT_EQ(screen.query().recordCount(), 1);
    screen.showView(TfImport::Duplicates);
    EXPECT_EQ(screen.query().recordCount(), 1);
    EXPECT_EQ(screen.query().field(u8("得意先名")).asString(), u8("山田次郎"));

    // The long name corrected and marked ○ by hand; the long value stays as read beside it.
    screen.showView(TfImport::NotFitting);
    screen.doEdit();
    auto *name = qobject_cast<QLineEdit *>(screen.fieldWidget(u8("得意先名")));
    ASSERT_NE(name, nullptr);
    name->setText(u8("長い名前"));
    screen.setResult(true);
    ASSERT_TRUE(screen.doPost());
    EXPECT_EQ(home.cell(1, u8("得意先名")), u8("長い名前"));
    EXPECT_EQ(home.cell(1, u8("結果")), u8("○"));
    EXPECT_EQ(home.cell(1, u8("得意先名KC")), u8("×"));
    EXPECT_TRUE(screen.countLabel()->text().contains(u8("NG件数=0")));

    // The duplicate deleted after its question.
    screen.showView(TfImport::Duplicates);
    prompts.clear();
    screen.doDelete();
    EXPECT_EQ(prompts.texts(), QStringList{u8("山田次郎 を削除します")});
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 2);

    prompts.clear();
    screen.transferToMaster();
    EXPECT_EQ(prompts.texts(), (QStringList{u8("中間ファイルから顧客マスターへ取り込み\r(分類CODEの指定なし)"), u8("OK")}));
    EXPECT_EQ(home.text(QStringLiteral("SELECT group_concat(得意先名) FROM (SELECT 得意先名 FROM mtokui WHERE 得意先CODE>'00000002' ORDER BY 1)")),
              u8("普通,長い名前"));
    EXPECT_FALSE(screen.isVisible());   // the screen closes after the transfer

    // Emptying timport is its own command.
    screen.show();
    prompts.clear();
    screen.clearTimport();
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 0);
    EXPECT_EQ(prompts.texts(), (QStringList{u8("中間ファイルを消去しますか?"), u8("OK")}));
}

TEST(TfImport, ARefusedFileIsToldAndChangesNothing)
{
    ImportHome home;
    const QString path = home.write(QStringLiteral("bin.csv"), QByteArray(3000, '\x01') + QByteArray(10, '\0'));
    ScopedRecordingPrompter prompts;
    TfImport screen;
    screen.show();
    screen.chooseCsvFile = [path] { return path; };
    screen.readCsv();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.lastText().startsWith(u8("ファイルがオープンできません\r"))) << prompts.lastText().toStdString();
    EXPECT_EQ(home.count(QStringLiteral("SELECT COUNT(*) FROM timport")), 0);
    EXPECT_TRUE(screen.commandButton(u8("CSVを中間ファイルへ取込"))->isEnabled());
}

// A code filled from the address is marked in the grid, beside the code.
TEST(TfImport, TheGridShowsWhichPostalCodesWereFilled)
{
    ImportHomeOn<TypedHome> home;
    const QString path = home.writeSjis(QStringLiteral("p.csv"), u8("丸の内商店,,,,東京都千代田区丸の内1-1,,\r\n"
                                                                     "上野一郎,,,110-0007,東京都台東区上野公園5-2,,\r\n"));
    ScopedRecordingPrompter prompts;
    TfImport screen;
    screen.show();
    screen.chooseCsvFile = [path] { return path; };
    screen.readCsv();
    EXPECT_EQ(prompts.texts(), (QStringList{u8("OK\r住所から郵便番号を補完: 1件（郵便番号補完が○の行）")}));
    QAbstractItemModel *model = screen.grid()->model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == u8("郵便番号補完"))
            column = c;
    ASSERT_GE(column, 0);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, column).data().toString(), u8("○"));
    EXPECT_EQ(model->index(0, column - 1).data().toString(), u8("100-0005"));
    EXPECT_EQ(model->index(1, column).data().toString(), QString());

    // Editing the row elsewhere keeps the mark; typing over the filled code takes it away.
    screen.doEdit();
    qobject_cast<QLineEdit *>(screen.fieldWidget(u8("住所2")))->setText(u8("丸の内ビル"));
    ASSERT_TRUE(screen.doPost());
    EXPECT_EQ(home.cell(1, u8("郵便番号補完")), u8("○"));
    screen.query().first();    // the post went on to the next row
    screen.doEdit();
    qobject_cast<QLineEdit *>(screen.fieldWidget(u8("郵便番号")))->setText(QStringLiteral("100-0006"));
    ASSERT_TRUE(screen.doPost());
    EXPECT_EQ(home.cell(1, u8("郵便番号")), QStringLiteral("100-0006"));
    EXPECT_EQ(home.cell(1, u8("郵便番号補完")), QString());
}
