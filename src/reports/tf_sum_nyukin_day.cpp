/*
 * One dialog shows sales or payment sums by day, month or year, with kind and period set before it
 * is shown. FormActivate resets its state and checks the pair. For a valid pair it sets the title
 * and columns, opens the summary and reads the chart amounts from all rows. It then follows row
 * moves with detail and chart updates and moves to the last row. The detail is the current
 * period's breakdown by product or class for sales, or by payment type for payments. kept_ holds
 * the last detail query that opened, and printing uses it. done leaves kind and period at 0.
 */
#include "tf_sum_nyukin_day.h"

#include "common/common_routines.h"
#include "common/plain_button.h"
#include "common/prompter.h"
#include "common/run_guarded.h"
#include "common/screen_state.h"
#include "print/print_db_list.h"
#include "print/print_tool.h"
#include "store/session.h"
#include "store/text_literal.h"
#include "sum_chart_print.h"
#include "sum_chart_view.h"
#include "sum_columns.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace minori {

using namespace sums;

TfSumNyukinDay::TfSumNyukinDay(QWidget *parent)
    : QDialog(parent), qrySummary_(new store::Dataset(store::Session::data(), this)),
      qryDetail_(new store::Dataset(store::Session::data(), this))
{
    setObjectName(QStringLiteral("TfSumNyukinDay"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    qrySummary_->setObjectName(QStringLiteral("qryZentai"));
    qryDetail_->setObjectName(QStringLiteral("qrySyosai"));

    breakdown_ = new QGroupBox(s(u"表示切替"), this);
    byProduct_ = new QRadioButton(s(u"品番"), breakdown_);
    byClass_ = new QRadioButton(s(u"分類"), breakdown_);
    auto *bl = new QHBoxLayout(breakdown_);
    bl->addWidget(byProduct_);
    bl->addWidget(byClass_);
    // Product is the default breakdown. The button ids are 0 and 1.
    byProduct_->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(byProduct_, 0);
    group->addButton(byClass_, 1);
    print_ = plainButton(s(u"印刷"), this);
    close_ = plainButton(s(u"閉じる"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(breakdown_);
    top->addStretch();
    top->addWidget(print_);
    top->addWidget(close_);

    summaryGrid_ = new DataGrid(qrySummary_, this);
    summaryGrid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    summaryGrid_->setObjectName(QStringLiteral("GridZentai"));
    detailGrid_ = new DataGrid(qryDetail_, this);
    detailGrid_->setTabKeyNavigation(false);   // Tab leaves the grid for the next control
    detailGrid_->setObjectName(QStringLiteral("GridSyosai"));
    note_ = new QLabel(this);
    summaryCaption_ = new QLabel(s(u"全体"), this);
    auto *left = new QVBoxLayout;
    left->addWidget(summaryCaption_);
    left->addWidget(summaryGrid_, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(s(u"詳細"), this));
    right->addWidget(detailGrid_, 1);
    right->addWidget(note_);
    auto *grids = new QHBoxLayout;
    // Grids take widths 3:2, and below them the grids and the chart take heights 3:2.
    grids->addLayout(left, 3);
    grids->addLayout(right, 2);
    chart_ = new SumChartView(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 3);
    layout->addWidget(chart_, 2);
    resize(1100, 720);

    // A change of breakdown reloads only the detail. The summary and the chart stay as they are.
    connect(group, &QButtonGroup::idClicked, this, [this] { runGuardedVoid([this] { openDetail(); }); });
    connect(print_, &QPushButton::clicked, this, [this] { runGuardedVoid([this] { printDetail(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSumNyukinDay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuardedVoid([this] { FormActivate(); });
}

void TfSumNyukinDay::setColumns()
{
    const QString column = periodColumn(period);
    QList<Column> summary;
    // Days are dates passed through DateShown. Months are 7 bytes wide, enough for "2026/04", and
    // years 4, enough for "2026".
    summary << (period == Day ? shownDateColumn(qrySummary_, column, periodLabel(period))
                              : textColumn(column, periodLabel(period), period == Month ? 7 : 4));
    summary << amountColumn(qrySummary_, s(u"伝票数"), s(u"伝票数"), 6);
    // Only sales carry the price, postage and discount columns.
    if (kind == Sales)
        for (const char16_t *c : {u"本体価格", u"送料", u"値引金額"})
            summary << amountColumn(qrySummary_, s(c), s(c), 10);
    summary << amountColumn(qrySummary_, s(u"請求金額"), s(u"請求金額"), 11);
    summaryGrid_->setColumns(summary);
}

void TfSumNyukinDay::FormActivate()
{
    ApplyScreenColors(this, false);
    valid_ = validView(kind, period);
    // The old connection is removed so repeated openings do not add a second handler. Nothing
    // follows the rows again until they have been read.
    disconnect(follow_);
    qrySummary_->close();
    qryDetail_->close();
    // kept_ is cleared so the check after last() can tell whether a move loaded the detail.
    kept_ = {};
    chartRows_.clear();
    chart_->setData({});
    // With an invalid pair nothing is opened, and valid_ false makes openDetail, updateChart and
    // setUpPrint do nothing.
    if (!valid_) {
        setWindowTitle(QString());
        note_->clear();
        ShowError(s(u"動作モード指定エラー"));
        return;
    }
    setWindowTitle(kindTitle(kind) + u' ' + periodLabel(period));
    note_->setText(kindNote(kind));
    breakdown_->setVisible(kind == Sales);
    // Days have no chart.
    chart_->setVisible(period != Day);
    setColumns();
    // Opened without following the rows, then on the latest period, whose breakdown loads.
    OpenSql(*qrySummary_, summarySql(kind, period));
    // Chart amounts are read once here, from every summary row. Later row moves only change which
    // bar is highlighted.
    readChartRows();
    follow_ = connect(qrySummary_, &store::Dataset::currentChanged, this,
                      [this] { runGuardedVoid([this] { openDetail(); updateChart(); }); });
    qrySummary_->last();
    // If last() moved, the handler ran openDetail and filled kept_. An empty kept_ also covers a
    // move whose detail failed to open, which is tried again here.
    if (kept_.sql.isEmpty())   // already on the last row: no move loaded it
        openDetail();
    // The chart is built here as well, since a move may not have happened.
    updateChart();
    summaryGrid_->setFocus();
}

QString TfSumNyukinDay::currentPeriod() const
{
    if (!qrySummary_->isOpen() || qrySummary_->isEmpty())
        return {};
    return storedPeriodValue(period, qrySummary_->field(periodColumn(period)).value());
}

void TfSumNyukinDay::openDetail()
{
    // Nothing to follow before a valid pair is open.
    if (!valid_ || !qrySummary_->isOpen())
        return;
    if (qrySummary_->isEmpty()) {
        qryDetail_->close();
        // Clearing kept_ disables printing for an empty summary.
        kept_ = {};
        return;
    }
    const Breakdown b = byClass_->isChecked() ? Breakdown::Class : Breakdown::Product;
    const DetailQuery q = sums::detailQuery(kind, period, b, currentPeriod());
    QList<Column> cols;
    if (kind == Payments)
        cols = {textColumn(s(u"入金種別code"), s(u"CODE"), 3), textColumn(s(u"入金種別名"), s(u"入金種別名"), 12),
                amountColumn(qryDetail_, s(u"伝票数"), s(u"伝票数"), 6),
                amountColumn(qryDetail_, s(u"請求金額"), s(u"請求金額"), 11)};
    else if (b == Breakdown::Class)
        cols = {textColumn(s(u"分類code"), s(u"CODE"), 4), textColumn(s(u"分類名"), s(u"分類名"), 20),
                amountColumn(qryDetail_, s(u"数量"), s(u"数量"), 6), amountColumn(qryDetail_, s(u"金額"), s(u"金額"), 11)};
    else
        cols = {textColumn(s(u"品番"), s(u"品番"), 13), textColumn(s(u"品名"), s(u"品名"), 20),
                amountColumn(qryDetail_, s(u"数量"), s(u"数量"), 6), amountColumn(qryDetail_, s(u"金額"), s(u"金額"), 11)};
    // The previous statement and parameters are saved so a failed open can put them back.
    const QString oldSql = qryDetail_->sql();
    const QVariantList oldParams = qryDetail_->params();
    const bool wasOpen = qryDetail_->isOpen();
    try {
        OpenSql(*qryDetail_, q.sql, q.params);
        // kept_ is set only after the open succeeds, so printing always uses a statement that
        // opened.
        kept_ = q;
        // The columns change with the breakdown only, not with each period.
        const int layout = kind * 10 + static_cast<int>(b);
        if (layout != detailLayout_) {
            detailGrid_->setColumns(cols);
            detailLayout_ = layout;
        }
    } catch (const std::exception &) {
        // A breakdown that cannot be read leaves the one shown before.
        try {
            // The old breakdown is restored only if one was open. A failure of the restore too is
            // swallowed.
            if (wasOpen)
                OpenSql(*qryDetail_, oldSql, oldParams);
        } catch (const std::exception &) {
        }
    }
}

void TfSumNyukinDay::readChartRows()
{
    chartRows_.clear();
    if (period == Day || !qrySummary_->isOpen())
        return;
    // Rows are read by index, before follow_ is connected, so reading them sets off no detail or
    // chart update.
    const int n = qrySummary_->recordCount();
    const int col = qrySummary_->field(periodColumn(period)).index();
    const int amount = qrySummary_->field(s(u"請求金額")).index();
    for (int r = 0; r < n; ++r)
        chartRows_ << PeriodAmount{qrySummary_->value(r, col).toString(), qrySummary_->value(r, amount).toLongLong()};
}

ChartData TfSumNyukinDay::chartData() const
{
    const QString what = kind == Payments ? s(u"入金 請求金額") : s(u"売上 請求金額");
    if (period == Month)
        return monthChart(chartRows_, currentPeriod(), what);
    if (period == Year)
        return yearChart(chartRows_, currentPeriod(), what);
    // Days get an empty chart.
    return {};
}

void TfSumNyukinDay::updateChart()
{
    if (valid_ && period != Day)
        chart_->setData(chartData());
}

bool TfSumNyukinDay::setUpPrint()
{
    // Printing needs a valid view and a detail that opened.
    if (!valid_ || kept_.sql.isEmpty())
        return false;
    const QString title = kindTitle(kind), label = periodLabel(period);
    // The header shows the summary cell as text, as the grid holds it.
    const QString shown = qrySummary_->field(periodColumn(period)).asString();
    auto header = [title, label, shown](int page, int pages) {
        TfPrintTool &tool = printTool();
        tool._FontSize(4);
        tool._TextXY(0, 0, s(u"%1 %2 %3  　             %4/%5").arg(title, label, shown).arg(page).arg(pages));
    };
    TfPrintDbList &list = printDbList();
    // The list prints kept_'s columns and statement, which is the breakdown on screen.
    list._ListSetupFull(s(u"A4縦"), 0, 0, header, kept_.printColumns, kept_.printSql, DataFolderPath(), 50, 1, 0.5,
                        0.25, 0.8, 5, 0.45, 10, 0);
    if (period != Day) {
        const ChartData data = chartData();
        // The chart page is added only when there are bars. The data and the heading are copied
        // because the page prints after this method returns.
        if (!data.isEmpty())
            list.setTrailingPage([data, heading = title + u' ' + label + u' ' + shown] {
                TfPrintTool &tool = printTool();
                tool._FontSize(4);
                tool._TextXY(0, 0, heading);
                // The chart fills 180 × 110 mm from 10 mm in and 20 mm down, with 3.5 mm text.
                printChart(QRectF(10, 20, 180, 110), data, 3.5);
            });
    }
    return list.columnsOk();
}

void TfSumNyukinDay::printDetail()
{
    // The job runs only when setUpPrint reports usable columns.
    if (setUpPrint())
        printDbList().exec();
}

void TfSumNyukinDay::done(int result)
{
    // The follow connection is removed first, so closing the queries does not set off openDetail.
    disconnect(follow_);
    CloseAllQueries(this);
    // kind and period are left at 0, so an opening that does not set them again finds 0 for both.
    kind = 0;
    period = 0;
    QDialog::done(result);
}

} // namespace minori
