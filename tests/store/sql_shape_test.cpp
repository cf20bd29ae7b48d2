// Which SELECT texts open live (editable, one table) and how they are split.
#include "store/sql_shape.h"

#include <gtest/gtest.h>

using namespace store;

// selectList and rest are compared after simplified(), so the spacing and newlines left where
// comments were cut out do not matter. tableRef keeps the quotes, brackets and alias as written,
// while table is the bare name: "\"my table\"" gives my table and "[counter]" gives counter. A
// trailing semicolon is not part of rest.
TEST(SqlShape, PlainSingleTableSelectsAreLiveAndSplitRight)
{
    struct Case { const char *sql; const char *select; const char *ref; const char *table; const char *rest; };
    const Case cases[] = {
        {"SELECT * FROM mtokui ORDER BY 得意先CODE", "*", "mtokui", "mtokui", "ORDER BY 得意先CODE"},
        {"select a.名前, a.金額 from msyohin a where a.金額 > 0", "a.名前, a.金額", "msyohin a", "msyohin", "where a.金額 > 0"},
        {"SELECT * FROM djuden AS d WHERE d.伝票No = ?;", "*", "djuden AS d", "djuden", "WHERE d.伝票No = ?"},
        {"SELECT * FROM \"my table\" WHERE x = 'a FROM b, c GROUP BY d'", "*", "\"my table\"", "my table",
         "WHERE x = 'a FROM b, c GROUP BY d'"},
        {"SELECT 住所1+住所2 AS 住所, 単価*数量 AS 金額 FROM djumei", "住所1+住所2 AS 住所, 単価*数量 AS 金額", "djumei", "djumei", ""},
        // A sub-select's FROM, GROUP and aggregates are its own.
        {"SELECT x, (SELECT y FROM b WHERE b.k = a.k) AS yy FROM a WHERE x > 1", "x, (SELECT y FROM b WHERE b.k = a.k) AS yy",
         "a", "a", "WHERE x > 1"},
        {"SELECT * FROM a WHERE k IN (SELECT k FROM b GROUP BY k) ORDER BY k DESC", "*", "a", "a",
         "WHERE k IN (SELECT k FROM b GROUP BY k) ORDER BY k DESC"},
        {"SELECT total, count FROM sums", "total, count", "sums", "sums", ""},   // names, not calls
        // Comments are left out of the pieces: put into another statement a line comment
        // would swallow the rest of it.
        {"SELECT * -- FROM other\nFROM /* FROM x */ items LIMIT 5", "*", "items", "items", "LIMIT 5"},
        {"SELECT a, -- first\n b FROM items WHERE a > 1 -- only some\nORDER BY b /* by b */", "a, b", "items", "items",
         "WHERE a > 1 ORDER BY b"},
        {"SELECT * FROM [counter] WHERE 名称 = 'MTOKUI'", "*", "[counter]", "counter", "WHERE 名称 = 'MTOKUI'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const SqlShape s = analyseSelect(QString::fromUtf8(c.sql));
        // ASSERT returns from the whole test function, so a statement that is not live stops every
        // case after it and leaves its pieces unchecked.
        ASSERT_TRUE(s.live);
        EXPECT_EQ(s.selectList.simplified().toStdString(), c.select);
        EXPECT_EQ(s.tableRef.toStdString(), c.ref);
        EXPECT_EQ(s.table.toStdString(), c.table);
        EXPECT_EQ(s.rest.simplified().toStdString(), c.rest);
    }
}

TEST(SqlShape, JoinsAggregatesAndOtherStatementsAreReadOnly)
{
    // The list also holds statements that are not SELECTs, empty and blank texts, a SELECT with no
    // FROM, and a FROM clause with three bare words.
    const char *cases[] = {
        "SELECT count(*) FROM mtokui",
        "SELECT 分類, SUM(金額) FROM djumei GROUP BY 分類",
        "SELECT 分類 FROM djumei GROUP BY 分類 HAVING 分類 > 1",
        "SELECT DISTINCT 分類 FROM djumei",
        "select distinct 分類 from djumei",
        "SELECT a.x FROM a, b WHERE a.k = b.k",
        "SELECT a.x FROM a, b, c WHERE a.k = b.k AND b.k = c.k",
        "SELECT * FROM a JOIN b ON a.k = b.k",
        "SELECT * FROM a LEFT JOIN b ON a.k = b.k",
        "SELECT * FROM a INNER JOIN b USING (k)",
        "SELECT x FROM a UNION SELECT x FROM b",
        "SELECT x FROM a EXCEPT SELECT x FROM b",
        "SELECT ? AS p, x FROM a",                      // a parameter in the select list
        "SELECT * FROM (SELECT * FROM a)",
        "SELECT * FROM a b c",
        "SELECT 1",
        "UPDATE a SET x = 1",
        "DELETE FROM a",
        "",
        "   ",
    };
    // Only live is checked here; the pieces of a read-only shape are never compared.
    for (const char *sql : cases)
        EXPECT_FALSE(analyseSelect(QString::fromUtf8(sql)).live) << sql;
}
