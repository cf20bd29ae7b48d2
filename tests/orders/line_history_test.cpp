// The history copy's work: rebuilding tjumeihist from an orderer's stored lines and copying
// ticked rows into the work lines (numbering, current master data, errors, the 99-line limit).
#include "orders/line_history.h"
#include "slip_fixture.h"

#include <gtest/gtest.h>

using namespace orders;

namespace {
// Turns a UTF-8 literal into a QString, so the Japanese column names and expected texts compare
// with what the database returns.
QString u8(const char *t) { return QString::fromUtf8(t); }

// Stored lines of orderer 00000001 in slip 00000005: (line, sender, recipient, product, shipped).
void addLines(SlipHome &home, const QList<std::tuple<const char *, const char *, const char *, const char *>> &rows)
{
    // OR IGNORE lets the helper run again without failing when the header row's key is already
    // taken.
    home.db().exec(QStringLiteral("INSERT OR IGNORE INTO djuden (伝票No, 得意先CODE) VALUES ('00000005', '00000001')"));
    // Each key is the slip number followed by the line, so "01" gives 0000000501. Every line gets
    // quantity 2, fee 300 and the placeholder names 'old name' and 'old', which a rebuild should
    // replace with master names.
    for (const auto &[line, sender, recipient, product] : rows)
        home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 品番, 品名, 数量, "
                                      "送料, 発送先名) VALUES (?, '00000005', ?, '00000001', ?, ?, ?, 'old name', 2, 300, 'old')"),
                       {QStringLiteral("00000005") + u8(line), u8(line), u8(sender), u8(recipient), u8(product)});
}

// tjumeihist as "伝行No:重複:発送先名" rows.
QStringList history(SlipHome &home)
{
    QStringList out;
    // IFNULL shows an unmarked row as '-' and a missing name as empty, and ORDER BY keeps the list
    // comparable with a fixed expectation.
    store::Statement st = home.db().prepare(QStringLiteral(
        "SELECT 伝行No || ':' || IFNULL(重複,'-') || ':' || IFNULL(発送先名,'') FROM tjumeihist ORDER BY 伝行No"));
    while (st.step())
        out << st.value(0).toString();
    return out;
}

void tick(SlipHome &home, const QStringList &keys)
{
    // A key with no row updates nothing, so a wrong key only shows up as fewer ticked rows.
    for (const QString &k : keys)
        home.db().exec(QStringLiteral("UPDATE tjumeihist SET 選択='○' WHERE 伝行No=?"), {k});
}

// The work lines as "行No:送元名>発送先名:品名:単価:数量/印刷枚数".
QStringList work(SlipHome &home)
{
    QStringList out;
    // NULL columns come out empty, so a line without product name or price reads like
    // "01:山田太郎>山田花子:::2/2".
    store::Statement st = home.db().prepare(QStringLiteral(
        "SELECT 行No || ':' || IFNULL(送元名,'') || '>' || IFNULL(発送先名,'') || ':' || IFNULL(品名,'') || ':' || "
        "IFNULL(単価,'') || ':' || IFNULL(数量,'') || '/' || IFNULL(印刷枚数,'') FROM ijumei ORDER BY 行No"));
    while (st.step())
        out << st.value(0).toString();
    return out;
}
} // namespace

