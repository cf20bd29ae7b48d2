#pragma once
// The period view of "集計": sales or paid slips per day, month or year on the left, the chosen
// period's breakdown on the right (by product or product classification for sales, by payment
// kind for payments), and for months and years a chart of the amounts under the grids.
#include "common/data_grid.h"
#include "period_sums.h"
#include "sum_chart.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace minori {

namespace sums {
class SumChartView;
}

class TfSumNyukinDay : public QDialog {
    Q_OBJECT
public:
    explicit TfSumNyukinDay(QWidget *parent = nullptr);

    // Set by the menu before each opening (1 sales, 2 payments; 1 day, 2 month, 3 year) and
    // cleared when the view closes.
    int kind = 0;
    int period = 0;

    void FormActivate();
    // "印刷": the breakdown of the chosen period through the list printer (its window), with
    // the chart on a page of its own for months and years.
    void printDetail();
    // The list printer set up as "印刷" sets it, for the caller to show or print.
    bool setUpPrint();

    store::Dataset &summaryQuery() const { return *qrySummary_; }
    store::Dataset &detailQuery() const { return *qryDetail_; }
    const sums::DetailQuery &keptDetail() const { return kept_; }
    sums::SumChartView *chart() const { return chart_; }
    QRadioButton *productChoice() const { return byProduct_; }
    QRadioButton *classChoice() const { return byClass_; }
    QGroupBox *breakdownBox() const { return breakdown_; }
    QLabel *noteLabel() const { return note_; }
    QPushButton *printButton() const { return print_; }
    DataGrid *summaryGrid() const { return summaryGrid_; }
    DataGrid *detailGrid() const { return detailGrid_; }
    // The chart's data for the summary row the view stands on.
    sums::ChartData chartData() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openDetail();
    void setColumns();
    QString currentPeriod() const;
    void readChartRows();
    void updateChart();

    store::Dataset *qrySummary_, *qryDetail_;
    DataGrid *summaryGrid_, *detailGrid_;
    QLabel *note_, *summaryCaption_;
    QGroupBox *breakdown_;
    QRadioButton *byProduct_, *byClass_;
    QPushButton *print_, *close_;
    sums::SumChartView *chart_;
    sums::DetailQuery kept_;
    QList<sums::PeriodAmount> chartRows_;
    QMetaObject::Connection follow_;
    int detailLayout_ = -1;   // the breakdown the detail grid's columns are set for
    bool valid_ = false;
};

} // namespace minori
