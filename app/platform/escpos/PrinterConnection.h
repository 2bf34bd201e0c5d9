// Connections to receipt printers: over the network (raw TCP, usually port
// 9100) and over USB by the printer's name through the host's thermal-printer
// plug-in. Both are used only through `printerManager` (PrinterManager.h),
// except for one-shot sends such as label printers (sendRaw).
//
// All of it runs on the UI thread; waits are coroutines and time-outs run on
// the app's TaskRunner, so tests can drive them with a ManualClock.
#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/escpos/Completion.h"
#include "platform/escpos/Generator.h"
#include "platform/escpos/SendQueue.h"

class QTcpSocket;
class QObject;

namespace escpos {

enum class ConnectionKind { network, usb };

// "host:port": the part before the first colon is the host, the part after it
// a decimal port (1 to 65535). Nothing when the text is not of that form.
struct PrinterAddress {
  std::string host;
  int port = 0;
};
std::optional<PrinterAddress> splitAddress(std::string_view address);

class TcpPrinterConnection {
 public:
  // `runner` carries the time-outs and pauses; nullptr means
  // TaskRunner::instance() at the time of each call.
  explicit TcpPrinterConnection(TaskRunner* runner = nullptr);
  ~TcpPrinterConnection();
  TcpPrinterConnection(const TcpPrinterConnection&) = delete;
  TcpPrinterConnection& operator=(const TcpPrinterConnection&) = delete;

  bool isOpen() const;
  // True when a connection is open. With a connection to the same host and
  // port already open it answers true at once and keeps it; one open to
  // another printer is closed first, so bytes never go to the wrong printer.
  // While another connect to the same printer is under way it waits for that
  // one's outcome. Fails on refusal, an unknown host or when `timeout` passes
  // first.
  QCoro::Task<bool> connect(std::string host, int port, std::chrono::milliseconds timeout);
  // Writes all bytes and answers whether the printer took them: true once
  // every byte was acknowledged by the printer (the socket's send queue is
  // empty, SendQueue.h) and the printer did not reset the connection within
  // the settle time after that. A reset means the printer threw away bytes
  // it had not read; a clean close means it read them all. The answer comes
  // as soon as it is known: at the printer's clean close, at its reset, or
  // when the settle time passed with nothing heard.
  //
  // With `finish` the slip is the connection's last: after the last byte
  // the connection is half-closed, so that a printer that waits for the end
  // of the data answers at once, and the connection is done afterwards
  // (isOpen() is false). Without it the connection stays open for more.
  //
  // `onDelivered` runs at the moment the last byte is acknowledged, before
  // the answer (a reset within the settle time may still fail the send).
  // False when no connection is open, writing fails, the printer reset the
  // connection, or closed it before it acknowledged every byte, or did not
  // take them within the write time-out; the connection is then dropped.
  // Where the system cannot tell what was acknowledged, any reset or close
  // before the slip settled fails it.
  QCoro::Task<bool> send(Bytes bytes, std::function<void()> onDelivered = {}, bool finish = false);
  // Closes the connection (data already written still goes out). True.
  bool disconnect();

  // Why the last connect or send failed.
  const std::string& lastError() const { return error_; }

  void setSettleTime(std::chrono::milliseconds t) { settle_ = t; }
  void setWriteTimeout(std::chrono::milliseconds t) { writeTimeout_ = t; }
  std::chrono::milliseconds settleTime() const { return settle_; }
  std::chrono::milliseconds writeTimeout() const { return writeTimeout_; }

 private:
  TaskRunner& runner() const;
  void drop();
  void releaseSocket();

  TaskRunner* runner_;
  QTcpSocket* socket_ = nullptr;
  QObject* links_ = nullptr;  // receiver of our socket signals; deleting it cuts them
  std::uint64_t generation_ = 0;
  std::optional<Completion> pendingConnect_;
  std::string peer_;                       // "host:port" of the open or opening connection
  std::unique_ptr<SendQueueWatch> watch_;  // the open connection's send queue
  std::int64_t written_ = 0;               // bytes handed to it since it connected
  std::string error_;
  std::chrono::milliseconds settle_{1000};
  std::chrono::milliseconds writeTimeout_{30000};
};

// What the USB connection needs of the host: whether a printer of that name
// exists, and one raw print job to it.
class UsbPrinterPort {
 public:
  struct Result {
    bool ok = false;
    std::string error;
  };
  virtual ~UsbPrinterPort() = default;
  virtual QCoro::Task<Result> find(std::string printerName) = 0;
  virtual QCoro::Task<Result> print(std::string printerName, Bytes bytes) = 0;
};

// The host's "thermal_printer" plug-in: getPrinters and print.
class ChannelUsbPrinterPort final : public UsbPrinterPort {
 public:
  QCoro::Task<Result> find(std::string printerName) override;
  QCoro::Task<Result> print(std::string printerName, Bytes bytes) override;
};

class UsbPrinterConnection {
 public:
  explicit UsbPrinterConnection(
      std::shared_ptr<UsbPrinterPort> port = std::make_shared<ChannelUsbPrinterPort>());

  bool isOpen() const { return printer_.has_value(); }
  const std::optional<std::string>& printerName() const { return printer_; }
  // True when the host knows a printer of that name.
  QCoro::Task<bool> connect(std::string printerName);
  // One raw job with all bytes; false when not connected or the job failed
  // (the connection is then dropped). `onDelivered` runs when the job was
  // taken.
  QCoro::Task<bool> send(Bytes bytes, std::function<void()> onDelivered = {});
  bool disconnect();

  const std::string& lastError() const { return error_; }
  void setPort(std::shared_ptr<UsbPrinterPort> port) { port_ = std::move(port); }

 private:
  std::shared_ptr<UsbPrinterPort> port_;
  std::optional<std::string> printer_;
  std::string error_;
};

// One-shot send: connect within `timeout`, write everything, wait until it is
// handed on, close. Used for printers that are not held by printerManager
// (label printers).
struct RawSendResult {
  bool ok = false;
  std::string error;
};
QCoro::Task<RawSendResult> sendRaw(std::string host, int port, Bytes bytes, std::chrono::milliseconds timeout,
                                   TaskRunner* runner = nullptr);

}  // namespace escpos
