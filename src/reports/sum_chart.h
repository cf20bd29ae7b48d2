#pragma once
// The bar chart under the monthly and yearly figures: the amounts of the periods around the
// current one beside the same periods a year earlier, the current period highlighted. One
// drawing routine over a small pen: QPainter on screen, the print tool's lines and boxes on
// paper (so that it prints crisply and tests read it on the recording surface).
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace minori::sums {

struct ChartBar {
    QString label;            // "4月", "2026"
    qint64 value = 0;         // the period's amount
    qint64 previous = 0;      // the same period a year earlier
    bool hasValue = false;    // the period has slips
    bool hasPrevious = false;
};

struct ChartData {
    QString title;
    QString seriesName, previousName;   // the legend: "2026年" / "2025年", "当年" / "前年"
    QList<ChartBar> bars;
    int current = -1;                   // the highlighted bar
    bool isEmpty() const { return bars.isEmpty(); }
};

// A summary row as the chart reads it: the period's value ("2026/04", "2026") and its amount.
struct PeriodAmount {
    QString period;
    qint64 amount = 0;
};

// The twelve months of the current month's year, each beside the same month of the year before.
ChartData monthChart(const QList<PeriodAmount> &rows, const QString &currentMonth, const QString &what);
// Up to ten years around the current one, each beside the year before it.
ChartData yearChart(const QList<PeriodAmount> &rows, const QString &currentYear, const QString &what);

// The largest value the axis shows: a round number at or above every bar.
qint64 axisTop(const ChartData &data);

// What the routine draws with, in the pen's own units (pixels on screen, millimetres on paper).
class ChartPen {
public:
    virtual ~ChartPen() = default;
    virtual void box(const QRectF &r, const QColor &fill) = 0;           // filled, outlined
    virtual void line(QPointF a, QPointF b) = 0;
    virtual void text(QPointF topLeft, const QString &text, double height) = 0;
    virtual double textWidth(const QString &text, double height) const = 0;
};

// The colours of the two series and of the highlighted bar.
inline const QColor kChartSeries{70, 110, 190};
inline const QColor kChartPrevious{200, 200, 200};
inline const QColor kChartCurrent{230, 120, 30};

// Draws the chart into area: title, legend, value axis with four steps, bars and labels.
// textHeight is the height of its texts in the pen's units.
void drawChart(ChartPen &pen, const QRectF &area, const ChartData &data, double textHeight);

} // namespace minori::sums
