// The payment and shipping screens on 100,000 slips (300,000 lines), each beside plain SQLite
// doing the same work: opening the payment screen with "未入金のみ表示" (marking the unpaid slips
// and reading the list in slip order), one keystroke of its search by reading, opening the
// print-waiting list (the label marks of every slip recomputed) and the awaiting-shipment views.
#include "common/prompter.h"
#include "tools/gen/generator.h"
#include "store/blank_sql.h"
#include "payments/tf_nyukin.h"
#include "shipping/print_waiting.h"
#include "shipping/tf_hassou_machi.h"
#include "shipping/tf_print_waiting.h"
#include "store/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace minori;

namespace {

// Generates, once, a temporary database of 20,000 customers, 100,000 slips and 200 products. Every
// screen benchmark and its raw twin read the same data.
struct Fixture {
    QTemporaryDir dir;
    RecordingPrompter prompts;
    Fixture()
    {
        setPrompter(&prompts);
        store::Session::open(dir.path());
        gen::Options o;
        o.customers = 20000;
        o.slips = 100000;
        o.products = 200;
        gen::fill(store::Session::data(), o);
    }
    // The sqlite3 handle of the same session, so raw baselines see exactly the rows the screens
    // see.
    sqlite3 *raw() { return store::Session::data().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Runs SQL and ignores the result. sqlite3_exec runs every statement in the string in turn, which
// the two-statement mark below relies on.
void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Opening: the marks of the unpaid slips, then the list in slip-number order.
void BM_PaymentOpenUnpaid(benchmark::State &state)
{
    fixture();
    TfNyukin screen;
    screen.show();
    for (auto _ : state) {
        // Every slip's mark out of date, as after payments on another screen.
        state.PauseTiming();
        // Blanking 表示MK on every slip, untimed, gives FormActivate stale marks to deal with on
        // each iteration.
        store::Session::data().exec(QStringLiteral("UPDATE djuden SET 表示MK=NULL"));
        state.ResumeTiming();
        screen.FormActivate();
        benchmark::DoNotOptimize(screen.query().recordCount());
    }
    state.counters["rows"] = screen.query().recordCount();
}
BENCHMARK(BM_PaymentOpenUnpaid)->Unit(benchmark::kMillisecond);

void BM_PaymentOpenUnpaid_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    // Two statements in one string: first every mark is set to '', then '*' is set where the
    // store::BlankSql condition for 入金 holds.
    const QByteArray mark = QStringLiteral("UPDATE djuden SET 表示MK=''; UPDATE djuden SET 表示MK='*' WHERE %1")
                                .arg(store::BlankSql(QStringLiteral("入金")))
                                .toUtf8();
    sqlite3_stmt *list = nullptr;
    // Prepared once and reset after each pass. Each pass counts the '*' slips in 伝票NO order.
    sqlite3_prepare_v2(db, "SELECT _rowid_ FROM djuden WHERE 表示MK='*' ORDER BY 伝票NO", -1, &list, nullptr);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "UPDATE djuden SET 表示MK=NULL");
        state.ResumeTiming();
        // BEGIN and COMMIT make the two updates a single transaction.
        exec(db, "BEGIN");
        exec(db, mark.constData());
        exec(db, "COMMIT");
        rows = 0;
        while (sqlite3_step(list) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(list);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(list);
    // Reports the count from the last pass.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PaymentOpenUnpaid_Raw)->Unit(benchmark::kMillisecond);

// Opening again with the marks still current (the usual case: few payments in between).
void BM_PaymentReopenUnpaid(benchmark::State &state)
{
    fixture();
    TfNyukin screen;
    screen.show();
    for (auto _ : state) {
        screen.FormActivate();
        benchmark::DoNotOptimize(screen.query().recordCount());
    }
}
BENCHMARK(BM_PaymentReopenUnpaid)->Unit(benchmark::kMillisecond);

void BM_PaymentReopenUnpaid_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    // The value each slip's mark should have: '*' when the BlankSql condition on 入金 holds, else
    // ''.
    const QString wanted = QStringLiteral("(CASE WHEN %1 THEN '*' ELSE '' END)").arg(store::BlankSql(QStringLiteral("入金")));
    // Only slips whose mark differs from the wanted value are written. IS NOT treats NULL as a
    // value, so a NULL mark also counts as differing. With marks already current, the update
    // changes no rows.
    const QByteArray mark = QStringLiteral("UPDATE djuden SET 表示MK=%1 WHERE 表示MK IS NOT %1").arg(wanted).toUtf8();
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT _rowid_ FROM djuden WHERE 表示MK='*' ORDER BY 伝票NO", -1, &list, nullptr);
    // No untimed reset here: after the first pass the marks stay current, as in the reopen case.
    for (auto _ : state) {
        exec(db, "BEGIN");
        exec(db, mark.constData());
        exec(db, "COMMIT");
        int rows = 0;
        while (sqlite3_step(list) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(list);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(list);
}
BENCHMARK(BM_PaymentReopenUnpaid_Raw)->Unit(benchmark::kMillisecond);

// One keystroke of the search by reading on the open unpaid list.
void BM_PaymentSearchKeystroke(benchmark::State &state)
{
    fixture();
    TfNyukin screen;
    screen.show();
    // Switches the search to reading before timing, so each setText runs the reading search.
    screen.kindButton(SearchKind::Reading)->click();
    // Each key differs from the one before it (ﾀ, ﾀﾅ, ｻ, ｻﾄ, then ﾀ again), so every setText
    // changes the text.
    const QString keys[] = {QStringLiteral("ﾀ"), QStringLiteral("ﾀﾅ"), QStringLiteral("ｻ"), QStringLiteral("ｻﾄ")};
    int i = 0;
    for (auto _ : state) {
        screen.searchEdit()->setText(keys[i++ % 4]);
        benchmark::DoNotOptimize(screen.query().recNo());
    }
}
BENCHMARK(BM_PaymentSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_PaymentSearchKeystroke_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    sqlite3_stmt *st = nullptr;
    // A half-open range on フリガナ starting at the bound key, limited to the first row among
    // '*'-marked slips.
    sqlite3_prepare_v2(db,
                       "SELECT _rowid_ FROM djuden WHERE 表示MK='*' AND フリガナ >= ?1 AND フリガナ < ?1 || char(1114111) "
                       "ORDER BY フリガナ LIMIT 1",
                       -1, &st, nullptr);
    const QByteArray keys[] = {QStringLiteral("ﾀ").toUtf8(), QStringLiteral("ﾀﾅ").toUtf8(), QStringLiteral("ｻ").toUtf8(),
                               QStringLiteral("ｻﾄ").toUtf8()};
    int i = 0;
    for (auto _ : state) {
        const QByteArray &k = keys[i++ % 4];
        // SQLITE_STATIC is enough because keys outlives every step and reset on this statement.
        sqlite3_bind_text(st, 1, k.constData(), k.size(), SQLITE_STATIC);
        sqlite3_int64 id = 0;
        // With no match, id stays 0.
        if (sqlite3_step(st) == SQLITE_ROW)
            id = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(id);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_PaymentSearchKeystroke_Raw)->Unit(benchmark::kMillisecond);

// The print-waiting list: label marks recomputed from the lines, then the waiting slips.
void BM_PrintWaitingOpen(benchmark::State &state)
{
    fixture();
    TfPrintWaiting screen;
    for (auto _ : state) {
        state.PauseTiming();
        store::Session::data().exec(QStringLiteral("UPDATE djuden SET 送状印刷=NULL"));   // every mark stale
        state.ResumeTiming();
        // show() opens the list and reject() closes it, so the next iteration opens it again.
        screen.show();
        benchmark::DoNotOptimize(screen.query().recordCount());
        screen.reject();
    }
}
BENCHMARK(BM_PrintWaitingOpen)->Unit(benchmark::kMillisecond);

// The row-by-row way: every slip marked, then each waiting line's slip made blank.
void BM_PrintWaitingOpen_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    sqlite3_stmt *waiting = nullptr, *blank = nullptr, *list = nullptr;
    // Waiting lines are those whose 印刷 is NULL or ''. Only their 伝票No is read.
    sqlite3_prepare_v2(db, "SELECT 伝票No FROM djumei WHERE 印刷 IS NULL OR 印刷=''", -1, &waiting, nullptr);
    sqlite3_prepare_v2(db, "UPDATE djuden SET 送状印刷='' WHERE 伝票No=?", -1, &blank, nullptr);
    // The list holds slips with any of 印刷, 送状印刷 or 明細印刷 NULL or '', in 伝票No order.
    sqlite3_prepare_v2(db,
                       "SELECT _rowid_ FROM djuden WHERE 印刷 IS NULL OR 印刷='' OR 送状印刷 IS NULL OR 送状印刷='' "
                       "OR 明細印刷 IS NULL OR 明細印刷='' ORDER BY 伝票No",
                       -1, &list, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "UPDATE djuden SET 送状印刷=NULL");
        state.ResumeTiming();
        exec(db, "BEGIN");
        // Every slip is first set to '○'. Then each waiting line blanks its slip's 送状印刷 with one
        // UPDATE, so a slip with several waiting lines is updated once per line.
        exec(db, "UPDATE djuden SET 送状印刷='○'");
        while (sqlite3_step(waiting) == SQLITE_ROW) {
            // SQLITE_TRANSIENT copies the slip number, because the column text pointer is only
            // valid until waiting steps again.
            sqlite3_bind_text(blank, 1, reinterpret_cast<const char *>(sqlite3_column_text(waiting, 0)),
                              sqlite3_column_bytes(waiting, 0), SQLITE_TRANSIENT);
            sqlite3_step(blank);
            sqlite3_reset(blank);
        }
        // Resets waiting so the next iteration reads the lines from the start.
        sqlite3_reset(waiting);
        exec(db, "COMMIT");
        int rows = 0;
        while (sqlite3_step(list) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(list);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(waiting);
    sqlite3_finalize(blank);
    sqlite3_finalize(list);
}
BENCHMARK(BM_PrintWaitingOpen_Raw)->Unit(benchmark::kMillisecond);

// The awaiting-shipment views, each opened with its first rows shown.
void BM_AwaitingShipmentView(benchmark::State &state)
{
    fixture();
    TfHassouMachi screen;
    screen.show();
    // The benchmark argument 0, 1 or 2 is cast straight to TfHassouMachi::View.
    const auto view = static_cast<TfHassouMachi::View>(state.range(0));
    for (auto _ : state) {
        screen.showView(view);
        benchmark::DoNotOptimize(screen.lineQuery().recordCount());
    }
}
BENCHMARK(BM_AwaitingShipmentView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AwaitingShipmentView_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    // Three queries chosen by the same argument. The first gives lines with no 発送日 in 品番 order.
    // The second groups those lines per product with a count and a 数量 sum. The third groups them
    // per 分類code through msyohin.
    const char *const sql[] = {
        "SELECT _rowid_ FROM djumei WHERE 発送日 IS NULL ORDER BY 品番",
        "SELECT msyohin.品番,msyohin.品名,COUNT(*),SUM(数量) FROM msyohin,djumei WHERE djumei.発送日 IS NULL AND "
        "msyohin.品番=djumei.品番 GROUP BY msyohin.品番,msyohin.品名 ORDER BY msyohin.品番",
        "SELECT msyobun.分類code,msyobun.分類名,COUNT(*),SUM(数量) FROM msyobun,msyohin,djumei WHERE "
        "msyobun.分類code=msyohin.分類code AND msyohin.品番=djumei.品番 AND djumei.発送日 IS NULL GROUP BY "
        "msyobun.分類code,msyobun.分類名"};
    sqlite3_stmt *st = nullptr;
    // Prepared once outside the loop and reset after each pass, so preparing is not timed.
    sqlite3_prepare_v2(db, sql[state.range(0)], -1, &st, nullptr);
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(st);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_AwaitingShipmentView_Raw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
