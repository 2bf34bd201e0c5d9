// Print bursts over loopback to recording printers (tools/fake-printer,
// each on a thread of its own): how long the print queue's sender takes for
// a burst of kitchen slips, beside the floor of the same bytes sent over a
// raw blocking socket to the same recorder in the same run.
//
//   build/bench/printburst_loopbench [slips]      (200 by default)
//
// Figures and goals:
//  - a printer that closes when the data ends (after the sender's
//    half-close) and one that closes after each slip's cut: the burst
//    within 2x the raw socket's time to the same printer;
//  - a printer that keeps its side open: each slip answers at the end of
//    the settle time (one second), no slower than before (a second a slip);
//  - two printers in parallel, one that closes and one that keeps its side
//    open: the closing printer's burst within 1.5x of its time alone.
// Exit code 1 when a goal is missed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FakePrinter.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/Generator.h"
#include "platform/escpos/PrinterManager.h"

using fakeprinter::RecordingPrinter;
using namespace std::chrono_literals;

namespace {

// A kitchen slip of about a kilobyte, as the kitchen templates make them.
escpos::Bytes kitchenSlip(int n) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  const escpos::Style big = escpos::Style{}.aligned(escpos::Align::center).bolded().sized(2, 2);
  escpos::Bytes out = gen.beep(1, 9);
  out += gen.text("MUTFAK", big);
  out += gen.text("SIPARIS - " + std::to_string(n), big);
  out += gen.text("- SALON 2 -", big);
  out += gen.hr('-');
  for (int i = 0; i < 8; ++i)
    out += gen.row({{std::to_string(i + 1), 2, {}}, {"ADANA KEBAP PORSIYON " + std::to_string(i), 10, {}}});
  out += gen.text("* SOGANSIZ OLSUN");
  out += gen.feed(2);
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

double seconds(const QElapsedTimer& t) {
  return double(t.nsecsElapsed()) / 1e9;
}

// The floor: each slip on a blocking socket of its own, connect, write,
// half-close, read to the printer's close.
double rawBurst(quint16 port, const std::vector<escpos::Bytes>& slips) {
  QElapsedTimer t;
  t.start();
  for (const escpos::Bytes& slip : slips) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      return -1;
    }
    std::size_t sent = 0;
    while (sent < slip.size()) {
      const ssize_t n = ::send(fd, slip.data() + sent, slip.size() - sent, 0);
      if (n <= 0) break;
      sent += std::size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    char scratch[64];
    while (::recv(fd, scratch, sizeof scratch, 0) > 0) {
    }
    ::close(fd);
  }
  return seconds(t);
}

struct Lane {
  int done = 0;
  int ok = 0;
  double took = 0;
};

// One printer's burst through the print queue, each slip awaited before the
// next is handed in (as the dispatcher does).
QCoro::Task<void> burst(escpos::PrinterManager& manager, quint16 port, std::vector<escpos::Bytes> slips,
                        escpos::CloseRule close, Lane& lane) {
  QElapsedTimer t;
  t.start();
  const escpos::PrinterTarget target{escpos::ConnectionKind::network, "127.0.0.1", port, "", 5000ms};
  for (escpos::Bytes& slip : slips) {
    const escpos::DeliveryOutcome out = co_await manager.deliver(target, std::move(slip), close);
    ++lane.done;
    if (out.ok()) ++lane.ok;
  }
  lane.took = seconds(t);
}

bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > std::chrono::milliseconds(limit).count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

