#include "Models/NewOrders.h"

#include "platform/json/Fields.h"

#include <QDebug>

using rec::Need;

// ---------------------------------------------------------------------- Order

namespace {
constexpr auto kOrderFields = rec::fields<Order>(
    rec::opt("CustomerID", &Order::customerID),
    rec::opt("ParentOrderID", &Order::parentOrderID),
    rec::opt("Note", &Order::note),
    rec::opt("OrdersID", &Order::ordersID),
    rec::opt("OrderID", &Order::orderID),
    rec::opt("ProductPriceTagID", &Order::productPriceTagID),
    rec::opt("CheckID", &Order::checkID),
    rec::opt("Product", &Order::product));
}  // namespace

Order Order::fromJson(rec::Element e) {
  return rec::readFields(e, "Order", kOrderFields);
}

rec::Json Order::toJson() const {
  return rec::writeFields(*this, kOrderFields);
}

Order Order::copy() const {
  Order o;
  o.parentOrderID = parentOrderID;
  o.note = note;
  o.ordersID = ordersID;
  o.orderID = orderID;
  o.customerID = customerID;
  o.productPriceTagID = productPriceTagID;
  o.checkID = checkID;
  o.product = product.copy();
  return o;
}

// ------------------------------------------------------------------ NewOrders

NewOrders NewOrders::fromJson(rec::Element e) {
  rec::Reader r(e, "NewOrders");
  NewOrders n;
  r.list("Order", n.order, Need::Optional);
  r.date("scheduledDeliveryTime", n.scheduledDeliveryTime);
  if (r.has("vendorTypeID")) {
    std::int64_t number = 0;
    r.opt("vendorTypeID", number);
    n.vendorType = vendorTypeFromInt(number);
  }
  r.opt("checkID", n.checkID);
  r.opt("customerID", n.customerID);
  r.opt("paymentRequestTypeID", n.paymentRequestTypeID);
  r.opt("paymentNote", n.paymentNote);
  r.opt("invoice_note", n.invoiceNote);
  r.opt("addressID", n.addressID);
  r.opt("isPrintOrder", n.isPrintOrder);
  r.skip("isPrintBill", rec::Reader::Kind::Bool);
  if (auto v = r.get("paymentType")) {
    try {
      n.paymentType = PaymentTypes::fromJson(*v);
    } catch (const rec::ReadError& err) {
      qDebug().noquote() << "NewOrders.paymentType:" << err.what();
    }
  }
  r.opt("checksID", n.checksID);
  r.opt("tableID", n.tableID);
  r.opt("adultQuantity", n.adultQuantity);
  r.opt("childQuantity", n.childQuantity);
  return n;
}

rec::Json NewOrders::toJson() const {
  rec::Json j = rec::Json::object();
  j["Order"] = order;
  j["vendorTypeID"] = parseintVendorType(vendorType);
  j["checkID"] = checkID;
  j["invoice_note"] = invoiceNote;
  j["customerID"] = customerID;
  j["addressID"] = addressID;
  j["isPrintOrder"] = isPrintOrder;
  j["checksID"] = checksID;
  j["tableID"] = tableID;
  j["paymentType"] = paymentType;
  j["adultQuantity"] = adultQuantity;
  j["childQuantity"] = childQuantity;
  j["isPoolOrder"] = isPoolOrder;
  j["paymentRequestTypeID"] = paymentRequestTypeID;
  if (scheduledDeliveryTime)
    j["scheduledDeliveryTime"] = rec::date(scheduledDeliveryTime);
  else
    j["scheduledDeliveryTime"] = nullptr;
  j["paymentNote"] = paymentNote;
  return j;
}

NewOrders NewOrders::copy() const {
  NewOrders n;
  n.order.reserve(order.size());
  for (const Order& line : order) n.order.push_back(line.copy());
  n.checkID = checkID;
  n.checksID = checksID;
  n.tableID = tableID;
  n.customerID = customerID;
  n.addressID = addressID;
  n.adultQuantity = adultQuantity;
  n.childQuantity = childQuantity;
  n.isPrintOrder = isPrintOrder;
  n.vendorType = vendorType;
  n.paymentRequestTypeID = paymentRequestTypeID;
  n.paymentNote = paymentNote;
  n.invoiceNote = invoiceNote;
  // The delivery time goes through its ISO text and back.
  if (scheduledDeliveryTime)
    n.scheduledDeliveryTime = CustomDateTimeConverter::fromJson(rec::date(scheduledDeliveryTime).get<std::string>());
  n.paymentType = PaymentTypes::copyOf(paymentType);
  n.isPoolOrder = false;
  return n;
}

void NewOrders::append(Order line) {
  line.orderID = static_cast<std::int64_t>(order.size());
  order.push_back(std::move(line));
}

void NewOrders::renumber() {
  for (std::size_t i = 0; i < order.size(); ++i) order[i].orderID = static_cast<std::int64_t>(i);
}
