/*
 * Drives the print screens as a user would. The printer setting screen, the paper design screen,
 * the print tool window and the preview window are built over a temporary program folder and
 * worked through their public slots. A recording prompter answers the questions, and RecordingJobs
 * catches any print job. Results are checked in what the screens show, in the prompts, in the
 * printer table and in the stored settings. Screen pictures are saved only when MINORI_SAMPLE_DIR
 * is set, so the tests run the same without it.
 */
#include "common/common_routines.h"
#include "common/prompter.h"
#include "print/preview_window.h"
#include "print/print_tool_window.h"
#include "print/printer_design_screen.h"
#include "print/printer_setting.h"
#include "print/printer_setting_screen.h"
#include "print_fixture.h"
#include "temp_home.h"
#include "typing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace minori;

namespace {
// Saves the widget's picture as name.png in MINORI_SAMPLE_DIR, and does nothing when that variable
// is unset or empty.
void grabTo(QWidget &w, const char *name)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}
} // namespace

TEST(PrinterSettingScreen, AdjustmentsChoiceAndFrameTest)
{
    TempHome home;
    ScopedRecordingPrompter p;
    test::RecordingJobs jobs;
    TfPrinterSetting s;
    s.show();
    grabTo(s, "printer_setting");
    EXPECT_EQ(s.windowTitle(), QStringLiteral("プリンター設定"));
    // In browse mode 新規 is hidden and 枠テスト印刷 is shown. doNew then leaves the mode at browse.
    EXPECT_FALSE(s.commandButton(QStringLiteral("新規"))->isVisibleTo(&s));
    EXPECT_TRUE(s.commandButton(QStringLiteral("枠テスト印刷"))->isVisibleTo(&s));

    ASSERT_TRUE(s.query().locateExact(QStringLiteral("名称"), QStringLiteral("A4縦")));
    s.doNew();   // rows are not added here
    EXPECT_EQ(s.mode(), ModeBrowse);
    // Edit mode hides the frame-test button.
    s.doEdit();
    EXPECT_FALSE(s.commandButton(QStringLiteral("枠テスト印刷"))->isVisibleTo(&s));
    auto *left = qobject_cast<QLineEdit *>(s.fieldWidget(QStringLiteral("左余白調整")));
    ASSERT_NE(left, nullptr);
    // Typed as a user types: letters are not taken, "-" on the way to "-1.5" is held without
    // a word until the row is posted, and then it is a message at the field.
    retype(left, QStringLiteral("abc"));
    EXPECT_EQ(left->text(), QString());
    typeText(left, QStringLiteral("-"));
    EXPECT_EQ(left->text(), QStringLiteral("-"));
    // Posting with only "-" in the field fails and stays in edit mode, with focus put back on the
    // field.
    EXPECT_FALSE(s.doPost());
    EXPECT_EQ(s.mode(), ModeEdit);
    EXPECT_EQ(p.lastText(), QStringLiteral("左余白調整には数値を入力してください。"));
    EXPECT_EQ(s.focusWidget(), left);
    // typeText appends, so the field now reads -1.5, which the post stores as leftAdjust.
    typeText(left, QStringLiteral("1.5"));
    ASSERT_TRUE(s.doPost());
    EXPECT_DOUBLE_EQ(readPrinterLayout(QStringLiteral("A4縦"))->leftAdjust, -1.5);

    // The frame test asks first and prints at margin plus adjustment.
    p.clear();
    // answer(false) declines the confirmation, so no job is made. answer(true) then lets exactly
    // one job through.
    p.answer(false);
    s.printFrame();
    EXPECT_TRUE(jobs.specs.isEmpty());
    p.answer(true);
    s.printFrame();
    EXPECT_EQ(p.texts().first(), QStringLiteral("枠のテスト印刷をおこないます"));
    ASSERT_EQ(jobs.specs.size(), 1);
    // The first line starts at trunc(8.5 mm × 600 / 25.4) = trunc(200.79) = 200 device units. 8.5
    // is the margin plus the -1.5 adjustment just stored, so the layout's margin here is 10 mm.
    EXPECT_EQ(jobs.log->ofKind(RecordedOp::Kind::Line).at(0).v[0], int(8.5 * 600 / 25.4));

    // "設定" asks, then stores what the setup dialog chose.
    struct Choose : PrinterDialogs {
        bool setupDialog(const QString &, PrinterChoice &c) override
        {
            c.name = pdfPrinterName();
            return true;
        }
    } choose;
    setPrinterDialogs(&choose);
    p.clear();
    s.chooseCurrentPrinter();
    // The dialogs are set back to null right after the call, so nothing later uses this local
    // object.
    setPrinterDialogs(nullptr);
    EXPECT_EQ(p.texts().first(), QStringLiteral("A4縦 のプリンター設定をおこないます"));
    EXPECT_TRUE(ReadRegistryText("PRINTER", "A4縦", "").contains(pdfPrinterName()));
    s.reject();
}

