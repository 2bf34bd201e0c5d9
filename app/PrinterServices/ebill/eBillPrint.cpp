#include "PrinterServices/ebill/eBillPrint.h"

#include <chrono>

#include "CashRegister/RegisterUse.h"
#include "CashRegister/cash_register_api.h"
#include "PrinterServices/SlipOutput.h"
#include "PrinterServices/ebill/EDocumentSlip.h"
#include "Session/Session.h"

escpos::Bytes eBillSlip(const EDocument& doc) {
  return edocslip::build(doc, edocslip::Kind::bill);
}

QCoro::Task<void> eBillPrint::print(JobPrinting& printing) {
  const EDocument doc = readEDocument(printing.job().jobs);
  switch (doc.connectionType()) {
    case EDocument::kSlip: {
      const std::string address =
          doc.printerIPAddress.empty() ? session().user().billPrinter.ipAddress : doc.printerIPAddress;
      auto target = slipout::networkTarget(address, std::chrono::seconds(5));
      if (!target) {
        printing.fail("no usable printer address \"" + address + "\" for the e-bill");
        co_return;
      }
      co_await printing.send("e-bill", std::move(*target), eBillSlip(doc),
                             escpos::CloseRule::afterBothSucceed);
      co_return;
    }
    case EDocument::kBridge: {
      // A payment working the register goes first: its receipt is closed
      // before the register is handed the e-bill.
      co_await RegisterUse::instance().untilFree(RestApi::externalTimeout());
      const ApiResult answer = co_await cash_register_api().billprint(doc.toJson());
      if (answer.valid.empty())
        printing.handedOver("e-bill");
      else
        printing.fail("the cash register did not print the e-bill: " + answer.valid.front().value);
      co_return;
    }
    default:
      co_return;  // nothing is printed for other types
  }
}

bool eBillPrint::usesBridge(const PrinterTask& job) const {
  try {
    return readEDocument(job.jobs).connectionType() == EDocument::kBridge;
  } catch (const std::exception&) {
    return false;  // the print lane reports it
  }
}
