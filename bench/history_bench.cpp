// The history copy on a generated shop (100,000 customers, 100,000 slips, about 300,000 lines;
// HISTORY_BENCH_CUSTOMERS / HISTORY_BENCH_SLIPS change the size) where one orderer has 500
// past lines to 120 recipients: rebuilding `tjumeihist` through the logic and through the
// history window (progress bar and window events), beside raw sqlite3 running the same
// statements.
#include "tools/gen/generator.h"
#include "orders/line_history.h"
#include "orders/tf_djuden_hist_sel.h"
#include "store/session.h"

#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

using namespace store;

namespace {

constexpr int kPastLines = 500;

struct Fixture {
    QTemporaryDir dir;
    gen::Result made;
    QString orderer;
    Fixture()
    {
        Session::open(dir.path());
        gen::Options o;
        o.customers = benchEnvInt("HISTORY_BENCH_CUSTOMERS", 100000);
        o.slips = benchEnvInt("HISTORY_BENCH_SLIPS", 100000);
        made = gen::fill(Session::data(), o);
        Database &db = Session::data();
        QStringList codes;
        Statement st = db.prepare(QStringLiteral("SELECT 得意先CODE FROM mtokui ORDER BY rowid LIMIT 121 OFFSET 500"));
        while (st.step())
            codes << st.value(0).toString();
        orderer = codes.takeFirst();
        // The orderer's 500 past lines, five to a slip, to 120 recipients (so most are superseded).
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM djumei WHERE 得意先CODE=?"), {orderer});
        for (int i = 0; i < kPastLines; ++i) {
            const QString slip = QStringLiteral("9%1").arg(i / 5, 7, 10, QLatin1Char('0'));
            const QString line = QStringLiteral("%1").arg(i % 5 + 1, 2, 10, QLatin1Char('0'));
            db.exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 品番, 品名, 数量, 送料, "
                                   "発送日) SELECT ?, ?, ?, ?, ?, ?, 品番, 品名, 1, 800, '2026-01-01' FROM msyohin "
                                   "ORDER BY 品番 LIMIT 1 OFFSET ?"),
                    {slip + line, slip, line, orderer, i % 7 ? orderer : codes.at(i % 120), codes.at((i * 37) % 120),
                     i % 50});
        }
        tx.commit();
        std::fprintf(stderr, "fixture: %d customers, %d slips, %lld lines; orderer %s with %d past lines\n",
                     made.customers, made.slips, static_cast<long long>(made.lines) + kPastLines,
                     qPrintable(orderer), kPastLines);
    }
    ~Fixture() { Session::close(); }
    sqlite3 *raw() { return Session::data().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_HistoryRebuild(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        const orders::HistoryBuild b = orders::RebuildLineHistory(Session::data(), f.orderer);
        if (b.stored != kPastLines)
            state.SkipWithError("not every line was kept");
        benchmark::DoNotOptimize(b.stored);
    }
}
BENCHMARK(BM_HistoryRebuild)->Unit(benchmark::kMillisecond);

// The window's build: the progress bar stepped per line and window events run between lines,
// then the rows shown (latest per recipient) with the cursor on the last.
void BM_HistoryRebuildWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    minori::TfDjudenHistSel h;
    h.ParamCode = f.orderer;
    for (auto _ : state) {
        h.FormActivate();
        benchmark::DoNotOptimize(h.rows().recordCount());
    }
    h.rows().close();
}
BENCHMARK(BM_HistoryRebuildWindow)->Unit(benchmark::kMillisecond);

// The same statements in raw SQLite: the lines oldest first, the table emptied, each line's
// sender and recipient looked up by code, the rows inserted in one transaction.
void BM_HistoryRebuild_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    sqlite3 *db = f.raw();
    const QStringList hist = Session::data().columnNames(QStringLiteral("tjumeihist"));
    QStringList columns;
    for (const QString &c : Session::data().columnNames(QStringLiteral("djumei")))
        if (hist.contains(c) && c != QStringLiteral("選択"))
            columns << c;
    QStringList quoted;
    for (const QString &c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    const QByteArray select =
        QStringLiteral("SELECT %1 FROM djumei WHERE 得意先code=? ORDER BY 伝行no").arg(quoted.join(u',')).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO tjumeihist (%1, 重複) VALUES (%2?)")
                                  .arg(quoted.join(u','), QStringLiteral("?, ").repeated(columns.size()))
                                  .toUtf8();
    const int senderAt = columns.indexOf(QStringLiteral("送元CODE")), recipientAt = columns.indexOf(QStringLiteral("送先CODE"));
    sqlite3_stmt *sel = nullptr, *ins = nullptr, *name = nullptr;
    sqlite3_prepare_v2(db, select.constData(), -1, &sel, nullptr);
    sqlite3_prepare_v2(db, insert.constData(), -1, &ins, nullptr);
    sqlite3_prepare_v2(db, "SELECT 得意先名 FROM mtokui WHERE 得意先code=?", -1, &name, nullptr);
    const QByteArray code = f.orderer.toUtf8();
    auto found = [name](sqlite3_stmt *row, int col) {
        sqlite3_bind_value(name, 1, sqlite3_column_value(row, col));
        const bool ok = sqlite3_step(name) == SQLITE_ROW;
        sqlite3_reset(name);
        return ok;
    };
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM tjumeihist", nullptr, nullptr, nullptr);
        sqlite3_bind_text(sel, 1, code.constData(), code.size(), SQLITE_TRANSIENT);
        int n = 0;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            if (!found(sel, senderAt) || !found(sel, recipientAt))
                continue;
            for (int i = 0; i < int(columns.size()); ++i)
                sqlite3_bind_value(ins, i + 1, sqlite3_column_value(sel, i));
            sqlite3_bind_null(ins, int(columns.size()) + 1);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            ++n;
        }
        sqlite3_reset(sel);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt *s : {sel, ins, name})
        sqlite3_finalize(s);
}
BENCHMARK(BM_HistoryRebuild_Raw)->Unit(benchmark::kMillisecond);
// The window does the same work as the rebuild; its baseline is the same raw statements.
BENCHMARK(BM_HistoryRebuild_Raw)->Name("BM_HistoryRebuildWindow_Raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
