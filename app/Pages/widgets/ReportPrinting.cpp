#include "Pages/widgets/ReportPrinting.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include "PrinterServices/Reports/CaseReportPrint.h"
#include "PrinterServices/Reports/DynamicReportPrint.h"
#include "PrinterServices/Reports/InventoryCountReports.h"
#include "ui/Dialogs.h"

namespace reportprint {

namespace {

QCoro::Task<void> tell(QPointer<QWidget> page) {
  if (!page) {
    qInfo() << "report not printed; its page is closed";
    co_return;
  }
  co_await Dialogs::messageDialog(QStringLiteral("Rapor yazıdırılamadı"), DialogIcon::Info, page.data());
}

}  // namespace

QCoro::Task<std::string> caseReport(QWidget* page, Reconciliations reconciliation,
                                    std::vector<std::string> headerLines) {
  QPointer<QWidget> caller(page);
  const std::string result =
      co_await CaseReportPrint().caseReportPrint(std::move(reconciliation), std::move(headerLines));
  if (result != "ok") co_await tell(caller);
  co_return result;
}

QCoro::Task<bool> dynamicReport(QWidget* page, std::vector<dynamic_report> tables) {
  QPointer<QWidget> caller(page);
  const reportslip::PagePrintResult r = co_await DynamicReportPrint().print(std::move(tables));
  if (!r.ok()) co_await tell(caller);
  co_return r.ok();
}

QCoro::Task<bool> inventoryCount(QWidget* page, std::vector<InventoryCountReport> rows,
                                 std::string warehouseName) {
  QPointer<QWidget> caller(page);
  const reportslip::PagePrintResult r =
      co_await InventoryCountReports::print(std::move(rows), std::move(warehouseName));
  if (!r.ok()) co_await tell(caller);
  co_return r.ok();
}

}  // namespace reportprint
