// The period views of "集計": every summary row and breakdown against totals worked out row by
// row in the test, on a small set of edge cases and on generated slips; the blank period, the
// view opened on its latest row, the invalid mode, and the printed breakdown with its chart.
#include "../print/print_fixture.h"
#include "common/prompter.h"
#include "print/print_db_list.h"
#include "reports/sum_chart.h"
#include "reports/sum_chart_view.h"
#include "reports/tf_sum_nyukin_day.h"
#include "sums_fixture.h"
#include "temp_home.h"
#include "tools/gen/generator.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace minori;
using namespace sums_test;

namespace {

QString cell(store::Dataset &q, const QString &name)
{
    return q.field(name).isNull() ? QString() : q.field(name).asString();
}

// The summary as the view holds it, by period value.
QMap<QString, Sums> shownSummary(store::Dataset &q, int kind, int period)
{
    const char *columns[] = {"", "日付", "年月", "年"};
    QMap<QString, Sums> out;
    for (int r = 1; r <= q.recordCount(); ++r) {
        q.setRecNo(r);
        Sums s;
        s.slips = q.field(u8("伝票数")).asInt64();
        s.billed = q.field(u8("請求金額")).asInt64();
        if (kind == 1) {
            s.body = q.field(u8("本体価格")).asInt64();
            s.shipping = q.field(u8("送料")).asInt64();
            s.discount = q.field(u8("値引金額")).asInt64();
        }
        EXPECT_FALSE(out.contains(cell(q, u8(columns[period])))) << "two rows for one period";
        out.insert(cell(q, u8(columns[period])), s);
    }
    return out;
}

QMap<QString, Sums> shownDetail(store::Dataset &q, const QString &key, bool payments)
{
    QMap<QString, Sums> out;
    if (!q.isOpen())
        return out;
    for (q.first(); !q.eof(); q.next()) {
        Sums s;
        if (payments) {
            s.slips = q.field(u8("伝票数")).asInt64();
            s.billed = q.field(u8("請求金額")).asInt64();
        } else {
            s.quantity = q.field(u8("数量")).asInt64();
            s.amount = q.field(u8("金額")).asInt64();
        }
        out.insert(cell(q, key), s);
    }
    return out;
}

// Every view of both kinds and three periods against the worked-out totals; the breakdown of
// each summary row in rows (all when empty) is checked too.
void checkAllViews(store::Database &db, int detailRowsFromEnd)
{
    for (int kind : {1, 2})
        for (int period : {1, 2, 3}) {
            SCOPED_TRACE(QStringLiteral("kind %1 period %2").arg(kind).arg(period).toStdString());
            const Expected e = expectedSums(db, kind, period);
            TfSumNyukinDay view;
            view.kind = kind;
            view.period = period;
            view.show();
            store::Dataset &summary = view.summaryQuery();
            // Opened on the latest period.
            ASSERT_EQ(summary.recNo(), summary.recordCount());
            EXPECT_EQ(shownSummary(summary, kind, period), e.summary);
            const int n = summary.recordCount();
            const int from = detailRowsFromEnd > 0 ? std::max(1, n - detailRowsFromEnd + 1) : 1;
            QList<int> rows;
            for (int r = from; r <= n; ++r)
                rows << r;
            rows << 1;   // the blank period sorts first
            for (int r : rows) {
                summary.setRecNo(r);
                const char *columns[] = {"", "日付", "年月", "年"};
                const QString p = cell(summary, u8(columns[period]));
                SCOPED_TRACE(p.toStdString());
                if (kind == 2) {
                    EXPECT_EQ(shownDetail(view.detailQuery(), u8("入金種別code"), true), e.byKind.value(p));
                    continue;
                }
                view.productChoice()->click();
                EXPECT_EQ(shownDetail(view.detailQuery(), u8("品番"), false), e.byProduct.value(p));
                view.classChoice()->click();
                EXPECT_EQ(shownDetail(view.detailQuery(), u8("分類code"), false), e.byClass.value(p));
                view.productChoice()->click();
            }
            view.reject();
            EXPECT_EQ(view.kind, 0);
            EXPECT_EQ(view.period, 0);
        }
}

} // namespace

