#include "PrinterServices/ReturnOrderSlip.h"

#include <algorithm>
#include <chrono>

#include "Data/SlipText.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

using escpos::Align;
using escpos::Style;

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{5000};

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The longest word of a text, in characters (bytes of the folded text).
std::size_t longestWord(const std::string& text) {
  std::size_t longest = 0, run = 0;
  for (char c : text) {
    run = c == ' ' ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// The width (twelfths) of the service type's column: two, as wide as the
// slip has it, or wider (at most four) until its longest word fits, so that
// "PORSIYON" never breaks into "PORSIYO" and "N". The name's column gives
// way. A column of w twelfths holds one character less than its share of
// the line (the gap before the next column).
int serviceTypeWidth(const escpos::Generator& gen, const Style& style, const std::string& text) {
  const std::size_t word = longestWord(text);
  const int line = gen.charsPerLine(style);
  int width = 2;
  while (width < 4 && word > static_cast<std::size_t>(std::max(1, width * line / 12 - 1))) ++width;
  return width;
}

}  // namespace

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t from = 0;
  for (;;) {
    const auto comma = text.find(',', from);
    out.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

std::string returnOrderTime(const LocalDateTime& time) {
  const LocalFields f = localFields(time);
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(f.day) + "." + std::to_string(f.month) + "." + std::to_string(f.year) + " " +
         two(f.hour) + ":" + two(f.minute);
}

escpos::Bytes returnOrderSlip(const PrintOrder& o) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  const Style big = Style{}.aligned(Align::center).bolded().sized(2, 2);
  const Style bold = Style{}.bolded();
  escpos::Bytes b;
  b += gen.beep(1, 9);
  b += gen.text(slipout::fold(o.printerName), big);
  b += gen.emptyLines(1);
  b += gen.text(slipout::caps(o.title) + " - " + std::to_string(o.orderNo), big);
  b += gen.emptyLines(1);
  b += gen.text(slipout::caps("- " + o.tableName + " -"), big);
  b += gen.emptyLines(1);
  // An order without a time prints its user alone.
  const std::string user = slipout::caps(o.userName);
  b += gen.text(o.dateTime ? returnOrderTime(*o.dateTime) + " - " + user : user, bold);
  b += gen.hr('-');
  for (const OrdersItem& item : o.orderItems) {
    const std::string name = (item.isPrintCategory ? item.fullCategoryName + " " : std::string()) + item.name;
    const std::string serviceType = slipout::caps(item.serviceTypeName);
    const int serviceWidth = serviceTypeWidth(gen, bold, serviceType);
    b += gen.row({{"- " + slip::shortest(item.quantity), 2, bold},
                  {serviceType, serviceWidth, bold},
                  {slipout::caps(name), 10 - serviceWidth, bold}});
    for (const std::string& entry : splitList(item.setMenuProduct)) {
      if (entry.empty()) continue;
      b += gen.row({{"", 2, {}}, {slipout::caps(entry), 10, {}}});
    }
    if (!item.note.empty()) b += gen.row({{"", 2, {}}, {"* " + slipout::caps(item.note), 10, {}}});
    b += gen.emptyLines(1);
  }
  b += gen.text(slipout::caps(o.title), big);
  b += gen.feed(2);
  b += gen.cut(escpos::CutMode::partial);
  return b;
}

QCoro::Task<void> ReturnOrderJob::print(JobPrinting& printing) {
  const PrinterTask& job = printing.job();
  if (!job.jobs) throw std::runtime_error("ReturnOrder job " + std::to_string(job.id) + " has no payload");
  const std::vector<PrintOrder> orders = rec::readList<PrintOrder>(*job.jobs);
  for (std::size_t i = 0; i < orders.size(); ++i) {
    const PrintOrder& order = orders[i];
    const std::vector<std::string> addresses = splitList(trimmed(order.printerIPAddress));
    std::size_t n = 0;
    for (const std::string& a : addresses)
      if (!a.empty()) ++n;
    if (n == 0) continue;
    const escpos::Bytes slip = returnOrderSlip(order);  // the same bytes for every printer
    const std::vector<std::string> devices = splitList(order.printerDeviceName);
    for (std::size_t j = 0; j < n; ++j) {
      escpos::PrinterTarget target;
      if (order.printerConnectionType == 2) {
        const std::string address =
            addresses[j].empty() ? session().user().billPrinter.ipAddress : addresses[j];
        auto t = slipout::networkTarget(address, kConnectTimeout);
        if (!t) {
          printing.fail("no usable printer address \"" + address + "\"");
          continue;
        }
        target = *t;
      } else {
        std::string device = j < devices.size() ? devices[j] : std::string();
        device = device.substr(0, device.find(':'));
        target = slipout::usbTarget(device);
      }
      co_await printing.send("order " + std::to_string(i) + " printer " + std::to_string(j),
                             std::move(target), slip, escpos::CloseRule::afterConnect);
    }
  }
}
