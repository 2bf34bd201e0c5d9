// The product status report: the order lines that were cancelled, given as
// complimentary or wasted within a branch's business days or a date range,
// with who, where and why, and one totals row per product. A line opens its
// check; the spreadsheet action has the back office mail the report and opens
// the link it answers (only an https link, or one on the back office's host).
//
//   Navigator::of(this)->push(this, new order_status_report());   // answers nothing
//
// The status column names the status the shown answer was asked for. A line
// that cannot be read ends the reading: the lines before it are shown with a
// notice that the report is incomplete, and no totals.
#pragma once

#include <cstdint>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Reports/OrderStatusReport.h"
#include "ui/Navigator.h"

class AppBar;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ReportFilterFrame;

class order_status_reportState final : public Page {
  Q_OBJECT
 public:
  order_status_reportState();

  // The filters of the next request.
  OrderStatusFilter filter() const;
  // GET "/api/report/order_status_report?…"; shows the answer when it is
  // still the latest one.
  QCoro::Task<> getPayments();
  // GET "/api/report/order_status_report_excel?…" and opens the link.
  QCoro::Task<> getPayments_excel();

  // Sets the status menu's choice (1 cancelled, 2 complimentary, 3 waste);
  // nothing is requested.
  void chooseStatus(std::int64_t status);

  ReportFilterFrame* filters() const { return filters_; }
  const std::vector<order_status_report_model>& rows() const { return rows_; }
  bool complete() const { return complete_; }
  std::int64_t status() const { return status_; }
  std::int64_t shownStatus() const { return shownStatus_; }
  const QString& loadError() const { return loadError_; }
  QComboBox* statusBox() const { return statusBox_; }
  QToolButton* excelButton() const { return excel_; }
  QWidget* tableArea() const { return tableArea_; }

  void retranslate() override;

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();
  void openCheck(std::int64_t checksID);

  std::vector<order_status_report_model> rows_;
  bool complete_ = true;
  std::int64_t status_ = 1;
  std::int64_t shownStatus_ = 1;
  QString loadError_;
  int request_ = 0;
  bool exporting_ = false;

  AppBar* bar_ = nullptr;
  QToolButton* excel_ = nullptr;
  QToolButton* toEnd_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  ReportFilterFrame* filters_ = nullptr;
  QComboBox* statusBox_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* tableArea_ = nullptr;
  QVBoxLayout* tableLayout_ = nullptr;
};
using order_status_report = order_status_reportState;
