/*
 * Builds a new postal dictionary from a list of entries and swaps it in for the old file with one
 * rename. importKenAll and importJpostal read their source, refuse data missing prefectures unless
 * partial is set, and hand the entries to buildDictionary. That function checks the date and every
 * entry, then takes a lock file so only one build runs. It writes all tables into a per-process
 * temporary file inside one transaction, verifies it, closes the program's own connection and
 * renames the file over the target. A failure deletes the temporary files and leaves the old
 * dictionary in place.
 */
#include "postal_import.h"

#include "postal_checks.h"
#include "postal_dictionary.h"
#include "postal_sources.h"
#include "store/database.h"
#include "store/sjis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QHash>
#include <QSet>
#include <filesystem>

namespace address {

namespace {

// Zero-padded decimal: code(7, 3) is "007".
QString code(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Empty strings are stored as NULL, as for the 町村CODE and 町村名 of a city with no district town.
QVariant orNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

struct CityKey {
    QString pref, city;
};

void removeFiles(const QString &path)
{
    // The build file itself and the side files SQLite may leave beside it.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void writeAll(store::Database &db, const QList<PostalEntry> &entries, const QString &issueDate,
              const ImportProgress &progress, ImportCounts &counts)
{
    for (const store::TableDef &t : postalTables())
        db.exec(t.createSql());

    // Codes are handed out in the order entries first appear, so the same input order gives the
    // same codes. 市区CODE counts per prefecture and 町村CODE per city. 町域CODE also counts per city,
    // not per town: the third area in a prefecture's first city gets 市区CODE "001" and 町域CODE
    // "0003".
    QHash<QString, QString> cityCodes;    // pref code + "\t" + city name → 市区CODE
    QHash<QString, int> cityCount;        // pref code → cities so far
    QHash<QString, QString> townCodes;    // pref + city code + town name → 町村CODE
    QHash<QString, int> townCount;        // pref + city code → towns so far
    QHash<QString, int> areaCount;        // pref + city code → town areas so far
    QSet<QString> prefs;

    store::Statement ken = db.prepare(QStringLiteral("INSERT INTO mken (県CODE, 県名, 県カナ) VALUES (?, ?, ?)"));
    store::Statement siku =
        db.prepare(QStringLiteral("INSERT INTO msiku (県CODE, 市区CODE, 市区名, 市区カナ) VALUES (?, ?, ?, ?)"));
    store::Statement tyoson = db.prepare(
        QStringLiteral("INSERT INTO mtyoson (県CODE, 市区CODE, 町村CODE, 町村名, 町村カナ) VALUES (?, ?, ?, ?, ?)"));
    store::Statement tyoiki = db.prepare(QStringLiteral(
        "INSERT INTO mtyoiki (県CODE, 市区CODE, 町村CODE, 町域CODE, 県名, 市区名, 町村名, 町域名, 町域カナ, 郵便番号, "
        "文字長, カナ文字長, 住所) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));

    const int total = static_cast<int>(entries.size());
    for (int i = 0; i < total; ++i) {
        const PostalEntry &e = entries.at(i);
        // The code is never empty here, because buildDictionary has already run checkEntry on
        // every entry, and that refuses unknown prefectures.
        const QString pc = prefectureCode(e.pref);
        if (!prefs.contains(pc)) {
            prefs.insert(pc);
            ken.bindAll({pc, e.pref, e.prefKana});
            ken.step();
            ken.reset();
        }
        const CitySplit s = splitCity(e.city, e.cityKana);
        const QString cityKey = pc + u'\t' + s.city;
        QString cc = cityCodes.value(cityKey);
        if (cc.isEmpty()) {
            cc = code(++cityCount[pc], 3);
            cityCodes.insert(cityKey, cc);
            siku.bindAll({pc, cc, s.city, s.cityKana});
            siku.step();
            siku.reset();
        }
        const QString cityId = pc + cc;
        QString tc;
        if (!s.town.isEmpty()) {
            const QString townKey = cityId + u'\t' + s.town;
            tc = townCodes.value(townKey);
            if (tc.isEmpty()) {
                tc = code(++townCount[cityId], 3);
                townCodes.insert(townKey, tc);
                tyoson.bindAll({pc, cc, tc, s.town, s.townKana});
                tyoson.step();
                tyoson.reset();
            }
        }
        const QString ac = code(++areaCount[cityId], 4);
        // "1000001" is stored as "100-0001"; checkEntry has already confirmed seven digits.
        const QString postal = e.code.left(3) + u'-' + e.code.mid(3);
        tyoiki.bindAll({pc, cc, orNull(tc), ac, e.pref, s.city, orNull(s.town), e.town, e.townKana, postal,
                        sjis::byteLength(e.town), sjis::byteLength(e.townKana), e.pref + s.city + s.town + e.town});
        tyoiki.step();
        tyoiki.reset();
        // Reports after the first entry, every 5000th and the last: 12,345 entries report 1, 5001,
        // 10001 and 12345.
        if (progress && (i % 5000 == 0 || i + 1 == total))
            progress(i + 1, total);
    }
    counts.prefectures = static_cast<int>(prefs.size());
    counts.cities = static_cast<int>(cityCodes.size());
    counts.towns = static_cast<int>(townCodes.size());
    counts.areas = total;

    // Indexes and the date row are added only after all area rows are in.
    for (const store::TableDef &t : postalTables())
        for (const QString &ix : t.indexSql())
            db.exec(ix);
    db.exec(QStringLiteral("INSERT INTO mdate (郵便データ日付) VALUES (?)"), {issueDate});

    // Substring search over the whole address. SQLite builds without FTS5 go without it; the
    // fuzzy search then scans.
    try {
        // The index is contentless (content=''): it keeps only the trigrams and is joined back to
        // mtyoiki by rowid.
        db.exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(住所, content='', tokenize='trigram')")
                    .arg(QLatin1String(kAddressIndexTable)));
        db.exec(QStringLiteral("INSERT INTO %1 (rowid, 住所) SELECT rowid, 住所 FROM mtyoiki")
                    .arg(QLatin1String(kAddressIndexTable)));
    } catch (const store::SqlError &) {
        // A failure here, for example an SQLite without FTS5 or the trigram tokenizer, leaves no
        // half-made table, and the build goes on without the index.
        db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(kAddressIndexTable)));
    }
}

} // namespace

namespace {

// Files of builds that did not finish: the holder of the lock is the only one writing.
void removeStaleBuilds(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    QDir dir = target.absoluteDir();
    // The pattern covers the build names of any process from buildFilePath, and hidden files are
    // included.
    for (const QString &name : dir.entryList({target.fileName() + QStringLiteral(".new*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

// Replaces target by source in one step: readers see the old file or the new one, never a
// half-written one.
bool replaceFile(const QString &source, const QString &target, QString *error)
{
    std::error_code ec;
    // Wide-string paths keep non-ASCII folder names intact; the error-code form reports failure in
    // ec instead of throwing.
    std::filesystem::rename(std::filesystem::path(source.toStdWString()), std::filesystem::path(target.toStdWString()), ec);
    if (ec)
        *error = QString::fromLocal8Bit(ec.message().c_str());
    return !ec;
}

} // namespace

QString importLockPath(const QString &targetPath) { return targetPath + QStringLiteral(".lock"); }

QString buildFilePath(const QString &targetPath)
{
    // The process id keeps builds of different processes apart, while the name still matches the
    // .new* pattern of removeStaleBuilds.
    return targetPath + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
}

ImportResult buildDictionary(const QList<PostalEntry> &entries, const QString &targetPath, const QString &issueDate,
                             const ImportProgress &progress)
{
    ImportResult r;
    r.error = checkIssueDate(issueDate);
    // Every entry is checked before anything is written; the first bad one is named by its 1-based
    // position, e.g. "3 件目".
    for (int i = 0; r.error.isEmpty() && i < entries.size(); ++i)
        r.error = checkEntry(entries.at(i), QStringLiteral("%1 件目").arg(i + 1));
    if (!r.error.isEmpty())
        return r;

    // The folder must exist before the lock file and the build file can be created in it.
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    // One import at a time. The lock of an import that was killed is taken over (its process
    // is gone); a running one is never, however long it takes.
    QLockFile lock(importLockPath(targetPath));
    lock.setStaleLockTime(std::chrono::hours(24));
    // tryLock(0) does not wait. A held lock means another import is running; any other lock error
    // means the folder cannot be written.
    if (!lock.tryLock(0)) {
        r.error = lock.error() == QLockFile::LockFailedError
                      ? QStringLiteral("別の郵便辞書の作成が実行中です。終わってからもう一度実行してください。\r（ロックファイル %1）")
                            .arg(QDir::toNativeSeparators(importLockPath(targetPath)))
                      : QStringLiteral("郵便辞書のフォルダーに書き込めません: %1")
                            .arg(QDir::toNativeSeparators(QFileInfo(targetPath).absolutePath()));
        return r;
    }
    removeStaleBuilds(targetPath);

    const QString temp = buildFilePath(targetPath);
    try {
        {
            // The inner scope closes this connection before the rename.
            store::Database db(temp);
            // No journal: a failed build is thrown away whole. FULL: without a journal it costs one
            // sync at the commit, and the rows are on the disk before the file replaces the old one.
            db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
            store::Transaction tx(db);
            writeAll(db, entries, issueDate, progress, r.counts);
            tx.commit();
            // A plain rollback-journal file: the program opens it read-only.
            db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            // quick_check returns the single text "ok" when it finds nothing wrong; anything else
            // is thrown and ends in the cleanup below.
            const QString check = db.scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (check != u"ok")
                throw store::SqlError(QStringLiteral("作成した郵便辞書の検査に失敗しました: %1").arg(check), QString());
        }
        // The program's own connection must let go of the old file first.
        closePostalDatabase();
        QString why;
        // On failure the old dictionary stays in place, and the handler below removes the build
        // file.
        if (!replaceFile(temp, targetPath, &why))
            throw store::SqlError(QStringLiteral("%1 を置き換えられません（%2）。郵便辞書を使っているプログラムを終了してから、もう一度実行してください。")
                                      .arg(QDir::toNativeSeparators(targetPath), why),
                                  QString());
        r.ok = true;
    } catch (const store::SqlError &e) {
        removeFiles(temp);
        r.error = e.userText();
        // Errors thrown in this function carry code 0 and no details, so only engine errors get
        // their details in parentheses.
        if (e.code() != 0)
            r.error += QStringLiteral("\r（%1）").arg(e.details());
    } catch (const std::exception &e) {
        removeFiles(temp);
        r.error = QString::fromUtf8(e.what());
    }
    return r;
}

namespace {
QString refusePartial(const QList<PostalEntry> &entries)
{
    const QStringList missing = missingPrefectures(entries);
    if (missing.isEmpty())
        return {};
    // At most six names are listed: with ten missing prefectures the message shows the first six
    // followed by ほか, and the count 10.
    return QStringLiteral("都道府県がそろっていません（%1 のうち %2 がありません: %3）。\r"
                          "一部の地域だけの辞書でよいときは、最後に partial を付けて実行してください。")
        .arg(kPrefectureCount)
        .arg(missing.size())
        .arg(missing.size() > 6 ? missing.mid(0, 6).join(u' ') + QStringLiteral(" ほか") : missing.join(u' '));
}
} // namespace

ImportResult importKenAll(const QString &csvPath, const QString &targetPath, const QString &issueDate,
                          const ImportOptions &options)
{
    QList<PostalEntry> entries;
    ImportResult r;
    // readKenAll fills r.error when it returns false.
    if (!readKenAll(csvPath, &entries, &r.error))
        return r;
    // The assignment inside the condition leaves the refusal text in r.error, which is then
    // returned.
    if (!options.partial && !(r.error = refusePartial(entries)).isEmpty())
        return r;
    return buildDictionary(entries, targetPath, issueDate, options.progress);
}

ImportResult importJpostal(const QString &jsonFolder, const QString &targetPath, const QString &issueDate,
                           const ImportOptions &options)
{
    QList<PostalEntry> entries;
    ImportResult r;
    if (!readJpostal(jsonFolder, &entries, &r.error))
        return r;
    // Same steps as importKenAll, reading the JSON folder instead.
    if (!options.partial && !(r.error = refusePartial(entries)).isEmpty())
        return r;
    return buildDictionary(entries, targetPath, issueDate, options.progress);
}

} // namespace address
