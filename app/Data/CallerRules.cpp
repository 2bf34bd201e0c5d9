/*
 * Turns an incoming call, held as a Customers record, into the texts of its row and the records
 * and order contexts handed on from it, and builds two request paths. Nothing is kept between
 * calls; becomeKnown, removeCall and sortNewestFirst change what the caller passes in. A call in a
 * list is found by the key that keyOf derives, not by its position, so a key stays usable after a
 * sort or an erase has moved the elements.
 */
#include "Data/CallerRules.h"

#include <algorithm>
#include <cstdio>

#include "Data/FiscalPaths.h"

namespace callers {

namespace {

// The buffer size bounds the write, so an extremely large value is cut short instead of
// overrunning. There is no thousands grouping: 1234.5 gives "1234.50".
std::string twoDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

std::vector<Chip> lastOrderChips(const Customers& call) {
  std::vector<Chip> chips;
  chips.push_back({Chip::Kind::Number, "", call.gsm});
  // Returns before lastOrder is read, so a count of zero or below never shows the fields of an
  // order that does not exist.
  if (call.orderQuantity < 1) {
    chips.push_back({Chip::Kind::Plain, "", kFirstOrder});
    return chips;
  }
  chips.push_back({Chip::Kind::Plain, "Tar", DateToString(call.lastOrder.orderDate)});
  chips.push_back({Chip::Kind::Plain, "Drm", call.lastOrder.orderDeliveryStatus});
  chips.push_back({Chip::Kind::Plain, "Kry", call.lastOrder.orderCarrierUser});
  chips.push_back({Chip::Kind::Plain, "Ad", std::to_string(call.orderQuantity)});
  chips.push_back({Chip::Kind::Plain, "Cir", twoDecimals(call.totalTurnover)});
  chips.push_back({Chip::Kind::Plain, "Ort", twoDecimals(call.averageOrderAmount)});
  return chips;
}

// The id alone decides between name and number: a record with id 0 or -1 shows its number even
// when a name is filled in.
std::string callerLine(const Customers& call) {
  // A name kept whole in `name` (the surname empty) gets no trailing blank.
  std::string line =
      call.id > 0 ? (call.surname.empty() ? call.name : call.name + " " + call.surname) : call.gsm;
  if (!call.tableName.empty()) line += " / " + call.tableName;
  return line;
}

std::string selectedAddress(const Customers& call) {
  for (const CustomerAddress& a : call.customerAddress)
    if (a.isSelected) return a.address;
  return {};
}

Customers orderRecordFor(const Customers& call) {
  Customers c;
  c.id = call.id;
  c.name = call.name;
  c.tableName = call.name;
  c.addressID = call.addressID;
  CustomerAddress a;
  a.id = 0;
  a.isSelected = false;
  a.companyID = 0;
  a.customerID = call.id;
  const CustomerAddress* from = nullptr;
  for (const CustomerAddress& e : call.customerAddress) {
    if (e.isSelected) {
      from = &e;
      break;
    }
  }
  // Runs only when no address is flagged. The emptiness test must come first, because front() on
  // an empty vector is undefined.
  if (!from && !call.customerAddress.empty()) from = &call.customerAddress.front();
  if (from) {
    a.address = from->address;
    a.id = from->id;
  }
  // The list holds exactly one address even when the caller had none; it then carries id 0. Code
  // that reads the first address, as callListOrderInfo does, therefore finds an entry.
  c.customerAddress = {a};
  return c;
}

Customers newCallerRecord(const Customers& call) {
  Customers c;
  c.gsm = call.gsm;
  c.customerMode = CustomerMode::Select;
  c.name.clear();
  c.surname.clear();
  c.id = -1;
  return c;
}

// The arrival time and number must stay as they are, since keyOf is built from them: a key taken
// before the save still finds this call.
void becomeKnown(Customers& call, const Customers& saved) {
  call.id = saved.id;
  call.name = saved.name;
  call.surname = saved.surname;
}

TableInfo callListOrderInfo(const Branch& branch, std::int64_t priceTag, const Customers& customer) {
  TableInfo info;
  info.customerID = customer.id;
  if (!customer.customerAddress.empty()) {
    info.addressID = customer.customerAddress.front().id;
    info.address = customer.customerAddress.front().address;
  }
  info.tableName = customer.name;
  // The package-service table serves as its own parent here, whereas historyOrderInfo takes the
  // parent from the area.
  info.tableId = branch.packageServiceTable.id;
  info.tableParentId = branch.packageServiceTable.id;
  info.priceTagID = priceTag != 0 ? priceTag : branch.packageServiceTable.productPriceTagID;
  info.vendorType = VendorType::Paket;
  return info;
}

std::optional<TableInfo> historyOrderInfo(const std::vector<Tables>& areas, const CallerLogs& call,
                                          const CustomerAddress& address) {
  auto area = std::find_if(areas.begin(), areas.end(),
                           [](const Tables& t) { return t.vendorType == VendorType::Paket; });
  // Must precede the reads below, which dereference the iterator.
  if (area == areas.end()) return std::nullopt;
  TableInfo info;
  info.customerID = call.customerID;
  info.addressID = address.id;
  info.address = address.address;
  info.tableName = call.name;
  info.tableId = area->id;
  info.priceTagID = area->productPriceTagID;
  info.tableParentId = area->parentID;
  info.vendorType = VendorType::Paket;
  return info;
}

std::string historySubtitle(const CallerLogs& call) {
  return DateToString(call.createDate) + " - " + call.name + call.surname;
}

std::string devicesPath(std::int64_t companyId) {
  return std::string(kDevicesPath) + "?company_id=" + fiscal_paths::queryValue(std::to_string(companyId)) +
         "&name=";
}

// The line id is free text and needs the encoding; the fixed number and line are plain digits and
// go in as they are.
std::string testCallPath(std::int64_t companyId, std::string_view ncid) {
  return std::string(kTestCallPath) + "?CompanyID=" + fiscal_paths::queryValue(std::to_string(companyId)) +
         "&NCID=" + fiscal_paths::queryValue(ncid) + "&CD=" + kTestNumber +
         "&LINENUMBER=" + std::to_string(kTestLine);
}

CallKey keyOf(const Customers& call) {
  return CallKey{call.arrivedAt, call.gsm};
}

// The pointer refers into the vector itself. Adding or removing a call can invalidate it, and a
// sort can leave it on a different call, so keep the key and search again.
Customers* findCall(std::vector<Customers>& list, const CallKey& key) {
  for (Customers& c : list)
    if (keyOf(c) == key) return &c;
  return nullptr;
}

const Customers* findCall(const std::vector<Customers>& list, const CallKey& key) {
  for (const Customers& c : list)
    if (keyOf(c) == key) return &c;
  return nullptr;
}

// Erases one element, the first match; a second call with an equal key would stay.
bool removeCall(std::vector<Customers>& list, const CallKey& key) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Customers& c) { return keyOf(c) == key; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The comparison is strictly greater because the sort needs equal moments to count as equivalent.
void sortNewestFirst(std::vector<Customers>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Customers& a, const Customers& b) { return a.arrivedAt > b.arrivedAt; });
}

}  // namespace callers
