/*
 * Defines the postal dictionary's tables and owns the process's single cached connection to it,
 * which postalDatabase opens on demand and reopens whenever the session's postal path changes.
 * closePostalDatabase drops that connection so the file can be replaced. BindToDataCom and
 * PostalDataDate read through postalDatabase, and describeDictionaryProblem turns a failure from
 * it into a message for the user.
 */
#include "postal_dictionary.h"

#include "store/dataset.h"
#include "store/session.h"
#include "store/sql_error.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace address {

const char *const kAddressIndexTable = "mtyoiki_fts";

namespace {
using C = store::ColumnDef;
// Cached connection, compared with the session's path on every call to postalDatabase; it is empty
// after closePostalDatabase or a failed open.
std::unique_ptr<store::Database> g_postal;
} // namespace

QList<store::TableDef> postalTables()
{
    // Name and reading columns are plain text: real names exceed the display widths
    // (さいたま市見沼区 is 16 bytes) and a cut name would no longer be found.
    store::TableDef ken{QStringLiteral("mken"),
                        {C::text(QStringLiteral("県CODE"), 2), C::memo(QStringLiteral("県名")), C::memo(QStringLiteral("県カナ"))},
                        {QStringLiteral("県CODE")},
                        {},
                        {}};
    store::TableDef siku{QStringLiteral("msiku"),
                         {C::text(QStringLiteral("県CODE"), 2), C::text(QStringLiteral("市区CODE"), 3),
                          C::memo(QStringLiteral("市区名")), C::memo(QStringLiteral("市区カナ"))},
                         {QStringLiteral("県CODE"), QStringLiteral("市区CODE")},
                         {{QStringLiteral("name"), {QStringLiteral("市区名")}, false},
                          {QStringLiteral("kana"), {QStringLiteral("市区カナ")}, false}},
                         {}};
    store::TableDef tyoson{QStringLiteral("mtyoson"),
                           {C::text(QStringLiteral("県CODE"), 2), C::text(QStringLiteral("市区CODE"), 3),
                            C::text(QStringLiteral("町村CODE"), 3), C::memo(QStringLiteral("町村名")),
                            C::memo(QStringLiteral("町村カナ"))},
                           {QStringLiteral("県CODE"), QStringLiteral("市区CODE"), QStringLiteral("町村CODE")},
                           {{QStringLiteral("kana"), {QStringLiteral("町村カナ")}, false}},
                         {}};
    // mtyoiki has no primary key and repeats the prefecture, city and town names beside the codes.
    // The import fills 文字長 and カナ文字長 from sjis::byteLength of the area name and its reading, and
    // fills 住所 with the four names joined.
    store::TableDef tyoiki{QStringLiteral("mtyoiki"),
                           {C::text(QStringLiteral("県CODE"), 2), C::text(QStringLiteral("市区CODE"), 3),
                            C::text(QStringLiteral("町村CODE"), 3), C::text(QStringLiteral("町域CODE"), 4),
                            C::memo(QStringLiteral("県名")), C::memo(QStringLiteral("市区名")),
                            C::memo(QStringLiteral("町村名")), C::memo(QStringLiteral("町域名")),
                            C::memo(QStringLiteral("町域カナ")), C::text(QStringLiteral("郵便番号"), 8),
                            C::smallint(QStringLiteral("文字長")), C::smallint(QStringLiteral("カナ文字長")),
                            C::memo(QStringLiteral("住所"))},
                           {},
                           {{QStringLiteral("area"),
                             {QStringLiteral("県CODE"), QStringLiteral("市区CODE"), QStringLiteral("町村CODE"),
                              QStringLiteral("町域CODE")},
                             false},
                            {QStringLiteral("code"), {QStringLiteral("郵便番号")}, false},
                            // the kana seek asks the table which rows begin with the typed reading
                            {QStringLiteral("kana"), {QStringLiteral("町域カナ")}, false}},
                         {}};
    // mdate holds the issue-date row written by the import.
    store::TableDef date{QStringLiteral("mdate"), {C::memo(QStringLiteral("郵便データ日付"))}, {}, {}, {}};
    return {ken, siku, tyoson, tyoiki, date};
}

store::Database &postalDatabase()
{
    const QString path = store::Session::postalPath();
    if (g_postal && g_postal->path() == path)
        return *g_postal;
    // The old connection is dropped before the checks, so a failed open leaves nothing cached and
    // the next call tries again.
    g_postal.reset();
    if (!QFileInfo::exists(path))
        throw store::SqlError(QStringLiteral("郵便辞書がありません: %1").arg(path), QString());
    auto db = std::make_unique<store::Database>(path, true);
    // SQLite reads the file only at the first statement: a file that is not a dictionary (or
    // not a database at all) is found out here rather than in the middle of a search.
    if (!db->tableExists(QStringLiteral("mtyoiki")))
        throw store::SqlError(QStringLiteral("郵便辞書に mtyoiki がありません: %1").arg(path), QString());
    g_postal = std::move(db);
    return *g_postal;
}

DictionaryProblem describeDictionaryProblem(const std::exception &cause)
{
    const QString path = QDir::toNativeSeparators(store::Session::postalPath());
    const QString remedy = QStringLiteral("郵便局の郵便番号データ（KEN_ALL.CSV）から作り直してください:\r"
                                          "minori postal import KEN_ALL.CSV");
    DictionaryProblem p;
    const auto *sql = dynamic_cast<const store::SqlError *>(&cause);
    p.details = sql ? sql->details() : QString::fromUtf8(cause.what());
    // Masking keeps the low byte, which for an SQLite extended result code is the primary code;
    // causes other than store::SqlError count as code 0.
    const int code = sql ? (sql->code() & 0xff) : 0;
    // A missing file is tested first and wins whatever the error code was; any case not matched
    // below is reported as damage, with the rebuild instructions.
    if (!QFileInfo::exists(store::Session::postalPath()))
        p.text = QStringLiteral("郵便辞書がありません。\r%1\r%2").arg(path, remedy);
    else if (code == 14 || code == 3)   // SQLITE_CANTOPEN, SQLITE_PERM
        p.text = QStringLiteral("郵便辞書を開けません。\r%1\rファイルとフォルダーの読み取り権限を確認してください。").arg(path);
    else if (code == 5 || code == 6)    // SQLITE_BUSY, SQLITE_LOCKED
        p.text = QStringLiteral("郵便辞書が他で使用中です。\r%1\rしばらく待ってからもう一度操作してください。").arg(path);
    else
        p.text = QStringLiteral("郵便辞書が壊れているため読めません。\r%1\r%2").arg(path, remedy);
    return p;
}

bool postalDictionaryExists() { return QFileInfo::exists(store::Session::postalPath()); }

void closePostalDatabase() { g_postal.reset(); }

void BindToDataCom(QObject *screen, const QStringList &keepOnData)
{
    // findChildren searches the whole object tree below the screen by default. The first dataset
    // to be bound calls postalDatabase, so a missing or broken dictionary throws before any
    // dataset has been changed.
    for (store::Dataset *q : screen->findChildren<store::Dataset *>()) {
        if (keepOnData.contains(q->objectName()))
            continue;
        q->setDatabase(postalDatabase());
    }
}

QString PostalDataDate()
{
    // Any failure in opening or querying, and an empty or NULL result, all end in "不明"; nothing is
    // thrown to the caller.
    try {
        const QVariant v = postalDatabase().scalar(QStringLiteral("SELECT * FROM mdate"));
        if (v.isValid() && !v.isNull())
            return v.toString();
    } catch (const std::exception &) {
    }
    return QStringLiteral("不明");
}

} // namespace address
