/*
 * One field table drives both reading and writing of an offer, so a member added to the struct
 * reaches JSON only once it has a row here.
 */
#include "Models/AdditionalProducts.h"

#include "platform/json/Fields.h"

namespace {
// The at numbers run from 0 to 11 without a gap and need not follow the listing order: color
// stands third but has 4. The nested list is read-only and has no number, so an offer read and
// written again loses it.
constexpr auto kAdditionalProductsFields = rec::fields<AdditionalProducts>(
    rec::req("id", &AdditionalProducts::id).at(0),
    rec::req("parentProductID", &AdditionalProducts::parentProductID).at(1),
    rec::opt("color", &AdditionalProducts::color).at(4),
    rec::opt("productName", &AdditionalProducts::productName).at(2),
    rec::req("productID", &AdditionalProducts::productID).at(3),
    rec::req("categoryID", &AdditionalProducts::categoryID).at(5),
    rec::opt("categoryName", &AdditionalProducts::categoryName).at(6),
    rec::req("status", &AdditionalProducts::status).at(7),
    rec::req("companyID", &AdditionalProducts::companyID).at(8),
    rec::req("serviceTypeID", &AdditionalProducts::serviceTypeID).at(9),
    rec::opt("serviceTypeName", &AdditionalProducts::serviceTypeName).at(10),
    rec::realOpt("quantity", &AdditionalProducts::quantity).at(11),
    rec::opt("additionalProducts", &AdditionalProducts::additionalProducts).readOnly());
}  // namespace

AdditionalProducts AdditionalProducts::fromJson(rec::Element e) {
  return rec::readFields(e, "AdditionalProducts", kAdditionalProductsFields);
}

rec::Json AdditionalProducts::toJson() const {
  return rec::writeFields(*this, kAdditionalProductsFields);
}
