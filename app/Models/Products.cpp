#include "Models/Products.h"

#include "platform/Uuid.h"
#include "platform/json/Fields.h"

Products::Products() : uuid(Uuid::v1()) {}
Products::Products(NoUuid) {}
Products::Products(const Products&) = default;
Products::Products(Products&&) noexcept = default;
Products& Products::operator=(const Products&) = default;
Products& Products::operator=(Products&&) noexcept = default;
Products::~Products() = default;

namespace {
// Every new record has its own UUID; "uuid" replaces it when present.
void readUuid(const rec::Reader& r, std::string_view key, std::string& uuid) {
  if (r.has(key))
    r.req(key, uuid);
  else
    uuid = Uuid::v1();
}

void readType(const rec::Reader& r, std::string_view key, Products& p) {
  std::int64_t type = 0;
  r.req(key, type);
  p.productTypeID = productTypesFromInt(type);
}
rec::Json writeType(const Products& p) {
  return parseintProductTypes(p.productTypeID);
}

constexpr auto kProductsFields = rec::fields<Products>(
    rec::opt("maxQuantity", &Products::maxQuantity).at(2),
    rec::opt("isStopSaleQRMenu", &Products::isStopSaleQRMenu).at(68),
    rec::opt("isStopSale", &Products::isStopSale).at(67), rec::by("uuid", &Products::uuid, readUuid).at(0),
    rec::opt("customer_name", &Products::customer_name).at(1),
    rec::opt("productTagPriceCalculateID", &Products::productTagPriceCalculateID).at(18),
    rec::opt("scaledID", &Products::scaledID).readOnly(), rec::opt("reasonNote", &Products::reasonNote).at(6),
    rec::opt("productChoiceDifferentPrice", &Products::productChoiceDifferentPrice).at(10),
    rec::opt("orderItemStatusID", &Products::orderItemStatusID).at(4),
    rec::opt("isFireUpNoDirectPrint", &Products::isFireUpNoDirectPrint).at(3),
    rec::opt("isCalculatePrice", &Products::isCalculatePrice).at(7),
    rec::opt("isRequestPriceChange", &Products::isRequestPriceChange).at(8),
    rec::opt("isScaled", &Products::isScaled).at(66), rec::opt("isWebSales", &Products::isWebSales).at(16),
    rec::opt("isRequestQuantityChange", &Products::isRequestQuantityChange).at(9),
    rec::optNul("fullCategoryName", &Products::fullCategoryName).at(5),
    rec::opt("isPrintCategory", &Products::isPrintCategory).at(11),
    rec::opt("selectTypeID", &Products::selectTypeID).at(12),
    rec::optNul("staticOrderNote", &Products::staticOrderNote).at(14),
    rec::opt("Index", &Products::Index).at(15), rec::nul("color", &Products::color).at(19),
    rec::opt("additionalProductID", &Products::additionalProductID).at(13),
    rec::opt("quantity", &Products::quantity).at(17),
    rec::opt("releaseOrderMinute", &Products::releaseOrderMinute).at(20),
    rec::opt("parentProductID", &Products::parentProductID).at(21), rec::opt("id", &Products::id).at(22),
    rec::opt("note", &Products::note).at(23), rec::req("categoryID", &Products::categoryID).at(24),
    rec::opt("categoryName", &Products::categoryName).at(25), rec::req("status", &Products::status).at(26),
    rec::opt("kdvRateID", &Products::kdvRateID).at(27), rec::opt("langID", &Products::langID).at(28),
    rec::opt("parentID", &Products::parentID).at(29), rec::opt("companyID", &Products::companyID).at(30),
    rec::opt("name", &Products::name).at(31), rec::optNul("content", &Products::content).at(32),
    rec::optNul("menuID", &Products::menuID).at(33), rec::optNul("labelID", &Products::labelID).at(34),
    rec::opt("extraProductID", &Products::extraProductID).at(35),
    rec::opt("labelProductID", &Products::labelProductID).at(36),
    rec::nul("setMenuProductID", &Products::setMenuProductID).at(37),
    rec::nul("pictureFile", &Products::pictureFile).at(38),
    rec::custom<Products>("productTypeID", readType, writeType).at(39),
    rec::opt("productTypeName", &Products::productTypeName).at(40),
    rec::opt("isFastMenu", &Products::isFastMenu).at(41),
    rec::opt("isMandortiyExtraProduct", &Products::isMandortiyExtraProduct).at(42),
    rec::opt("isReleaseOrder", &Products::isReleaseOrder).at(43),
    rec::optNul("addExtraProductID", &Products::addExtraProductID).at(44),
    rec::optNul("addLabelProductID", &Products::addLabelProductID).at(45),
    rec::optNul("preparationTime", &Products::preparationTime).at(46),
    rec::opt("isCookType", &Products::isCookType).at(47),
    rec::opt("cookTypeID", &Products::cookTypeID).at(48), rec::opt("isDefault", &Products::isDefault).at(49),
    rec::opt("selected", &Products::selected).at(50),
    rec::opt("scaleDefault", &Products::scaleDefault).at(69),
    rec::opt("productTagGroup", &Products::productTagGroup).at(56),
    rec::req("amount", &Products::amount).at(51), rec::opt("nameLangValue", &Products::nameLangValue).at(52),
    rec::opt("category", &Products::category).at(53), rec::opt("productName", &Products::productName).at(54),
    rec::opt("additionalProducts", &Products::additionalProducts).at(57),
    rec::opt("contentLangValue", &Products::contentLangValue).at(55),
    rec::opt("productPriceMap", &Products::productPriceMap).at(58),
    rec::opt("setMenuProduct", &Products::setMenuProduct).at(59),
    rec::opt("subProduct", &Products::subProduct).at(60),
    rec::opt("productSalesHours", &Products::productSalesHours).at(61),
    rec::opt("extraProduct", &Products::extraProduct).at(62),
    rec::opt("labelProduct", &Products::labelProduct).at(63),
    rec::opt("pictures", &Products::pictures).at(64), rec::req("branchID", &Products::branchID).at(65));
}  // namespace

