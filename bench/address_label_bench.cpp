// 1,000 address labels (84 sheets) to one PDF through AtenaPrint's drawing, beside a baseline
// that draws exactly the same characters at the same device points straight onto QPdfWriter
// with QPainter (no printer row, no layout table, no print tool). Goal: within 1.5× of it.
#include "common/prompter.h"
#include "documents/atena_print.h"
#include "print/print_tool.h"
#include "print/printer_choice.h"
#include "print/recording_surface.h"
#include "store/session.h"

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

// The number of generated customers, and so of labels; the labels-per-second counters use it too.
constexpr int kLabels = 1000;

// Set up once: a temporary session, a recording prompter in place of dialogs, a PDF output folder,
// the generated customers, and one print of the labels onto a RecordingSurface, whose operations
// the baseline replays.
struct Home {
    QTemporaryDir dir;
    RecordingPrompter prompter;
    QList<CustomerAddress> customers;
    Recording recorded;   // what the labels draw, for the baseline
    Home()
    {
        setPrompter(&prompter);
        store::Session::open(dir.path());
        setPdfOutputFolder(dir.filePath("pdf"));
        for (int i = 0; i < kLabels; ++i) {
            CustomerAddress c;
            c.code = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
            // The last four digits are i % 10000, so 1000 labels run from 391-0000 to 391-0999.
            c.postal = QStringLiteral("391-%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
            c.address1 = QStringLiteral("長野県諏訪郡原村");
            c.address2 = QStringLiteral("中新田%1番地").arg(i + 1);
            c.address3 = QStringLiteral("みのり荘%1号室").arg(100 + i % 50);
            c.name = QStringLiteral("お客様　%1").arg(i + 1);
            c.honorific = QStringLiteral("様");
            customers << c;
        }
        auto log = std::make_shared<Recording>();
        // The recording factory is used for this one print only. Clearing it afterwards means the
        // timed prints no longer go through it.
        setSurfaceFactory([log](const PrintJobSpec &) { return std::make_unique<RecordingSurface>(600, 600, 0, 0, log); });
        printAtenaLabels(customers, 0);
        recorded = *log;
        setSurfaceFactory({});
        // Cleared so the messages from the recording print are not left behind for the timed runs.
        prompter.clear();
    }
};

Home &home()
{
    static Home h;
    return h;
}

void BM_AddressLabelsToPdf(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        if (!printAtenaLabels(h.customers, 0))
            state.SkipWithError("not printed");
        // Each PDF is removed so files do not pile up across iterations.
        QFile::remove(lastPdfPath());
        h.prompter.clear();
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(kLabels) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["sheets"] = double(h.recorded.pageCount());
}

void BM_AddressLabelsToPdf_Baseline(benchmark::State &state)
{
    Home &h = home();
    const QString path = h.dir.filePath("baseline.pdf");
    // A4 with no margins at 600 dpi, matching the 600 by 600 resolution of the recording surface.
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    for (auto _ : state) {
        QPdfWriter w(path);
        w.setResolution(600);
        w.setPageLayout(page);
        QPainter p(&w);
        // A height of -1 makes the first text op set a font. The font and ascent are rebuilt only
        // when the height changes, not when the font name changes.
        int height = -1, ascent = 0;
        for (const RecordedOp &op : h.recorded.ops) {
            // Only page breaks and text are replayed; every other kind of op is skipped.
            if (op.kind == RecordedOp::Kind::NewPage) {
                w.newPage();
                continue;
            }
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
            // The recorded point is the top of the text; adding the ascent moves it to the
            // baseline that drawText expects.
            p.drawText(QPoint(op.v[0], op.v[1] + ascent), op.text);
        }
        p.end();
        QFile::remove(path);
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(kLabels) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_AddressLabelsToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddressLabelsToPdf_Baseline)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
