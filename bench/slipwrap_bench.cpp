// Wrapping a huge note for a slip: the word wrap alone on a 2 MiB and a
// 10 MiB note, and a whole standard bill whose item carries such a note (the
// slip prints a bounded part of it). Wrapping must grow linearly with the
// note: the 10 MiB runs take at most 6 × the 2 MiB ones (5 × is linear).
//
//   build/bench/slipwrap_bench
//
// Prints each figure with its goal and PASS or FAIL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Models/Print/PrintOrder.h"
#include "PrinterServices/BillTemplates.h"
#include "platform/escpos/Generator.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Words of 2 to 11 letters separated by single blanks, `bytes` long.
std::string note(std::size_t bytes) {
  std::string out;
  out.reserve(bytes);
  unsigned seed = 12345;
  while (out.size() < bytes) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t len = 2 + (seed >> 16) % 10;
    for (std::size_t i = 0; i < len && out.size() < bytes; ++i)
      out += static_cast<char>('A' + (seed >> (i % 16)) % 26);
    if (out.size() < bytes) out += ' ';
  }
  return out;
}

// The fastest of three runs, in milliseconds.
double bestMs(const std::function<void()>& run) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    best = std::min(best,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

PrintOrder billWithNote(const std::string& text) {
  PrintOrder o;
  o.dateTime = makeLocal(2024, 3, 5, 9, 5);
  o.tableName = "Bahce 3";
  OrdersItem item;
  item.name = "Adana Kebap";
  item.quantity = 1;
  item.amount = 45;
  item.note = text;
  o.orderItems.push_back(item);
  return o;
}

bool report(const char* what, double small, double large) {
  const double ratio = large / std::max(small, 1e-6);
  const bool pass = ratio <= 6.0;
  std::printf("  %s: 2 MiB %.2f ms, 10 MiB %.2f ms, ratio %.2f (goal <= 6, linear 5): %s\n", what, small,
              large, ratio, pass ? "PASS" : "FAIL");
  return pass;
}

void BM_WrapHugeNote(benchmark::State& state) {
  const std::string two = note(2 * kMiB);
  const std::string ten = note(10 * kMiB);
  bool pass = true;
  for (auto _ : state) {
    std::size_t lines = 0;
    auto wrapAll = [&](const std::string& text) {
      escpos::WordWrap wrap(text, 39);
      while (auto line = wrap.next()) lines += line->size();
    };
    const double wrapSmall = bestMs([&] { wrapAll(two); });
    const double wrapLarge = bestMs([&] { wrapAll(ten); });
    benchmark::DoNotOptimize(lines);
    std::printf("Word wrap of a note, 39 characters a line:\n");
    pass = report("wrap", wrapSmall, wrapLarge) && pass;

    // The orders are read before the clock starts (the job's payload is
    // decoded before any slip is built); the figure is the slip's build.
    PrinterTask job;
    std::size_t bytes = 0;
    auto buildBills = [&](const std::string& text) {
      std::vector<PrintOrder> orders(3, billWithNote(text));
      std::size_t next = 0;
      return bestMs(
          [&] { bytes = bills::standardBill(orders[next++], job, escpos::PaperSize::mm80).size(); });
    };
    const double billSmall = buildBills(two);
    const double billLarge = buildBills(ten);
    benchmark::DoNotOptimize(bytes);
    std::printf("Standard bill (80 mm) with the note on its item, %zu bytes of slip:\n", bytes);
    pass = report("bill", billSmall, billLarge) && pass;
    const bool quick = billLarge <= 1000;
    std::printf("  bill with a 10 MiB note built in %.2f ms (goal <= 1000 ms): %s\n", billLarge,
                quick ? "PASS" : "FAIL");
    pass = pass && quick;
  }
  state.counters["pass"] = pass ? 1 : 0;
  std::printf("%s\n", pass ? "PASS" : "FAIL");
}
BENCHMARK(BM_WrapHugeNote)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
