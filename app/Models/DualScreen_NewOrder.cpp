#include "Models/DualScreen_NewOrder.h"

rec::Json DualScreen_NewOrder::toJson() const {
  rec::Json j;
  j["name"] = name;
  j["quantity"] = quantity;
  j["amount"] = amount;
  j["servicetype"] = servicetype;
  return j;
}