TEST(LineHistory, LaterLinesToTheSameRecipientMarkEarlierOnesAndUnknownCustomersAreDropped)
{
    SlipHome home;
    // Three lines to 00000002 (after the stored 0000000101), one whose sender was deleted.
    addLines(home, {{"01", "00000001", "00000002", "A100"},
                    {"02", "00000099", "00000012", "A100"},    // sender not in the master
                    {"03", "00000001", "00000002", "A101"}});
    int calls = 0;
    const HistoryBuild b = RebuildLineHistory(home.db(), QStringLiteral("00000001"), [&](int done, int total) {
        // The callback gets the running count 1 to 6 against a fixed total of six, and returning
        // true lets the build go on.
        EXPECT_EQ(done, ++calls);
        EXPECT_EQ(total, 6);
        return true;
    });
    // The fixture's three lines and these three make six for orderer 00000001. The line with the
    // missing sender 00000099 counts toward the total but is not stored, so five are stored. A row
    // gets 重複 when a later line goes to the same recipient: 0503 marks 0101 and 0501, and the
    // dropped 0502 marks 0102. 0201 and 0503 are the last lines to their recipients.
    EXPECT_EQ(b.lines, 6);
    EXPECT_EQ(b.stored, 5);
    EXPECT_EQ(calls, 6);
    // Names come from the master; the dropped line still marked 0000000102 (same recipient).
    EXPECT_EQ(history(home), (QStringList{u8("0000000101:重複:山田花子"), u8("0000000102:重複:鈴木一郎"),
                                          u8("0000000201:-:佐藤次郎"), u8("0000000501:重複:山田花子"),
                                          u8("0000000503:-:山田花子")}));
    // Rebuilt for another orderer: the old rows are gone.
    EXPECT_EQ(RebuildLineHistory(home.db(), QStringLiteral("00000002")).stored, 0);
    // Every line in the fixture and in addLines belongs to 00000001, so nothing matches 00000002.
    EXPECT_TRUE(history(home).isEmpty());
}

TEST(LineHistory, AStoppedBuildLeavesTheTableAsItWas)
{
    SlipHome home;
    RebuildLineHistory(home.db(), QStringLiteral("00000001"));
    const QStringList before = history(home);
    ASSERT_EQ(before.size(), 3);
    // With every recipient changed, a finished rebuild would give other names and marks, so an
    // unchanged table shows that the stopped build's partial work was discarded.
    home.db().exec(QStringLiteral("UPDATE djumei SET 送先CODE='00000001'"));
    // The callback returns true for the first line and false at the second, so the build stops
    // when two of the three lines are done.
    const HistoryBuild b = RebuildLineHistory(home.db(), QStringLiteral("00000001"), [](int done, int) { return done < 2; });
    EXPECT_TRUE(b.stopped);
    EXPECT_EQ(history(home), before);
    // The next write works.
    EXPECT_EQ(RebuildLineHistory(home.db(), QStringLiteral("00000001")).stored, 3);
}

