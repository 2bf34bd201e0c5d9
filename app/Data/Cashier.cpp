/*
 * Settles the money and routing questions around a payment without drawing or sending anything.
 * Typed text becomes an amount or a named fault, the amount is held against the remaining balance,
 * and the register, vendor type and print mode then decide which steps follow. Payment, discount
 * and relayed amounts are compared with half a cent of slack, so tiny errors in binary sums do not
 * turn away an exact amount. The one state held here is the receipt map, which rememberReceiptInfo
 * writes and enteredReceiptInfo reads.
 */
#include "Data/Cashier.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Data/NewOrder.h"
#include "Data/OrderTotals.h"
#include "Data/TillFigures.h"
#include "platform/text/Guid.h"

namespace Cashier {

std::string getOrderItemKey(const std::vector<OrdersItem>& ordersItem) {
  std::string out;
  for (const OrdersItem& i : ordersItem) {
    // Written as a negated "greater than" so that a NaN quantity is skipped along with zero and
    // negative ones.
    if (!(i.selectedQuantity > 0)) continue;
    out += i.orderItemKey;
    out += '[';
    out += ordertext::shortest(i.selectedQuantity);
    out += "],";
  }
  return out;
}

namespace {

// Depth counts the check line itself as level 1, so sub-lines start at 2 without indent and level
// 3 gets two spaces; nothing deeper is listed. A depth below 2 must not be passed, as the negative
// width would become a huge unsigned count.
void addDetails(const std::vector<OrdersItem>& lines, int depth, std::vector<std::string>& out) {
  for (const OrdersItem& l : lines) {
    std::string text(static_cast<std::size_t>(2 * (depth - 2)), ' ');
    text += l.name;
    if (l.amount > 0) text += " +" + money::text(l.amount);
    out.push_back(std::move(text));
    if (depth < 3) addDetails(l.ordersItems, depth + 1, out);
  }
}

}  // namespace

double lineTotal(const OrdersItem& line) {
  return OrderLineTotal(line);
}

std::vector<std::string> lineDetails(const OrdersItem& line, const std::string& cookingLabel) {
  std::vector<std::string> out;
  // The name is tested for presence before it is dereferenced, and an empty one adds no line.
  if (line.cookTypeID > 0 && line.cookTypeName && !line.cookTypeName->empty())
    out.push_back(cookingLabel + ": " + *line.cookTypeName);
  addDetails(line.ordersItems, 2, out);
  return out;
}

double sumSelectedProductAmount(const std::vector<OrdersItem>& ordersItem) {
  double sum = 0;
  for (const OrdersItem& i : ordersItem) {
    if (!(i.selectedQuantity > 0) || i.quantity == 0) continue;
    // The total is spread evenly over the quantity: a line of 30.00 with quantity 3 and 2 selected
    // adds 20.00. The sum is not rounded here.
    sum += lineTotal(i) / i.quantity * i.selectedQuantity;
  }
  return sum;
}

// The character scan comes before the conversion because from_chars alone would also take a minus
// sign, an exponent or "inf". The limit of 15 digits counts both sides of the dot, leading zeros
// included, and keeps the amount within what a double can hold as a decimal.
std::optional<double> parseAmount(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int digits = 0;
  int decimals = 0;
  bool dot = false;
  for (char c : text) {
    if (c == '.') {
      if (dot) return std::nullopt;
      dot = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    if (dot) ++decimals;
  }
  if (digits == 0 || decimals > 2 || digits > 15) return std::nullopt;
  std::string copy(text);
  if (copy.front() == '.') copy.insert(copy.begin(), '0');
  double value = 0;
  auto res = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (res.ec != std::errc() || res.ptr != copy.data() + copy.size()) return std::nullopt;
  // Zero passes the scan, so "0.00" is turned away only at this point.
  if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

// parseAmount is asked first, so None is returned exactly when the text reads as an amount. The
// scan after it only looks for the reason of a refusal and has to follow the same limits.
AmountFault amountFault(std::string_view text) {
  if (text.empty()) return AmountFault::Empty;
  if (parseAmount(text)) return AmountFault::None;
  std::string_view body = text;
  const bool negative = body.front() == '-';
  if (negative) body.remove_prefix(1);
  int digits = 0;
  int decimals = 0;
  bool dot = false;
  bool nonZero = false;
  for (char c : body) {
    if (c == '.') {
      if (dot) return AmountFault::NotANumber;
      dot = true;
      continue;
    }
    if (c < '0' || c > '9') return AmountFault::NotANumber;
    ++digits;
    if (dot) ++decimals;
    if (c != '0') nonZero = true;
  }
  if (digits == 0) return AmountFault::NotANumber;
  // The order of these tests picks the fault when several apply: "-0.000" is reported as Zero, and
  // "-1.234" as Negative rather than as having too many decimals.
  if (!nonZero) return AmountFault::Zero;
  if (negative) return AmountFault::Negative;
  if (decimals > 2) return AmountFault::TooManyDecimals;
  if (digits > 15) return AmountFault::TooLong;
  return AmountFault::NotANumber;
}

const char* amountFaultKey(AmountFault fault) {
  switch (fault) {
    case AmountFault::Empty:
      return "tutar_gir";
    case AmountFault::Zero:
      return "sifir_olamaz";
    case AmountFault::Negative:
      return "tutar_sifirdan_buyuk";
    case AmountFault::TooLong:
      return "tutar_cok_uzun";
    case AmountFault::TooManyDecimals:
      return "tutar_en_fazla_iki_ondalik";
    case AmountFault::NotANumber:
      return "gecersiz_tutar";
    case AmountFault::None:
      break;
  }
  return "";
}

const char* amountRefusalKey(std::string_view text) {
  const char* key = amountFaultKey(amountFault(text));
  // amountFaultKey returns an empty string, not null, for None, so looking at its first character
  // is enough.
  return *key ? key : "gecersiz_tutar";
}

// Cash of 50.00 on 42.50 records 42.50 and gives 7.50 change; a card payment of 50.00 on the same
// check is refused. On a refusal `recorded` still holds the typed amount, so `refused` must be
// tested before anything is posted.
PaymentAmount paymentAmount(double amount, double remaining, std::int64_t paymentTypeID) {
  PaymentAmount out;
  out.recorded = amount;
  if (paymentTypeID == kRoundDown || paymentTypeID == kRoundUp) return out;
  // An overpaid check has a negative remainder, which counts as nothing left.
  const double left = roundMoney(std::max(remaining, 0.0));
  if (roundMoney(amount) <= left + 0.005) return out;
  if (paymentTypeID == kCash && left > 0.005) {
    out.recorded = left;
    out.change = roundMoney(amount - left);
  } else {
    out.refused = true;
  }
  return out;
}

// With 80.00 remaining and a rate of 25 the limit is 20.00. A rate of 100 or more returns before
// the limit is worked out, so the amount is then not compared with the remainder at all.
bool discountAllowed(double amount, double remaining, double discountRate) {
  if (!(discountRate > 0) || !std::isfinite(amount)) return false;
  if (discountRate >= 100) return true;
  const double limit = roundMoney(std::max(remaining, 0.0) * discountRate / 100.0);
  return roundMoney(amount) <= limit + 0.005;
}

bool nothingRemains(double remaining) {
  return remaining <= 0.005;
}

bool nothingRemains(std::string_view remainingText) {
  std::string text(remainingText);
  // A JSON string result keeps its quotes.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  // Commas are taken as thousands separators: "1,234.50" is read as 1234.50.
  std::erase(text, ',');
  double value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto res = std::from_chars(begin, end, value);
  // Text that cannot be read in full answers false, so a garbled reply does not make a check count
  // as paid.
  if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return false;
  return nothingRemains(value);
}

std::string amountText(double value) {
  return till::fixed2(value);
}

std::string fixedText(double value) {
  return till::fixed2(value);
}

std::vector<double> shares(double remaining, long long parts) {
  std::vector<double> out;
  // The upper bound on the parts limits the loop and the size of the list.
  if (parts < 1 || !(remaining > 0) || !std::isfinite(remaining) || parts > 100000) return out;
  const double share = roundMoney(remaining / static_cast<double>(parts));
  double given = 0;
  for (long long i = 0; i + 1 < parts; ++i) {
    out.push_back(share);
    given += share;
  }
  // Taking the rest keeps the sum equal to the remaining amount: 100.00 in 3 parts gives 33.33,
  // 33.33 and 33.34.
  out.push_back(roundMoney(remaining - given));
  return out;
}

std::int64_t printModeTableId(const TableInfo& tableInfo) {
  return tableInfo.vendorType == VendorType::Restaurant ? tableInfo.tableParentId : tableInfo.tableId;
}

// The first matching branch wins, and `looked` survives only when none applies. A discount on a
// vendor type outside the four named ones therefore asks even at table status 6.
PrintAction billAction(VendorType vendorType, std::int64_t paymentTypeID, std::int64_t tableStatusID,
                       PrintMode looked, bool relayed) {
  PrintMode mode = looked;
  if (vendorType == VendorType::Restaurant || vendorType == VendorType::Paket ||
      vendorType == VendorType::GelAL) {
    mode = PrintMode::None;
  } else if (paymentTypeID == kDiscount) {
    mode = vendorType == VendorType::HizliSatis ? PrintMode::None : PrintMode::Ask;
  } else if (tableStatusID == 6) {
    mode = PrintMode::None;
  }
  switch (mode) {
    case PrintMode::Direct:
      return PrintAction::Print;
    case PrintMode::Ask:
      return relayed ? PrintAction::Print : PrintAction::Ask;
    default:
      return PrintAction::None;
  }
}

// There is no relayed case here, so Ask stays a question, unlike in billAction.
PrintAction orderSlipAction(VendorType vendorType, std::int64_t paymentTypeID, double remaining,
                            PrintMode looked) {
  if (vendorType != VendorType::HizliSatis || remaining > 0) return PrintAction::None;
  if (paymentTypeID == kDiscount) return PrintAction::None;
  switch (looked) {
    case PrintMode::Direct:
      return PrintAction::Print;
    case PrintMode::Ask:
      return PrintAction::Ask;
    default:
      return PrintAction::None;
  }
}

DualScreenTemplate dualScreenTemplate(const std::vector<OrdersItem>& ordersItem) {
  // A default NewOrders is passed, so the check's own data reaches the display through the lines
  // alone.
  return NewOrder::dualScreenTemplate(NewOrders(), ordersItem);
}

bool actionBackResult(VendorType vendorType, bool given) {
  switch (vendorType) {
    case VendorType::Restaurant:
      return given;
    case VendorType::Paket:
    case VendorType::GelAL:
    case VendorType::HizliSatis:
      return true;
    default:
      return false;
  }
}

// The order of the tests matters: a payment terminal is recognised before the cordless flag is
// looked at, and it takes every payment type. On a wired register, cash and card go to the bridge,
// a discount only with model 3, and the rest, such as an open account, is just recorded.
Road roadFor(const CashRegister& cashRegister, std::int64_t paymentTypeID) {
  if (cashRegister.id <= 0) return Road::RecordOnly;
  if (cashRegister.connectionType == "p2p") return Road::Terminal;
  if (cashRegister.isCordless) return Road::RecordOnly;
  if (paymentTypeID == kCash || paymentTypeID == kCard) return Road::Bridge;
  if (paymentTypeID == kDiscount && cashRegister.modelID == 3) return Road::Bridge;
  return Road::RecordOnly;
}

bool isRelayedForMe(const TableInfo& tableInfo, const AuthenticatedUser& session) {
  const std::string& me = session.user.guid;
  const CashRegister& reg = session.cashRegister;
  // Empty GUIDs are ruled out first, so that a missing holder cannot match a missing user.
  if (me.empty() || tableInfo.cashRegisterUserGuid.empty()) return false;
  if (!guid::same(tableInfo.cashRegisterUserGuid, me)) return false;
  return reg.id > 0 && reg.connectionType == "p2p" && guid::same(reg.userGuid, me);
}

std::optional<TableInfo> relayedRequest(const MessagingData& message, const AuthenticatedUser& session) {
  // A message of another company is dropped before its content is parsed.
  if (message.CompanyGUID && !message.CompanyGUID->empty() &&
      !guid::same(*message.CompanyGUID, session.user.companyGuid))
    return std::nullopt;
  TableInfo info;
  try {
    info = rec::read<TableInfo>(message.Values.value_or(""));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!isRelayedForMe(info, session)) return std::nullopt;
  // Set after the checks, overriding whatever the message carried.
  info.isShowDiscountsInCheck = true;
  return info;
}

bool acceptsRelayedZReport(const AuthenticatedUser& session) {
  const CashRegister& reg = session.cashRegister;
  return reg.id > 0 && reg.connectionType == "p2p" && !session.user.guid.empty() &&
         guid::same(reg.userGuid, session.user.guid);
}

// Content that cannot be parsed gives the same empty answer as absent content, so the caller has
// one case to handle.
std::string zReportRequester(const MessagingData& message) {
  if (!message.Values || message.Values->empty()) return {};
  try {
    return rec::read<TableInfo>(*message.Values).cashRegisterDemandingUserGuid;
  } catch (const std::exception&) {
    return {};
  }
}

// With 30.00 left, 30.004 passes and 30.01 does not. A NaN on either side fails.
bool relayedAmountAllowed(double amount, double remaining) {
  return std::isfinite(amount) && amount > 0 && amount <= remaining + 0.005;
}

namespace {

// Created on first use and kept until the process ends; entries are held in memory only.
std::map<std::int64_t, ReceiptInfo>& enteredReceipts() {
  static std::map<std::int64_t, ReceiptInfo> entered;
  return entered;
}

}  // namespace

// Entering information again for the same check replaces the earlier entry.
void rememberReceiptInfo(std::int64_t checksId, ReceiptInfo info) {
  enteredReceipts()[checksId] = std::move(info);
}

std::optional<ReceiptInfo> enteredReceiptInfo(std::int64_t checksId) {
  // Uses find rather than the index operator, which would insert a blank entry for each check
  // asked about. The caller gets a copy.
  const auto it = enteredReceipts().find(checksId);
  if (it == enteredReceipts().end()) return std::nullopt;
  return it->second;
}

}  // namespace Cashier
