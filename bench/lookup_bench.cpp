// Lookups of the order screens on a generated shop of 100,000 customers and about 300,000
// order lines, each beside the same work done with raw sqlite3: a customer by telephone
// search key and by code, an orderer's slips, and taking 10,000 numbers from a counter.
#include "tools/gen/generator.h"
#include "store/counters.h"
#include "store/dataset.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <vector>

using namespace store;

namespace {

// The shop is generated once; it then samples 1,000 random customers (each phone paired with its
// code) and up to 1,000 distinct orderers, so every lookup hits existing rows.
struct Fixture {
    QTemporaryDir dir;
    std::vector<QString> phones, codes, orderers;
    gen::Result made;
    Fixture()
    {
        Session::open(dir.path());
        gen::Options o;
        o.customers = 100000;
        o.slips = 100000;
        o.products = 200;
        made = gen::fill(Session::data(), o);
        // Sizes go to stderr, which keeps them out of the benchmark table.
        std::fprintf(stderr, "fixture: %d customers, %d slips, %d lines\n", made.customers, made.slips, made.lines);
        Database &db = Session::data();
        // The random() ordering draws a new sample on each run; phones[k] and codes[k] come from
        // the same row.
        Statement st = db.prepare(QStringLiteral("SELECT 電話番号F, 得意先CODE FROM mtokui ORDER BY random() LIMIT 1000"));
        while (st.step()) {
            phones.push_back(st.value(0).toString());
            codes.push_back(st.value(1).toString());
        }
        // DISTINCT lists each orderer once, and only customers that have at least one slip appear.
        Statement os = db.prepare(QStringLiteral("SELECT DISTINCT 得意先CODE FROM djuden ORDER BY random() LIMIT 1000"));
        while (os.step())
            orderers.push_back(os.value(0).toString());
    }
    // The session closes when the static fixture is destroyed at process exit.
    ~Fixture() { Session::close(); }
};

// main calls this before the benchmarks at 357, so generation is never timed.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Raw sqlite3: prepare, bind one text, step through every row reading the given columns.
qint64 rawQuery(sqlite3 *db, const QByteArray &sql, const QString &value, std::initializer_list<int> columns)
{
    // The statement is prepared on every call, so preparation cost is part of the raw timing just
    // as Dataset::open is part of the other; return codes are not checked.
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QByteArray v = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because v is a local.
    sqlite3_bind_text(st, 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    // n sums the character lengths of the chosen columns over every row, the same measure
    // datasetQuery returns, which keeps the two sides comparable.
    qint64 n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c : columns)
            n += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))).size();
    sqlite3_finalize(st);
    return n;
}

// The screens' way: open a query, read the fields of each row.
qint64 datasetQuery(const QString &sql, const QString &value, std::initializer_list<const char16_t *> fields)
{
    // The one parameter binds value, and the rows are walked first to eof, reading fields by name
    // instead of by column index.
    Dataset q(Session::data());
    q.open(sql, {value});
    qint64 n = 0;
    for (q.first(); !q.eof(); q.next())
        for (const char16_t *f : fields)
            n += q.field(QString::fromUtf16(f)).asString().size();
    return n;
}

// The ORDER BY uses the same column as the equality, as the screen's query does.
const QString kByPhone = QStringLiteral("SELECT * FROM mtokui WHERE 電話番号F=? ORDER BY 電話番号F");
const QString kByCode = QStringLiteral("SELECT * FROM mtokui WHERE 得意先code=?");
const QString kSlips = QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=? ORDER BY 伝票no");

void BM_CustomerByPhone(benchmark::State &state)
{
    Fixture &f = fixture();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(datasetQuery(kByPhone, f.phones[i++ % f.phones.size()], {u"得意先CODE", u"得意先名"}));
}
BENCHMARK(BM_CustomerByPhone)->Unit(benchmark::kMicrosecond);

void BM_CustomerByPhone_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray sql = kByPhone.toUtf8();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawQuery(Session::data().handle(), sql, f.phones[i++ % f.phones.size()], {0, 1}));
}
BENCHMARK(BM_CustomerByPhone_Raw)->Unit(benchmark::kMicrosecond);

