/*
 * Turns the courier pages' requests into JSON and reads the cancel reasons that come back. The
 * three parameter structs are only written, key by key, and always with all their keys. Reasons
 * and their categories go both ways, each through one field table that its fromJson and toJson
 * share.
 */
#include "Models/CourierParameters.h"

#include "platform/json/Fields.h"

namespace couriers {

// "reason" is written for an acceptance too, as the empty text, so the body has the same three
// keys in both cases.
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

namespace {
// A key added or renamed here changes reading and writing together. Each entry is optional, so a
// reason that lacks a key keeps the member's default, 0 or the empty text.
constexpr auto kVendorOrderCancelReasonsFields = rec::fields<VendorOrderCancelReasons>(
    rec::opt("id", &VendorOrderCancelReasons::id),
    rec::opt("categoryID", &VendorOrderCancelReasons::categoryID),
    rec::opt("vendorID", &VendorOrderCancelReasons::vendorID),
    rec::opt("name", &VendorOrderCancelReasons::name),
    rec::opt("vendorCancelID", &VendorOrderCancelReasons::vendorCancelID));
}  // namespace

VendorOrderCancelReasons VendorOrderCancelReasons::fromJson(rec::Element e) {
  return rec::readFields(e, "VendorOrderCancelReasons", kVendorOrderCancelReasonsFields);
}

rec::Json VendorOrderCancelReasons::toJson() const {
  return rec::writeFields(*this, kVendorOrderCancelReasonsFields);
}

namespace {
// The nested list holds whole reason records, so a new key of a reason belongs in the table above,
// not in this one.
constexpr auto kVendorOrderCancelCategoryFields = rec::fields<VendorOrderCancelCategory>(
    rec::opt("id", &VendorOrderCancelCategory::id), rec::opt("name", &VendorOrderCancelCategory::name),
    rec::opt("vendorOrderCancelReasons", &VendorOrderCancelCategory::vendorOrderCancelReasons));
}  // namespace

VendorOrderCancelCategory VendorOrderCancelCategory::fromJson(rec::Element e) {
  return rec::readFields(e, "VendorOrderCancelCategory", kVendorOrderCancelCategoryFields);
}

rec::Json VendorOrderCancelCategory::toJson() const {
  return rec::writeFields(*this, kVendorOrderCancelCategoryFields);
}

}  // namespace couriers
