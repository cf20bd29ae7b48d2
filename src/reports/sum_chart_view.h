#pragma once
// The chart of sum_chart.h on screen, painted with QPainter.
#include "sum_chart.h"

#include <QWidget>

namespace minori::sums {

class SumChartView : public QWidget {
    Q_OBJECT
public:
    explicit SumChartView(QWidget *parent = nullptr);
    void setData(const ChartData &data);
    const ChartData &data() const { return data_; }
    QSize sizeHint() const override { return QSize(600, 220); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChartData data_;
};

} // namespace minori::sums
