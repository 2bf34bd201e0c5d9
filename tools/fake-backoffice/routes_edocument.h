// Routes of the fiscal receipt and the e-documents of a check:
//   POST "/api/Customer/getcustomer"                  {"id"}: the customer (`customers`), null
//                                                     result for one it does not know
//   GET  "/api/edocument/search_tax"                  checks_id, tax_no: `taxAnswers[tax_no]`
//                                                     ({"eDocumentInvoiceType", "last_serial"}),
//                                                     null result when none is set
//   GET  "/api/cashregister/update_receiptno"         the register's receipt numbers of a check
//                                                     (kept in `receiptNumbers`)
//   GET  "/api/edocument/invoice_orderitems"          checks_id: the sale's goods for the receipt (no
//   separator, cancelled or wasted line)
//                                                     (name, quantity, amount with the set
//                                                     members' priced choices, "stockCode" the
//                                                     line's stock code or product id, "taxRate"
//                                                     and "cashregister_dept_id" the line's or
//                                                     10 and 1), and the service fee as a line:
//                                                     the receipt sums to the check
//   GET  "/api/cashregister/update_checks_cash_receipt" receipt data typed by the cashier
//                                                     (kept in `cashReceipts`); the sale carries
//                                                     them as "cashRegisterSerialNo",
//                                                     "cashRegisterReceiptNo", "cashRegisterReceiptZNo"
//   GET  "/api/edocument/recent"                      email, checks_id: the e-invoice mail
//                                                     (kept in `mails`)
//
//   EDocumentRoutes& e = addEDocumentRoutes(office, &orders);
//   e.customers[57] = rec::Json{{"id", 57}, {"name", "Ayşe"}, {"taxNumber", "1234567890"}};
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct OrderRoutes;
struct CustomerRoutes;

struct EDocumentRoutes {
  OrderRoutes* orders = nullptr;
  std::map<std::int64_t, rec::Json> customers;
  std::map<std::string, rec::Json> taxAnswers;
  // Decoded queries, by checks id.
  std::map<std::int64_t, QUrlQuery> receiptNumbers;
  std::map<std::int64_t, QUrlQuery> cashReceipts;
  std::vector<QUrlQuery> mails;
};

// With `customerList`, "/api/Customer/getcustomer" is theirs (one customer list).
EDocumentRoutes& addEDocumentRoutes(FakeBackOffice& office, OrderRoutes* orders,
                                    CustomerRoutes* customerList = nullptr);
