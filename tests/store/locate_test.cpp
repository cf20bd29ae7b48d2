// Locate follows one rule on every result set, live or read-only, text, number or date
// column: blank (null or empty text) is blank, and a value is looked for in its stored form.
#include "store/dataset.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace store;

namespace {
void makeFruit(Database &db)
{
    TableDef t;
    t.name = QStringLiteral("fruit");
    t.columns = {ColumnDef::text(QStringLiteral("コード"), 4), ColumnDef::text(QStringLiteral("名前"), 10),
                 ColumnDef::money(QStringLiteral("金額")), ColumnDef::date(QStringLiteral("日付"))};
    db.exec(t.createSql());
    // Blank written both ways, as raw SQL and older files hold it.
    db.exec(QStringLiteral("INSERT INTO fruit VALUES ('0001', 'りんご', 100, '2008-04-05'),"
                           " ('0002', NULL, NULL, NULL), ('0003', '', 200, ''), ('0004', 'なし', 300, '2008-04-06'),"
                           " ('0005', '', NULL, NULL)"));
}
} // namespace

TEST(Locate, OneRuleOnLiveAndReadOnlySets)
{
    TempHome home;
    Database &db = home.db();
    makeFruit(db);
    struct Set { const char *what; const char *sql; bool live; };
    const Set sets[] = {
        {"live", "SELECT * FROM fruit ORDER BY コード", true},
        {"distinct", "SELECT DISTINCT * FROM fruit ORDER BY コード", false},
        {"join", "SELECT f.* FROM fruit f, fruit g WHERE f.コード = g.コード ORDER BY f.コード", false},
        {"expressions", "SELECT コード, 名前 AS 名前, 金額 + 0 AS 金額, 日付 AS 日付 FROM fruit f ORDER BY コード", true},
    };
    enum Kind { Exact, Prefix };
    struct Case { Kind kind; const char16_t *column; QVariant value; const char *found; };   // found: nullptr = none
    const Case cases[] = {
        {Exact, u"名前", QString(), "0002"},            // null and empty text alike: the first of them
        {Exact, u"名前", QStringLiteral(""), "0002"},
        {Exact, u"名前", QVariant(), "0002"},
        {Exact, u"金額", QString(), "0002"},
        {Exact, u"日付", QString(), "0002"},
        {Exact, u"名前", QStringLiteral("なし"), "0004"},
        {Exact, u"金額", QStringLiteral("200"), "0003"},
        {Exact, u"金額", 300, "0004"},
        {Exact, u"金額", QStringLiteral("abc"), nullptr},   // cannot be a number: in no row
        {Exact, u"日付", QDate(2008, 4, 6), "0004"},
        {Exact, u"日付", QStringLiteral("2008/04/06"), "0004"},
        {Exact, u"日付", QStringLiteral("2008/13/45"), nullptr},
        {Prefix, u"名前", QStringLiteral(""), "0001"},      // every row begins with nothing
        {Prefix, u"名前", QStringLiteral("な"), "0004"},
        {Prefix, u"名前", QStringLiteral("ぶ"), nullptr},
        {Prefix, u"金額", QStringLiteral("3"), "0004"},
    };
    for (const Set &s : sets) {
        Dataset q(db, QString::fromUtf8(s.sql));
        q.open();
        ASSERT_EQ(q.isLive(), s.live) << s.what;
        for (const Case &c : cases) {
            const QString column = QString::fromUtf16(c.column);
            SCOPED_TRACE(std::string(s.what) + " " + column.toStdString() + " '" + c.value.toString().toStdString() + "'");
            q.last();   // start away from the row looked for
            const bool ok = c.kind == Exact ? q.locateExact(column, c.value) : q.locatePrefix(column, c.value.toString());
            EXPECT_EQ(ok, c.found != nullptr);
            EXPECT_EQ(q.field(QStringLiteral("コード")).asString(), QString::fromLatin1(c.found ? c.found : "0005"));
        }
    }
}

// With the blank row first in the order, the prefix of nothing finds it: null is blank.
TEST(Locate, EmptyPrefixFindsABlankFirstRow)
{
    TempHome home;
    Database &db = home.db();
    makeFruit(db);
    for (const char *sql : {"SELECT * FROM fruit ORDER BY 名前, コード", "SELECT DISTINCT * FROM fruit ORDER BY 名前, コード"}) {
        Dataset q(db, QString::fromUtf8(sql));
        q.open();
        q.last();
        ASSERT_TRUE(q.locatePrefix(QStringLiteral("名前"), QString())) << sql;
        EXPECT_EQ(q.field(QStringLiteral("コード")).asString(), QStringLiteral("0002")) << sql;
    }
}
