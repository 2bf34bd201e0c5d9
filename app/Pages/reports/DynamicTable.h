// Report tables that the back office defines, on screen: one card per table
// (a head band with the title, the information button and, when the table
// has a drill-down, the "DETAY" button) over a horizontal table, a vertical
// table or a list of bars. Every text from the answer is shown as plain text.
//
//   layout->addWidget(dynamic_table::getCard(tables[i], this));
//
// The detail button asks the back office for the tables behind its table's
// drill-down and opens the detail page with them, which shows them the same
// way, with print and spreadsheet export. A failed, refused or unreadable
// answer is shown on the page of the button, which stays:
//
//   ui::spawn(this, dynreportui::openDetail(this, button, table.parameters, table.report_type), "detail");
#pragma once

#include <QPointer>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Reports/DynamicReport.h"
#include "ui/Navigator.h"

class AppBar;
class BottomBar;
class QPushButton;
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
// documents folder (the next free name is taken); a refused address is told
// in a dialog. A message of the answer is shown, and so is a download or an
// opening that fails.
QCoro::Task<> exportSpreadsheet(Page* page, std::vector<dynamic_report> tables);
// Downloads and opens the spreadsheet at `address` for `page`; a failure is
// told in a dialog over it. The wait ends with the page (the download runs
// to its end).
QCoro::Task<> downloadSpreadsheet(Page* page, std::string address);

// The scrolled column of a page's table cards, its content named `name`,
// added to `column` with all spare height.
QVBoxLayout* addCardList(QVBoxLayout* column, Page* page, const QString& name);
// Shows one card per table in `list` in place of the cards it held.
void showCards(QVBoxLayout* list, const std::vector<dynamic_report>& tables, Page* page);

// The answer to a drill-down request: the tables (none when it failed) or
// why there are none.
struct DetailAnswer {
  std::optional<std::vector<dynamic_report>> tables;
  QString error;
};
// PATCH "/api/report/<key>/sales_report_detail"; a key that is not one plain
// path segment is never sent (an error). An answer without a result is a
// drill-down without tables.
QCoro::Task<DetailAnswer> fetchDetail(std::string parameters, std::string reportType, QObject* context);
// The detail button: asks first, then pushes the detail page with the
// tables; an error shows in a dialog over `page`, which stays. The button is
// disabled while it asks.
QCoro::Task<> openDetail(Page* page, QPointer<QPushButton> button, std::string parameters,
                         std::string reportType);
}  // namespace dynreportui

class DynamicReportsDetailState final : public Page {
  Q_OBJECT
 public:
  // A page that asks for its tables after its first frame.
  DynamicReportsDetailState(std::string parameters, std::string reportType,
                            std::vector<dynamic_report> tables);
  // A page over tables already asked for: it asks nothing.
  static DynamicReportsDetailState* withTables(std::string parameters, std::string reportType,
                                               std::vector<dynamic_report> tables);

  // PATCH "/api/report/<key>/sales_report_detail" (dynreportui::fetchDetail);
  // a failed, refused or unreadable answer (or a key that is not one plain
  // path segment, which is never sent) is shown, and the page closes.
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
  bool loaded_ = false;  // the tables were asked for
  AppBar* bar_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};
using DynamicReportsDetail = DynamicReportsDetailState;
