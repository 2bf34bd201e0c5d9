#include "Models/CurrencyType.h"

rec::Json CurrencyType::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["name"] = name;
  j["status"] = status;
  j["code"] = code;
  j["symbol"] = symbol;
  return j;
}
