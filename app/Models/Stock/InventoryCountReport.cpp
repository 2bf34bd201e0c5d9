#include "Models/Stock/InventoryCountReport.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kInventoryCountReportFields = rec::fields<InventoryCountReport>(
    rec::opt("inventoryCategoryID", &InventoryCountReport::inventoryCategoryID).at(1),
    rec::opt("name", &InventoryCountReport::name).at(2),
    rec::opt("categoryName", &InventoryCountReport::categoryName).readOnly(),
    rec::opt("inventoryProductTypeName", &InventoryCountReport::inventoryProductTypeName).at(3),
    rec::opt("baseUnitName", &InventoryCountReport::baseUnitName).at(0),
    rec::opt("transactionUnitName", &InventoryCountReport::transactionUnitName).at(4),
    rec::opt("inventoryProductID", &InventoryCountReport::inventoryProductID).at(5),
    rec::opt("quantity", &InventoryCountReport::quantity).at(6),
    rec::opt("update_quantity", &InventoryCountReport::update_quantity).at(7),
    rec::opt("inventoryProductUnitTypeID", &InventoryCountReport::inventoryProductUnitTypeID).at(8),
    rec::opt("multipler", &InventoryCountReport::multipler).at(9),
    rec::opt("warehouseID", &InventoryCountReport::warehouseID).at(10));
}  // namespace

InventoryCountReport InventoryCountReport::fromJson(rec::Element e) {
  return rec::readFields(e, "InventoryCountReport", kInventoryCountReportFields);
}

rec::Json InventoryCountReport::toJson() const {
  return rec::writeFields(*this, kInventoryCountReportFields);
}
