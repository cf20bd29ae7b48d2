// The order slip on a generated shop (100,000 customers, 100,000 slips, about 300,000 lines;
// SLIP_BENCH_SLIPS / SLIP_BENCH_CUSTOMERS change the size), each beside raw sqlite3 doing the
// same reads and writes: moving to the next slip in browse, saving a new 99-line slip, and
// opening the screen on the last slip.
#include "tools/gen/generator.h"
#include "orders/slip_save.h"
#include "orders/slip_work.h"
#include "orders/tf_djuden.h"
#include "store/session.h"

#include <QApplication>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

using namespace store;

namespace {

// Built once through fixture(): it opens a session in a fresh temporary folder, fills it with
// generated data, and works out the column list the raw benchmarks use to copy a slip's lines into
// the work table.
struct Fixture {
    // Declared first, so the folder outlives the session: the destructor body closes the session
    // before the members, and with them the folder, are destroyed.
    QTemporaryDir dir;
    gen::Result made;
    QString workColumns;    // the columns ijumei shares with djumei
    Fixture()
    {
        Session::open(dir.path());
        gen::Options o;
        o.customers = benchEnvInt("SLIP_BENCH_CUSTOMERS", 100000);
        o.slips = benchEnvInt("SLIP_BENCH_SLIPS", 100000);
        o.products = 200;
        made = gen::fill(Session::data(), o);
        std::fprintf(stderr, "fixture: %d customers, %d slips, %d lines\n", made.customers, made.slips, made.lines);
        QStringList both;
        const QStringList stored = Session::data().columnNames(QStringLiteral("djumei"));
        // Keeps the ijumei columns in ijumei's order and drops any not also in djumei; the joined
        // text serves as both the INSERT column list and the SELECT list, so the two stay aligned.
        for (const QString &c : Session::data().columnNames(QStringLiteral("ijumei")))
            if (stored.contains(c))
                both << quoteIdent(c);
        workColumns = both.join(u',');
    }
    ~Fixture() { Session::close(); }
    sqlite3 *raw() { return Session::data().handle(); }
};

Fixture &fixture()
{
    // A function-local static, so the data is generated once, when the first benchmark calls this
    // before its timed loop, and every later benchmark reuses it.
    static Fixture f;
    return f;
}

// Reads every column of every row as the screens do (text of each value).
qint64 readAll(sqlite3_stmt *st)
{
    qint64 n = 0;
    // Each value is converted from UTF-8 to QString and its length added, so the conversion cost
    // is counted; NULL values give no text and add nothing.
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (const unsigned char *t = sqlite3_column_text(st, c))
                n += QString::fromUtf8(reinterpret_cast<const char *>(t)).size();
    // Reset keeps the bindings, so the statement can be read again with the same parameter or
    // rebound first.
    sqlite3_reset(st);
    return n;
}

// The caller owns the returned statement and must finalize it.
sqlite3_stmt *prepare(const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    sqlite3_prepare_v2(fixture().raw(), u.constData(), -1, &st, nullptr);
    return st;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the array may be a temporary.
void bindText(sqlite3_stmt *st, int i, const QByteArray &v) { sqlite3_bind_text(st, i, v.constData(), v.size(), SQLITE_TRANSIENT); }

// ---------------------------------------------------------------- next slip in browse

void BM_SlipNextInBrowse(benchmark::State &state)
{
    fixture();
    minori::TfDJuden d;
    d.show();
    // Starts on the first slip; each iteration moves one slip and wraps to the first at the end,
    // so the loop can run any number of times.
    d.query().first();
    for (auto _ : state) {
        d.query().next();
        if (d.query().eof())
            d.query().first();
    }
    state.counters["lines"] = d.lines().recordCount();
    d.reject();
}
BENCHMARK(BM_SlipNextInBrowse)->Unit(benchmark::kMillisecond);

// The same move without widgets: the work table, the result sets of the lines and of the
// orderer's slips, and the memo, as the screen fills them.
void BM_SlipNextInBrowseData(benchmark::State &state)
{
    fixture();
    Database &db = Session::data();
    orders::SlipWork work(db);
    // These stand for the screen's slip browse, its lines grid over the work table and the
    // orderer's slips; orderer gets its SQL on each open.
    Dataset slips(db, QStringLiteral("SELECT * FROM djuden ORDER BY 伝票No"));
    Dataset lines(db, QStringLiteral("SELECT * FROM ijumei ORDER BY 行No"));
    Dataset orderer(db);
    slips.open();
    slips.first();
    for (auto _ : state) {
        slips.next();
        if (slips.eof())
            slips.first();
        qint64 n = 0;
        for (int c = 0; c < slips.fieldCount(); ++c)
            n += slips.field(c).asString().size();
        // The work table is refilled from field 0, the slip number; lines is then closed and
        // reopened so it reads the rows just loaded.
        work.LoadLines(slips.field(0).asString());
        lines.close();
        lines.open();
        for (lines.first(); !lines.eof(); lines.next())
            for (int c = 0; c < lines.fieldCount(); ++c)
                n += lines.field(c).asString().size();
        // Field 2 is the orderer code, used for both the orderer's slips and the customer memo.
        const QString code = slips.field(2).asString();
        orderer.open(QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=? ORDER BY 伝票no"), {code});
        for (orderer.first(); !orderer.eof(); orderer.next())
            for (int c = 0; c < orderer.fieldCount(); ++c)
                n += orderer.field(c).asString().size();
        if (const auto c = orders::readCustomer(db, code))
            n += c->value(QStringLiteral("メモ")).toString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SlipNextInBrowseData)->Unit(benchmark::kMillisecond);

void BM_SlipNextInBrowse_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    // Each statement is prepared once and reused: next finds the slip after the key in at, del and
    // load refill the work table, and lines, slips and memo read what the screen shows.
    sqlite3_stmt *next = prepare(QStringLiteral("SELECT * FROM djuden WHERE 伝票No>? ORDER BY 伝票No LIMIT 1"));
    sqlite3_stmt *del = prepare(QStringLiteral("DELETE FROM ijumei"));
    sqlite3_stmt *load = prepare(QStringLiteral("INSERT INTO ijumei (%1) SELECT %1 FROM djumei WHERE 伝票No=? ORDER BY 行No")
                                     .arg(f.workColumns));
    sqlite3_stmt *lines = prepare(QStringLiteral("SELECT * FROM ijumei ORDER BY 行No"));
    sqlite3_stmt *slips = prepare(QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=? ORDER BY 伝票No"));
    sqlite3_stmt *memo = prepare(QStringLiteral("SELECT * FROM mtokui WHERE 得意先CODE=?"));
    QByteArray at = "";
    for (auto _ : state) {
        bindText(next, 1, at);
        // When no slip follows, the statement is reset and rerun from the starting key, so the
        // browse wraps around as in the widget benchmarks.
        if (sqlite3_step(next) != SQLITE_ROW) {
            sqlite3_reset(next);
            at = "";
            bindText(next, 1, at);
            sqlite3_step(next);
        }
        // Both texts are copied before the reset below, since pointers from sqlite3_column_text
        // stop being valid once the statement is reset.
        at = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(next, 0)));
        const QByteArray orderer(reinterpret_cast<const char *>(sqlite3_column_text(next, 2)));
        qint64 n = 0;
        for (int c = 0; c < sqlite3_column_count(next); ++c)
            if (const unsigned char *t = sqlite3_column_text(next, c))
                n += QString::fromUtf8(reinterpret_cast<const char *>(t)).size();
        sqlite3_reset(next);
        // The savepoint opens a transaction around emptying and refilling ijumei, so both writes
        // commit once at RELEASE.
        sqlite3_exec(f.raw(), "SAVEPOINT load", nullptr, nullptr, nullptr);
        sqlite3_step(del);
        sqlite3_reset(del);
        bindText(load, 1, at);
        sqlite3_step(load);
        sqlite3_reset(load);
        sqlite3_exec(f.raw(), "RELEASE load", nullptr, nullptr, nullptr);
        // lines has no parameter; slips and memo are rebound to this slip's orderer each time.
        n += readAll(lines);
        bindText(slips, 1, orderer);
        n += readAll(slips);
        bindText(memo, 1, orderer);
        n += readAll(memo);
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt *st : {next, del, load, lines, slips, memo})
        sqlite3_finalize(st);
}
BENCHMARK(BM_SlipNextInBrowse_Raw)->Unit(benchmark::kMillisecond);
// The same raw work, under the name of the benchmark without widgets.
BENCHMARK(BM_SlipNextInBrowse_Raw)->Name("BM_SlipNextInBrowseData_Raw")->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- saving a new 99-line slip

void fill99(Database &db)
{
    // Leaves ijumei holding exactly the 99 lines a new slip is saved from: the table is emptied,
    // then the inserts run in one transaction that commits once.
    db.exec(QStringLiteral("DELETE FROM ijumei"));
    Transaction tx(db);
    for (int i = 1; i <= 99; ++i)
        db.execCached(QStringLiteral("INSERT INTO ijumei (行No, 品番, 品名, 仕様, 単価, 数量, 金額, 送料, 送元CODE, 送元名, 送先CODE, "
                                     "発送先名, 住所1, 住所2, 住所3, 送先電話, 印刷枚数) VALUES (?, 'P00001', 'りんご', '5kg', 1200, 1, "
                                     "1200, 800, '00000001', '送り主', '00000002', '送り先', '東京都千代田区', '千代田1-1', "
                                     "'皇居ビル', '03-1111-2222', 1)"),
                      {orders::LineNoText(i)});
    tx.commit();
}

QVariantMap benchHeader()
{
    // The totals agree with fill99: 99 lines at 1200 give 118800, 8% tax on that is 9504, 99
    // postage charges of 800 give 79200, and 118800 + 9504 + 79200 = 207504 for both total and
    // billed amount.
    return {{QStringLiteral("日付"), QStringLiteral("2026-12-01")},
            {QStringLiteral("得意先CODE"), QStringLiteral("00000001")},
            {QStringLiteral("得意先名"), QStringLiteral("注文主")},
            {QStringLiteral("本体価格"), 118800},
            {QStringLiteral("消費税"), 9504},
            {QStringLiteral("送料"), 79200},
            {QStringLiteral("合計金額"), 207504},
            {QStringLiteral("請求金額"), 207504},
            {QStringLiteral("消費税率"), 8.0}};
}

void BM_SlipSaveNew99(benchmark::State &state)
{
    fixture();
    Database &db = Session::data();
    for (auto _ : state) {
        // Timing is paused around filling the work table and deleting the saved slip, so only
        // SaveSlip is measured; the delete keeps the slip table the same size on every iteration.
        state.PauseTiming();
        fill99(db);
        state.ResumeTiming();
        const orders::SaveResult r = orders::SaveSlip(db, benchHeader(), true);
        state.PauseTiming();
        orders::DeleteSlip(db, r.slipNo);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SlipSaveNew99)->Unit(benchmark::kMillisecond);

void BM_SlipSaveNew99_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    Database &db = Session::data();
    // The statements follow the save in plain SQL: read and bump the DJUDEN counter, insert the
    // header, clear old lines of that number, drop blank work lines, then copy each work line into
    // djumei.
    sqlite3_stmt *counter = prepare(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称='DJUDEN'"));
    sqlite3_stmt *bump = prepare(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='DJUDEN'"));
    sqlite3_stmt *head = prepare(QStringLiteral("INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, 本体価格, 消費税, 送料, "
                                                "合計金額, 請求金額, 消費税率, 年月, 年) VALUES (?, '2026-12-01', '00000001', "
                                                "'注文主', 118800, 9504, 79200, 207504, 207504, 8, '2026/12', '2026')"));
    sqlite3_stmt *del = prepare(QStringLiteral("DELETE FROM djumei WHERE 伝票No=?"));
    sqlite3_stmt *empty = prepare(QStringLiteral("DELETE FROM ijumei WHERE IFNULL(品番,'')='' AND IFNULL(品名,'')=''"));
    sqlite3_stmt *work = prepare(QStringLiteral("SELECT 品番, 品名, 仕様, 単価, 数量, 金額, 送料, 送元CODE, 送元名, 送先CODE, 発送先名, "
                                                "住所1, 住所2, 住所3, 送先電話, 印刷枚数 FROM ijumei ORDER BY 行No"));
    sqlite3_stmt *line = prepare(QStringLiteral("INSERT INTO djumei (品番, 品名, 仕様, 単価, 数量, 金額, 送料, 送元CODE, 送元名, 送先CODE, "
                                                "発送先名, 住所1, 住所2, 住所3, 送先電話, 印刷枚数, 伝行No, 伝票No, 行No, 得意先CODE, "
                                                "得意先名, 日付, 年月, 年) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'00000001',"
                                                "'注文主','2026-12-01','2026/12','2026')"));
    for (auto _ : state) {
        state.PauseTiming();
        fill99(db);
        state.ResumeTiming();
        sqlite3_exec(f.raw(), "SAVEPOINT save", nullptr, nullptr, nullptr);
        sqlite3_step(counter);
        // The new number is the stored counter plus one, written back before use, all inside the
        // savepoint committed at RELEASE.
        const qint64 n = sqlite3_column_int64(counter, 0) + 1;
        sqlite3_reset(counter);
        sqlite3_bind_int64(bump, 1, n);
        sqlite3_step(bump);
        sqlite3_reset(bump);
        // Padded to eight digits, so a counter of 41 gives 42 and the text "00000042".
        const QByteArray no = QByteArray::number(n).rightJustified(8, '0');
        bindText(head, 1, no);
        sqlite3_step(head);
        sqlite3_reset(head);
        bindText(del, 1, no);
        sqlite3_step(del);
        sqlite3_reset(del);
        // Removes lines whose 品番 and 品名 are both NULL or empty; every line fill99 writes has both,
        // so none go here.
        sqlite3_step(empty);
        sqlite3_reset(empty);
        int k = 0;
        while (sqlite3_step(work) == SQLITE_ROW) {
            ++k;
            // The 16 columns of work bind in order to the first 16 placeholders of line;
            // sqlite3_bind_value binds a copy, so each value outlives the next step of work.
            for (int c = 0; c < 16; ++c)
                sqlite3_bind_value(line, c + 1, sqlite3_column_value(work, c));
            const QByteArray lineNo = QByteArray::number(k).rightJustified(2, '0');
            bindText(line, 17, no + lineNo);
            bindText(line, 18, no);
            bindText(line, 19, lineNo);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        sqlite3_reset(work);
        sqlite3_exec(f.raw(), "RELEASE save", nullptr, nullptr, nullptr);
        state.PauseTiming();
        // Untimed clean-up: the slip is deleted and the counter set back to n - 1, so every
        // iteration saves under the same number on tables of the same size.
        orders::DeleteSlip(db, QString::fromLatin1(no));
        db.exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='DJUDEN'"), {n - 1});
        state.ResumeTiming();
    }
    for (sqlite3_stmt *st : {counter, bump, head, del, empty, work, line})
        sqlite3_finalize(st);
}
BENCHMARK(BM_SlipSaveNew99_Raw)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- opening on the last slip

void BM_SlipOpenOnLast(benchmark::State &state)
{
    fixture();
    minori::TfDJuden d;
    for (auto _ : state) {
        // Cleared before every show, so each opening runs with no remembered slip number; reject
        // is kept out of the timing.
        minori::TfDJuden::RememberedSlipNo.clear();
        d.show();
        benchmark::DoNotOptimize(d.lines().recordCount());
        state.PauseTiming();
        d.reject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SlipOpenOnLast)->Unit(benchmark::kMillisecond);

void BM_SlipOpenOnLast_Raw(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The slips in number order (their row ids), then the last one and what it shows.
        sqlite3_stmt *ids = prepare(QStringLiteral("SELECT rowid FROM djuden ORDER BY 伝票No"));
        qint64 last = 0, count = 0;
        // Stepping all rowids in 伝票No order leaves last at the highest-numbered slip and count at
        // the number of slips.
        while (sqlite3_step(ids) == SQLITE_ROW) {
            last = sqlite3_column_int64(ids, 0);
            ++count;
        }
        sqlite3_finalize(ids);
        sqlite3_stmt *row = prepare(QStringLiteral("SELECT * FROM djuden WHERE rowid=?"));
        sqlite3_bind_int64(row, 1, last);
        sqlite3_step(row);
        // Column 0 is taken as the slip number and column 2 as the orderer code, both copied
        // before finalizing.
        const QByteArray no(reinterpret_cast<const char *>(sqlite3_column_text(row, 0)));
        const QByteArray orderer(reinterpret_cast<const char *>(sqlite3_column_text(row, 2)));
        sqlite3_finalize(row);
        // One exec runs both: the savepoint opens and the work table is emptied; the insert below
        // refills it and RELEASE commits both.
        sqlite3_exec(f.raw(), "SAVEPOINT load; DELETE FROM ijumei", nullptr, nullptr, nullptr);
        sqlite3_stmt *load = prepare(
            QStringLiteral("INSERT INTO ijumei (%1) SELECT %1 FROM djumei WHERE 伝票No=? ORDER BY 行No").arg(f.workColumns));
        bindText(load, 1, no);
        sqlite3_step(load);
        sqlite3_finalize(load);
        sqlite3_exec(f.raw(), "RELEASE load", nullptr, nullptr, nullptr);
        qint64 n = count;
        for (const QString &sql : {QStringLiteral("SELECT * FROM ijumei ORDER BY 行No"),
                                   QStringLiteral("SELECT * FROM djuden WHERE 得意先CODE=? ORDER BY 伝票No"),
                                   QStringLiteral("SELECT * FROM mtokui WHERE 得意先CODE=?")}) {
            sqlite3_stmt *st = prepare(sql);
            // Only the two queries filtered by 得意先CODE have a placeholder; the lines query is left
            // unbound.
            if (sqlite3_bind_parameter_count(st))
                bindText(st, 1, orderer);
            n += readAll(st);
            sqlite3_finalize(st);
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SlipOpenOnLast_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
