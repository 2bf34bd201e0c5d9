// The body of POST "/api/order/new": the lines entered on the order-entry
// screens with the sale they belong to, the kitchen print choice, an optional
// immediate payment type and, for take-away and package orders, the payment
// request, note and scheduled delivery time.
//
// The lines use PascalCase keys ("OrderID", "Product", ...), the body itself
// camelCase. "isPoolOrder" is written and never read back, so a body that
// went through its own writer and reader always has it false.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Enums/VendorType.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Products.h"
#include "platform/json/Record.h"

// One line of a new order.
struct Order {
  std::int64_t parentOrderID = 0;  // parent line; order entry sends 0
  std::string note;
  std::int64_t ordersID = 0;  // an existing order of the check; order entry sends 0
  std::int64_t orderID = 0;   // number of the line within the body, from 0
  std::int64_t customerID = 0;
  std::int64_t productPriceTagID = 0;  // the price tag the line was priced with
  std::int64_t checkID = 0;            // the check of the line
  Products product;

  static Order fromJson(rec::Element e);
  rec::Json toJson() const;
  // The line a copy of its body holds: the product copied as its own writer
  // and reader copy it.
  Order copy() const;
};

struct NewOrders {
  std::vector<Order> order;   // "Order": the lines, in entry order
  std::int64_t checkID = 0;   // check within the sale (0: none chosen)
  std::int64_t checksID = 0;  // the table's open sale; 0 for a new sale
  std::int64_t tableID = 0;
  std::int64_t customerID = 0;  // take-away or package customer
  std::int64_t addressID = 0;   // delivery address
  std::int64_t adultQuantity = 0;
  std::int64_t childQuantity = 0;
  bool isPrintOrder = false;                      // queue the kitchen order for printing
  VendorType vendorType = VendorType::Undefined;  // "vendorTypeID"
  std::int64_t paymentRequestTypeID = 0;
  std::string paymentNote;
  std::string invoiceNote;  // "invoice_note"
  OptDateTime scheduledDeliveryTime;
  PaymentTypes paymentType;  // for an immediate payment of the order
  bool isPoolOrder = false;  // written, never read back

  // Fails when a present value has the wrong JSON type or a line fails. An
  // unreadable "scheduledDeliveryTime" or "paymentType" is only logged and
  // leaves the default.
  static NewOrders fromJson(rec::Element e);
  rec::Json toJson() const;

  // The copy order entry hands to the product page: what giving toJson()'s
  // object to fromJson() gives. Nothing is shared with this body, the payment
  // type is copied as its own writer and reader copy it, and `isPoolOrder` is
  // false.
  NewOrders copy() const;

  // Appends a line numbered after the lines already in the body.
  void append(Order line);
  // Numbers the lines 0, 1, 2, ... in list order (after a line was removed).
  void renumber();
};
