#include "Models/VendorRestaurantStatusList.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kVendorRestaurantStatusMapFields = rec::fields<VendorRestaurantStatusMap>(
    rec::req("id", &VendorRestaurantStatusMap::id),
    rec::req("vendorID", &VendorRestaurantStatusMap::vendorID),
    rec::nul("vendorStatus", &VendorRestaurantStatusMap::vendorStatus),
    rec::nul("vendorRestaurantStatusName", &VendorRestaurantStatusMap::vendorRestaurantStatusName).readOnly(),
    rec::req("vendorRestaurantStatus", &VendorRestaurantStatusMap::vendorRestaurantStatus),
    rec::req("selected", &VendorRestaurantStatusMap::selected));
}  // namespace

VendorRestaurantStatusMap VendorRestaurantStatusMap::fromJson(rec::Element e) {
  return rec::readFields(e, "VendorRestaurantStatusMap", kVendorRestaurantStatusMapFields);
}

rec::Json VendorRestaurantStatusMap::toJson() const {
  return rec::writeFields(*this, kVendorRestaurantStatusMapFields);
}

VendorRestaurantStatusList VendorRestaurantStatusList::fromJson(rec::Element e) {
  rec::Reader r(e, "VendorRestaurantStatusList");
  VendorRestaurantStatusList v;
  r.opt("changeable", v.changeable);
  r.opt("preparationTime", v.preparationTime);
  r.req("vendorIntegrationID", v.vendorIntegrationID);
  r.req("vendorID", v.vendorID);
  r.req("status", v.status);
  r.nul("guid", v.guid);
  r.nul("vendorName", v.vendorName);
  r.req("isAutoConfirm", v.isAutoConfirm);
  r.req("vendorTypeID", v.vendorTypeID);
  r.req("isRestaurantCourierAvailable", v.isRestaurantCourierAvailable);
  r.nul("name", v.name);
  // The back office sometimes sends an empty list as the text "[]".
  auto list = r.get("vendorRestaurantStatusMap");
  if (list && !(list->is_string() && list->get_string().value_unsafe() == "[]"))
    r.list("vendorRestaurantStatusMap", v.vendorRestaurantStatusMap, rec::Need::Optional);
  return v;
}

rec::Json VendorRestaurantStatusList::toJson() const {
  rec::Json j = rec::Json::object();
  j["preparationTime"] = preparationTime;
  j["vendorIntegrationID"] = vendorIntegrationID;
  j["vendorID"] = vendorID;
  j["status"] = status;
  j["guid"] = guid;
  j["vendorName"] = vendorName;
  j["vendorTypeID"] = vendorTypeID;
  j["name"] = name;
  j["isAutoConfirm"] = isAutoConfirm;
  j["changeable"] = changeable;
  j["vendorRestaurantStatusMap"] = vendorRestaurantStatusMap;
  return j;
}

bool VendorRestaurantStatusList::hasSelectedStatus() const {
  for (const auto& s : vendorRestaurantStatusMap)
    if (s.selected) return true;
  return false;
}

VendorRestaurantStatusMap VendorRestaurantStatusList::selectedStatus() const {
  for (const auto& s : vendorRestaurantStatusMap)
    if (s.selected) return s;
  return VendorRestaurantStatusMap{};
}

rec::Json VendorRestaurantStatus::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["restaurantStatus"] = restaurantStatus;
  j["vendorIntegrationID"] = vendorIntegrationID;
  j["vendorID"] = 0;
  return j;
}

rec::Json batchVendorRestaurantStatusParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["restaurantStatus"] = restaurantStatus;
  j["vendorIntegrationID"] = vendorIntegrationID;
  j["vendorID"] = 0;
  return j;
}

rec::Json RestaurantCourierStatus::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["isRestaurantCourierAvailable"] = isRestaurantCourierAvailable;
  j["vendorIntegrationID"] = vendorIntegrationID;
  return j;
}

rec::Json OrderAutoConfirmParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["vendorIntegrationID"] = vendorIntegrationID;
  j["isAutoConfirm"] = isAutoConfirm;
  return j;
}
