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
  co_return generation_ == gen&& isOpen();
}

QCoro::Task<bool> TcpPrinterConnection::send(Bytes bytes) {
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
  if (sock->bytesToWrite() > 0) {
    const Completion flushed;
    QObject::connect(sock, &QAbstractSocket::bytesWritten, links_, [flushed, sock](qint64) {
      if (sock->bytesToWrite() == 0) flushed.finish(true);
    });
    QObject::connect(sock, &QAbstractSocket::errorOccurred, links_,
                     [this, flushed, sock](QAbstractSocket::SocketError) {
                       error_ = sock->errorString().toStdString();
                       flushed.finish(false);
                     });
    QObject::connect(sock, &QAbstractSocket::disconnected, links_, [this, flushed] {
      error_ = "the printer closed the connection";
      flushed.finish(false);
    });
    flushed.expireAfter(runner(), writeTimeout_, [this] { error_ = "the printer does not take the data"; });
    const bool ok = co_await flushed;
    if (generation_ != gen) {
      // Closed meanwhile by someone else; what was written before still went.
      if (!ok) co_return false;
    } else if (!ok) {
      drop();
      co_return false;
    }
  }
  if (generation_ != gen) co_return true;  // closed meanwhile by someone else after the bytes went
  // The printer answers nothing, so the only sign that it did not take the
  // slip whole is a reset or close from its side: watch for one until the
  // slip has settled. The connection is then dropped and the send fails.
  if (sock->state() != QAbstractSocket::ConnectedState) {
    error_ = "the printer closed the connection";
    drop();
    co_return false;
  }
  if (settle_.count() > 0) {
    const Completion settled;
    QObject::connect(sock, &QAbstractSocket::errorOccurred, links_,
                     [this, settled, sock](QAbstractSocket::SocketError) {
                       if (settled.done()) return;
                       error_ = "the printer broke off the connection: " + sock->errorString().toStdString();
                       settled.finish(false);
                     });
    QObject::connect(sock, &QAbstractSocket::disconnected, links_, [this, settled] {
      if (settled.done()) return;
      error_ = "the printer closed the connection";
      settled.finish(false);
    });
    settled.expireAfter(runner(), settle_, {}, true);
    const bool ok = co_await settled;
    if (!ok) {
      if (generation_ == gen) drop();
      co_return false;
    }
    if (generation_ == gen && sock->state() != QAbstractSocket::ConnectedState) {
      error_ = "the printer closed the connection";
      drop();
      co_return false;
    }
  }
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

QCoro::Task<bool> UsbPrinterConnection::send(Bytes bytes) {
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
