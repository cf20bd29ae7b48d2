// Writes a postcard, a sheet of address labels (with the developers' test sheet), a cover
// letter with its message and a two-page order history as PDF files into $MINORI_SAMPLE_DIR,
// for looking at them (pdftoppm -png). Skipped when the variable is not set.
#include "documents/atena_print.h"
#include "documents/hagaki_print.h"
#include "documents/order_history.h"
#include "documents/osasoi_print.h"
#include "customer_documents_fixture.h"
#include "print/printer_choice.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

TEST(CustomerDocumentsSamples, WritePdfs)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    // The whole test is skipped unless a target folder is given.
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    CustomerDocsHome home;
    ScopedRecordingPrompter p;
    // Print jobs are written as PDF files into dir; lastPdfPath() then names the latest one.
    setPdfOutputFolder(dir);
    // keep moves the most recent PDF to dir/name.pdf. The old target is removed first because
    // QFile::rename does not overwrite an existing file.
    auto keep = [&](const QString &name) {
        const QString pdf = lastPdfPath();
        ASSERT_FALSE(pdf.isEmpty()) << name.toStdString();
        const QString target = dir + u'/' + name + QStringLiteral(".pdf");
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(pdf, target)) << pdf.toStdString();
    };
    QStringList codes;
    // Ten customers fill a sheet with the two skipped labels. Customer 2 gets a null honorific,
    // stored as NULL, so one label shows a name without 様.
    for (int i = 1; i <= 10; ++i) {
        codes << home.code(i);
        home.customer(home.code(i), QStringLiteral("実里　花子%1").arg(i), i == 2 ? QString() : QStringLiteral("様"));
    }
    // One message row, marked selected with ○, supplies the cover letter's text.
    home.db().exec(QStringLiteral("INSERT INTO dhistbun (文番号, 選択, タイトル, 文) VALUES ('00001', '○', '秋', ?)"),
                   {QStringLiteral("拝啓　実りの秋を迎え、皆様にはお健やかにお過ごしのことと存じます。\r\n"
                                   "昨年ご注文いただいた贈り先の一覧をお送りします。\r\n今年のご注文に、どうぞご利用ください。")});
    ASSERT_TRUE(HagakiPrint(home.code(1)));
    keep(QStringLiteral("postcard"));
    // Skips two labels, so the sheet shows empty places before the first customer.
    p.answerText(QStringLiteral("2"));
    ASSERT_TRUE(AtenaPrint(nullptr, codes));
    keep(QStringLiteral("labels"));
    ASSERT_TRUE(testPrintAtena());
    keep(QStringLiteral("labels-test"));
    ASSERT_TRUE(OsasoiPrint(home.code(1), true));
    keep(QStringLiteral("cover-letter"));
    // Fifteen order lines for customer 1, each with its own line number, so the order history runs
    // onto a second page.
    for (int i = 1; i <= 15; ++i)
        home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 日付, 得意先CODE, 送元名, 発送先名, 送先電話, 送先郵便番号, "
                                      "住所1, 住所2, 住所3, 品名, 数量) VALUES (?, '00000001', ?, '2010-01-05', ?, '実里　花子', ?, "
                                      "'0266-12-3456', '391-0100', '長野県諏訪郡原村', '中新田', '1234-5', 'りんご 5kg 秀', 2)"),
                       {QStringLiteral("00000001%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                        home.code(1), QStringLiteral("贈り先%1様").arg(i)});
    // The collection period includes the lines' date of 2010-01-05, so the history finds them.
    home.db().exec(QStringLiteral("UPDATE system SET 集計期間1='2010-01-01', 集計期間2='2010-12-31'"));
    ASSERT_TRUE(HistoryPrint(home.code(1)));
    keep(QStringLiteral("history"));
}
