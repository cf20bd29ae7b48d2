#include "session.h"

#include "custom_number.h"

#include "tables.h"

#include <QDir>
#include <memory>

namespace store {

namespace {
QString g_folder;
// One object for the life of the process, opened and closed with the session: what screens
// made earlier hold stays the session's connection when the data is opened again (a restored
// data folder at start, another program folder in tests).
std::unique_ptr<Database> g_data = std::make_unique<Database>();

void openData()
{
    try {
        g_data->open(Session::dataBasePath());
        createMissingTables(*g_data);
    } catch (...) {
        g_data->close();
        throw;
    }
}
}

void createMissingTables(Database &db)
{
    Transaction tx(db);
    for (const TableDef &t : allTables()) {
        const bool fresh = !db.tableExists(t.name);
        if (fresh)
            db.exec(t.createSql());
        else
            for (const QString &add : t.addColumnSql(db.columnNames(t.name)))
                db.exec(add);   // a column this build has and the data folder's table lacks
        for (const QString &ix : t.indexSql())
            db.exec(ix);
        if (fresh && t.seed)
            t.seed(db);
        else if (!fresh && t.upgrade)
            t.upgrade(db);
    }
    tx.commit();
}

void Session::open(const QString &programFolder)
{
    close();
    g_folder = QDir(programFolder).absolutePath();
    QDir(g_folder).mkpath(QStringLiteral("data"));
    openData();
}

void Session::openExisting(const QString &programFolder)
{
    close();
    g_folder = QDir(programFolder).absolutePath();
    {
        // Looked at read-only first, so that a file that is not ours is not touched at all.
        Database probe(dataBasePath(), true);
        if (probe.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt() == 0)
            throw SqlError(noTablesMessage(), QString());
    }
    openData();
}

void Session::close()
{
    ForgetCustomNumber();    // kept for one data folder's run
    g_data->close();
}

bool Session::isOpen() { return g_data->isOpen(); }

Database &Session::data()
{
    if (!g_data->isOpen())
        throw SqlError(QStringLiteral("the data folder is not open"), QString());
    return *g_data;
}

QString Session::programFolder() { return g_folder; }

QString Session::programFile(const QString &name) { return QDir(g_folder).filePath(name); }

QString Session::dataFolder() { return programFile(QStringLiteral("data")); }

QString Session::dataBasePath() { return QDir(dataFolder()).filePath(QStringLiteral("minori.db")); }

QString Session::dataBasePathIn(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/minori.db"));
}

QString Session::postalPath() { return programFile(QStringLiteral("DataCom/postal.db")); }

QString Session::dataEtcFolder() { return programFile(QStringLiteral("DataEtc")); }

} // namespace store
