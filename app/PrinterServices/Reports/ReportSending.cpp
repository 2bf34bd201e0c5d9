#include "PrinterServices/Reports/ReportSending.h"

#include <stdexcept>

#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

namespace reportslip {

std::string payloadOf(const PrinterTask& job) {
  if (!job.jobs) throw std::runtime_error("job " + std::to_string(job.id) + " has no payload");
  return *job.jobs;
}

QCoro::Task<void> sendJobSlip(JobPrinting& printing, escpos::Bytes bytes, escpos::CloseRule close) {
  auto target = slipout::userPrinter(std::chrono::seconds(5));
  if (!target) {
    printing.fail("the user's printer has no usable address \"" + session().user().billPrinter.ipAddress +
                  "\"");
    co_return;
  }
  co_await printing.send("slip", std::move(*target), std::move(bytes), close);
}

std::optional<escpos::PrinterTarget> pagePrinter() {
  const Printer& p = session().user().billPrinter;
  if (p.printerConnectionTypeID == 1) return slipout::usbTarget(p.deviceName);
  const auto timeout = std::chrono::seconds(p.timeOut > 0 ? p.timeOut : 5);
  return slipout::networkTarget(p.ipAddress, timeout);
}

std::string PagePrintResult::why() const {
  if (!built) return reason.empty() ? std::string("rapor hazırlanamadı") : reason;
  if (!delivery.connected)
    return delivery.error.empty() ? std::string("yazıcıya bağlanılamadı")
                                  : "yazıcıya bağlanılamadı (" + delivery.error + ")";
  if (!delivery.sent)
    return delivery.error.empty() ? std::string("yazıcı veriyi almadı")
                                  : "yazıcı veriyi almadı (" + delivery.error + ")";
  return {};
}

}  // namespace reportslip
