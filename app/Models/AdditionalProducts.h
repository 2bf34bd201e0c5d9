// One additional-product offer of a product: a category or a service type
// from which order entry offers further products with it, and the colour of
// their buttons. Lines added from an offer carry its "id" as their
// "additionalProductID".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

struct AdditionalProducts {
  std::int64_t id = 0;
  std::int64_t parentProductID = 0;
  std::string productName;
  std::int64_t productID = 0;
  std::string color;  // hex colour text of the offered buttons
  std::int64_t categoryID = 0;
  std::string categoryName;
  std::int64_t status = 0;
  std::int64_t companyID = 0;
  std::int64_t serviceTypeID = 0;  // 0: none
  std::string serviceTypeName;
  double quantity = 0;
  // Nested offers: read, never written (a copy has none).
  std::vector<AdditionalProducts> additionalProducts;

  static AdditionalProducts fromJson(rec::Element e);
  rec::Json toJson() const;
};
