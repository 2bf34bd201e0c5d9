#include "Models/CourierParameters.h"

namespace couriers {

rec::Json OrderConfirmationParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  j["isConfirm"] = isConfirm;
  j["reason"] = reason;
  return j;
}

rec::Json SetCashierParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["userID"] = userID;
  j["checksID"] = checksID;
  return j;
}

rec::Json VendorOrderCancelReasonsParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["vendorID"] = vendorID;
  j["orderStep"] = orderStep;
  j["checksID"] = checksID;
  return j;
}

VendorOrderCancelReasons VendorOrderCancelReasons::fromJson(rec::Element e) {
  rec::Reader r(e, "VendorOrderCancelReasons");
  VendorOrderCancelReasons v;
  r.opt("id", v.id);
  r.opt("categoryID", v.categoryID);
  r.opt("vendorID", v.vendorID);
  r.opt("name", v.name);
  r.opt("vendorCancelID", v.vendorCancelID);
  return v;
}

rec::Json VendorOrderCancelReasons::toJson() const {
  return rec::Json{{"id", id}, {"categoryID", categoryID}, {"vendorID", vendorID}, {"name", name},
                   {"vendorCancelID", vendorCancelID}};
}

VendorOrderCancelCategory VendorOrderCancelCategory::fromJson(rec::Element e) {
  rec::Reader r(e, "VendorOrderCancelCategory");
  VendorOrderCancelCategory c;
  r.opt("id", c.id);
  r.opt("name", c.name);
  r.list("vendorOrderCancelReasons", c.vendorOrderCancelReasons, rec::Need::Optional);
  return c;
}

rec::Json VendorOrderCancelCategory::toJson() const {
  rec::Json reasons = rec::Json::array();
  for (const VendorOrderCancelReasons& r : vendorOrderCancelReasons) reasons.push_back(r.toJson());
  return rec::Json{{"id", id}, {"name", name}, {"vendorOrderCancelReasons", reasons}};
}

}  // namespace couriers
