// The customer screens on 100,000 customers, each beside a plain SQLite statement doing the
// same lookup: opening the customer master, one keystroke of the incremental search, the
// telephone duplicate check and the selection by telephone.
#include "common/common_routines.h"
#include "common/prompter.h"
#include "masters/customer_rules.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_mtokui_find.h"
#include "store/session.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include "support/bench_main.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace minori;

namespace {

// Row count for the fixture; the raw baselines reserve kCustomers + 1 row ids so their vectors do
// not grow while collecting.
constexpr int kCustomers = 100000;

// Seeds one session database with kCustomers rows in mtokui and keeps it for the whole run; the
// raw baselines use the handle of that same database, so both sides read the same rows.
struct Fixture {
    QTemporaryDir dir;
    // Prompts go here once setPrompter is called; it is a member, so it lives as long as the
    // static fixture that registers it.
    RecordingPrompter prompts;
    Fixture()
    {
        setPrompter(&prompts);
        // The session lives in the temporary directory, which QTemporaryDir deletes when the
        // fixture is destroyed at exit.
        store::Session::open(dir.path());
        store::Database &db = store::Session::data();
        // All inserts run inside one transaction, committed at the end, so SQLite does one commit
        // rather than one per row.
        store::Transaction tx(db);
        store::Statement ins = db.prepare(QStringLiteral(
            "INSERT INTO mtokui (得意先CODE, 得意先名, フリガナ, 郵便番号, 住所1, 住所2, 住所3, 電話番号, 電話番号F, "
            "E_MAIL, 登録日, 敬称, メモ) VALUES (?, ?, ?, '100-0001', '東京都千代田区', ?, 'みのりビル', ?, ?, ?, "
            "'2024-01-01', '様', 'いつもありがとうございます')"));
        // 44 half-width letters; each customer's reading is six of them, picked by the loop below.
        const QString kana = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜ");
        // Ten two-character family names; (i % 10) * 2 selects one, e.g. i = 13 takes the pair at
        // offset 6.
        const QString family = QStringLiteral("山田佐藤鈴木高橋田中伊藤渡辺中村小林加藤");
        for (int i = 1; i <= kCustomers; ++i) {
            // The one prepared insert is reset before each row so it can be bound and stepped
            // again.
            ins.reset();
            // For i = 13 this gives 09-1013-0013: the area digit is 3 + i % 7, the middle 1000 + i
            // % 9000, and the last part i % 10000 padded to four digits.
            const QString tel = QStringLiteral("0%1-%2-%3").arg(3 + i % 7).arg(1000 + i % 9000).arg(i % 10000, 4, 10, QLatin1Char('0'));
            QString reading;
            // Each pass uses n = i / 7^k; for i = 1 the indices are 31, then 7, 14, 21, 28, 35
            // once n has dropped to 0, all modulo 44.
            for (int k = 0, n = i; k < 6; ++k, n /= 7)
                reading += kana.at((n * 31 + k * 7) % kana.size());
            // Binds code, name, reading, 住所2, 電話番号, 電話番号F and E_MAIL in the order of the ? marks;
            // the code is i padded to eight digits (13 becomes 00000013), and 電話番号F is the
            // telephone without dashes (0910130013).
            ins.bindAll({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), family.mid((i % 10) * 2, 2) + QString::number(i),
                         reading, QStringLiteral("千代田%1-%2").arg(i % 9 + 1).arg(i % 30 + 1), tel,
                         QString(tel).remove(u'-'), QStringLiteral("c%1@example.jp").arg(i)});
            ins.step();
        }
        // Stores kCustomers in the MTOKUI row of Counter so it matches the seeded codes.
        db.exec(QStringLiteral("UPDATE Counter SET COUNTER=? WHERE 名称='MTOKUI'"), {kCustomers});
        tx.commit();
    }
    // The raw sqlite3 handle of the session database, used by the baselines.
    sqlite3 *raw() { return store::Session::data().handle(); }
};

