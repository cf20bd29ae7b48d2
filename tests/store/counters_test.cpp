/*
 * Tests for the numbering counters kept in the Counter table, read and written through
 * CounterService. peek formats the stored COUNTER plus one without writing it, take writes COUNTER
 * plus one and returns it formatted, and format applies the same padding rules to text typed by a
 * user. counterNumber and counterFormat hold those rules on their own, with no database behind
 * them. Missing, malformed and full counters throw CounterError and leave the stored row as it
 * was, and a take made inside a transaction that is never committed is rolled back with it.
 */
#include "store/counters.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace store;

namespace {
// Reads COUNTER straight from the table, not through the service, so a test sees only what was
// written; a missing row or null reads as 0.
qint64 counterOf(Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称=?"), {name}).toLongLong();
}
} // namespace

TEST(Counters, FreshCounterPeeksTakesAndFormats)
{
    TempHome home;
    Database &db = home.db();
    CounterService c(db);
    const QString dj = QStringLiteral("DJUDEN"), mt = QStringLiteral("MTOKUI");
    EXPECT_EQ(c.peek(dj), QStringLiteral("00000001"));
    // peek wrote nothing: the row still holds 0, the last number given, and only take stores the
    // new value.
    EXPECT_EQ(counterOf(db, dj), 0);
    EXPECT_EQ(c.take(dj), QStringLiteral("00000001"));
    EXPECT_EQ(counterOf(db, dj), 1);
    EXPECT_EQ(c.peek(dj), QStringLiteral("00000002"));
    EXPECT_EQ(counterOf(db, mt), 0);   // counters are independent

    // A fresh home's counters pad to 8 digits; text that is too long keeps its rightmost 8
    // characters, so "123456789" becomes "23456789", and letters are padded like digits.
    EXPECT_EQ(c.format(mt, QStringLiteral("12")), QStringLiteral("00000012"));
    EXPECT_EQ(c.format(mt, QStringLiteral("0")), QStringLiteral("00000000"));
    EXPECT_EQ(c.format(mt, QStringLiteral("A1")), QStringLiteral("000000A1"));
    EXPECT_EQ(c.format(mt, QStringLiteral("123456789")), QStringLiteral("23456789"));

    EXPECT_TRUE(c.reset(dj));
    EXPECT_EQ(counterOf(db, dj), 0);
    EXPECT_EQ(c.peek(dj), QStringLiteral("00000001"));
}

// counterNumber(n, pad, width), as these cases show: a width above 12 pads only to 12 digits (5 at
// width 15 gives twelve characters), a width shorter than the number leaves the number whole, and
// -7 unpadded comes out as "7".
TEST(Counters, WrittenFormRules)
{
    struct Case { qint64 n; bool pad; int width; const char *out; };
    const Case cases[] = {
        {1, true, 8, "00000001"},      {123456789, true, 8, "23456789"}, {5, true, 15, "000000000005"},
        {5, true, 12, "000000000005"}, {5, true, 1, "5"},                {42, false, 8, "42"},
        {-7, false, 0, "7"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(counterNumber(c.n, c.pad, c.width), QString::fromLatin1(c.out)) << c.n << " width " << c.width;
    EXPECT_EQ(counterFormat(QStringLiteral("12"), false, 8), QStringLiteral("12"));
    EXPECT_EQ(counterFormat(QString(), true, 8), QStringLiteral("00000000"));
}

TEST(Counters, PlainCounterCountsUpAndLeavesTypedTextAlone)
{
    TempHome home;
    Database &db = home.db();
    // 自動ゼロ付加 0 turns padding off, so take gives bare numbers and format returns typed text
    // unchanged, leading zeros and all.
    db.exec(QStringLiteral("INSERT INTO Counter (名称, COUNTER, 自動ゼロ付加, フィールドサイズ) VALUES ('PLAIN', 0, 0, 8)"));
    CounterService c(db);
    EXPECT_EQ(c.take(QStringLiteral("PLAIN")), QStringLiteral("1"));
    EXPECT_EQ(c.take(QStringLiteral("PLAIN")), QStringLiteral("2"));
    EXPECT_EQ(c.take(QStringLiteral("PLAIN")), QStringLiteral("3"));
    EXPECT_EQ(c.format(QStringLiteral("PLAIN"), QStringLiteral("0012")), QStringLiteral("0012"));
}

TEST(Counters, MissingAndBrokenCountersAreErrorsAndChangeNothing)
{
    TempHome home;
    Database &db = home.db();
    CounterService c(db);
    try {
        c.take(QStringLiteral("NOSUCH"));
        ADD_FAILURE() << "missing counter took a number";
    } catch (const CounterError &e) {
        EXPECT_EQ(e.kind(), CounterError::Kind::Missing);
        EXPECT_EQ(e.message(), QStringLiteral("カンターなし NOSUCH"));
    }
    EXPECT_FALSE(c.reset(QStringLiteral("NOSUCH")));
    // The failed take and reset inserted no row; the table still holds only the two counters a
    // fresh home starts with.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Counter")).toInt(), 2);

    struct Bad { const char *name; const char *counter; int width; CounterError::Kind kind; };
    const Bad bad[] = {
        {"ZERO", "5", 0, CounterError::Kind::BadWidth},
        {"NEG", "5", -3, CounterError::Kind::BadWidth},
        {"TEXT", "'abc'", 8, CounterError::Kind::BadValue},
        {"FRACTION", "1.5", 8, CounterError::Kind::BadValue},
    };
    for (const Bad &b : bad) {
        // The COUNTER value is pasted into the SQL as a literal, so 'abc' is stored as text and
        // 1.5 as a real, values that a bound QString would not reproduce.
        db.exec(QStringLiteral("INSERT INTO Counter (名称, COUNTER, 自動ゼロ付加, フィールドサイズ) VALUES ('%1', %2, 1, %3)")
                    .arg(QString::fromLatin1(b.name), QString::fromLatin1(b.counter))
                    .arg(b.width));
        const QString before = db.scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称=?"), {QString::fromLatin1(b.name)})
                                   .toString();
        // op 0 is peek, 1 is take and 2 is format; each must throw the same kind, and the message
        // must name the counter.
        for (int op = 0; op < 3; ++op) {
            try {
                if (op == 0)
                    c.peek(QString::fromLatin1(b.name));
                else if (op == 1)
                    c.take(QString::fromLatin1(b.name));
                else
                    c.format(QString::fromLatin1(b.name), QStringLiteral("1"));
                ADD_FAILURE() << b.name << " gave a number, operation " << op;
            } catch (const CounterError &e) {
                EXPECT_EQ(e.kind(), b.kind) << b.name;
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(b.name))) << e.what();
            }
        }
        // Compared as text so that a text or fractional COUNTER is checked as stored, not as it
        // converts.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNTER FROM Counter WHERE 名称=?"), {QString::fromLatin1(b.name)}).toString(),
                  before);
    }
}

