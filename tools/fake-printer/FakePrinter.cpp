#include "FakePrinter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace fakeprinter {

namespace {

// Closes the connection with a reset (RST) instead of the orderly close.
void resetConnection(QTcpSocket* s) {
  const linger hard{1, 0};
  ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  s->abort();
}

// A TCP socket listening on 127.0.0.1 on a port the system gives, with
// `backlog` and (when above 0) a receive buffer of `receiveBuffer` bytes that
// the connections it completes inherit; -1 when it cannot listen. `addr`
// answers its address.
int loopbackListener(int backlog, int receiveBuffer, sockaddr_in& addr) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  addr = sockaddr_in{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

namespace {

// Bytes that end with a cut command (GS V n): the end of a slip.
bool endsWithCut(const QByteArray& data) {
  const qsizetype n = data.size();
  return n >= 3 && data[n - 3] == '\x1D' && data[n - 2] == 'V';
}

}  // namespace

FakePrinter::FakePrinter() {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
      const std::size_t index = connections_.size();
      connections_.push_back({});
      const Mode mode = mode_;
      const int limit = mode_ == Mode::resetAtOnce || mode_ == Mode::stallThenReset ? 0 : limit_;
      const bool holdsBack = mode != Mode::take && mode != Mode::closeAfterCut;
      // Reads no further than it takes: the rest stays with the system, and
      // what the small window does not hold stays unacknowledged.
      if (holdsBack) s->setReadBufferSize(std::max(1, limit));
      auto breakOff = [this, s, index](bool reset) {
        Connection& c = connections_[index];
        c.closed = true;
        c.reset = reset;
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        if (reset)
          resetConnection(s);
        else
          s->close();
        s->deleteLater();
      };
      // Takes what arrived; a printer that fails mid-receive keeps `limit`
      // bytes and breaks the connection off.
      auto take = [this, s, index, mode, limit, breakOff] {
        Connection& c = connections_[index];
        if (c.closed) return;
        if (mode == Mode::stallThenReset) return;  // reads nothing
        if (mode == Mode::resetAtOnce) {
          breakOff(true);
          return;
        }
        c.data += s->read(mode == Mode::take || mode == Mode::closeAfterCut
                              ? s->bytesAvailable()
                              : std::max<qint64>(0, limit - c.data.size()));
        if (mode == Mode::take) return;
        if (mode == Mode::closeAfterCut) {
          if (endsWithCut(c.data)) breakOff(false);
          return;
        }
        if (c.data.size() < limit) return;
        breakOff(mode == Mode::resetAfter);
      };
      QObject::connect(s, &QTcpSocket::readyRead, s, take);
      QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, index, take] {
        take();
        connections_[index].closed = true;
        s->deleteLater();
      });
      if (mode == Mode::stallThenReset)
        QTimer::singleShot(stall_, s, [breakOff, this, index] {
          if (!connections_[index].closed) breakOff(true);
        });
    }
  });
}

void FakePrinter::setMode(Mode mode, int bytes, std::chrono::milliseconds stall) {
  mode_ = mode;
  limit_ = bytes;
  stall_ = stall;
  // The window of the connections to come is set by the listening socket.
  if (!server_.isListening()) return;
  const bool holdsBack = mode != Mode::take && mode != Mode::closeAfterCut;
  const int size = holdsBack ? 1 : 4 * 1024 * 1024;  // the system rounds up to its least, or down to its most
  ::setsockopt(int(server_.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

std::size_t FakePrinter::wholeSlips() const {
  return std::size_t(std::count_if(connections_.begin(), connections_.end(),
                                   [](const Connection& c) { return endsWithCut(c.data); }));
}

FakePrinter::~FakePrinter() {
  // Connections the client has not closed yet end with the server, after the
  // records their handlers write to are gone: cut the handlers first.
  for (QTcpSocket* s : server_.findChildren<QTcpSocket*>()) QObject::disconnect(s, nullptr, nullptr, nullptr);
  stop();
}

bool FakePrinter::listen(quint16 port) {
  return server_.listen(QHostAddress::LocalHost, port);
}

quint16 FakePrinter::port() const {
  return server_.serverPort();
}

void FakePrinter::stop() {
  server_.close();
}

QByteArray FakePrinter::received() const {
  QByteArray all;
  for (const Connection& c : connections_) all += c.data;
  return all;
}

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
  return true;
}

void spinFor(std::chrono::milliseconds time) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < time.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

quint16 closedPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

BlackholePort::BlackholePort() {
  sockaddr_in addr{};
  listener_ = loopbackListener(0, 0, addr);
  if (listener_ < 0) return;
  // Fill the accept queue; further connection requests are dropped unanswered.
  for (int i = 0; i < 3; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers_.push_back(fd);
  }
  ::usleep(20000);
  port_ = ntohs(addr.sin_port);
}

BlackholePort::~BlackholePort() {
  for (int fd : fillers_) ::close(fd);
  if (listener_ >= 0) ::close(listener_);
}

StalledPrinter::StalledPrinter() {
  sockaddr_in addr{};
  listener_ = loopbackListener(8, 1024, addr);  // a small buffer: the stall comes soon
  if (listener_ < 0) return;
  port_ = ntohs(addr.sin_port);
}

StalledPrinter::~StalledPrinter() {
  if (listener_ >= 0) ::close(listener_);
}

}  // namespace fakeprinter
