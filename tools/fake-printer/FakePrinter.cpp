/*
 * Plays printers and ports on the loopback address that record, refuse, ignore or break off what a
 * client sends. FakePrinter works through Qt signals, so its handlers run only while events are
 * processed, as spinUntil and spinFor do. RecordingPrinter instead accepts and reads with poll on
 * its own thread and shares its records under a mutex. Both copy the mode when they take a
 * connection, so setMode affects later ones. HeldPort, BlackholePort and StalledPrinter need no
 * handlers: the state of their sockets alone gives the behaviour.
 */
#include "FakePrinter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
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
  // Lingering switched on with a time of zero turns the close into a reset. It must be set before
  // abort, which gives up the descriptor.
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
  // Set before listen, so that even the first connection inherits it.
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  addr = sockaddr_in{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then writes the chosen port into addr in network
  // byte order, hence the ntohs in the callers.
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
  // The last byte is the cut's argument and may have any value. One more byte after it, such as a
  // line feed, and the data no longer counts as ending with a cut.
  const qsizetype n = data.size();
  return n >= 3 && data[n - 3] == '\x1D' && data[n - 2] == 'V';
}

}  // namespace

FakePrinter::FakePrinter() {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
      // The handlers find their record by this index, which stays right as more connections are
      // added.
      const std::size_t index = connections_.size();
      connections_.push_back({});
      const Mode mode = mode_;
      // The modes that take no bytes get a limit of 0. The read buffer still gets at least 1,
      // because Qt takes a size of 0 to mean no limit.
      const int limit = mode_ == Mode::resetAtOnce || mode_ == Mode::stallThenReset ? 0 : limit_;
      const bool holdsBack = mode != Mode::take && mode != Mode::closeAfterCut;
      // Reads no further than it takes: the rest stays with the system, and
      // what the small window does not hold stays unacknowledged.
      if (holdsBack) s->setReadBufferSize(std::max(1, limit));
      // Marks the record and cuts the handlers before closing, so that the socket's own
      // disconnected signal does not start another take. The deletion is deferred because this
      // runs inside a handler of that socket.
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
        // With a limit of 100 and 60 bytes held, at most 40 more are read, so the record never
        // passes the limit.
        c.data += s->read(mode == Mode::take || mode == Mode::closeAfterCut
                              ? s->bytesAvailable()
                              : std::max<qint64>(0, limit - c.data.size()));
        if (mode == Mode::take) return;
        if (mode == Mode::closeAfterCut) {
          // Looks at everything gathered, not just the latest read, so a cut command split over
          // two reads is found too.
          if (endsWithCut(c.data)) breakOff(false);
          return;
        }
        if (c.data.size() < limit) return;
        breakOff(mode == Mode::resetAfter);
      };
      QObject::connect(s, &QTcpSocket::readyRead, s, take);
      QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, index, take] {
        // Bytes that came in just before the client left may still be buffered, so they are taken
        // before the record is closed.
        take();
        connections_[index].closed = true;
        s->deleteLater();
      });
      if (mode == Mode::stallThenReset)
        QTimer::singleShot(stall_, s, [breakOff, this, index] {
          // The connection may have ended while the timer ran; the timer itself goes with the
          // socket, its context object.
          if (!connections_[index].closed) breakOff(true);
        });
    }
  });
}

// Call it after listen for a mode that holds back: before that there is no socket whose window
// could be made small, and only the mode, limit and stall time are kept.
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

// Counts connections, not cuts: two slips sent over one connection count once.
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

// With port 0 the system picks a free one, which port() then answers.
bool FakePrinter::listen(quint16 port) {
  return server_.listen(QHostAddress::LocalHost, port);
}

quint16 FakePrinter::port() const {
  return server_.serverPort();
}

// Ends the listening only; connections already taken stay open and their records remain.
void FakePrinter::stop() {
  server_.close();
}

// Joins the data in the order the connections were taken, with nothing to mark where one ends.
QByteArray FakePrinter::received() const {
  QByteArray all;
  for (const Connection& c : connections_) all += c.data;
  return all;
}

// The condition is tested before the time, so one that already holds succeeds even with a timeout
// of zero. It is called once per round and should be cheap to repeat.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents alone may leave objects passed to deleteLater waiting; this frees the sockets
    // the handlers dropped.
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

