#include "Models/History.h"

#include "platform/json/Fields.h"

rec::Json HistoryParamater::toJson() const {
  rec::Json j = rec::Json::object();
  j["tableName"] = tableName;
  j["tag"] = tag;
  j["rowID"] = rowID;
  return j;
}

namespace {
constexpr auto kHistoryFields = rec::fields<History>(
    rec::opt("rowID", &History::rowID), rec::opt("tableName", &History::tableName),
    rec::opt("userName", &History::userName).readOnly(), rec::opt("comment", &History::comment),
    rec::opt("userID", &History::userID), rec::opt("tag", &History::tag),
    rec::date("createDate", &History::createDate).readOnly());
}  // namespace

History History::fromJson(rec::Element e) {
  return rec::readFields(e, "History", kHistoryFields);
}

rec::Json History::toJson() const {
  return rec::writeFields(*this, kHistoryFields);
}
