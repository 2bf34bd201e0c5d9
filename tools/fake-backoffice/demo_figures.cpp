/*
 * Computes the demo report figures and the e-bill from what the fake office holds: the cashier's
 * ledger, the open and closed sales, the vendor orders and the till. The sales reports first
 * filter the ledger, then follow each payment's "checksID" to the sale it paid, so money comes
 * from payments while quantities come from sale lines. Sums are kept unrounded and rounded to
 * cents when a cell or field is written. The functions change none of the state they are given;
 * each call works everything out again.
 */
#include "demo_figures.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report_jobs.h"
#include "route_helpers.h"
#include "routes_cashier.h"
#include "routes_floor.h"
#include "routes_orders.h"
#include "routes_till.h"

namespace demofigures {

namespace {

using Json = rec::Json;

using fakeroutes::idOf;
using fakeroutes::numberOf;
using fakeroutes::textOf;

// Rounds halves away from zero, so 12.346 becomes 12.35.
double cents(double v) {
  return std::round(v * 100.0) / 100.0;
}

std::string money(double v) {
  return QString::number(cents(v), 'f', 2).toStdString();
}

// Holds the shown text and the raw number side by side. Label cells leave the number at 0.
Json cell(const std::string& text, double value = 0, bool bold = false, int size = 4) {
  return Json{
      {"value_str", text},
      {"value", value},
      {"option",
       Json{{"bold", bold}, {"font_size", 1}, {"column_size", size}, {"align", 1}, {"color", "#000000"}}}};
}

Json row(std::vector<Json> cells) {
  Json values = Json::array();
  for (Json& c : cells) values.push_back(std::move(c));
  return Json{{"color", "#ffffff"}, {"values", values}};
}

// A day typed on the report filter ("01.03.2024" or "2024-03-01"); invalid when empty.
QDate dayOf(const QString& text) {
  // The dotted form must match the whole text. The ISO form is tried on the first ten characters,
  // so "2024-03-01T18:20:00" also gives 1 March.
  QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
  if (!d.isValid()) d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  return d;
}

QDate paidOn(const Json& payment) {
  // Cut to ten characters first, so a dotted date followed by a time is readable too.
  return dayOf(QString::fromStdString(textOf(payment, "paymentDate")).left(10));
}

// The ledger's payments of the filter: the days paid on, the user, and the
// business days ("begin_period_id" to "end_period_id", 0: any) of the sales paid.
std::vector<Json> paymentsOf(const CashierRoutes& cashier, const OrderRoutes& orders,
                             const QUrlQuery& query) {
  // A bound that is empty or unreadable gives an invalid date, which leaves that side of the range
  // open. Both days are inclusive.
  const QDate begin = dayOf(query.queryItemValue(QStringLiteral("begin_date"), QUrl::FullyDecoded));
  const QDate end = dayOf(query.queryItemValue(QStringLiteral("end_date"), QUrl::FullyDecoded));
  const std::int64_t user = query.queryItemValue(QStringLiteral("user_id")).toLongLong();
  const std::int64_t firstDay = query.queryItemValue(QStringLiteral("begin_period_id")).toLongLong();
  const std::int64_t lastDay = query.queryItemValue(QStringLiteral("end_period_id")).toLongLong();
  // Finds a sale's business day among the closed sales first, then the open ones; 0 means that
  // neither has it.
  const auto periodOf = [&orders](std::int64_t checksId) -> std::int64_t {
    auto closed = orders.closedSales.find(checksId);
    if (closed != orders.closedSales.end()) return idOf(closed->second, "periodsID");
    auto open = orders.sales.find(checksId);
    return open != orders.sales.end() ? idOf(open->second, "periodsID") : 0;
  };
  std::vector<Json> out;
  for (const Json& p : cashier.ledger) {
    const QDate day = paidOn(p);
    // An invalid QDate sorts before every valid one, so a payment without a readable date is
    // dropped when a begin day is set and kept when there is just an end day.
    if (begin.isValid() && day < begin) continue;
    if (end.isValid() && day > end) continue;
    if (user != 0 && idOf(p, "userID") != user) continue;
    if (firstDay > 0 || lastDay > 0) {
      // Looked up only when a period bound is set. An unknown period is 0: it fails a first bound
      // but passes a last bound given alone.
      const std::int64_t period = periodOf(idOf(p, "checksID"));
      if (firstDay > 0 && period < firstDay) continue;
      if (lastDay > 0 && period > lastDay) continue;
    }
    out.push_back(p);
  }
  return out;
}

// Searches depth first, and each category before its children. An empty result means not found, or
// found without a name; the caller treats both alike.
std::string categoryName(const Json& categories, std::int64_t id) {
  for (const Json& c : categories) {
    if (idOf(c, "id") == id) return textOf(c, "name");
    if (c.contains("subCategory") && c["subCategory"].is_array()) {
      std::string inner = categoryName(c["subCategory"], id);
      if (!inner.empty()) return inner;
    }
  }
  return {};
}

struct Sold {
  double quantity = 0;
  double amount = 0;
};

// What a line sold for: its amount and the priced choices of a set menu's
// members ("ordersItems", as the bill sums them).
double lineAmountTo(const Json& line, int depth) {
  // Callers start at depth 1, so the line and two levels of members below it are summed, and
  // deeper nesting is ignored. A menu of 100 with a priced choice of 15 gives 115.
  double sum = numberOf(line, "amount");
  if (depth < 3)
    for (const Json& member : line.value("ordersItems", Json::array()))
      if (member.is_object()) sum += lineAmountTo(member, depth + 1);
  return sum;
}

// The gross amount of the lines (all levels) per VAT rate.
void grossByRate(const Json& lines, int depth, std::map<double, double>& out) {
  // The same three levels as lineAmountTo, so the sums over all rates match the line amounts on
  // the bill. Change both limits together.
  if (depth > 3) return;
  for (const Json& l : lines) {
    if (!l.is_object()) continue;
    const auto rate = l.find("taxRate");
    // Each member is booked under its own rate, not that of its menu: a menu of 100 at 10 with a
    // drink of 20 at 20 gives 100 under 10 and 20 under 20. A line without a numeric rate counts
    // at 10.
    out[rate != l.end() && rate->is_number() ? rate->get<double>() : 10.0] += numberOf(l, "amount");
    grossByRate(l.value("ordersItems", Json::array()), depth + 1, out);
  }
}

// The top-level lines of the closed sales the payments paid: per category,
// and per category and product. A line given away (treat) or written off
// (waste) was not sold: the product status report lists it, the sales do not.
void soldLines(const FakeBackOffice& office, const OrderRoutes& orders, const std::vector<Json>& payments,
               std::map<std::string, Sold>& byCategory,
               std::map<std::string, std::map<std::string, Sold>>& byProduct) {
  // A set, because a split bill has several payments for one sale and its lines must count once.
  // One chosen payment is enough to bring in the whole sale, even if others of its payments were
  // filtered out.
  std::set<std::int64_t> paid;
  for (const Json& p : payments) paid.insert(idOf(p, "checksID"));
  // Open sales are left out, so a part payment on one shows in the payment figures but adds no
  // sold lines.
  for (const auto& [id, sale] : orders.closedSales) {
    if (!paid.count(id)) continue;
    for (const Json& check : sale.value("check", Json::array()))
      for (const Json& order : check.value("orders", Json::array()))
        for (const Json& line : order.value("ordersItem", Json::array())) {
          if (idOf(line, "orderItemStatusID") != 0) continue;
          std::string category = categoryName(office.seed().categories, idOf(line, "categoryID"));
          // Lines whose category is unknown or nameless are gathered under one heading instead of
          // being lost from the totals.
          if (category.empty()) category = "Diğer";
          Sold& c = byCategory[category];
          c.quantity += numberOf(line, "quantity");
          c.amount += lineAmountTo(line, 1);
          // Keyed by name within the category, so lines with the same product name merge even if
          // their products differ.
          Sold& p = byProduct[category][textOf(line, "name")];
          p.quantity += numberOf(line, "quantity");
          p.amount += lineAmountTo(line, 1);
        }
  }
}

// Whole quantities print without decimals, others with two: 3 gives "3" and 1.5 gives "1.50".
std::string count(double q) {
  return q == std::floor(q) ? std::to_string(static_cast<long long>(q))
                            : QString::number(q, 'f', 2).toStdString();
}

}  // namespace

// Returns three tables in a fixed order: payments per type, sales per category and the day's
// summary. All start from the same filtered payments, but the category table covers closed sales
// alone, so its total need not equal the money taken.
Json salesTables(const FakeBackOffice& office, const CashierRoutes& cashier, const OrderRoutes& orders,
                 const QUrlQuery& query) {
  const std::vector<Json> payments = paymentsOf(cashier, orders, query);
  std::map<std::int64_t, std::pair<std::string, double>> byType;
  std::set<std::int64_t> checks;
  for (const Json& p : payments) {
    // Grouped by type id; the name shown is that of the last payment seen with it.
    auto& [name, amount] = byType[idOf(p, "paymentTypeID")];
    name = textOf(p, "paymentTypeName");
    amount += numberOf(p, "amount");
    // A payment without a sale still adds to the amounts but not to the number of checks.
    if (idOf(p, "checksID") > 0) checks.insert(idOf(p, "checksID"));
  }
  Json tables = Json::array();

  Json headers = Json::array(), body = Json::array();
  double total = 0;
  for (const auto& [id, entry] : byType) {
    headers.push_back(cell(entry.first));
    // One row per payment type, in the order of the headers: header n belongs to body row n, not
    // to a column.
    body.push_back(row({cell(money(entry.second), cents(entry.second))}));
    total += entry.second;
  }
  tables.push_back(
      Json{{"title", "Ödeme Dağılımı"}, {"type", "graphic"}, {"headers", headers}, {"body", body}});

  std::map<std::string, Sold> byCategory;
  std::map<std::string, std::map<std::string, Sold>> byProduct;
  soldLines(office, orders, payments, byCategory, byProduct);
  Json lines = Json::array();
  Sold all;
  for (const auto& [name, s] : byCategory) {
    lines.push_back(row({cell(name, 0, false, 6), cell(count(s.quantity), s.quantity, false, 3),
                         cell(money(s.amount), cents(s.amount), false, 3)}));
    // The footer sums the unrounded amounts, so rounding in the rows does not pile up in the
    // total.
    all.quantity += s.quantity;
    all.amount += s.amount;
  }
  tables.push_back(
      Json{{"title", "Kategori Satışları"},
           {"description", "Kategorilere göre satış adedi ve tutarı"},
           {"report_type", "category_sales"},
           {"parameters", "{}"},
           {"parent_title", "Satış Raporları"},
           {"headers",
            Json::array({cell("Kategori", 0, true, 6), cell("Adet", 0, true, 3), cell("Tutar", 0, true, 3)})},
           {"body", lines},
           {"footer",
            Json::array({row({cell("Toplam", 0, true, 6), cell(count(all.quantity), all.quantity, true, 3),
                              cell(money(all.amount), cents(all.amount), true, 3)})})}});

  std::int64_t guests = 0;
  for (std::int64_t id : checks) {
    auto it = orders.closedSales.find(id);
    const Json* sale = it != orders.closedSales.end() ? &it->second : nullptr;
    // Falls back to the open sales, so guests of a partly paid table are counted as well. A check
    // found in neither map still counts as a check but adds no guests.
    if (!sale)
      if (auto open = orders.sales.find(id); open != orders.sales.end()) sale = &open->second;
    if (sale) guests += idOf(*sale, "adultPax") + idOf(*sale, "childPax");
  }
  const double checkCount = static_cast<double>(checks.size());
  // Laid out vertically: each of the three body rows has one cell, which answers the header at the
  // same position. The footer repeats the figures as a single row.
  tables.push_back(Json{
      {"title", "Gün Özeti"},
      {"table_position", "vertical"},
      {"headers",
       Json::array({cell("Adisyon", 0, true, 4), cell("Kişi", 0, true, 4), cell("Tahsilat", 0, true, 4)})},
      {"body", Json::array({row({cell(count(checkCount), checkCount, false, 4)}),
                            row({cell(std::to_string(guests), static_cast<double>(guests), false, 4)}),
                            row({cell(money(total), cents(total), false, 4)})})},
      {"footer",
       Json::array({row({cell(count(checkCount)), cell(std::to_string(guests)), cell(money(total))})})}});
  return tables;
}

// Gives one table per category, with its products in name order, under the same payment filter as
// the sales tables. Without sold lines the result is an empty list.
Json categoryDetails(const FakeBackOffice& office, const CashierRoutes& cashier, const OrderRoutes& orders,
                     const QUrlQuery& query) {
  std::map<std::string, Sold> byCategory;
  std::map<std::string, std::map<std::string, Sold>> byProduct;
  soldLines(office, orders, paymentsOf(cashier, orders, query), byCategory, byProduct);
  Json tables = Json::array();
  for (const auto& [category, products] : byProduct) {
    Json body = Json::array();
    for (const auto& [name, s] : products)
      body.push_back(row({cell(name, 0, false, 6), cell(count(s.quantity), s.quantity, false, 3),
                          cell(money(s.amount), cents(s.amount), false, 3)}));
    tables.push_back(Json{{"title", category},
                          {"parent_title", "Kategori Detayı"},
                          {"headers", Json::array({cell("Ürün", 0, true, 6), cell("Adet", 0, true, 3),
                                                   cell("Tutar", 0, true, 3)})},
                          {"body", body}});
  }
  return tables;
}

// Covers the whole ledger and all vendor orders, with no date filter.
Json casePerformance(const FakeBackOffice& office, const CashierRoutes& cashier, const FloorRoutes& floor) {
  struct PerType {
    std::string name;
    double amount = 0;
    std::set<std::int64_t> checks;
  };
  std::map<std::int64_t, std::map<std::int64_t, PerType>> byUser;
  for (const Json& p : cashier.ledger) {
    PerType& t = byUser[idOf(p, "userID")][idOf(p, "paymentTypeID")];
    t.name = textOf(p, "paymentTypeName");
    t.amount += numberOf(p, "amount");
    // A set of ids, so two card payments on one check count as one check.
    t.checks.insert(idOf(p, "checksID"));
  }
  Json cases = Json::array();
  for (const auto& [userId, types] : byUser) {
    Json list = Json::array();
    double amount = 0;
    std::set<std::int64_t> checks;
    for (const auto& [typeId, t] : types) {
      list.push_back(Json{{"amount", cents(t.amount)},
                          {"paymentTypeName", t.name},
                          {"checksQuantity", static_cast<std::int64_t>(t.checks.size())}});
      amount += t.amount;
      // The user's count is the union over the payment types. A check paid half in cash and half
      // by card is 1 under each type and 1 for the user, where adding the types would give 2.
      checks.insert(t.checks.begin(), t.checks.end());
    }
    // A ledger user who is not in the seed keeps the row and its amounts, with an empty name.
    const SeedUser* u = office.seed().userById(static_cast<int>(userId));
    const std::string name =
        u ? u->user.value("name", std::string()) + " " + u->user.value("surname", std::string())
          : std::string();
    cases.push_back(Json{{"amount", cents(amount)},
                         {"userName", name},
                         {"userID", userId},
                         {"checksQuantity", static_cast<std::int64_t>(checks.size())},
                         {"cases", list}});
  }

  struct Trips {
    std::string name, first, last;
    int count = 0;
  };
  std::map<std::int64_t, Trips> byCourier;
  for (const Json& o : floor.vendorOrders) {
    const std::int64_t status = idOf(o, "vendorDeliveryStatusID");
    const std::int64_t courier = idOf(o, "vendorDeliveryUserID");
    // Counts orders in delivery status 2 or 3 that have a courier.
    if ((status != 2 && status != 3) || courier == 0) continue;
    Trips& t = byCourier[courier];
    t.name = textOf(o, "vendorDeliveryUserName");
    const std::string at = textOf(o, "dispatchedDate");
    // The times are compared as text, which follows time order as long as they share one ISO
    // layout: "2024-03-01T09:05:00" sorts before "2024-03-01T18:20:00". An order without a time
    // still counts as a trip.
    if (!at.empty() && (t.first.empty() || at < t.first)) t.first = at;
    if (!at.empty() && at > t.last) t.last = at;
    ++t.count;
  }
  Json carriers = Json::array();
  for (const auto& [id, t] : byCourier) {
    const QDateTime first = QDateTime::fromString(QString::fromStdString(t.first), Qt::ISODate);
    const QDateTime last = QDateTime::fromString(QString::fromStdString(t.last), Qt::ISODate);
    // Time from the first dispatch to the last, so 09:00 to 10:30 is 90 minutes and three trips
    // average 30. A single trip, or an unreadable time, gives 0.
    const double minutes = first.isValid() && last.isValid() ? first.secsTo(last) / 60.0 : 0.0;
    carriers.push_back(Json{{"firstOrderTime", t.first.empty() ? Json() : Json(t.first)},
                            {"lastOrderTime", t.last.empty() ? Json() : Json(t.last)},
                            {"elapsedTime", cents(minutes)},
                            {"avg", cents(t.count > 0 ? minutes / t.count : 0.0)},
                            {"userName", t.name},
                            {"checksQuantity", t.count},
                            {"userID", id}});
  }
  return Json{{"case", cases}, {"carrier", carriers}};
}

Json orderDensity(const FakeBackOffice& office, const OrderRoutes& orders) {
  const std::string branch = textOf(office.seed().branch, "name");
  std::map<std::string, std::array<int, 24>> byDay;
  std::array<int, 24> total{};
  // Books one sale in its day's row and in the overall row together, so the two stay in step. A
  // sale without a readable "createDate" enters neither.
  const auto count = [&](const Json& sale) {
    const QDateTime at =
        QDateTime::fromString(QString::fromStdString(textOf(sale, "createDate")), Qt::ISODate);
    if (!at.isValid()) return;
    // The start of the day as ISO text is both the map key and the date sent out, so the map's
    // order is the order of the days.
    const std::string day =
        at.date().startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
    auto& hours = byDay[day];
    ++hours[static_cast<std::size_t>(at.time().hour())];
    ++total[static_cast<std::size_t>(at.time().hour())];
  };
  for (const auto& [id, sale] : orders.sales) count(sale);
  for (const auto& [id, sale] : orders.closedSales) count(sale);
  // Writes the 24 counts as "h0" to "h23"; a sale made at 18:20 is in "h18".
  const auto hoursRow = [&](const std::string& date, const std::array<int, 24>& hours) {
    Json row{{"branchName", branch}, {"dates", date}};
    for (int h = 0; h < 24; ++h) row["h" + std::to_string(h)] = hours[static_cast<std::size_t>(h)];
    return row;
  };
  Json days = Json::array();
  for (const auto& [day, hours] : byDay) days.push_back(hoursRow(day, hours));
  // The totals row covers all days but must have a date, so it gets today's.
  const std::string today =
      QDate::currentDate().startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
  int all = 0;
  for (int n : total) all += n;
  Json rate{{"branchName", branch}}, average{{"branchName", "ORTALAMA"}};
  for (int h = 0; h < 24; ++h) {
    // A percentage with one decimal: 1 sale of 3 gives 333 after rounding, then 33.3. The 1000.0
    // keeps the division from being an integer one, and without sales each hour is 0.
    const double share = all > 0 ? std::round(1000.0 * total[static_cast<std::size_t>(h)] / all) / 10.0 : 0.0;
    rate["h" + std::to_string(h)] = share;
    average["h" + std::to_string(h)] = share;
  }
  return Json{{"days", days},
              {"totals", Json::array({hoursRow(today, total)})},
              {"rates", Json::array({rate, average})}};
}

// Translates the request into the till's parameter names: "paymentTypeId" comes in and
// "paymentTypeID" goes on. Missing dates pass as null, a missing type or sort as 0.
Json caseReport(const TillRoutes& till, const rec::Json& body) {
  const Json parameter{{"startDate", body.value("startDate", Json())},
                       {"endDate", body.value("endDate", Json())},
                       {"paymentTypeID", body.value("paymentTypeId", Json(0))},
                       {"sort", body.value("sort", Json(0))}};
  return till.reconciliation(static_cast<int>(idOf(body, "userID")), parameter);
}

double lineAmount(const Json& line) {
  return lineAmountTo(line, 1);
}

// Splits a sale into one row per VAT rate, from prices that include the VAT. The discount is
// spread in proportion to each rate's gross. With 110 at 10, 120 at 20 and a discount of 23, the
// amounts owed are 99 and 108, and the VAT in them is 9 and 18.
Json vatRows(const Json& sale, double discounts) {
  std::map<double, double> gross;
  for (const Json& check : sale.value("check", Json::array()))
    for (const Json& order : check.value("orders", Json::array()))
      grossByRate(order.value("ordersItem", Json::array()), 1, gross);
  // The service fee is a restaurant service: the restaurant rate.
  if (numberOf(sale, "serviceFee") > 0) gross[10.0] += numberOf(sale, "serviceFee");
  double all = 0;
  for (const auto& [rate, amount] : gross) all += amount;
  Json rows = Json::array();
  for (const auto& [rate, amount] : gross) {
    // A rate whose lines sum to nothing, such as free menu members, gets no row.
    if (amount == 0) continue;
    const double owed = cents(all > 0 ? amount - discounts * amount / all : amount);
    // VAT is rounded first and the net is taken as the rest, so net and VAT add up to
    // "totalAmount" within each row.
    const double vat = cents(owed - owed / (1.0 + rate / 100.0));
    rows.push_back(Json{{"productGroupName", "KDV %" + QString::number(rate).toStdString()},
                        {"kdvRate", rate},
                        {"amount", cents(owed - vat)},
                        {"kdvSubjectVat", vat},
                        {"totalAmount", owed}});
  }
  return rows;
}

// Starts from the document that reportjobs builds and overwrites the fields set below; the others
// stay as they came.
Json eBillOf(const Json& sale, const QUrlQuery& numbers, double discounts) {
  Json doc = reportjobs::eDocument(1);
  // Hides the file's own money() inside this function: the bill prints a decimal comma, so 12.5
  // gives "12,50".
  const auto money = [](double v) {
    return QString::number(cents(v), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).toStdString();
  };
  Json items = Json::array();
  double lines = 0;
  for (const Json& check : sale.value("check", Json::array()))
    for (const Json& order : check.value("orders", Json::array()))
      for (const Json& line : order.value("ordersItem", Json::array())) {
        const double amount = lineAmount(line);
        lines += amount;
        items.push_back(QString::number(numberOf(line, "quantity"), 'g', 6).toStdString() + " x " +
                        textOf(line, "name") + " " + money(amount));
      }
  const double fee = numberOf(sale, "serviceFee");
  Json totals = Json::array({"Ara Toplam " + money(lines)});
  if (fee > 0) totals.push_back("Servis Ücreti " + money(fee));
  if (discounts > 0) totals.push_back("İndirim " + money(discounts));
  // The VAT lines are for information. The prices already contain the tax, so the total below is
  // lines plus fee minus discount, without them.
  for (const Json& row : vatRows(sale, discounts))
    totals.push_back("KDV %" + QString::number(row["kdvRate"].get<double>()).toStdString() + " " +
                     money(row["kdvSubjectVat"].get<double>()));
  totals.push_back("Toplam " + money(lines + fee - discounts));
  doc["items"] = items;
  doc["items_sub_total"] = totals;
  doc["notes"] =
      Json::array({"Fiş No: " + numbers.queryItemValue(QStringLiteral("receipt_no")).toStdString() +
                   " Z No: " + numbers.queryItemValue(QStringLiteral("z_no")).toStdString()});
  // Adding the id to 1000000000 pads it to ten digits: sale 42 in 2024 gives "KES20241000000042".
  doc["document_no"] =
      "KES" + std::to_string(QDate::currentDate().year()) + std::to_string(1000000000 + idOf(sale, "id"));
  doc["document_start_date"] =
      QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
  doc["customer"] = Json{{"title", "Nihai Tüketici"},
                         {"address", ""},
                         {"phone", ""},
                         {"taxoffice", ""},
                         {"taxno", "11111111111"}};
  return doc;
}

}  // namespace demofigures
