#include "Models/ProductPriceTag.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kProductPriceTagFields = rec::fields<ProductPriceTag>(
    rec::req("id", &ProductPriceTag::id), rec::nul("tag", &ProductPriceTag::tag),
    rec::req("status", &ProductPriceTag::status), rec::req("companyID", &ProductPriceTag::companyID),
    rec::nul("code", &ProductPriceTag::code), rec::req("branchID", &ProductPriceTag::branchID));
}  // namespace

ProductPriceTag ProductPriceTag::fromJson(rec::Element e) {
  return rec::readFields(e, "ProductPriceTag", kProductPriceTagFields);
}

rec::Json ProductPriceTag::toJson() const {
  return rec::writeFields(*this, kProductPriceTagFields);
}

rec::Json ChangepricetagParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["priceTagID"] = priceTagID;
  j["langID"] = langID;
  j["tableID"] = tableID;
  j["checkID"] = checkID;
  j["checksID"] = checksID;
  return j;
}
