// A recording network printer for tests: listens on 127.0.0.1, accepts any
// number of connections and keeps every byte each one sent, in order. Nothing
// is ever sent back (receipt and label printers send no acknowledgement).
//
//   FakePrinter printer;
//   ASSERT_TRUE(printer.listen());
//   ... send to 127.0.0.1:printer.port() ...
//   ASSERT_TRUE(spinUntil([&] { return printer.received().size() >= 4; }));
//
// Also here: a closed port (connection refused at once) and a port whose
// connects never complete (for connect time-outs), both on 127.0.0.1.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fakeprinter {

class FakePrinter {
 public:
  struct Connection {
    QByteArray data;
    bool closed = false;  // the client closed it (or the printer broke it off)
    bool reset = false;   // the printer broke it off
  };

  // How the printer treats the connections it accepts from now on:
  //  take          read everything (the default);
  //  closeAfterCut read everything and close cleanly once what it read ends
  //                with a cut (a printer that closes after each slip);
  //  resetAtOnce   reset (RST) as soon as data arrives, reading none;
  //  resetAfter, closeAfter
  //                read `bytes` bytes, then reset or close (a printer that
  //                fails mid-receive);
  //  stallThenReset
  //                read nothing for `stall`, then reset.
  // A connection keeps only the bytes the printer read. In every mode but
  // the first two the printer reads no further than it takes and its receive
  // window is the smallest the system allows (a few kilobytes), so a sender
  // sees that a slip larger than that was not taken whole. (RecordingPrinter
  // below breaks off with an ordinary window, after its network stack took
  // the whole slip.)
  enum class Mode { take, closeAfterCut, resetAtOnce, resetAfter, closeAfter, stallThenReset };
  void setMode(Mode mode, int bytes = 0, std::chrono::milliseconds stall = std::chrono::milliseconds(0));

  FakePrinter();
  ~FakePrinter();

  // Port 0 picks a free port.
  bool listen(quint16 port = 0);
  quint16 port() const;
  void stop();

  const std::vector<Connection>& connections() const { return connections_; }
  // Every byte of every connection, in connection order.
  QByteArray received() const;
  // How many connections read a whole slip: bytes that end with a cut.
  std::size_t wholeSlips() const;

 private:
  QTcpServer server_;
  std::vector<Connection> connections_;
  Mode mode_ = Mode::take;
  int limit_ = 0;
  std::chrono::milliseconds stall_{0};
};

// A recording network printer with the receive window the system gives any
// connection (a slip of a few kilobytes lies whole in it as soon as it
// arrives, acknowledged by the printer's network stack before the printer
// read a byte of it). It runs on a thread of its own, beside the Qt event
// loop of the sender, and keeps what each connection's printer read.
//
//   RecordingPrinter printer(RecordingPrinter::Mode::resetUnread);
//   ASSERT_TRUE(printer.ok());
//   ... send to 127.0.0.1:printer.port() ...
//   ASSERT_TRUE(spinUntil([&] { return printer.finished() == 1; }));
//   EXPECT_EQ(printer.wholeSlips(), 0u);  // it threw the slip away
class RecordingPrinter {
 public:
  // What the printer does with each connection it accepts:
  //  resetUnread   once bytes lie in its window, resets without reading them
  //                (a printer that resets on accept and prints nothing);
  //  readPartThenReset
  //                reads `bytes` bytes, then resets with the rest unread;
  //  closeAtEnd    reads everything and closes cleanly when the sender's data
  //                ends (the sender half-closed or closed);
  //  closeAfterCut reads everything and closes cleanly once what it read
  //                ends with a cut (a printer that closes after each slip);
  //  keepOpen      reads everything and never closes its side;
  //  resetAtEnd    reads everything and resets when the sender's data ends
  //                (it printed the slip, then threw nothing away but reset).
  enum class Mode { resetUnread, readPartThenReset, closeAtEnd, closeAfterCut, keepOpen, resetAtEnd };

  struct Connection {
    QByteArray data;              // what the printer read
    bool senderFinished = false;  // the sender's data ended (half-close or close)
    bool reset = false;           // the printer reset the connection
    bool closed = false;          // the printer closed its side cleanly
  };

  explicit RecordingPrinter(Mode mode = Mode::closeAtEnd, int bytes = 0);
  ~RecordingPrinter();
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  bool ok() const { return port_ != 0; }
  quint16 port() const { return port_; }
  // For the connections accepted from now on.
  void setMode(Mode mode, int bytes = 0);

  std::vector<Connection> connections() const;
  std::size_t connectionCount() const;
  // Connections the printer is done with: reset, closed, or (keepOpen) whose
  // data ended.
  std::size_t finished() const;
  // Connections whose printer read a whole slip (bytes that end with a cut).
  std::size_t wholeSlips() const;

 private:
  struct Open;
  void loop();

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  Mode mode_;
  int bytes_;
  std::vector<Connection> connections_;
  std::thread thread_;
};

// Runs the Qt event loop until `done` answers true or `timeout` passes.
bool spinUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Runs the Qt event loop for a while.
void spinFor(std::chrono::milliseconds time);

// A port of 127.0.0.1 on which nothing listens, held for the object's life:
// it stays bound (without SO_REUSEADDR, never listening), so a connect to it
// is refused and no other socket, of this test or of one running beside it,
// is given it. After release() a printer can listen on it.
class HeldPort {
 public:
  HeldPort();
  ~HeldPort();
  HeldPort(const HeldPort&) = delete;
  HeldPort& operator=(const HeldPort&) = delete;
  quint16 port() const { return port_; }
  void release();

 private:
  int fd_ = -1;
  quint16 port_ = 0;
};

// A port of 127.0.0.1 on which nothing listens and nothing will (one
// HeldPort for the process): the same port for every call.
quint16 closedPort();

// A port of 127.0.0.1 that listens but never accepts, with its queue full:
// a connect to it neither succeeds nor is refused. Linux only.
class BlackholePort {
 public:
  BlackholePort();
  ~BlackholePort();
  bool ok() const { return port_ != 0; }
  quint16 port() const { return port_; }

 private:
  int listener_ = -1;
  std::vector<int> fillers_;
  quint16 port_ = 0;
};

// A printer that takes the connection but never reads: the system completes
// the connect, and a send larger than the two sides' socket buffers (a few
// megabytes at most) never gets through. Linux only.
class StalledPrinter {
 public:
  StalledPrinter();
  ~StalledPrinter();
  bool ok() const { return port_ != 0; }
  quint16 port() const { return port_; }

 private:
  int listener_ = -1;
  quint16 port_ = 0;
};

}  // namespace fakeprinter
