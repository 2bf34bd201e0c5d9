#include "platform/escpos/PrinterConnection.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <charconv>

#include "platform/channels/Channels.h"

namespace escpos {

std::optional<PrinterAddress> splitAddress(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view portText = address.substr(colon + 1);
  int port = 0;
  const auto res = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (portText.empty() || res.ec != std::errc() || res.ptr != portText.data() + portText.size() || port < 1 ||
      port > 65535)
    return std::nullopt;
  return PrinterAddress{std::string(address.substr(0, colon)), port};
}

// --- TCP ---------------------------------------------------------------------

TcpPrinterConnection::TcpPrinterConnection(TaskRunner* runner) : runner_(runner) {}

TcpPrinterConnection::~TcpPrinterConnection() {
  if (pendingConnect_) pendingConnect_->abandon();
  if (!QCoreApplication::instance()) return;  // process exit: the system closes the socket
  drop();
}

TaskRunner& TcpPrinterConnection::runner() const {
  return runner_ ? *runner_ : TaskRunner::instance();
}

bool TcpPrinterConnection::isOpen() const {
  return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void TcpPrinterConnection::drop() {
  if (!socket_) return;
  ++generation_;
  delete links_;
  links_ = nullptr;
  QTcpSocket* s = socket_;
  socket_ = nullptr;
  watch_.reset();
  s->abort();
  s->deleteLater();
}

QCoro::Task<bool> TcpPrinterConnection::connect(std::string host, int port,
                                                std::chrono::milliseconds timeout) {
  const std::string peer = host + ":" + std::to_string(port);
  if (peer_ != peer) {
    disconnect();  // another printer's connection is never reused
  } else {
    if (isOpen()) co_return true;
    if (pendingConnect_) {
      const Completion other = *pendingConnect_;
      co_return co_await other;
    }
  }
  drop();  // a socket that lost its connection
  peer_ = peer;
  if (host.empty() || port < 1 || port > 65535) {
    error_ = "invalid printer address " + host + ":" + std::to_string(port);
    co_return false;
  }
  auto* sock = new QTcpSocket();
  socket_ = sock;
  links_ = new QObject(sock);
  const std::uint64_t gen = ++generation_;
  const Completion done;
  pendingConnect_ = done;
  QObject::connect(sock, &QAbstractSocket::connected, links_, [done] { done.finish(true); });
  QObject::connect(sock, &QAbstractSocket::errorOccurred, links_,
                   [this, done, sock](QAbstractSocket::SocketError) {
                     error_ = sock->errorString().toStdString();
                     done.finish(false);
                   });
  done.expireAfter(runner(), timeout, [this, host, port, timeout] {
    error_ = "connection to " + host + ":" + std::to_string(port) + " timed out after " +
             std::to_string(timeout.count()) + " ms";
  });
  sock->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
  const bool ok = co_await done;
  if (generation_ == gen) pendingConnect_.reset();
  if (!ok) {
    if (generation_ == gen) drop();
    co_return false;
  }
  if (generation_ != gen || !isOpen()) co_return false;
  watch_ = std::make_unique<SendQueueWatch>(std::intptr_t(sock->socketDescriptor()));
  written_ = 0;
  co_return true;
}

QCoro::Task<bool> TcpPrinterConnection::send(Bytes bytes, std::function<void()> onDelivered) {
  if (!isOpen()) {
    error_ = "no open printer connection";
    co_return false;
  }
  QTcpSocket* sock = socket_;
  const std::uint64_t gen = generation_;
  const qint64 size = static_cast<qint64>(bytes.size());
  if (sock->write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    error_ = sock->errorString().toStdString();
    drop();
    co_return false;
  }
  written_ += size;

  // The send ends when the printer acknowledged every byte and the slip has
  // settled (success), or when the connection broke first, or the printer
  // took nothing more for the write time-out (failure). The watch holds the
  // socket of its own, so it still tells what was acknowledged when the
  // printer's reset or close made the socket let go of its own.
  struct Wait {
    bool handedOn = false;
    bool settled = false;
    bool delivered = false;
    bool broken = false;
    bool ending = false;
  };
  auto wait = std::make_shared<Wait>();
  const Completion outcome;
  const std::int64_t target = written_;
  SendQueueWatch* watch = watch_.get();
  const bool canTell = watch && watch->unacknowledged(target).has_value();
  // This send's signal links and poll timer, cut when it ends.
  auto* mine = new QObject(links_);
  auto* poll = new QTimer(mine);
  poll->setInterval(5);
  // Inside a signal of the socket or the poll timer, which the send may
  // delete when it goes on, it goes on from the event loop; from the app's
  // task runner at once.
  auto end = [wait, outcome](bool ok, bool inSignal) {
    if (wait->ending) return;
    wait->ending = true;
    if (!inSignal) {
      outcome.finish(ok);
      return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [outcome, ok] { outcome.finish(ok); }, Qt::QueuedConnection);
  };
  auto check = [this, gen, wait, outcome, watch, target, canTell, sock, poll, onDelivered,
                end](bool inSignal = true) {
    if (outcome.done() || wait->ending) return;
    if (generation_ != gen) {
      // Closed meanwhile by someone else: what was acknowledged before counts.
      end(wait->delivered, inSignal);
      return;
    }
    if (!wait->handedOn && sock->bytesToWrite() == 0) wait->handedOn = true;
    if (!wait->delivered && wait->handedOn) {
      if (canTell) {
        const auto left = watch->unacknowledged(target);
        wait->delivered = left && *left == 0;
      } else {
        // Nothing to ask: the slip counts as taken when it settled unbroken.
        wait->delivered = wait->settled && !wait->broken;
      }
      if (wait->delivered) {
        poll->stop();
        if (onDelivered) onDelivered();
      }
    }
    if (wait->delivered && (wait->settled || wait->broken)) {
      end(true, inSignal);
    } else if (wait->broken) {
      end(false, inSignal);
    }
  };
  QObject::connect(poll, &QTimer::timeout, mine, [check] { check(); });
  QObject::connect(sock, &QAbstractSocket::bytesWritten, mine, [check](qint64) { check(); });
  QObject::connect(
      sock, &QAbstractSocket::errorOccurred, mine, [this, wait, check, sock](QAbstractSocket::SocketError e) {
        if (wait->broken || wait->ending) return;
        error_ = e == QAbstractSocket::RemoteHostClosedError
                     ? std::string("the printer closed the connection")
                     : "the printer broke off the connection: " + sock->errorString().toStdString();
        wait->broken = true;
        check();
      });
  QObject::connect(sock, &QAbstractSocket::disconnected, mine, [this, wait, check] {
    if (wait->broken || wait->ending) return;
    error_ = "the printer closed the connection";
    wait->broken = true;
    check();
  });
  // The settle time, then the write time-out, both counted from the write.
  const std::weak_ptr<Wait> weak = wait;
  TaskRunner::TaskId settleTimer = 0;
  if (settle_.count() > 0) {
    settleTimer = runner().post(settle_, [weak, check] {
      if (auto w = weak.lock()) {
        w->settled = true;
        check(false);
      }
    });
  } else {
    wait->settled = true;
  }
  outcome.expireAfter(runner(), std::max(writeTimeout_, settle_),
                      [this] { error_ = "the printer does not take the data"; });
  poll->start();
  check(false);
  const bool ok = co_await outcome;
  if (settleTimer) runner().cancel(settleTimer);
  if (generation_ != gen) co_return ok;  // closed meanwhile by someone else
  delete mine;
  if (!ok) {
    drop();
    co_return false;
  }
  if (wait->broken) drop();  // taken whole, then the printer let go: nothing to keep open
  co_return true;
}

bool TcpPrinterConnection::disconnect() {
  peer_.clear();
  if (pendingConnect_) {
    const Completion pending = *pendingConnect_;
    pendingConnect_.reset();
    error_ = "connection closed";
    pending.finish(false);
  }
  if (!socket_) return true;
  ++generation_;
  delete links_;
  links_ = nullptr;
  QTcpSocket* s = socket_;
  socket_ = nullptr;
  watch_.reset();
  if (s->state() == QAbstractSocket::UnconnectedState) {
    s->deleteLater();
    return true;
  }
  // Let written data go out, then free the socket; give up after a while.
  QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
  QTimer::singleShot(30000, s, [s] {
    s->abort();
    s->deleteLater();
  });
  s->disconnectFromHost();
  return true;
}

// --- USB ---------------------------------------------------------------------

QCoro::Task<UsbPrinterPort::Result> ChannelUsbPrinterPort::find(std::string printerName) {
  const ChannelResult r = co_await Channels::call(channel::kThermalPrinter, "getPrinters");
  if (!r.ok()) co_return Result{false, r.error.code + ": " + r.error.message};
  if (r.value.is_array()) {
    for (const auto& name : r.value)
      if (name.is_string() && name.get<std::string>() == printerName) co_return Result{true, {}};
  }
  co_return Result{false, "no printer named \"" + printerName + "\""};
}

QCoro::Task<UsbPrinterPort::Result> ChannelUsbPrinterPort::print(std::string printerName, Bytes bytes) {
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()))
                              .toBase64();
  rec::Json args{{"printerName", printerName}, {"data", data.toStdString()}};
  const ChannelResult r = co_await Channels::call(channel::kThermalPrinter, "print", std::move(args));
  if (!r.ok()) co_return Result{false, r.error.code + ": " + r.error.message};
  co_return Result{true, {}};
}

