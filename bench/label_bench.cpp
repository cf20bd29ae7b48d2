// 1,000 Yamato labels to PDF, one job and one file each as the label screen prints them,
// beside a baseline that draws exactly the same characters at the same device points straight
// onto QPdfWriter with QPainter (no printer row, no layout table, no print tool).
//
// The label screen's list on 300,000 order lines of which 10,000 wait for labels: opening it
// (picks cleared, the waiting lines listed, the first screenful read, the count) and picking a
// line (saved; the count follows without scanning), each beside the same statements on raw SQLite.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
#include "documents/label_dispatch.h"
#include "print/print_tool.h"
#include "print/printer_choice.h"
#include "print/recording_surface.h"
#include "store/session.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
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

// Number of labels per round, and the number recorded for the baseline.
constexpr int kLabels = 1000;

// Each label varies its recipient name and address by i and cycles its sender through 97 names;
// i=0 gets slip reference "1-01". Time slot and amount are set to zero.
OkurijouData labelData(int i)
{
    OkurijouData d = OkurijouData::testValues();
    d.recipientName = QStringLiteral("お届け先　様%1").arg(i);
    d.recipientAddress1 = QStringLiteral("長野県諏訪郡原村%1番地").arg(i);
    d.senderName = QStringLiteral("ご依頼主%1").arg(i % 97);
    d.slipReference = QStringLiteral("%1-01").arg(i + 1);
    d.timeSlot = 0;
    d.amount = 0;
    return d;
}

// On first use, prints every label once to a recording surface to capture what it draws, then
// fills the order lines for the list benchmarks.
struct Home {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    QList<Recording> recorded;   // what each label draws, for the baseline
    Home()
    {
        setPrompter(&prompter);
        store::Session::open(dir.path());
        setPdfOutputFolder(dir.filePath("pdf"));
        auto log = std::make_shared<Recording>();
        // The factory holds `log` by reference and gives each job a fresh Recording, so each
        // label's drawing operations are copied out after its print.
        setSurfaceFactory([&log](const PrintJobSpec &) {
            log = std::make_shared<Recording>();
            return std::make_unique<RecordingSurface>(600, 600, 0, 0, log);
        });
        TfPrnYamato yamato;
        for (int i = 0; i < kLabels; ++i) {
            yamato.clear();
            yamato.fill(labelData(i));
            yamato.print();
            recorded.append(*log);
        }
        // Cleared while `log` is still alive, since the lambda refers to it, and so later prints
        // go back to real PDF output.
        setSurfaceFactory({});
        prompter.clear();
        fillLines();
    }
    // 300,000 / 10,000 = 30, so the lines with i%30 == 0 have 印刷 NULL and wait: i = 0, 30, 60 and
    // so on.
    static constexpr int kLines = 300000, kWaiting = 10000;
    void fillLines()
    {
        store::Database &db = store::Session::data();
        store::Transaction tx(db);
        for (int i = 0; i < kLines; ++i) {
            // Three lines to a slip, so 100,000 slips.
            const QString slip = QStringLiteral("%1").arg(i / 3 + 1, 8, 10, QLatin1Char('0'));
            const QString no = QStringLiteral("%1").arg(i % 3 + 1, 2, 10, QLatin1Char('0'));
            // Every 30th line waits for its label.
            db.execCached(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送元CODE, 送先CODE, 得意先名, 品名, "
                                         "数量, 印刷枚数, 印刷) VALUES (?, ?, ?, '00000001', '00000002', '山田太郎', "
                                         "'林檎', 1, 1, ?)"),
                          {slip + no, slip, no, i % (kLines / kWaiting) == 0 ? QVariant() : QVariant(QStringLiteral("○"))});
        }
        tx.commit();
    }
};

Home &home()
{
    static Home h;
    return h;
}