TEST(PrinterDesignScreen, ModeSwitchesActOnEveryRow)
{
    TempHome home;
    ScopedRecordingPrompter p;
    TfPrinterDesin s;
    s.show();
    grabTo(s, "printer_design");
    EXPECT_EQ(s.windowTitle(), QStringLiteral("プリンター用紙設計"));
    // One row is put in design mode first. After designMode, the two counts below match, so every
    // row has 設計画面表示=1.
    home.db().exec("UPDATE printer SET 設計画面表示=1 WHERE 名称='葉書'");
    s.designMode();
    EXPECT_EQ(p.lastText(), QStringLiteral("全プリンター設定を\r★設計モード★に設定しました"));
    EXPECT_EQ(home.db().scalar("SELECT COUNT(*) FROM printer WHERE 設計画面表示=1").toInt(),
              home.db().scalar("SELECT COUNT(*) FROM printer").toInt());
    s.normalMode();
    EXPECT_EQ(p.lastText(), QStringLiteral("全プリンター設定を\r通常モードに設定しました"));
    EXPECT_EQ(home.db().scalar("SELECT COUNT(*) FROM printer WHERE 設計画面表示<>0").toInt(), 0);
    s.dialogOn();
    EXPECT_EQ(home.db().scalar("SELECT COUNT(*) FROM printer WHERE 印刷時ダイアログ表示=0").toInt(), 0);
    s.dialogOff();
    EXPECT_EQ(p.lastText(), QStringLiteral("全プリンター設定を\r印刷時ダイアログ表示無しに設定しました"));

    // A picture chosen while editing goes in without its folder.
    ASSERT_TRUE(s.query().locateExact(QStringLiteral("名称"), QStringLiteral("葉書")));
    s.doEdit();
    // setPictureName gets a full path; only the file name goes into the row.
    s.setPictureName(QStringLiteral("/somewhere/DataEtc/hagaki.jpg"));
    ASSERT_TRUE(s.doPost());
    EXPECT_EQ(readPrinterLayout(QStringLiteral("葉書"))->pictureName, QStringLiteral("hagaki.jpg"));

    // Names are unique.
    p.clear();
    // A new row named like an existing layout is refused on post. doCancel drops it, and the
    // cursor is put back on 葉書 before the delete.
    s.doNew();
    qobject_cast<QLineEdit *>(s.fieldWidget(QStringLiteral("名称")))->setText(QStringLiteral("A4縦"));
    EXPECT_FALSE(s.doPost());
    EXPECT_EQ(p.lastText(), QStringLiteral("同じ名称の用紙があります"));
    s.doCancel();
    ASSERT_TRUE(s.query().locateExact(QStringLiteral("名称"), QStringLiteral("葉書")));

    // Deleting asks with the name; a document then finds no layout.
    p.clear();
    p.answer(true);
    s.doDelete();
    EXPECT_EQ(p.texts().first(), QStringLiteral("葉書 削除"));
    // With the row deleted, _PrnStart for 葉書 fails, and its message names the layout.
    EXPECT_FALSE(_PrnStart(QStringLiteral("葉書")));
    EXPECT_EQ(p.lastText(), QStringLiteral("プリンターの設定がありません[葉書]"));
    s.reject();
}

