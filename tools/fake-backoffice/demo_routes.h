#pragma once

#include "FakeBackOffice.h"

struct OrderRoutes;
struct EntryRoutes;
struct PrintRoutes;
struct CashierRoutes;
struct CustomerRoutes;

// Sent orders queue their kitchen slip (to the seed's second printer) and a
// bill request queues the sale's bill (to the first), as the back office does.
// With the cashier's routes an order's own print request queues its slip;
// with the customers, bills and slips name the sale's customer and address.
void wirePrintJobs(FakeBackOffice& office, OrderRoutes& orders, EntryRoutes& entry, PrintRoutes& print,
                   CashierRoutes* cashier = nullptr, CustomerRoutes* customers = nullptr);

// Adds every optional route set to `office` (the demo program calls it once at start),
// wired as one store: every route reads and writes the same sales, tables, vendor
// orders, customers, payments, till and days, pushes the hub messages a real back
// office would, and sums its report figures from what was done (demo_figures.h).
// `packageOrders`: also package and take-away orders in every state and the
// demo user's couriers (the demo run and the screen pictures).
void addDemoRoutes(FakeBackOffice& office, bool packageOrders = false);
