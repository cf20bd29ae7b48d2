// 1,000 statements of 3 lines printed at once to PDF through the statement screen's run (one
// job and one file each, as the run prints them), beside a baseline that draws the same
// texts, lines and boxes at the same device points straight onto QPdfWriter with QPainter
// (no printer row, no list printer, no print tool). Reports statements per second and the
// process's peak memory, which must stay flat whatever the count (MEISAI_BENCH_SLIPS).
#include "common/prompter.h"
#include "documents/meisai_dispatch.h"
#include "documents/meisai_print.h"
#include "print/print_tool.h"
#include "print/printer_choice.h"
#include "print/recording_surface.h"
#include "store/session.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>

using namespace minori;

namespace {

// The count is read from MEISAI_BENCH_SLIPS on every call, with 1000 as the default.
int slipCount() { return benchEnvInt("MEISAI_BENCH_SLIPS", 1000); }

// Slips are numbered from 1 as eight digits: i=0 gives "00000001".
QString slipNo(int i) { return QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')); }

// The shared fixture sets the company row and one standard message, then for each statement
// inserts one customer, one slip and three lines.
struct Home {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    Home()
    {
        setPrompter(&prompter);
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        db.exec(QStringLiteral("UPDATE system SET 自社名='みのり農園', 郵便番号='399-0000', 住所1='長野県諏訪郡原村', "
                               "電話番号='0266-00-0000', 銀行1='八十二銀行', 口座1='普通1234567', 名義1='ミノリノウエン'"));
        db.exec(QStringLiteral("INSERT INTO dtusinbun (文番号, 選択, タイトル, 文) VALUES ('00001', '○', '定型', ?)"),
                {QStringLiteral("いつもありがとうございます。\r\n今年の林檎は甘く仕上がりました。")});
        store::Transaction tx(db);
        for (int i = 0; i < slipCount(); ++i) {
            // The customer code uses the same formula as slipNo, so customer i+1 owns exactly slip
            // i+1.
            const QString code = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            db.execCached(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号, 住所1, 住所2, 住所3) "
                                         "VALUES (?, ?, '399-0101', '長野県諏訪郡原村', ?, '')"),
                          {code, QStringLiteral("山田太郎%1").arg(i), QStringLiteral("%1番地").arg(i)});
            // The fixed amounts add up: 3600 + 288 + 700 = 4588, which equals the billed amount.
            db.execCached(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 得意先名, 本体価格, 消費税, 送料, "
                                         "合計金額, 値引金額, 内金, 請求金額, 消費税率) VALUES (?, ?, ?, 3600, 288, 700, "
                                         "4588, 0, 0, 4588, 8)"),
                          {slipNo(i), code, QStringLiteral("山田太郎%1").arg(i)});
            // Line keys are the slip number plus "01" to "03"; for example, "0000000101".
            for (int l = 1; l <= 3; ++l)
                db.execCached(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送元名, 発送先名, 品名, 単価, 数量, "
                                             "金額, 送料) VALUES (?, ?, ?, '山田太郎', '佐藤花子', 'ふじりんご5kg', 1200, 1, "
                                             "1200, 0)"),
                              {slipNo(i) + QStringLiteral("0%1").arg(l), slipNo(i), QStringLiteral("0%1").arg(l)});
        }
        tx.commit();
        // The PDF writer chosen for the layout, as a user would have it: no note per job.
        printTool().selectedPrinter() = PrinterChoice{pdfPrinterName(), PrinterOptions()};
        printTool()._PrinterSave(QStringLiteral("明細書"));
        setPdfOutputFolder(dir.filePath("pdf"));
        // The PDF folder is created up front, before any run writes to it.
        QDir().mkpath(dir.filePath("pdf"));
        // Setup prompts are cleared, so the check at 476 sees only prompts raised by the run.
        prompter.clear();
    }
    // What each statement draws, recorded once for the baseline (only when the baseline runs,
    // so that the statements' own peak memory is measured without it).
    const QList<Recording> &recorded()
    {
        // The result is built once and reused on every later call.
        if (!recorded_.isEmpty())
            return recorded_;
        store::Database &db = store::Session::data();
        auto log = std::make_shared<Recording>();
        // log is captured by reference, and each new job replaces it with a fresh Recording, so
        // after each printMeisai *log holds only that statement's operations; the factory is
        // cleared at 446, before log goes out of scope.
        setSurfaceFactory([&log](const PrintJobSpec &) {
            log = std::make_shared<Recording>();
            return std::make_unique<RecordingSurface>(600, 600, 0, 0, log);
        });
        // One MeisaiRun is read and reused for all statements.
        const MeisaiRun run = MeisaiRun::read(db);
        for (int i = 0; i < slipCount(); ++i) {
            printMeisai(db, slipNo(i), true, run);
            recorded_.append(*log);
        }
        setSurfaceFactory({});
        // Prompts raised while recording are discarded so they do not count against
        // BM_StatementsToPdf.
        prompter.clear();
        return recorded_;
    }

