/*
 * Works out which actions the cashier can offer and prepares the data they need. registerKind
 * sorts the register into a kind, and actionMenu turns that kind and the remaining amount into
 * entries with widths. The rest builds request bodies, turns a percentage into a discount amount
 * with its payment type, and picks the payments still to be deleted. No state is kept between
 * calls.
 */
#include "Data/CashierActions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "Data/Money.h"
#include "platform/text/Guid.h"

namespace CashierActions {

// The connection type is tested before the id, so a "p2p" register counts as a terminal even with
// id 0.
RegisterKind registerKind(const CashRegister& reg) {
  if (reg.connectionType == "p2p") return RegisterKind::Terminal;
  if (reg.id <= 0) return RegisterKind::None;
  return reg.isCordless ? RegisterKind::Cordless : RegisterKind::Wired;
}

// Two empty GUIDs do not count as a match.
bool holdsTerminal(const CashRegister& reg, const std::string& userGuid) {
  return reg.connectionType == "p2p" && guid::sameNonEmpty(reg.userGuid, userGuid);
}

std::vector<MenuEntry> actionMenu(RegisterKind kind, double remainingAmount) {
  std::vector<MenuEntry> out;
  if (kind == RegisterKind::Terminal || kind == RegisterKind::Wired) out.push_back({"fis_cagir", 0});
  if (kind != RegisterKind::None) out.push_back({"fis_iptal", 0});
  out.push_back({"fiyat_degistir", 0});
  // This test and the next overlap: with 0.50 remaining both entries appear.
  if (remainingAmount < 1) out.push_back({"hesabi_kapat", 0});
  if (remainingAmount > 0) out.push_back({"parcali", 0});
  const int n = static_cast<int>(out.size());
  const int each = 12 / n;
  // The widths must add up to 12, and the price entry, which is always present, takes what the
  // division leaves over. With five entries each gets 2 and the price entry 4.
  for (MenuEntry& e : out) e.span = each + (e.key == "fiyat_degistir" ? 12 - n * each : 0);
  return out;
}

int openDrawSpan(int width) {
  return width < 768 ? 6 : 3;
}

rec::Json UpdateServiceFeeParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  j["tableID"] = tableID;
  return j;
}

rec::Json divide_and_print_bill_order::toJson() const {
  rec::Json j = rec::Json::object();
  j["product_id"] = product_id;
  j["order_item_id"] = order_item_id;
  j["quantity"] = quantity;
  j["amount"] = amount;
  return j;
}

rec::Json divide_and_print_bill::toJson() const {
  rec::Json j = rec::Json::object();
  j["checks_id"] = checks_id;
  j["table_id"] = table_id;
  rec::Json list = rec::Json::array();
  for (const auto& o : orders) list.push_back(o.toJson());
  j["orders"] = std::move(list);
  return j;
}

// Quantity and amount are separate: the amount is for one unit. A line of 30.00 with quantity 3
// and 2 selected sends quantity 2 and amount 10.00. The division is guarded against a quantity of
// 0.
divide_and_print_bill divideBody(std::int64_t checksId, const std::vector<OrdersItem>& ordersItem) {
  divide_and_print_bill body;
  body.checks_id = checksId;
  body.table_id = 0;
  for (const OrdersItem& line : ordersItem) {
    if (!(line.selectedQuantity > 0)) continue;
    divide_and_print_bill_order o;
    o.product_id = line.productID;
    o.order_item_id = line.id;
    o.quantity = line.selectedQuantity;
    o.amount = line.quantity != 0 ? line.amount / line.quantity : 0.0;
    body.orders.push_back(o);
  }
  return body;
}

bool hasSelection(const std::vector<OrdersItem>& ordersItem) {
  return std::any_of(ordersItem.begin(), ordersItem.end(),
                     [](const OrdersItem& l) { return l.selectedQuantity > 0; });
}

std::optional<double> percentDiscount(std::string_view text, double remainingAmount) {
  double p = 0;
  // The fixed format stops at an exponent, so "1e1" fails the test that the whole text was read.
  auto res = std::from_chars(text.data(), text.data() + text.size(), p, std::chars_format::fixed);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(p) ||
      !(p > 0) || p > 100)
    return std::nullopt;
  const double amount = money::roundMoney(remainingAmount * p / 100.0);
  // A positive percentage can still round to nothing, for example 1 percent of 0.10, and is then
  // refused. With 80.00 remaining, 12.5 gives 10.00.
  if (!(amount > 0)) return std::nullopt;
  return amount;
}

PaymentTypes discountType(std::string name, bool isShowDiscountsInCheck) {
  PaymentTypes t;
  t.paymentTypeID = 9;
  t.paymentTypeName = std::move(name);
  t.bankID = 0;
  t.creditCardID = 0;
  t.color = "#ffffff";
  t.cashregister_id = 0;
  t.isShowDiscountsInCheck = isShowDiscountsInCheck;
  return t;
}

// Keeps the order of `listed`, drops payments that are already gone and takes each id once: listed
// 5, 7, 5, 9 with 9 and 5 remaining gives 5, 9.
std::vector<std::int64_t> paymentsLeftToDelete(const std::vector<Payment>& listed,
                                               const std::vector<Payment>& remaining) {
  std::set<std::int64_t> still;
  for (const Payment& p : remaining) still.insert(p.id);
  std::vector<std::int64_t> out;
  std::set<std::int64_t> seen;
  for (const Payment& p : listed)
    if (still.count(p.id) && seen.insert(p.id).second) out.push_back(p.id);
  return out;
}

// NaN and infinity are refused along with zero and negative amounts.
bool reloadIsPayment(double amount) {
  return std::isfinite(amount) && amount > 0;
}

}  // namespace CashierActions
