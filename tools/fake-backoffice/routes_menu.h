// Routes of the Order page's action menu, over the open sales of routes_orders.h:
//   "/api/table/UnlockReceipt"                 a locked table (6) takes orders again (2)
//   "/api/table/changetable"                   the sale moves to an empty table
//   "/api/table/RemoveTableName"               deletes the table's sale; the table empties
//   "/api/table/updateservicefee_cancel"       the sale's service fee becomes 0
//   "/api/edocument/ebill_print", ".../einvoice_print"   recorded (GET, "checks_id")
//   "/api/order/bring_back_order/<id>"         a closed sale ("closeDate" set) is open again (PUT)
//   "/api/order/GetVendorOrderDetail"          the customer, address and sale of an order
//   "/api/cashier/UpdatePaymentRequestTypeID"  the payment request type, note and time of a sale
//   "/api/table/changeordertype"               take-away (2) or package (4)
//   "/api/Customer/changecustomer"             the sale's customer (answers the customer id as "id")
//   "/api/Customer/changeinvoicecustomer"      the same for the invoice customer
//   "/api/Customer/getcustomer"                one customer
//   "/api/invoice/update_invoice_note"         the sale's invoice note
//   "/api/customer/delete_checks_customer"     the sale's customer and invoice note are removed (GET)
//   "/api/order/print_label_order_items"       no label printer: an empty list (GET)
// Refusals carry one validation message and the envelope status 400. Every
// change of a table's sale tells the floors through the hub.
#pragma once

#include <cstdint>
#include <vector>

#include "FakeBackOffice.h"

struct OrderRoutes;
struct CustomerRoutes;

struct MenuRoutes {
  FakeBackOffice* office = nullptr;
  OrderRoutes* orders = nullptr;
  // The customers the customer routes know (the demo's two to start with).
  std::vector<rec::Json> customers;
  // The checks ids whose e-bill and e-invoice were asked for.
  std::vector<std::int64_t> eBills, eInvoices;
};

// Adds the routes to `office`; the returned state lives as long as the office.
// With `customerList`, the customers are theirs and "/api/Customer/getcustomer"
// is answered there; `serviceFeeCancel` false leaves
// "/api/table/updateservicefee_cancel" to the cashier's action routes.
MenuRoutes& addMenuRoutes(FakeBackOffice& office, OrderRoutes& orders, CustomerRoutes* customerList = nullptr,
                          bool serviceFeeCancel = true);