Products Products::fromJson(rec::Element e) {
  rec::KeyIndex index(e);
  rec::Reader r(e, "Products", index);
  Products p{NoUuid{}};
  rec::readInto(r, p, kProductsFields);
  return p;
}

rec::Json Products::toJson() const {
  return rec::writeFields(*this, kProductsFields);
}

Products Products::copy() const {
  Products c(*this);
  c.releaseMode = 0;
  c.scaledID = 0;
  for (auto& offer : c.additionalProducts) offer.additionalProducts.clear();
  for (auto& member : c.setMenuProduct) member.selected = member.isDefault;
  for (auto& sub : c.subProduct) sub = sub.copy();
  for (auto& group : c.productTagGroup) group = group.copy();
  return c;
}

namespace {
constexpr auto kProductTagGroupFields = rec::fields<ProductTagGroup>(
    rec::opt("id", &ProductTagGroup::id), rec::opt("name", &ProductTagGroup::name),
    rec::opt("companyID", &ProductTagGroup::companyID), rec::opt("branchID", &ProductTagGroup::branchID),
    rec::opt("maxQuantity", &ProductTagGroup::maxQuantity), rec::opt("status", &ProductTagGroup::status),
    rec::opt("productTypeName", &ProductTagGroup::productTypeName),
    rec::opt("choiceOptionName", &ProductTagGroup::choiceOptionName),
    rec::opt("productTagPriceCalculateID", &ProductTagGroup::productTagPriceCalculateID),
    rec::opt("product", &ProductTagGroup::product));
}  // namespace

ProductTagGroup ProductTagGroup::fromJson(rec::Element e) {
  return rec::readFields(e, "ProductTagGroup", kProductTagGroupFields);
}

rec::Json ProductTagGroup::toJson() const {
  return rec::writeFields(*this, kProductTagGroupFields);
}

ProductTagGroup ProductTagGroup::copy() const {
  ProductTagGroup c(*this);
  for (auto& p : c.product) p = p.copy();
  return c;
}
