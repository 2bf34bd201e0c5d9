// One price list of the company (a product price tag): the catalogue holds a
// price per product and tag; the cashier moves a check to another tag.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct ProductPriceTag {
  std::int64_t id = 0;
  std::optional<std::string> tag;  // the name shown
  std::int64_t status = 0;
  std::int64_t companyID = 0;
  std::optional<std::string> code;
  std::int64_t branchID = 0;

  // "id", "status", "companyID" and "branchID" are required integers; "tag"
  // and "code" are texts or null.
  static ProductPriceTag fromJson(rec::Element e);
  // The six keys in the order above; a missing text is null.
  rec::Json toJson() const;
};

// The body of "/api/cashier/changepricetag": one check of an order check moved
// to another price tag.
struct ChangepricetagParameter {
  std::int64_t priceTagID = 0;
  std::int64_t langID = 0;
  std::int64_t tableID = 0;
  std::int64_t checkID = 0;   // the chosen check
  std::int64_t checksID = 0;  // the order check it belongs to

  rec::Json toJson() const;
};
