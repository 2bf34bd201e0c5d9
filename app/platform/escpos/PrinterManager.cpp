/*
 * Sends slips to receipt printers, one at a time per printer and side by side for different
 * printers. Each delivery picks a lane by the printer's key, waits for the slip ahead of it there,
 * runs the connect, send and close sequence, then lets the next one go. Network lanes each own a
 * connection, while USB deliveries share the one that the direct calls use too. The direct connect
 * and send calls go past the lanes and do not queue.
 */
#include "platform/escpos/PrinterManager.h"

escpos::PrinterManager printerManager;

namespace escpos {

PrinterManager::PrinterManager(TaskRunner* runner) : runner_(runner), tcp_(runner) {}

bool PrinterManager::tcpConnected() const {
  if (tcp_.isOpen()) return true;
  for (const auto& [key, lane] : lanes_)
    if (lane->tcp.isOpen()) return true;
  return false;
}

// Looked up at each use: the global manager is built during static initialisation without a
// runner.
TaskRunner& PrinterManager::runner() const {
  return runner_ ? *runner_ : TaskRunner::instance();
}

// The target's fields are read before the first suspension; reading them after a co_await would
// need the caller's object to be still alive.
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
  if (kind != ConnectionKind::network) return usb_.disconnect();
  for (auto& [key, lane] : lanes_) lane->tcp.disconnect();
  return tcp_.disconnect();
}

// For the network this covers only the direct connection; a lane's error comes back in its
// DeliveryOutcome.
const std::string& PrinterManager::lastError(ConnectionKind kind) const {
  return kind == ConnectionKind::network ? tcp_.lastError() : usb_.lastError();
}

QCoro::Task<DeliveryOutcome> PrinterManager::deliver(PrinterTarget target, Bytes bytes, CloseRule close,
                                                     std::function<void()> onDelivered) {
  const std::string key = target.kind == ConnectionKind::network
                              ? "tcp " + target.host + ":" + std::to_string(target.port)
                              : std::string("usb");  // one USB connection: one lane
  std::unique_ptr<Lane>& slot = lanes_[key];
  if (!slot) slot = std::make_unique<Lane>(runner_);
  Lane& lane = *slot;  // lanes live as long as the manager
  // Wait for the slips handed in to this printer before this one.
  const Completion before = lane.tail;
  // Reading the old tail and putting this one in its place happen without a suspension between
  // them, which fixes the order: with slips A, B and C, B waits for A's completion and C for B's.
  const Completion mine;
  lane.tail = mine;
  ++queued_;
  ++lane.queued;
  if (!before.done()) co_await before;
  DeliveryOutcome out;
  // An exception must not skip the lines below, or every later slip in this lane would wait
  // forever. It leaves connected and sent false.
  try {
    out = co_await deliverNow(lane, std::move(target), std::move(bytes), close, std::move(onDelivered));
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  --queued_;
  --lane.queued;
  mine.finish(true);  // the next slip's turn
  co_return out;
}

QCoro::Task<DeliveryOutcome> PrinterManager::deliverNow(Lane& lane, PrinterTarget target, Bytes bytes,
                                                        CloseRule close, std::function<void()> onDelivered) {
  DeliveryOutcome out;
  // A slip that finds no connection made fails its send (the rule of step 3).
  std::function<void()> hook;
  if (target.kind == ConnectionKind::network) {
    TcpPrinterConnection& tcp = lane.tcp;
    tcp.setSettleTime(tcp_.settleTime());
    tcp.setWriteTimeout(tcp_.writeTimeout());
    // Without this close, connect would find the same host and port open and keep the old
    // connection.
    if (tcp.isOpen()) {
      co_await runner().delay(grace_);
      tcp.disconnect();
    }
    out.connected = co_await tcp.connect(target.host, target.port, target.connectTimeout);
    if (!out.connected) out.error = tcp.lastError();
    // A slip sent over a connect that failed reaches nobody: it is never taken.
    if (out.connected) hook = std::move(onDelivered);
    // A slip that is closed after it is the connection's last: the printer
    // sees the end of the data and answers at once.
    out.sent = co_await tcp.send(std::move(bytes), std::move(hook), close != CloseRule::keepOpen);
    // A connect error stays, as the first cause; the send's error fills in only when the connect
    // worked.
    if (!out.sent && out.error.empty()) out.error = tcp.lastError();
    if ((close == CloseRule::afterConnect && out.connected) ||
        (close == CloseRule::afterBothSucceed && out.ok()))
      tcp.disconnect();
    co_return out;
  }
  // No pause or close comes first here, unlike the network branch.
  out.connected = co_await usb_.connect(target.deviceName);
  if (!out.connected) out.error = usb_.lastError();
  if (out.connected) hook = std::move(onDelivered);
  out.sent = co_await usb_.send(std::move(bytes), std::move(hook));
  if (!out.sent && out.error.empty()) out.error = usb_.lastError();
  if ((close == CloseRule::afterConnect && out.connected) ||
      (close == CloseRule::afterBothSucceed && out.ok()))
    usb_.disconnect();
  co_return out;
}

// Pulses both pins in one slip, so a drawer wired to either one gets its pulse.
Bytes openDrawerSlip(Generator& generator) {
  Bytes out = generator.beep(1, 1);
  out += generator.drawer(DrawerPin::pin2);
  out += generator.drawer(DrawerPin::pin5);
  return out;
}

}  // namespace escpos