TEST(PeriodSums, EdgeCasesAddUpAsWorkedOutRowByRow)
{
    TempHome home;
    seedSmall(home.db());
    ScopedRecordingPrompter prompts;
    checkAllViews(home.db(), 0);
    EXPECT_TRUE(prompts.shown().empty()) << prompts.lastText().toStdString();

    // The cases themselves, spelt out once: null and empty 年月 are one blank month of two
    // slips whose breakdown finds the lines of both.
    const Expected month = expectedSums(home.db(), 1, 2);
    EXPECT_EQ(month.summary.value(QString()).slips, 2);
    EXPECT_EQ(month.byProduct.value(QString()).value(u8("P1")).amount, 700);
    EXPECT_EQ(month.byProduct.value(QString()).value(u8("P2")).amount, 500);
    // The unknown product X9 and the product of an unknown classification stay out.
    EXPECT_FALSE(month.byProduct.value(u8("2026/03")).contains(u8("X9")));
    EXPECT_TRUE(month.byClass.value(u8("2026/04")).isEmpty());
    // The paid slip without a payment kind is counted in the summary only; the slip paid a
    // year after its order is counted under its order's month.
    const Expected paid = expectedSums(home.db(), 2, 2);
    EXPECT_EQ(paid.summary.value(u8("2026/03")).slips, 2);
    EXPECT_EQ(paid.byKind.value(u8("2026/03")).value(u8("01")).slips, 1);
    EXPECT_EQ(paid.summary.value(u8("2025/04")).billed, 108);
    EXPECT_FALSE(paid.summary.contains(u8("2026/05")));
}

TEST(PeriodSums, GeneratedSlipsAddUpAsWorkedOutRowByRow)
{
    TempHome home;
    gen::Options o;
    o.customers = 200;
    o.slips = 1500;
    o.products = 40;
    o.today = QDate(2026, 6, 30);
    gen::fill(home.db(), o);
    // Some slips and their lines with a null or an empty month and year, and a product whose
    // classification is gone.
    home.db().exec(u8("UPDATE djuden SET 年月=NULL, 年=NULL WHERE 伝票No IN (SELECT 伝票No FROM djuden LIMIT 7)"));
    home.db().exec(u8("UPDATE djuden SET 年月='', 年='' WHERE 伝票No IN (SELECT 伝票No FROM djuden LIMIT 5 OFFSET 20)"));
    home.db().exec(u8("UPDATE djumei SET 年月=(SELECT 年月 FROM djuden WHERE djuden.伝票No=djumei.伝票No), "
                      "年=(SELECT 年 FROM djuden WHERE djuden.伝票No=djumei.伝票No)"));
    home.db().exec(u8("UPDATE djuden SET 入金種別code='' WHERE 伝票No IN (SELECT 伝票No FROM djuden WHERE 入金='○' LIMIT 9)"));
    home.db().exec(u8("UPDATE msyohin SET 分類CODE='ZZ' WHERE 品番 IN (SELECT 品番 FROM msyohin LIMIT 2)"));
    ScopedRecordingPrompter prompts;
    checkAllViews(home.db(), 3);
    EXPECT_TRUE(prompts.shown().empty()) << prompts.lastText().toStdString();
}

TEST(PeriodSums, WithoutAValidModeTheViewSaysSoAndStaysEmpty)
{
    TempHome home;
    seedSmall(home.db());
    const std::pair<int, int> modes[] = {{0, 0}, {3, 2}, {1, 4}, {2, 0}};
    for (const auto &[kind, period] : modes) {
        ScopedRecordingPrompter prompts;
        TfSumNyukinDay view;
        view.kind = kind;
        view.period = period;
        view.show();
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown().front().kind, PromptKind::Error);
        EXPECT_EQ(prompts.lastText(), u8("動作モード指定エラー"));
        EXPECT_FALSE(view.summaryQuery().isOpen());
        EXPECT_FALSE(view.detailQuery().isOpen());
        EXPECT_FALSE(view.setUpPrint());
        view.reject();
    }
}

TEST(PeriodSums, ScreenShowsAmountsWithSeparatorsAndTheNoteOfItsKind)
{
    TempHome home;
    seedSmall(home.db());
    home.db().exec(u8("UPDATE djuden SET 請求金額=1234567 WHERE 伝票No='00000003'"));
    TfSumNyukinDay view;
    view.kind = 1;
    view.period = 3;
    view.show();
    EXPECT_EQ(view.windowTitle(), u8("売上集計 年"));
    EXPECT_EQ(view.noteLabel()->text(), u8("(商品分類と商品マスターに未登録品の商品は計上されません。)"));
    const int last = view.summaryQuery().recordCount() - 1;
    EXPECT_EQ(view.summaryGrid()->shownText(last, 0), u8("2026"));
    EXPECT_EQ(view.summaryGrid()->shownText(last, 5), u8("1,238,507"));   // 1880 + 2060 + 1234567, the slips of 2026
    view.reject();
    view.kind = 2;
    view.period = 1;
    view.show();
    EXPECT_EQ(view.windowTitle(), u8("入金集計 日"));
    EXPECT_TRUE(view.breakdownBox()->isHidden());
    EXPECT_TRUE(view.chart()->isHidden());
    // Days are shown as dates.
    EXPECT_EQ(view.summaryGrid()->shownText(view.summaryQuery().recordCount() - 1, 0), u8("2026/03/20"));
    view.reject();
}

