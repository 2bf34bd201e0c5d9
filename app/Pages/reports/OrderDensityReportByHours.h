// The order density report: how the orders of a date range spread over the
// hours of the day, for one branch or all. A line chart of the hourly rates
// per branch and a table of the counts per day and branch, on two tabs. The
// page opens on today and all branches; its filter page chooses the branch
// and the range.
//
//   Navigator::of(this)->push(this, new OrderDensityReportByHours());
#pragma once

#include <memory>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Reports/OrderDensityReport.h"
#include "ui/Navigator.h"

class AppBar;
class QChartView;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

class OrderDensityReportByHoursState final : public Page {
  Q_OBJECT
 public:
  OrderDensityReportByHoursState();

  QCoro::Task<> search();
  QCoro::Task<> openFilter();

  const OrderDensityReport& report() const { return report_; }
  OrderDensityReportByHoursParameter& parameter() { return *parameter_; }
  QTabWidget* tabs() const { return tabs_; }
  QChartView* chart() const { return chart_; }
  QTableWidget* table() const { return table_; }
  // Shows a report as an answer would (the screens' tour and tests).
  void show(OrderDensityReport report);

  void retranslate() override;

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  OrderDensityReport report_;
  std::shared_ptr<OrderDensityReportByHoursParameter> parameter_ =
      std::make_shared<OrderDensityReportByHoursParameter>();
  int request_ = 0;
  AppBar* bar_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QVBoxLayout* chartBox_ = nullptr;
  QVBoxLayout* tableBox_ = nullptr;
  QChartView* chart_ = nullptr;
  QTableWidget* table_ = nullptr;
};
using OrderDensityReportByHours = OrderDensityReportByHoursState;

// The filter page: all branches or one branch, the first and last day.
class OrderDensityReportByHoursFilter final : public Page {
  Q_OBJECT
 public:
  explicit OrderDensityReportByHoursFilter(std::shared_ptr<OrderDensityReportByHoursParameter> parameter);

  void allBranches();
  QCoro::Task<> SelectBranch();
  void setDate(bool begin, const LocalDateTime& day);
  const OrderDensityReportByHoursParameter& parameter() const { return *parameter_; }

 protected:
  void afterFirstFrame() override;
  bool onBackRequested() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw();
  QCoro::Task<> pickDate(bool begin);

  std::shared_ptr<OrderDensityReportByHoursParameter> parameter_;
  QPushButton* branch_ = nullptr;
  QLineEdit* beginDate_ = nullptr;
  QLineEdit* endDate_ = nullptr;
};