TEST(LineHistory, TickedRowsFollowTheFilledLinesWithTodaysMasterData)
{
    struct Case {
        const char *name;
        QStringList filled;            // product names typed on the work lines 01.. (blank: empty line)
        QStringList expectedNumbers;
    };
    // Blank work lines are not kept. Two blanks leave just the copies as 01 and 02, and in {a,
    // blank, c} the blank goes, leaving a, c and the copies as 01 to 04.
    const QList<Case> cases{
        {"new slip with two blank lines", {"", ""}, {"01", "02"}},
        {"three filled lines", {"a", "b", "c"}, {"01", "02", "03", "04", "05"}},
        {"blank line between filled ones", {"a", "", "c"}, {"01", "02", "03", "04"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SlipHome home;
        SlipWork w(home.db());
        home.db().exec(QStringLiteral("DELETE FROM ijumei"));
        for (int i = 0; i < c.filled.size(); ++i)
            home.db().exec(QStringLiteral("INSERT INTO ijumei (行No, 品名) VALUES (?, ?)"),
                           {LineNoText(i + 1), c.filled[i].isEmpty() ? QVariant() : QVariant(c.filled[i])});
        home.db().exec(QStringLiteral("UPDATE msyohin SET 定価=1500 WHERE 品番='A100'"));    // today's price
        RebuildLineHistory(home.db(), QStringLiteral("00000001"));
        // The rows are ticked newest first but copied oldest first: 0101 (from 山田太郎, quantity 2)
        // comes before 0201 (from 山田花子, quantity 1).
        tick(home, {QStringLiteral("0000000201"), QStringLiteral("0000000101")});
        const HistoryCopy r = CopyTickedHistory(w, QDate(2026, 12, 1));
        EXPECT_EQ(r.outcome, HistoryCopy::Outcome::Copied);
        EXPECT_EQ(r.ticked, 2);
        EXPECT_TRUE(r.errors.isEmpty());
        EXPECT_EQ(w.lineNumbers(), c.expectedNumbers);
        // Only the last two lines are copies. Each has the 1500 set in the master just before, not
        // the stored 1200, and a print count equal to its quantity.
        const QStringList lines = work(home);
        // Oldest first, after the kept lines.
        EXPECT_EQ(lines.mid(lines.size() - 2),
                  (QStringList{c.expectedNumbers.at(lines.size() - 2) + u8(":山田太郎>山田花子:りんご:1500:2/2"),
                               c.expectedNumbers.last() + u8(":山田花子>佐藤次郎:りんご:1500:1/1")}));
    }
}

TEST(LineHistory, CopiedLinesCarryAddressPhoneSearchFormsAndShippingButNoMarks)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    RebuildLineHistory(home.db(), QStringLiteral("00000001"));
    tick(home, {QStringLiteral("0000000101")});
    CopyTickedHistory(w, QDate(2026, 12, 1));
    const QVariantMap l = w.line(QStringLiteral("01"));
    EXPECT_EQ(l.value(u8("送先CODE")).toString(), QStringLiteral("00000002"));
    EXPECT_EQ(l.value(u8("送先電話")).toString(), QStringLiteral("03-1111-2222"));
    // The F columns hold the phone digits without hyphens: 03-1111-2222 becomes 0311112222.
    EXPECT_EQ(l.value(u8("送先電話F")).toString(), QStringLiteral("0311112222"));
    EXPECT_EQ(l.value(u8("送元電話F")).toString(), QStringLiteral("0311112222"));
    EXPECT_EQ(l.value(u8("送先郵便番号")).toString(), QStringLiteral("100-0001"));
    EXPECT_EQ(l.value(u8("住所1")).toString(), u8("東京都千代田区"));
    EXPECT_EQ(l.value(u8("住所3")).toString(), u8("皇居ビル"));
    // The stored line has no specification, so 5kg comes from the product master; the fee 700 is
    // the stored line's own.
    EXPECT_EQ(l.value(u8("仕様")).toString(), QStringLiteral("5kg"));
    EXPECT_EQ(l.value(u8("送料")).toInt(), 700);
    // The stored line was printed and shipped; the copy waits for its label.
    EXPECT_TRUE(l.value(u8("印刷")).toString().isEmpty());
    EXPECT_TRUE(l.value(u8("発送日")).isNull());
    EXPECT_EQ(w.lineNumbers(), (QStringList{"01", "02"}));    // padded to two lines
}

TEST(LineHistory, CustomersOrProductsGoneSinceAreCountedAsErrors)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    RebuildLineHistory(home.db(), QStringLiteral("00000001"));
    tick(home, {QStringLiteral("0000000101"), QStringLiteral("0000000102")});
    // Both ticked lines use A100, so its loss is reported once per line. For 0102, the missing
    // recipient 00000012 is reported before the product, which gives three errors for two lines.
    home.db().exec(QStringLiteral("DELETE FROM msyohin WHERE 品番='A100'"));
    home.db().exec(QStringLiteral("DELETE FROM mtokui WHERE 得意先CODE='00000012'"));
    const HistoryCopy r = CopyTickedHistory(w, QDate(2026, 12, 1));
    EXPECT_EQ(r.errors, (QStringList{u8("商品マスターが見つかりません\r品番=A100"),
                                     u8("送先の顧客マスターが見つかりません\r顧客番号=00000012"),
                                     u8("商品マスターが見つかりません\r品番=A100")}));
    // The message takes the ticked count and the error count separately, here 2 and 3.
    EXPECT_EQ(msgHistoryCopied(r.ticked, int(r.errors.size())),
              u8("2行 履歴を取り込みました\rその内で 3 個所エラーありました\r確認してください"));
    // The product number stays, so the line is kept at saving; name, specification, price blank.
    EXPECT_EQ(work(home), (QStringList{u8("01:山田太郎>山田花子:::2/2"), u8("02:山田太郎>:::1/1")}));
    EXPECT_EQ(w.value(QStringLiteral("01"), u8("品番")).toString(), QStringLiteral("A100"));
}

