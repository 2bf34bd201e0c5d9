// One payment recorded against a check on the back office, as the back office
// sends it: in a check's balance, the payments of a searched check, a user's
// takings and a customer's account movements. It is only ever read from JSON
// and written back, never built by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct Payment {
  std::int64_t accounting_transactions_type_id = 0;  // account movement: 1 debit, 2 credit
  std::int64_t id = 0;
  double amount = 0.0;  // any JSON number
  std::int64_t checksID = 0;
  std::int64_t checkNo = 0;
  std::int64_t paymentTypeID = 0;
  std::int64_t status = 0;  // a terminal sale cancel sets -1 in memory
  std::string payNote;
  std::string refCode;  // the payment terminal's reference; read, not written
  std::int64_t bankID = 0;
  std::int64_t userID = 0;
  OptDateTime paymentDate;
  bool approval = false;
  std::optional<std::string> name;
  std::optional<std::string> userName;
  std::string paymentTypeName;
  std::int64_t companyID = 0;
  std::int64_t creditCardID = 0;
  std::int64_t currencyTypeID = 0;
  std::optional<std::string> currencyTypeSymbol;
  std::optional<std::string> currencyTypeCode;
  std::optional<std::string> customerName;
  std::optional<std::string> tableName;  // read, not written
  std::int64_t customerID = 0;
  std::int64_t cashregister_index = 0;  // the payment's line on the fiscal receipt
  bool isShowDiscountsInCheck = false;
  std::string package_delivered_username;  // read, not written

  // Required: id, amount, checksID, checkNo, paymentTypeID, status, bankID,
  // userID, approval, companyID, creditCardID, currencyTypeID, customerID,
  // cashregister_index. A date that is not text is written to the debug
  // output and leaves the date empty; it never fails the read.
  static Payment fromJson(rec::Element e);
  // 24 keys; refCode, tableName and package_delivered_username are not written.
  rec::Json toJson() const;
};
