// The packing list of one shipping date with 2,000 lines among 60,000: opened on its screen
// (the grouped query and the grid), beside a raw sqlite3 read of the same day's lines with the
// same columns; and printed to a PDF file through the list printer, beside the same rows drawn
// straight onto a PDF writer.
#include "common/prompter.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "print/printer_choice.h"
#include "shipping/packing_list.h"
#include "shipping/tf_packing_list.h"
#include "store/session.h"
#include "tools/gen/generator.h"
#include "support/bench_main.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace minori;

namespace {

const QDate kDay(2026, 12, 20);
constexpr int kDayLines = 2000;

struct Home {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    Home()
    {
        setPrompter(&prompter);
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        gen::Options o;
        o.customers = 5000;
        o.slips = 20000;
        o.lines = benchEnvInt("PACKING_BENCH_LINES", 60000);
        o.today = QDate(2026, 12, 13);
        gen::fill(db, o);
        // The day's lines: every 29th line, some of them numbered by a carrier's software.
        store::Transaction tx(db);
        db.exec(QStringLiteral("UPDATE djumei SET 発送予定日=NULL WHERE 発送予定日=?"), {QStringLiteral("2026-12-20")});
        db.exec(QStringLiteral("UPDATE djumei SET 発送予定日=? WHERE rowid IN (SELECT rowid FROM djumei WHERE rowid % 29 = 0 "
                               "LIMIT ?)"),
                {QStringLiteral("2026-12-20"), kDayLines});
        db.exec(QStringLiteral("INSERT INTO dokurino (伝行No, 送り状番号, 運送会社, 取込日) SELECT 伝行No, 伝行No, ?, ? "
                               "FROM djumei WHERE 発送予定日=? AND rowid % 90 = 0"),
                {QStringLiteral("e飛伝"), QStringLiteral("2026-12-19"), QStringLiteral("2026-12-20")});
        tx.commit();
        setPdfOutputFolder(dir.filePath("pdf"));
    }
};

Home &home()
{
    static Home h;
    return h;
}

void BM_PackingListOpen(benchmark::State &state)
{
    home();
    TfPackingList screen;
    for (auto _ : state) {
        screen.showDate(kDay);
        if (screen.lineQuery().recordCount() != kDayLines)
            state.SkipWithError("wrong count");
    }
}

void BM_PackingListPrint(benchmark::State &state)
{
    home();
    TfPrintDbList &list = printDbList();
    for (auto _ : state) {
        packing::setUpPackingList(list, store::Session::data(), kDay);
        list._ListPrint();
        if (!list.printed())
            state.SkipWithError("not printed");
        QFile::remove(lastPdfPath());
    }
    state.counters["pages"] = list.pageCount();
    state.counters["peak_MB"] = peakMemoryMb();
}

const QByteArray &rawSql()
{
    static const QByteArray sql =
        QStringLiteral("SELECT d.伝行No, d.伝票No, d.行No, d.発送先名, d.品番, d.品名, d.数量, d.クール区分, n.のし種別名, "
                       "d.のし名入れ, d.包装, d.お届け希望日, d.配達時間帯 FROM djumei AS d LEFT JOIN mnoshi AS n "
                       "ON n.のし種別CODE=d.のし種別 WHERE d.発送予定日='2026-12-20' ORDER BY d.クール区分, d.伝行No")
            .toUtf8();
    return sql;
}

// The same rows drawn straight onto QPdfWriter, one text and one rule a row, 35 rows an A4
// landscape page: no print tool, no table cells.
void BM_PackingListPrint_Baseline(benchmark::State &state)
{
    home();
    sqlite3 *db = store::Session::data().handle();
    for (auto _ : state) {
        const QString path = home().dir.filePath("baseline.pdf");
        QPdfWriter w(path);
        w.setResolution(600);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageOrientation(QPageLayout::Landscape);
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        QFont f(QStringLiteral("IPAGothic"));
        f.setPixelSize(83);
        p.setFont(f);
        const double mm = 600 / 25.4;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, rawSql().constData(), -1, &st, nullptr);
        int row = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (row == 35) {
                w.newPage();
                row = 0;
            }
            QString text;
            for (int c = 0; c < 13; ++c)
                text += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))) + u' ';
            const int y = int((15 + (row + 1) * 5) * mm);
            p.drawText(QPoint(int(2 * mm), y), text);
            p.drawLine(int(0), y + int(mm), int(280 * mm), y + int(mm));
            ++row;
        }
        sqlite3_finalize(st);
        p.end();
        QFile::remove(path);
    }
}

// The same lines, columns and order read straight with sqlite3: the line table alone, sorted by
// the stored cool kind and the line key, no grouping expressions and no tracking numbers.
void BM_PackingListOpen_Raw(benchmark::State &state)
{
    home();
    sqlite3 *db = store::Session::data().handle();
    const QByteArray &sql = rawSql();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        int rows = 0;
        qint64 bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 13; ++c)
                bytes += sqlite3_column_bytes(st, c);
        }
        sqlite3_finalize(st);
        if (rows != kDayLines)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(BM_PackingListOpen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PackingListOpen_Raw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PackingListPrint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PackingListPrint_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
