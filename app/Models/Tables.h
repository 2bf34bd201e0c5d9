// The floor: an area ("parentID" 0) carrying its tables in `parentTable`, or
// one table of an area.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Enums/TableFilter.h"
#include "Enums/VendorType.h"
#include "platform/json/Record.h"

struct Tables {
  int id = 0;
  std::string name;
  std::optional<std::string> menuID;
  std::optional<std::string> guid;
  int companyID = 0;
  int userID = 0;
  std::string userName;
  std::string customerName;
  int capacity = 0;
  int status = 0;
  int isDefaultMenuID = 0;
  int parentID = 0;           // 0 for an area; the area's id for a table
  int productPriceTagID = 0;  // price tag of the area's orders
  std::optional<std::string> productPriceTagName;
  std::optional<std::string> pictureFile;
  std::string orderUsers;  // comma-separated ids of the users who ordered
  std::optional<std::string> shortUrl;
  int tableStatusID = 0;  // 2 or more: occupied
  std::optional<std::string> activeUserName;
  VendorType vendorType = VendorType::Undefined;
  int branchID = 0;
  OptDateTime tableCreateDate;
  OptDateTime lastOrderDate;
  int activeUserID = 0;
  int courrierProviderAutoAssignmentDuration = 0;
  double netAmount = 0;
  int fireUpProductQuantity = 0;
  std::string transferedTableName;
  bool isPoolActive = false;
  int adultPax = 0;
  int childPax = 0;
  std::vector<Tables> parentTable;  // the tables of an area; always empty for a table

  // A null element gives a record with the defaults.
  static Tables fromJson(rec::Element e);
  static Tables fromJson(std::optional<rec::Element> e);
  rec::Json toJson() const;
};