// The socket is bound but never listens: connecting to the port is refused, and while the
// descriptor is held the system gives the port to nobody else.
HeldPort::HeldPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    release();
    return;
  }
  port_ = ntohs(addr.sin_port);
}

HeldPort::~HeldPort() {
  release();
}

void HeldPort::release() {
  if (fd_ >= 0) ::close(fd_);
  // Lets release run twice, as after a failed bind and again in the destructor, without closing a
  // descriptor that is no longer ours.
  fd_ = -1;
}

quint16 closedPort() {
  // Made on the first call and held until the program ends, so every call answers the same port.
  static const HeldPort held;
  return held.port();
}

BlackholePort::BlackholePort() {
  sockaddr_in addr{};
  listener_ = loopbackListener(0, 0, addr);
  if (listener_ < 0) return;
  // Fill the accept queue; further connection requests are dropped unanswered.
  for (int i = 0; i < 3; ++i) {
    // These are non-blocking because a connect that finds the queue full would otherwise hang
    // here. They stay open until the destructor, and nothing accepts them, so the queue remains
    // full.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers_.push_back(fd);
  }
  ::usleep(20000);
  // Set last, after the fillers have had 20 ms to connect; a failure on the way leaves the port
  // unset.
  port_ = ntohs(addr.sin_port);
}

BlackholePort::~BlackholePort() {
  for (int fd : fillers_) ::close(fd);
  if (listener_ >= 0) ::close(listener_);
}

StalledPrinter::StalledPrinter() {
  sockaddr_in addr{};
  // Nothing ever accepts: the system completes the connection by itself, and the client can write
  // until the buffers are full.
  listener_ = loopbackListener(8, 1024, addr);  // a small buffer: the stall comes soon
  if (listener_ < 0) return;
  port_ = ntohs(addr.sin_port);
}

StalledPrinter::~StalledPrinter() {
  if (listener_ >= 0) ::close(listener_);
}

// --- RecordingPrinter ----------------------------------------------------------

namespace {

void resetFd(int fd) {
  const linger hard{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  ::close(fd);
}

}  // namespace

// One accepted connection on the printer's thread.
struct RecordingPrinter::Open {
  int fd = -1;
  std::size_t index = 0;
  Mode mode = Mode::closeAtEnd;
  int bytes = 0;
  bool watching = true;  // still polled
};

// The thread starts last, when the listener, the wake pipe and the port are ready. After a failure
// there is no thread, which the destructor allows for.
RecordingPrinter::RecordingPrinter(Mode mode, int bytes) : mode_(mode), bytes_(bytes) {
  sockaddr_in addr{};
  listener_ = loopbackListener(64, 0, addr);
  if (listener_ < 0) return;
  ::fcntl(listener_, F_SETFL, O_NONBLOCK);
  if (::pipe(wake_) != 0) {
    ::close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { loop(); });
}

RecordingPrinter::~RecordingPrinter() {
  // Set before the wake byte is written, so the loop sees it on waking. The descriptors are closed
  // only after the join, because the loop polls them until then.
  stop_ = true;
  if (wake_[1] >= 0) {
    const char c = 'x';
    [[maybe_unused]] const auto n = ::write(wake_[1], &c, 1);
  }
  if (thread_.joinable()) thread_.join();
  for (int fd : wake_)
    if (fd >= 0) ::close(fd);
  if (listener_ >= 0) ::close(listener_);
}

void RecordingPrinter::setMode(Mode mode, int bytes) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
  bytes_ = bytes;
}

std::vector<RecordingPrinter::Connection> RecordingPrinter::connections() const {
  // The caller gets a copy made under the lock and can read it while the thread goes on recording.
  std::lock_guard lock(mutex_);
  return connections_;
}

std::size_t RecordingPrinter::connectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_.size();
}

std::size_t RecordingPrinter::finished() const {
  std::lock_guard lock(mutex_);
  return std::size_t(std::count_if(connections_.begin(), connections_.end(), [](const Connection& c) {
    // One connection may have two of these marks, as when the sender ends and the printer then
    // closes, but counts once.
    return c.reset || c.closed || c.senderFinished;
  }));
}

std::size_t RecordingPrinter::wholeSlips() const {
  std::lock_guard lock(mutex_);
  return std::size_t(std::count_if(connections_.begin(), connections_.end(),
                                   [](const Connection& c) { return endsWithCut(c.data); }));
}