UsbPrinterConnection::UsbPrinterConnection(std::shared_ptr<UsbPrinterPort> port) : port_(std::move(port)) {}

QCoro::Task<bool> UsbPrinterConnection::connect(std::string printerName) {
  printer_.reset();
  if (printerName.empty()) {
    error_ = "no printer name";
    co_return false;
  }
  const auto port = port_;
  const UsbPrinterPort::Result r = co_await port->find(printerName);
  if (!r.ok) {
    error_ = r.error;
    co_return false;
  }
  printer_ = std::move(printerName);
  co_return true;
}

QCoro::Task<bool> UsbPrinterConnection::send(Bytes bytes, std::function<void()> onDelivered) {
  if (!printer_) {
    error_ = "no open printer connection";
    co_return false;
  }
  const auto port = port_;
  const UsbPrinterPort::Result r = co_await port->print(*printer_, std::move(bytes));
  if (!r.ok) {
    error_ = r.error;
    printer_.reset();
    co_return false;
  }
  if (onDelivered) onDelivered();
  co_return true;
}

bool UsbPrinterConnection::disconnect() {
  printer_.reset();
  return true;
}

// --- one-shot ----------------------------------------------------------------

QCoro::Task<RawSendResult> sendRaw(std::string host, int port, Bytes bytes, std::chrono::milliseconds timeout,
                                   TaskRunner* runner) {
  TcpPrinterConnection link(runner);
  link.setSettleTime(std::chrono::milliseconds(0));
  if (!co_await link.connect(host, port, timeout)) co_return RawSendResult{false, link.lastError()};
  if (!co_await link.send(std::move(bytes))) co_return RawSendResult{false, link.lastError()};
  link.disconnect();
  co_return RawSendResult{true, {}};
}

}  // namespace escpos
