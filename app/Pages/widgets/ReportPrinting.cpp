#include "Pages/widgets/ReportPrinting.h"

#include <QDebug>
#include <QWidget>

#include "PrinterServices/Reports/CaseReportPrint.h"
#include "PrinterServices/Reports/DynamicReportPrint.h"
#include "PrinterServices/Reports/InventoryCountReports.h"
#include "platform/Lifetime.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"

namespace reportprint {

namespace {

// "Rapor yazdırılamadı: " and why, on the page that printed.
QCoro::Task<void> tell(QWidget* page, std::string why) {
  if (!page) {
    qInfo().noquote() << "report not printed; no page to tell:" << QString::fromStdString(why);
    co_return;
  }
  QString text = l10n::text("rapor_yazdirilamadi");
  if (!why.empty()) text += QStringLiteral(": ") + QString::fromStdString(why);
  co_await Dialogs::messageDialog(text, DialogIcon::Info, page);
}

// The prints themselves: each keeps its printer object in its own frame, so
// that it runs to its end when the page that asked for it goes.
QCoro::Task<std::string> printCaseReport(Reconciliations reconciliation,
                                         std::vector<std::string> headerLines) {
  co_return co_await CaseReportPrint().caseReportPrint(std::move(reconciliation), std::move(headerLines));
}

QCoro::Task<reportslip::PagePrintResult> printTables(std::vector<dynamic_report> tables) {
  co_return co_await DynamicReportPrint().print(std::move(tables));
}

}  // namespace

// The printer gets what it was sent whatever the page does; the page's wait
// for it ends with the page (ui::owned), and a failure is told only to an
// open page.
QCoro::Task<std::string> caseReport(QWidget* page, Reconciliations reconciliation,
                                    std::vector<std::string> headerLines) {
  QCoro::Task<std::string> printing = printCaseReport(std::move(reconciliation), std::move(headerLines));
  const std::string result = co_await ui::owned(page, std::move(printing));
  if (result == "false")
    co_await tell(page, "yazıcıya bağlanılamadı veya rapor hazırlanamadı");
  else if (result != "ok")
    co_await tell(page, "yazıcı veriyi almadı");
  co_return result;
}

QCoro::Task<bool> dynamicReport(QWidget* page, std::vector<dynamic_report> tables) {
  QCoro::Task<reportslip::PagePrintResult> printing = printTables(std::move(tables));
  const reportslip::PagePrintResult r = co_await ui::owned(page, std::move(printing));
  if (!r.ok()) co_await tell(page, r.why());
  co_return r.ok();
}

QCoro::Task<bool> inventoryCount(QWidget* page, std::vector<InventoryCountReport> rows,
                                 std::string warehouseName) {
  QCoro::Task<reportslip::PagePrintResult> printing =
      InventoryCountReports::print(std::move(rows), std::move(warehouseName));
  const reportslip::PagePrintResult r = co_await ui::owned(page, std::move(printing));
  if (!r.ok()) co_await tell(page, r.why());
  co_return r.ok();
}

}  // namespace reportprint
