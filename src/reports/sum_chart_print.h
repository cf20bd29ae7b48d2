#pragma once
// The chart of sum_chart.h on paper, drawn through the print tool in millimetres on the page
// of the job that is open.
#include "sum_chart.h"

namespace minori::sums {

void printChart(const QRectF &areaMm, const ChartData &data, double textHeightMm);

} // namespace minori::sums
