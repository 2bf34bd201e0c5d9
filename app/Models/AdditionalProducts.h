// One additional-product offer of a product: a category or a service type
// from which order entry offers further products with it, and the colour of
// their buttons. Lines added from an offer carry its "id" as their
// "additionalProductID".
#pragma once

#include <string>
#include <vector>

#include "platform/json/Record.h"

struct AdditionalProducts {
  int id = 0;
  int parentProductID = 0;
  std::string productName;
  int productID = 0;
  std::string color;  // hex colour text of the offered buttons
  int categoryID = 0;
  std::string categoryName;
  int status = 0;
  int companyID = 0;
  int serviceTypeID = 0;  // 0: none
  std::string serviceTypeName;
  double quantity = 0;
  // Nested offers: read, never written (a copy has none).
  std::vector<AdditionalProducts> additionalProducts;

  static AdditionalProducts fromJson(rec::Element e);
  rec::Json toJson() const;
};
