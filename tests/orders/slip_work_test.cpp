/*
 * Tests the slip's money arithmetic, the parsing of typed numbers, and SlipWork, the table of slip
 * lines, against a store that each SlipHome builds anew. The store holds slips 00000001 and
 * 00000002, customers and products. SlipWork copies a slip's lines into its work table, numbered
 * as two-digit text from 01. There they are appended, inserted, deleted, filled from the masters,
 * and totalled, with results that do not fit refused rather than cut down.
 */
#include "orders/slip_money.h"
#include "orders/slip_save.h"
#include "orders/slip_work.h"
#include "slip_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orders;

// Tax is truncated toward zero. For example, 8 % of 1299 is 103.92, which gives 103, and of -1299
// gives -103, not -104. When the exact result cannot fit in 64 bits it is 0. So 1e9 % of 5 gives
// 50,000,000, but 1e6 % of 1e18 would be 1e22, which gives 0.
TEST(SlipMoney, TaxIsExactAndTruncatedTowardZero)
{
    struct Case {
        double rate;
        qint64 net, tax;
    } cases[] = {{8, 1299, 103}, {5, 1000, 50}, {8, 25, 2}, {10, 0, 0}, {8, -1299, -103}, {0, 5000, 0},
                 {8.5, 1000, 85}, {10, 999'999'999'999LL, 99'999'999'999LL}, {3, 100, 3}, {7, 100, 7},
                 // the far ends of 64 bits, and rates no one types, stay exact or give 0
                 {8, std::numeric_limits<qint64>::max(), 737'869'762'948'382'064LL},
                 {8, std::numeric_limits<qint64>::min(), -737'869'762'948'382'064LL},
                 {1e9, 5, 50'000'000}, {-1e9, 7, -70'000'000}, {1e6, 1'000'000'000'000'000'000LL, 0},
                 {1e9, 5'000'000'000'000LL, 0}, {1e300, 1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(taxOf(c.rate, c.net), c.tax) << c.rate << "% of " << c.net;
    // 1,299 yen of goods at 8 % and 700 shipping (untaxed), discount 2 and deposit 100.
    auto t = computeTotals(1299, 700, 8, 2, 100);
    // The totals come back empty when they cannot be computed, so the assertion stops before the
    // dereferences below.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tax, 103);
    EXPECT_EQ(t->total, 2102);
    EXPECT_EQ(t->billed, 2000);
}

TEST(SlipMoney, TypedNumbersAreWholeOrRefused)
{
    // A number beyond the range is "too large" with the range named, however it is written;
    // what is no whole number at all is asked for as one.
    enum Says { Accepted, NotWhole, TooLarge };
    struct Case {
        const char *typed;
        NumberKind kind;
        Says says;
        qint64 value;
    } cases[] = {{"1200", NumberKind::Money, Accepted, 1200},    {"１，２００", NumberKind::Money, Accepted, 1200},
                 {"1,200", NumberKind::Money, Accepted, 1200},   {"-50", NumberKind::Money, Accepted, -50},
                 {"", NumberKind::Money, Accepted, 0},           {"1.5", NumberKind::Quantity, NotWhole, 0},
                 {"12a", NumberKind::Money, NotWhole, 0},        {"-", NumberKind::Money, NotWhole, 0},
                 {"32768", NumberKind::Quantity, TooLarge, 0},   {"99999999999999999999", NumberKind::Money, TooLarge, 0},
                 {"1e9", NumberKind::Quantity, TooLarge, 0},     {"40000.0", NumberKind::Quantity, TooLarge, 0},
                 {"-32768", NumberKind::Quantity, TooLarge, 0},  {"1e13", NumberKind::Money, TooLarge, 0},
                 {"1e2", NumberKind::Quantity, NotWhole, 0},     {"32767", NumberKind::Quantity, Accepted, 32767}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The field name given here opens both error messages, even for the Money cases.
        const ParsedNumber p = parseWholeNumber(QString::fromUtf8(c.typed), c.kind, QStringLiteral("数量"));
        EXPECT_EQ(p.ok(), c.says == Accepted);
        // The empty text is checked only for being accepted; its value is not compared.
        if (c.says == Accepted && *c.typed)
            EXPECT_EQ(p.value.value_or(-999), c.value);
        if (c.says == NotWhole)
            EXPECT_TRUE(p.error.startsWith(QStringLiteral("数量には整数を入力してください。"))) << p.error.toStdString();
        if (c.says == TooLarge) {
            // The ranges are symmetric: Quantity goes to ±32767, so -32768 is too large, and Money
            // goes to ±999,999,999,999. A decimal or exponent form beyond the range is told as too
            // large ("40000.0", "1e9"); within it, it is not whole ("1.5", "1e2").
            const QString range = c.kind == NumberKind::Quantity ? QStringLiteral("-32767から32767まで")
                                                                 : QStringLiteral("-999999999999から999999999999まで");
            EXPECT_TRUE(p.error.startsWith(QStringLiteral("数量の値が大きすぎます。"))) << p.error.toStdString();
            EXPECT_TRUE(p.error.contains(range)) << p.error.toStdString();
        }
    }
}

// Both a cleared table and a loaded one-line slip show two lines, 01 and 02. The second line is
// blank, its product name null or invalid.
TEST(SlipWork, LoadPadsToTwoLinesAndClearStartsBlank)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02"}));
    w.LoadLines(QStringLiteral("00000002"));
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02"}));
    EXPECT_EQ(w.value("01", QStringLiteral("品名")).toString(), QStringLiteral("りんご"));
    EXPECT_FALSE(w.value("02", QStringLiteral("品名")).isValid() && !w.value("02", QStringLiteral("品名")).isNull());
    // A blank slip number leaves the lines that are loaded as they were.
    w.LoadLines(QString());    // a blank number changes nothing
    EXPECT_EQ(w.lineCount(), 2);
}

// The columns copied are those of the data folder open now: a folder with a column of its own
// (a later version's) does not make the next folder's load ask for it.
TEST(SlipWork, LoadTakesTheColumnsOfTheFolderOpenNow)
{
    {
        // Only this store gets the extra column, in both djumei and ijumei. The second store below
        // lacks it, so loading there must not name the column.
        SlipHome first;
        first.db().exec(QStringLiteral("ALTER TABLE djumei ADD COLUMN 追加欄 TEXT"));
        first.db().exec(QStringLiteral("ALTER TABLE ijumei ADD COLUMN 追加欄 TEXT"));
        first.db().exec(QStringLiteral("UPDATE djumei SET 追加欄='x' WHERE 伝行No='0000000101'"));
        SlipWork w(first.db());
        w.LoadLines(QStringLiteral("00000001"));
        EXPECT_EQ(w.value("01", QStringLiteral("追加欄")).toString(), QStringLiteral("x"));
    }
    SlipHome second;
    SlipWork w(second.db());
    w.LoadLines(QStringLiteral("00000001"));
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02"}));
}

TEST(SlipWork, AppendInsertDeleteRenumber)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w.AppendLine());
    for (int i = 1; i <= 5; ++i)
        w.setValue(LineNoText(i), QStringLiteral("品名"), QStringLiteral("品%1").arg(i));
    // Inserting before 03 of five: 01, 02, new 03, 04 (old 03), 05, 06.
    ASSERT_TRUE(w.InsertLine("03"));
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02", "03", "04", "05", "06"}));
    EXPECT_TRUE(w.value("03", QStringLiteral("品名")).toString().isEmpty());
    EXPECT_EQ(w.value("04", QStringLiteral("品名")).toString(), QStringLiteral("品3"));
    // Deleting 02: the old 03 (the blank) moves into its place.
    EXPECT_EQ(w.DeleteLine("02"), QStringLiteral("02"));
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02", "03", "04", "05"}));
    EXPECT_EQ(w.value("03", QStringLiteral("品名")).toString(), QStringLiteral("品3"));
    // The limit: appending after 99 and inserting when 99 exists are refused, nothing changes.
    while (w.AppendLine()) {
    }
    EXPECT_EQ(w.lastLineNo(), QStringLiteral("99"));
    EXPECT_FALSE(w.InsertLine("05"));
    EXPECT_EQ(w.lineCount(), 99);
}

TEST(SlipWork, LookupsFillTheLine)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    // SetSender and SetRecipient copy the customer's columns onto the line, including a phone
    // number held as digits only.
    w.SetSender("01", QStringLiteral("00000012"));
    EXPECT_EQ(w.value("01", QStringLiteral("送元名")).toString(), QStringLiteral("鈴木一郎"));
    EXPECT_EQ(w.value("01", QStringLiteral("送元電話F")).toString(), QStringLiteral("0451234567"));
    w.SetRecipient("01", QStringLiteral("00000002"), QStringLiteral("00000000"));
    EXPECT_EQ(w.value("01", QStringLiteral("発送先名")).toString(), QStringLiteral("山田花子"));
    EXPECT_EQ(w.value("01", QStringLiteral("送先郵便番号")).toString(), QStringLiteral("100-0001"));
    EXPECT_EQ(w.value("01", QStringLiteral("印刷")).toString(), QString());
    // Recipient code 00000000 is shown as お持ち帰り, and its label mark is set to "－" so that it takes
    // no label.
    w.SetRecipient("02", QStringLiteral("00000000"), QStringLiteral("00000000"));
    EXPECT_EQ(w.value("02", QStringLiteral("印刷")).toString(), QStringLiteral("－"));
    EXPECT_EQ(w.value("02", QStringLiteral("発送先名")).toString(), QStringLiteral("お持ち帰り"));
    // A code not in the master leaves the copied columns blank.
    w.SetRecipient("01", QStringLiteral("99999999"), QStringLiteral("00000000"));
    EXPECT_TRUE(w.value("01", QStringLiteral("発送先名")).toString().isEmpty());
    EXPECT_EQ(w.value("01", QStringLiteral("送先CODE")).toString(), QStringLiteral("99999999"));
    // Products: list price, one piece, the label mark of the product.
    w.SetProduct("01", readProduct(home.db(), QStringLiteral("A100")));
    EXPECT_EQ(w.value("01", QStringLiteral("単価")).toLongLong(), 1200);
    EXPECT_EQ(w.value("01", QStringLiteral("数量")).toInt(), 1);
    w.SetProduct("02", readProduct(home.db(), QStringLiteral("T1")));
    EXPECT_EQ(w.value("02", QStringLiteral("印刷")).toString(), QStringLiteral("－"));
    // Setting the quantity also sets the label count, 印刷枚数, to 3.
    w.SetQuantity("01", 3);
    EXPECT_EQ(w.value("01", QStringLiteral("印刷枚数")).toInt(), 3);
    // The amount is 1200 × 3 = 3600. It is only recalculated on demand, not when the quantity is
    // set.
    ASSERT_TRUE(w.RecalcLineAmount("01"));
    EXPECT_EQ(w.value("01", QStringLiteral("金額")).toLongLong(), 3600);
    // The Printed mark writes the given date as the shipping date. The Waiting mark below clears
    // both the mark and that date.
    w.SetLabelMark("01", SlipWork::LabelMark::Printed, QDate(2026, 12, 12), false);
    EXPECT_EQ(w.value("01", QStringLiteral("発送日")).toString(), QStringLiteral("2026-12-12"));
    w.SetLabelMark("01", SlipWork::LabelMark::Waiting, QDate(2026, 12, 12), false);
    EXPECT_TRUE(w.value("01", QStringLiteral("印刷")).toString().isEmpty());
    EXPECT_TRUE(w.value("01", QStringLiteral("発送日")).isNull());
    // Quotes, % and _ are values, never SQL.
    EXPECT_TRUE(readProduct(home.db(), QStringLiteral("50%_X")));
    EXPECT_FALSE(readProduct(home.db(), QStringLiteral("50%")));
    EXPECT_FALSE(readCustomer(home.db(), QStringLiteral("' OR '1'='1")));
}

