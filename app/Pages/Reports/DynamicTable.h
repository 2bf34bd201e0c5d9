// Report tables that the back office defines, on screen: one card per table
// (a head band with the title, the information button and, when the table
// has a drill-down, the "DETAY" button) over a horizontal table, a vertical
// table or a list of bars. Every text from the answer is shown as plain text.
//
//   layout->addWidget(dynamic_table::getCard(tables[i], this));
//
// The detail page asks the back office for the tables behind one table's
// drill-down and shows them the same way, with print and spreadsheet export:
//
//   Navigator::of(this)->push(new DynamicReportsDetail(table.parameters, table.report_type, {}));
#pragma once

#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Reports/DynamicReport.h"
#include "ui/Navigator.h"

class AppBar;
class BottomBar;
class QToolButton;
class QVBoxLayout;

namespace dynamic_table {
// The card of one table; `context` is the page whose dialogs and pushes the
// card's buttons make.
QWidget* getCard(const dynamic_report& report, Page* context);
}  // namespace dynamic_table

namespace dynreportui {
// PATCH "/api/report/dynamic_report_excel" with the tables, then downloads
// and opens the answered spreadsheet. Only an https address or one on the
// back office's host is downloaded, and never over a file already in the
// documents folder; a refused address is told in a dialog. A message of the
// answer is shown; a failed download is not.
QCoro::Task<> exportSpreadsheet(Page* page, std::vector<dynamic_report> tables);

// The scrolled column of a page's table cards, its content named `name`,
// added to `column` with all spare height.
QVBoxLayout* addCardList(QVBoxLayout* column, Page* page, const QString& name);
// Shows one card per table in `list` in place of the cards it held.
void showCards(QVBoxLayout* list, const std::vector<dynamic_report>& tables, Page* page);
}  // namespace dynreportui

class DynamicReportsDetailState : public Page {
  Q_OBJECT
 public:
  DynamicReportsDetailState(std::string parameters, std::string reportType, std::vector<dynamic_report> tables);

  // PATCH "/api/report/<key>/sales_report_detail"; a key that is not one
  // plain path segment is never sent and leaves the page empty.
  QCoro::Task<> GetReport();
  // 0 print, 1 spreadsheet.
  void _onItemTapped(int index);

  const std::vector<dynamic_report>& tables() const { return tables_; }
  AppBar* appBar() const { return bar_; }

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  std::string parameters_;
  std::string reportType_;
  std::vector<dynamic_report> tables_;
  AppBar* bar_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};
using DynamicReportsDetail = DynamicReportsDetailState;
