/*
 * Draws the shared chart on paper: an adapter pen turns each box, line and text call of drawChart
 * into the print tool's drawing calls in millimetres. printChart sets a thin pen, draws through
 * the adapter, then sets the brush back to white.
 */
#include "sum_chart_print.h"

#include "print/print_tool.h"
#include "store/sjis.h"

namespace minori::sums {

namespace {
class PrintToolPen : public ChartPen {
public:
    explicit PrintToolPen(TfPrintTool &t) : t_(t) {}
    void box(const QRectF &r, const QColor &fill) override
    {
        t_.setPenStyle(Qt::SolidLine);
        t_.setBrushStyle(Qt::SolidPattern);
        t_.setBrushColor(fill);
        t_._Rect(r.left(), r.top(), r.right(), r.bottom());
    }
    void line(QPointF a, QPointF b) override
    {
        t_.setPenStyle(Qt::SolidLine);
        t_._Line(a.x(), a.y(), b.x(), b.y());
    }
    void text(QPointF topLeft, const QString &text, double height) override
    {
        t_._FontSize(height);
        t_._TextXY(topLeft.x(), topLeft.y(), text);
    }
    // A half-width character is half as wide as it is high; a full-width one as wide.
    double textWidth(const QString &text, double height) const override
    {
        // The width is counted in bytes, not characters: by the rule above, "4月" at height 3.5 is
        // 3 bytes, so 3 × 3.5 / 2 = 5.25 mm.
        return sjis::byteLength(text) * height / 2;
    }

private:
    TfPrintTool &t_;
};
} // namespace

void printChart(const QRectF &areaMm, const ChartData &data, double textHeightMm)
{
    TfPrintTool &tool = printTool();
    tool._PenWidth(0.2);
    PrintToolPen pen(tool);
    drawChart(pen, areaMm, data, textHeightMm);
    // The last box left its fill colour as the brush, so the brush is set back to white for
    // whatever the job prints next.
    tool.setBrushColor(Qt::white);
}

} // namespace minori::sums
