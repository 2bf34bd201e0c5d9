// One line of a check as the back office lists it for the fiscal receipt
// ("/api/edocument/invoice_orderitems"). Every key is optional.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct invoice_line {
  std::string name;
  std::string description;
  int cashregister_dept_id = 0;  // the register department
  double taxRate = 0.0;
  std::string stockCode;  // the product's code on the register, decimal digits
  double quantity = 0.0;  // may be fractional (weighed goods)
  std::string stockType;
  double amount = 0.0;  // the whole line
  double taxAmount = 0.0;

  static invoice_line fromJson(rec::Element e);
  rec::Json toJson() const;
  bool operator==(const invoice_line&) const = default;
};