// Builds the fixture on the first call only (a function-local static) and returns the same one
// afterwards; every benchmark here calls it before its timed loop, so seeding is never measured.
Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Steps a prepared raw statement to its first row and returns the first column's text length.
int firstRow(sqlite3_stmt *st)
{
    // Stays 0 when the statement yields no row; sqlite3_column_bytes counts bytes, not characters.
    int n = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_bytes(st, 0);
    // The reset lets the caller bind and step the same statement again on the next iteration.
    sqlite3_reset(st);
    return n;
}

void BM_CustomerMasterOpen(benchmark::State &state)
{
    fixture();
    // The screen is built once; the loop times only show and hide.
    TfMTokui screen;
    for (auto _ : state) {
        screen.show();           // activation: open the list in code order, go to the last customer
        // Reads the code field so the result of show is used and not optimised away.
        benchmark::DoNotOptimize(screen.codeEdit()->text());
        screen.hide();
    }
}
BENCHMARK(BM_CustomerMasterOpen)->Unit(benchmark::kMillisecond);

// Baseline: the row ids in code order and the last whole row, with plain SQLite.
void BM_CustomerMasterOpen_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    for (auto _ : state) {
        sqlite3_stmt *ids = nullptr, *row = nullptr;
        // Prepared and finalised inside the loop so the cost of preparing counts, as it does for a
        // fresh open.
        sqlite3_prepare_v2(db, "SELECT _rowid_ FROM mtokui ORDER BY 得意先CODE", -1, &ids, nullptr);
        std::vector<sqlite3_int64> all;
        all.reserve(kCustomers + 1);
        while (sqlite3_step(ids) == SQLITE_ROW)
            all.push_back(sqlite3_column_int64(ids, 0));
        sqlite3_finalize(ids);
        sqlite3_prepare_v2(db, "SELECT * FROM mtokui WHERE _rowid_=?", -1, &row, nullptr);
        // all.back() is the customer with the highest 得意先CODE, the last customer in code order.
        sqlite3_bind_int64(row, 1, all.back());
        benchmark::DoNotOptimize(firstRow(row));
        sqlite3_finalize(row);
    }
}
BENCHMARK(BM_CustomerMasterOpen_Raw)->Unit(benchmark::kMillisecond);

// One keystroke in the customer search: the reading column (indexed) and the name column.
void keystrokes(benchmark::State &state, const QString &column, const QStringList &texts)
{
    fixture();
    // One dialog serves the whole run; the column is chosen once, before timing.
    TfMTokuiFind find;
    find.show();
    find.columnBox()->setCurrentText(column);
    find.applySearchColumn();
    int i = 0;
    for (auto _ : state) {
        // Cycles through the texts: with five texts the sixth iteration uses the first again, and
        // consecutive texts always differ, so each setText is a change.
        find.searchEdit()->setText(texts.at(i++ % texts.size()));   // each change runs the search
        benchmark::DoNotOptimize(find.query().recNo());
    }
    // Closes the dialog once timing is over.
    find.reject();
}

void BM_SearchKeystrokeReading(benchmark::State &state)
{
    keystrokes(state, QStringLiteral("フリガナ"),
               {QStringLiteral("ｻ"), QStringLiteral("ｻｲ"), QStringLiteral("ｻｲｳ"), QStringLiteral("ﾔ"), QStringLiteral("ﾔﾏ")});
}
BENCHMARK(BM_SearchKeystrokeReading)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeName(benchmark::State &state)
{
    keystrokes(state, QStringLiteral("得意先名"),
               {QStringLiteral("鈴"), QStringLiteral("鈴木"), QStringLiteral("鈴木5"), QStringLiteral("山"), QStringLiteral("山田7")});
}
BENCHMARK(BM_SearchKeystrokeName)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeCode(benchmark::State &state)
{
    keystrokes(state, QStringLiteral("得意先CODE"),
               {QStringLiteral("5"), QStringLiteral("51"), QStringLiteral("512"), QStringLiteral("5123")});
}
BENCHMARK(BM_SearchKeystrokeCode)->Unit(benchmark::kMillisecond);

