#include "Models/FireUp.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kFireUpFields = rec::fields<FireUp>(
    rec::req("orderItemID", &FireUp::orderItemID).at(0), rec::req("orderID", &FireUp::orderID).at(1),
    rec::req("tableID", &FireUp::tableID).at(2), rec::opt("tableName", &FireUp::tableName).at(3),
    rec::req("checksID", &FireUp::checksID).at(4), rec::req("userID", &FireUp::userID).at(5),
    rec::opt("userName", &FireUp::userName).at(7), rec::date("fireUpTime", &FireUp::fireUpTime).at(8),
    rec::req("fireUpDuration", &FireUp::fireUpDuration).at(6),
    rec::req("fireUpUserID", &FireUp::fireUpUserID).at(9),
    rec::opt("fireUpUserName", &FireUp::fireUpUserName).at(10),
    rec::opt("productName", &FireUp::productName).at(11),
    rec::req("categoryName", &FireUp::categoryName).at(12), rec::date("orderDate", &FireUp::orderDate).at(13),
    rec::skip("productLabel", rec::Reader::Kind::String));
}  // namespace

FireUp FireUp::fromJson(rec::Element e) {
  return rec::readFields(e, "FireUp", kFireUpFields);
}

rec::Json FireUp::toJson() const {
  return rec::writeFields(*this, kFireUpFields);
}

namespace {
constexpr auto kFireUpCategoryFields =
    rec::fields<FireUpCategory>(rec::req("id", &FireUpCategory::id), rec::opt("name", &FireUpCategory::name),
                                rec::opt("fireUp", &FireUpCategory::fireUp).readOnly());
}  // namespace

FireUpCategory FireUpCategory::fromJson(rec::Element e) {
  return rec::readFields(e, "FireUpCategory", kFireUpCategoryFields);
}

rec::Json FireUpCategory::toJson() const {
  return rec::writeFields(*this, kFireUpCategoryFields);
}

namespace {
constexpr auto kFireUpTableFields = rec::fields<FireUpTable>(
    rec::req("tableID", &FireUpTable::tableID), rec::opt("tableName", &FireUpTable::tableName),
    rec::opt("fireUpCategory", &FireUpTable::fireUpCategory).readOnly());
}  // namespace

FireUpTable FireUpTable::fromJson(rec::Element e) {
  return rec::readFields(e, "FireUpTable", kFireUpTableFields);
}

rec::Json FireUpTable::toJson() const {
  return rec::writeFields(*this, kFireUpTableFields);
}

rec::Json FireUpListParameter::toJson() const {
  return rec::Json{{"userID", userID}, {"tableID", tableID}, {"isFireUp", isFireUp}};
}

rec::Json FireUpSetParameter::toJson() const {
  return rec::Json{
      {"orderItemID", orderItemID}, {"orderID", orderID}, {"checksID", checksID}, {"tableID", tableID}};
}
