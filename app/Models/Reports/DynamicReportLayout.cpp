/*
 * Turns a decoded report table into plain values that a screen can draw, and builds the request
 * path of its drill-down. graphicBars walks the body twice, first to sum the cells and then to
 * make one bar per row, taking each colour from barColor by row index. The only lasting state is
 * the palette, built on first use and unchanged afterwards.
 */
#include "Models/Reports/DynamicReportLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace dynreport {

namespace {

constexpr Argb kRedAccent = 0xffff5252;
constexpr Argb kBlueGrey = 0xff607d8b;
constexpr Argb kDeepPurpleAccent = 0xff7c4dff;
constexpr Argb kYellow = 0xffffeb3b;
constexpr Argb kBlack = 0xff000000;
constexpr Argb kOrange = 0xffff9800;
constexpr Argb kTeal = 0xff009688;
constexpr Argb kBlue = 0xff2196f3;
constexpr std::array<Argb, 8> kRun = {kRedAccent, kBlueGrey, kDeepPurpleAccent, kYellow, kBlack, kOrange,
                                      kTeal,      kBlue};

std::vector<Argb> buildPalette() {
  std::vector<Argb> p;
  // Runs of nine (the eight colours and blue grey) and of eight, as the
  // palette has always been laid out: 9, 9, 9, 8, 9, 9, 9, 8.
  for (int run : {9, 9, 9, 8, 9, 9, 9, 8}) {
    for (Argb c : kRun) p.push_back(c);
    if (run == 9) p.push_back(kBlueGrey);
  }
  return p;
}

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // A tiny negative rounds to a signed zero: -0.001 with two decimals prints as "-0.00". The sign
  // is dropped for the two precisions used here, 0 and 2.
  if (s == "-0" || s == "-0.00") s.erase(0, 1);
  return s;
}

bool safeSegmentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

Argb barColor(std::size_t row) {
  // Index 8 is the extra blue grey, so row 9 is red accent again, and row 70 wraps to index 0.
  static const std::vector<Argb> palette = buildPalette();
  return palette[row % palette.size()];
}

std::vector<Bar> graphicBars(const dynamic_report& table) {
  // Rows {10, 30} and {60} sum to 100 but show 10% and 60%, since later cells count only here.
  double sum = 0;
  for (const dynamic_report_body& row : table.body)
    for (const dynamic_report_cell& c : row.values) sum += c.value;
  std::vector<Bar> out;
  for (std::size_t j = 0; j < table.body.size(); ++j) {
    const auto& values = table.body[j].values;
    const double v = values.empty() ? 0 : values.front().value;
    Bar b;
    b.label = j < table.headers.size() ? table.headers[j].value_str : std::string();
    const bool share = sum != 0 && std::isfinite(sum);
    b.percent = share ? fixed(v * 100 / sum, 0) : "0";
    b.amount = fixed(v, 2);
    // A negative value keeps its sign in the texts but gets no width: -5 of a sum of 20 reads
    // "-25" with fraction 0.
    b.fraction = share ? std::clamp(v / sum, 0.0, 1.0) : 0;
    b.color = barColor(j);
    out.push_back(std::move(b));
  }
  return out;
}

std::optional<std::string> detailPath(const std::string& reportType) {
  if (reportType.empty()) return std::nullopt;
  for (char c : reportType)
    if (!safeSegmentChar(c)) return std::nullopt;
  return "/api/report/" + reportType + "/sales_report_detail";
}

}  // namespace dynreport
