// A set shown in a grid reads its first rows when it opens and the rest when the event loop
// is idle, or at once when something needs a row beyond them; once read, no statement is left
// stepping.
#include "store/dataset.h"
#include "store/dataset_model.h"
#include "temp_home.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace store;

namespace {

constexpr int kRows = 500;

void makeNumbers(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE nums (code TEXT PRIMARY KEY, name TEXT, kind TEXT)"));
    db.exec(QStringLiteral("CREATE TABLE kinds (kind TEXT PRIMARY KEY, caption TEXT)"));
    db.exec(QStringLiteral("INSERT INTO kinds VALUES ('a', '甲'), ('b', '乙')"));
    Transaction tx(db);
    for (int i = 0; i < kRows; ++i)
        db.execCached(QStringLiteral("INSERT INTO nums VALUES (?, ?, ?)"),
                      {QStringLiteral("%1").arg(i * 2 + 10, 4, 10, QLatin1Char('0')), QStringLiteral("品%1").arg(i),
                       i % 2 ? QStringLiteral("a") : QStringLiteral("b")});
    tx.commit();
}

bool anyStatementStepping(Database &db)
{
    for (sqlite3_stmt *st = sqlite3_next_stmt(db.handle(), nullptr); st; st = sqlite3_next_stmt(db.handle(), st))
        if (sqlite3_stmt_busy(st))
            return true;
    return false;
}

struct Case {
    const char *name;
    QString sql;
    bool live;
};

const Case kCases[] = {
    {"live", QStringLiteral("SELECT * FROM nums ORDER BY code"), true},
    {"read-only join", QStringLiteral("SELECT nums.*, kinds.caption FROM nums JOIN kinds ON kinds.kind = nums.kind "
                                      "ORDER BY nums.code"),
     false},
};

} // namespace

TEST(FirstRowsFirst, AGridShowsTheFirstRowsAndTakesTheRestWhenIdle)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        Database &db = home.db();
        makeNumbers(db);
        Dataset q(db, c.sql);
        DatasetModel model(&q);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        q.open();
        EXPECT_EQ(q.isLive(), c.live);
        const int first = model.rowCount();
        EXPECT_GT(first, 30);
        EXPECT_LT(first, kRows);
        EXPECT_TRUE(q.hasUnreadRows());
        EXPECT_TRUE(model.canFetchMore({}));
        EXPECT_EQ(model.text(first - 1, 0), QStringLiteral("%1").arg((first - 1) * 2 + 10, 4, 10, QLatin1Char('0')));
        // A live set has read its first ids to the end of a statement of their own.
        if (c.live)
            EXPECT_FALSE(anyStatementStepping(db));

        resets.clear();
        QCoreApplication::processEvents();
        EXPECT_FALSE(q.hasUnreadRows());
        ASSERT_EQ(model.rowCount(), kRows);
        // Added after the first rows, not a reset: the grid keeps its place and selection.
        ASSERT_EQ(inserted.size(), 1);
        EXPECT_EQ(inserted.at(0).at(1).toInt(), first);
        EXPECT_EQ(inserted.at(0).at(2).toInt(), kRows - 1);
        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(model.text(kRows - 1, 1), QStringLiteral("品%1").arg(kRows - 1));
        EXPECT_FALSE(anyStatementStepping(db));
    }
}

TEST(FirstRowsFirst, ARowBeyondTheFirstOnesIsReadAtOnce)
{
    TempHome home;
    Database &db = home.db();
    makeNumbers(db);
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        Dataset q(db, c.sql);
        DatasetModel model(&q);
        q.open();
        ASSERT_TRUE(q.hasUnreadRows());
        q.setRecNo(450);   // no event loop in between
        EXPECT_EQ(q.recNo(), 450);
        EXPECT_EQ(q.field(QStringLiteral("name")).asString(), QStringLiteral("品449"));
        EXPECT_EQ(model.rowCount(), kRows);   // the grid can show the row it is on
        q.close();

        q.open();
        q.last();
        EXPECT_EQ(q.recNo(), kRows);
        q.close();

        q.open();
        EXPECT_TRUE(q.locateExact(QStringLiteral("name"), QStringLiteral("品480")));
        EXPECT_EQ(q.recNo(), 481);
        q.close();

        q.open();
        EXPECT_EQ(q.recordCount(), kRows);
        q.close();
    }
}

TEST(FirstRowsFirst, ANewRowGoesAfterAllRowsAndChangesSinceOpeningAreShown)
{
    TempHome home;
    Database &db = home.db();
    makeNumbers(db);
    Dataset q(db, kCases[0].sql);
    DatasetModel model(&q);
    q.open();
    ASSERT_TRUE(q.hasUnreadRows());
    q.append();   // before any idle time: the new row still comes after every row
    q.field(QStringLiteral("code")).setString(QStringLiteral("9999"));
    q.post();
    EXPECT_EQ(q.recNo(), kRows + 1);
    EXPECT_EQ(model.rowCount(), kRows + 1);
    q.close();

    // A row written elsewhere between the first rows and the rest: the set shows the rows as
    // they are now, in their order, rather than the old first rows followed by the new list.
    q.open();
    ASSERT_TRUE(q.hasUnreadRows());
    db.exec(QStringLiteral("INSERT INTO nums VALUES ('0001', '先頭', 'a')"));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QCoreApplication::processEvents();
    EXPECT_EQ(resets.size(), 1);
    ASSERT_EQ(model.rowCount(), kRows + 2);
    EXPECT_EQ(model.text(0, 1), QStringLiteral("先頭"));
    EXPECT_EQ(model.text(kRows + 1, 0), QStringLiteral("9999"));
}

TEST(FirstRowsFirst, ASetWithoutAGridReadsAsBefore)
{
    TempHome home;
    Database &db = home.db();
    makeNumbers(db);
    Dataset q(db, kCases[0].sql);
    q.open();
    EXPECT_FALSE(q.hasUnreadRows());
    int n = 0;
    for (q.first(); !q.eof(); q.next())
        ++n;
    EXPECT_EQ(n, kRows);
}

// The rest of a join that fails on its way is reported when it is needed, the rows read stay,
// and once the cause is gone the rest is read afresh.
TEST(FirstRowsFirst, AFailureInTheRestIsReportedWhenTheRowsAreNeeded)
{
    TempHome home;
    Database &db = home.db();
    makeNumbers(db);
    db.exec(QStringLiteral("UPDATE nums SET name = '{bad' WHERE code = '0900'"));   // row 445
    Dataset q(db, QStringLiteral("SELECT nums.code, json(CASE WHEN nums.name LIKE '{%' THEN nums.name ELSE '1' END) "
                                 "AS checked FROM nums JOIN kinds ON kinds.kind = nums.kind ORDER BY nums.code"));
    DatasetModel model(&q);
    q.open();
    const int first = model.rowCount();
    ASSERT_TRUE(q.hasUnreadRows());
    QCoreApplication::processEvents();   // the idle read fails quietly
    EXPECT_TRUE(q.hasUnreadRows());
    EXPECT_THROW(q.recordCount(), SqlError);
    EXPECT_EQ(model.rowCount(), first);
    EXPECT_EQ(model.text(0, 0), QStringLiteral("0010"));

    db.exec(QStringLiteral("UPDATE nums SET name = '品445' WHERE code = '0900'"));
    EXPECT_EQ(q.recordCount(), kRows);
    EXPECT_FALSE(q.hasUnreadRows());
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(anyStatementStepping(db));
}
