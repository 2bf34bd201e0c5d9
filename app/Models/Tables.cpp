#include "Models/Tables.h"

#include "Enums/EnumRead.h"
#include "platform/json/Fields.h"

Tables Tables::fromJson(std::optional<rec::Element> e) {
  if (!e) return Tables{};
  return fromJson(*e);
}

namespace {

void readVendorType(const rec::Reader& r, std::string_view key, Tables& t) {
  t.vendorType = vendorTypeFromInt(*rec::enumNumber(r, key, rec::Need::Required));
}
rec::Json writeVendorType(const Tables& t) {
  return parseintVendorType(t.vendorType);
}

// Only an area carries tables; some answers send an empty area's list as the
// text "[]".
void readParentTable(const rec::Reader& r, std::string_view key, Tables& t) {
  if (t.parentID != 0) return;
  auto tables = r.get(key);
  std::string_view text;
  const bool emptyText = tables && tables->get_string().get(text) == simdjson::SUCCESS && text == "[]";
  if (tables && !emptyText)
    r.listWith(key, t.parentTable, rec::Need::Optional,
               [](rec::Element item) { return Tables::fromJson(item); });
}
rec::Json writeParentTable(const Tables& t) {
  return t.parentTable;
}

constexpr auto kTablesFields = rec::fields<Tables>(
    rec::opt("transferedTableName", &Tables::transferedTableName).readOnly(),
    rec::opt("isPoolActive", &Tables::isPoolActive).readOnly(), rec::req("id", &Tables::id),
    rec::opt("fireUpProductQuantity", &Tables::fireUpProductQuantity).readOnly(),
    // Sent with some answers; checked and not kept.
    rec::skip("checksID", rec::Reader::Kind::Integer), rec::skip("amount", rec::Reader::Kind::Number),
    rec::opt("netAmount", &Tables::netAmount).readOnly(), rec::opt("name", &Tables::name),
    rec::opt("adultPax", &Tables::adultPax).readOnly(), rec::opt("childPax", &Tables::childPax).readOnly(),
    rec::opt("courrierProviderAutoAssignmentDuration", &Tables::courrierProviderAutoAssignmentDuration)
        .readOnly(),
    rec::opt("orderUsers", &Tables::orderUsers).readOnly(), rec::nul("menuID", &Tables::menuID),
    rec::nul("guid", &Tables::guid), rec::req("companyID", &Tables::companyID),
    rec::req("userID", &Tables::userID), rec::opt("userName", &Tables::userName),
    rec::opt("customerName", &Tables::customerName), rec::req("capacity", &Tables::capacity),
    rec::req("status", &Tables::status), rec::req("isDefaultMenuID", &Tables::isDefaultMenuID),
    rec::req("parentID", &Tables::parentID), rec::req("productPriceTagID", &Tables::productPriceTagID),
    rec::nul("productPriceTagName", &Tables::productPriceTagName),
    rec::nul("pictureFile", &Tables::pictureFile), rec::nul("shortUrl", &Tables::shortUrl),
    rec::req("tableStatusID", &Tables::tableStatusID), rec::nul("activeUserName", &Tables::activeUserName),
    rec::custom<Tables>("vendorTypeID", readVendorType, writeVendorType),
    rec::req("branchID", &Tables::branchID), rec::req("activeUserID", &Tables::activeUserID),
    rec::custom<Tables>("parentTable", readParentTable, writeParentTable),
    rec::date("tableCreateDate", &Tables::tableCreateDate).readOnly(),
    rec::date("lastOrderDate", &Tables::lastOrderDate).readOnly());

}  // namespace

Tables Tables::fromJson(rec::Element e) {
  if (e.is_null()) return {};
  return rec::readFields(e, "Tables", kTablesFields);
}

rec::Json Tables::toJson() const {
  return rec::writeFields(*this, kTablesFields);
}
