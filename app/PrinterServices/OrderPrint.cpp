#include "PrinterServices/OrderPrint.h"

#include <stdexcept>

#include "PrinterServices/KitchenTemplates.h"
#include "PrinterServices/ReturnOrderSlip.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

namespace {

std::string firstEntry(const std::string& list) {
  const std::vector<std::string> entries = splitList(list);
  return entries.empty() ? std::string() : entries.front();
}

}  // namespace

escpos::PrinterTarget kitchenTarget(const PrintOrder& order) {
  if (order.printerConnectionType != 2) {
    const std::string device = order.printerConnectionType == 1 ? firstEntry(order.printerDeviceName)
                                                                : session().user().billPrinter.deviceName;
    return slipout::usbTarget(device);
  }
  std::string address = firstEntry(order.printerIPAddress);
  if (address.empty() || address.front() == ':') address = firstEntry(session().user().billPrinter.ipAddress);
  auto target = slipout::networkTarget(address, std::chrono::seconds(order.timeOut > 0 ? order.timeOut : 5));
  if (!target) throw std::runtime_error("no usable printer address \"" + address + "\"");
  return *target;
}

QCoro::Task<void> OrderPrint::print(JobPrinting& printing) {
  const PrinterTask job = printing.job();
  std::vector<PayloadOrder> orders = readPayloadOrders(job);
  for (std::size_t i = 0; i < orders.size(); ++i) {
    const std::string key = "order " + std::to_string(i);
    if (printing.done(key)) continue;
    if (!orders[i].order) {
      printing.fail(orders[i].error);
      continue;
    }
    PrintOrder& order = *orders[i].order;
    if (order.printerConnectionType == 0) order.printerConnectionType = 2;
    escpos::PrinterTarget target;
    escpos::Bytes bytes;
    try {
      target = kitchenTarget(order);
      bytes = kitchen::slip(order, kitchen::variantOf(order));
    } catch (const std::exception& e) {
      printing.fail("order " + std::to_string(i + 1) + " (no. " + std::to_string(order.orderNo) +
                    "): " + e.what());
      continue;
    }
    co_await printing.send(key, std::move(target), std::move(bytes), escpos::CloseRule::afterBothSucceed);
  }
}
