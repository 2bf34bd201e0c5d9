#include "Models/CustomerType.h"

CustomerType CustomerType::fromJson(rec::Element e) {
  rec::Reader r(e, "CustomerType");
  CustomerType t;
  r.opt("id", t.id);
  r.nul("name", t.name);
  return t;
}

rec::Json CustomerType::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["name"] = name ? rec::Json(*name) : rec::Json(nullptr);
  return j;
}
