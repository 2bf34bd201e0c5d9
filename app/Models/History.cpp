#include "Models/History.h"

rec::Json HistoryParamater::toJson() const {
  rec::Json j = rec::Json::object();
  j["tableName"] = tableName;
  j["tag"] = tag;
  j["rowID"] = rowID;
  return j;
}

History History::fromJson(rec::Element e) {
  rec::Reader r(e, "History");
  History h;
  r.opt("rowID", h.rowID);
  r.opt("tableName", h.tableName);
  r.opt("userName", h.userName);
  r.opt("comment", h.comment);
  r.opt("userID", h.userID);
  r.opt("tag", h.tag);
  OptDateTime created;
  r.date("createDate", created);
  if (created) h.createDate = *created;
  return h;
}

rec::Json History::toJson() const {
  rec::Json j = rec::Json::object();
  j["rowID"] = rowID;
  j["tableName"] = tableName;
  j["comment"] = comment;
  j["userID"] = userID;
  j["tag"] = tag;
  return j;
}
