// The hand-off to the carriers' label software on 10,000 picked order lines: "CSV出力" (lines
// read, label records assembled, B2クラウド file built in code page 932 and written) beside
// writing the same bytes with plain file I/O, and "送り状番号取込" of 10,000 tracking numbers
// (file read and decoded, rows matched to lines, numbers stored in one transaction) beside
// reading the same bytes with plain file I/O.
#include "common/prompter.h"
#include "documents/carrier_layouts.h"
#include "documents/label_dispatch.h"
#include "documents/label_handoff.h"
#include "store/carrier_codes.h"
#include "store/csv_text.h"
#include "store/session.h"
#include "store/sjis.h"
#include "support/bench_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace minori;

namespace {

struct Home {
    static constexpr int kLines = 10000;
    QTemporaryDir dir;
    RecordingPrompter prompter;
    std::unique_ptr<LabelDispatch> dispatch;
    std::unique_ptr<LabelHandoff> handoff;
    QString out = dir.filePath("b2.csv"), issued = dir.filePath("issued.csv");
    QByteArray written, issuedBytes;

    Home()
    {
        setPrompter(&prompter);
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        {
            store::Transaction tx(db);
            for (int c = 1; c <= 500; ++c)
                db.execCached(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 郵便番号, 電話番号, 住所1, 住所2, 住所3) "
                                             "VALUES (?, ?, '399-0001', '0263-11-2222', ?, ?, ?)"),
                              {QStringLiteral("%1").arg(c, 8, 10, QLatin1Char('0')), QStringLiteral("山田太郎%1").arg(c),
                               QStringLiteral("長野県松本市宮田%1").arg(c), QStringLiteral("%1-2-3").arg(c),
                               QStringLiteral("松本ハイツ%1号").arg(c)});
            for (int i = 0; i < kLines; ++i) {
                const QString slip = QStringLiteral("%1").arg(i / 2 + 1, 8, 10, QLatin1Char('0'));
                const QString no = QStringLiteral("%1").arg(i % 2 + 1, 2, 10, QLatin1Char('0'));
                db.execCached(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 送元CODE, 送先CODE, 品名, 数量, 印刷枚数, 選択) "
                                             "VALUES (?, ?, ?, ?, ?, '林檎５ｋｇ', 1, 1, '○')"),
                              {slip + no, slip, no, QStringLiteral("%1").arg(i % 500 + 1, 8, 10, QLatin1Char('0')),
                               // never the sender himself (that label would carry the company)
                               QStringLiteral("%1").arg((i * 7 + 1) % 500 + 1, 8, 10, QLatin1Char('0'))});
            }
            // B2 wants the shop's contract codes.
            db.exec(QStringLiteral("UPDATE system SET %1='0263123456', %2='01'")
                        .arg(store::carrier_codes::kB2CustomerCode, store::carrier_codes::kB2FreightNumber));
            tx.commit();
        }
        dispatch = std::make_unique<LabelDispatch>(db);
        dispatch->carrier = Takkyubin;
        handoff = std::make_unique<LabelHandoff>(db, *dispatch);
        handoff->chooseSaveFile = [this](const QString &) { return out; };
        handoff->chooseOpenFile = [this] { return issued; };
        // One export to have the bytes for the baseline and the issued-data file.
        prompter.answer(false);
        handoff->exportPicked();
        QFile f(out);
        f.open(QIODevice::ReadOnly);
        written = f.readAll();
        QString text;
        sjis::decodeStrict(written, &text);
        QList<QStringList> rows = csv::parse(text);
        QString back = handoff::csvRow(rows[0]);
        for (int i = 1; i < rows.size(); ++i) {
            rows[i][3] = QStringLiteral("4%1").arg(i, 11, 10, QLatin1Char('0'));   // 伝票番号
            back += handoff::csvRow(rows[i]);
        }
        issuedBytes = sjis::encode(back);
        QFile g(issued);
        g.open(QIODevice::WriteOnly);
        g.write(issuedBytes);
    }
};

Home &home()
{
    static Home h;
    return h;
}

void BM_HandoffExport(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        h.prompter.answer(false);   // lines stay picked for the next round
        const LabelHandoff::ExportResult r = h.handoff->exportPicked();
        if (r.rows != Home::kLines)
            state.SkipWithError("not every line was written");
    }
    state.counters["labels"] = Home::kLines;
}

void BM_HandoffExport_Baseline(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        QFile f(h.out);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(h.written);
        f.close();
    }
}

void BM_HandoffImport(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        state.PauseTiming();
        store::Session::data().exec(QStringLiteral("DELETE FROM dokurino"));
        state.ResumeTiming();
        const LabelHandoff::ImportResult r = h.handoff->importNumbers();
        if (r.changed != Home::kLines)
            state.SkipWithError("not every number was stored");
    }
    state.counters["numbers"] = Home::kLines;
}

void BM_HandoffImport_Baseline(benchmark::State &state)
{
    Home &h = home();
    for (auto _ : state) {
        QFile f(h.issued);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.count('\n'));
    }
}

} // namespace

BENCHMARK(BM_HandoffExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoffExport_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoffImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandoffImport_Baseline)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
