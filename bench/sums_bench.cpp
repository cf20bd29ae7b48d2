// The sums and the orderer extraction on 100,000 customers, 100,000 slips and 1,000,000 lines,
// each beside plain SQLite running the same statements: opening each period view on its latest
// row and moving its summary row (the breakdown read again), an extraction of one year over all
// products and over 20 chosen products, and the CSV file of 100,000 ticked orderers.
//
// The data folder is generated once under the temporary folder and reused by later runs
// (SUMS_BENCH_HOME names another one; SUMS_BENCH_CUSTOMERS / _SLIPS / _LINES change the sizes).
#include "common/prompter.h"
#include "common/file_save.h"
#include "reports/orderer_extraction.h"
#include "reports/period_sums.h"
#include "reports/tf_sum_nyukin_day.h"
#include "store/session.h"
#include "tools/gen/generator.h"

#include <QDir>
#include <QFile>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

using namespace minori;

namespace {

// Built once through fixture(): installs the recording prompter, opens the data folder, generating
// it first when needed, and marks twenty products for the product extraction.
struct Fixture {
    RecordingPrompter prompts;
    QString home;
    Fixture()
    {
        setPrompter(&prompts);
        gen::Options o;
        o.customers = benchEnvInt("SUMS_BENCH_CUSTOMERS", 100000);
        o.slips = benchEnvInt("SUMS_BENCH_SLIPS", 100000);
        o.lines = benchEnvInt("SUMS_BENCH_LINES", 1000000);
        o.products = 200;
        home = qEnvironmentVariable("SUMS_BENCH_HOME");
        if (home.isEmpty()) {
            // The folder name carries the three sizes, as
            // minori-bench-sums-c100000-s100000-l1000000 for the defaults, so other sizes get
            // their own folder.
            home = QDir::temp().filePath(
                QStringLiteral("minori-bench-sums-c%1-s%2-l%3").arg(o.customers).arg(o.slips).arg(o.lines));
            const QString made = QDir(home).filePath(QStringLiteral("generated"));
            // The marker is written only after gen::fill returns and the session closes, so a
            // folder without it is wiped and generated again; a folder named by SUMS_BENCH_HOME is
            // opened as it is, with no generation.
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
        }
        store::Session::open(home);
        // Twenty products chosen for the product extraction.
        store::Session::data().exec(QStringLiteral("UPDATE msyohin SET 顧客抽出=''"));
        store::Session::data().exec(
            QStringLiteral("UPDATE msyohin SET 顧客抽出='○' WHERE 品番 IN (SELECT 品番 FROM msyohin ORDER BY 品番 LIMIT 20)"));
    }
    sqlite3 *raw() { return store::Session::data().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// On a prepare failure the benchmark is skipped with SQLite's message and the returned pointer is
// null.
sqlite3_stmt *prepare(benchmark::State &state, const QString &sql)
{
    sqlite3_stmt *p = nullptr;
    if (sqlite3_prepare_v2(fixture().raw(), sql.toUtf8().constData(), -1, &p, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(fixture().raw()));
    return p;
}

// Touches every column's text of every row so the reads are not skipped, then resets the
// statement, keeping its bindings, and returns the row count.
int stepAll(sqlite3_stmt *st)
{
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++n;
    }
    sqlite3_reset(st);
    return n;
}

void bindText(sqlite3_stmt *st, int i, const QString &v)
{
    // The UTF-8 bytes live only in this function; SQLITE_TRANSIENT makes SQLite copy them.
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
}

// The latest periods of a view's summary (the last and the one before), as stored.
QStringList latestPeriods(int kind, int period)
{
    // Reads the first column of the view's summary query, in the query's own order.
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(fixture().raw(), sums::summarySql(kind, period).toUtf8().constData(), -1, &st, nullptr);
    QStringList all;
    while (sqlite3_step(st) == SQLITE_ROW)
        all << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // Keeps the last two entries: five rows give rows 4 and 5, one row gives just that row, none
    // gives an empty list, so callers use value(), which returns an empty text for a missing
    // index.
    return all.mid(std::max(0, int(all.size()) - 2));
}

// ---------------------------------------------------------------- period views

// Opening the view: the summary read whole, moved to its latest row, that row's breakdown
// read and the chart made.
void BM_PeriodViewOpen(benchmark::State &state)
{
    fixture();
    TfSumNyukinDay view;
    // kind, period and FormActivate are inside the timed loop, so each iteration is a full
    // opening; reading the counters is untimed.
    for (auto _ : state) {
        view.kind = int(state.range(0));
        view.period = int(state.range(1));
        view.FormActivate();
        benchmark::DoNotOptimize(view.detailQuery().recordCount());
        state.PauseTiming();
        state.counters["summary"] = view.summaryQuery().recordCount();
        state.counters["detail"] = view.detailQuery().recordCount();
        state.ResumeTiming();
    }
}
// ArgsProduct runs every pair: kinds 1 and 2 with periods 1, 2 and 3, six cases.
BENCHMARK(BM_PeriodViewOpen)->ArgsProduct({{1, 2}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

void BM_PeriodViewOpen_Raw(benchmark::State &state)
{
    const int kind = int(state.range(0)), period = int(state.range(1));
    // value(1) is the latest period, or empty when the summary has one row or none.
    const QString latest = latestPeriods(kind, period).value(1);
    sqlite3_stmt *summary = prepare(state, sums::summarySql(kind, period));
    // Only the Product breakdown of that period is prepared; its parameters are bound once as text
    // and kept across iterations because stepAll only resets.
    const sums::DetailQuery q = sums::detailQuery(kind, period, sums::Breakdown::Product, latest);
    sqlite3_stmt *detail = prepare(state, q.sql);
    for (int i = 0; i < q.params.size(); ++i)
        bindText(detail, i + 1, q.params[i].toString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(summary));
        benchmark::DoNotOptimize(stepAll(detail));
    }
    sqlite3_finalize(summary);
    sqlite3_finalize(detail);
}
BENCHMARK(BM_PeriodViewOpen_Raw)->ArgsProduct({{1, 2}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

// One move of the summary row: the breakdown of the period moved to read whole.
void BM_PeriodViewMove(benchmark::State &state)
{
    fixture();
    TfSumNyukinDay view;
    view.kind = int(state.range(0));
    view.period = int(state.range(1));
    view.FormActivate();
    // The view opens once, outside the loop; each iteration sets the summary's record number
    // alternately to last - 1 and last, so every move changes period and reads another breakdown.
    const int last = view.summaryQuery().recordCount();
    bool back = true;
    for (auto _ : state) {
        view.summaryQuery().setRecNo(back ? last - 1 : last);
        back = !back;
        benchmark::DoNotOptimize(view.detailQuery().recordCount());
    }
}
BENCHMARK(BM_PeriodViewMove)->ArgsProduct({{1, 2}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

void BM_PeriodViewMove_Raw(benchmark::State &state)
{
    const int kind = int(state.range(0)), period = int(state.range(1));
    const QStringList latest = latestPeriods(kind, period);
    // One breakdown statement per latest period; the loop alternates between them as the widget
    // benchmark alternates rows.
    sqlite3_stmt *detail[2];
    for (int k = 0; k < 2; ++k) {
        const sums::DetailQuery q = sums::detailQuery(kind, period, sums::Breakdown::Product, latest.value(k));
        detail[k] = prepare(state, q.sql);
        for (int i = 0; i < q.params.size(); ++i)
            bindText(detail[k], i + 1, q.params[i].toString());
    }
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(detail[k]));
        k = 1 - k;
    }
    for (sqlite3_stmt *p : detail)
        sqlite3_finalize(p);
}
BENCHMARK(BM_PeriodViewMove_Raw)->ArgsProduct({{1, 2}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- orderer extraction

extraction::Settings lastYear(bool byProduct)
{
    const QString latest = latestPeriods(1, 3).value(0);   // the year before the latest: a whole one
    const int y = latest.toInt();
    // Covers 1 January to 31 December of that year; the third setting is passed as false.
    return {QDate(y, 1, 1), QDate(y, 12, 31), false, byProduct};
}

void BM_Extract(benchmark::State &state)
{
    fixture();
    const extraction::Settings st = lastYear(state.range(0) != 0);
    int rows = 0;
    for (auto _ : state)
        rows = extraction::extract(store::Session::data(), st);
    state.counters["orderers"] = rows;
}
BENCHMARK(BM_Extract)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same in plain SQLite: the work table emptied and filled from the same rows in one
// transaction (without cutting the texts to the work table's widths).
void BM_Extract_Raw(benchmark::State &state)
{
    fixture();
    const extraction::Settings st = lastYear(state.range(0) != 0);
    // Both queries give the ten INSERT columns in order, with ?1 and ?2 the ISO from and to dates.
    // By product, only lines of products marked '○' with a non-empty 品番 are summed, and the last
    // order date comes from those lines; otherwise 請求金額 of slips in range is summed, and the last
    // order date is taken over all the customer's slips, not only those in range.
    const QString rows =
        st.byProduct
            ? QStringLiteral("SELECT t.得意先CODE,m.得意先名,m.フリガナ,m.分類code,m.分類名,m.住所1,m.住所2,m.住所3,t.期間注文合計,"
                             "t.最終注文日 FROM (SELECT djumei.得意先CODE,SUM(djumei.金額) AS 期間注文合計,MAX(djumei.日付) AS 最終注文日 "
                             "FROM djumei WHERE djumei.品番 IN (SELECT 品番 FROM msyohin WHERE 顧客抽出='○' AND (品番 IS NOT NULL AND 品番 <> '')) "
                             "AND djumei.日付>=?1 AND djumei.日付<=?2 GROUP BY djumei.得意先CODE) AS t "
                             "JOIN mtokui AS m ON m.得意先CODE=t.得意先CODE ORDER BY t.得意先CODE")
            : QStringLiteral("SELECT t.得意先CODE,m.得意先名,m.フリガナ,m.分類code,m.分類名,m.住所1,m.住所2,m.住所3,t.期間注文合計,"
                             "(SELECT MAX(d.日付) FROM djuden AS d WHERE d.得意先CODE=t.得意先CODE) AS 最終注文日 "
                             "FROM (SELECT 得意先CODE,SUM(請求金額) AS 期間注文合計 FROM djuden WHERE 日付>=?1 AND 日付<=?2 "
                             "GROUP BY 得意先CODE) AS t JOIN mtokui AS m ON m.得意先CODE=t.得意先CODE ORDER BY t.得意先CODE");
    sqlite3_stmt *fill = prepare(state, QStringLiteral("INSERT INTO TTYUMONSUM (得意先CODE,得意先名,フリガナ,分類CODE,分類名,住所1,"
                                                       "住所2,住所3,期間注文合計,最終注文日) ") + rows);
    bindText(fill, 1, st.from.toString(Qt::ISODate));
    bindText(fill, 2, st.to.toString(Qt::ISODate));
    for (auto _ : state) {
        // The old rows are deleted in the same transaction as the refill, so each iteration starts
        // from an empty TTYUMONSUM.
        sqlite3_exec(fixture().raw(), "BEGIN; DELETE FROM TTYUMONSUM", nullptr, nullptr, nullptr);
        sqlite3_step(fill);
        sqlite3_reset(fill);
        sqlite3_exec(fixture().raw(), "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(fill);
}
BENCHMARK(BM_Extract_Raw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- CSV of 100,000 orderers

void tickEveryCustomer()
{
    // Replaces TTYUMONSUM with up to 100,000 customers from mtokui, each ticked with '○' and a
    // period total of 0, in one transaction.
    store::Database &db = store::Session::data();
    store::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM TTYUMONSUM"));
    db.exec(QStringLiteral("INSERT INTO TTYUMONSUM (得意先CODE,選択,得意先名,期間注文合計) "
                           "SELECT 得意先CODE,'○',得意先名,0 FROM mtokui LIMIT 100000"));
    tx.commit();
}

void BM_ExportCsv(benchmark::State &state)
{
    fixture();
    tickEveryCustomer();
    const QString path = QDir::temp().filePath(QStringLiteral("minori-bench-sums.csv"));
    int rows = 0;
    for (auto _ : state) {
        // rows is set by csvBytes; a failed write skips the benchmark.
        const QByteArray bytes = extraction::csvBytes(store::Session::data(), extraction::Order::Code, &rows);
        if (!SaveWholeFile(path, bytes))
            state.SkipWithError("the CSV file was not written");
    }
    state.counters["rows"] = rows;
    // The size of the last file written, in millions of bytes; the file is removed afterwards.
    state.counters["MB"] = QFileInfo(path).size() / 1e6;
    QFile::remove(path);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// Plain SQLite: the same rows stepped and written as UTF-8 text, quoted, to a file.
void BM_ExportCsv_Raw(benchmark::State &state)
{
    fixture();
    tickEveryCustomer();
    const QString path = QDir::temp().filePath(QStringLiteral("minori-bench-sums-raw.csv"));
    sqlite3_stmt *st = prepare(
        state, QStringLiteral("SELECT mtokui.得意先CODE,mtokui.分類CODE,mtokui.得意先名,mtokui.フリガナ,mtokui.敬称,mtokui.電話番号,"
                              "mtokui.郵便番号,mtokui.住所1,mtokui.住所2,mtokui.住所3 FROM ttyumonsum,mtokui "
                              "WHERE ttyumonsum.選択='○' AND ttyumonsum.得意先code=mtokui.得意先code ORDER BY ttyumonsum.得意先code"));
    for (auto _ : state) {
        // Opened with "wb" on every iteration, so each pass truncates the file; the statement is
        // reset after its rows so the next pass reads them again.
        std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 10; ++c) {
                const char *v = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                // Each of the ten columns is wrapped in double quotes, with NULL written as an
                // empty field; an eleventh empty field and CRLF then end the row.
                std::fprintf(f, c ? ",\"%s\"" : "\"%s\"", v ? v : "");
            }
            std::fputs(",\"\"\r\n", f);
        }
        sqlite3_reset(st);
        std::fclose(f);
    }
    sqlite3_finalize(st);
    QFile::remove(path);
}
BENCHMARK(BM_ExportCsv_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
