#include "Models/Tables.h"

#include "Enums/EnumRead.h"

Tables Tables::fromJson(std::optional<rec::Element> e) {
  if (!e) return Tables{};
  return fromJson(*e);
}

Tables Tables::fromJson(rec::Element e) {
  Tables t;
  if (e.is_null()) return t;
  rec::Reader r(e, "Tables");
  r.opt("transferedTableName", t.transferedTableName);
  r.opt("isPoolActive", t.isPoolActive);
  r.req("id", t.id);
  r.opt("fireUpProductQuantity", t.fireUpProductQuantity);
  // Sent with some answers; checked and not kept.
  r.skip("checksID", rec::Reader::Kind::Integer);
  r.skip("amount", rec::Reader::Kind::Number);
  r.opt("netAmount", t.netAmount);
  r.opt("name", t.name);
  r.opt("adultPax", t.adultPax);
  r.opt("childPax", t.childPax);
  r.opt("courrierProviderAutoAssignmentDuration", t.courrierProviderAutoAssignmentDuration);
  r.opt("orderUsers", t.orderUsers);
  r.nul("menuID", t.menuID);
  r.nul("guid", t.guid);
  r.req("companyID", t.companyID);
  r.req("userID", t.userID);
  r.opt("userName", t.userName);
  r.opt("customerName", t.customerName);
  r.req("capacity", t.capacity);
  r.req("status", t.status);
  r.req("isDefaultMenuID", t.isDefaultMenuID);
  r.req("parentID", t.parentID);
  r.req("productPriceTagID", t.productPriceTagID);
  r.nul("productPriceTagName", t.productPriceTagName);
  r.nul("pictureFile", t.pictureFile);
  r.nul("shortUrl", t.shortUrl);
  r.req("tableStatusID", t.tableStatusID);
  r.nul("activeUserName", t.activeUserName);
  t.vendorType = vendorTypeFromInt(*rec::enumNumber(r, "vendorTypeID", rec::Need::Required));
  r.req("branchID", t.branchID);
  r.req("activeUserID", t.activeUserID);
  // Only an area carries tables; some answers send an empty area's list as
  // the text "[]".
  if (t.parentID == 0) {
    auto tables = r.get("parentTable");
    std::string_view text;
    const bool emptyText = tables && tables->get_string().get(text) == simdjson::SUCCESS && text == "[]";
    if (tables && !emptyText)
      r.listWith("parentTable", t.parentTable, rec::Need::Optional,
                 [](rec::Element item) { return Tables::fromJson(item); });
  }
  r.date("tableCreateDate", t.tableCreateDate);
  r.date("lastOrderDate", t.lastOrderDate);
  return t;
}

rec::Json Tables::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["name"] = name;
  j["menuID"] = menuID;
  j["guid"] = guid;
  j["companyID"] = companyID;
  j["userID"] = userID;
  j["userName"] = userName;
  j["customerName"] = customerName;
  j["capacity"] = capacity;
  j["status"] = status;
  j["isDefaultMenuID"] = isDefaultMenuID;
  j["parentID"] = parentID;
  j["productPriceTagID"] = productPriceTagID;
  j["productPriceTagName"] = productPriceTagName;
  j["pictureFile"] = pictureFile;
  j["shortUrl"] = shortUrl;
  j["tableStatusID"] = tableStatusID;
  j["activeUserName"] = activeUserName;
  j["vendorTypeID"] = parseintVendorType(vendorType);
  j["branchID"] = branchID;
  j["activeUserID"] = activeUserID;
  rec::Json list = rec::Json::array();
  for (const Tables& table : parentTable) list.push_back(table.toJson());
  j["parentTable"] = std::move(list);
  return j;
}
