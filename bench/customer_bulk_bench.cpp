// The customers in bulk on 100,000 customers and 1,000,000 lines (CUSTOMERS, LINES in the
// environment for other sizes), each beside plain SQLite doing the same writes in the same run:
// a CSV file read into timport, timport taken into the master, the unused-customer search and
// "顧客更新".
#include "import/timport_reader.h"
#include "import/timport_transfer.h"
#include "import/timport_row.h"
#include "import/customer_csv_split.h"
#include "masters/customer_renew.h"
#include "masters/unused_customers.h"
#include "common/prompter.h"
#include "store/session.h"

#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace minori;

namespace {

// Customer and line counts come from CUSTOMERS and LINES, with 100,000 and 1,000,000 as the
// defaults.
int customers() { return benchEnvInt("CUSTOMERS", 100000); }
int lines() { return benchEnvInt("LINES", 1000000); }

// The CSV text of n customers, as a spreadsheet writes it.
QString csvText(int n)
{
    QString text;
    // For i = 1 the line is 取込1 花子,ﾄﾘｺﾐ ﾊﾅｺ,０９０－1001-0001,１００－０００１,東京都千代田区,"千代田2-2",みのりビル1号 ending
    // in CRLF; the area code and the postal code are full-width while the rest of the telephone is
    // ASCII, and the address field is quoted.
    for (int i = 1; i <= n; ++i)
        text += QStringLiteral("取込%1 花子,ﾄﾘｺﾐ ﾊﾅｺ,０９０－%2-%3,１００－０００１,東京都千代田区,\"千代田%4-%5\",みのりビル%6号\r\n")
                    .arg(i)
                    .arg(1000 + i % 9000)
                    .arg(i % 10000, 4, 10, QLatin1Char('0'))
                    .arg(i % 9 + 1)
                    .arg(i % 30 + 1)
                    .arg(i % 500);
    return text;
}

// Seeds customers and slips once, then keeps the CSV text of customers() rows for the import
// benchmarks.
struct Fixture {
    QTemporaryDir dir;
    RecordingPrompter prompts;
    QString csv;
    Fixture()
    {
        setPrompter(&prompts);
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        store::Transaction tx(db);
        store::Statement c = db.prepare(QStringLiteral(
            "INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, 郵便番号, 住所1, 住所2, 電話番号, 電話番号F) "
            "VALUES (?, ?, 'ﾔﾏﾀﾞ', '100-0001', '東京都千代田区', ?, ?, ?)"));
        // Codes are i padded to eight digits (1 to n), and 電話番号F drops the dashes: i = 7 gives
        // 03-1007-00007 and 03100700007.
        const int n = customers();
        for (int i = 1; i <= n; ++i) {
            c.reset();
            const QString tel = QStringLiteral("03-%1-%2").arg(1000 + i % 9000).arg(i, 5, 10, QLatin1Char('0'));
            c.bindAll({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("山田%1").arg(i),
                       QStringLiteral("千代田%1").arg(i % 30), tel, QString(tel).remove(u'-')});
            c.step();
        }
        // Counter holds n, matching the highest seeded code.
        db.exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='MTOKUI'"), {n});
        // Lines of the first 60% of the customers (ten lines a slip); the rest are on no slip.
        store::Statement s = db.prepare(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 得意先名) VALUES (?, ?, '旧')"));
        store::Statement l = db.prepare(QStringLiteral(
            "INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 得意先名, 送元CODE, 送元名, 送先CODE, 発送先名, 住所1) "
            "VALUES (?, ?, ?, ?, '旧', ?, '旧', ?, '旧', '旧住所')"));
        // Only customers 1 to used appear on slips, as orderer, 送元 or 送先; with 100,000 customers
        // that is the first 60,000, leaving 40,000 that no slip names.
        const int used = n * 6 / 10;
        const int m = lines();
        for (int i = 0; i < m; ++i) {
            const QString slip = QStringLiteral("%1").arg(i / 10 + 1, 8, 10, QLatin1Char('0'));
            auto code = [](int k) { return QStringLiteral("%1").arg(k, 8, 10, QLatin1Char('0')); };
            // Slip k (counting from 0) belongs to customer k % used + 1, so with more slips than
            // used customers the orderers wrap round to 1.
            const int orderer = (i / 10) % used + 1;
            // A slip header goes in on the first of each run of ten lines, so every line's 伝票No
            // has its header.
            if (i % 10 == 0) {
                s.reset();
                s.bindAll({slip, code(orderer)});
                s.step();
            }
            l.reset();
            l.bindAll({slip + QStringLiteral("%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0')), slip,
                       QStringLiteral("%1").arg(i % 10 + 1, 2, 10, QLatin1Char('0')), code(orderer), code(orderer),
                       code((i * 7) % used + 1)});
            l.step();
        }
        tx.commit();
        // Built after the commit and reused by every iteration of the import benchmarks.
        csv = csvText(customers());
    }
    store::Database &db() { return store::Session::data(); }
    sqlite3 *raw() { return db().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Each run starts from an empty timport and the customers of the fixture.
void resetImport(Fixture &f)
{
    // Empties timport so each read or transfer starts from no rows.
    f.db().exec(QStringLiteral("DELETE FROM timport"));
    // Deletes customers above the seeded codes; the codes are zero-padded text, so 00100001 >
    // 00100000 compares as the numbers do.
    f.db().exec(QStringLiteral("DELETE FROM mtokui WHERE 得意先CODE>?"), {QStringLiteral("%1").arg(customers(), 8, 10, QLatin1Char('0'))});
    // Puts Counter back to the seeded count, the value the fixture stored.
    f.db().exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='MTOKUI'"), {customers()});
}

void BM_CsvIntoTimport(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // Resetting runs with the clock paused, so only ReadCustomerCsvText is timed.
        state.PauseTiming();
        resetImport(f);
        state.ResumeTiming();
        const CsvReadResult r = ReadCustomerCsvText(f.db(), f.csv);
        // A row count other than customers() marks the run as failed instead of reporting a time
        // for a partial read.
        if (r.rows != customers())
            state.SkipWithError("rows missing");
    }
    state.counters["rows"] = customers();
}
BENCHMARK(BM_CsvIntoTimport)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: the same rows, built beforehand, inserted with plain SQLite.
void BM_CsvIntoTimport_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray sql = TimportInsertSql().toUtf8();
    std::vector<std::vector<QByteArray>> rows;
    int kno = 1;
    // The rows are split and encoded before timing, so the baseline times only the inserts.
    for (const QString &line : f.csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // KNO, 結果, the value columns, the three duplicate columns and the postal mark.
        const EncodedTimportRow encoded = EncodeTimportRow(MakeTimportRow(SplitCustomerCsvLine(line).fields));
        std::vector<QByteArray> row{QByteArray::number(kno++), QStringLiteral("○").toUtf8()};
        for (const QByteArray &v : encoded.values)
            row.push_back(v);
        // Four null arrays, which the bind loop turns into SQL NULL.
        row.insert(row.end(), 4, QByteArray());
        rows.push_back(std::move(row));
    }
    for (auto _ : state) {
        state.PauseTiming();
        resetImport(f);
        state.ResumeTiming();
        sqlite3 *db = f.raw();
        // One explicit transaction holds all inserts; without it each step would commit on its
        // own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        // The arrays in rows outlive the statement, which is why the text binds can use
        // SQLITE_STATIC.
        for (const std::vector<QByteArray> &row : rows) {
            // Parameter positions are 1-based, hence i + 1; position 1 gets KNO as an integer, and
            // null arrays are bound as NULL.
            for (size_t i = 0; i < row.size(); ++i) {
                if (i == 0)
                    sqlite3_bind_int(st, 1, row[0].toInt());
                else if (row[i].isNull())
                    sqlite3_bind_null(st, int(i) + 1);
                else
                    sqlite3_bind_text(st, int(i) + 1, row[i].constData(), int(row[i].size()), SQLITE_STATIC);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_CsvIntoTimport_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TimportIntoCustomers(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        resetImport(f);
        // timport is filled with the clock paused, so only the transfer is timed.
        ReadCustomerCsvText(f.db(), f.csv);
        state.ResumeTiming();
        TransferOptions options;
        const TransferResult r = TransferTimportToCustomers(f.db(), options);
        if (r.customers != customers())
            state.SkipWithError("customers missing");
    }
}
BENCHMARK(BM_TimportIntoCustomers)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: the same customers with plain SQLite, one statement over timport.
void BM_TimportIntoCustomers_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    // KNO counts from 1, so with 100,000 customers the first new code is printf('%08d', 100000 +
    // 1) = 00100001, just above the seeded codes that resetImport keeps.
    const QByteArray sql = QStringLiteral(
        "INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, 電話番号, 郵便番号, 住所1, 住所2, 住所3, 電話番号F, 敬称, 登録日) "
        "SELECT printf('%08d', ? + KNO), 得意先名, フリガナ, 電話番号, 郵便番号, 住所1, 住所2, 住所3, "
        "replace(電話番号, '-', ''), '様', date('now') FROM timport ORDER BY KNO").toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        resetImport(f);
        ReadCustomerCsvText(f.db(), f.csv);
        state.ResumeTiming();
        sqlite3 *db = f.raw();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, customers());
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(db, "UPDATE Counter SET COUNTER=COUNTER+1 WHERE 名称='MTOKUI'", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_TimportIntoCustomers_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UnusedSearch(benchmark::State &state)
{
    Fixture &f = fixture();
    // Removes imported customers left by earlier benchmarks, so the search runs over the seeded
    // customers only.
    resetImport(f);
    int found = 0;
    for (auto _ : state)
        found = SearchUnusedCustomers(f.db());
    // Reports the count from the last iteration.
    state.counters["unused"] = found;
}
BENCHMARK(BM_UnusedSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the three look-ups in one plain UPDATE.
void BM_UnusedSearch_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    resetImport(f);
    // A row gets '' when its code is 000000 or 00000000, or when it appears as djuden's 得意先CODE or
    // djumei's 送元CODE or 送先CODE, and '○' otherwise; with the default sizes the customers above the
    // first 60% get '○'.
    for (auto _ : state)
        sqlite3_exec(f.raw(),
                     "UPDATE mtokui SET 未使用=CASE WHEN 得意先CODE IN ('000000','00000000') "
                     "OR EXISTS (SELECT 1 FROM djuden d WHERE d.得意先CODE=mtokui.得意先CODE) "
                     "OR EXISTS (SELECT 1 FROM djumei l WHERE l.送元CODE=mtokui.得意先CODE) "
                     "OR EXISTS (SELECT 1 FROM djumei r WHERE r.送先CODE=mtokui.得意先CODE) THEN '' ELSE '○' END",
                     nullptr, nullptr, nullptr);
}
BENCHMARK(BM_UnusedSearch_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CustomerRenew(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        RenewSlipsFromCustomers(f.db());
    state.counters["lines"] = lines();
}
// One iteration, as each run covers every slip line, 1,000,000 by default.
BENCHMARK(BM_CustomerRenew)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: the same four updates, each one plain statement over its whole table.
void BM_CustomerRenew_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        sqlite3 *db = f.raw();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // sqlite3_exec runs the four statements in order; each UPDATE ... FROM joins mtokui on one
        // code column: djuden by 得意先CODE, then djumei by 得意先CODE, 送元CODE and 送先CODE.
        sqlite3_exec(db,
                     "UPDATE djuden SET 得意先名=m.得意先名, フリガナ=m.フリガナ, 郵便番号=m.郵便番号, 住所1=m.住所1, "
                     "住所2=m.住所2, 住所3=m.住所3, 電話番号=m.電話番号, 電話番号F=m.電話番号F FROM mtokui m "
                     "WHERE m.得意先CODE=djuden.得意先CODE;"
                     "UPDATE djumei SET 得意先名=m.得意先名 FROM mtokui m WHERE m.得意先CODE=djumei.得意先CODE;"
                     "UPDATE djumei SET 送元名=m.得意先名, 送元電話=m.電話番号, 送元電話F=m.電話番号F FROM mtokui m "
                     "WHERE m.得意先CODE=djumei.送元CODE;"
                     "UPDATE djumei SET 発送先名=m.得意先名, 送先郵便番号=m.郵便番号, 住所1=m.住所1, 住所2=m.住所2, "
                     "住所3=m.住所3, 送先電話=m.電話番号, 送先電話F=m.電話番号F FROM mtokui m WHERE m.得意先CODE=djumei.送先CODE;",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_CustomerRenew_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The callable passed to runBenchmarks builds the fixture, including the slip lines.
int main(int argc, char **argv) { return runBenchmarks(argc, argv, [] { fixture(); }); }