void RecordingPrinter::loop() {
  std::vector<Open> open;
  std::vector<int> kept;  // keepOpen connections whose data ended: held until the printer goes
  char buffer[16384];
  while (!stop_) {
    // The listener is entry 0, the wake pipe 1 and open[i] entry 2 + i, so open must keep its
    // order until this round's reads are done.
    std::vector<pollfd> fds{{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (const Open& o : open) fds.push_back({o.fd, POLLIN, 0});
    // The limit of one second has stop_ looked at again even if no wake byte arrives; an
    // interrupted poll simply starts over.
    if (::poll(fds.data(), nfds_t(fds.size()), 1000) < 0) continue;
    if (stop_) break;
    // Connections accepted below were not polled yet: their turn comes next round.
    const std::size_t polled = fds.size() - 2;
    if (fds[0].revents & POLLIN) {
      for (;;) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) break;
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        Open o;
        o.fd = fd;
        // Mode, byte count and new record are handled under one lock, so a setMode from another
        // thread falls wholly before or after this connection.
        std::lock_guard lock(mutex_);
        o.index = connections_.size();
        o.mode = mode_;
        o.bytes = bytes_;
        connections_.push_back({});
        open.push_back(o);
      }
    }
    for (std::size_t i = 0; i < polled; ++i) {
      Open& o = open[i];
      if (!(fds[2 + i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      // A reset takes precedence over a clean close; with neither, the descriptor moves to kept
      // and the client sees no close. The entry is only marked here and removed after the loop,
      // which keeps the indexes matched.
      auto finish = [&](bool reset, bool closeClean) {
        std::lock_guard lock(mutex_);
        Connection& c = connections_[o.index];
        if (reset) {
          c.reset = true;
          resetFd(o.fd);
        } else if (closeClean) {
          c.closed = true;
          ::close(o.fd);
        } else {
          kept.push_back(o.fd);
        }
        o.watching = false;
      };
      if (o.mode == Mode::resetUnread) {
        // FIONREAD counts the waiting bytes without taking them, so the reset comes while the data
        // still lies unread.
        int waiting = 0;
        ::ioctl(o.fd, FIONREAD, &waiting);
        if (waiting > 0 || (fds[2 + i].revents & (POLLHUP | POLLERR))) finish(true, false);
        continue;
      }
      for (;;) {
        std::size_t want = sizeof buffer;
        if (o.mode == Mode::readPartThenReset) {
          std::lock_guard lock(mutex_);
          const auto have = std::size_t(connections_[o.index].data.size());
          // With 100 bytes to take and 60 held, 40 are wanted; at 100 held nothing is, which
          // brings on the reset below. A negative count is treated as 0.
          want = std::min(want, std::size_t(std::max(0, o.bytes)) > have ? std::size_t(o.bytes) - have : 0);
        }
        if (want == 0) {
          finish(true, false);  // read its part; the rest lies unread
          break;
        }
        const ssize_t n = ::recv(o.fd, buffer, want, 0);
        if (n > 0) {
          bool cut = false;
          {
            std::lock_guard lock(mutex_);
            Connection& c = connections_[o.index];
            c.data.append(buffer, qsizetype(n));
            cut = endsWithCut(c.data);
          }
          if (o.mode == Mode::closeAfterCut && cut) {
            finish(false, true);
            break;
          }
          continue;
        }
        // Nothing more has arrived for now: the connection stays watched and the next poll reports
        // it.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        // The sender's data ended (or the connection failed).
        {
          std::lock_guard lock(mutex_);
          connections_[o.index].senderFinished = true;
        }
        // A sender that ends before readPartThenReset has its part is reset as well; keepOpen
        // holds the connection, and the remaining modes close it.
        finish(o.mode == Mode::resetAtEnd || o.mode == Mode::readPartThenReset, o.mode != Mode::keepOpen);
        break;
      }
    }
    open.erase(std::remove_if(open.begin(), open.end(), [](const Open& o) { return !o.watching; }),
               open.end());
  }
  // Connections still open when the printer stops are closed without a mark in their records.
  for (const Open& o : open) ::close(o.fd);
  for (int fd : kept) ::close(fd);
}

}  // namespace fakeprinter
