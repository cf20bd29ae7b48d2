// The engine layer beside raw sqlite3 on a customer-like table of 100,000 rows × 24 columns:
// open and walk a live result set, locate by prefix, post 10,000 edits, and save one row.
#include "store/database.h"
#include "store/dataset.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>

#include <memory>

using namespace store;

namespace {

// Rows in cust; the rows/s counters multiply it by the iteration count.
constexpr int kRows = 100000;

// Creates cust with 24 text columns (code, tel, telf, name, kana and c0 to c18), a primary key on
// code and an index on kana, then fills kRows rows in one transaction.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    Fixture()
    {
        db = std::make_unique<Database>(dir.filePath(QStringLiteral("bench.db")));
        TableDef t;
        t.name = QStringLiteral("cust");
        t.columns << ColumnDef::text(QStringLiteral("code"), 8) << ColumnDef::text(QStringLiteral("tel"), 13)
                  << ColumnDef::text(QStringLiteral("telf"), 13) << ColumnDef::text(QStringLiteral("name"), 30)
                  << ColumnDef::text(QStringLiteral("kana"), 24);
        for (int i = 0; i < 19; ++i)
            t.columns << ColumnDef::text(QStringLiteral("c%1").arg(i), 30);
        t.primaryKey = {QStringLiteral("code")};
        t.indexes = {{QStringLiteral("kana"), {QStringLiteral("kana")}, false}};
        db->exec(t.createSql());
        for (const QString &ix : t.indexSql())
            db->exec(ix);
        Transaction tx(*db);
        QStringList marks;
        for (int i = 0; i < 24; ++i)
            marks << QStringLiteral("?");
        // 24 ? marks, one per column in table order, so the insert names no columns.
        Statement ins = db->prepare(QStringLiteral("INSERT INTO cust VALUES (%1)").arg(marks.join(u',')));
        const QString kana = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");
        for (int r = 0; r < kRows; ++r) {
            ins.reset();
            // Positions count from 0 here, up to 23 for c18; the code is r padded to eight digits,
            // starting at 00000000.
            ins.bind(0, QStringLiteral("%1").arg(r, 8, 10, QLatin1Char('0')));
            ins.bind(1, QStringLiteral("03-%1").arg(r, 8, 10, QLatin1Char('0')));
            ins.bind(2, QStringLiteral("03%1").arg(r, 8, 10, QLatin1Char('0')));
            ins.bind(3, QStringLiteral("山田太郎%1").arg(r));
            // kana is letter r % 20, then letter (r / 7) % 20, then r: r = 45 gives letters 5 and
            // 6 followed by 45, which is ｶｷ45 and so matches the prefix ｶｷ4 used later.
            ins.bind(4, QString(kana.at(r % kana.size())) + kana.at((r / 7) % kana.size()) + QString::number(r));
            for (int c = 0; c < 19; ++c)
                ins.bind(5 + c, QStringLiteral("東京都千代田区千代田%1").arg(c));
            ins.step();
        }
        tx.commit();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Resident memory now, in kB (the platform layer of this benchmark: Linux's /proc).
long rssKb()
{
    // statm gives the total and resident sizes in pages; only the second field is used.
    FILE *f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    // Counts each page as 4 kB; a missing file or a failed parse gives 0.
    return resident * 4;
}

// Shared by the walk, locate and edit benchmarks: the whole table in code order.
const QString kSql = QStringLiteral("SELECT * FROM cust ORDER BY code");

void BM_DatasetOpenAndWalk(benchmark::State &state)
{
    Database &db = *fixture().db;
    long peak = 0;
    for (auto _ : state) {
        const long before = rssKb();
        Dataset q(db, kSql);
        q.open();
        qint64 n = 0;
        for (q.first(); !q.eof(); q.next())
            n += q.field(3).asString().size() + q.field(0).asString().size();
        peak = std::max(peak, rssKb() - before);   // the set still holds its loaded rows here
        benchmark::DoNotOptimize(n);
    }
    // kIsRate divides kRows × iterations by the elapsed time, giving rows per second.
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
    // The peak growth in kB over 1024, reported in MB.
    state.counters["open_set_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_DatasetOpenAndWalk)->Name("BM_OpenAndWalk")->Unit(benchmark::kMillisecond);

// Raw SQLite reading only the two columns the walk looks at: what a reader that knew its
// columns beforehand would pay (a live set offers every field, so it is not the pairing).
void BM_RawOpenAndWalkTwoColumns(benchmark::State &state)
{
    sqlite3 *db = fixture().db->handle();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, kSql.toUtf8().constData(), -1, &st, nullptr);
        qint64 n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Both columns become QString, as the walk's asString does, so the sizes are counted
            // in UTF-16 units.
            n += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3))).size();
            n += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).size();
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawOpenAndWalkTwoColumns)->Name("BM_OpenAndWalk_RawTwoColumns")->Unit(benchmark::kMillisecond);

// The walk's baseline: raw SQLite reading every column of every row, as a result set that
// offers all its fields must.
void BM_RawOpenAndWalkAllColumns(benchmark::State &state)
{
    sqlite3 *db = fixture().db->handle();
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, kSql.toUtf8().constData(), -1, &st, nullptr);
        qint64 n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 24; ++c)
                n += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
            n += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3))).size();
            n += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))).size();
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawOpenAndWalkAllColumns)->Name("BM_OpenAndWalk_Raw")->Unit(benchmark::kMillisecond);

