#include "Models/CallerLogs.h"

CallerLogs CallerLogs::fromJson(rec::Element e) {
  rec::Reader r(e, "CallerLogs");
  CallerLogs c;
  OptDateTime date = c.createDate;
  r.date("createDate", date);
  c.createDate = *date;
  r.req("number", c.number);
  r.req("customerID", c.customerID);
  r.opt("surname", c.surname);
  r.opt("name", c.name);
  r.req("branchID", c.branchID);
  r.req("companyID", c.companyID);
  return c;
}

rec::Json CallerLogs::toJson() const {
  rec::Json j = rec::Json::object();
  j["createDate"] = CustomDateTimeConverter::toJson(createDate);
  j["number"] = number;
  j["branchID"] = branchID;
  j["companyID"] = companyID;
  return j;
}
