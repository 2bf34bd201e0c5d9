#include "Pages/widgets/ReportPrinting.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include "PrinterServices/Reports/CaseReportPrint.h"
#include "PrinterServices/Reports/DynamicReportPrint.h"
#include "PrinterServices/Reports/InventoryCountReports.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"

namespace reportprint {

namespace {

// "Rapor yazdırılamadı: " and why, on the page that printed.
QCoro::Task<void> tell(QPointer<QWidget> page, std::string why) {
  if (!page) {
    qInfo().noquote() << "report not printed; its page is closed:" << QString::fromStdString(why);
    co_return;
  }
  QString text = l10n::text("rapor_yazdirilamadi");
  if (!why.empty()) text += QStringLiteral(": ") + QString::fromStdString(why);
  co_await Dialogs::messageDialog(text, DialogIcon::Info, page.data());
}

}  // namespace

QCoro::Task<std::string> caseReport(QWidget* page, Reconciliations reconciliation,
                                    std::vector<std::string> headerLines) {
  QPointer<QWidget> caller(page);
  const std::string result =
      co_await CaseReportPrint().caseReportPrint(std::move(reconciliation), std::move(headerLines));
  if (result == "false")
    co_await tell(caller, "yazıcıya bağlanılamadı veya rapor hazırlanamadı");
  else if (result != "ok")
    co_await tell(caller, "yazıcı veriyi almadı");
  co_return result;
}

QCoro::Task<bool> dynamicReport(QWidget* page, std::vector<dynamic_report> tables) {
  QPointer<QWidget> caller(page);
  const reportslip::PagePrintResult r = co_await DynamicReportPrint().print(std::move(tables));
  if (!r.ok()) co_await tell(caller, r.why());
  co_return r.ok();
}

QCoro::Task<bool> inventoryCount(QWidget* page, std::vector<InventoryCountReport> rows,
                                 std::string warehouseName) {
  QPointer<QWidget> caller(page);
  const reportslip::PagePrintResult r =
      co_await InventoryCountReports::print(std::move(rows), std::move(warehouseName));
  if (!r.ok()) co_await tell(caller, r.why());
  co_return r.ok();
}

}  // namespace reportprint
