// The data folder's upkeep at the size of a large shop: a backup of 100,000 customers, 100,000
// slips and 1,000,000 lines taken while the program holds the data open (beside the engine's
// bare online backup of the same file, Backup_Raw), and the legacy import of 100,000 slips and
// 300,000 lines from dBASE tables (beside reading the same tables and inserting their rows
// with plain SQLite, LegacyImport_Raw).
#include "../tests/import/dbf_fixture.h"
#include "common/prompter.h"
#include "import/dbf_reader.h"
#include "import/legacy_import.h"
#include "store/session.h"
#include "support/bench_main.h"
#include "tools/gen/generator.h"
#include "upkeep/backup_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Built once by backupFixture, so every backup run uses the same generated data folder. dir holds
// the live data opened by the session, and dest receives the copies.
struct BackupFixture {
    QTemporaryDir dir;
    QTemporaryDir dest;
    minori::RecordingPrompter prompts;
    BackupFixture()
    {
        // Set as the prompter before the session opens, so prompts raised by the open, the fill or
        // the backups reach this object.
        minori::setPrompter(&prompts);
        store::Session::open(dir.path());
        gen::Options o;
        // Sizes come from the environment, so a quicker run can shrink them. When unset, the
        // defaults give 100,000 customers and slips and 1,000,000 lines.
        o.customers = benchEnvInt("UPKEEP_BENCH_CUSTOMERS", 100000);
        o.slips = benchEnvInt("UPKEEP_BENCH_SLIPS", 100000);
        o.lines = benchEnvInt("UPKEEP_BENCH_LINES", 1000000);
        gen::fill(store::Session::data(), o);
        // Places a 200,000-byte file in DataEtc beside the generated data, so the folder being
        // backed up holds more than the data base file.
        QDir(dir.path()).mkpath(QStringLiteral("DataEtc"));
        QFile f(QDir(dir.path()).filePath(QStringLiteral("DataEtc/Start.jpg")));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(200000, 'p'));
    }
};

BackupFixture &backupFixture()
{
    // This function-local static builds the fixture, fill included, on the first call from either
    // backup benchmark. After that it is shared, so BM_Backup_Raw copies the same file.
    static BackupFixture f;
    return f;
}

