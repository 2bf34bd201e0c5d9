// The order navigation context that one page hands to the next (table, area,
// checks, price tag, channel, customer, guests), and the body of a payment
// request relayed to the terminal that holds the cash register.
#pragma once

#include <cstdint>
#include <string>

#include "Enums/VendorType.h"
#include "platform/json/Record.h"

struct TableInfo {
  std::int64_t customerID = 0;
  std::string customerName;  // written as "CustomerName", read from "customerName"
  std::int64_t addressID = 0;
  std::int64_t userID = 0;
  std::string address;
  std::int64_t tableId = 0;  // for package and take-away orders the service table
  std::int64_t tableParentId = 0;
  std::int64_t checksId = 0;
  std::int64_t checkId = 0;  // written as "CheckId", read from "checkId"
  std::int64_t priceTagID = 0;
  VendorType vendorType = VendorType::Undefined;
  std::string tableName;
  std::int64_t checkNo = 0;
  std::int64_t tableStatusID = 0;
  std::int64_t adultQuantity = 0;
  std::int64_t childQuantity = 0;
  double paymentAmount = 0;
  std::int64_t paymentType = 0;
  std::int64_t paymentUserID = 0;
  std::int64_t paymentCreditCardID = 0;
  std::string cashRegisterUserGuid;
  std::string cashRegisterDemandingUserGuid;
  bool isShowDiscountsInCheck = false;
  std::int64_t bankID = 0;
  std::string paymentOrderItemKey;  // "key[quantity]," per paid item; empty for the whole amount
  std::string paymentProcessType;   // "payment", "invoice_cancel" or "payment_transaction_reload"

  // Every key is optional; a value of the wrong type fails.
  static TableInfo fromJson(rec::Element e);
  rec::Json toJson() const;
};
