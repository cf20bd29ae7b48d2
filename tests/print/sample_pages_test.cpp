// Writes sample pages of each kind as PDF files, into $MINORI_SAMPLE_DIR for looking at them
// (pdftoppm -png) when it is set, and checks each file for its pages.
#include "common/common_routines.h"
#include "common/prompter.h"
#include "print/print_db_list.h"
#include "print/printer_setting.h"
#include "pdf_check.h"
#include "print/printer_choice.h"
#include "print_fixture.h"
#include "temp_home.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace minori;

TEST(SamplePages, WritePdfs)
{
    TempHome home;
    // Without `MINORI_SAMPLE_DIR`, the files go to a samples folder inside the temporary home.
    const QString dir = qEnvironmentVariableIsEmpty("MINORI_SAMPLE_DIR") ? home.file("samples")
                                                                         : qEnvironmentVariable("MINORI_SAMPLE_DIR");
    QDir().mkpath(dir);
    ScopedRecordingPrompter p;
    // Every PDF below goes to this folder until the path is cleared near the end.
    setPdfOutputFolder(dir);
    TfPrintTool &tool = printTool();
    QStringList written;
    // The file the last document wrote: a new one, a whole PDF with the given pages.
    const auto expectPdf = [&](int pages, const char *what) {
        const QString pdf = lastPdfPath();
        // Each document must leave a PDF in the folder that no earlier document wrote, so a
        // repeated path points to a document that wrote nothing.
        EXPECT_TRUE(pdf.startsWith(dir) && !written.contains(pdf)) << what << ": " << pdf.toStdString();
        EXPECT_EQ(test::pdfPageCount(pdf), pages) << what << ": " << pdf.toStdString();
        written << pdf;
    };

    // Frame tests.
    for (const char16_t *layout : {u"A4縦", u"A4横", u"葉書", u"ヤマト伝票"}) {
        // Each frame test is one page long.
        printFrameTest(QString::fromUtf16(layout));
        expectPdf(1, "frame test");
    }

    // A form: areas, fitted text, a digit table with a rounded heading, pictures.
    QDir().mkpath(home.file("DataEtc"));
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::white);
    // The logo is white with a 160 × 60 blue block, leaving a 20-pixel white border.
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 180; ++x)
            logo.setPixel(x, y, qRgb(0, 128, 255));
    logo.save(home.file("DataEtc/logo.bmp"));
    // Drawing starts after `_PrnStart`, and `_DocEnd` closes the document that `expectPdf` then
    // checks.
    ASSERT_TRUE(_PrnStart(QStringLiteral("明細書")));
    tool._DocBegin();
    tool._Waku();
    tool._FontName(QStringLiteral("ＭＳ 明朝"));
    tool._TextFit(true, 10, 10, 120, 14, QStringLiteral("御請求書（明朝）"), 0.5, 0, 0);
    tool._FontName(QStringLiteral("ＭＳ ゴシック"));
    tool._TextFit(true, 10, 30, 60, 8, QStringLiteral("右寄せ ABC 123"), 0.5, 1, 1);
    tool._Locate(10, 45, 3, 6);
    tool._Print(QStringLiteral("半角 1234567890 ABCDEFGHIJ"));
    tool._Print(QStringLiteral("全角　日本語の文字列です"));
    tool._LocateRight(180, 45, 3, 6);
    tool._Print(QStringLiteral("12,345"));
    tool._Print(QStringLiteral("1,234,567"));
    // The light cyan brush stays in effect for every call up to the `setBrushColor(Qt::white)`
    // further down.
    tool.setBrushColor(kLightCyan);
    tool._HyoSet(10, 70, 0.5, 8, 0.6, 0.2, 0.5, 0.5, 4, QStringLiteral("8,12:1:0,12:1:2"));
    tool._HyoRowFill(0);
    tool._HyoColFill(0);
    tool._HyoWaku();
    tool._HyoText(0, 0, QStringLiteral("品名"));
    tool._HyoText(0, 1, QStringLiteral("    金額"));
    tool._HyoText(1, 0, QStringLiteral("りんご"));
    tool._HyoText(1, 1, QStringLiteral("     1234567"));
    tool._HyoText(1, 2, QStringLiteral("   1234567.89"));
    tool._HyoRowBox(3);
    tool.setBrushColor(Qt::white);
    tool._RoundRect(10, 120, 60, 140, 6, 6);
    tool._Arc(70, 120, 90, 140, 90, 130, 80, 120);
    tool._Pict(100, 115, 40, 0, QStringLiteral("logo.bmp"));
    tool._TextXY(105, 120, QStringLiteral("絵の上の文字"));
    tool._AriaSet(100, 150, 80, 40);
    // The frame and text between `_AriaChg(0)` and `_AriaChg(-1)` go to the area set just above.
    tool._AriaChg(0);
    tool._Waku();
    tool._TextXY(2, 2, QStringLiteral("サブエリア(0,0)"));
    tool._AriaChg(-1);
    tool._DocEnd();
    expectPdf(1, "form");

    // A list of three pages.
    home.db().exec("CREATE TABLE items (no INTEGER, name TEXT, amount INTEGER)");
    // These 120 rows must fill exactly three pages.
    for (int i = 1; i <= 120; ++i)
        home.db().exec("INSERT INTO items VALUES (?, ?, ?)", {i, QStringLiteral("商品名その%1").arg(i), i * 12345});
    TfPrintDbList &list = printDbList();
    list._ListSetup("A4縦", 0,
                    [](int page, int pages) {
                        printTool()._FontSize(5);
                        printTool()._TextXY(0, 0, QStringLiteral("商品マスター        %1      %2/%3")
                                                      .arg(NowText().left(16)).arg(page).arg(pages));
                    },
                    "$LNO:No:4:F:0:N,name:品名:24,amount:  金額:10:F:0:C,amount:金額T:10:F:0:T,$SPC:備考:8",
                    "SELECT * FROM items ORDER BY no", QString(), 50, 0.8, 5, 2.3, 10, 0, 0);
    list._ListPrint();
    expectPdf(3, "list of 120 rows");

    // Design mode: a postcard page as the preview shows it.
    home.db().exec("UPDATE printer SET 設計画面表示=1 WHERE 名称='葉書'");
    // The presenter saves the preview as a PNG instead of showing it. It is cleared again after
    // the document ends.
    tool.setPagePresenter([&](const QImage &page, const QImage &) { page.save(dir + "/preview_hagaki.png"); });
    ASSERT_TRUE(_PrnStart(QStringLiteral("葉書")));
    tool._DocBegin();
    tool._Waku();
    tool._FontSize(8);
    tool._TextXY(10, 10, QStringLiteral("〒123-4567 はがき"));
    tool._DocEnd();
    tool.setPagePresenter({});
    setPdfOutputFolder(QString());
    // The design preview is a picture of the page with something drawn on it.
    QImage preview(dir + "/preview_hagaki.png");
    ASSERT_FALSE(preview.isNull());
    bool drawn = false;
    // Every second pixel is scanned until a dark one is found; finding one shows that something
    // was drawn.
    for (int y = 0; y < preview.height() && !drawn; y += 2)
        for (int x = 0; x < preview.width() && !drawn; x += 2)
            drawn = qGray(preview.pixel(x, y)) < 128;
    EXPECT_TRUE(drawn);

    // These metrics are printed as diagnostic output only; nothing is asserted about them.
    QFont f(substituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    f.setPixelSize(100);
    QFontMetricsF fm(f);
    std::printf("IPAGothic at 100px: ascent %.2f descent %.2f height %.2f; 'A' %.2f '日' %.2f\n", fm.ascent(),
                fm.descent(), fm.height(), fm.horizontalAdvance('A'), fm.horizontalAdvance(QStringLiteral("日")));
}
