// Reaching a weighing scale: a network scale over TCP, a serial scale through
// the bridge program "KestrunPos.Scale.exe".
//
// A network scale (and the bridge, which serves the serial scale's text on
// 127.0.0.1) is probed first: up to 3 connects of 5 s each, the first that
// succeeds is closed again. After a good probe the connection is made for
// good: up to 3 connects of 3 s each. An attempt that fails early (a refused
// connect) still takes its time before the next one, so that a bridge just
// started has that time to come up. Every block of bytes that arrives is
// one piece of text (UTF-8).
//
//   auto* link = new scale::ScaleConnection(owner);
//   connect(link, &scale::ScaleConnection::textReceived, owner, ...);
//   scale::ScaleConnection::Result r = co_await link->open("10.0.0.5", 4001);
//
// The bridge program lies in the "scale" folder under the program's folder
// (ProgramLauncher::programFolder) and is always started by that full path
// with an argument list, never through the search path or a shell:
//   - detached, "--port" <serial port>, working in that folder; it then serves
//     the scale's text on 127.0.0.1 at bridgePort() (7002);
//   - attached (BridgeProcess), the serial port as its only argument; its
//     standard output is read as UTF-8 lines.
// Only one attached bridge runs at a time: starting one ends the other.
//
// The waits run on the app's TaskRunner. Tests shorten them with
// setTimings() and move the bridge's port with setBridgePort().
#pragma once

#ifndef Q_MOC_RUN
#include <chrono>
#endif
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QProcess;
class QTcpSocket;

namespace scale {

struct Timings {
  int probeAttempts = 3;
  std::chrono::milliseconds probeTimeout{5000};
  int connectAttempts = 3;
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds bridgeCheckTimeout{350};
};

const Timings& timings();
void setTimings(const Timings& t);  // tests
void resetTimings();

// The loopback port the bridge serves on (7002 unless a test moved it).
quint16 bridgePort();
void setBridgePort(quint16 port);  // 0: the default

// The bridge program, relative to the program's folder.
inline constexpr const char* kBridgeProgram = "\\scale\\KestrunPos.Scale.exe";
inline constexpr const char* kBridgeFolder = "\\scale";

// A TCP connection to host:port within the time-out; the connected socket
// (owned by the caller) or nullptr.
QCoro::Task<std::unique_ptr<QTcpSocket>> connectWithin(QString host, quint16 port,
                                                       std::chrono::milliseconds timeout);

// True when 127.0.0.1:bridgePort() accepts a connection within the bridge
// check's time-out; the connection is closed at once.
QCoro::Task<bool> isTcpUp();

// Starts the bridge detached for the serial port. nullopt on success, else
// the error's text.
std::optional<std::string> startDetachedBridge(const QString& serialPort);

// A scale's text over TCP.
class ScaleConnection final : public QObject {
  Q_OBJECT
 public:
  enum class Result { Connected, ProbeFailed, ConnectFailed, Closed };

  explicit ScaleConnection(QObject* parent = nullptr);
  ~ScaleConnection() override;

  // Probes, then connects. Closed when close() came first; nothing is kept
  // then. The waits belong to this object (platform/Lifetime.h): when it is
  // destroyed, or the page it lives under closes, the open throws
  // ui::PageClosed.
  QCoro::Task<Result> open(QString host, quint16 port);
  // Disconnects, and ends an open() that is still running.
  void close();
  bool isConnected() const;

 Q_SIGNALS:
  void textReceived(const QString& text);

 private:
  QTcpSocket* socket_ = nullptr;
  quint64 generation_ = 0;
};

// The attached bridge: its standard output, line by line.
class BridgeProcess final : public QObject {
  Q_OBJECT
 public:
  explicit BridgeProcess(QObject* parent = nullptr);
  ~BridgeProcess() override;

  // Starts the bridge for the serial port (ending any other attached bridge
  // first). nullopt on success, else the error's text.
  std::optional<std::string> start(const QString& serialPort);
  // Ends the program and stops reading its output.
  void stop();
  bool running() const;
  qint64 processId() const;

  // The attached bridge that runs now, if any.
  static BridgeProcess* current();

 Q_SIGNALS:
  void lineReceived(const QString& line);

 private:
  void readOutput();

  QProcess* process_ = nullptr;
  QByteArray pending_;
};

}  // namespace scale
