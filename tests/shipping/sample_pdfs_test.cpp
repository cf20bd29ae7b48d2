// Writes the shipping lists as PDF files into $MINORI_SAMPLE_DIR for looking at them.
#include "common/prompter.h"
#include "tools/gen/generator.h"
#include "print/print_db_list.h"
#include "print/printer_choice.h"
#include "shipping/awaiting_shipment.h"
#include "shipping/shipping_day_list.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace minori;

// Runs only when MINORI_SAMPLE_DIR is set. It fills a database with generated data, then writes
// the all-lines awaiting list and the list of the busiest planned shipping date as PDFs into that
// folder.
TEST(ShippingLists, SamplePdfs)
{
    const QString dir = qEnvironmentVariable("MINORI_SAMPLE_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "MINORI_SAMPLE_DIR not set";
    TempHome home;
    gen::Options o;
    o.customers = 80;
    o.slips = 400;
    o.products = 20;
    gen::fill(home.db(), o);
    home.db().exec(QStringLiteral("UPDATE system SET 自社名='山田農園'"));
    ScopedRecordingPrompter prompts;
    // The folder is cleared again at the end, so the setting does not outlast this test.
    setPdfOutputFolder(dir);
    TfPrintDbList &printer = printDbList();
    setUpAwaitingList(printer, awaiting::allLinesSql());
    printer._ListPrint();
    EXPECT_TRUE(printer.printed());
    // The planned date with the most lines.
    const QDate busiest = QDate::fromString(
        home.db()
            .scalar(QStringLiteral("SELECT 発送予定日 FROM djumei WHERE 発送予定日 IS NOT NULL GROUP BY 発送予定日 "
                                   "ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString()
            .left(10),
        QStringLiteral("yyyy-MM-dd"));
    // busiest is the planned date with the most lines; left(10) keeps only the yyyy-MM-dd part of
    // the stored value.
    const QList<ShippingDayLine> lines = readShippingDayLines(home.db(), busiest);
    EXPECT_GT(printShippingDay(busiest.toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("山田農園"), lines), 0);
    setPdfOutputFolder(QString());
}
