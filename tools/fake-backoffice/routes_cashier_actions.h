// Routes of the cashier page's actions and its side pages, over the fake's
// open sales (OrderRoutes) and recorded payments (CashierRoutes):
//   POST "/api/Cashier/check_discount"          checks a discount (type 9) before it is paid:
//                                               refused when the amount is not above 0 or
//                                               above what remains, or when `refuseDiscount`
//                                               is set
//   POST "/api/table/updateservicefee"          puts `serviceFee` on the sale
//   POST "/api/table/updateservicefee_cancel"   takes it off (refused when there is none)
//   POST "/api/table/divide_and_print_bill"     moves the listed quantities off the sale and
//                                               answers the receiving table's name
//                                               (`divideTable`); an empty list is refused
//   POST "/api/ChangePaymentType/search"        a closed or open check by its check number or
//                                               checks id, with its payments: one of
//                                               `correctionChecks`, else a sale the cashier
//                                               took payments for
//   GET  "/api/ChangePaymentType/getpaymenttypes" the company's payment types
//   POST "/api/ChangePaymentType/update"        gives one payment another type (a taken
//                                               payment's ledger entry too)
//   POST "/api/ProductPriceTag/getall"          the price lists (`priceTags`)
//   POST "/api/cashier/changepricetag"          moves one check of a sale to a price list
//
//   auto& actions = addCashierActionRoutes(office, orders, cashier);
//   actions.refuseDiscount = "İndirim limiti aşıldı";
//
// Refusals answer status 200 with a validation entry, as the back office does.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct OrderRoutes;
struct CashierRoutes;

struct CashierActionRoutes {
  FakeBackOffice* office = nullptr;
  OrderRoutes* orders = nullptr;
  CashierRoutes* cashier = nullptr;

  double serviceFee = 12.5;            // what "updateservicefee" puts on a sale
  std::string divideTable = "Masa 7";  // the table that receives divided lines
  std::string refuseDiscount;          // not empty: every discount is refused with it
  rec::Json priceTags;                 // the price lists
  // The price tag each check was moved to, by check id.
  std::map<std::int64_t, std::int64_t> priceTagOfCheck;
  // Checks the correction page finds: {"checks": ChecksVendor, "payments": [...]}.
  std::vector<rec::Json> correctionChecks;
};

CashierActionRoutes& addCashierActionRoutes(FakeBackOffice& office, OrderRoutes& orders,
                                            CashierRoutes& cashier);
