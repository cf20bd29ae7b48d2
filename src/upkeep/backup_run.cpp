/*
 * Backs up a program folder into a time-stamped folder below a destination. The database goes
 * through the store's backup call and every other file is copied. The copy's database is then
 * quick-checked, and only after that is the working folder renamed and old generations trimmed.
 * filesToCopy, backupFolders and the name helpers feed takeBackup, which reports through an
 * optional callback. Each failure after the working folder exists removes that folder.
 */
#include "backup_run.h"

#include "upkeep_probe.h"

#include "store/maintenance.h"
#include "store/session.h"
#include "store/sql_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace upkeep {

namespace {

// Matched case-insensitively by backupFolders; its seven characters are what listBackups skips
// with mid(7, 19).
const QString kPrefix = QStringLiteral("BackUp_");
// A backup being written; never counted as a generation, removed by the next run when a
// crash left it behind.
const QString kWorkingPrefix = QStringLiteral("作成中_");

// canonicalFilePath is empty for a path that does not exist yet, so a destination still to be
// created falls back to its absolute, cleaned form and can still be compared.
QString cleanAbsolute(const QString &path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? fi.absoluteFilePath() : canonical);
}

// Both paths must already be cleaned absolutes. Appending '/' keeps a sibling from matching:
// C:/prog2 is not inside C:/prog, while C:/prog/bk is. Case is ignored.
bool isInside(const QString &path, const QString &folder)
{
    return path.compare(folder, Qt::CaseInsensitive) == 0 || path.startsWith(folder + u'/', Qt::CaseInsensitive);
}

// Files that are not copied as files: the lock file (and the old engine's control file)
// anywhere, the database and its engine files in data/ (they go through the online backup).
bool skippedFile(const QString &relative)
{
    // Compared in upper case so names match however they are written on disk; relative uses '/' as
    // QDir::relativeFilePath returns it.
    const QString upper = relative.toUpper();
    const QString name = upper.section(u'/', -1);
    if (name == u"HAITA.TXT" || name == u"PDOXUSRS.NET")
        return true;
    for (const char *f : {"DATA/MINORI.DB", "DATA/MINORI.DB-WAL", "DATA/MINORI.DB-SHM", "DATA/MINORI.DB-JOURNAL"})
        if (upper == QString::fromLatin1(f))
            return true;
    // A restore waiting for the next start is not part of the current state.
    return upper.startsWith(u"DATA.RESTORE") || upper.startsWith(u"DATA.OLD/");
}

} // namespace

// A stored count of 2, 0 or a negative one gives 3; 5 gives 5.
int keptGenerations(int stored) { return std::max(3, stored); }

QString backupFolderName(const QDateTime &when)
{
    return kPrefix + when.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
}

// Only direct subfolders are looked at, and hidden ones also count as generations.
QStringList backupFolders(const QString &destination)
{
    QStringList out;
    const QFileInfoList dirs = QDir(destination).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &d : dirs)
        if (d.fileName().toUpper().startsWith(kPrefix.toUpper()))
            out << d.fileName();
    // The fixed-width time stamps make a case-insensitive name sort oldest first; a same-second
    // suffix such as _2 sorts right after the plain name.
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
    return out;
}

QStringList filesToCopy(const QString &programFolder, const QString &destination)
{
    const QString root = cleanAbsolute(programFolder);
    const QString dest = destination.isEmpty() ? QString() : cleanAbsolute(destination);
    QStringList out;
    // Walks every subfolder, hidden files included; entries are full paths, cleaned before
    // comparing.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        // A destination inside the program folder is skipped, so earlier backups are never copied
        // into a new one.
        if (!dest.isEmpty() && isInside(path, dest))
            continue;
        const QString relative = QDir(root).relativeFilePath(path);
        if (!skippedFile(relative))
            out << relative;
    }
    // Sorted so the list comes out in a fixed order whatever order the directory walk returns.
    std::sort(out.begin(), out.end());
    return out;
}