void BM_Backup(benchmark::State &state)
{
    BackupFixture &f = backupFixture();
    for (auto _ : state) {
        const upkeep::BackupResult r = upkeep::takeBackup({f.dir.path(), f.dest.path(), 3});
        // A failed backup marks the benchmark as skipped with the backup's own message, rather
        // than ending the program.
        if (!r.ok)
            state.SkipWithError(r.message.toStdString().c_str());
    }
    // The MB counter is the data base file's size in bytes divided by 1e6, so 150,000,000 bytes
    // shows as 150.
    state.counters["MB"] = static_cast<double>(QFileInfo(store::Session::dataBasePath()).size()) / 1e6;
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Backup_Raw(benchmark::State &state)
{
    BackupFixture &f = backupFixture();
    const QString target = QDir(f.dest.path()).filePath(QStringLiteral("raw.db"));
    for (auto _ : state) {
        // The previous iteration's copy is removed first, so every iteration writes a fresh file
        // instead of overwriting an existing data base.
        QFile::remove(target);
        sqlite3 *src = nullptr, *dst = nullptr;
        sqlite3_open_v2(store::Session::dataBasePath().toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open(target.toUtf8().constData(), &dst);
        // The whole source is copied in a single step (-1) through SQLite's online backup API,
        // with no folder, prompter or result handling around it. The source is opened read-only.
        sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close(dst);
        sqlite3_close(src);
    }
    QFile::remove(target);
}
BENCHMARK(BM_Backup_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

// The other program's current version: 100,000 slips of three lines each.
struct LegacyFixture {
    QTemporaryDir source;
    QTemporaryDir home;
    // A default member initializer, so the count is read before the constructor body uses it to
    // size every table.
    int slips = benchEnvInt("UPKEEP_BENCH_LEGACY_SLIPS", 100000);
    LegacyFixture()
    {
        const QString d = source.path();
        // system.dbf is one row whose 得意先番 counter is slips, equal to the number of customers
        // written to mtokui below.
        DbfFixture({{QStringLiteral("自社名"), 'C', 30}, {QStringLiteral("取扱店2"), 'C', 10}, {QStringLiteral("得意先番"), 'N', 8}})
            .row({QStringLiteral("旧農園"), QStringLiteral("1"), QString::number(slips)})
            .write(QDir(d).filePath(QStringLiteral("system.dbf")));
        DbfFixture({{QStringLiteral("得意先CODE"), 'C', 8}, {QStringLiteral("得意先名"), 'C', 30}, {QStringLiteral("郵便番号"), 'C', 8},
                    {QStringLiteral("住所1"), 'C', 30}, {QStringLiteral("電話番号"), 'C', 13}})
            .writeRows(QDir(d).filePath(QStringLiteral("mtokui.dbf")), slips, [](int i) {
                // Codes are zero-padded to 8 digits and start at 1. For example, i = 41 gives code
                // 00000042, name 山田 太郎41 and phone 03-0041-41.
                return QStringList{QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), QStringLiteral("山田 太郎%1").arg(i),
                                   QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田"),
                                   QStringLiteral("03-%1-%2").arg(i % 10000, 4, 10, QLatin1Char('0')).arg(i % 7919)};
            });
        // 200 items, P0 to P199, priced 1000 + i. The lines below cycle through them with i % 200.
        DbfFixture({{QStringLiteral("品番"), 'C', 13}, {QStringLiteral("品名"), 'C', 20}, {QStringLiteral("定価"), 'N', 8}})
            .writeRows(QDir(d).filePath(QStringLiteral("msyohin.dbf")), 200, [](int i) {
                return QStringList{QStringLiteral("P%1").arg(i), QStringLiteral("りんご%1").arg(i), QString::number(1000 + i)};
            });
        DbfFixture({{QStringLiteral("伝票No"), 'C', 8}, {QStringLiteral("日付"), 'D', 8}, {QStringLiteral("得意先CODE"), 'C', 8},
                    {QStringLiteral("得意先名"), 'C', 30}, {QStringLiteral("電話番号"), 'C', 13}, {QStringLiteral("本体価格"), 'N', 10},
                    {QStringLiteral("合計金額"), 'N', 10}})
            .writeRows(QDir(d).filePath(QStringLiteral("djutden.dbf")), slips, [](int i) {
                // Slip i has number i + 1 and the customer code i + 1. Its date falls in 2008,
                // with month i % 12 + 1 and day i % 28 + 1, so every date exists. For example, i =
                // 13 gives 20080214.
                return QStringList{QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                                   QStringLiteral("2008%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')), QStringLiteral("山田 太郎%1").arg(i),
                                   QStringLiteral("03-1234-5678"), QStringLiteral("3000"), QStringLiteral("3240")};
            });
        DbfFixture({{QStringLiteral("伝票No"), 'C', 8}, {QStringLiteral("受注行"), 'N', 2}, {QStringLiteral("品番"), 'C', 13},
                    {QStringLiteral("品名"), 'C', 20}, {QStringLiteral("数量"), 'N', 4}, {QStringLiteral("金額"), 'N', 10},
                    {QStringLiteral("送元電話"), 'C', 13}, {QStringLiteral("送先電話"), 'C', 13}, {QStringLiteral("送先CODE"), 'C', 8},
                    {QStringLiteral("発送先名"), 'C', 30}, {QStringLiteral("住所1"), 'C', 30}, {QStringLiteral("印刷FLG"), 'C', 1}})
            .writeRows(QDir(d).filePath(QStringLiteral("djutmei.dbf")), slips * 3, [](int i) {
                const QString slip = QStringLiteral("%1").arg(i / 3 + 1, 8, 10, QLatin1Char('0'));
                return QStringList{slip, QString::number(i % 3 + 1), QStringLiteral("P%1").arg(i % 200), QStringLiteral("りんご"),
                                   QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("03-1234-5678"),
                                   QStringLiteral("06-6123-4567"), slip, QStringLiteral("鈴木 花子"),
                                   QStringLiteral("大阪府大阪市北区梅田"), QStringLiteral("2")};
            });
        DbfFixture({{QStringLiteral("区分"), 'C', 10}, {QStringLiteral("実NO"), 'N', 8}})
            .row({QStringLiteral("JUCHU"), QString::number(slips)})
            .write(QDir(d).filePath(QStringLiteral("count.dbf")));
    }
};

LegacyFixture &legacyFixture()
{
    // This shared static generates the source tables once for both import benchmarks.
    static LegacyFixture f;
    return f;
}

void BM_LegacyImport(benchmark::State &state)
{
    LegacyFixture &f = legacyFixture();
    // Opening the session on this fixture's own home folder makes it the import's target instead
    // of the backup fixture's folder.
    store::Session::open(f.home.path());
    for (auto _ : state) {
        const import::LegacyImportResult r =
            import::importLegacyData(store::Session::data(), import::LegacyVersion::Current, f.source.path());
        state.counters["lines"] = r.lines;
    }
    store::Session::close();
}
BENCHMARK(BM_LegacyImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same tables read through the reader and their rows inserted by plain SQLite, every field
// as text, in one transaction.
void BM_LegacyImport_Raw(benchmark::State &state)
{
    LegacyFixture &f = legacyFixture();
    for (auto _ : state) {
        // Each iteration gets a fresh temporary folder, removed when dir leaves scope. Every pass
        // therefore inserts into a new data base.
        QTemporaryDir dir;
        sqlite3 *db = nullptr;
        sqlite3_open(QDir(dir.path()).filePath(QStringLiteral("raw.db")).toUtf8().constData(), &db);
        // The transaction begun here spans all four tables and is committed only after the last
        // one.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN", nullptr, nullptr, nullptr);
        // Only the four tables holding customers, items, slips and lines are copied. system.dbf
        // and count.dbf are not.
        for (const char *file : {"mtokui.dbf", "msyohin.dbf", "djutden.dbf", "djutmei.dbf"}) {
            import::DbfTable t(QDir(f.source.path()).filePath(QString::fromLatin1(file)));
            QStringList cols, marks;
            // There is one untyped column, c0, c1 and so on, and one placeholder per field.
            // msyohin's 3 fields give (c0,c1,c2) and (?,?,?).
            for (int i = 0; i < t.fields().size(); ++i) {
                cols << QStringLiteral("c%1").arg(i);
                marks << QStringLiteral("?");
            }
            // The table is named after the file up to its first dot, so djutmei.dbf becomes
            // djutmei.
            const QString name = QString::fromLatin1(file).section(u'.', 0, 0);
            sqlite3_exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(name, cols.join(u',')).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(name, marks.join(u',')).toUtf8().constData(), -1,
                               &st, nullptr);
            // One prepared statement per table is reused. Each row's fields are bound, the
            // statement is stepped, then reset so the next row can bind again.
            for (int r = 0; r < t.rowCount(); ++r) {
                for (int i = 0; i < t.fields().size(); ++i) {
                    const QByteArray v = t.text(r, i).toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, because v is destroyed at the
                    // end of each pass of the field loop.
                    sqlite3_bind_text(st, i + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                }
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_LegacyImport_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Hands the command line to runBenchmarks with no set-up before the runs.
int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
