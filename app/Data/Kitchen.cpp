#include "Data/Kitchen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "Data/OrderTotals.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace kitchen {

namespace {

struct CancelSection {
  const char* key;
  int vendorType;
  const char* title;
};
constexpr CancelSection kSections[] = {
    {kCancelTable, 1, "İPTAL EDİLEN MASALAR"},
    {kCancelComeAndGet, 2, "İPTAL GELAL"},
    {kCancelFastSale, 3, "İPTAL HIZLI SATIŞ"},
    {kCancelPackage, 4, "İPTAL PAKETLER"},
};

}  // namespace

bool isSeparator(const OrderItem& line) {
  if (line.productID != 0) return false;
  return std::all_of(line.productName.begin(), line.productName.end(), [](char c) {
    return c == '-' || c == '=' || c == '_' || c == '*' || c == '.' || c == ' ' || c == '\t';
  });
}

Summary summarize(const KitchenDisplay& display) {
  Summary s;
  for (const Checks& c : display.checks) {
    for (const OrderItem& line : c.orderItems) {
      if (!line.pending()) continue;
      // A separator divides an order card; it is no dish to prepare.
      if (isSeparator(line)) continue;
      // A line without a product (a platform order's single line) is a row
      // of its own: nothing else is the same dish.
      if (line.productID == 0) {
        s.items.push_back(line);
        continue;
      }
      // One row per category, product and portion: the key the row's count sums by.
      const bool known = std::any_of(s.items.begin(), s.items.end(), [&](const OrderItem& o) {
        return o.categoryName == line.categoryName && o.productID == line.productID &&
               o.serviceTypeName == line.serviceTypeName;
      });
      if (!known) s.items.push_back(line);
    }
  }
  for (const CancelSection& section : kSections) {
    const bool present = std::any_of(display.cancel_checks.begin(), display.cancel_checks.end(),
                                     [&](const Checks& c) { return c.vendorTypeID == section.vendorType; });
    if (present) s.keys.emplace_back(section.key);
  }
  // Categories in the order they first occur among the pending lines.
  for (const OrderItem& o : s.items)
    if (std::find(s.keys.begin(), s.keys.end(), o.categoryName) == s.keys.end())
      s.keys.push_back(o.categoryName);
  return s;
}

int cancelVendorType(const std::string& key) {
  for (const CancelSection& section : kSections)
    if (key == section.key) return section.vendorType;
  return 0;
}

std::string summaryTitle(const std::string& key) {
  for (const CancelSection& section : kSections)
    if (key == section.key) return section.title;
  return key;
}

std::vector<Checks> cancelledOf(const KitchenDisplay& display, const std::string& key) {
  std::vector<Checks> out;
  const int type = cancelVendorType(key);
  if (type == 0) return out;
  for (const Checks& c : display.cancel_checks)
    if (c.vendorTypeID == type) out.push_back(c);
  return out;
}

std::vector<OrderItem> itemsOf(const Summary& summary, const std::string& category) {
  std::vector<OrderItem> out;
  for (const OrderItem& o : summary.items)
    if (o.categoryName == category) out.push_back(o);
  return out;
}

double productCount(const KitchenDisplay& display, const std::string& category, std::int64_t productId,
                    const std::string& serviceTypeName) {
  double total = 0.0;
  for (const Checks& c : display.checks)
    for (const OrderItem& o : c.orderItems)
      if (o.pending() && o.categoryName == category && o.productID == productId &&
          o.serviceTypeName == serviceTypeName)
        total += o.quantity;
  return total;
}

double rowCount(const KitchenDisplay& display, const OrderItem& row) {
  if (row.productID == 0) return row.quantity;
  return productCount(display, row.categoryName, row.productID, row.serviceTypeName);
}

int cardColumns(int width) {
  const long columns = std::lround(static_cast<double>(width) / 320.0);
  return static_cast<int>(std::max(1L, columns));
}

bool isNew(LocalDateTime lastOrderDate, LocalDateTime now) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - lastOrderDate).count();
  return minutes < 5;
}

bool settled(const std::vector<Checks>& checks, LocalDateTime now) {
  return std::none_of(checks.begin(), checks.end(),
                      [&](const Checks& c) { return isNew(c.lastOrderDate, now); });
}

