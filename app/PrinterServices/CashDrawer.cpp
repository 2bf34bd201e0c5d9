#include "PrinterServices/CashDrawer.h"

#include <QDebug>
#include <QString>
#include <chrono>

#include "PrinterServices/PrinterService.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/PrinterManager.h"

namespace cashdrawer {

namespace {
void console(const std::string& line) {
  qInfo().noquote() << QString::fromStdString(line);
}
constexpr std::chrono::milliseconds kConnectTimeout{5000};
}  // namespace

escpos::Bytes baseScreenBytes() {
  escpos::Generator gen(escpos::PaperSize::mm72);
  escpos::Bytes out = gen.beep(1, 3);
  out += gen.drawer(escpos::DrawerPin::pin2);
  out += gen.drawer(escpos::DrawerPin::pin5);
  out += gen.emptyLines(1);
  return out;
}

escpos::Bytes printServiceBytes() {
  escpos::Generator gen(escpos::PaperSize::mm72);
  return escpos::openDrawerSlip(gen);
}

QCoro::Task<Result> pulse(Printer printer, escpos::Bytes bytes) {
  const bool network = printer.printerConnectionTypeID == 2;
  escpos::PrinterAddress address;
  if (network) {
    auto split = escpos::splitAddress(printer.ipAddress);
    if (!split) {
      const std::string error =
          "çekmece: yazıcı adresinde geçerli bir port yok: \"" + printer.ipAddress + "\"";
      console(error);
      co_return Result{Outcome::BadAddress, error};
    }
    address = *split;
  }
  escpos::PrinterTarget target;
  target.kind = network ? escpos::ConnectionKind::network : escpos::ConnectionKind::usb;
  target.host = address.host;
  target.port = address.port;
  target.deviceName = printer.deviceName;
  target.connectTimeout = kConnectTimeout;
  // The bytes are offered even after a failed connect; the send then reports
  // the failure. The connection stays open (the next slip closes it).
  const escpos::DeliveryOutcome out =
      co_await printerManager.deliver(std::move(target), std::move(bytes), escpos::CloseRule::keepOpen);
  if (out.sent) co_return Result{};
  if (!out.connected) co_return Result{Outcome::ConnectFailed, out.error};
  co_return Result{Outcome::SendFailed, out.error};
}

QCoro::Task<void> openForPrintService() {
  const Result r = co_await pulse(session().user().billPrinter, printServiceBytes());
  if (r.outcome == Outcome::ConnectFailed || r.outcome == Outcome::BadAddress) NotificationAlerts().show(2);
  if (!r.sent()) console("print service: drawer not opened: " + r.error);
}

void installPrintServiceDrawer() {
  PrinterService::installDrawerOpener(openForPrintService);
}

}  // namespace cashdrawer
