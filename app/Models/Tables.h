// The floor: an area ("parentID" 0) carrying its tables in `parentTable`, or
// one table of an area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/TableFilter.h"
#include "Enums/VendorType.h"
#include "platform/json/Record.h"

struct Tables {
  std::int64_t id = 0;
  std::string name;
  std::optional<std::string> menuID;
  std::optional<std::string> guid;
  std::int64_t companyID = 0;
  std::int64_t userID = 0;
  std::string userName;
  std::string customerName;
  std::int64_t capacity = 0;
  std::int64_t status = 0;
  std::int64_t isDefaultMenuID = 0;
  std::int64_t parentID = 0;           // 0 for an area; the area's id for a table
  std::int64_t productPriceTagID = 0;  // price tag of the area's orders
  std::optional<std::string> productPriceTagName;
  std::optional<std::string> pictureFile;
  std::string orderUsers;  // comma-separated ids of the users who ordered
  std::optional<std::string> shortUrl;
  std::int64_t tableStatusID = 0;  // 2 or more: occupied
  std::optional<std::string> activeUserName;
  VendorType vendorType = VendorType::Undefined;
  std::int64_t branchID = 0;
  OptDateTime tableCreateDate;
  OptDateTime lastOrderDate;
  std::int64_t activeUserID = 0;
  std::int64_t courrierProviderAutoAssignmentDuration = 0;
  double netAmount = 0;
  std::int64_t fireUpProductQuantity = 0;
  std::string transferedTableName;
  bool isPoolActive = false;
  std::int64_t adultPax = 0;
  std::int64_t childPax = 0;
  std::vector<Tables> parentTable;  // the tables of an area; always empty for a table

  // A null element gives a record with the defaults.
  static Tables fromJson(rec::Element e);
  static Tables fromJson(std::optional<rec::Element> e);
  rec::Json toJson() const;
};
