#include "PrinterServices/CashDrawer.h"

#include <chrono>

#include <QDebug>
#include <QString>

#include "PrinterServices/PrinterService.h"
#include "Session/Globals.h"
#include "Utulity/AppHelpers.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/PrinterManager.h"

namespace cashdrawer {

namespace {
void console(const std::string& line) { qInfo().noquote() << QString::fromStdString(line); }
constexpr std::chrono::milliseconds kConnectTimeout{5000};
constexpr std::chrono::milliseconds kReleasePause{200};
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
      const std::string error = "çekmece: yazıcı adresinde geçerli bir port yok: \"" + printer.ipAddress + "\"";
      console(error);
      co_return Result{Outcome::BadAddress, error};
    }
    address = *split;
  }
  if (printerManager.tcpConnected()) {
    co_await TaskRunner::instance().delay(kReleasePause);
    printerManager.disconnect(escpos::ConnectionKind::network);
  }
  const escpos::ConnectionKind kind = network ? escpos::ConnectionKind::network : escpos::ConnectionKind::usb;
  const bool connected = network ? co_await printerManager.connectTcp(address.host, address.port, kConnectTimeout)
                                 : co_await printerManager.connectUsb(printer.deviceName);
  std::string connectError = connected ? std::string() : printerManager.lastError(kind);
  // The bytes are offered even after a failed connect; the send then reports
  // the failure.
  const bool sent = co_await printerManager.send(kind, std::move(bytes));
  if (sent) co_return Result{};
  if (!connected) co_return Result{Outcome::ConnectFailed, connectError};
  co_return Result{Outcome::SendFailed, printerManager.lastError(kind)};
}

void installPrintServiceDrawer() {
  PrinterService::installDrawerOpener([]() -> QCoro::Task<void> {
    Result r = co_await pulse(userrole.billPrinter, printServiceBytes());
    if (r.outcome == Outcome::ConnectFailed) NotificationAlerts().show(2);
    if (!r.sent()) console("print service: drawer not opened: " + r.error);
  });
}

}  // namespace cashdrawer
