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

Currency Currency::fromJson(rec::Element e) {
  rec::Reader r(e, "Currency");
  Currency c;
  r.opt("value", c.value);
  r.opt("id", c.id);
  r.opt("currencyTypeId", c.id);
  r.opt("name", c.name);
  r.opt("status", c.status);
  r.opt("code", c.code);
  r.opt("symbol", c.symbol);
  return c;
}

rec::Json Currency::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["name"] = name;
  j["status"] = status;
  j["code"] = code;
  j["symbol"] = symbol;
  j["value"] = value;
  return j;
}

rec::Json Currencys::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = 0;
  j["companyid"] = 0;
  j["branchid"] = 0;
  j["name"] = "";
  j["status"] = 1;
  j["code"] = "";
  j["symbol"] = "";
  j["value"] = value;
  j["currencyTypeId"] = currencyTypeId;
  return j;
}
