// The app's one printer connection manager, `printerManager`: at most one
// network connection and one USB connection at a time, shared by every slip
// the app prints. Slips are built completely first and then handed over in
// one piece.
//
// One print queue per process, in one lane per printer (a network printer
// by host and port; the USB printers share one): a lane sends one slip at a time,
// each to completion on a connection of the lane's own, in the order they
// were handed in, and lanes of different printers go at their own pace, so
// that a slow printer holds no slip to another. A slip never closes or
// writes into a connection that another slip is still using.
//
// The sending sequence that every slip follows (deliver):
//   1. a network connection left open by an earlier slip to the same printer
//      is closed after a 200 ms pause;
//   2. connect: network with host, port and the connect time-out, or USB
//      with the printer's name;
//   3. send all bytes in one call, whatever the connect gave;
//   4. close as the slip's rule says.
// A network send succeeds once the printer acknowledged every byte and did
// not reset the connection within the settle time (one second) after that: a
// reset means the printer threw away bytes it had not read. A slip that is
// closed after it half-closes the connection after its last byte, so that a
// printer that closes when the data ends answers at once; its clean close
// ends the wait. A reset or close before the last acknowledgement fails it.
#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/escpos/Generator.h"
#include "platform/escpos/PrinterConnection.h"

namespace escpos {

// Where a slip goes.
struct PrinterTarget {
  ConnectionKind kind = ConnectionKind::network;
  std::string host;        // network
  int port = 0;            // network
  std::string deviceName;  // USB: the printer's name as the system lists it
  std::chrono::milliseconds connectTimeout{5000};
};

// When the sending sequence closes the connection after sending.
enum class CloseRule {
  keepOpen,          // the next slip's step 1 closes it
  afterConnect,      // whenever the connect succeeded
  afterBothSucceed,  // only when connect and send both succeeded
};

struct DeliveryOutcome {
  bool connected = false;
  bool sent = false;
  std::string error;  // empty when both succeeded
  bool ok() const { return connected && sent; }
};

class PrinterManager {
 public:
  explicit PrinterManager(TaskRunner* runner = nullptr);

  // Whether a network connection is open (the one of connectTcp, or one a
  // slip left open).
  bool tcpConnected() const;

  QCoro::Task<bool> connect(const PrinterTarget& target);
  QCoro::Task<bool> connectTcp(std::string host, int port, std::chrono::milliseconds timeout);
  QCoro::Task<bool> connectUsb(std::string deviceName);
  QCoro::Task<bool> send(ConnectionKind kind, Bytes bytes, std::function<void()> onDelivered = {});
  // Closes that kind's connections (network: also those slips left open).
  bool disconnect(ConnectionKind kind);
  const std::string& lastError(ConnectionKind kind) const;

  // The sending sequence above, in the process's print queue. `onDelivered`
  // runs at the moment the printer's network stack acknowledged the last
  // byte, before the send answers (a caller that keeps what was printed
  // keeps it there, and takes it out again when the send then fails: the
  // printer reset the connection within the settle time).
  QCoro::Task<DeliveryOutcome> deliver(PrinterTarget target, Bytes bytes, CloseRule close,
                                       std::function<void()> onDelivered = {});
  // Slips waiting for their turn or being sent, in all lanes.
  int queued() const { return queued_; }

  // The pause before a connection left open is closed.
  void setReleaseGrace(std::chrono::milliseconds t) { grace_ = t; }
  // The connection of connectTcp and send; its settle time and write
  // time-out hold for the lanes' connections too.
  TcpPrinterConnection& tcp() { return tcp_; }
  UsbPrinterConnection& usb() { return usb_; }

 private:
  TaskRunner& runner() const;
  struct Lane {
    explicit Lane(TaskRunner* runner) : tcp(runner) { tail.finish(true); }
    TcpPrinterConnection tcp;
    Completion tail;  // finished when the last slip handed in is through
    int queued = 0;
  };
  QCoro::Task<DeliveryOutcome> deliverNow(Lane& lane, PrinterTarget target, Bytes bytes, CloseRule close,
                                          std::function<void()> onDelivered);
  TaskRunner* runner_;
  TcpPrinterConnection tcp_;
  UsbPrinterConnection usb_;
  std::chrono::milliseconds grace_{200};
  std::map<std::string, std::unique_ptr<Lane>> lanes_;
  int queued_ = 0;
};

// The drawer pulse: one beep of 50 ms, then pulses on pin 2 and on pin 5.
Bytes openDrawerSlip(Generator& generator);

}  // namespace escpos

// The process-wide manager.
extern escpos::PrinterManager printerManager;
