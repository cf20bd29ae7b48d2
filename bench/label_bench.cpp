// 1,000 Yamato labels to PDF, one job and one file each as the label screen prints them,
// beside a baseline that draws exactly the same characters at the same device points straight
// onto QPdfWriter with QPainter (no printer row, no layout table, no print tool).
#include "app/common/prompter.h"
#include "documents/carrier_layouts.h"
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
#include <benchmark/benchmark.h>

using namespace minori;

namespace {

constexpr int kLabels = 1000;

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
        setSurfaceFactory({});
        prompter.clear();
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
            if (!yamato.print())
                state.SkipWithError("not printed");
            QFile::remove(lastPdfPath());
        }
        h.prompter.clear();
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(kLabels) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_LabelsToPdf_Baseline(benchmark::State &state)
{
    Home &h = home();
    const QString path = h.dir.filePath("baseline.pdf");
    const QPageLayout page(QPageSize(QSizeF(108, 177.8), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
    for (auto _ : state) {
        for (const Recording &r : h.recorded) {
            QPdfWriter w(path);
            w.setResolution(600);
            w.setPageLayout(page);
            QPainter p(&w);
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
                p.drawText(QPoint(op.v[0], op.v[1] + ascent), op.text);
            }
            p.end();
            QFile::remove(path);
        }
    }
    state.counters["labels_per_s"] = benchmark::Counter(double(kLabels) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_LabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LabelsToPdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    store::Session::close();
    return 0;
}