TEST(SumChart, MonthsBesideTheYearBeforeWithTheCurrentMonthHighlighted)
{
    TempHome home;
    seedSmall(home.db());
    TfSumNyukinDay view;
    view.kind = 1;
    view.period = 2;
    view.show();
    sums::ChartData d = view.chartData();
    ASSERT_EQ(d.bars.size(), 12);
    EXPECT_EQ(d.current, 3);   // April 2026, the latest month
    EXPECT_EQ(d.bars[2].value, 1880 + 2060);
    EXPECT_EQ(d.bars[3].value, 4040);
    EXPECT_TRUE(d.bars[3].hasPrevious);
    EXPECT_EQ(d.bars[3].previous, 108);   // April 2025
    EXPECT_FALSE(d.bars[4].hasValue);
    EXPECT_EQ(view.chart()->data().current, 3);
    // Moving the summary moves the highlight, and the year shown with it.
    view.summaryQuery().setRecNo(2);   // 2025/04
    EXPECT_EQ(view.chart()->data().current, 3);
    EXPECT_EQ(view.chart()->data().seriesName, u8("2025年"));
    EXPECT_EQ(view.chart()->data().bars[3].value, 108);
    EXPECT_FALSE(view.chart()->data().bars[3].hasPrevious);
    view.summaryQuery().setRecNo(1);   // the blank month: no bar to highlight
    EXPECT_TRUE(view.chart()->data().isEmpty());
    view.reject();

    // Years: each beside the year before.
    view.kind = 2;
    view.period = 3;
    view.show();
    d = view.chartData();
    ASSERT_EQ(d.bars.size(), 2);
    EXPECT_EQ(d.bars[1].label, u8("2026"));
    EXPECT_EQ(d.current, 1);
    EXPECT_EQ(d.bars[1].value, 1880 + 2060);
    EXPECT_EQ(d.bars[1].previous, 108);
    view.reject();
}

TEST(SumChart, AxisTopIsARoundNumberAtOrAboveTheHighestBar)
{
    const std::pair<qint64, qint64> cases[] = {{0, 1000}, {1, 1}, {7, 10}, {101, 200}, {4040, 5000}, {5000, 5000},
                                               {9999999, 10000000}, {2000001, 5000000}};
    for (const auto &[high, top] : cases) {
        sums::ChartData d;
        d.bars << sums::ChartBar{QStringLiteral("x"), high, high / 2, true, true};
        EXPECT_EQ(sums::axisTop(d), top) << high;
    }
}

TEST(SumChart, PrintsOnAPageAfterTheBreakdownWithBarsInProportion)
{
    TempHome home;
    seedSmall(home.db());
    ScopedRecordingPrompter prompts;
    test::RecordingJobs jobs;
    TfSumNyukinDay view;
    view.kind = 1;
    view.period = 2;
    view.show();
    ASSERT_TRUE(view.setUpPrint());
    printDbList()._ListPrint();
    ASSERT_TRUE(printDbList().printed());
    EXPECT_EQ(jobs.specs.last().layoutName, u8("A4縦"));
    const auto pages = test::linesByPage(*jobs.log);
    ASSERT_EQ(pages.size(), 2);   // the breakdown of April 2026 (one product), then the chart
    EXPECT_TRUE(pages[0].first().startsWith(u8("売上集計 月 2026/04  "))) << pages[0].first().toStdString();
    EXPECT_TRUE(pages[0].first().endsWith(u8("1/1")));
    QStringList chartTexts = pages[1].values();
    EXPECT_TRUE(chartTexts.join(u'|').contains(u8("売上 請求金額　月別 2026年と前年"))) << chartTexts.join(u'|').toStdString();
    // The boxes of the chart page: April highlighted, March in the series colour, and the
    // bars' heights in the ratio of their amounts.
    QList<RecordedOp> boxes;
    bool onChartPage = false;
    for (const RecordedOp &op : jobs.log->ops) {
        if (op.kind == RecordedOp::Kind::NewPage)
            onChartPage = true;
        if (onChartPage && op.kind == RecordedOp::Kind::Rect)
            boxes << op;
    }
    const RecordedOp *april = nullptr, *march = nullptr;
    for (const RecordedOp &op : boxes) {
        const int height = op.v[3] - op.v[1];
        if (op.canvas.brush.color == sums::kChartCurrent && height > 200)
            april = &op;
        else if (op.canvas.brush.color == sums::kChartSeries && height > 200)
            march = &op;
    }
    ASSERT_NE(april, nullptr);
    ASSERT_NE(march, nullptr);
    EXPECT_LT(march->v[0], april->v[0]);
    EXPECT_EQ(april->v[3], march->v[3]);   // one baseline
    EXPECT_NEAR(double(april->v[3] - april->v[1]) / (march->v[3] - march->v[1]), 4040.0 / 3940.0, 0.01);
    view.reject();
}
