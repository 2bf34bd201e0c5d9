// The routes the demo run serves beyond the office's defaults: every route set the
// screens talk to, added in one place so that `fake-backoffice` answers them all.
#include "demo_routes.h"

#include "routes_actions.h"
#include "routes_admin.h"
#include "routes_approvals.h"
#include "routes_balance.h"
#include "routes_base.h"
#include "routes_callerid.h"
#include "routes_scale.h"
#include "routes_cashier.h"
#include "routes_cashier_actions.h"
#include "routes_cashregister.h"
#include "routes_dynamic_reports.h"
#include "routes_config.h"
#include "routes_customers.h"
#include "routes_couriers.h"
#include "routes_entry.h"
#include "routes_floor.h"
#include "routes_orders.h"
#include "routes_packages.h"
#include "report_jobs.h"
#include "routes_print.h"
#include "routes_home.h"
#include "routes_messages.h"
#include "routes_product.h"
#include "routes_pavo.h"
#include "routes_till.h"
#include "routes_day.h"
#include "routes_reports.h"
#include "routes_perfreports.h"
#include "routes_edocument.h"
#include "routes_kitchen.h"
#include "routes_menu.h"
#include "routes_stock.h"

void wirePrintJobs(FakeBackOffice& office, OrderRoutes& orders, EntryRoutes& entry, PrintRoutes& print) {
  // The seed's printers: the first is the bill printer, the second (if any)
  // the kitchen's.
  const rec::Json& printers = office.seed().printers;
  if (!printers.is_array() || printers.empty()) return;
  const rec::Json billPrinter = printers[0];
  const rec::Json kitchenPrinter = printers.size() > 1 ? printers[1] : printers[0];
  orders.orderSent = [&print, kitchenPrinter](const rec::Json& sale, const rec::Json& order) {
    print.queueKitchen(sale, order, kitchenPrinter);
  };
  entry.billRequested = [&print, &orders, billPrinter](const rec::Json& body) {
    const rec::Json* sale = orders.saleById(body.value("checksID", std::int64_t{0}));
    if (sale) print.queueBill(*sale, billPrinter);
  };
}

void addDemoRoutes(FakeBackOffice& office, bool packageOrders) {
  // One store: every route set below reads and writes the same sales,
  // tables, vendor orders, customers, payments, till and days. Where two
  // screens use one path, one route set answers it and the other is told to
  // leave it (the office refuses a path answered twice).
  addBaseRoutes(office, /*caseTransactions=*/false);  // the approvals answer them from the till
  ConfigRoutes& config = addConfigRoutes(office);
  OrderRoutes& orders = addOrderRoutes(office);
  CustomerRoutes& customers = addCustomerRoutes(office);
  addHomeRoutes(office, /*messageCount=*/false);  // the inbox's count
  addMessageRoutes(office).seedDemo();
  FloorRoutes& floor = addFloorRoutes(office);
  // A quick sale that was sent waits in the quick-sale list, and every POS
  // page showing it reloads.
  orders.quickSaleChanged = [&floor](const rec::Json& row) {
    floor.putVendorOrder(row);
    floor.pushQuickSaleReload();
  };
  EntryRoutes& entry = addEntryRoutes(office, &orders, &customers);
  addProductRoutes(office);
  addPavoRoutes(office, /*payments=*/false);  // the cashier's routes record payments on the sale
  PrintRoutes& print = addPrintRoutes(office);
  wirePrintJobs(office, orders, entry, print);
  reportjobs::queueDemo(print, 601);
  TillRoutes& till = addTillRoutes(office);
  addApprovalRoutes(office, till).seedDemo();
  DayRoutes& day = addDayRoutes(office);
  addActionRoutes(office, orders, /*fireUp=*/false);  // the kitchen's fire-up releases held lines too
  addMenuRoutes(office, orders, &customers, /*serviceFeeCancel=*/false);  // the cashier actions take the fee off
  CashierRoutes& cashier = addCashierRoutes(office, orders, &floor);
  addCashierActionRoutes(office, orders, cashier);
  addCashRegisterRoutes(office).seedDemo();
  addEDocumentRoutes(office, &orders, &customers);
  addKitchenRoutes(office, &orders);
  addStockRoutes(office);
  addAdminRoutes(office);
  addBalanceRoutes(office, &print).seedDemo();
  // A take-away or package order that was sent waits in the package list
  // with its customer's name and address.
  orders.deliveryOrderSent = [&floor, &customers](const rec::Json& sent) {
    rec::Json row = sent;
    row["customerName"] = customers.nameOf(sent.value("customerID", std::int64_t{0}));
    row["customerAddress"] = customers.addressText(sent.value("customerAddressID", std::int64_t{0}));
    floor.putVendorOrder(row);
    floor.pushProcess(6);  // VendorStatus: the package lists reload
  };
  // The courier page lists the package orders of the same list; the Order
  // page's routes serve the detail, the package routes the shared actions.
  addCourierRoutes(office, false, &floor).seedDemo();
  addReportRoutes(office, &day).seedDemo();
  // Test calls of the caller-ID devices page ring as calls of the demo's
  // customers (or unknown callers) and land in the call history.
  addCallerIdRoutes(office, config, &customers);
  // The scale devices page lists a network scale and a serial one.
  addScaleRoutes(office).seedDemo();
  // The package actions with cancel reasons; orders in every state, couriers
  // and history when asked for.
  PackageRoutes& packages = addPackageRoutes(office, floor);
  packages.cancelCategories = PackageRoutes::demoCancelCategories();
  if (packageOrders) packages.seedDemo();
  addDynamicReportRoutes(office).seedDemo();
  addPerfReportRoutes(office).seedDemo();
}
