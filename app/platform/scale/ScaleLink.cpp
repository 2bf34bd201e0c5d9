#include "platform/scale/ScaleLink.h"

#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>

#include "platform/Lifetime.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/Completion.h"
#include "platform/process/ProgramLauncher.h"

namespace scale {

namespace {

Timings& timingStore() {
  static Timings t;
  return t;
}

quint16& portStore() {
  static quint16 port = 0;
  return port;
}

constexpr quint16 kDefaultBridgePort = 7002;

BridgeProcess*& currentBridge() {
  static BridgeProcess* b = nullptr;
  return b;
}

}  // namespace

const Timings& timings() {
  return timingStore();
}
void setTimings(const Timings& t) {
  timingStore() = t;
}
void resetTimings() {
  timingStore() = Timings{};
}

quint16 bridgePort() {
  return portStore() ? portStore() : kDefaultBridgePort;
}
void setBridgePort(quint16 port) {
  portStore() = port;
}

QCoro::Task<std::unique_ptr<QTcpSocket>> connectWithin(QString host, quint16 port,
                                                       std::chrono::milliseconds timeout) {
  auto sock = std::make_unique<QTcpSocket>();
  auto* links = new QObject(sock.get());
  const escpos::Completion done;
  // The outcome is taken up from the task runner, outside the socket's own
  // signal, so that the socket may go as soon as the waiter has it.
  QObject::connect(sock.get(), &QAbstractSocket::connected, links,
                   [done] { TaskRunner::instance().post([done] { done.finish(true); }); });
  QObject::connect(sock.get(), &QAbstractSocket::errorOccurred, links, [done](QAbstractSocket::SocketError) {
    TaskRunner::instance().post([done] { done.finish(false); });
  });
  done.expireAfter(TaskRunner::instance(), timeout);
  sock->connectToHost(host, port);
  const bool ok = co_await done;
  delete links;
  if (!ok || sock->state() != QAbstractSocket::ConnectedState) {
    sock->abort();
    co_return std::unique_ptr<QTcpSocket>();
  }
  co_return sock;
}

QCoro::Task<bool> isTcpUp() {
  const QString host = QStringLiteral("127.0.0.1");
  const quint16 port = bridgePort();
  const std::chrono::milliseconds timeout = timings().bridgeCheckTimeout;
  std::unique_ptr<QTcpSocket> s = co_await connectWithin(host, port, timeout);
  if (!s) co_return false;
  s->abort();
  co_return true;
}

std::optional<std::string> startDetachedBridge(const QString& serialPort) {
  LaunchRequest request;
  request.program = ProgramLauncher::resolve(QString::fromLatin1(kBridgeProgram));
  request.arguments = {QStringLiteral("--port"), serialPort};
  request.workingDirectory = ProgramLauncher::resolve(QString::fromLatin1(kBridgeFolder));
  request.mode = LaunchMode::Detached;
  if (request.program.isEmpty()) return std::string("no program");
  return ProgramLauncher::instance().start(request);
}

// ---- ScaleConnection ---------------------------------------------------------

ScaleConnection::ScaleConnection(QObject* parent) : QObject(parent) {}

ScaleConnection::~ScaleConnection() {
  close();
}

bool ScaleConnection::isConnected() const {
  return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void ScaleConnection::close() {
  ++generation_;
  if (!socket_) return;
  QTcpSocket* s = socket_;
  socket_ = nullptr;
  s->disconnect(this);
  s->abort();
  s->deleteLater();
}

QCoro::Task<ScaleConnection::Result> ScaleConnection::open(QString host, quint16 port) {
  close();
  QPointer<ScaleConnection> self(this);
  const quint64 gen = generation_;
  const Timings t = timings();
  bool probed = false;
  for (int i = 0; i < t.probeAttempts && !probed; ++i) {
    const std::chrono::nanoseconds began = TaskRunner::instance().now();
    QCoro::Task<std::unique_ptr<QTcpSocket>> probe = connectWithin(host, port, t.probeTimeout);
    std::unique_ptr<QTcpSocket> s = co_await ui::owned(this, std::move(probe));
    if (!self || self->generation_ != gen) co_return Result::Closed;
    if (s) {
      s->abort();
      probed = true;
    } else if (i + 1 < t.probeAttempts) {
      // A refused connect ends at once; the next attempt still waits for the
      // attempt's time, which gives a bridge just started its time to listen.
      const std::chrono::nanoseconds rest = t.probeTimeout - (TaskRunner::instance().now() - began);
      if (rest.count() > 0) co_await TaskRunner::instance().delay(rest, this);
      if (!self || self->generation_ != gen) co_return Result::Closed;
    }
  }
  if (!probed) co_return Result::ProbeFailed;
  for (int i = 0; i < t.connectAttempts; ++i) {
    const std::chrono::nanoseconds began = TaskRunner::instance().now();
    QCoro::Task<std::unique_ptr<QTcpSocket>> attempt = connectWithin(host, port, t.connectTimeout);
    std::unique_ptr<QTcpSocket> s = co_await ui::owned(this, std::move(attempt));
    if (!self || self->generation_ != gen) co_return Result::Closed;
    if (!s) {
      const std::chrono::nanoseconds rest = t.connectTimeout - (TaskRunner::instance().now() - began);
      if (i + 1 < t.connectAttempts && rest.count() > 0) co_await TaskRunner::instance().delay(rest, this);
      if (!self || self->generation_ != gen) co_return Result::Closed;
      continue;
    }
    socket_ = s.release();
    socket_->setParent(this);
    QTcpSocket* sock = socket_;
    auto take = [this, sock] {
      if (socket_ != sock) return;
      const QByteArray bytes = sock->readAll();
      if (!bytes.isEmpty()) Q_EMIT textReceived(QString::fromUtf8(bytes));
    };
    connect(sock, &QTcpSocket::readyRead, this, take);
    // Text that came while the connection was handed over.
    if (sock->bytesAvailable() > 0) QMetaObject::invokeMethod(this, take, Qt::QueuedConnection);
    co_return Result::Connected;
  }
  co_return Result::ConnectFailed;
}

// ---- BridgeProcess -------------------------------------------------------------

BridgeProcess::BridgeProcess(QObject* parent) : QObject(parent) {}

BridgeProcess::~BridgeProcess() {
  stop();
  if (currentBridge() == this) currentBridge() = nullptr;
}

BridgeProcess* BridgeProcess::current() {
  return currentBridge();
}

bool BridgeProcess::running() const {
  return process_ && process_->state() != QProcess::NotRunning;
}

qint64 BridgeProcess::processId() const {
  return process_ ? process_->processId() : 0;
}

std::optional<std::string> BridgeProcess::start(const QString& serialPort) {
  stop();
  // One bridge holds the serial port: the one that runs ends first.
  if (BridgeProcess* other = currentBridge(); other && other != this) other->stop();
  const QString program = ProgramLauncher::resolve(QString::fromLatin1(kBridgeProgram));
  if (program.isEmpty() || !QFileInfo(program).isFile()) return "program not found: " + program.toStdString();
  auto* p = new QProcess(this);
  p->setProgram(program);
  p->setArguments({serialPort});
  p->setWorkingDirectory(ProgramLauncher::resolve(QString::fromLatin1(kBridgeFolder)));
  p->setStandardErrorFile(QProcess::nullDevice());
  connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
    if (process_ == p) readOutput();
  });
  p->start();
  if (!p->waitForStarted(5000)) {
    std::string error = p->errorString().toStdString();
    delete p;
    return error;
  }
  process_ = p;
  currentBridge() = this;
  return std::nullopt;
}

void BridgeProcess::readOutput() {
  QProcess* p = process_;
  pending_ += p->readAllStandardOutput();
  for (;;) {
    const qsizetype end = pending_.indexOf('\n');
    if (end < 0) break;
    QByteArray line = pending_.left(end);
    pending_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    Q_EMIT lineReceived(QString::fromUtf8(line));
    if (process_ != p) return;  // stopped by a receiver
  }
}

void BridgeProcess::stop() {
  pending_.clear();
  if (currentBridge() == this) currentBridge() = nullptr;
  if (!process_) return;
  QProcess* p = process_;
  process_ = nullptr;
  p->disconnect(this);
  if (p->state() != QProcess::NotRunning) {
    p->kill();
    p->waitForFinished(3000);
  }
  p->deleteLater();
}

}  // namespace scale