// Leaving the search column list reopens the customers sorted by that column.
void BM_SearchColumnSwitch(benchmark::State &state)
{
    fixture();
    TfMTokuiFind find;
    find.show();
    // Argument 0 switches to フリガナ and 1 to 得意先名; the same column is applied again on every
    // iteration.
    const QString column = state.range(0) ? QStringLiteral("得意先名") : QStringLiteral("フリガナ");
    for (auto _ : state) {
        find.columnBox()->setCurrentText(column);
        find.applySearchColumn();
        benchmark::DoNotOptimize(find.query().recNo());
    }
    find.reject();
}
BENCHMARK(BM_SearchColumnSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Baselines of the keystrokes: the first customer in the column's order whose value begins
// with the text, with plain SQLite.
void rawPrefixSeek(benchmark::State &state, const char *column, const QStringList &texts)
{
    sqlite3_stmt *st = nullptr;
    // %1 fills the column in three places, and ?1 is one parameter used twice; appending
    // char(1114111), the highest Unicode code point, bounds the strings that begin with the text,
    // e.g. 51 <= value < 51 followed by that character.
    const QByteArray sql = QStringLiteral("SELECT 得意先CODE FROM mtokui WHERE %1 >= ?1 AND %1 < ?1 || char(1114111) "
                                          "ORDER BY %1 LIMIT 1")
                               .arg(QString::fromUtf8(column))
                               .toUtf8();
    sqlite3_prepare_v2(fixture().raw(), sql.constData(), -1, &st, nullptr);
    // The texts are encoded once, before timing; SQLITE_STATIC below needs these arrays to stay
    // alive and unchanged until the statement is finalised.
    QList<QByteArray> utf8;
    for (const QString &t : texts)
        utf8 << t.toUtf8();
    int i = 0;
    for (auto _ : state) {
        const QByteArray &t = utf8.at(i++ % utf8.size());
        sqlite3_bind_text(st, 1, t.constData(), t.size(), SQLITE_STATIC);
        // firstRow steps and then resets, so the next bind replaces the parameter on a fresh run.
        benchmark::DoNotOptimize(firstRow(st));
    }
    sqlite3_finalize(st);
}

void BM_SearchKeystrokeReading_Raw(benchmark::State &state)
{
    rawPrefixSeek(state, "フリガナ",
                  {QStringLiteral("ｻ"), QStringLiteral("ｻｲ"), QStringLiteral("ｻｲｳ"), QStringLiteral("ﾔ"), QStringLiteral("ﾔﾏ")});
}
BENCHMARK(BM_SearchKeystrokeReading_Raw)->Unit(benchmark::kMicrosecond);

void BM_SearchKeystrokeName_Raw(benchmark::State &state)
{
    rawPrefixSeek(state, "得意先名",
                  {QStringLiteral("鈴"), QStringLiteral("鈴木"), QStringLiteral("鈴木5"), QStringLiteral("山"), QStringLiteral("山田7")});
}
BENCHMARK(BM_SearchKeystrokeName_Raw)->Unit(benchmark::kMicrosecond);

void BM_SearchKeystrokeCode_Raw(benchmark::State &state)
{
    rawPrefixSeek(state, "得意先CODE", {QStringLiteral("5"), QStringLiteral("51"), QStringLiteral("512"), QStringLiteral("5123")});
}
BENCHMARK(BM_SearchKeystrokeCode_Raw)->Unit(benchmark::kMicrosecond);

// Baseline of the column switch: the row ids in the new order and the current whole row.
void BM_SearchColumnSwitch_Raw(benchmark::State &state)
{
    sqlite3 *db = fixture().raw();
    // Argument 0 orders by フリガナ and 1 by 得意先名, matching BM_SearchColumnSwitch.
    const char *sql = state.range(0) ? "SELECT _rowid_ FROM mtokui ORDER BY 得意先名" : "SELECT _rowid_ FROM mtokui ORDER BY フリガナ";
    for (auto _ : state) {
        sqlite3_stmt *ids = nullptr, *row = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &ids, nullptr);
        std::vector<sqlite3_int64> all;
        all.reserve(kCustomers + 1);
        while (sqlite3_step(ids) == SQLITE_ROW)
            all.push_back(sqlite3_column_int64(ids, 0));
        sqlite3_finalize(ids);
        sqlite3_prepare_v2(db, "SELECT * FROM mtokui WHERE _rowid_=?", -1, &row, nullptr);
        // all.front() is the first customer in the new order.
        sqlite3_bind_int64(row, 1, all.front());
        benchmark::DoNotOptimize(firstRow(row));
        sqlite3_finalize(row);
    }
}
BENCHMARK(BM_SearchColumnSwitch_Raw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The telephone duplicate check as the customer screen runs it, and the selection by telephone.
void BM_PhoneDuplicateCheck(benchmark::State &state)
{
    fixture();
    // One scratch dataset is reused by every OpenSql call.
    store::Dataset scratch(store::Session::data());
    int i = 0;
    for (auto _ : state) {
        // Alternates two telephone keys: even iterations use 0999999999 and odd ones 0351230123.
        const QString key = i++ % 2 ? QStringLiteral("0351230123") : QStringLiteral("0999999999");
        // The second parameter, 00000013, is the customer code the check leaves out, as 得意先CODE<>
        // does in the raw baseline.
        benchmark::DoNotOptimize(OpenSql(scratch, customer::kSamePhoneSql, {key, QStringLiteral("00000013")}));
    }
}
BENCHMARK(BM_PhoneDuplicateCheck)->Unit(benchmark::kMicrosecond);

void BM_PhoneSelection(benchmark::State &state)
{
    fixture();
    store::Dataset scratch(store::Session::data());
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSql(scratch, customer::kByPhoneKeySql, {QStringLiteral("0351230123")}));
}
BENCHMARK(BM_PhoneSelection)->Unit(benchmark::kMicrosecond);

