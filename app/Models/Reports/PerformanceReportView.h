// What the performance and order density reports show, as texts: the till
// performance table with its payment-type column groups and totals, the
// courier rows with their average row, and the labels, colours and tooltip
// lines of the order density chart and table. No widgets here.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Reports/CaseAndCarrierReports.h"
#include "Models/Reports/OrderDensityReport.h"

namespace perfreport {

// The body of a performance report request: a fresh record with the page's
// range, branch and user, the logged-in user's language, company 0 and, for a
// date range, period ids 0.
CaseAndCarrierReportsParameter requestBody(const CaseAndCarrierReportsParameter& page, std::int64_t langID);

// Two decimals, a point, no grouping (1234.50, -12.00); "NaN" for no number.
QString amountText(double v);
// The shortest text that reads back as the same real, with a fractional part
// or an exponent (12 -> "12.0", 12.5 -> "12.5").
QString realText(double v);

struct Cell {
  QString text;
  int width = 0;
  bool right = false;
};

// The texts of the till performance table that are not data: the fixed
// column's heading, the headings of a payment-type group, the grand total's
// heading and the totals row's name. The page gives them in the user's
// language.
struct TillLabels {
  QString name;         // heading of the users' column
  QString paymentType;  // first heading of each group
  QString amount;
  QString quantity;
  QString grandTotal;
  QString total;  // first cell of the totals row
};

// The till performance table: header[0] and firstColumn belong to the fixed
// column; rows hold the scrolling part; the last row is the totals row.
struct TillTable {
  std::vector<Cell> header;          // the name heading, then n groups and the grand total
  std::vector<QString> firstColumn;  // user names, then the totals row's name
  std::vector<std::vector<Cell>> rows;
  int scrollWidth = 150;
};

// The table's payment-type columns: every payment type of the answer, in the
// order in which it first appears (the first user's entries first). A
// column is one payment type whatever place it takes in a user's entries.
std::vector<std::string> paymentColumns(const CaseAndCarrierReports& r);
// A column's totals over every user that has entries of that payment type.
double sumColumnAmount(const CaseAndCarrierReports& r, const std::string& paymentType);
std::int64_t sumColumnQty(const CaseAndCarrierReports& r, const std::string& paymentType);
// Every user's row holds each column: the payment type, its amount and its
// checks (0.00 and 0 where the user has none of it), then the user's total.
TillTable tillTable(const CaseAndCarrierReports& r, const TillLabels& labels);

// The courier report: one row per courier and the average row last.
// Columns: name, first order, last order, elapsed, average, packages.
QString courierElapsedText(double minutes);  // 42.6 -> "43 dk"
QString courierAvgText(double minutes);      // 12 -> "12.0 dk"
std::vector<std::vector<QString>> courierRows(const CaseAndCarrierReports& r);

// Order density chart.
inline constexpr int kLineColourCount = 22;
// The colour of line i (0xRRGGBB); lines past the 22nd start the cycle again.
std::uint32_t lineColour(std::size_t i);
// The largest rate, never below 0 (a value that is not a number never wins).
double maxRate(const OrderDensityReport& r);
// Left label step: every 5 above 40, else every 2.
int leftLabelStep(double max);
QString leftLabel(double v);  // "%10"
// The tooltip's name: longer than 10 units keeps its first 9; upper case as
// the user's language writes it (Turkish "i" → "İ").
QString tooltipName(const QString& branchName);
// The count of `hour` in the first totals row of that exact name; none for
// a name without a row, 0 for an hour that is not one of 0 … 23.
std::optional<std::int64_t> totalsValue(const OrderDensityReport& r, const std::string& branchName,
                                        double hour);
// "MODA: %12.5/37" or "ORTALAMA: %9.75".
QString tooltipLine(const OrderDensityReport& r, std::size_t line, double hour, double value);

// Order density table.
// "TARİH/ŞUBELER" in Turkish: upper case as the user's language writes it.
QString tableHeader(const QString& tarih, const QString& subeler);
QString tableFirstColumn(const hours& row);  // "05.03.2024 / KADIKOYMER" (name cut at 9)

}  // namespace perfreport
