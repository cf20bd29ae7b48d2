// A 10,000-row list printed to a PDF file through the list printer (200 pages of 50 rows),
// beside a baseline that draws the same cells straight onto QPdfWriter with QPainter, and the
// list printer on a recording surface (the arithmetic without rendering). Reports pages per
// second and the process's peak memory.
#include "common/prompter.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "print/printer_choice.h"
#include "print/recording_surface.h"
#include "store/session.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>

using namespace minori;

namespace {

// Ten thousand rows at fifty per page makes the 200 pages counted at 76, where integer division
// means kRows must stay a multiple of kPerPage for the rate to be exact.
constexpr int kRows = 10000;
constexpr int kPerPage = 50;
// The number after each heading is the width that the baselines pad to at 104 and 149: 8 for code,
// 30 for name, 8 for price, 5 for quantity and 10 for amount, with 5 for the line number column.
const QString kColumns = QStringLiteral("$LNO:No:5:F:0:N,code:コード:8,name:品名:30,price:単価:8:F:0:C,qty:数量:5:F:0:T,"
                                        "amount:金額:10:F:0:C");
// Codes are zero-padded to eight digits, so ordering this text column gives numeric order.
const QString kSql = QStringLiteral("SELECT * FROM items ORDER BY code");

// Built once per process, it holds the database and the PDF folder in one temporary directory that
// is removed when the process exits.
struct Home {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    Home()
    {
        // The prompter is installed before the session opens, so any prompt raised during setup
        // also goes to it.
        setPrompter(&prompter);
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        db.exec("CREATE TABLE items (code TEXT, name TEXT, price INTEGER, qty INTEGER, amount INTEGER)");
        // One transaction wraps all 10,000 inserts, so they are committed together at 48 rather
        // than one by one.
        store::Transaction tx(db);
        for (int i = 0; i < kRows; ++i) {
            // The price stays between 300 and 9999 and the quantity between 1 and 12; for example,
            // i=1 gives price 337, quantity 2 and amount 674.
            const int price = 300 + (i * 37) % 9700, qty = 1 + i % 12;
            // The code is i padded to eight digits (42 becomes "00000042"), and the names repeat
            // every 50 rows.
            db.execCached("INSERT INTO items VALUES (?, ?, ?, ?, ?)",
                          {QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                           QStringLiteral("特選りんご詰め合わせ %1号").arg(i % 50), price, qty, price * qty});
        }
        tx.commit();
        setPdfOutputFolder(dir.filePath("pdf"));
    }
};

// The function-local static builds the fixture on first call only, and every benchmark then shares
// it.
Home &home()
{
    static Home h;
    return h;
}

// This is the page header callback handed to _ListSetup; it draws "page/pages" at the origin in
// font size 5.
void header(int page, int pages)
{
    printTool()._FontSize(5);
    printTool()._TextXY(0, 0, QStringLiteral("商品一覧        %1/%2").arg(page).arg(pages));
}

void BM_ListToPdf(benchmark::State &state)
{
    // Calling this before the loop keeps the one-time database build out of the timing.
    home();
    TfPrintDbList &list = printDbList();
    for (auto _ : state) {
        // Setup runs inside the timed loop, so each iteration measures setup and printing
        // together.
        list._ListSetup("A4縦", 0, header, kColumns, kSql, QString(), kPerPage, 0.8, 5, 2.3, 10, 0, 0);
        list._ListPrint();
        // A failed print flags the benchmark, but the loop keeps running.
        if (!list.printed())
            state.SkipWithError("not printed");
        // Each finished PDF is deleted inside the timed loop, so deletion is part of the measured
        // time.
        QFile::remove(lastPdfPath());
    }
    const int pages = kRows / kPerPage;
    // kIsRate divides by elapsed time; for example, 3 iterations of 200 pages in 6 s gives 100
    // pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMemoryMb();
}

// The same cells drawn straight with QPainter, one drawText per character cell, no print tool.
void BM_ListToPdf_Baseline(benchmark::State &state)
{
    home();
    for (auto _ : state) {
        const QString path = home().dir.filePath("baseline.pdf");
        QPdfWriter w(path);
        // At 600 dpi one millimetre is 600/25.4 ≈ 23.62 device units, which is the mm factor at
        // 96.
        w.setResolution(600);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        QFont f(QStringLiteral("IPAGothic"));
        // 94 pixels at 600 dpi is about 4 mm of text height.
        f.setPixelSize(94);
        p.setFont(f);
        store::Statement st = store::Session::data().prepare(kSql);
        const double mm = 600 / 25.4;
        int row = 0;
        while (st.step()) {
            // The page break comes before the 51st row is drawn and never after the last, so
            // 10,000 rows give exactly 200 pages.
            if (row == kPerPage) {
                w.newPage();
                row = 0;
            }
            // Row 0 sits at 25 mm (590 units), and each following row is 5 mm lower.
            const int y = int((20 + (row + 1) * 5) * mm);
            // Negative widths left-align the code and name, while positive widths right-align the
            // three numbers.
            const QString cells = QStringLiteral("%1%2%3%4%5").arg(st.value(0).toString(), -8)
                                      .arg(st.value(1).toString(), -30).arg(st.value(2).toInt(), 8)
                                      .arg(st.value(3).toInt(), 5).arg(st.value(4).toInt(), 10);
            int x = 0;
            for (const QChar c : cells) {
                if (c != u' ')
                    p.drawText(QPoint(int((10 + x * 2.3) * mm), y), QString(c));
                // ASCII characters take one 2.3 mm cell and others take two; a name starting at
                // cell 8 is drawn at 10 + 8 × 2.3 = 28.4 mm.
                x += c.unicode() < 0x80 ? 1 : 2;
            }
            // A rule from 10 mm to 180 mm runs under every row.
            p.drawLine(int(10 * mm), y, int(180 * mm), y);
            ++row;
        }
        p.end();
        QFile::remove(path);
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(kRows / kPerPage) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMemoryMb();
}

void BM_ListToRecording(benchmark::State &state)
{
    home();
    // Every print job in this benchmark gets a RecordingSurface; no printed() check or file
    // removal is needed.
    setSurfaceFactory([](const PrintJobSpec &) { return std::make_unique<RecordingSurface>(); });
    TfPrintDbList &list = printDbList();
    for (auto _ : state) {
        list._ListSetup("A4縦", 0, header, kColumns, kSql, QString(), kPerPage, 0.8, 5, 2.3, 10, 0, 0);
        list._ListPrint();
    }
    // The factory set above is cleared after the loop so that it does not stay in place for
    // benchmarks that run later.
    setSurfaceFactory({});
    state.counters["pages_per_s"] = benchmark::Counter(double(kRows / kPerPage) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMemoryMb();
}

// Baseline of the recording: the same rows read and their cells laid out as text, with no
// print tool and no surface.
void BM_ListToRecording_Baseline(benchmark::State &state)
{
    home();
    for (auto _ : state) {
        store::Statement st = store::Session::data().prepare(kSql);
        qint64 n = 0;
        int line = 0;
        while (st.step()) {
            // ++line numbers the rows from 1 to 10,000 for the five-wide line number column.
            const QString cells = QStringLiteral("%1%2%3%4%5%6").arg(++line, 5).arg(st.value(0).toString(), -8)
                                      .arg(st.value(1).toString(), -30).arg(st.value(2).toInt(), 8)
                                      .arg(st.value(3).toInt(), 5).arg(st.value(4).toInt(), 10);
            n += cells.size();
        }
        // Only the character count n is kept; DoNotOptimize stops the formatting from being
        // dropped.
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

// Each of the four benchmarks runs exactly three passes.
BENCHMARK(BM_ListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListToPdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListToRecording)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListToRecording_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