void BM_PhoneSelection_Raw(benchmark::State &state)
{
    sqlite3_stmt *st = nullptr;
    // Prepared once; only binding, stepping and resetting are timed.
    sqlite3_prepare_v2(fixture().raw(), "SELECT * FROM mtokui WHERE 電話番号F=?1 ORDER BY 電話番号F", -1, &st, nullptr);
    for (auto _ : state) {
        // A string literal has static storage, so SQLITE_STATIC fits here.
        sqlite3_bind_text(st, 1, "0351230123", -1, SQLITE_STATIC);
        int n = 0;
        // Reads every matching row and sums the bytes of column 1, so each row is fetched.
        while (sqlite3_step(st) == SQLITE_ROW)
            n += sqlite3_column_bytes(st, 1);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_PhoneSelection_Raw)->Unit(benchmark::kMicrosecond);

void BM_PhoneDuplicateCheck_Raw(benchmark::State &state)
{
    sqlite3_stmt *st = nullptr;
    // The same check in plain SQL: a match on 電話番号F with the given customer's own row excluded.
    sqlite3_prepare_v2(fixture().raw(), "SELECT * FROM mtokui WHERE 電話番号F=? AND 得意先CODE<>?", -1, &st, nullptr);
    int i = 0;
    for (auto _ : state) {
        const char *key = i++ % 2 ? "0351230123" : "0999999999";
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "00000013", -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(firstRow(st));
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_PhoneDuplicateCheck_Raw)->Unit(benchmark::kMicrosecond);

} // namespace

// No set-up callable is passed here; each benchmark builds the fixture itself through fixture().
int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
