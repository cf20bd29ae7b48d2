// A statement of a slip with two tax rates: each rate's taxable amount and tax, the shipping
// fee in its rate, the division of the discount, the reduced-rate lines marked one by one,
// and the block of these lines clear of the amount table, the address window and the line
// table.
#include "documents/meisai_print.h"
#include "meisai_fixture.h"
#include "store/gift_columns.h"

#include <gtest/gtest.h>

using namespace minori;
using test::dots;
using test::textOn;

namespace {

// The first Text op with this text and font height at or after index from.
int indexOf(const Recording &r, const QString &text, int from = 0)
{
    for (int i = from; i < r.ops.size(); ++i)
        if (r.ops[i].kind == RecordedOp::Kind::Text && r.ops[i].text == text)
            return i;
    return -1;
}

} // namespace

TEST(MeisaiRates, TwoRatesShowEachRateTheFeeTheDiscountAndMarkTheirLines)
{
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        test::MeisaiHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        if (registered)
            home.setRegistration(QStringLiteral("T1234567890123"));
        home.twoRateSlip(QStringLiteral("00000005"));
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000005"), true));
        const Recording &r = *jobs.logs.value(0);
        // Under the summary table, 4 mm apart from 51 mm of the body (which starts at 70).
        const int left = 0, amounts = dots(90);
        EXPECT_EQ(textOn(r, 1, dots(70 + 51), left, amounts), QStringLiteral("8%対象2,933円消費税234円"));
        EXPECT_EQ(textOn(r, 1, dots(70 + 55), left, amounts), QStringLiteral("10%対象1,467円消費税146円"));
        EXPECT_EQ(textOn(r, 1, dots(70 + 59), left, amounts), QStringLiteral("10%対象に送料1,000円を含む"));
        EXPECT_EQ(textOn(r, 1, dots(70 + 63), left, amounts), QStringLiteral("値引100円の按分8%:67円10%:33円"));
        EXPECT_EQ(textOn(r, 1, dots(70 + 67), left, amounts), QStringLiteral("※軽減税率対象"));
        // Each line by its rate: りんご and みかん marked, the gift box not.
        QStringList names;
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
            if (op.v[1] > dots(150) && (op.text == u"※" || op.text == u"り" || op.text == u"み" || op.text == u"化"))
                names << op.text;
        EXPECT_EQ(names.join(QString()), QStringLiteral("※り化※み"));
        EXPECT_TRUE(test::said(prompts).isEmpty());
    }
}