TEST(PrintToolWindow, TableTestAndPrinterInfo)
{
    TempHome home;
    test::RecordingJobs jobs;
    TfPrintToolWindow w;
    // tableTest fills the memo with 15 lines of numbers written with six decimals; the test checks
    // the first, sixth and last.
    w.tableTest();
    const QStringList lines = w.tableMemo()->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], QStringLiteral("101.000000"));
    EXPECT_EQ(lines[5], QStringLiteral("203.000000"));
    EXPECT_EQ(lines[14], QStringLiteral("0.000000"));
    w.showPrinterInfo();
    const QStringList info = w.infoMemo()->toPlainText().split(u'\n');
    ASSERT_EQ(info.size(), 5);
    // The second line reports the 600 dpi of the recording surface made by RecordingJobs.
    EXPECT_EQ(info[1], QStringLiteral("DPI-X=600 (LOGPIXELSX)"));
    EXPECT_TRUE(info[3].startsWith(QStringLiteral("物理的印刷不可　水平=")));
    grabTo(w, "fprinttool");
}

TEST(PreviewWindow, FifthSizeZoomAndBackground)
{
    // A 400 × 600 page, red in its left half (x below 200) and white in the rest.
    QImage page(400, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 200; ++x)
            page.setPixel(x, y, qRgb(255, 0, 0));
    QImage form(4, 4, QImage::Format_RGB32);
    form.fill(qRgb(0, 255, 255));
    TfPrintPrevew w;
    w.setPage(page, form);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("プレビュー"));
    // The page is shown at a fifth of its size, 80 × 120. zoomIn doubles that to 160 × 240, and
    // two zoomOut calls halve it twice to 40 × 60.
    EXPECT_EQ(w.displaySize(), QSize(80, 120));
    w.zoomIn();
    EXPECT_EQ(w.displaySize(), QSize(160, 240));
    w.zoomOut();
    w.zoomOut();
    EXPECT_EQ(w.displaySize(), QSize(40, 60));
    const QImage shown = w.displayed();
    // At 40 × 60 the red half is x below 20. Pixel (5, 30) is red over the cyan form, and pixel
    // (35, 30) is white.
    EXPECT_EQ(shown.pixel(5, 30), qRgb(0, 0, 0));        // red AND cyan
    EXPECT_EQ(shown.pixel(35, 30), qRgb(0, 255, 255));   // white shows the form
    grabTo(w, "preview");
}

// A picture mode the list does not offer (an older edition's, an import's) is shown and kept
// when the row is changed and posted; number fields take only numbers.
TEST(PrinterDesignScreen, StoredPictureModeOutsideTheListIsKept)
{
    TempHome home;
    ScopedRecordingPrompter p;
    // The mode is written straight into the table before the screen opens, so the combo gets it
    // from the stored row.
    home.db().exec("UPDATE printer SET 設計画面画像MODE='拡大' WHERE 名称='葉書'");
    TfPrinterDesin s;
    s.show();
    ASSERT_TRUE(s.query().locateExact(QStringLiteral("名称"), QStringLiteral("葉書")));
    auto *mode = qobject_cast<QComboBox *>(s.fieldWidget(QStringLiteral("設計画面画像MODE")));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentText(), QStringLiteral("拡大"));
    s.doEdit();
    auto *width = qobject_cast<QLineEdit *>(s.fieldWidget(QStringLiteral("用紙横")));
    ASSERT_NE(width, nullptr);
    // retype drops the letter, so the field holds 148.5.
    retype(width, QStringLiteral("1x48.5"));
    EXPECT_EQ(width->text(), QStringLiteral("148.5"));
    ASSERT_TRUE(s.doPost());
    EXPECT_EQ(home.db().scalar("SELECT 設計画面画像MODE FROM printer WHERE 名称='葉書'").toString(), QStringLiteral("拡大"));
    EXPECT_DOUBLE_EQ(home.db().scalar("SELECT 用紙横 FROM printer WHERE 名称='葉書'").toDouble(), 148.5);
    // Neither the kept mode nor the number field raised any prompt.
    EXPECT_TRUE(p.texts().isEmpty());
    s.reject();
}
