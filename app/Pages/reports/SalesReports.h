// The sales reports: the tables that the back office lays out for one
// branch over a range of business days, or for all branches over a range of
// dates, drawn as report cards, printed on the user's own printer or
// exported as a spreadsheet.
//
//   Navigator::of(this)->push(this, new SalesReports());   // answers nothing
//
// The page opens on the signed-in user's branch and its last business day.
// The filter row (business days or dates, branch) only changes the filter;
// its search button and a branch choice run the report.
#pragma once

#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Reports/DynamicReport.h"
#include "ui/Navigator.h"

class AppBar;
class QPushButton;
class QVBoxLayout;
class ReportFilterFrame;

class SalesReportsState final : public Page {
  Q_OBJECT
 public:
  SalesReportsState();

  // The request path of the current filter.
  std::string reportPath() const;
  // GET the sales reports; a message of the answer is shown, a result
  // replaces the tables. Only the answer to the latest request is used.
  QCoro::Task<> GetReport();
  // The bottom bar: 0 shows or hides the filter row, 1 spreadsheet, 2 print.
  void _onItemTapped(int index);

  ReportFilterFrame* filters() const { return filters_; }
  const std::vector<dynamic_report>& tables() const { return tables_; }
  QPushButton* branchButton() const { return branch_; }

  void retranslate() override;

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  std::vector<dynamic_report> tables_;
  int request_ = 0;  // the latest report request
  AppBar* bar_ = nullptr;
  QPushButton* branch_ = nullptr;
  ReportFilterFrame* filters_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};
using SalesReports = SalesReportsState;
