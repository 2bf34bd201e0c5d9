#include "platform/escpos/PrinterConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>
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
  watch_.reset();
  releaseSocket();
}

void TcpPrinterConnection::releaseSocket() {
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
  if (generation_ != gen || !isOpen()) co_return false;
  watch_ = std::make_unique<SendQueueWatch>(std::intptr_t(sock->socketDescriptor()));
  written_ = 0;
  co_return true;
}

QCoro::Task<bool> TcpPrinterConnection::send(Bytes bytes, std::function<void()> onDelivered, bool finish) {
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

  // The send ends when the printer acknowledged every byte and then closed
  // cleanly or let the settle time pass without a reset (success), or when
  // it reset the connection, the connection broke before every byte was
  // acknowledged, or the printer took nothing more for the write time-out
  // (failure). The watch holds the socket of its own, so it still tells what
  // was acknowledged and how the connection ended when the printer's reset
  // or close made the socket let go of its own. A slip that is the
  // connection's last is handed to the watch once the socket handed every
  // byte on: the watch half-closes the connection and is its only reader, so
  // that it reads the printer's close or reset itself.
  struct Wait {
    bool handedOn = false;    // every byte handed to the system
    bool acked = false;       // every byte acknowledged by the printer
    bool windowOver = false;  // the settle time after that passed
    bool broken = false;      // the socket saw the connection end or fail
    bool ending = false;
    std::unique_ptr<SendQueueWatch> own;  // the connection, taken over from the socket
    QSocketNotifier* notifier = nullptr;
    TaskRunner::TaskId window = 0;
  };
  auto wait = std::make_shared<Wait>();
  const Completion outcome;
  const std::int64_t target = written_;
  SendQueueWatch* watch = watch_.get();
  const bool canTell = watch && watch->unacknowledged(target).has_value();
  // This send's signal links, poll timer and notifier, cut when it ends.
  auto* mine = new QObject();
  auto* poll = new QTimer(mine);
  poll->setInterval(5);
  const std::weak_ptr<Wait> weak = wait;
  // Inside a signal of the socket, the notifier or the poll timer, which the
  // send may delete when it goes on, it goes on from the event loop; from
  // the app's task runner at once.
  auto end = [wait, outcome, poll](bool ok, bool inSignal) {
    if (wait->ending) return;
    wait->ending = true;
    poll->stop();
    if (wait->notifier) wait->notifier->setEnabled(false);
    if (!inSignal) {
      outcome.finish(ok);
      return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [outcome, ok] { outcome.finish(ok); }, Qt::QueuedConnection);
  };
  std::shared_ptr<std::function<void(bool)>> check = std::make_shared<std::function<void(bool)>>();
  auto startWindow = [this, weak, check] {
    auto w = weak.lock();
    if (!w) return;
    if (settle_.count() <= 0) {
      w->windowOver = true;
      return;
    }
    w->window = runner().post(settle_, [weak, check] {
      if (auto w2 = weak.lock()) {
        w2->window = 0;
        w2->windowOver = true;
        if (*check) (*check)(false);
      }
    });
  };
  auto takeOver = [this, wait, sock, mine, check] {
    wait->own = std::move(watch_);
    QObject::disconnect(sock, nullptr, mine, nullptr);
    releaseSocket();
    if (!wait->own->finishSending()) return;  // a reset is on its way: the read tells
    wait->notifier = new QSocketNotifier(qintptr(wait->own->handle()), QSocketNotifier::Read, mine);
    QObject::connect(wait->notifier, &QSocketNotifier::activated, mine, [check] { (*check)(true); });
  };
  *check = [this, gen, wait, target, canTell, watch, sock, finish, poll, onDelivered, end, startWindow,
            takeOver, mine, check = std::weak_ptr<std::function<void(bool)>>(check)](bool inSignal) {
    if (wait->ending) return;
    if (!wait->own && generation_ != gen) {
      // Closed meanwhile by someone else: what was acknowledged before counts.
      end(wait->acked, inSignal);
      return;
    }
    if (!wait->handedOn) {
      if (sock->bytesToWrite() > 0) {
        if (wait->broken) end(false, inSignal);  // broken with bytes still here
        return;
      }
      wait->handedOn = true;
      // Where the socket already saw the printer end the connection, it has
      // read how (a reset it read leaves nothing to read again): the
      // connection's state tells it then. The socket is let go of from the
      // event loop, never inside one of its own signals.
      if (finish && canTell && !wait->broken) {
        QMetaObject::invokeMethod(
            mine,
            [wait, takeOver, self = check.lock()] {
              if (wait->ending || wait->own || !self || !*self) return;
              if (!wait->broken) takeOver();
              (*self)(true);
            },
            Qt::QueuedConnection);
      }
      if (!canTell) startWindow();  // nothing to ask: the window counts from here
    }
    SendQueueWatch* w = wait->own ? wait->own.get() : watch;
    std::optional<PeerEnd> heard;
    if (canTell) heard = wait->own ? w->readEnd() : w->endByState();
    if (heard == PeerEnd::reset) {
      error_ = "the printer reset the connection: it threw away what it had not read";
      end(false, inSignal);
      return;
    }
    if (!wait->acked) {
      if (canTell) {
        const auto left = w->unacknowledged(target);
        wait->acked = left && *left == 0;
      } else {
        // The slip counts as taken when it settled unbroken.
        wait->acked = wait->windowOver && !wait->broken;
      }
      if (wait->acked) {
        if (onDelivered) onDelivered();
        if (canTell) startWindow();
      }
    }
    if (!canTell && wait->broken && !wait->acked) {
      end(false, inSignal);
      return;
    }
    if (wait->acked && (heard == PeerEnd::closed || wait->windowOver || (!canTell && wait->broken))) {
      end(true, inSignal);
      return;
    }
    if (wait->acked && !wait->own) poll->stop();  // the socket's signals tell the rest
    // A close with bytes unacknowledged: the reset they bring is asked for
    // by the poll, not by a notifier that the end of the data keeps ringing.
    if (heard == PeerEnd::closed && wait->notifier) {
      wait->notifier->setEnabled(false);
      if (!poll->isActive()) poll->start();
    }
  };
  QObject::connect(poll, &QTimer::timeout, mine, [check] { (*check)(true); });
  QObject::connect(sock, &QAbstractSocket::bytesWritten, mine, [check](qint64) { (*check)(true); });
  QObject::connect(
      sock, &QAbstractSocket::errorOccurred, mine, [this, wait, check, sock](QAbstractSocket::SocketError e) {
        if (wait->broken || wait->ending) return;
        error_ = e == QAbstractSocket::RemoteHostClosedError
                     ? std::string("the printer closed the connection")
                     : "the printer broke off the connection: " + sock->errorString().toStdString();
        wait->broken = true;
        (*check)(true);
      });
  QObject::connect(sock, &QAbstractSocket::disconnected, mine, [this, wait, check] {
    if (wait->broken || wait->ending) return;
    error_ = "the printer closed the connection";
    wait->broken = true;
    (*check)(true);
  });
  outcome.expireAfter(runner(), writeTimeout_ + settle_,
                      [this] { error_ = "the printer does not take the data"; });
  poll->start();
  (*check)(false);
  const bool ok = co_await outcome;
  if (wait->window) runner().cancel(wait->window);
  delete mine;  // the poll, the notifier and the links of this send
  *check = nullptr;
  if (wait->own) {
    wait->own.reset();  // the connection was this slip's: the system ends it
    co_return ok;
  }
  if (generation_ != gen) co_return ok;  // closed meanwhile by someone else
  if (!ok) {
    drop();
    co_return false;
  }
  if (wait->broken || (watch_ && watch_->endByState() == PeerEnd::closed))
    drop();  // taken whole, then the printer closed: nothing to keep open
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
  if (!co_await link.send(std::move(bytes), {}, true)) co_return RawSendResult{false, link.lastError()};
  link.disconnect();
  co_return RawSendResult{true, {}};
}

}  // namespace escpos
