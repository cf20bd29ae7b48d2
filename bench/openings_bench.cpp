// How long each screen that lists slips or lines takes to open at a million order lines
// (100,000 customers, 300,000 slips, 1,000,000 lines): from the opening call to its first
// screenful of rows read, each beside plain SQLite doing the same statements.
//
// The data folder is generated once and kept under the temporary folder, named after its sizes
// (OPENINGS_BENCH_CUSTOMERS / _SLIPS / _LINES change them); a later run reuses it. Generating a
// million lines takes minutes.
#include "common/prompter.h"
#include "common/data_grid.h"
#include "documents/tf_prn_furikomi.h"
#include "documents/tf_prn_meisai.h"
#include "documents/tf_prn_okurijou.h"
#include "orders/tf_djuden.h"
#include "payments/tf_kaisyu_yotei.h"
#include "payments/tf_nyukin.h"
#include "shipping/tf_hassou_input.h"
#include "shipping/awaiting_shipment.h"
#include "shipping/tf_hassou_machi.h"
#include "shipping/tf_print_waiting.h"
#include "store/blank_sql.h"
#include "store/session.h"
#include "tools/gen/generator.h"

#include <QAbstractItemView>
#include <QDate>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

using namespace minori;

namespace {

constexpr int kScreenful = 30;

struct Fixture {
    RecordingPrompter prompts;
    Fixture()
    {
        setPrompter(&prompts);
        gen::Options o;
        o.customers = benchEnvInt("OPENINGS_BENCH_CUSTOMERS", 100000);
        o.slips = benchEnvInt("OPENINGS_BENCH_SLIPS", 300000);
        o.lines = benchEnvInt("OPENINGS_BENCH_LINES", 1000000);
        o.products = 200;
        const QString home = QDir::temp().filePath(
            QStringLiteral("minori-bench-c%1-s%2-l%3").arg(o.customers).arg(o.slips).arg(o.lines));
        const QString made = QDir(home).filePath(QStringLiteral("generated"));
        if (!QFile::exists(made)) {
            QDir(home).removeRecursively();
            QDir().mkpath(home);
            std::fprintf(stderr, "generating %s (once)\n", qPrintable(home));
            store::Session::open(home);
            gen::fill(store::Session::data(), o);
            store::Session::close();
            QFile marker(made);
            if (!marker.open(QIODevice::WriteOnly))
                std::fprintf(stderr, "cannot mark %s as generated\n", qPrintable(home));
        }
        store::Session::open(home);
    }
    sqlite3 *raw() { return store::Session::data().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// What the screen's first grid shows: every column of its first screenful of rows.
void readFirstRows(QWidget &screen)
{
    const auto views = screen.findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views) {
        if (!view->isVisible() || !view->model())
            continue;
        QAbstractItemModel *m = view->model();
        for (int r = 0; r < std::min(kScreenful, m->rowCount()); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                benchmark::DoNotOptimize(m->data(m->index(r, c)));
        return;
    }
}

// Opens the screen, reads what it shows first, then (untimed) counts the rows of its list and
// closes it.
template <class Screen>
void openScreen(benchmark::State &state, Screen &screen, store::Dataset &(Screen::*list)() const)
{
    for (auto _ : state) {
        screen.show();
        readFirstRows(screen);
        state.PauseTiming();
        state.counters["rows"] = (screen.*list)().recordCount();
        screen.reject();
        state.ResumeTiming();
    }
}

int stepAll(sqlite3_stmt *st, int limit = -1)
{
    int n = 0;
    while ((limit < 0 || n < limit) && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++n;
    }
    sqlite3_reset(st);
    return n;
}

// Plain SQLite: each statement run (stepped to its end, or to a screenful where limited).
struct RawStep {
    QString sql;
    int limit = -1;
};
void runRaw(benchmark::State &state, const QList<RawStep> &steps)
{
    sqlite3 *db = fixture().raw();
    std::vector<sqlite3_stmt *> st;
    for (const RawStep &s : steps) {
        sqlite3_stmt *p = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.toUtf8().constData(), -1, &p, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        st.push_back(p);
    }
    for (auto _ : state)
        for (size_t i = 0; i < st.size(); ++i)
            if (st[i])
                benchmark::DoNotOptimize(stepAll(st[i], steps[int(i)].limit));
    for (sqlite3_stmt *p : st)
        sqlite3_finalize(p);
}

QString blank(const char16_t *column) { return store::BlankSql(QString::fromUtf16(column)); }

// ---------------------------------------------------------------- 入金入力 (unpaid slips in slip order)

void BM_OpenPayment(benchmark::State &state)
{
    fixture();
    TfNyukin screen;
    openScreen(state, screen, &TfNyukin::query);
}
BENCHMARK(BM_OpenPayment)->Unit(benchmark::kMillisecond);

void BM_OpenPayment_Raw(benchmark::State &state)
{
    const QString unpaid = blank(u"入金");
    runRaw(state, {{QStringLiteral("UPDATE djuden SET 表示MK='*' WHERE %1 AND 表示MK IS NOT '*'").arg(unpaid)},
                   {QStringLiteral("UPDATE djuden SET 表示MK='' WHERE 表示MK='*' AND NOT %1").arg(unpaid)},
                   {QStringLiteral("SELECT * FROM djuden WHERE 表示MK='*' ORDER BY 伝票NO"), kScreenful}});
}
BENCHMARK(BM_OpenPayment_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 入金予定 (summary and the unpaid list)

void BM_OpenCollections(benchmark::State &state)
{
    fixture();
    TfKaisyuYotei screen;
    openScreen(state, screen, &TfKaisyuYotei::query);
}
BENCHMARK(BM_OpenCollections)->Unit(benchmark::kMillisecond);

void BM_OpenCollections_Raw(benchmark::State &state)
{
    const QString unpaid = blank(u"入金");
    runRaw(state, {{QStringLiteral("SELECT SUM(請求金額) AS 金額,COUNT(*) AS 件数 FROM djuden WHERE %1").arg(unpaid)},
                   {QStringLiteral("SELECT * FROM djuden WHERE %1 ORDER BY 伝票NO").arg(unpaid), kScreenful}});
}
BENCHMARK(BM_OpenCollections_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 発送待 (totals and the lines waiting)

void BM_OpenAwaitingShipment(benchmark::State &state)
{
    fixture();
    TfHassouMachi screen;
    openScreen(state, screen, &TfHassouMachi::lineQuery);
}
BENCHMARK(BM_OpenAwaitingShipment)->Unit(benchmark::kMillisecond);

void BM_OpenAwaitingShipment_Raw(benchmark::State &state)
{
    // The screen's own statement: the lines with their gift details in short.
    runRaw(state, {{QStringLiteral("SELECT COUNT(*) AS 明細数,SUM(数量) AS 数量 FROM djumei WHERE 発送日 IS NULL")},
                   {awaiting::allLinesSql(), kScreenful}});
}
BENCHMARK(BM_OpenAwaitingShipment_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 発送入力 (unshipped lines in line order)

void BM_OpenShippingInput(benchmark::State &state)
{
    fixture();
    TfHassouInput screen;
    openScreen(state, screen, &TfHassouInput::query);
}
BENCHMARK(BM_OpenShippingInput)->Unit(benchmark::kMillisecond);

void BM_OpenShippingInput_Raw(benchmark::State &state)
{
    runRaw(state, {{QStringLiteral("SELECT * FROM djumei WHERE 発送日 IS NULL ORDER BY 伝行No"), kScreenful}});
}
BENCHMARK(BM_OpenShippingInput_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 印刷待ち (slips with a form left to print)

void BM_OpenPrintWaiting(benchmark::State &state)
{
    fixture();
    TfPrintWaiting screen;
    openScreen(state, screen, &TfPrintWaiting::query);
}
BENCHMARK(BM_OpenPrintWaiting)->Unit(benchmark::kMillisecond);

void BM_OpenPrintWaiting_Raw(benchmark::State &state)
{
    const QString waiting = QStringLiteral("SELECT 伝票No FROM djumei WHERE 伝票No IS NOT NULL AND %1").arg(blank(u"印刷"));
    runRaw(state, {{QStringLiteral("UPDATE djuden SET 送状印刷='○' WHERE (送状印刷 IS NULL OR 送状印刷 < '○' OR 送状印刷 > '○') "
                                   "AND 伝票No NOT IN (%1)").arg(waiting)},
                   {QStringLiteral("UPDATE djuden SET 送状印刷='' WHERE %1 AND 伝票No IN (%2)")
                        .arg(store::FilledSql(QStringLiteral("送状印刷")), waiting)},
                   {QStringLiteral("SELECT * FROM djuden WHERE %1 OR %2 OR %3 ORDER BY 伝票No")
                        .arg(blank(u"印刷"), blank(u"送状印刷"), blank(u"明細印刷")),
                    kScreenful}});
}
BENCHMARK(BM_OpenPrintWaiting_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the order slip on its last slip

void BM_OpenSlipOnLast(benchmark::State &state)
{
    fixture();
    TfDJuden screen;
    for (auto _ : state) {
        TfDJuden::RememberedSlipNo.clear();
        screen.show();
        benchmark::DoNotOptimize(screen.lines().recordCount());
        state.PauseTiming();
        screen.reject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSlipOnLast)->Unit(benchmark::kMillisecond);

void BM_OpenSlipOnLast_Raw(benchmark::State &state)
{
    // The slips in number order (their row ids), the last one, its lines, its orderer's other
    // slips and the orderer (the screen also copies the lines into its work table: not here).
    const QString last = QStringLiteral("(SELECT 得意先CODE FROM djuden ORDER BY 伝票No DESC LIMIT 1)");
    runRaw(state, {{QStringLiteral("SELECT rowid FROM djuden ORDER BY 伝票No")},
                   {QStringLiteral("SELECT * FROM djuden ORDER BY 伝票No DESC"), 1},
                   {QStringLiteral("SELECT * FROM djumei WHERE 伝票No=(SELECT MAX(伝票No) FROM djuden) ORDER BY 行No")},
                   {QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=%1 ORDER BY 伝票No").arg(last)},
                   {QStringLiteral("SELECT * FROM mtokui WHERE 得意先CODE=%1").arg(last)}});
}
BENCHMARK(BM_OpenSlipOnLast_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 送り状印刷, 明細書印刷, 振替用紙印刷
// The picking screens as the main window opens them: the earlier picks cleared, the rows whose
// document is not printed yet listed (for labels, those due up to today), the picks counted.

template <class Screen>
void openPicking(benchmark::State &state)
{
    fixture();
    Screen screen;
    for (auto _ : state) {
        screen.show();
        readFirstRows(screen);
        state.PauseTiming();
        state.counters["rows"] = screen.grid()->dataset()->recordCount();
        screen.reject();
        state.ResumeTiming();
    }
}

void pickingRaw(benchmark::State &state, const QString &table, const QString &mark, const QString &filter,
                const QString &param)
{
    const QString unprinted = QStringLiteral("(%1='' OR %1 IS NULL)").arg(mark);
    const QString where = filter.isEmpty() ? unprinted : QStringLiteral("%1 AND (%2)").arg(unprinted, filter);
    sqlite3 *db = fixture().raw();
    const QList<QString> sqls{QStringLiteral("UPDATE %1 SET 選択='' WHERE 選択='○'").arg(table),
                              QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where),
                              QStringLiteral("SELECT COUNT(*) AS 選択中件数 FROM %1 WHERE 選択='○'").arg(table)};
    std::vector<sqlite3_stmt *> st;
    for (const QString &sql : sqls) {
        sqlite3_stmt *p = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &p, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        st.push_back(p);
    }
    const QByteArray bound = param.toUtf8();
    for (auto _ : state) {
        if (!param.isEmpty() && st[1])
            sqlite3_bind_text(st[1], 1, bound.constData(), bound.size(), SQLITE_STATIC);
        for (size_t i = 0; i < st.size(); ++i)
            if (st[i])
                benchmark::DoNotOptimize(stepAll(st[i], i == 1 ? kScreenful : -1));
    }
    for (sqlite3_stmt *p : st)
        sqlite3_finalize(p);
}

void BM_OpenLabels(benchmark::State &state) { openPicking<TfPrnOkurijou>(state); }
BENCHMARK(BM_OpenLabels)->Unit(benchmark::kMillisecond);

void BM_OpenLabels_Raw(benchmark::State &state)
{
    pickingRaw(state, QStringLiteral("djumei"), QStringLiteral("印刷"),
               QStringLiteral("%1 OR 発送予定日<=?").arg(blank(u"発送予定日")),
               QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}
BENCHMARK(BM_OpenLabels_Raw)->Unit(benchmark::kMillisecond);

void BM_OpenStatements(benchmark::State &state) { openPicking<TfPrnMeisai>(state); }
BENCHMARK(BM_OpenStatements)->Unit(benchmark::kMillisecond);

void BM_OpenStatements_Raw(benchmark::State &state)
{
    pickingRaw(state, QStringLiteral("djuden"), QStringLiteral("明細印刷"), {}, {});
}
BENCHMARK(BM_OpenStatements_Raw)->Unit(benchmark::kMillisecond);

void BM_OpenTransferForms(benchmark::State &state) { openPicking<TfPrnFurikomi>(state); }
BENCHMARK(BM_OpenTransferForms)->Unit(benchmark::kMillisecond);

void BM_OpenTransferForms_Raw(benchmark::State &state)
{
    pickingRaw(state, QStringLiteral("djuden"), QStringLiteral("印刷"), {}, {});
}
BENCHMARK(BM_OpenTransferForms_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
