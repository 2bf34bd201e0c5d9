#include "Models/KitchenDisplay.h"

#include "platform/json/Fields.h"

namespace kitchen {

namespace {

// A date key: the converter's moment when present, else the value given.
LocalDateTime dateOr(const rec::Reader& r, std::string_view key, LocalDateTime fallback) {
  OptDateTime d = fallback;
  r.date(key, d);
  return d.value_or(fallback);
}

}  // namespace

OrderItem OrderItem::fromJson(rec::Element e) {
  rec::Reader r(e, "OrderItem");
  OrderItem o;
  r.req("id", o.id);
  r.req("orderItemStatusID", o.orderItemStatusID);
  r.req("user_id", o.user_id);
  r.opt("isready", o.isready);
  r.req("checksID", o.checksID);
  r.opt("note", o.note);
  o.createDate = dateOr(r, "createDate", o.createDate);
  r.req("productID", o.productID);
  r.req("quantity", o.quantity);
  r.opt("productName", o.productName);
  r.opt("categoryName", o.categoryName);
  r.opt("serviceTypeName", o.serviceTypeName);
  return o;
}

rec::Json OrderItem::toJson() const {
  return rec::Json{{"id", id},
                   {"checksID", checksID},
                   {"note", note},
                   {"createDate", rec::date(createDate)},
                   {"productID", productID},
                   {"quantity", quantity},
                   {"productName", productName},
                   {"serviceTypeName", serviceTypeName}};
}

Checks Checks::fromJson(rec::Element e) {
  rec::Reader r(e, "Checks");
  Checks c;
  r.req("id", c.id);
  r.req("vendorTypeID", c.vendorTypeID);
  r.opt("checkNo", c.checkNo);
  r.opt("customerName", c.customerName);
  r.opt("tableName", c.tableName);
  r.opt("vendorNotes", c.vendorNotes);
  c.lastOrderDate = dateOr(r, "lastOrderDate", c.lastOrderDate);
  c.orderDate = dateOr(r, "orderDate", c.orderDate);
  r.list("orderItems", c.orderItems, rec::Need::Optional);
  return c;
}

namespace {
constexpr auto kKitchenDisplayFields = rec::fields<KitchenDisplay>(
    rec::opt("checks", &KitchenDisplay::checks),
    rec::opt("cancel_checks", &KitchenDisplay::cancel_checks));
}  // namespace

KitchenDisplay KitchenDisplay::fromJson(rec::Element e) {
  return rec::readFields(e, "KitchenDisplay", kKitchenDisplayFields);
}

}  // namespace kitchen
