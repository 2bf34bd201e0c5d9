/*
 * Turns the orders of a print job into bills and sends them one after the other. For each order
 * print first asks the job whether that bill is done, then builds its bytes with billSlip, finds
 * its printer with billTarget and hands both to send. billSlip has to run first: it fills the
 * order's defaults and refuses an unknown template. A failed order is noted on the job and the
 * loop goes on.
 */
#include "PrinterServices/BillPrint.h"

#include <QDebug>
#include <QString>
#include <stdexcept>

#include "PrinterServices/BillTemplates.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

using escpos::PaperSize;

namespace {

void prepare(PrintOrder& order) {
  order.branchName = session().user().branch.name;
  if (order.billTemplateID == 0) order.billTemplateID = 1;
  if (order.printerConnectionType == 0) order.printerConnectionType = 2;
}

// A time-out of zero or less becomes 5 s; 8 stays 8 s.
std::chrono::milliseconds seconds(std::int64_t s) {
  return std::chrono::seconds(s > 0 ? s : 5);
}

}  // namespace

std::optional<BillLayout> billLayoutOf(int id) {
  switch (id) {
    case 0:
    case 1:
      return BillLayout::standard;
    case 2:
      return BillLayout::mini;
    case 3:
      return BillLayout::simple;
    default:
      return std::nullopt;
  }
}

escpos::PrinterTarget billTarget(const PrintOrder& order, BillLayout layout, PaperSize paper) {
  const bool fixedWait =
      (paper == PaperSize::mm58) || (layout == BillLayout::mini && paper == PaperSize::mm72);
  if (order.printerConnectionType != 2 && order.printerConnectionType != 0) {
    std::string device = order.printerDeviceName;
    if (device.empty() && paper == PaperSize::mm80) device = session().user().billPrinter.deviceName;
    return slipout::usbTarget(device);
  }
  // Address and time-out come from the same source, so the order's time-out is not applied to the
  // session's printer.
  const bool own = !order.printerIPAddress.empty();
  const std::string address = own ? order.printerIPAddress : session().user().billPrinter.ipAddress;
  const std::chrono::milliseconds wait =
      fixedWait ? std::chrono::seconds(5)
                : seconds(own ? order.timeOut : session().user().billPrinter.timeOut);
  auto target = slipout::networkTarget(address, wait);
  if (!target) throw std::runtime_error("no usable printer address \"" + address + "\"");
  return *target;
}

escpos::Bytes billSlip(PrintOrder& order, const PrinterTask& job) {
  prepare(order);
  const auto layout = billLayoutOf(order.billTemplateID);
  if (!layout) throw std::runtime_error("unknown bill template " + std::to_string(order.billTemplateID));
  const PaperSize paper = escpos::paperForColumnSizeId(order.printerColumnSizeID);
  switch (*layout) {
    case BillLayout::standard:
      return bills::standardBill(order, job, paper);
    case BillLayout::mini:
      return bills::miniBill(order, job, paper);
    case BillLayout::simple:
      return bills::simpleBill(order, job, paper);
  }
  // The switch returns for all three layouts; this line only closes the function.
  return {};
}

QCoro::Task<void> BillPrint::print(JobPrinting& printing) {
  const PrinterTask job = printing.job();
  std::vector<PayloadOrder> orders = readPayloadOrders(job);
  for (std::size_t i = 0; i < orders.size(); ++i) {
    // The key counts orders from 0, while the failure message below counts from 1.
    const std::string key = "bill " + std::to_string(i);
    if (printing.done(key)) continue;
    if (!orders[i].order) {
      printing.fail(orders[i].error);
      continue;
    }
    PrintOrder& order = *orders[i].order;
    // Declared before the try block because the send after it needs both.
    escpos::PrinterTarget target;
    escpos::Bytes bytes;
    try {
      qInfo().noquote() << QString::number(order.checksID) + QStringLiteral(" yazdırılıyor");
      bytes = billSlip(order, job);
      // billSlip has thrown by now for an unknown template, so the layout is there to be read.
      target = billTarget(order, *billLayoutOf(order.billTemplateID),
                          escpos::paperForColumnSizeId(order.printerColumnSizeID));
    } catch (const std::exception& e) {
      printing.fail("order " + std::to_string(i + 1) + " (check " + std::to_string(order.checksID) +
                    "): " + e.what());
      continue;
    }
    // The next order is built only when this send has finished.
    co_await printing.send(key, std::move(target), std::move(bytes), escpos::CloseRule::afterBothSucceed);
  }
}