std::vector<escpos::Bytes> slipsOf(int count, int from = 0) {
  std::vector<escpos::Bytes> out;
  for (int i = 0; i < count; ++i) out.push_back(kitchenSlip(from + i));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  QtTaskDriver driver(runner);
  escpos::PrinterManager manager(&runner);
  const std::vector<escpos::Bytes> slips = slipsOf(count);
  std::printf("print burst: %d slips of %zu bytes over loopback\n", count, slips.front().size());
  bool met = true;

  // Printers that close: the sender against the raw socket floor.
  struct Closing {
    const char* name;
    RecordingPrinter::Mode mode;
  };
  for (const Closing& c : {Closing{"closes when the data ends", RecordingPrinter::Mode::closeAtEnd},
                           Closing{"closes after each slip's cut", RecordingPrinter::Mode::closeAfterCut}}) {
    RecordingPrinter rawPrinter(c.mode);
    RecordingPrinter printer(c.mode);
    if (!rawPrinter.ok() || !printer.ok()) return 2;
    const double raw = rawBurst(rawPrinter.port(), slips);
    Lane lane;
    burst(manager, printer.port(), slips, escpos::CloseRule::afterBothSucceed, lane);
    if (!runUntil([&] { return lane.done == count; }, 120s)) return 2;
    const bool whole = printer.wholeSlips() == std::size_t(count) && lane.ok == count;
    const double ratio = lane.took / raw;
    std::printf(
        "  printer that %s: raw socket %.3f s, print queue %.3f s (%.2f ms a slip), ratio %.2f (goal <= "
        "2)%s\n",
        c.name, raw, lane.took, lane.took * 1000 / count, ratio, whole ? "" : "  SLIPS MISSING");
    met = met && whole && ratio <= 2.0;
  }

  // A printer that keeps its side open: every slip spends the settle time.
  const int held = std::min(count, 5);
  {
    RecordingPrinter printer(RecordingPrinter::Mode::keepOpen);
    if (!printer.ok()) return 2;
    Lane lane;
    burst(manager, printer.port(), slipsOf(held), escpos::CloseRule::afterBothSucceed, lane);
    if (!runUntil([&] { return lane.done == held; }, 60s)) return 2;
    const double perSlip = lane.took / held;
    const double settle = double(manager.tcp().settleTime().count()) / 1000;
    std::printf(
        "  printer that keeps its side open: %d slips in %.3f s, %.3f s a slip (settle time %.3f s; goal <= "
        "%.3f s a slip, as before)%s\n",
        held, lane.took, perSlip, settle, settle * 1.05,
        printer.wholeSlips() == std::size_t(held) && lane.ok == held ? "" : "  SLIPS MISSING");
    met = met && perSlip <= settle * 1.05 && lane.ok == held;
  }

  // Two printers in parallel: a closing one and one that keeps its side open.
  {
    RecordingPrinter alone(RecordingPrinter::Mode::closeAtEnd);
    RecordingPrinter closing(RecordingPrinter::Mode::closeAtEnd);
    RecordingPrinter holding(RecordingPrinter::Mode::keepOpen);
    if (!alone.ok() || !closing.ok() || !holding.ok()) return 2;
    Lane solo;
    burst(manager, alone.port(), slips, escpos::CloseRule::afterBothSucceed, solo);
    if (!runUntil([&] { return solo.done == count; }, 120s)) return 2;
    Lane fast, slow;
    burst(manager, holding.port(), slipsOf(held, 1000), escpos::CloseRule::afterBothSucceed, slow);
    burst(manager, closing.port(), slips, escpos::CloseRule::afterBothSucceed, fast);
    if (!runUntil([&] { return fast.done == count && slow.done == held; }, 120s)) return 2;
    const double ratio = fast.took / solo.took;
    std::printf(
        "  two printers in parallel: the closing printer's %d slips in %.3f s (alone %.3f s, ratio %.2f, "
        "goal "
        "<= 1.5) while the open one took %d slips in %.3f s%s\n",
        count, fast.took, solo.took, ratio, held, slow.took,
        closing.wholeSlips() == std::size_t(count) && holding.wholeSlips() == std::size_t(held)
            ? ""
            : "  SLIPS MISSING");
    met = met && ratio <= 1.5 && fast.ok == count && slow.ok == held;
  }
  std::printf("%s\n", met ? "all goals met" : "GOAL MISSED");
  TaskRunner::setInstance(nullptr);
  return met ? 0 : 1;
}
