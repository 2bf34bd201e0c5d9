/*
 * Runs the till and courier performance reports as two pages over one base. After the first frame
 * the base draws a table from the still empty reports_, fetches the periods, sets the last one as
 * the range and calls the page's Search. Search posts parameter_, stores the answer in reports_
 * and calls redraw, which builds a whole new table and hands it to setTable. The filter page
 * shares parameter_ with the report page, so a search after it closes uses the values held there.
 * request_ numbers the searches, so that an answer overtaken by a newer search is dropped.
 */
#include "Pages/reports/CasePerformanceReports.h"

#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/Reports/PerformanceReportView.h"
#include "Pages/reports/FrozenTable.h"
#include "Pages/reports/PerformanceFilter.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// The answer's result as one report; nullopt when it cannot be read.
std::optional<CaseAndCarrierReports> readReports(const ApiResult& r) {
  // Both a missing result and one that cannot be parsed give nullopt, and the callers then keep
  // the table they have.
  if (!r.result) return std::nullopt;
  try {
    rec::Document doc(*r.result);
    return CaseAndCarrierReports::fromJson(doc.root());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// titleKey is stored as a pointer and read again at each language change, so it must outlive the
// page; the string literals passed by the derived classes do.
PerformanceReportPage::PerformanceReportPage(const QString& name, const char* titleKey)
    : titleKey_(titleKey) {
  setObjectName(name);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  bar_ = new AppBar(this, name + QStringLiteral("Bar"));
  connect(bar_, &AppBar::backClicked, this, [this] { back(); });
  print_ = bar_->addAction(Icon::Print, name + QStringLiteral("Print"), QStringLiteral("Yazdır"));
  connect(print_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, Search(true), "performanceReport.print"); });
  QToolButton* search =
      bar_->addAction(Icon::Search, name + QStringLiteral("Search"), QStringLiteral("Filtre"));
  connect(search, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openFilter(), "performanceReport.filter"); });
  column_->addWidget(bar_);
  retranslate();
}

void PerformanceReportPage::retranslate() {
  bar_->setTitle(AppLocalizations::of(QString::fromLatin1(titleKey_)));
  // The constructor calls this too, while redraw is still pure virtual. table_ is null at that
  // point, and this test is what keeps the call from happening.
  if (table_) redraw();  // the headings follow the language
}

void PerformanceReportPage::afterFirstFrame() {
  // Gives the page a table with headings while the periods and the first report are being fetched.
  // It cannot be done in the constructor, because redraw belongs to the derived class.
  redraw();
  ui::spawn(this, Getperiods(), "performanceReport.periods");
}

void PerformanceReportPage::setTable(QTableWidget* t) {
  if (table_) {
    column_->removeWidget(table_);
    // Deleted from the event loop rather than at once, so a table that is still handling an event
    // is not destroyed under it.
    table_->deleteLater();
  }
  table_ = t;
  column_->addWidget(table_, 1);
}

QCoro::Task<> PerformanceReportPage::Getperiods() {
  GetAllPeriodsParameter p;
  p.branchID = parameter_->branchID;
  p.langID = session().user().user.languageID;
  QCoro::Task<ApiResult> call = RestApi().post(p.toJson(), "/api/periods/getall", this);
  ApiResult r = co_await std::move(call);
  if (!r.ok()) {
    const QString message = qs(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Info, this);
    co_return;
  }
  if (!r.result) co_return;  // no result: no search
  std::vector<Periods> list;
  try {
    // Read into a local list, so an unreadable answer leaves periods_ and the range untouched.
    list = r.result.readList<Periods>();
  } catch (const std::exception&) {
    co_return;
  }
  // Without a period there is nothing to search for, and back() on an empty vector would be
  // undefined.
  if (list.empty()) co_return;
  for (Periods& period : list) periods_.push_back(std::move(period));
  // Begin and end are the same period, so the first report covers just one. With ids 41, 42 and 43
  // in the answer, both become 43; this relies on the order in which the server lists them.
  parameter_->beginPeriodID = parameter_->endPeriodID = periods_.back().id;
  co_await Search(false);
}

QCoro::Task<> PerformanceReportPage::openFilter() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  PageFuture back = nav->push(this, makeFilter());
  const std::optional<QVariant> v = co_await back;
  // No value means the filter was left without applying it. The value itself is not read: Search
  // takes its settings from parameter_.
  if (!v) co_return;
  co_await Search(false);
}

CasePerformanceReportsState::CasePerformanceReportsState()
    : PerformanceReportPage(QStringLiteral("casePerformanceReports"), "kasa_performans_raporu") {}

Page* CasePerformanceReportsState::makeFilter() {
  return new CasePerformanceReportsFilter(parameter_);
}

