// The slip search and the regular purchasers on a generated shop (100,000 customers, 100,000
// slips, about 300,000 lines; COMPANIONS_BENCH_SLIPS / COMPANIONS_BENCH_CUSTOMERS change the
// size; 10,000 customers get a regular-purchase date), each beside raw sqlite3 doing the same
// reads: switching the search item (the lines reopened in another order), one keystroke's
// search, and opening the regular purchasers.
#include "tools/gen/generator.h"
#include "orders/tf_djuden_find.h"
#include "orders/tf_teiki.h"
#include "store/session.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

using namespace store;

namespace {

// Opens a session in a temporary directory and fills it with the generator. Then the first 10,000
// customers by rowid get a regular-purchase date in one of twelve consecutive months, chosen by
// rowid % 12. The session is closed on destruction.
struct Fixture {
    QTemporaryDir dir;
    gen::Result made;
    Fixture()
    {
        Session::open(dir.path());
        gen::Options o;
        o.customers = benchEnvInt("COMPANIONS_BENCH_CUSTOMERS", 100000);
        o.slips = benchEnvInt("COMPANIONS_BENCH_SLIPS", 100000);
        made = gen::fill(Session::data(), o);
        // Ten thousand regular purchasers over twelve dates.
        Session::data().exec(QStringLiteral(
            "UPDATE mtokui SET 定期購入日=date('2027-01-01', '+' || (rowid % 12) || ' months') "
            "WHERE rowid IN (SELECT rowid FROM mtokui ORDER BY rowid LIMIT 10000)"));
        std::fprintf(stderr, "fixture: %d customers, %d slips, %d lines\n", made.customers, made.slips, made.lines);
    }
    ~Fixture() { Session::close(); }
    // The raw benchmarks use the session's own connection, so both sides read the same database.
    sqlite3 *raw() { return Session::data().handle(); }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Prepares on the shared handle; the caller must finalize the statement.
sqlite3_stmt *prepare(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(fixture().raw(), sql, -1, &st, nullptr);
    return st;
}

// Finds a search item by its display text; an unknown text falls back to index 0.
int itemIndex(const QString &text)
{
    const QList<orders::SlipFindItem> &items = orders::slipFindItems();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).text == text)
            return i;
    return 0;
}

// Switching between two line items: 300,000 lines reopened in another order, cursor on the first.
void BM_FindSwitchItem(benchmark::State &state)
{
    fixture();
    minori::TfDJudenFind f;
    const int a = itemIndex(QStringLiteral("[C2] 発送先名")), b = itemIndex(QStringLiteral("[B2] 送元名"));
    bool flip = false;
    for (auto _ : state) {
        // flip starts false, so the first iteration chooses b and the two items alternate from
        // then on.
        f.chooseItem(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(f.lines().recordCount());
    }
    f.lines().close();
}
BENCHMARK(BM_FindSwitchItem)->Unit(benchmark::kMillisecond);

void BM_FindSwitchItem_Raw(benchmark::State &state)
{
    fixture();
    sqlite3_stmt *st[2] = {prepare("SELECT rowid FROM djumei ORDER BY 発送先名, 伝票No DESC"),
                           prepare("SELECT rowid FROM djumei ORDER BY 送元名, 伝票No DESC")};
    bool flip = false;
    for (auto _ : state) {
        sqlite3_stmt *s = st[flip];
        flip = !flip;
        qint64 n = 0;
        // Summing the rowids makes every row be stepped through and read.
        while (sqlite3_step(s) == SQLITE_ROW)
            n += sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt *s : st)
        sqlite3_finalize(s);
}
BENCHMARK(BM_FindSwitchItem_Raw)->Unit(benchmark::kMillisecond);

// One- and two-character prefixes, cycled one per keystroke.
const char16_t *const kTyped[] = {u"山", u"山田", u"佐", u"佐藤", u"鈴", u"高橋"};

// One keystroke in the recipient-name item over the lines in slip order 降順.
void BM_FindKeystroke(benchmark::State &state)
{
    fixture();
    minori::TfDJudenFind f;
    f.chooseItem(itemIndex(QStringLiteral("[C2] 発送先名")));
    size_t i = 0;
    for (auto _ : state) {
        f.textField()->setText(QString::fromUtf16(kTyped[i++ % std::size(kTyped)]));
        benchmark::DoNotOptimize(f.lines().recNo());
    }
    f.lines().close();
}
BENCHMARK(BM_FindKeystroke)->Unit(benchmark::kMillisecond);

void BM_FindKeystroke_Raw(benchmark::State &state)
{
    fixture();
    // A prefix search written as a range: from the typed text up to that text followed by
    // U+10FFFF, the highest code point, so under byte order the names that begin with the typed
    // text fall in between. LIMIT 1 keeps only the row the cursor would land on.
    sqlite3_stmt *s = prepare("SELECT rowid FROM djumei WHERE 発送先名>=? AND 発送先名<? ORDER BY 発送先名, 伝票No DESC LIMIT 1");
    size_t i = 0;
    for (auto _ : state) {
        const QString t = QString::fromUtf16(kTyped[i++ % std::size(kTyped)]);
        const QByteArray lo = t.toUtf8(), hi = (t + QString::fromUcs4(U"\U0010FFFF")).toUtf8();
        sqlite3_bind_text(s, 1, lo.constData(), lo.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, hi.constData(), hi.size(), SQLITE_TRANSIENT);
        qint64 n = 0;
        if (sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(s);
}
BENCHMARK(BM_FindKeystroke_Raw)->Unit(benchmark::kMicrosecond);

// Opening the regular purchasers with no date chosen: dates, 10,000 customers, the first one's slips.
void BM_TeikiOpen(benchmark::State &state)
{
    fixture();
    minori::TfTeiki t;
    // A null date means no date is chosen.
    t.setChosenDate(QDate());
    for (auto _ : state) {
        t.Refresh();
        benchmark::DoNotOptimize(t.customers().recordCount());
    }
    t.customers().close();
}
BENCHMARK(BM_TeikiOpen)->Unit(benchmark::kMillisecond);

void BM_TeikiOpen_Raw(benchmark::State &state)
{
    fixture();
    sqlite3_stmt *dates = prepare("SELECT 定期購入日,COUNT(*) AS 人数 FROM mtokui WHERE 定期購入日>'1900-1-1' "
                                  "GROUP BY 定期購入日 ORDER BY 定期購入日");
    sqlite3_stmt *people = prepare("SELECT rowid, 得意先CODE FROM mtokui WHERE 定期購入日>'1900-01-01' ORDER BY 定期購入日");
    sqlite3_stmt *slips = prepare("SELECT * FROM djuden WHERE 得意先code=? ORDER BY 伝票no");
    for (auto _ : state) {
        qint64 n = 0;
        while (sqlite3_step(dates) == SQLITE_ROW)
            n += sqlite3_column_int64(dates, 1);
        sqlite3_reset(dates);
        QByteArray first;
        while (sqlite3_step(people) == SQLITE_ROW) {
            // Keeps the code of the first customer in date order, whose slips are read next.
            if (first.isEmpty())
                first = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(people, 1)));
            ++n;
        }
        sqlite3_reset(people);
        // When no customer has a date, first stays empty and the slips are searched for an empty
        // code.
        sqlite3_bind_text(slips, 1, first.constData(), first.size(), SQLITE_TRANSIENT);
        while (sqlite3_step(slips) == SQLITE_ROW)
            ++n;
        sqlite3_reset(slips);
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt *s : {dates, people, slips})
        sqlite3_finalize(s);
}
BENCHMARK(BM_TeikiOpen_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