// The longest lines the block can have (amounts of eight digits, every note) stay inside the
// frame: below the summary table (and so the address window), left of the amount table, above
// the line table's label and the line table under a cover with lines, above the message box
// under a cover of its own.
TEST(MeisaiRates, TheRateBlockOverlapsNothing)
{
    for (const int extraLines : {0, 10}) {
        SCOPED_TRACE(extraLines);
        test::MeisaiHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        home.setRegistration(QStringLiteral("T1234567890123"));
        home.twoRateSlip(QStringLiteral("00000009"));
        namespace slip = store::col::slip;
        // Goods of 30,000,000 at 8 % and 5,000,000 at 10 %, a fee of 9,999,999 added at 10 % and a
        // discount of 9,999,999: 6,666,667 of it from the 8 % (the larger), 3,333,332 from the 10 %.
        home.db().exec(QStringLiteral("UPDATE djuden SET 本体価格=35000000, 消費税=3033332, 送料=9999999, 合計金額=48033331, "
                                      "値引金額=9999999, 請求金額=38033332, %1=23333333, %2=1866666, %3=11666667, %4=1166666")
                           .arg(slip::reducedNet.name(), slip::reducedTax.name(), slip::standardNet.name(),
                                slip::standardTax.name()));
        home.db().exec(QStringLiteral("UPDATE djumei SET 金額=金額*10000"));
        for (int i = 4; i < 4 + extraLines; ++i)   // lines without an amount: the sums stay
            home.db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 品名, 金額) VALUES (?, '00000009', ?, '見本', 0)"),
                           {QStringLiteral("00000009") + QString::number(i).rightJustified(2, u'0'),
                            QString::number(i).rightJustified(2, u'0')});
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000009"), true));
        ASSERT_EQ(jobs.logs.size(), extraLines ? 2 : 1);   // a cover of its own, then the line list
        const Recording &r = *jobs.logs.value(0);

        // The block: what is drawn after the billed amount's yen sign and before the line
        // table's label or the message box, whichever comes first.
        const int yen = indexOf(r, QStringLiteral("￥"));
        ASSERT_GE(yen, 0);
        int next = -1;
        for (int i = yen + 1; i < r.ops.size() && next < 0; ++i)
            if ((r.ops[i].kind == RecordedOp::Kind::Text && r.ops[i].text == QStringLiteral("お届先")) ||
                r.ops[i].kind == RecordedOp::Kind::RoundRect)
                next = i;
        ASSERT_GT(next, yen);
        const int below = r.ops[next].v[1];
        EXPECT_EQ(below, extraLines ? dots(70 + 100) : dots(70 + 72));
        const int summaryBottom = dots(70 + 25 + 4 * 6), amountLeft = dots(90);
        if (!extraLines) {
            int lineTableTop = 1 << 30;
            for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
                if (op.v[1] > below)
                    lineTableTop = std::min(lineTableTop, op.v[1]);
            EXPECT_GE(lineTableTop, dots(150));
        }
        QStringList rows;
        int glyphs = 0;
        for (int i = yen + 1; i < next; ++i) {
            const RecordedOp &op = r.ops[i];
            if (op.kind != RecordedOp::Kind::Text)
                continue;
            ++glyphs;
            const int h = op.canvas.font.height;   // no glyph is wider than its type is high
            EXPECT_GE(op.v[0], dots(0)) << op.text.toStdString();
            EXPECT_LE(op.v[0] + h, amountLeft) << op.text.toStdString() << " at x " << op.v[0];
            EXPECT_GE(op.v[1], summaryBottom) << op.text.toStdString();
            EXPECT_LE(op.v[1] + h, below) << op.text.toStdString();
            if (!rows.contains(QString::number(op.v[1])))
                rows << QString::number(op.v[1]);
        }
        EXPECT_EQ(rows.size(), 5);   // both rates, the fee, the discount, the mark's legend
        EXPECT_GT(glyphs, 100);
        EXPECT_EQ(textOn(r, 1, dots(70 + 63), 0, amountLeft),
                  QStringLiteral("値引9,999,999円の按分8%:6,666,667円10%:3,333,332円"));
    }
}

// A slip of one rate names the rate its lines have (not the slip's when every line has its own)
// and, when the company taxes the shipping fee at that rate, counts the fee in it and says so.
TEST(MeisaiRates, OneRateNamesTheLinesRateAndTheFeeInIt)
{
    const struct {
        const char *what;
        double slipRate;
        QVariant lineRate;
        int feeRule;
        qint64 tax;
        const char *first, *second;
        int marks;
    } cases[] = {
        {"every line 10 % on a slip of 8 %", 8, 10, 0, 360, "10%対象本体価格3,600円消費税360円", "", 0},
        {"lines of the slip's 8 %", 8, QVariant(), 0, 288, "8%対象本体価格3,600円消費税288円", "※軽減税率対象", 3},
        {"the fee added at 10 %", 10, QVariant(), 1, 430, "10%対象本体価格4,300円消費税430円", "（送料700円を含む）", 0},
        {"the fee not taxed", 10, QVariant(), 0, 360, "10%対象本体価格3,600円消費税360円", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::MeisaiHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        home.setRegistration(QStringLiteral("T1234567890123"));
        home.db().exec(QStringLiteral("UPDATE system SET %1=?").arg(store::col::system::shippingFeeTax.name()), {c.feeRule});
        home.slip(QStringLiteral("00000001"), 3, QStringLiteral("00001234"), 0, c.slipRate);
        home.db().exec(QStringLiteral("UPDATE djumei SET %1=?").arg(store::col::line::taxRate.name()), {c.lineRate});
        home.db().exec(QStringLiteral("UPDATE djuden SET 消費税=?"), {c.tax});
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000001"), true));
        const Recording &r = *jobs.logs.value(0);
        EXPECT_EQ(textOn(r, 1, dots(70 + 52), 0, dots(90)), QString::fromUtf8(c.first));
        EXPECT_EQ(textOn(r, 1, dots(70 + 57), 0, dots(90)), QString::fromUtf8(c.second));
        int marks = 0;
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text))
            if (op.v[1] > dots(150) && op.text == u"※")
                ++marks;
        EXPECT_EQ(marks, c.marks);
    }
}
