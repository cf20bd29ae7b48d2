// The statement on the recording surface: the address where the envelope's window shows it,
// the company block, the amounts, the pages of short and long slips, the message box and the
// lines of a qualified invoice.
#include "documents/meisai_print.h"
#include "meisai_fixture.h"
#include "store/invoice_number.h"

#include "today_span.h"

#include <QDate>
#include <gtest/gtest.h>
#include <algorithm>

using namespace minori;
using test::dots;
using test::textOn;

namespace {
const Recording &only(const test::AllJobs &jobs) { return *jobs.logs.value(0); }
} // namespace

TEST(MeisaiLayout, TheOrdererSitsInTheEnvelopeWindowAndTheCompanyIsRightAligned)
{
    test::MeisaiHome home;
    ScopedRecordingPrompter prompts;
    test::AllJobs jobs;
    home.slip(QStringLiteral("00000007"), 3);
    ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000007"), true));
    ASSERT_EQ(jobs.specs.size(), 1);
    EXPECT_EQ(jobs.specs[0].layoutName, QStringLiteral("明細書"));
    const Recording &r = only(jobs);
    EXPECT_EQ(r.pageCount(), 1);

    // The window: lines 5 mm apart from (5, 5), 2.5 mm a byte; all inside 90 x 45.
    const int window = dots(90);
    EXPECT_EQ(textOn(r, 1, dots(5), 0, window), QStringLiteral("〒123-4567"));
    EXPECT_EQ(textOn(r, 1, dots(10), 0, window), QStringLiteral("北海道札幌市中央区"));
    EXPECT_EQ(textOn(r, 1, dots(15), 0, window), QStringLiteral("北一条西1丁目"));
    EXPECT_EQ(textOn(r, 1, dots(20), 0, window), QStringLiteral("みのりビル3F"));
    EXPECT_EQ(textOn(r, 1, dots(25), 0, window), QStringLiteral("山田太郎様"));   // blank cells are not drawn
    EXPECT_EQ(textOn(r, 1, dots(33), 0, window), QStringLiteral("(お客様No:1234)"));
    const RecordedOp *postal = r.findText(QStringLiteral("〒"));
    ASSERT_NE(postal, nullptr);
    EXPECT_EQ(postal->v, (QVector<int>{dots(5), dots(5)}));
    EXPECT_EQ(postal->canvas.font.name, QStringLiteral("ＭＳ 明朝"));
    const RecordedOp *name = r.findText(QStringLiteral("山"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->v, (QVector<int>{dots(5), dots(25)}));
    EXPECT_EQ(name->canvas.font.name, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(r.findText(QStringLiteral("(お客様No:1234)"))->v, (QVector<int>{dots(5.5), dots(33)}));

    // The company: each line ends at 175 mm, 4 mm apart from 15 mm; empty settings take no line.
    EXPECT_EQ(textOn(r, 1, dots(15), dots(90)), QStringLiteral("山田農園"));
    EXPECT_EQ(textOn(r, 1, dots(19), dots(90)), QStringLiteral("〒100-0001"));
    EXPECT_EQ(textOn(r, 1, dots(23), dots(90)), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(textOn(r, 1, dots(27), dots(90)), QStringLiteral("Tel03-1234-5678"));
    EXPECT_EQ(textOn(r, 1, dots(31), dots(90)), QStringLiteral("みのり銀行本店普通1234567ヤマダノウエン"));
    EXPECT_EQ(textOn(r, 1, dots(35), dots(90)), QString());
    int companyStart = 1 << 30;
    for (const RecordedOp &op : r.ops)
        if (op.kind == RecordedOp::Kind::Text && op.v[1] == dots(15) && op.v[0] >= dots(90))
            companyStart = std::min(companyStart, op.v[0]);
    EXPECT_EQ(companyStart, dots(175 - 8 * 2));   // 8 bytes at 2 mm end at 175

    // Fold marks outside the frame on both sides.
    int folds = 0;
    for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Line))
        if (op.v == QVector<int>{dots(-5), dots(100), dots(-3), dots(100)} ||
            op.v == QVector<int>{dots(177), dots(100), dots(179), dots(100)})
            ++folds;
    EXPECT_EQ(folds, 2);
    EXPECT_EQ(home.mark(QStringLiteral("00000007")), QStringLiteral("○:"));
    EXPECT_TRUE(test::said(prompts).isEmpty());
}

TEST(MeisaiLayout, SummaryAndAmountsWithTheRowsThatAreNotZero)
{
    test::MeisaiHome home;
    ScopedRecordingPrompter prompts;
    test::AllJobs jobs;
    home.slip(QStringLiteral("00000120"), 3, QStringLiteral("00001234"), 1000);
    const TodaySpan today;
    ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000120"), true));
    const Recording &r = only(jobs);
    // Summary rows 6 mm apart from 70 + 25 mm; values "%10s" after 10 cells of 3 mm.
    const int body = 70 + 25;
    auto row = [&](int i, double left) {
        // The table's text sits half a row down less half the font: 0.5 * 6 - 4.8 / 2.
        return textOn(r, 1, dots(body + i * 6 + 0.6), dots(left), dots(left + 80));
    };
    EXPECT_EQ(today.masked(row(0, 0), QStringLiteral("yyyy/MM/dd")), QStringLiteral("発行日<today>"));
    EXPECT_EQ(row(1, 0), QStringLiteral("伝票番号120"));
    EXPECT_EQ(row(2, 0), QStringLiteral("明細行数3"));
    EXPECT_EQ(row(3, 0), QStringLiteral("全数量3"));
    // Amounts: net 3,600, tax 288, shipping 700, subtotal 4,588, discount -1,000, no deposit.
    const QStringList expected = {QStringLiteral("本体価格3,600"), QStringLiteral("消費税288"), QStringLiteral("送料700"),
                                  QStringLiteral("小計4,588"),     QStringLiteral("値引-1,000"), QString(),
                                  QStringLiteral("ご請求額3,588-")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row(i, 90), expected[i]) << i;
}

// The billed amount: the yen sign against the first digit, as far from it as the digits are
// from one another, the "-" in the column's last cell, for amounts of up to eight digits; the
// other amounts end over its last digit.
TEST(MeisaiLayout, TheYenSignStandsAgainstTheDigitsAndTheDashStaysInItsColumn)
{
    // Column 1 of the amount table begins after ten cells of 3 mm and two paddings of 3 mm;
    // its text starts 3.3 mm in, and the column ends after twelve more cells and two paddings.
    const double columnStart = 90 + 36, text = columnStart + 3.3, columnEnd = columnStart + 12 * 3 + 6;
    auto mm = [](double v) { return dots(v) - dots(0); };
    const struct {
        qint64 billed;
        const char *digits;
    } cases[] = {{3588, "3,588"}, {1000000, "1,000,000"}, {12345678, "12,345,678"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.billed);
        test::MeisaiHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        home.slip(QStringLiteral("00000120"), 3);
        home.db().exec(QStringLiteral("UPDATE djuden SET 請求金額=? WHERE 伝票No='00000120'"), {c.billed});
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000120"), true));
        const Recording &r = only(jobs);
        const int billedRow = dots(70 + 25 + 6 * 6 + 0.6), netRow = dots(70 + 25 + 0.6);
        QList<const RecordedOp *> cells, net;
        for (const RecordedOp &op : r.ops)
            if (op.kind == RecordedOp::Kind::Text && op.v[0] >= dots(columnStart)) {
                if (op.v[1] == billedRow)
                    cells << &op;
                else if (op.v[1] == netRow)
                    net << &op;
            }
        auto byX = [](const RecordedOp *a, const RecordedOp *b) { return a->v[0] < b->v[0]; };
        std::sort(cells.begin(), cells.end(), byX);
        std::sort(net.begin(), net.end(), byX);
        QString shown;
        for (const RecordedOp *op : cells)
            shown += op->text;
        ASSERT_EQ(shown, QString::fromUtf8(c.digits) + u'-');
        for (int i = 1; i < cells.size(); ++i)
            EXPECT_NEAR(cells[i]->v[0] - cells[i - 1]->v[0], mm(3), 1) << i;
        // The "-" in the last of the twelve cells, its glyph inside the column.
        const RecordedOp *dash = cells.last();
        EXPECT_NEAR(dash->v[0], dots(text + 11 * 3), 1);
        EXPECT_LE(dash->v[0] + dash->canvas.font.height / 2, dots(columnEnd));
        // The sign: square, ending 0.6 mm before the first digit as each digit does before the
        // next (3 mm cells, 2.4 mm glyphs), inside the column, on the digits' bottom line.
        const RecordedOp *yen = r.findText(QStringLiteral("￥"));
        ASSERT_NE(yen, nullptr);
        const RecordedOp *first = cells.first();
        EXPECT_NEAR(first->v[0] - (yen->v[0] + yen->canvas.font.height), mm(0.6), 2);
        EXPECT_GE(yen->v[0], dots(columnStart));
        EXPECT_NEAR(yen->v[1] + yen->canvas.font.height, first->v[1] + first->canvas.font.height, 2);
        // The net amount's last digit over the billed amount's.
        ASSERT_FALSE(net.isEmpty());
        EXPECT_EQ(net.last()->v[0], cells[cells.size() - 2]->v[0]);
        // The table's right edge inside the body's 175 mm.
        EXPECT_LE(columnEnd, 175);
        int right = 0;
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Line))
            if (op.v[1] >= dots(70 + 25) && op.v[1] <= dots(70 + 25 + 42) && op.v[0] < dots(175))   // not the fold mark
                right = std::max({right, op.v[0], op.v[2]});
        EXPECT_NEAR(right, dots(columnEnd), 2);
    }
}

