// One line of the order the customer sees on the dual screen while it is
// entered or paid.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct DualScreen_NewOrder {
  std::string name;      // line text as the customer sees it
  std::string quantity;  // quantity as text
  double amount = 0;
  std::string servicetype;  // service type (portion) name

  rec::Json toJson() const;
};