void BM_DatasetLocatePrefix(benchmark::State &state)
{
    Dataset q(*fixture().db, kSql);
    // Opened once; each iteration only locates within the open set.
    q.open();
    int i = 0;
    for (auto _ : state) {
        // Cycles ｶｷ0 to ｶｷ8.
        const QString prefix = QStringLiteral("ｶｷ%1").arg(i++ % 9);
        benchmark::DoNotOptimize(q.locatePrefix(QStringLiteral("kana"), prefix));
    }
}
BENCHMARK(BM_DatasetLocatePrefix)->Name("BM_LocatePrefix")->Unit(benchmark::kMicrosecond);

void BM_RawLocatePrefix(benchmark::State &state)
{
    sqlite3 *db = fixture().db->handle();
    sqlite3_stmt *st = nullptr;
    // Finds the first row whose kana begins with the prefix, ordered by code like the set; ?1 ||
    // char(1114111), the highest code point, bounds the strings that start with ?1.
    sqlite3_prepare_v2(db, "SELECT rowid FROM cust WHERE kana >= ?1 AND kana < ?1 || char(1114111) ORDER BY code LIMIT 1",
                       -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const QByteArray prefix = QStringLiteral("ｶｷ%1").arg(i++ % 9).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since prefix is destroyed at the end of
        // the iteration.
        sqlite3_bind_text(st, 1, prefix.constData(), -1, SQLITE_TRANSIENT);
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_RawLocatePrefix)->Name("BM_LocatePrefix_Raw")->Unit(benchmark::kMicrosecond);

void BM_DatasetPost10kEdits(benchmark::State &state)
{
    Database &db = *fixture().db;
    int round = 0;
    for (auto _ : state) {
        // Opening the live set is measured by the walk benchmark; here only the posts count.
        state.PauseTiming();
        // q is built with the clock paused; it is destroyed at the end of the loop body, while
        // timing runs.
        Dataset q(db, kSql);
        q.open();
        state.ResumeTiming();
        Transaction tx(db);
        q.first();
        // Edits the first 10,000 rows in code order, one edit and one post each, all under one
        // transaction.
        for (int i = 0; i < 10000; ++i, q.next()) {
            q.edit();
            // round in the text makes each iteration write values that differ from the last
            // iteration's.
            q.field(QStringLiteral("c0")).setString(QStringLiteral("編集%1-%2").arg(round).arg(i));
            q.post();
        }
        tx.commit();
        ++round;
    }
}
BENCHMARK(BM_DatasetPost10kEdits)->Name("BM_Post10kEdits")->Unit(benchmark::kMillisecond);

void BM_RawPost10kEdits(benchmark::State &state)
{
    sqlite3 *db = fixture().db->handle();
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *ids = nullptr;
        // The same 10,000 rows in code order, stepped while the update writes c0 of each.
        sqlite3_prepare_v2(db, "SELECT rowid FROM cust ORDER BY code LIMIT 10000", -1, &ids, nullptr);
        sqlite3_stmt *up = nullptr;
        sqlite3_prepare_v2(db, "UPDATE cust SET c0 = ? WHERE rowid = ?", -1, &up, nullptr);
        int i = 0;
        while (sqlite3_step(ids) == SQLITE_ROW) {
            const QByteArray v = QStringLiteral("編集%1-%2").arg(round).arg(i++).toUtf8();
            sqlite3_bind_text(up, 1, v.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(up, 2, sqlite3_column_int64(ids, 0));
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_finalize(ids);
        sqlite3_finalize(up);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ++round;
    }
}
BENCHMARK(BM_RawPost10kEdits)->Name("BM_Post10kEdits_Raw")->Unit(benchmark::kMillisecond);

// One interactive save: a row edited and committed on its own, synced to the disk (the
// business data run with synchronous=FULL), as a clerk's 決定 does.
void BM_DatasetSaveOneRow(benchmark::State &state)
{
    Database &db = *fixture().db;
    Dataset q(db, QStringLiteral("SELECT * FROM cust WHERE code = ?"));
    // One row, code 00000042, stays open across iterations; each iteration edits and posts it
    // again.
    q.setParams({QStringLiteral("00000042")});
    q.open();
    int round = 0;
    for (auto _ : state) {
        // A transaction per iteration, so each save pays its own commit.
        Transaction tx(db);
        q.edit();
        q.field(QStringLiteral("c1")).setString(QStringLiteral("保存%1").arg(round++));
        q.post();
        tx.commit();
    }
}
BENCHMARK(BM_DatasetSaveOneRow)->Name("BM_SaveOneRow")->Unit(benchmark::kMicrosecond);

void BM_RawSaveOneRow(benchmark::State &state)
{
    sqlite3 *db = fixture().db->handle();
    sqlite3_stmt *up = nullptr;
    // Prepared once with the code written into the SQL; each iteration binds only the new c1 text.
    sqlite3_prepare_v2(db, "UPDATE cust SET c1 = ? WHERE code = '00000042'", -1, &up, nullptr);
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const QByteArray v = QStringLiteral("保存%1").arg(round++).toUtf8();
        sqlite3_bind_text(up, 1, v.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(up);
        sqlite3_reset(up);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(up);
}
BENCHMARK(BM_RawSaveOneRow)->Name("BM_SaveOneRow_Raw")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The callable passed to runBenchmarks builds the fixture.
    return runBenchmarks(argc, argv, [] { fixture(); });
}