TEST(LineHistory, ALineTypedWithoutProductNumberKeepsItsOwnProduct)
{
    SlipHome home;
    SlipWork w(home.db());
    w.ClearLines();
    // A stored line whose product number is NULL keeps its own name, specification and price 800
    // in the copy, and no error is counted.
    home.db().exec(QStringLiteral("UPDATE djumei SET 品番=NULL, 品名='手作りジャム', 仕様='瓶', 単価=800 WHERE 伝行No='0000000102'"));
    RebuildLineHistory(home.db(), QStringLiteral("00000001"));
    tick(home, {QStringLiteral("0000000102")});
    const HistoryCopy r = CopyTickedHistory(w, QDate(2026, 12, 1));
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(work(home).first(), u8("01:山田太郎>鈴木一郎:手作りジャム:800:1/1"));
    EXPECT_EQ(w.value(QStringLiteral("01"), u8("仕様")).toString(), u8("瓶"));
}

TEST(LineHistory, TicksThatWouldPassNinetyNineLinesChangeNothing)
{
    struct Case {
        int filled;        // filled work lines (plus one empty line)
        int ticked;
        HistoryCopy::Outcome outcome;
        int linesAfter;
    };
    // The blank line is not counted. 97 + 2 reaches exactly 99, while 98 + 2 and 99 + 1 reach 100
    // and are refused, leaving the work lines as they were.
    const QList<Case> cases{
        {97, 2, HistoryCopy::Outcome::Copied, 99},
        {98, 2, HistoryCopy::Outcome::PastLimit, 99},    // 98 filled and the empty 99th stay
        {99, 1, HistoryCopy::Outcome::PastLimit, 99},
        {5, 0, HistoryCopy::Outcome::NothingTicked, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.filled << " filled, " << c.ticked << " ticked");
        SlipHome home;
        SlipWork w(home.db());
        home.db().exec(QStringLiteral("DELETE FROM ijumei"));
        for (int i = 1; i <= c.filled; ++i)
            home.db().exec(QStringLiteral("INSERT INTO ijumei (行No, 品名) VALUES (?, 'x')"), {LineNoText(i)});
        // A blank line follows the filled ones only when there is room under 99.
        if (c.filled < 99)
            home.db().exec(QStringLiteral("INSERT INTO ijumei (行No) VALUES (?)"), {LineNoText(c.filled + 1)});
        RebuildLineHistory(home.db(), QStringLiteral("00000001"));
        // mid(0, n) takes the first n keys, so a case with zero ticks ticks nothing.
        tick(home, QStringList{"0000000101", "0000000102", "0000000201"}.mid(0, c.ticked));
        const QStringList before = work(home);
        const HistoryCopy r = CopyTickedHistory(w, QDate(2026, 12, 1));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(w.lineCount(), c.linesAfter);
        if (c.outcome != HistoryCopy::Outcome::Copied)
            EXPECT_EQ(work(home), before);
    }
    // 2 ticked + 98 filled = 100, and 99 − 98 = 1 is the most that may be ticked.
    EXPECT_EQ(msgHistoryPastLimit(2, 98),
              u8("明細行は99行までです。\r選択した履歴 2行を入力済の明細 98行に加えると 100行になります。\r選択を 1行以下にしてください。"));
}
