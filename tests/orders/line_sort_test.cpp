// Numbering the work lines in the wanted order and taking the numbers as line numbers.
#include "orders/line_sort.h"
#include "slip_fixture.h"

#include <gtest/gtest.h>

using namespace orders;

namespace {
// Four lines 01..04 whose product names tell the old number.
void fourLines(SlipHome &home)
{
    home.db().exec(QStringLiteral("DELETE FROM ijumei"));
    for (int i = 1; i <= 4; ++i)
        home.db().exec(QStringLiteral("INSERT INTO ijumei (行No, 品名, 並替, 単価, 数量) VALUES (?, ?, '09', 100, ?)"),
                       {LineNoText(i), QStringLiteral("old%1").arg(i), i});
}

// Lists "行No=品名" by line number, so "01=old3" means the old third line now comes first.
QStringList order(SlipHome &home)
{
    QStringList out;
    store::Statement st = home.db().prepare(QStringLiteral("SELECT 行No || '=' || 品名 FROM ijumei ORDER BY 行No"));
    while (st.step())
        out << st.value(0).toString();
    return out;
}
} // namespace

TEST(LineSort, ClickedLinesComeFirstAndTheRestFollowInTheirOrder)
{
    struct Case {
        const char *name;
        QStringList clicks;
        int undos;
        QStringList expected;
    };
    // For {04, 02} with one undo, 04 gets 01 and 02 gets 02, then the undo takes 02's number back,
    // so only old4 moves ahead of old1, old2 and old3.
    const QList<Case> cases{
        {"03 then 01", {"03", "01"}, 0, {"01=old3", "02=old1", "03=old2", "04=old4"}},
        {"nothing clicked", {}, 0, {"01=old1", "02=old2", "03=old3", "04=old4"}},
        {"a line clicked twice keeps its first number", {"04", "02", "04"}, 0, {"01=old4", "02=old2", "03=old1", "04=old3"}},
        {"the last number taken back", {"04", "02"}, 1, {"01=old4", "02=old1", "03=old2", "04=old3"}},
        {"taking back more than was given", {"02"}, 3, {"01=old1", "02=old2", "03=old3", "04=old4"}},
        {"every line clicked backwards", {"04", "03", "02", "01"}, 0, {"01=old4", "02=old3", "03=old2", "04=old1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SlipHome home;
        fourLines(home);
        LineSort sort(home.db());
        sort.Begin();
        // Begin clears every sort mark, including the '09' set by fourLines.
        EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ijumei WHERE 並替<>''")).toInt(), 0);
        for (const QString &no : c.clicks)
            sort.Number(no);
        for (int i = 0; i < c.undos; ++i)
            sort.Undo();
        sort.Apply();
        EXPECT_EQ(order(home), c.expected);
        // Every other column travels with its line.
        EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 数量 FROM ijumei WHERE 品名='old3'")).toInt(), 3);
    }
}

TEST(LineSort, UndoRightAfterOpeningDoesNothingAndNumbersAreGivenInClickOrder)
{
    SlipHome home;
    fourLines(home);
    LineSort sort(home.db());
    sort.Begin();
    EXPECT_FALSE(sort.Undo());
    // next() is the number the next click will be given, starting at 1.
    EXPECT_EQ(sort.next(), 1);
    EXPECT_TRUE(sort.Number(QStringLiteral("02")));
    // A second click on a line that already has a number is refused.
    EXPECT_FALSE(sort.Number(QStringLiteral("02")));
    EXPECT_TRUE(sort.Number(QStringLiteral("01")));
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT 並替 FROM ijumei WHERE 行No='01'")).toString(), QStringLiteral("02"));
    EXPECT_TRUE(sort.Undo());
    EXPECT_TRUE(home.db().scalar(QStringLiteral("SELECT 並替 FROM ijumei WHERE 行No='01'")).toString().isEmpty());
    // Undo clears that mark and gives the number back, so next() returns to 2.
    EXPECT_EQ(sort.next(), 2);
}
