// The automatic order-history print of 1,000 orderers with 5 lines each, every history one
// PDF job through the list printer, beside a baseline that reads the same lines with raw
// SQLite and writes each history's page straight with QPainter onto QPdfWriter. Goals: under
// 60 s, peak memory under 200 MB (the counter peak_mb).
#include "common/prompter.h"
#include "documents/tf_tyumon_history_auto_print.h"
#include "print/printer_choice.h"
#include "store/session.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace minori;

namespace {

// Fixture sizes: 1,000 orderers with 5 djumei lines each, so 5,000 lines in all.
// BM_HistoryAutoPrint checks printAll() against kOrderers.
constexpr int kOrderers = 1000, kLines = 5;

// Zero-pads i to eight digits, so 42 becomes 00000042 and codes sort as text in numeric order. The
// same string is used as 得意先CODE and as the slip number.
QString code(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

// A single temporary database serves both benchmarks and is filled once in the constructor. The
// prompter is installed first, so prompts raised during setup or printing are recorded.
struct Home {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    Home()
    {
        setPrompter(&prompter);
        // Opens the session inside the QTemporaryDir, so the database lives only as long as this
        // Home.
        store::Session::open(dir.path());
        setPdfOutputFolder(dir.filePath("pdf"));
        store::Database &db = store::Session::data();
        // All 7,000 inserts (1,000 mtokui, 1,000 TTYUMONSUM, 5,000 djumei) and the system update
        // run in one transaction, committed at the end.
        store::Transaction tx(db);
        // 集計期間1 and 集計期間2 span 2010, which covers the single date '2010-06-01' given to every
        // line. 注文履歴表紙同時印刷 is set to 0.
        db.exec(QStringLiteral("UPDATE system SET 集計期間1='2010-01-01', 集計期間2='2010-12-31', 注文履歴表紙同時印刷=0"));
        for (int i = 1; i <= kOrderers; ++i) {
            db.execCached(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 敬称, 電話番号) VALUES (?, ?, '様', '03-1234-5678')"),
                          {code(i), QStringLiteral("注文主%1").arg(i)});
            // Every orderer is marked '○' in 選択, with 期間注文合計 equal to i. The baseline's ORDER BY
            // 期間注文合計 DESC therefore visits orderer 1000 first and orderer 1 last.
            db.execCached(QStringLiteral("INSERT INTO TTYUMONSUM (得意先CODE, 選択, 得意先名, 期間注文合計) VALUES (?, '○', ?, ?)"),
                          {code(i), QStringLiteral("注文主%1").arg(i), i});
            for (int l = 1; l <= kLines; ++l) {
                const QString slip = code(i);
                const QString no = QStringLiteral("%1").arg(l, 2, 10, QLatin1Char('0'));
                db.execCached(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 日付, 得意先CODE, 得意先名, 送元名, 発送先名, "
                                             "送先電話, 送先郵便番号, 住所1, 住所2, 住所3, 品名, 数量) VALUES (?, ?, ?, '2010-06-01', ?, "
                                             "'注文主', '注文主', 'お届け先様', '0266-12-3456', '391-0100', '長野県諏訪郡原村', "
                                             "'中新田', '1234', '林檎 5kg', 1)"),
                              {slip + no, slip, no, code(i)});
            }
        }
        tx.commit();
    }
};

// The function-local static builds the fixture on first call and reuses it for both benchmarks, so
// setup stays out of the timed loops.
Home &home()
{
    static Home h;
    return h;
}

void clearPdfs(Home &h) { QDir(h.dir.filePath("pdf")).removeRecursively(); }

void BM_HistoryAutoPrint(benchmark::State &state)
{
    Home &h = home();
    TfTyumonHistoryAutoPrint screen;
    screen.activate();
    for (auto _ : state) {
        // printAll() returns how many histories were printed. Any count other than 1,000 marks the
        // run as an error instead of timing partial work.
        if (screen.printAll() != kOrderers)
            state.SkipWithError("not every history printed");
        // Clearing the PDFs and the recorded prompts is excluded from the timing.
        state.PauseTiming();
        clearPdfs(h);
        h.prompter.clear();
        state.ResumeTiming();
    }
    // kIsRate divides by elapsed time, so with one iteration this is 1,000 divided by the seconds
    // taken.
    state.counters["orderers_per_s"] = benchmark::Counter(double(kOrderers) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_mb"] = peakMemoryMb();
}

void BM_HistoryAutoPrint_Baseline(benchmark::State &state)
{
    Home &h = home();
    sqlite3 *db = store::Session::data().handle();
    // A4 landscape with zero margins, built once and applied to every per-orderer writer.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    QDir().mkpath(h.dir.filePath("base"));
    for (auto _ : state) {
        sqlite3_stmt *orderers = nullptr, *lines = nullptr;
        sqlite3_prepare_v2(db, "SELECT 得意先CODE FROM TTYUMONSUM WHERE 選択='○' ORDER BY 期間注文合計 DESC", -1, &orderers, nullptr);
        // Fetches one orderer's 2010 lines in 伝行No order. The three address parts are concatenated
        // into an eighth column, matching the 8 columns drawn below.
        sqlite3_prepare_v2(db,
                           "SELECT 伝行No,送元名,発送先名,送先電話,送先郵便番号,品名,数量,住所1||住所2||住所3 FROM djumei "
                           "WHERE 得意先CODE=? AND 日付>='2010-01-01' AND 日付<'2011-01-01' ORDER BY 伝行No",
                           -1, &lines, nullptr);
        while (sqlite3_step(orderers) == SQLITE_ROW) {
            const QString c = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(orderers, 0)));
            const QString path = h.dir.filePath("base/" + c + ".pdf");
            // Each orderer gets its own writer and file named after the code. p.end() finishes
            // that file before the next writer is made.
            QPdfWriter w(path);
            // At 600 dpi, the 283-pixel row height below is about 12 mm.
            w.setResolution(600);
            w.setPageLayout(page);
            QPainter p(&w);
            QFont f(QStringLiteral("IPAGothic"));
            f.setPixelSize(94);
            p.setFont(f);
            p.drawText(QPoint(236, 330), QStringLiteral("ご注文履歴     %1").arg(c));
            // SQLITE_TRANSIENT makes SQLite copy the text, because the QByteArray from toUtf8()
            // dies at the end of this statement.
            sqlite3_bind_text(lines, 1, c.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            int row = 0;
            while (sqlite3_step(lines) == SQLITE_ROW) {
                // Row n starts at 472 + n*283 pixels; for example, the fifth line (row 4) starts
                // at 1604.
                const int y = 472 + row++ * 283;
                p.drawRect(236, y, 6000, 283);
                for (int col = 0; col < 8; ++col)
                    p.drawText(QPoint(236 + col * 700, y + 120),
                               QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lines, col))));
            }
            // The reset lets the lines statement be bound to the next orderer's code. Without it,
            // the next step would not restart the query.
            sqlite3_reset(lines);
            p.end();
        }
        sqlite3_finalize(orderers);
        sqlite3_finalize(lines);
        state.PauseTiming();
        // The base folder is removed and recreated outside the timing, so each pass writes into an
        // empty folder.
        QDir(h.dir.filePath("base")).removeRecursively();
        QDir().mkpath(h.dir.filePath("base"));
        state.ResumeTiming();
    }
    state.counters["orderers_per_s"] = benchmark::Counter(double(kOrderers) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

// One iteration, i.e. one full print of 1,000 histories, per run.
BENCHMARK(BM_HistoryAutoPrint)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryAutoPrint_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
