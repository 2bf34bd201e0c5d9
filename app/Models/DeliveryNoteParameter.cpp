#include "Models/DeliveryNoteParameter.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kDeliveryNoteParameterFields = rec::fields<DeliveryNoteParameter>(
    rec::opt("note", &DeliveryNoteParameter::note), rec::opt("checksID", &DeliveryNoteParameter::checksID),
    rec::opt("paymentRequestTypeID", &DeliveryNoteParameter::paymentRequestTypeID),
    rec::opt("discount_amount", &DeliveryNoteParameter::discount_amount),
    rec::dateOrNull("scheduledDeliveryTime", &DeliveryNoteParameter::scheduledDeliveryTime));
}  // namespace

DeliveryNoteParameter DeliveryNoteParameter::fromJson(rec::Element e) {
  return rec::readFields(e, "DeliveryNoteParameter", kDeliveryNoteParameterFields);
}

rec::Json DeliveryNoteParameter::toJson() const {
  return rec::writeFields(*this, kDeliveryNoteParameterFields);
}
