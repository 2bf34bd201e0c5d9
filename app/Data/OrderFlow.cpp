/*
 * Stateless decisions over the loaded sale and the page's values; the cashier context is built
 * from the order-entry one, so a field added there reaches both.
 */
#include "Data/OrderFlow.h"

#include <algorithm>

OrderNext decideAfterLoad(const Checks& checks, bool paxPermission) {
  const std::size_t n = checks.check.size();
  if (n >= 2) return OrderNext::ChooseCheck;
  if (n == 1) return OrderNext::OneCheck;
  // The list is empty by here, so a non-zero id means a sale that exists without a check; the
  // permission counts only when there is no sale either.
  if (checks.id != 0) return OrderNext::SaleWithoutCheck;
  return paxPermission ? OrderNext::PaxSheet : OrderNext::NewOrderAtOnce;
}

TableInfo orderEntryContext(const TableInfo& page, const OrderPageValues& v) {
  TableInfo t;
  t.customerID = page.customerID;
  t.addressID = page.addressID;
  t.tableId = page.tableId;
  t.tableName = page.tableName;
  t.priceTagID = page.priceTagID;
  t.tableStatusID = page.tableStatusID;
  t.vendorType = page.vendorType;
  t.tableParentId = page.tableParentId;
  t.checksId = v.checksId;
  t.checkId = v.checkId;
  t.adultQuantity = v.adultQuantity;
  t.childQuantity = v.childQuantity;
  return t;
}

TableInfo cashierContext(const TableInfo& page, const OrderPageValues& v) {
  TableInfo t = orderEntryContext(page, v);
  t.checkId = 0;
  return t;
}

std::vector<OrdersItem> customerDisplayItems(const Checks& checks) {
  std::vector<OrdersItem> out;
  for (const Check& c : checks.check)
    for (const Orders& o : c.orders)
      for (const OrdersItem& i : o.ordersItem) out.push_back(i);
  return out;
}

std::string nameForNewOrder(const std::string& tableName, std::int64_t checksId, std::int64_t checkNo) {
  // all_of is true for an empty name, so "" and "  " are both blank, while a tab is not. With sale
  // 12 and check number 7 either becomes "Adisyon No :7".
  const bool blank = std::all_of(tableName.begin(), tableName.end(), [](char c) { return c == ' '; });
  if (blank && checksId > 0) return "Adisyon No :" + std::to_string(checkNo);
  return tableName;
}
