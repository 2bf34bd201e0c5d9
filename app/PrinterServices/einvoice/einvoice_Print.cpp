#include "PrinterServices/einvoice/einvoice_Print.h"

#include <chrono>

#include "PrinterServices/SlipOutput.h"
#include "PrinterServices/ebill/EDocumentSlip.h"
#include "Session/Session.h"

escpos::Bytes einvoiceSlip(const EDocument& doc) {
  return edocslip::build(doc, edocslip::Kind::invoice);
}

QCoro::Task<void> einvoice_print::print(JobPrinting& printing) {
  const EDocument doc = readEDocument(printing.job().jobs);
  // A printer saved without a time-out would never get a connection.
  const std::int64_t seconds =
      session().user().billPrinter.timeOut > 0 ? session().user().billPrinter.timeOut : 5;
  auto target = slipout::userPrinter(std::chrono::seconds(seconds));
  if (!target) {
    printing.fail("no usable printer address \"" + session().user().billPrinter.ipAddress +
                  "\" for the e-invoice");
    co_return;
  }
  co_await printing.send("e-invoice", std::move(*target), einvoiceSlip(doc),
                         escpos::CloseRule::afterBothSucceed);
}
