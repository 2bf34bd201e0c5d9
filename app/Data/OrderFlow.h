// The Order page's decisions, without screens: what follows a load of a
// table's sale, and the order contexts the page hands to order entry and to
// the cashier page.
#pragma once

#include <cstdint>
#include <vector>

#include "Models/Checks.h"
#include "Models/TableInfo.h"

// What follows a load (`getCheckComplate`).
enum class OrderNext {
  ChooseCheck,       // two or more checks: the check chooser
  OneCheck,          // one check: new orders go to it
  SaleWithoutCheck,  // a sale without checks: no current check
  PaxSheet,          // no sale, the user may set the pax (permission 34)
  NewOrderAtOnce,    // no sale, order entry at once with 0 adults and 0 children
};

OrderNext decideAfterLoad(const Checks& checks, bool paxPermission);

// The Order page's own working values.
struct OrderPageValues {
  std::int64_t checksId = 0;  // the sale
  std::int64_t checkId = 0;   // the check new orders go to
  std::int64_t checkNo = 0;
  std::int64_t adultQuantity = 2;
  std::int64_t childQuantity = 0;
};

// The order-entry context: a new TableInfo with the page's customer, address,
// table, name, price tag, status, channel and area, and the page's sale,
// check and pax.
TableInfo orderEntryContext(const TableInfo& page, const OrderPageValues& v);
// The cashier context: the same without the check.
TableInfo cashierContext(const TableInfo& page, const OrderPageValues& v);

// The lines the customer display lists: the lines of every order of every
// check, each with its sub-lines (the display lists them after their line).
std::vector<OrdersItem> customerDisplayItems(const Checks& checks);

// The table name a new order on a table without one gets ("Adisyon No :" and
// the check number), or the name as it is when it has a visible character or
// there is no sale yet.
std::string nameForNewOrder(const std::string& tableName, std::int64_t checksId, std::int64_t checkNo);
