/*
 * Draws the order density report as a line chart, with the 24 hours along the bottom, the rate on
 * the left and one line per branch. Hovering over any line shows a tooltip with the rates of all
 * branches at the nearest hour. Tooltip and lines take their colours from the same function by
 * branch index, so they match.
 */
#include "Pages/reports/DensityChart.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEasingCurve>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>
#include <memory>

#include "Models/Reports/PerformanceReportView.h"
#include "localization/AppLocalizations.h"

QChartView* densityChartView(QWidget* parent, const OrderDensityReport& report) {
  auto* chart = new QChart();
  chart->setBackgroundBrush(Qt::white);
  chart->setMargins(QMargins(0, 15, 5, 0));
  chart->setAnimationOptions(QChart::SeriesAnimations);
  chart->setAnimationDuration(250);
  chart->setAnimationEasingCurve(QEasingCurve::Linear);

  const QColor muted(0x7E, 0x74, 0x8F);  // muted violet grey
  const QColor frame(0x37, 0x32, 0x4A);  // dark violet grey
  auto* x = new QValueAxis();
  x->setRange(0, 23);
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(0);
  x->setTickInterval(1);
  x->setLabelFormat(QStringLiteral("%d"));
  x->setGridLineVisible(false);
  x->setLinePen(QPen(frame, 1));
  x->setTitleText(AppLocalizations::of(QStringLiteral("saat")));
  auto* y = new QValueAxis();
  const double max = perfreport::maxRate(report);
  const int step = perfreport::leftLabelStep(max);
  // A range of 0 to 0 cannot be drawn: it shows one step instead.
  y->setRange(0, max > 0 ? max : step);
  y->setTickType(QValueAxis::TicksDynamic);
  y->setTickAnchor(0);
  y->setTickInterval(step);
  // The first two percent signs print one, placed before the number: 20 is shown as %20.
  y->setLabelFormat(QStringLiteral("%%%.0f"));
  y->setLabelsColor(muted);
  y->setGridLineVisible(false);
  y->setLineVisible(false);
  y->setTitleText(AppLocalizations::of(QStringLiteral("siparis_orani")));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);

  // The hover handlers run long after this function has returned, when the caller's report may be
  // gone, so they share one copy of it.
  auto shared = std::make_shared<OrderDensityReport>(report);
  for (std::size_t i = 0; i < report.rates.size(); ++i) {
    auto* line = new QLineSeries(chart);
    line->setName(QString::fromStdString(report.rates[i].branchName));
    for (int h = 0; h < 24; ++h) line->append(h, report.rates[i].h[static_cast<std::size_t>(h)]);
    line->setPen(QPen(QColor::fromRgb(perfreport::lineColour(i)), 3));
    // The series must be in the chart before it is attached to an axis, and the axes were added
    // before the loop for the same reason.
    chart->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);
    QObject::connect(line, &QLineSeries::hovered, line, [shared](const QPointF& p, bool on) {
      if (!on) {
        QToolTip::hideText();
        return;
      }
      // The pointer can be anywhere between two points: 13.4 gives hour 13 and 13.6 gives 14. The
      // check that follows keeps the index within the 24 rates.
      const double hour = std::round(p.x());
      if (hour < 0 || hour > 23) return;
      QString text;
      for (std::size_t k = 0; k < shared->rates.size(); ++k) {
        const QColor c = QColor::fromRgb(perfreport::lineColour(k));
        const QString line =
            perfreport::tooltipLine(*shared, k, hour, shared->rates[k].h[static_cast<std::size_t>(hour)]);
        // Escaped because the tooltip is rich text: a branch name containing < or & would
        // otherwise be read as markup.
        text += QStringLiteral("<div style=\"color:%1\">%2</div>").arg(c.name(), line.toHtmlEscaped());
      }
      QToolTip::showText(QCursor::pos(), text);
    });
  }
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignBottom);

  // The view takes ownership of the chart, and parent, when given, owns the view.
  auto* view = new QChartView(chart, parent);
  view->setObjectName(QStringLiteral("densityChart"));
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}
