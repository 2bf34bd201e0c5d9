// What the screen draws of a report table that the back office defines, kept
// apart from the widgets: the bars of a graphic table (label, share, amount,
// width as a fraction of the window, colour), the bar palette, and the
// request path of a table's drill-down.
//
//   for (const dynreport::Bar& b : dynreport::graphicBars(table)) ...
//   std::optional<std::string> path = dynreport::detailPath(table.report_type);
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Models/Reports/DynamicReport.h"

namespace dynreport {

// The 70 bar colours: eight-colour runs (red accent, blue grey, deep purple
// accent, yellow, black, orange, teal, blue), most of them followed by blue
// grey. Rows past the end start over at the first colour.
Argb barColor(std::size_t row);

struct Bar {
  std::string label;    // header cell of the same index ("" when there is none)
  std::string percent;  // share of the sum, no decimals ("0" when the sum is 0)
  std::string amount;   // the row's first value with two decimals
  double fraction = 0;  // bar width as a share of the window, 0..1
  Argb color = 0xff000000;
};

// One bar per body row: the sum counts every cell of every row, a row shows
// its first cell (a row without cells counts 0). A sum of 0 draws empty bars.
std::vector<Bar> graphicBars(const dynamic_report& table);

// "/api/report/" + key + "/sales_report_detail" when the key is one safe
// path segment (letters A-Z a-z, digits, "_" and "-" only); nullopt for an
// empty key or one holding anything else ("/", "..", "%", blanks ...).
std::optional<std::string> detailPath(const std::string& reportType);

}  // namespace dynreport