TEST(MeisaiLayout, AmountTexts)
{
    const struct {
        qint64 yen;
        const char *amount, *billed;
        int yenCell;
    } cases[] = {
        {0, "          0", "          0-", 9},          {12345, "     12,345", "     12,345-", 4},
        {-1000, "     -1,000", "     -1,000-", 4},    {12345678, " 12,345,678", " 12,345,678-", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(meisaiAmount(c.yen), QString::fromUtf8(c.amount)) << c.yen;
        EXPECT_EQ(meisaiBilledAmount(c.yen), QString::fromUtf8(c.billed)) << c.yen;
        EXPECT_EQ(meisaiYenCell(c.yen), c.yenCell) << c.yen;
    }
    EXPECT_EQ(meisaiCustomerNo(QStringLiteral("00001234"), QStringLiteral("A1"), true), QStringLiteral("1234-A1"));
    EXPECT_EQ(meisaiCustomerNo(QStringLiteral("00001234"), QStringLiteral("A1"), false), QStringLiteral("1234"));
    EXPECT_EQ(meisaiCustomerNo(QStringLiteral("00000000"), QString(), true), QStringLiteral("0"));
    EXPECT_EQ(meisaiPostalTransferLine({}, {}, {}, {}), QString());
    EXPECT_EQ(meisaiPostalTransferLine(QStringLiteral("00120"), QStringLiteral("3"), QStringLiteral("  12345"),
                                       QStringLiteral("山田農園")),
              QStringLiteral("00120-3-12345 山田農園"));
}

// Slips of 3, 10, 11 and 60 lines: the jobs, their pages and the list headings.
TEST(MeisaiLayout, TenLinesFitUnderTheCoverAndLongerSlipsGetALineListOfFiftyAPage)
{
    const struct {
        int lines;
        int jobs;
        QList<int> rowsPerListPage;   // data rows on each page of the last job
        QStringList headings;          // the list's page headings (type B)
    } cases[] = {
        {3, 1, {3}, {}},
        {10, 1, {10}, {}},
        {11, 2, {11}, {QStringLiteral("1/1")}},
        {60, 2, {50, 10}, {QStringLiteral("1/2"), QStringLiteral("2/2")}},
    };
    for (const auto &c : cases) {
        test::MeisaiHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        home.slip(QStringLiteral("00000001"), c.lines);
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000001"), true)) << c.lines;
        ASSERT_EQ(jobs.specs.size(), c.jobs) << c.lines;
        const Recording &list = *jobs.logs.last();
        ASSERT_EQ(list.pageCount(), c.rowsPerListPage.size()) << c.lines;
        const double top = c.jobs == 1 ? 150 : 15;
        for (int p = 0; p < c.rowsPerListPage.size(); ++p) {
            // The "No" column: the heading row, then the line numbers of this page.
            int rows = 0;
            for (int i = 1; i <= 51; ++i) {
                const int y = dots(top + i * 4.95 + 0.5 * 4.95 - 4.95 * 0.8 / 2);
                if (!textOn(list, p + 1, y, 0, dots(8)).isEmpty())
                    ++rows;
            }
            EXPECT_EQ(rows, c.rowsPerListPage[p]) << c.lines << " page " << p + 1;
        }
        if (c.jobs == 1) {
            // Type A: the label over the table and the small message box at 70 + 150.
            EXPECT_NE(list.findText(QStringLiteral("お届先")), nullptr);
            EXPECT_EQ(list.findText(QStringLiteral("お届先"))->v[1], dots(70 + 72));
            EXPECT_EQ(textOn(list, 1, dots(70 + 150 + 0.5), 0, dots(30)), QStringLiteral("通信欄"));
        } else {
            const Recording &cover = *jobs.logs.first();
            EXPECT_EQ(cover.pageCount(), 1);
            EXPECT_EQ(cover.findText(QStringLiteral("お届先")), nullptr);
            EXPECT_EQ(textOn(cover, 1, dots(70 + 100 + 0.5), 0, dots(30)), QStringLiteral("通信欄"));
            for (int p = 0; p < c.headings.size(); ++p) {
                const QString heading = textOn(list, p + 1, dots(0));
                EXPECT_TRUE(heading.startsWith(QStringLiteral("お届先  山田太郎 様   伝票番号=       1"))) << heading.toStdString();
                EXPECT_TRUE(heading.endsWith(c.headings[p])) << heading.toStdString();
            }
        }
        EXPECT_EQ(home.mark(QStringLiteral("00000001")), QStringLiteral("○:")) << c.lines;
    }
}

TEST(MeisaiLayout, TheMarkedMessageTextFillsTheBox)
{
    test::MeisaiHome home;
    ScopedRecordingPrompter prompts;
    test::AllJobs jobs;
    home.db().exec(QStringLiteral("INSERT INTO dtusinbun (文番号, 選択, タイトル, 文) VALUES "
                                  "('00001', '', '夏', '暑中お見舞い'), ('00002', '○', '冬', ?)"),
                   {QStringLiteral("寒さ厳しき折\r\nご自愛ください")});
    home.slip(QStringLiteral("00000001"), 2);
    ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000001"), true));
    const Recording &r = only(jobs);
    EXPECT_EQ(textOn(r, 1, dots(70 + 150 + 0.5), 0, dots(60)), QStringLiteral("通信欄"));
    EXPECT_EQ(textOn(r, 1, dots(70 + 155 + 0.5), 0, dots(60)), QStringLiteral("寒さ厳しき折"));
    EXPECT_EQ(textOn(r, 1, dots(70 + 160 + 0.5), 0, dots(60)), QStringLiteral("ご自愛ください"));
    EXPECT_EQ(r.findText(QStringLiteral("暑")), nullptr);
}

// With a registration number the statement is a qualified invoice; without one it is as ever.
TEST(MeisaiLayout, QualifiedInvoiceLinesOnlyWithARegistrationNumber)
{
    const struct {
        const char *number;   // nullptr: no column at all
        double rate;
        const char *rateLine;   // expected, "" for none
        bool reducedMarks;
    } cases[] = {
        {nullptr, 8, "", false},
        {"", 8, "", false},
        {"T1234567890123", 8, "8%対象本体価格3,600円消費税288円", true},
        {" T1234567890123 ", 10, "10%対象本体価格3,600円消費税360円", false},
    };
    for (const auto &c : cases) {
        test::MeisaiHome home;
        ScopedRecordingPrompter prompts;
        test::AllJobs jobs;
        if (c.number)
            home.setRegistration(QString::fromUtf8(c.number));
        home.slip(QStringLiteral("00000001"), 3, QStringLiteral("00001234"), 0, c.rate);
        ASSERT_TRUE(MeisaiPrint(QStringLiteral("00000001"), true));
        const Recording &r = only(jobs);
        const QString rateLine = QString::fromUtf8(c.rateLine);
        const bool invoice = !rateLine.isEmpty();
        EXPECT_EQ(textOn(r, 1, dots(19), dots(90)),
                  invoice ? QStringLiteral("登録番号T1234567890123") : QStringLiteral("〒100-0001"))
            << c.rate;
        EXPECT_EQ(textOn(r, 1, dots(70 + 52), 0, dots(90)), rateLine);
        EXPECT_EQ(textOn(r, 1, dots(70 + 57), 0, dots(90)),
                  c.reducedMarks ? QStringLiteral("※軽減税率対象") : QString());
        // The goods name column: "※" before each name of the reduced rate.
        int marked = 0, names = 0;
        for (const RecordedOp &op : r.ofKind(RecordedOp::Kind::Text)) {
            if (op.v[1] > dots(150) && op.text == u"※")
                ++marked;
            if (op.v[1] > dots(150) && op.text == u"り")
                ++names;
        }
        EXPECT_EQ(names, 3);
        EXPECT_EQ(marked, c.reducedMarks ? 3 : 0);
        EXPECT_EQ(store::InvoiceRegistrationNumber(home.db()), invoice ? QStringLiteral("T1234567890123") : QString());
    }
}
