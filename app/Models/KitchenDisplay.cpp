#include "Models/KitchenDisplay.h"

#include "platform/json/Fields.h"

namespace kitchen {

namespace {
constexpr auto kOrderItemFields = rec::fields<OrderItem>(
    rec::req("id", &OrderItem::id), rec::req("orderItemStatusID", &OrderItem::orderItemStatusID).readOnly(),
    rec::req("user_id", &OrderItem::user_id).readOnly(), rec::opt("isready", &OrderItem::isready).readOnly(),
    rec::req("checksID", &OrderItem::checksID), rec::opt("note", &OrderItem::note),
    rec::date("createDate", &OrderItem::createDate), rec::req("productID", &OrderItem::productID),
    rec::req("quantity", &OrderItem::quantity), rec::opt("productName", &OrderItem::productName),
    rec::opt("categoryName", &OrderItem::categoryName).readOnly(),
    rec::opt("serviceTypeName", &OrderItem::serviceTypeName));
}  // namespace

OrderItem OrderItem::fromJson(rec::Element e) {
  return rec::readFields(e, "OrderItem", kOrderItemFields);
}

rec::Json OrderItem::toJson() const {
  return rec::writeFields(*this, kOrderItemFields);
}

namespace {
constexpr auto kChecksFields = rec::fields<Checks>(
    rec::req("id", &Checks::id), rec::req("vendorTypeID", &Checks::vendorTypeID),
    rec::opt("checkNo", &Checks::checkNo), rec::opt("customerName", &Checks::customerName),
    rec::opt("tableName", &Checks::tableName), rec::opt("vendorNotes", &Checks::vendorNotes),
    rec::date("lastOrderDate", &Checks::lastOrderDate), rec::date("orderDate", &Checks::orderDate),
    rec::opt("orderItems", &Checks::orderItems));
}  // namespace

Checks Checks::fromJson(rec::Element e) {
  return rec::readFields(e, "Checks", kChecksFields);
}

namespace {
constexpr auto kKitchenDisplayFields = rec::fields<KitchenDisplay>(
    rec::opt("checks", &KitchenDisplay::checks), rec::opt("cancel_checks", &KitchenDisplay::cancel_checks));
}  // namespace

KitchenDisplay KitchenDisplay::fromJson(rec::Element e) {
  return rec::readFields(e, "KitchenDisplay", kKitchenDisplayFields);
}

}  // namespace kitchen
