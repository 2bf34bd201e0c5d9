#include "Models/DeliveryNoteParameter.h"

DeliveryNoteParameter DeliveryNoteParameter::fromJson(rec::Element e) {
  rec::Reader r(e, "DeliveryNoteParameter");
  DeliveryNoteParameter p;
  r.opt("note", p.note);
  r.opt("checksID", p.checksID);
  r.opt("paymentRequestTypeID", p.paymentRequestTypeID);
  r.opt("discount_amount", p.discount_amount);
  r.date("scheduledDeliveryTime", p.scheduledDeliveryTime);
  return p;
}

rec::Json DeliveryNoteParameter::toJson() const {
  rec::Json j;
  j["note"] = note;
  j["checksID"] = checksID;
  j["paymentRequestTypeID"] = paymentRequestTypeID;
  j["discount_amount"] = discount_amount;
  if (scheduledDeliveryTime)
    j["scheduledDeliveryTime"] = rec::date(scheduledDeliveryTime);
  else
    j["scheduledDeliveryTime"] = nullptr;
  return j;
}
