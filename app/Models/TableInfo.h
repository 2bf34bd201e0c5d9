// The order navigation context that one page hands to the next (table, area,
// checks, price tag, channel, customer, guests), and the body of a payment
// request relayed to the terminal that holds the cash register.
#pragma once

#include <string>

#include "Enums/VendorType.h"
#include "platform/json/Record.h"

struct TableInfo {
  int customerID = 0;
  std::string customerName;  // written as "CustomerName", read from "customerName"
  int addressID = 0;
  int userID = 0;
  std::string address;
  int tableId = 0;  // for package and take-away orders the service table
  int tableParentId = 0;
  int checksId = 0;
  int checkId = 0;  // written as "CheckId", read from "checkId"
  int priceTagID = 0;
  VendorType vendorType = VendorType::Undefined;
  std::string tableName;
  int checkNo = 0;
  int tableStatusID = 0;
  int adultQuantity = 0;
  int childQuantity = 0;
  double paymentAmount = 0;
  int paymentType = 0;
  int paymentUserID = 0;
  int paymentCreditCardID = 0;
  std::string cashRegisterUserGuid;
  std::string cashRegisterDemandingUserGuid;
  bool isShowDiscountsInCheck = false;
  int bankID = 0;
  std::string paymentOrderItemKey;  // "key[quantity]," per paid item; empty for the whole amount
  std::string paymentProcessType;   // "payment", "invoice_cancel" or "payment_transaction_reload"

  // Every key is optional; a value of the wrong type fails.
  static TableInfo fromJson(rec::Element e);
  rec::Json toJson() const;
};
