#include "platform/escpos/PrinterManager.h"

escpos::PrinterManager printerManager;

namespace escpos {

PrinterManager::PrinterManager(TaskRunner* runner) : runner_(runner), tcp_(runner) {
  tail_.finish(true);
}

TaskRunner& PrinterManager::runner() const {
  return runner_ ? *runner_ : TaskRunner::instance();
}

QCoro::Task<bool> PrinterManager::connect(const PrinterTarget& target) {
  if (target.kind == ConnectionKind::network)
    co_return co_await tcp_.connect(target.host, target.port, target.connectTimeout);
  co_return co_await usb_.connect(target.deviceName);
}

QCoro::Task<bool> PrinterManager::connectTcp(std::string host, int port, std::chrono::milliseconds timeout) {
  co_return co_await tcp_.connect(std::move(host), port, timeout);
}

QCoro::Task<bool> PrinterManager::connectUsb(std::string deviceName) {
  co_return co_await usb_.connect(std::move(deviceName));
}

QCoro::Task<bool> PrinterManager::send(ConnectionKind kind, Bytes bytes, std::function<void()> onDelivered) {
  if (kind == ConnectionKind::network) co_return co_await tcp_.send(std::move(bytes), std::move(onDelivered));
  co_return co_await usb_.send(std::move(bytes), std::move(onDelivered));
}

bool PrinterManager::disconnect(ConnectionKind kind) {
  return kind == ConnectionKind::network ? tcp_.disconnect() : usb_.disconnect();
}

const std::string& PrinterManager::lastError(ConnectionKind kind) const {
  return kind == ConnectionKind::network ? tcp_.lastError() : usb_.lastError();
}

QCoro::Task<DeliveryOutcome> PrinterManager::deliver(PrinterTarget target, Bytes bytes, CloseRule close,
                                                     std::function<void()> onDelivered) {
  // Wait for the slips handed in before this one.
  const Completion before = tail_;
  const Completion mine;
  tail_ = mine;
  ++queued_;
  if (!before.done()) co_await before;
  DeliveryOutcome out;
  try {
    out = co_await deliverNow(std::move(target), std::move(bytes), close, std::move(onDelivered));
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  --queued_;
  mine.finish(true);  // the next slip's turn
  co_return out;
}

QCoro::Task<DeliveryOutcome> PrinterManager::deliverNow(PrinterTarget target, Bytes bytes, CloseRule close,
                                                        std::function<void()> onDelivered) {
  if (tcp_.isOpen()) {
    co_await runner().delay(grace_);
    disconnect(target.kind);
  }
  DeliveryOutcome out;
  out.connected = co_await connect(target);
  if (!out.connected) out.error = lastError(target.kind);
  // A slip sent over a connect that failed reaches nobody: it is never taken.
  std::function<void()> hook;
  if (out.connected) hook = std::move(onDelivered);
  // A slip that is closed after it is the connection's last: the printer
  // sees the end of the data and answers at once.
  const bool last = close != CloseRule::keepOpen;
  if (target.kind == ConnectionKind::network)
    out.sent = co_await tcp_.send(std::move(bytes), std::move(hook), last);
  else
    out.sent = co_await usb_.send(std::move(bytes), std::move(hook));
  if (!out.sent && out.error.empty()) out.error = lastError(target.kind);
  if ((close == CloseRule::afterConnect && out.connected) ||
      (close == CloseRule::afterBothSucceed && out.ok()))
    disconnect(target.kind);
  co_return out;
}

Bytes openDrawerSlip(Generator& generator) {
  Bytes out = generator.beep(1, 1);
  out += generator.drawer(DrawerPin::pin2);
  out += generator.drawer(DrawerPin::pin5);
  return out;
}

}  // namespace escpos
