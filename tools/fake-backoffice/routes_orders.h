// The fake's open sales and the routes of a table's sale:
//   "/api/order/get"                     the open sale of a table, or a sale by its checks id
//   "/api/order/new"                     a new order: a new sale on a table, or more lines on a
//                                        given sale and check; the table becomes occupied (2);
//                                        only the chosen members of a set menu become lines,
//                                        each with its cooking ("cookTypeID", "cookTypeName");
//                                        answers the sale's id as "id" and the order's id as
//                                        the result
//   "/api/order/UpdateOrderPaxQuantity"  the pax of a sale
//   "/api/table/UpdateTableActiveUser"   marks the caller as the table's active user
//   "/api/table/RemoveTableActiveUser"   releases the table again
//
// Sales are kept in the back office's own shape (a complete `Checks` object
// with its checks, orders and lines). Seeds and tests may give them short:
// every missing key takes the back office's default, missing ids are
// numbered, and a line's sub-lines get the line's id as their "parentID".
// The demo sales come from seed/orders.json ({"sales": [...]}, each sale with
// its "tableID").
//
// Other route files may read and change this state (the floor's table status,
// a payment closing a sale).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "FakeBackOffice.h"

struct OrderRoutes {
  FakeBackOffice* office = nullptr;

  // Open sales by checks id, complete.
  std::map<std::int64_t, rec::Json> sales;
  // The open sale of a table (table id -> checks id).
  std::map<int, std::int64_t> saleOfTable;
  // The table's active user (table id -> user id); a released table has none.
  std::map<int, int> activeUsers;

  std::int64_t nextChecksId = 7100;
  std::int64_t nextCheckId = 8100;
  std::int64_t nextOrdersId = 9100;
  std::int64_t nextItemId = 20100;
  int nextCheckNo = 100;

  // Adds a sale (short form allowed) on a table, marks the table occupied and
  // answers its checks id. The table id comes from `tableId` or, when that is
  // 0, from the sale's "tableID".
  std::int64_t addSale(rec::Json sale, int tableId = 0);
  // The open sale of a table, or null.
  rec::Json* saleOfTableId(int tableId);
  rec::Json* saleById(std::int64_t checksId);
  // A line (any level) of the sale `checksId`, else of any open sale; null
  // when none holds it. `saleId` (when given) gets the holding sale's id.
  rec::Json* findLine(std::int64_t checksId, std::int64_t lineId, std::int64_t* saleId = nullptr);
  // Closes a sale: it leaves the open sales for `closedSales`; its table
  // becomes empty (1) with no time, pax or amount.
  void closeSale(std::int64_t checksId);
  void freeTable(int tableId);
  // Seats an open sale at a table: the table is occupied (2) with the sale's
  // amount, pax and times (a sale moved from another table).
  void seatSale(int tableId, std::int64_t checksId);
  // Tells every hub client that tables changed (the floors reload).
  void pushTableStatus();
  // Closed sales by checks id (with "closeDate"), and an open or closed sale.
  std::map<std::int64_t, rec::Json> closedSales;
  rec::Json* anySale(std::int64_t checksId);

  // A table of the floor (the office's seed tables), or null.
  rec::Json* table(int tableId);
  void setTableStatus(int tableId, int status);

  // The back office's shapes with every key, from a short form.
  rec::Json completeSale(rec::Json sale);
  rec::Json completeCheck(rec::Json check, std::int64_t checksId);
  rec::Json completeOrder(rec::Json order, std::int64_t checkId);
  rec::Json completeItem(rec::Json item, std::int64_t ordersId, std::int64_t checkId, std::int64_t parentId);

  // The sum of every line (all levels) of a sale plus its service fee.
  static double saleTotal(const rec::Json& sale);

  // Told of every quick sale (vendor type 3) that "/api/order/new" made or
  // added to, with its row for the vendor-order list (`ChecksVendor` shape,
  // waiting: "vendorDeliveryStatusID" 2). The demo run hands it to the
  // floor's quick-sale list.
  std::function<void(const rec::Json& row)> quickSaleChanged;
  // Told of every order "/api/order/new" added, with its sale (complete
  // shape); the demo run queues the order's kitchen slip.
  std::function<void(const rec::Json& sale, const rec::Json& order)> orderSent;
  // Told of every new take-away (2) or package (4) order with its row for
  // the vendor-order list (new: "vendorDeliveryStatusID" 1).
  std::function<void(const rec::Json& row)> deliveryOrderSent;
  // Pays a sale in full with a payment type (`PaymentTypes` shape) for the
  // session's user: a quick sale sent with its payment. The demo run hands it
  // to the cashier's routes; without it such a sale stays open.
  std::function<void(std::int64_t checksId, const rec::Json& paymentType, const FakeSession* s)> payInFull;
  // The id of the business day now open (0: none); a new sale belongs to it
  // and an order with no day open is refused. Without it, sales keep their
  // given "periodsID" (default 1).
  std::function<std::int64_t()> openPeriodId;
};

// Adds the routes to `office` and loads seed/orders.json of the office's seed
// folder when it exists; the returned state lives as long as the office.
OrderRoutes& addOrderRoutes(FakeBackOffice& office);