TEST(Counters, TakeInsideAFailedSaveIsUndoneWithIt)
{
    TempHome home;
    Database &db = home.db();
    CounterService c(db);
    {
        // The Transaction ends in scope without commit, so the take's write is rolled back and the
        // next take hands out 00000001 again.
        Transaction outer(db);
        EXPECT_EQ(c.take(QStringLiteral("DJUDEN")), QStringLiteral("00000001"));
        // no commit: the slip was not saved
    }
    EXPECT_EQ(counterOf(db, QStringLiteral("DJUDEN")), 0);
    EXPECT_EQ(c.take(QStringLiteral("DJUDEN")), QStringLiteral("00000001"));
}

// A counter that has used up its width refuses the next number instead of wrapping round to
// a number already issued (99999999 + 1 would be 00000000, the take-away customer).
TEST(Counters, FullCounterRefusesAndStaysAsItWas)
{
    TempHome home;
    Database &db = home.db();
    CounterService c(db);
    struct Case { const char *name; qint64 counter; int pad; int width; const char *next; };
    // Unpadded PLAIN3 is still capped by its width at 999; only width 0 removes the limit, so 999
    // is followed by 1000.
    const Case cases[] = {
        {"EDGE", 99999998, 1, 8, "99999999"},   // the last number that fits is still given
        {"FULL8", 99999999, 1, 8, nullptr},
        {"FULL3", 999, 1, 3, nullptr},
        {"PLAIN3", 999, 0, 3, nullptr},
        {"PLAIN0", 999, 0, 0, "1000"},           // no width: no limit
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QString name = QString::fromLatin1(k.name);
        db.exec(QStringLiteral("INSERT INTO Counter (名称, COUNTER, 自動ゼロ付加, フィールドサイズ) VALUES (?, ?, ?, ?)"),
                {name, k.counter, k.pad, k.width});
        if (k.next) {
            EXPECT_EQ(c.peek(name), QString::fromLatin1(k.next));
            EXPECT_EQ(c.take(name), QString::fromLatin1(k.next));
            EXPECT_EQ(counterOf(db, name), k.counter + 1);
            continue;
        }
        for (int op = 0; op < 2; ++op) {
            try {
                const QString got = op == 0 ? c.peek(name) : c.take(name);
                ADD_FAILURE() << "a full counter gave " << got.toStdString();
            } catch (const CounterError &e) {
                EXPECT_EQ(e.kind(), CounterError::Kind::Exhausted);
                EXPECT_TRUE(e.message().contains(name));
                EXPECT_TRUE(e.message().contains(QStringLiteral("これ以上番号を付けられません"))) << e.what();
            }
        }
        EXPECT_EQ(counterOf(db, name), k.counter);
        // Neither peek nor take left a transaction open when it refused the number.
        EXPECT_EQ(db.transactionDepth(), 0);
    }
}