QCoro::Task<> CasePerformanceReportsState::Search(bool print) {
  if (print && printing_) co_return;  // one print request at a time
  // Only a search raises the number. A print leaves it alone, so a search still under way when the
  // user prints can draw its answer.
  const int request = print ? request_ : ++request_;
  // The body is built before the wait, so a filter changed meanwhile does not alter this request.
  const CaseAndCarrierReportsParameter body =
      perfreport::requestBody(*parameter_, session().user().user.languageID);
  if (print) {
    printing_ = true;
    print_->setEnabled(false);
  }
  const std::string path =
      std::string("/api/report/") + (print ? "CasePerformanceReportPrint" : "CasePerformanceReport");
  QCoro::Task<ApiResult> call = RestApi().post(body.toJson(), path, this);
  ApiResult r = co_await std::move(call);
  // Released before the answer is checked, so that a failed print can be tried again.
  if (print) {
    printing_ = false;
    print_->setEnabled(true);
  }
  if (!r.ok()) {
    const QString message = qs(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Info, this);
    co_return;
  }
  if (print) {
    // The back office queues the job; the print server prints it.
    const QString sent = QStringLiteral("Rapor yazdırılmak üzere yazdırma sunucusuna gönderildi.");
    co_await Dialogs::messageDialog(sent, DialogIcon::Success, this);
    co_return;
  }
  // With two searches sent as 4 and 5, request_ is 5; when the answer to 4 comes in late, 4
  // differs from 5 and it is dropped instead of replacing the newer table.
  if (request != request_) co_return;  // an older answer
  std::optional<CaseAndCarrierReports> read = readReports(r);
  if (!read) co_return;
  reports_ = std::move(*read);
  redraw();
}

void CasePerformanceReportsState::redraw() {
  perfreport::TillLabels labels;
  labels.name = AppLocalizations::of(QStringLiteral("kullanici"));
  labels.paymentType = AppLocalizations::of(QStringLiteral("odeme_tipi"));
  labels.amount = AppLocalizations::of(QStringLiteral("tutar"));
  labels.quantity = AppLocalizations::of(QStringLiteral("adet"));
  labels.grandTotal = AppLocalizations::of(QStringLiteral("genel_toplam"));
  labels.total = displayUpper(AppLocalizations::of(QStringLiteral("toplam")));
  const perfreport::TillTable t = perfreport::tillTable(reports_, labels);
  // The first heading goes to frozenTable on its own, with firstColumn as its cells, and the rest
  // head the other columns: four headings split into one and three. The header must therefore have
  // at least one cell.
  std::vector<perfreport::Cell> header(t.header.begin() + 1, t.header.end());
  reportui::FrozenSizes sizes;
  sizes.headerHeight = 100;
  setTable(reportui::frozenTable(this, QStringLiteral("casePerformanceTable"), t.header.front(), header,
                                 t.firstColumn, t.rows, sizes));
}

CarrierPerformanceReportsState::CarrierPerformanceReportsState()
    : PerformanceReportPage(QStringLiteral("carrierPerformanceReports"), "kurye_performans_raporu") {
  // No print request or print job exists for this report.
  print_->hide();
}

Page* CarrierPerformanceReportsState::makeFilter() {
  return new CarrierPerformanceReportsFilter(parameter_);
}

QCoro::Task<> CarrierPerformanceReportsState::Search(bool print) {
  // The button is hidden, but Search(true) can still be called from code; it ends here without a
  // request.
  if (print) co_return;
  const int request = ++request_;
  const CaseAndCarrierReportsParameter body =
      perfreport::requestBody(*parameter_, session().user().user.languageID);
  QCoro::Task<ApiResult> call = RestApi().post(body.toJson(), "/api/report/CarrierPerformanceReport", this);
  ApiResult r = co_await std::move(call);
  if (!r.ok()) {
    const QString message = qs(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Info, this);
    co_return;
  }
  if (request != request_) co_return;
  // An empty answer leaves the earlier report on screen.
  if (!r.result || *r.result == "null") co_return;
  std::optional<CaseAndCarrierReports> read = readReports(r);
  if (!read) co_return;
  reports_ = std::move(*read);
  redraw();
}

void CarrierPerformanceReportsState::redraw() {
  const std::vector<std::vector<QString>> rows = perfreport::courierRows(reports_);
  // The same widths stand in the header below; change both together, or headings and cells are
  // given different widths.
  static const int kWidths[5] = {130, 130, 100, 70, 70};
  std::vector<perfreport::Cell> header = {{AppLocalizations::of(QStringLiteral("ilk_siparis")), 130, false},
                                          {AppLocalizations::of(QStringLiteral("son_siparis")), 130, false},
                                          {AppLocalizations::of(QStringLiteral("gecen_sure")), 100, false},
                                          {AppLocalizations::of(QStringLiteral("ortalama_sure")), 70, false},
                                          {AppLocalizations::of(QStringLiteral("paket")), 70, false}};
  std::vector<QString> names;
  std::vector<std::vector<perfreport::Cell>> cells;
  std::vector<bool> bold;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    names.push_back(rows[i][0]);
    std::vector<perfreport::Cell> row;
    // Each row holds six texts, the name first, so column c takes text c + 1: column 0 shows text
    // 1 at width 130, column 4 shows text 5 at width 70.
    for (int c = 0; c < 5; ++c) row.push_back({rows[i][static_cast<std::size_t>(c + 1)], kWidths[c], false});
    cells.push_back(std::move(row));
    // Marks the last row, the means, as bold: of three rows, the one with i = 2.
    bold.push_back(i + 1 == rows.size());
  }
  setTable(reportui::frozenTable(this, QStringLiteral("carrierPerformanceTable"),
                                 {AppLocalizations::of(QStringLiteral("kullanici")), 70, true}, header, names,
                                 cells, reportui::FrozenSizes{}, bold));
}
