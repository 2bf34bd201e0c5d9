#include "Models/CaseTransaction/Summary.h"

#include "platform/json/Fields.h"

namespace till {

namespace {
constexpr auto kSummaryFields = rec::fields<Summary>(
    rec::req("amount", &Summary::amount).at(0), rec::opt("symbol", &Summary::symbol).at(1),
    rec::opt("paymentTypeName", &Summary::paymentTypeName).at(5),
    rec::req("paymentTypeID", &Summary::paymentTypeID).at(3),
    rec::req("transactionTypeID", &Summary::transactionTypeID).at(2),
    rec::opt("transactionTypeName", &Summary::transactionTypeName).at(4));
}  // namespace

Summary Summary::fromJson(rec::Element e) {
  return rec::readFields(e, "Summary", kSummaryFields);
}

rec::Json Summary::toJson() const {
  return rec::writeFields(*this, kSummaryFields);
}

}  // namespace till
