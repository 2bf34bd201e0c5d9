// Warehouses of the company and the body that asks for a branch's list.
//
//   Warehouse            one warehouse; an empty one (made without reading)
//                        stands for "no warehouse chosen"; with only a name
//                        set it is a choice that names no warehouse.
//   WarehouseParamater   the query body of the warehouse lists (the back
//                        office spells it so).
//
// The requests that carry them are in Data/Stock.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct Warehouse {
  std::int64_t id = 0;
  bool isMainWarehouse = false;
  std::optional<std::string> name;
  std::int64_t status = 0;
  std::int64_t sort = 0;
  std::int64_t companyID = 0;
  std::int64_t branchID = 0;

  // Every key is required but "name" (a text, null or missing).
  static Warehouse fromJson(rec::Element e);
  // "id", "isMainWarehouse", "name", "status", "sort", "companyID",
  // "branchID"; an absent name as null.
  rec::Json toJson() const;

  // An empty warehouse carrying only a name (the pickers' placeholders).
  static Warehouse named(std::string name);
  // The name as shown ("" when absent).
  std::string shownName() const { return name.value_or(std::string()); }
};

struct WarehouseParamater {
  std::int64_t id = 0;
  std::int64_t pageIndex = 1;
  std::int64_t pageSize = 999;
  std::int64_t branchID = 0;
  std::int64_t status = 1;

  // The body every sender uses: the first page of 999 active warehouses of
  // the branch.
  static WarehouseParamater forBranch(std::int64_t branchID);
  // {"id", "pageIndex", "pageSize", "branchID", "status"}
  rec::Json toJson() const;
};
