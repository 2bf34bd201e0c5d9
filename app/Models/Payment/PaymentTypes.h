// Payment-type buttons and the body of a payment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

// A payment-type button (cash, card, open account, ...) with the choices under
// it (the cards of a card payment).
struct PaymentTypes {
  std::int64_t paymentTypeID = 0;  // the cashier page builds its own discount type with 9
  std::string paymentTypeName;
  std::int64_t bankID = 0;
  std::int64_t creditCardID = 0;
  std::string color;  // button colour, "#4e73df" when the back office sends none
  bool isShowDiscountsInCheck = false;
  std::vector<PaymentTypes> subPaymentTypes;
  std::int64_t cashregister_id = 0;

  // The colour a type read without one gets.
  static constexpr const char* kDefaultColor = "#4e73df";

  // Reads a type. Its choices never fail the type: the list keeps the choices
  // read before the first unreadable one (or stays empty when the key holds
  // no list).
  static PaymentTypes fromJson(rec::Element e);
  rec::Json toJson() const;

  // A copy made by writing the type and reading what was written, without
  // encoding it: the choices are not carried over (callers copy the choices
  // they want themselves).
  static PaymentTypes copyOf(const PaymentTypes& source);

  bool operator==(const PaymentTypes&) const = default;
};

// The body of "/api/Cashier/pay", "/api/Cashier/check_discount" and
// "/api/Cashier/forbalancepay".
struct PaymentParameter {
  std::int64_t tableID = 0;
  std::int64_t userID = 0;
  std::int64_t companyID = 0;
  std::int64_t checksID = 0;
  std::int64_t customerID = 0;
  std::string payNote = "-";
  std::int64_t bankID = 0;
  std::int64_t creditCardID = 0;
  std::int64_t paymentTypeID = 0;
  std::int64_t cashregister_index = 0;  // the payment's index on the fiscal receipt
  std::string RefCode;                  // reference of a terminal payment
  std::int64_t currencyTypeID = 0;
  double amount = 0.0;
  std::optional<std::string> orderItemKey;  // the order items a partial payment covers
  std::int64_t cashregister_id = 0;
  std::optional<std::string> name;
  bool isShowDiscountsInCheck = false;
  std::string invoiceNo;
  std::string invoiceEttn;
  std::int64_t invoiceType = 0;

  rec::Json toJson() const;
};
