// The payment screen on 100,000 slips (300,000 lines), each beside plain SQLite doing the same
// work: opening with "未入金のみ表示" (marking the unpaid slips and reading the list in slip
// order) and one keystroke of the incremental search by reading.
#include "app/common/prompter.h"
#include "app/gen/generator.h"
#include "payments/blank_sql.h"
#include "payments/tf_nyukin.h"
#include "store/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace minori;

namespace {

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
    sqlite3 *raw() { return store::Session::data().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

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
    const QByteArray mark = QStringLiteral("UPDATE djuden SET 表示MK=''; UPDATE djuden SET 表示MK='*' WHERE %1")
                                .arg(BlankSql(QStringLiteral("入金")))
                                .toUtf8();
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT _rowid_ FROM djuden WHERE 表示MK='*' ORDER BY 伝票NO", -1, &list, nullptr);
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "UPDATE djuden SET 表示MK=NULL");
        state.ResumeTiming();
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
    const QString wanted = QStringLiteral("(CASE WHEN %1 THEN '*' ELSE '' END)").arg(BlankSql(QStringLiteral("入金")));
    const QByteArray mark = QStringLiteral("UPDATE djuden SET 表示MK=%1 WHERE 表示MK IS NOT %1").arg(wanted).toUtf8();
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT _rowid_ FROM djuden WHERE 表示MK='*' ORDER BY 伝票NO", -1, &list, nullptr);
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
    screen.kindButton(SearchKind::Reading)->click();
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
    sqlite3_prepare_v2(db,
                       "SELECT _rowid_ FROM djuden WHERE 表示MK='*' AND フリガナ >= ?1 AND フリガナ < ?1 || char(1114111) "
                       "ORDER BY フリガナ LIMIT 1",
                       -1, &st, nullptr);
    const QByteArray keys[] = {QStringLiteral("ﾀ").toUtf8(), QStringLiteral("ﾀﾅ").toUtf8(), QStringLiteral("ｻ").toUtf8(),
                               QStringLiteral("ｻﾄ").toUtf8()};
    int i = 0;
    for (auto _ : state) {
        const QByteArray &k = keys[i++ % 4];
        sqlite3_bind_text(st, 1, k.constData(), k.size(), SQLITE_STATIC);
        sqlite3_int64 id = 0;
        if (sqlite3_step(st) == SQLITE_ROW)
            id = sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(id);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_PaymentSearchKeystroke_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
