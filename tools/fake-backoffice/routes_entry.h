// Routes of order entry's side calls:
//   "/api/table/PrintBillV2"         queues the bill of a sale (the bodies are kept in `bills`)
//   "/api/Customer/updatecustomer"   creates a customer (a quick-sale customer: name only,
//                                    "customerTypeID" 3) or updates one with an id
//   "/api/order/movetotable"         moves a sale onto a table (GET, "checks_id", "table_id")
// and the print modes of the seed users (`setPrintModes`), which the next login
// session carries in its "userPrintMode" list.
//
// With the order state of routes_orders.h the move changes the floor: the sale
// sits on the new table, which becomes occupied. A table that holds another
// sale refuses the move.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "FakeBackOffice.h"

struct OrderRoutes;
struct CustomerRoutes;

struct EntryRoutes {
  FakeBackOffice* office = nullptr;
  OrderRoutes* orders = nullptr;  // may be null: the move then only answers

  std::vector<rec::Json> bills;      // bodies of "/api/table/PrintBillV2", in arrival order
  std::vector<rec::Json> customers;  // customers created or updated
  std::int64_t nextCustomerId = 5100;
  // Told of every accepted bill request with its body; the demo run queues
  // the sale's bill.
  std::function<void(const rec::Json& body)> billRequested;

  // Replaces the print-mode rows of a seed user. Each row: {"vendorTypeID",
  // "tableID", "orderPrintModeID", "billPrintModeID"}; the other keys are filled.
  void setPrintModes(int userId, const rec::Json& rows);
};

// Adds the routes to `office`; the returned state lives as long as the office.
// With `customers`, "/api/Customer/updatecustomer" is theirs (one customer list).
EntryRoutes& addEntryRoutes(FakeBackOffice& office, OrderRoutes* orders = nullptr,
                            CustomerRoutes* customers = nullptr);
