/*
 * Shows the shared chart in a widget. setData keeps a copy of the data and asks for a repaint.
 * Each paint clears the widget to white and calls drawChart through a pen that turns the chart's
 * calls into QPainter calls, with the widget font's height as the text height.
 */
#include "sum_chart_view.h"

#include <QPainter>

namespace minori::sums {

namespace {
class PainterPen : public ChartPen {
public:
    explicit PainterPen(QPainter &p) : p_(p) {}
    void box(const QRectF &r, const QColor &fill) override
    {
        p_.setPen(QColor(90, 90, 90));
        p_.setBrush(fill);
        p_.drawRect(r);
    }
    void line(QPointF a, QPointF b) override
    {
        p_.setPen(QColor(170, 170, 170));
        p_.drawLine(a, b);
    }
    void text(QPointF topLeft, const QString &text, double height) override
    {
        // Text is white only on a black painter background and black on any other.
        p_.setPen(p_.background().color() == Qt::black ? Qt::white : Qt::black);
        // Two pixels are added to the measured width so the text is not clipped at the right edge
        // of its box.
        p_.drawText(QRectF(topLeft, QSizeF(textWidth(text, height) + 2, height)), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    // The height argument is ignored: the width comes from the painter's current font, in pixels.
    double textWidth(const QString &text, double) const override { return p_.fontMetrics().horizontalAdvance(text); }

private:
    QPainter &p_;
};
} // namespace

SumChartView::SumChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SumChart"));
    setMinimumHeight(180);
}

void SumChartView::setData(const ChartData &data)
{
    data_ = data;
    update();
}

void SumChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Antialiasing is off so thin lines and box edges stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), Qt::white);
    PainterPen pen(p);
    const double th = fontMetrics().height();
    // The chart gets the whole widget less 6 pixels at each side, 4 at the top and 2 at the
    // bottom.
    drawChart(pen, QRectF(rect()).adjusted(6, 4, -6, -2), data_, th);
}

} // namespace minori::sums
