// The order density line chart: one line per rate row (hour 0 … 23 across,
// the rate in percent up), labels every 2 (every 5 above 40), the legend
// below; hovering an hour shows every line's rate and the branch's count.
//
//   QChartView* v = densityChartView(parent, report);
#pragma once

#include "Models/Reports/OrderDensityReport.h"

class QChartView;
class QWidget;

QChartView* densityChartView(QWidget* parent, const OrderDensityReport& report);
