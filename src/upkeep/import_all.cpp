/*
 * Decides whether another data folder can be imported, then replaces each of our tables with its
 * rows through an attached database in one transaction. Of printer, only two adjustment columns
 * come over. importAllFrom does not check the folder itself; refuseImportFrom does.
 */
#include "import_all.h"

#include "upkeep_probe.h"

#include "store/maintenance.h"
#include "store/schema.h"
#include "store/sql_error.h"
#include "store/tables.h"

#include <QDir>
#include <QFileInfo>

namespace upkeep {

namespace {
// Falls back to the absolute path when the folder does not exist, so the comparison still works.
QString sameFolderKey(const QString &path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? fi.absoluteFilePath() : c);
}
QString dataBaseIn(const QString &folder) { return QDir(folder).filePath(QStringLiteral("minori.db")); }
} // namespace

QString refuseImportFrom(const QString &folder, const QString &liveDataFolder)
{
    // Case-insensitive: D:/Data and d:/data are the same folder.
    if (sameFolderKey(folder).compare(sameFolderKey(liveDataFolder), Qt::CaseInsensitive) == 0)
        return QStringLiteral("このフォルダー現在使用中です。\r指定できません\r") + QDir::toNativeSeparators(folder);
    if (!QFileInfo(dataBaseIn(folder)).isFile())
        return QStringLiteral("このフォルダーにはminori.dbファイルが見つかりません。\r本ソフトのデータフォルダーではないようです。\r中止します。\r") +
               QDir::toNativeSeparators(folder);
    QString check;
    try {
        // An error from the check becomes its text, which is not ok and so refuses the folder.
        check = store::integrityCheckFile(dataBaseIn(folder));
    } catch (const store::SqlError &e) {
        check = e.userText();
    }
    if (check != u"ok")
        return QStringLiteral("このフォルダーのminori.dbは壊れているか読めません。\r中止します。\r%1\r%2")
            .arg(QDir::toNativeSeparators(folder), check);
    return {};
}

void importAllFrom(store::Database &db, const QString &folder, const std::function<void(const QString &, int, int)> &progress)
{
    store::AttachedDatabase other(db, dataBaseIn(folder));
    const QList<store::TableDef> tables = store::allTables();
    const int total = static_cast<int>(tables.size());
    store::Transaction tx(db);
    int done = 0;
    for (const store::TableDef &t : tables) {
        if (progress)
            progress(t.name, done, total);
        ++done;
        // Tables in our schema list but absent from our database are skipped; tables only the
        // other folder has are never read.
        if (!db.tableExists(t.name))
            continue;
        if (t.name.compare(QStringLiteral("printer"), Qt::CaseInsensitive) == 0) {
            // The layouts of this build stay; the shop's adjustments of the same layouts come over.
            const QStringList theirs = other.hasTable(t.name) ? other.columnNames(t.name) : QStringList();
            for (const char16_t *c : {u"上余白調整", u"左余白調整"}) {
                const QString col = QString::fromUtf16(c);
                // Copied only when their printer has both the column and 名称, the key the rows are
                // matched by.
                if (!theirs.contains(col, Qt::CaseInsensitive) || !theirs.contains(QStringLiteral("名称"), Qt::CaseInsensitive))
                    continue;
                // The WHERE leaves layouts they lack unchanged. For a layout named A in both, A's
                // adjustment comes over; for one only ours has, the subquery would give NULL and
                // overwrite it.
                db.exec(QStringLiteral("UPDATE printer SET %1=(SELECT o.%1 FROM %2.printer o WHERE o.名称=printer.名称) "
                                       "WHERE 名称 IN (SELECT 名称 FROM %2.printer)")
                            .arg(store::quoteIdent(col), store::quoteIdent(other.alias())));
            }
            continue;
        }
        // Our rows are deleted even when their database lacks the table, which leaves the table
        // empty.
        db.exec(QStringLiteral("DELETE FROM %1").arg(store::quoteIdent(t.name)));
        if (other.hasTable(t.name))
            other.copyRowsByName(t.name);
        if (done == 3)
            upkeepProbe(QStringLiteral("importall:copying"));
    }
    tx.commit();
    if (progress)
        progress(QString(), total, total);
}

} // namespace upkeep