void sortOldestFirst(std::vector<Checks>& checks) {
  std::stable_sort(checks.begin(), checks.end(),
                   [](const Checks& a, const Checks& b) { return a.lastOrderDate < b.lastOrderDate; });
}

std::string elapsedText(LocalDateTime lastOrderDate, LocalDateTime now) {
  auto d = std::chrono::duration_cast<std::chrono::microseconds>(now - lastOrderDate);
  if (d.count() < 0) d = std::chrono::microseconds(0);
  if (std::chrono::duration_cast<std::chrono::hours>(d).count() >= 100) return "99:99";
  return duration_to_string(d);
}

std::string statusKey(int orderItemStatusID) {
  switch (orderItemStatusID) {
    case kCancelled:
      return "iptal";
    case kTreat:
      return "ikram";
    case kWaste:
      return "zai";
    default:
      return "";
  }
}

bool isVoid(int orderItemStatusID) {
  return orderItemStatusID == kCancelled || orderItemStatusID == kWaste;
}

std::string lineText(const OrderItem& item) {
  return ordertext::fixed2(item.quantity) + " x " + item.serviceTypeName + " " + item.productName;
}

std::optional<std::int64_t> waiterOf(const Checks& check) {
  if (check.orderItems.empty()) return std::nullopt;
  return check.orderItems.back().user_id;
}

std::string lineStatusPath(std::int64_t checkId, std::int64_t lineId, bool ready) {
  return "/api/kitchendisplay/update_orderstatus/" + std::to_string(checkId) + "/" + std::to_string(lineId) +
         "/" + (ready ? "1" : "0");
}

std::string checkReadyPath(std::int64_t checkId) {
  return "/api/kitchendisplay/update_orderstatus/" + std::to_string(checkId);
}

std::string callWaiterPath(std::int64_t userId) {
  return "/api/kitchendisplay/call_waiter/" + std::to_string(userId);
}

// ---- call board ------------------------------------------------------------------

void CallBoard::arrive(const std::string& text) {
  if (shownNumber.empty()) shownNumber = text;
  if (shownNumber.empty()) {
    currentIndex = 0;
  } else {
    ++currentIndex;
  }
  elapsedSeconds = 0;
  calledNumbers.insert(calledNumbers.begin(), text);
}

bool CallBoard::tick() {
  bool sound = false;
  if (currentIndex > 0) --currentIndex;
  if (!shownNumber.empty() && currentIndex >= 0 && currentIndex < static_cast<int>(calledNumbers.size()) &&
      shownNumber != calledNumbers[static_cast<std::size_t>(currentIndex)]) {
    sound = true;
    shownNumber = calledNumbers[static_cast<std::size_t>(currentIndex)];
    elapsedSeconds = 0;
  }
  if (currentIndex == 0) {
    elapsedSeconds += kTickSeconds;
  } else {
    elapsedSeconds = 0;
  }
  if (elapsedSeconds > kShowSeconds) shownNumber.clear();
  return sound;
}

}  // namespace kitchen

namespace fireup {

FireUpSetParameter itemBody(const FireUp& item) {
  FireUpSetParameter p;
  p.orderItemID = {item.orderItemID};
  p.orderID = item.orderID;
  p.checksID = item.checksID;
  p.tableID = item.tableID;
  return p;
}

std::vector<FireUpSetParameter> categoryBodies(const FireUpCategory& category, std::int64_t tableId) {
  std::vector<FireUpSetParameter> bodies;
  for (const FireUp& f : category.fireUp) {
    auto same = std::find_if(bodies.begin(), bodies.end(), [&](const FireUpSetParameter& p) {
      return p.orderID == f.orderID && p.checksID == f.checksID;
    });
    if (same == bodies.end()) {
      FireUpSetParameter p;
      p.orderID = f.orderID;
      p.checksID = f.checksID;
      p.tableID = tableId;
      bodies.push_back(std::move(p));
      same = std::prev(bodies.end());
    }
    same->orderItemID.push_back(f.orderItemID);
  }
  return bodies;
}

}  // namespace fireup
