/*
 * Turns per-period amounts into chart bars and draws them through a ChartPen. monthChart gives
 * twelve bars for the current month's year, each paired with the same month of the year before.
 * yearChart gives at most ten yearly bars, each paired with the year before. axisTop rounds the
 * largest bar up to a round top for the value axis. drawChart lays out the title, the legend, the
 * four-step axis and the paired bars inside the given area.
 */
#include "sum_chart.h"

#include "common/shown_values.h"
#include "store/text_literal.h"

#include <QHash>
#include <algorithm>

namespace minori::sums {

namespace {
// The blank period is left out; when a period appears twice, QHash::insert keeps the later amount.
QHash<QString, qint64> byPeriod(const QList<PeriodAmount> &rows)
{
    QHash<QString, qint64> out;
    for (const PeriodAmount &r : rows)
        if (!r.period.isEmpty())
            out.insert(r.period, r.amount);
    return out;
}

QString amountText(qint64 v) { return GroupedDigits(QString::number(v)); }
} // namespace

ChartData monthChart(const QList<PeriodAmount> &rows, const QString &currentMonth, const QString &what)
{
    ChartData d;
    bool ok = false;
    const int year = currentMonth.left(4).toInt(&ok);
    // currentMonth must be seven characters starting with a numeric year, for example "yyyy/MM";
    // otherwise no bars are built.
    if (!ok || currentMonth.size() != 7)
        return d;
    const QHash<QString, qint64> amounts = byPeriod(rows);
    d.title = s(u"%1　月別 %2年と前年").arg(what).arg(year);
    d.seriesName = s(u"%1年").arg(year);
    d.previousName = s(u"%1年").arg(year - 1);
    for (int m = 1; m <= 12; ++m) {
        ChartBar b;
        b.label = s(u"%1月").arg(m);
        // The key is zero-padded, so month 3 is the year followed by "/03", matching the stored
        // form of 年月.
        const QString key = QStringLiteral("%1/%2").arg(year, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0'));
        const QString before = QStringLiteral("%1/%2").arg(year - 1, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0'));
        b.hasValue = amounts.contains(key);
        // value() gives 0 for a missing month, and hasValue tells that apart from a real zero.
        b.value = amounts.value(key);
        b.hasPrevious = amounts.contains(before);
        b.previous = amounts.value(before);
        // Only a month that equals currentMonth exactly marks a bar as current.
        if (key == currentMonth)
            d.current = m - 1;
        d.bars << b;
    }
    return d;
}

ChartData yearChart(const QList<PeriodAmount> &rows, const QString &currentYear, const QString &what)
{
    ChartData d;
    bool ok = false;
    const int year = currentYear.toInt(&ok);
    if (!ok)
        return d;
    const QHash<QString, qint64> amounts = byPeriod(rows);
    QList<int> years;
    for (const PeriodAmount &r : rows) {
        // Periods that are not numbers are left out of the year span.
        const int y = r.period.toInt(&ok);
        if (ok)
            years << y;
    }
    std::sort(years.begin(), years.end());
    // Ten years at most: those around the current one, reaching the latest when they can.
    const int last = years.isEmpty() ? year : std::max(year, years.last());
    const int first = std::max(years.isEmpty() ? year : years.first(), std::min(year, last - 9));
    const int end = std::min(last, first + 9);
    d.title = s(u"%1　年別と前年").arg(what);
    d.seriesName = s(u"当年");
    d.previousName = s(u"前年");
    for (int y = first; y <= end; ++y) {
        ChartBar b;
        b.label = QString::number(y);
        b.hasValue = amounts.contains(b.label);
        b.value = amounts.value(b.label);
        const QString before = QString::number(y - 1);
        b.hasPrevious = amounts.contains(before);
        b.previous = amounts.value(before);
        if (y == year)
            d.current = d.bars.size();
        d.bars << b;
    }
    return d;
}

qint64 axisTop(const ChartData &data)
{
    qint64 top = 0;
    for (const ChartBar &b : data.bars)
        top = std::max({top, b.value, b.previous});
    // With no positive amount the axis still has a top, so the division in drawChart never uses
    // zero.
    if (top <= 0)
        return 1000;
    // 1, 2 or 5 times a power of ten, at or above the largest bar.
    qint64 unit = 1;
    // For a largest bar of 3400, unit becomes 1000. Steps 1 and 2 are too small, so 5000 is
    // returned. For 7, unit stays 1 and the result is 10.
    while (unit * 10 <= top)
        unit *= 10;
    for (qint64 step : {1, 2, 5, 10})
        if (step * unit >= top)
            return step * unit;
    return 10 * unit;
}

void drawChart(ChartPen &pen, const QRectF &area, const ChartData &data, double textHeight)
{
    // Nothing is drawn for empty data or an area with no size.
    if (data.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    const double th = textHeight;
    // Title and legend along the top.
    pen.text(area.topLeft(), data.title, th);
    // The legend starts two text heights after the end of the title.
    double lx = area.left() + pen.textWidth(data.title, th) + 2 * th;
    const auto legend = [&](const QColor &c, const QString &name) {
        // The colour box is 0.7 of a text height, lowered by 0.15 to sit level with the name.
        pen.box(QRectF(lx, area.top() + th * 0.15, th * 0.7, th * 0.7), c);
        lx += th;
        pen.text(QPointF(lx, area.top()), name, th);
        lx += pen.textWidth(name, th) + th;
    };
    legend(kChartSeries, data.seriesName);
    legend(kChartPrevious, data.previousName);
    if (data.current >= 0)
        legend(kChartCurrent, s(u"選択中"));

    const qint64 top = axisTop(data);
    // The top amount's label decides how much room is left for the axis labels.
    const double axisWidth = pen.textWidth(amountText(top), th) + th * 0.5;
    // The plot leaves two text heights above it for the title and legend, and 1.5 below for the
    // bar labels.
    const QRectF plot(area.left() + axisWidth, area.top() + th * 2, area.width() - axisWidth,
                      area.height() - th * 3.5);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // The value axis: four steps with their amounts.
    for (int i = 0; i <= 4; ++i) {
        // Step 0 is the bottom of the plot and step 4 its top.
        const double y = plot.bottom() - plot.height() * i / 4;
        const QString label = amountText(top / 4 * i);
        pen.text(QPointF(plot.left() - th * 0.3 - pen.textWidth(label, th), y - th / 2), label, th);
        pen.line(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    pen.line(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    // The bars: the year before on the left of each slot, the period itself on the right.
    const double slot = plot.width() / data.bars.size();
    // Two bars with a 0.15 left margin fill 0.85 of each slot, leaving a gap before the next slot.
    const double barWidth = slot * 0.35;
    for (int i = 0; i < data.bars.size(); ++i) {
        const ChartBar &b = data.bars[i];
        const double x = plot.left() + slot * i + slot * 0.15;
        const auto bar = [&](double left, qint64 v, const QColor &c) {
            // Negative amounts are drawn as no bar; heights are scaled to the axis top.
            const double h = plot.height() * static_cast<double>(std::max<qint64>(v, 0)) / static_cast<double>(top);
            if (h > 0)
                pen.box(QRectF(left, plot.bottom() - h, barWidth, h), c);
        };
        if (b.hasPrevious)
            bar(x, b.previous, kChartPrevious);
        if (b.hasValue)
            bar(x + barWidth, b.value, i == data.current ? kChartCurrent : kChartSeries);
        const double w = pen.textWidth(b.label, th);
        // Each label is centred under its slot.
        pen.text(QPointF(plot.left() + slot * i + (slot - w) / 2, plot.bottom() + th * 0.3), b.label, th);
    }
}

} // namespace minori::sums
