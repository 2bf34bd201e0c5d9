#include "Models/TableChecks.h"

TableChecks TableChecks::fromJson(rec::Element e) {
  rec::Reader r(e, "TableChecks");
  TableChecks t;
  r.opt("checksID", t.checksID);
  r.opt("tableID", t.tableID);
  r.opt("name", t.name);
  return t;
}

TableChecks TableChecks::fromJson(std::optional<rec::Element> e) { return e ? fromJson(*e) : TableChecks{}; }

rec::Json TableChecks::toJson() const {
  rec::Json j;
  j["checksID"] = checksID;
  j["tableID"] = tableID;
  j["name"] = name;
  return j;
}
