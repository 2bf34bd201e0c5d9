#include "Models/FireUp.h"

FireUp FireUp::fromJson(rec::Element e) {
  rec::Reader r(e, "FireUp");
  FireUp f;
  r.req("orderItemID", f.orderItemID);
  r.req("orderID", f.orderID);
  r.req("tableID", f.tableID);
  r.opt("tableName", f.tableName);
  r.req("checksID", f.checksID);
  r.req("userID", f.userID);
  r.opt("userName", f.userName);
  OptDateTime d = f.fireUpTime;
  r.date("fireUpTime", d);
  f.fireUpTime = d.value_or(f.fireUpTime);
  r.req("fireUpDuration", f.fireUpDuration);
  r.req("fireUpUserID", f.fireUpUserID);
  r.opt("fireUpUserName", f.fireUpUserName);
  r.opt("productName", f.productName);
  r.req("categoryName", f.categoryName);
  d = f.orderDate;
  r.date("orderDate", d);
  f.orderDate = d.value_or(f.orderDate);
  r.skip("productLabel", rec::Reader::Kind::String);
  return f;
}

rec::Json FireUp::toJson() const {
  return rec::Json{{"orderItemID", orderItemID},   {"orderID", orderID},
                   {"tableID", tableID},           {"tableName", tableName},
                   {"checksID", checksID},         {"userID", userID},
                   {"fireUpDuration", fireUpDuration}, {"userName", userName},
                   {"fireUpTime", rec::date(fireUpTime)}, {"fireUpUserID", fireUpUserID},
                   {"fireUpUserName", fireUpUserName}, {"productName", productName},
                   {"categoryName", categoryName}, {"orderDate", rec::date(orderDate)}};
}

FireUpCategory FireUpCategory::fromJson(rec::Element e) {
  rec::Reader r(e, "FireUpCategory");
  FireUpCategory c;
  r.req("id", c.id);
  r.opt("name", c.name);
  r.list("fireUp", c.fireUp, rec::Need::Optional);
  return c;
}

rec::Json FireUpCategory::toJson() const { return rec::Json{{"id", id}, {"name", name}}; }

FireUpTable FireUpTable::fromJson(rec::Element e) {
  rec::Reader r(e, "FireUpTable");
  FireUpTable t;
  r.req("tableID", t.tableID);
  r.opt("tableName", t.tableName);
  r.list("fireUpCategory", t.fireUpCategory, rec::Need::Optional);
  return t;
}

rec::Json FireUpTable::toJson() const { return rec::Json{{"tableID", tableID}, {"tableName", tableName}}; }

rec::Json FireUpListParameter::toJson() const {
  return rec::Json{{"userID", userID}, {"tableID", tableID}, {"isFireUp", isFireUp}};
}

rec::Json FireUpSetParameter::toJson() const {
  return rec::Json{{"orderItemID", orderItemID}, {"orderID", orderID}, {"checksID", checksID}, {"tableID", tableID}};
}
