// Routes of the Order page's item and table actions, over the open sales of
// routes_orders.h, with the effects a user sees on the Order page and the floor:
//   "/api/order/UpdatePrice"             a line's new unit price (amount = price × quantity)
//   "/api/order/SaveRefound"             refunds a quantity of a line; a line refunded whole
//                                        (or one with sub-lines) leaves the sale with its sub-lines
//   "/api/order/refound_all"             refunds the whole sale: it closes and the table empties
//   "/api/order/SaveTreat"               a quantity of a line becomes treated (status 2, amount 0)
//   "/api/order/SaveWantage"             ... or waste (status 3, amount 0); a part splits the line
//   "/api/order/productTransferToTable"  moves a line (with its sub-lines) to another table's sale
//   "/api/fireup/set"                    releases held lines (no longer "isReleaseOrder")
//   "/api/table/addtemptable"            adds a table to an area, answers the table
//   "/api/table/ChangeTableName"         renames a table, answers the table
//   "/api/table/tables_not_empty"        the occupied tables with their sales
//   "/api/table/MergeTableByChecksID"    moves every check of one sale into another; the first
//                                        sale closes and its table empties
// Sale totals and the tables' "netAmount" follow every change, and the hub's
// table-status message makes the floors reload. Refusals carry a validation
// message and the envelope status 400.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "FakeBackOffice.h"

struct OrderRoutes;

struct ActionRoutes {
  FakeBackOffice* office = nullptr;
  OrderRoutes* orders = nullptr;
  int nextTableId = 900;
  // The lines refunded (1), treated (2) and wasted (3), each with "status" and
  // the keys of the order status report's lines, in order.
  std::vector<rec::Json> statusLog;
  // Told of every refund with the sale, the order of the lines and the lines
  // taken back (each with the quantity and amount returned); the demo run
  // queues the kitchen's return slip.
  std::function<void(const rec::Json& sale, const rec::Json& order, const rec::Json& lines)> refunded;
  void logStatus(int status, const rec::Json& sale, const rec::Json& line, double quantity, double amount,
                 const rec::Json& body, const FakeSession* s);
};

// Adds the routes to `office`; the returned state lives as long as the office.
// `fireUp` false leaves "/api/fireup/set" to the kitchen routes (given the
// same sales, they release held lines too).
ActionRoutes& addActionRoutes(FakeBackOffice& office, OrderRoutes& orders, bool fireUp = true);