// A typed code goes through the counter's format first, as on every screen.
void BM_CustomerByTypedCode(benchmark::State &state)
{
    Fixture &f = fixture();
    CounterService counters(Session::data());
    size_t i = 0;
    for (auto _ : state) {
        // toInt and number strip the leading zeros, as typed by hand; for example, "00012345"
        // becomes "12345" before format rebuilds the stored code.
        const QString typed = QString::number(f.codes[i++ % f.codes.size()].toInt());
        const QString code = counters.format(QStringLiteral("MTOKUI"), typed);
        benchmark::DoNotOptimize(datasetQuery(kByCode, code, {u"得意先CODE", u"得意先名"}));
    }
}
BENCHMARK(BM_CustomerByTypedCode)->Unit(benchmark::kMicrosecond);

void BM_CustomerByTypedCode_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray sql = kByCode.toUtf8();
    size_t i = 0;
    for (auto _ : state) {
        // The raw side pads to eight digits itself, turning "12345" into "00012345", instead of
        // reading the counter's settings.
        const QString code = QString::number(f.codes[i++ % f.codes.size()].toInt()).rightJustified(8, u'0');
        benchmark::DoNotOptimize(rawQuery(Session::data().handle(), sql, code, {0, 1}));
    }
}
BENCHMARK(BM_CustomerByTypedCode_Raw)->Unit(benchmark::kMicrosecond);

void BM_OrdererSlips(benchmark::State &state)
{
    Fixture &f = fixture();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(datasetQuery(kSlips, f.orderers[i++ % f.orderers.size()], {u"伝票No", u"年月"}));
}
BENCHMARK(BM_OrdererSlips)->Unit(benchmark::kMicrosecond);

void BM_OrdererSlips_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray sql = kSlips.toUtf8();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawQuery(Session::data().handle(), sql, f.orderers[i++ % f.orderers.size()], {0, 24}));
}
BENCHMARK(BM_OrdererSlips_Raw)->Unit(benchmark::kMicrosecond);

// 10,000 numbers, each taken and stored in its own transaction.
void BM_Take10kNumbers(benchmark::State &state)
{
    // The call opens the session; the generated data itself is not read here.
    fixture();
    CounterService counters(Session::data());
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(counters.take(QStringLiteral("DJUDEN")));
}
BENCHMARK(BM_Take10kNumbers)->Unit(benchmark::kMillisecond);

void BM_Take10kNumbers_Raw(benchmark::State &state)
{
    fixture();
    sqlite3 *db = Session::data().handle();
    sqlite3_stmt *sel = nullptr, *up = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNTER, 自動ゼロ付加, フィールドサイズ FROM Counter WHERE 名称=?", -1, &sel, nullptr);
    sqlite3_prepare_v2(db, "UPDATE Counter SET COUNTER=? WHERE 名称=?", -1, &up, nullptr);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) {
            // BEGIN and COMMIT around each number give every take its own transaction, as the
            // commented version does.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(sel, 1, "DJUDEN", -1, SQLITE_STATIC);
            sqlite3_step(sel);
            const qint64 next = sqlite3_column_int64(sel, 0) + 1;
            const int width = sqlite3_column_int(sel, 2);
            // sel is reset before the UPDATE so it can be rebound on the next pass.
            sqlite3_reset(sel);
            sqlite3_bind_int64(up, 1, next);
            sqlite3_bind_text(up, 2, "DJUDEN", -1, SQLITE_STATIC);
            sqlite3_step(up);
            sqlite3_reset(up);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            // Eleven zeros are prefixed and only the rightmost width characters kept; next=42 with
            // width 8 gives "00000042", and a number longer than width loses its leading digits.
            benchmark::DoNotOptimize((QStringLiteral("00000000000") + QString::number(next)).right(width));
        }
    sqlite3_finalize(sel);
    sqlite3_finalize(up);
}
BENCHMARK(BM_Take10kNumbers_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The callback builds the fixture before any benchmark runs.
    return runBenchmarks(argc, argv, [] { fixture(); });
}
