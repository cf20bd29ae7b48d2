#pragma once
// Whole-database work of the engine: a consistent copy of a database file taken while other
// connections (and other processes) keep using it, the engine's own check of a file, giving
// the free space of a database back, and copying the rows of another database's tables into
// ours by column name.
#include "database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace store {

// Copies the database at sourcePath into a new file destPath through the engine's online
// backup: the source is only read (no lock of the program is needed, writers go on), the copy
// is one consistent state of it. destPath must not exist. progress(done, total) counts pages.
// Throws SqlError (the copy may be left half written: the caller removes it).
void backupDatabaseFile(const QString &sourcePath, const QString &destPath,
                        const std::function<void(int done, int total)> &progress = {});

// The engine's full check of a database: "ok", or the first problems it found.
QString integrityCheck(Database &db);
// The same for a file, opened read-only for the check; SqlError when it cannot be opened.
QString integrityCheckFile(const QString &path);
// The engine's quick check of a file (every page and record sound; indexes not matched against
// their tables, which a page-by-page copy cannot set apart): "ok" or the first problems. A
// fraction of the full check's time on a large file.
QString quickCheckFile(const QString &path);

// Rewrites the whole database without its free pages (outside any transaction).
void vacuum(Database &db);

// Another database file reached from db by an alias while this object lives.
class AttachedDatabase {
public:
    AttachedDatabase(Database &db, const QString &path, const QString &alias = QStringLiteral("other"));
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase &) = delete;
    AttachedDatabase &operator=(const AttachedDatabase &) = delete;

    const QString &alias() const { return alias_; }
    bool hasTable(const QString &table);
    QStringList columnNames(const QString &table);
    // Appends every row of the attached table to db's table of the same name, copying the
    // columns both have (names matched without regard to case); returns the rows copied.
    int copyRowsByName(const QString &table);

private:
    Database &db_;
    QString alias_;
};

} // namespace store