TEST(SlipWork, TotalsRefuseAmountsThatDoNotFit)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    w.setValues("01", {{QStringLiteral("単価"), 1200}, {QStringLiteral("数量"), 3}, {QStringLiteral("送料"), 700}});
    // The body is 1200 × 3 = 3600 and the tax 8 % of it, 288. Adding the untaxed shipping of 700
    // gives a total of 4588.
    auto t = w.RecalcTotals(8, 0, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->body, 3600);
    EXPECT_EQ(t->tax, 288);
    EXPECT_EQ(t->total, 4588);
    // 9e18 × 2 overflows 64 bits, so RecalcTotals returns an empty result instead of a wrapped
    // sum.
    w.setValues("02", {{QStringLiteral("単価"), QVariant::fromValue<qint64>(9'000'000'000'000'000'000LL)},
                       {QStringLiteral("数量"), 2}});
    EXPECT_FALSE(w.RecalcTotals(8, 0, 0));
}

TEST(SlipWork, HistoriesTickTheCustomersUsedBefore)
{
    SlipHome home;
    // The histories list the customers already used as senders or recipients with customer
    // 00000001, each once, in code order.
    EXPECT_EQ(senderHistoryCodes(home.db(), QStringLiteral("00000001")),
              (QStringList{"00000001", "00000002"}));
    EXPECT_EQ(recipientHistoryCodes(home.db(), QStringLiteral("00000001")), (QStringList{"00000002", "00000012"}));
    // The user's own selection of customers is not the history's: it stays as it was.
    home.db().exec(QStringLiteral("UPDATE mtokui SET 選択='○' WHERE 得意先CODE='00000001'"));
    // Each call to tickCustomers replaces the earlier history ticks, so only 00000002 stays
    // ticked. The 選択 column is left untouched.
    tickCustomers(home.db(), {QStringLiteral("00000012")});
    tickCustomers(home.db(), {QStringLiteral("00000002")});
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT group_concat(得意先CODE) FROM mtokui WHERE 履歴MK='○'")),
              QStringLiteral("00000002"));
    EXPECT_EQ(home.scalar(QStringLiteral("SELECT group_concat(得意先CODE) FROM mtokui WHERE 選択='○'")),
              QStringLiteral("00000001"));
}
