// The demo's report figures, summed from what the demo run did: the payments
// the cashier's routes took (their ledger), the sales they closed, the till's
// transactions and the vendor orders the couriers carried. Nothing here is
// canned; an untouched demo reports only its opening state.
#pragma once

#include <QUrlQuery>
#include <cstdint>

#include "FakeBackOffice.h"

struct CashierRoutes;
struct FloorRoutes;
struct OrderRoutes;
struct TillRoutes;

namespace demofigures {

// The sales report's tables ("/api/report/sales_reports"): the payments per
// payment type, the lines of the sales they paid and closed per category
// (with a drill-down of the products, report type "category_sales") and the
// checks, guests and total collected. The query's
// "begin_date" and "end_date" (days, either may be empty), "user_id" (0:
// every user) and "begin_period_id" to "end_period_id" (the business days
// of the sales paid; 0: any) filter the payments.
rec::Json salesTables(const FakeBackOffice& office, const CashierRoutes& cashier, const OrderRoutes& orders,
                      const QUrlQuery& query);
// The drill-down of the category sales: one table of products per category,
// of the payments of the same filter.
rec::Json categoryDetails(const FakeBackOffice& office, const CashierRoutes& cashier,
                          const OrderRoutes& orders, const QUrlQuery& query);

// The performance report ("case" per user and payment type from the ledger,
// "carrier" per courier from the vendor orders on the way or delivered).
rec::Json casePerformance(const FakeBackOffice& office, const CashierRoutes& cashier,
                          const FloorRoutes& floor);

// The order density report: the sales started per hour, per day and in
// total, and each hour's share, of the seed's branch.
rec::Json orderDensity(const FakeBackOffice& office, const OrderRoutes& orders);

// The till report ("/api/casereport/report") of its body's user (0: every
// user) and days: the till's reconciliation.
rec::Json caseReport(const TillRoutes& till, const rec::Json& body);

// The e-archive bill (an "EBill" job's e-document) of a sale closed on a
// fiscal register's receipt `numbers` (receipt_no, z_no, date,
// okc_serial_no): its lines (each with its set members' priced choices), the
// sub-total, service fee, `discounts`, VAT per rate and the total paid,
// printed by the register (type 1).
rec::Json eBillOf(const rec::Json& sale, const QUrlQuery& numbers, double discounts = 0.0);

// What a line sells for: its amount and its members' (all levels).
double lineAmount(const rec::Json& line);
// A sale's lines (all levels) and service fee per VAT rate, gross, with
// `discounts` shared out over the rates by their share: one bill VAT row
// (`CheckSummaryProductGroup` shape) per rate, in rising order of the rate.
rec::Json vatRows(const rec::Json& sale, double discounts);

}  // namespace demofigures