void BM_LabelsToPdf(benchmark::State &state)
{
    Home &h = home();
    TfPrnYamato yamato;
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            yamato.clear();
            yamato.fill(labelData(i));
            // One job and one file per label; each file is deleted right away so the folder
            // doesn't grow.
            if (!yamato.print())
                state.SkipWithError("not printed");
            QFile::remove(lastPdfPath());
        }
        h.prompter.clear();
    }
    // Labels per second over every round.
    state.counters["labels_per_s"] = benchmark::Counter(double(kLabels) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_LabelsToPdf_Baseline(benchmark::State &state)
{
    Home &h = home();
    const QString path = h.dir.filePath("baseline.pdf");
    const QPageLayout page(QPageSize(QSizeF(108, 177.8), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
    for (auto _ : state) {
        for (const Recording &r : h.recorded) {
            // A new writer for each label matches the screen's one file per label.
            QPdfWriter w(path);
            w.setResolution(600);
            w.setPageLayout(page);
            QPainter p(&w);
            // Height -1 forces a font on the first text; after that the font is rebuilt only when
            // the height changes.
            int height = -1, ascent = 0;
            for (const RecordedOp &op : r.ops) {
                if (op.kind != RecordedOp::Kind::Text)
                    continue;
                if (op.canvas.font.height != height) {
                    height = op.canvas.font.height;
                    QFont f(substituteFontFamily(op.canvas.font.name));
                    f.setPixelSize(std::max(1, height));
                    f.setHintingPreference(QFont::PreferNoHinting);
                    f.setKerning(false);
                    p.setFont(f);
                    ascent = QFontMetrics(p.font(), &w).ascent();
                }
                // The ascent is added to the recorded y because drawText places text by its
                // baseline.
                p.drawText(QPoint(op.v[0], op.v[1] + ascent), op.text);
            }
            p.end();
            QFile::remove(path);
        }
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(kLabels) * state.iterations(), benchmark::Counter::kIsRate);
}

constexpr int kScreenful = 30;

// Times opening the list: picks cleared, waiting lines listed, the first screenful read and the
// picked count taken; the list must hold exactly the 10,000 waiting lines.
void BM_LabelListOpen(benchmark::State &state)
{
    home();
    LabelDispatch d(store::Session::data());
    for (auto _ : state) {
        d.listFor(LabelMenu::Print);
        for (int r = 0; r < kScreenful; ++r)
            benchmark::DoNotOptimize(d.lines().value(r, 2));
        benchmark::DoNotOptimize(d.pickedCount());
        if (d.lines().recordCount() != Home::kWaiting)
            state.SkipWithError("wrong count");
        d.lines().close();
    }
}

void BM_LabelListOpen_Raw(benchmark::State &state)
{
    home();
    sqlite3 *db = store::Session::data().handle();
    // Prepares, steps at most `rows` rows (every row when -1) reading column 0, finalizes, and
    // returns how many rows it stepped.
    auto run = [db](const char *sql, int rows = -1) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        int n = 0;
        while ((rows < 0 || n < rows) && sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            ++n;
        }
        sqlite3_finalize(st);
        return n;
    };
    for (auto _ : state) {
        run("UPDATE djumei SET 選択='' WHERE 選択='○'");
        if (run("SELECT rowid FROM djumei WHERE 印刷='' OR 印刷 IS NULL") != Home::kWaiting)
            state.SkipWithError("wrong count");
        run("SELECT * FROM djumei WHERE 印刷='' OR 印刷 IS NULL", kScreenful);
        run("SELECT COUNT(*) FROM djumei WHERE 選択='○'");
    }
}

void BM_LabelPick(benchmark::State &state)
{
    home();
    LabelDispatch d(store::Session::data());
    d.listFor(LabelMenu::Print);
    // Each round toggles the same record, so it is picked and unpicked in turn.
    d.lines().setRecNo(5000);
    for (auto _ : state) {
        d.togglePick();
        benchmark::DoNotOptimize(d.picked());
    }
}

void BM_LabelPick_Raw(benchmark::State &state)
{
    home();
    sqlite3 *db = store::Session::data().handle();
    sqlite3_stmt *up = nullptr;
    sqlite3_prepare_v2(db, "UPDATE djumei SET 選択=CASE WHEN 選択='○' THEN '' ELSE '○' END WHERE 伝行No=?", -1, &up,
                       nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(up, 1, "0005000101", -1, SQLITE_STATIC);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
}

} // namespace

BENCHMARK(BM_LabelListOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelListOpen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelPick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelPick_Raw)->Unit(benchmark::kMillisecond);
// A fixed three rounds, since each round writes 1,000 PDFs.
BENCHMARK(BM_LabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LabelsToPdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
