/*
 * Turns the performance and order density records into display texts, table cells and chart
 * values. For the till table, paymentColumns fixes the column order first, and the header, user
 * rows and totals all follow it, so cells line up even when users list their payment types
 * differently. Courier rows are formatted while their sums build up for the closing average row.
 * The chart helpers work line by line on the rates and look up matching counts in the totals by
 * branch name.
 */
#include "Models/Reports/PerformanceReportView.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"

namespace perfreport {

namespace {
// A record's UTF-8 text as a QString.
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
}  // namespace

CaseAndCarrierReportsParameter requestBody(const CaseAndCarrierReportsParameter& page, std::int64_t langID) {
  // Starting from a fresh record leaves every member not copied below at its default, so page-only
  // state such as isPeriod does not travel along.
  CaseAndCarrierReportsParameter body;
  body.beginDate = page.beginDate;
  body.beginPeriodID = page.beginPeriodID;
  body.branchID = page.branchID;
  body.endDate = page.endDate;
  body.endPeriodID = page.endPeriodID;
  body.userID = page.userID;
  body.langID = langID;
  // The dates are kept in both modes; only the period ids depend on isPeriod.
  if (!page.isPeriod) body.beginPeriodID = body.endPeriodID = 0;
  return body;
}

QString amountText(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  return QString::number(v, 'f', 2);
}

QString realText(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  // Infinities must be caught before the suffix step below, which would otherwise add ".0" to
  // their text.
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  char buf[64];
  // Without a format argument to_chars writes the shortest text that reads back as the same value,
  // at most 24 characters for a double, so the buffer cannot run out.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  QString s = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
  // 12 comes out as "12" and becomes "12.0"; "12.5" and "1e+20" already show a real and stay as
  // they are.
  if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
  return s;
}

// A Case serves at two levels: the outer ones are users, and their cases are the entries per
// payment type. Users with cash, card and then card, voucher give the columns cash, card, voucher.
std::vector<std::string> paymentColumns(const CaseAndCarrierReports& r) {
  std::vector<std::string> columns;
  for (const Case& user : r.case_)
    for (const Case& entry : user.cases)
      if (std::find(columns.begin(), columns.end(), entry.paymentTypeName) == columns.end())
        columns.push_back(entry.paymentTypeName);
  return columns;
}

namespace {

// One user's amount and checks of one payment type (the sum, should the
// answer list the type twice).
struct ColumnFigures {
  double amount = 0;
  std::int64_t quantity = 0;
};
// A user without the payment type gets zeros, so callers need no separate check for a missing
// entry.
ColumnFigures figuresOf(const Case& user, const std::string& paymentType) {
  ColumnFigures f;
  for (const Case& entry : user.cases)
    if (entry.paymentTypeName == paymentType) {
      f.amount += entry.amount;
      f.quantity += entry.checksQuantity;
    }
  return f;
}

}  // namespace

double sumColumnAmount(const CaseAndCarrierReports& r, const std::string& paymentType) {
  double sum = 0;
  for (const Case& user : r.case_) sum += figuresOf(user, paymentType).amount;
  return sum;
}

std::int64_t sumColumnQty(const CaseAndCarrierReports& r, const std::string& paymentType) {
  std::int64_t sum = 0;
  for (const Case& user : r.case_) sum += figuresOf(user, paymentType).quantity;
  return sum;
}

// The name heading sits in header while user names go to firstColumn, so the header is one cell
// longer than a user's row. With two payment types the header has 1 + 2 * 3 + 1 = 8 cells and each
// user's row has 7.
TillTable tillTable(const CaseAndCarrierReports& r, const TillLabels& labels) {
  TillTable t;
  t.header.push_back({labels.name, 100, false});
  const std::vector<std::string> columns = paymentColumns(r);
  const std::size_t n = columns.size();
  t.scrollWidth = r.case_.empty() ? 150 : 320 * static_cast<int>(n);
  if (n >= 1) {
    for (std::size_t j = 0; j < n; ++j) {
      t.header.push_back({labels.paymentType, 100, false});
      t.header.push_back({labels.amount, 90, true});
      t.header.push_back({labels.quantity, 90, true});
    }
    t.header.push_back({labels.grandTotal, 140, true});
  }
  for (const Case& user : r.case_) {
    t.firstColumn.push_back(qs(user.userName));
    std::vector<Cell> row;
    double total = 0;
    for (const std::string& column : columns) {
      const ColumnFigures f = figuresOf(user, column);
      row.push_back({qs(column), 100, false});
      row.push_back({amountText(f.amount), 90, true});
      row.push_back({QString::number(f.quantity), 90, true});
      // Adds the raw amounts rather than the rounded texts, so the total can differ by a cent from
      // the sum of the printed cells.
      total += f.amount;
    }
    if (n >= 1) row.push_back({amountText(total), 140, true});
    t.rows.push_back(std::move(row));
  }
  // firstColumn and rows each gain one entry per user and one for the totals, so the same index
  // means the same line in both.
  t.firstColumn.push_back(labels.total);
  std::vector<Cell> totals;
  if (!r.case_.empty()) {
    double all = 0;
    for (const std::string& column : columns) {
      const double a = sumColumnAmount(r, column);
      totals.push_back({QString(), 100, false});
      totals.push_back({amountText(a), 90, true});
      totals.push_back({QString::number(sumColumnQty(r, column)), 90, true});
      all += a;
    }
    totals.push_back({amountText(all), 140, true});
  }
  // Pushed even without users, when it holds no cells, to match the totals name in firstColumn.
  t.rows.push_back(std::move(totals));
  return t;
}

QString courierElapsedText(double minutes) {
  // llround has no defined result for NaN, so that case is answered first. Halves round away from
  // zero: 42.5 reads "43 dk".
  if (std::isnan(minutes)) return QStringLiteral("NaN dk");
  return QString::number(static_cast<long long>(std::llround(minutes))) + QStringLiteral(" dk");
}

QString courierAvgText(double minutes) {
  return realText(minutes) + QStringLiteral(" dk");
}

std::vector<std::vector<QString>> courierRows(const CaseAndCarrierReports& r) {
  std::vector<std::vector<QString>> rows;
  // These collect unrounded values, so the average row does not inherit the rounding of the
  // elapsed texts.
  double elapsed = 0, avg = 0, packages = 0;
  for (const Carrier& c : r.carrier) {
    rows.push_back({qs(c.userName), qs(DateToString(c.firstOrderTime)), qs(DateToString(c.lastOrderTime)),
                    courierElapsedText(c.elapsedTime), courierAvgText(c.avg),
                    QString::number(c.checksQuantity)});
    elapsed += c.elapsedTime;
    avg += c.avg;
    packages += static_cast<double>(c.checksQuantity);
  }
  // Without couriers there is nothing to average: the means read 0.00.
  const double n = r.carrier.empty() ? 1.0 : static_cast<double>(r.carrier.size());
  // Each courier weighs the same whatever the package count: averages of 10 and 20 give 15.00 even
  // if one courier carried far more. Package counts of 1 and 2 give 1.50.
  rows.push_back({QStringLiteral("ORTALAMA"), QString(), QString(), amountText(elapsed / n),
                  amountText(avg / n), amountText(packages / n)});
  return rows;
}

std::uint32_t lineColour(std::size_t i) {
  static constexpr std::uint32_t kColours[11] = {
      0xFF5252,  // red A200
      0x9C27B0,  // purple 500
      0x009688,  // teal 500
      0x2196F3,  // blue 500
      0xFF9800,  // orange 500
      0xFF5722,  // deep orange 500
      0xFFEB3B,  // yellow 500
      0x03A9F4,  // light blue 500
      0xF44336,  // red 500
      0x7C4DFF,  // deep purple A200
      0x64FFDA,  // teal A200
  };
  return kColours[i % 11];
}

double maxRate(const OrderDensityReport& r) {
  double max = 0;
  for (const rate& row : r.rates)
    for (double v : row.h)
      if (v > max) max = v;
  return max;
}

int leftLabelStep(double max) {
  // A maximum of exactly 40 still takes the step of 2.
  return max > 40 ? 5 : 2;
}

QString leftLabel(double v) {
  return QStringLiteral("%") + QString::number(static_cast<long long>(std::llround(v)));
}

QString tooltipName(const QString& branchName) {
  // A name of 10 units stays whole, while one of 11 is cut to 9. The cut comes before the
  // upper-casing, so the length is judged on the name as received.
  return displayUpper(branchName.size() > 10 ? branchName.left(9) : branchName);
}

std::optional<std::int64_t> totalsValue(const OrderDensityReport& r, const std::string& branchName,
                                        double hour) {
  const double whole = std::floor(hour);
  // The negated range test also catches NaN, for which both comparisons are false. It must come
  // before the cast below, as it keeps the array index within 0 to 23. A position between two
  // hours, such as 12.5, returns 0.
  if (!(hour >= 0 && hour <= 23) || whole != hour) return 0;
  for (const hours& row : r.totals)
    if (row.branchName == branchName) return row.h[static_cast<std::size_t>(whole)];
  return std::nullopt;
}

QString tooltipLine(const OrderDensityReport& r, std::size_t line, double hour, double value) {
  if (line >= r.rates.size()) return QString();
  const std::string& name = r.rates[line].branchName;
  QString text = tooltipName(qs(name)) + QStringLiteral(": %") + realText(value);
  // Compared with the name as received, before any cutting or upper-casing, so only this exact
  // spelling counts as the average line.
  if (name == "ORTALAMA") return text;
  // A branch without a totals row shows its rate alone.
  if (auto total = totalsValue(r, name, hour)) text += QStringLiteral("/") + QString::number(*total);
  return text;
}

QString tableHeader(const QString& tarih, const QString& subeler) {
  return displayUpper(tarih) + QStringLiteral("/") + displayUpper(subeler);
}

QString tableFirstColumn(const hours& row) {
  // The limit differs from tooltipName: here a name of 10 units is already cut to 9, and its case
  // is left alone.
  const QString name = qs(row.branchName);
  return qs(dateToStringWithouthHour(row.dates)) + QStringLiteral(" / ") +
         (name.size() > 9 ? name.left(9) : name);
}

}  // namespace perfreport
