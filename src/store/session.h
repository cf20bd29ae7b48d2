#pragma once
// The program folder and the one open data database of this process (the engine session).
#include "database.h"

#include <QString>

namespace store {

class Session {
public:
    // Opens <folder>/data/minori.db, creating a fresh data folder when it is missing, and
    // creates any table that the data folder lacks.
    static void open(const QString &programFolder);
    // Opens the data of a program folder whose data/minori.db is already there, never creating
    // one. A file that opens but holds no table at all is refused (SqlError with
    // noTablesMessage()) and left as it is; a database that has some tables gets the ones it lacks.
    static void openExisting(const QString &programFolder);
    static QString noTablesMessage() { return QStringLiteral("the database holds no tables"); }
    static void close();
    static bool isOpen();
    static Database &data();

    static QString programFolder();
    static QString programFile(const QString &name);   // program folder + name
    static QString dataFolder();
    static QString dataBasePath();
    // The database file of any program folder (e.g. for a command that does not open it).
    static QString dataBasePathIn(const QString &programFolder);
    static QString postalPath();                         // DataCom/postal.db
    static QString dataEtcFolder();
};

// Creates the tables the database lacks (with their indexes and initial rows) and brings the
// rows of the tables it has up to date, in one transaction.
void createMissingTables(Database &db);

} // namespace store