BackupResult takeBackup(const BackupRequest &request, const BackupProgress &progress)
{
    BackupResult r;
    auto report = [&](const QString &status, const QString &file, int done, int total) {
        if (progress)
            progress(status, file, done, total);
    };
    // A destination of only spaces counts as unset.
    if (request.destination.trimmed().isEmpty()) {
        r.message = QStringLiteral("自社マスターのバックアップ先フォルダが設定されていません");
        return r;
    }
    const QString program = cleanAbsolute(request.programFolder);
    const QString dest = cleanAbsolute(request.destination.trimmed());
    // Example: program C:/minori with destination C:/minori/bk is refused, D:/bk is accepted.
    if (isInside(dest, program)) {
        // A copy of the program folder inside itself is lost with it (and restoring the data
        // folder would remove it): the backup must go elsewhere.
        r.message = QStringLiteral("バックアップ先フォルダがプログラムのフォルダーの中にあります。\r"
                                   "別のドライブやUSBメモリーなどのフォルダーを自社マスターで指定してください\r%1")
                        .arg(QDir::toNativeSeparators(dest));
        return r;
    }
    if (!QDir().mkpath(dest) || !QFileInfo(dest).isDir()) {
        r.message = QStringLiteral("バックアップ先フォルダが作成できません\r%1").arg(QDir::toNativeSeparators(dest));
        return r;
    }
    // What a crash left behind earlier.
    for (const QFileInfo &d : QDir(dest).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.fileName().startsWith(kWorkingPrefix))
            QDir(d.absoluteFilePath()).removeRecursively();

    // If a folder for that second already exists, _2, _3 and so on are appended, with the time
    // read again, until a free name is found.
    QString name = backupFolderName(QDateTime::currentDateTime());
    for (int i = 2; QFileInfo::exists(QDir(dest).filePath(name)); ++i)
        name = backupFolderName(QDateTime::currentDateTime()) + QStringLiteral("_%1").arg(i);
    const QString working = QDir(dest).filePath(kWorkingPrefix + name);
    const QString finished = QDir(dest).filePath(name);
    // Removes the half-written working folder, clears the progress display and returns r carrying
    // the message; each later failure goes through it.
    auto fail = [&](const QString &message, const QString &details = QString()) {
        QDir(working).removeRecursively();
        report(QString(), QString(), 0, 0);
        r.ok = false;
        r.message = message;
        r.details = details;
        return r;
    };
    // The data subfolder is made first because the database copy goes to data/minori.db.
    if (!QDir().mkpath(QDir(working).filePath(QStringLiteral("data"))))
        return fail(QStringLiteral("フォルダーが作成できません\r%1\rバックアップ先に書き込めるか確かめてください")
                        .arg(QDir::toNativeSeparators(working)));

    const QStringList files = filesToCopy(program, dest);
    // One entry more than the files, for the database copied first. With 40 files, total is 41,
    // done is 1 after the database and 41 after the last file.
    const int total = static_cast<int>(files.size()) + 1;
    const QString copying = QStringLiteral("コピー中！しばらくお待ちください");
    const QString dbSource = store::Session::dataBasePathIn(program);
    const QString dbCopy = QDir(working).filePath(QStringLiteral("data/minori.db"));
    report(copying, QDir::toNativeSeparators(dbSource), 0, total);
    try {
        // Uses the store's backup rather than a file copy, because the database files are left out
        // of files.
        store::backupDatabaseFile(dbSource, dbCopy);
    } catch (const store::SqlError &e) {
        return fail(QStringLiteral("データベースのコピーに失敗しました\r%1\r%2")
                        .arg(QDir::toNativeSeparators(dbSource), e.userText()),
                    e.details());
    }
    upkeepProbe(QStringLiteral("backup:database copied"));
    int done = 1;
    for (const QString &f : files) {
        const QString from = QDir(program).filePath(f);
        const QString to = QDir(working).filePath(f);
        report(copying, QDir::toNativeSeparators(from), done, total);
        // Subfolders of the relative path are created first, since QFile::copy does not create
        // them.
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile in(from);
        if (!in.copy(to))
            return fail(QStringLiteral("ファイルのコピーに失敗しました\r%1").arg(QDir::toNativeSeparators(from)),
                        in.errorString());
        ++done;
        if (done == 2)
            upkeepProbe(QStringLiteral("backup:copying files"));
    }
    // done equals total here, so the bar is full while the check runs.
    report(QStringLiteral("バックアップを検査中！しばらくお待ちください"), QDir::toNativeSeparators(dbCopy), done, total);
    QString check;
    try {
        // The copy is checked, not the source. An exception's text becomes the check result, so it
        // also fails and shows in details.
        check = store::quickCheckFile(dbCopy);
    } catch (const store::SqlError &e) {
        check = e.userText();
    }
    if (check != u"ok")
        return fail(QStringLiteral("バックアップの検査で異常が見つかりました\r%1").arg(QDir::toNativeSeparators(dbCopy)), check);
    upkeepProbe(QStringLiteral("backup:checked"));
    // This rename is the step that makes the backup count as a generation.
    if (!QDir().rename(working, finished))
        return fail(QStringLiteral("フォルダーの名前が変えられません\r%1").arg(QDir::toNativeSeparators(working)));
    r.ok = true;
    r.folder = finished;

    // Only now, with the new one in place: the oldest generations beyond the count.
    const int keep = keptGenerations(request.generations);
    // The new folder is taken out of the list so it can never be trimmed.
    QStringList all = backupFolders(dest);
    all.removeAll(name);
    QStringList notRemoved;
    report(QStringLiteral("古いファイルを削除中！しばらくお待ちください"), QString(), 0, 0);
    // Keeps keep - 1 older ones beside the new one. Example: keep 3 with five older folders
    // removes the two oldest, leaving two plus the new one.
    while (all.size() > keep - 1) {
        const QString old = QDir(dest).filePath(all.takeFirst());
        // A folder that cannot be removed is only reported: r.ok stays true and message names the
        // folders left.
        if (!QDir(old).removeRecursively())
            notRemoved << QDir::toNativeSeparators(old);
    }
    if (!notRemoved.isEmpty())
        r.message = QStringLiteral("バックアップは作成しましたが、古いバックアップが削除できません\r%1").arg(notRemoved.join(u'\r'));
    report(QString(), QString(), 0, 0);
    return r;
}

} // namespace upkeep