private:
    // This is kept for the life of the static Home.
    QList<Recording> recorded_;
};

Home &home()
{
    static Home h;
    return h;
}

void BM_StatementsToPdf(benchmark::State &state)
{
    Home &h = home();
    store::Database &db = store::Session::data();
    MeisaiDispatch d(db);
    // Files are removed as they come, as the baseline does.
    d.printOne = [&db](const QString &slip, const MeisaiRun &run) {
        const MeisaiOutcome o = printMeisai(db, slip, true, run, false);
        QFile::remove(lastPdfPath());
        return o;
    };
    for (auto _ : state) {
        // The list is rebuilt and then every slip is marked with ○ before the run, so the run
        // picks all of them on each iteration.
        d.listFor(LabelMenu::Reprint);
        db.exec(QStringLiteral("UPDATE djuden SET 選択='○'"));
        const SlipPicking::Result r = d.run(LabelMenu::Reprint);
        // Any printed count short of slipCount, or any prompt shown, ends the benchmark with that
        // prompt's text; break stops further iterations.
        if (r.printed != slipCount() || !h.prompter.shown().empty()) {
            state.SkipWithError(h.prompter.shown().empty() ? "not every statement printed"
                                                           : h.prompter.lastText().toUtf8().constData());
            break;
        }
    }
    // For example, 2 iterations of 1000 statements in 10 s gives 200 statements per second.
    state.counters["statements_per_s"] =
        benchmark::Counter(double(slipCount()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMemoryMb();
}

void BM_StatementsToPdf_Baseline(benchmark::State &state)
{
    Home &h = home();
    // One file path is reused, and its file is removed after every statement.
    const QString path = h.dir.filePath("baseline.pdf");
    // A4 portrait with no margins at 600 dpi, matching the 600 and 600 given to the recording
    // surface.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    for (auto _ : state) {
        for (const Recording &r : h.recorded()) {
            QPdfWriter w(path);
            w.setResolution(600);
            w.setPageLayout(page);
            QPainter p(&w);
            // A height of -1 forces the font to be built on the first text operation.
            int height = -1, ascent = 0;
            QString family;
            for (const RecordedOp &op : r.ops) {
                switch (op.kind) {
                case RecordedOp::Kind::Text:
                    // The font and its ascent are rebuilt only when the height or family changes,
                    // so consecutive texts in the same font reuse them.
                    if (op.canvas.font.height != height || op.canvas.font.name != family) {
                        height = op.canvas.font.height;
                        family = op.canvas.font.name;
                        QFont f(substituteFontFamily(family));
                        // std::max keeps the pixel size at least 1.
                        f.setPixelSize(std::max(1, height));
                        f.setHintingPreference(QFont::PreferNoHinting);
                        f.setKerning(false);
                        p.setFont(f);
                        ascent = QFontMetrics(p.font(), &w).ascent();
                    }
                    // The recorded point is the top of the text, while drawText takes a baseline,
                    // so the ascent is added.
                    p.drawText(QPoint(op.v[0], op.v[1] + ascent), op.text);
                    break;
                case RecordedOp::Kind::Line:
                    p.drawLine(op.v[0], op.v[1], op.v[2], op.v[3]);
                    break;
                case RecordedOp::Kind::Rect:
                    p.drawRect(QRect(QPoint(op.v[0], op.v[1]), QPoint(op.v[2], op.v[3])));
                    break;
                case RecordedOp::Kind::RoundRect:
                    // The fifth and sixth recorded values are halved before use as the x and y
                    // radii.
                    p.drawRoundedRect(QRect(QPoint(op.v[0], op.v[1]), QPoint(op.v[2], op.v[3])), op.v[4] / 2.0,
                                      op.v[5] / 2.0);
                    break;
                // Any other kind of operation is skipped.
                default:
                    break;
                }
            }
            p.end();
            QFile::remove(path);
        }
    }
    state.counters["statements_per_s"] =
        benchmark::Counter(double(h.recorded().size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMemoryMb();
}

} // namespace

// Both benchmarks run exactly two passes over all statements.
BENCHMARK(BM_StatementsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StatementsToPdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
