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
#include <chrono>
#include <functional>
#include <memory>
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
  // sees that a slip larger than that was not taken whole.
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

// Runs the Qt event loop until `done` answers true or `timeout` passes.
bool spinUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Runs the Qt event loop for a while.
void spinFor(std::chrono::milliseconds time);

// A port of 127.0.0.1 on which nothing listens.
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
