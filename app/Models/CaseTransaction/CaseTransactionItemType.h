// A movement item type of till transactions, defined in the back office
// (rent, supplier, tips ...), and the body that asks for the types of one
// transaction type.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct CaseTransactionItemType {
  std::int64_t id = 0;
  std::string name;
  std::int64_t status = 0;
  std::int64_t caseTransactionTypeID = 0;  // 1 expense, 2 income

  // "id", "status" and "caseTransactionTypeID" are required integers; "name"
  // stays empty when missing or null.
  static CaseTransactionItemType fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Body of "/api/CaseTransaction/CaseTransactionItemTypes".
struct CaseTransactionItemTypeParameter {
  std::int64_t caseTransactionTypeID = 0;
  rec::Json toJson() const;
};
