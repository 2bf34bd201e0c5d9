/*
 * Reads, writes and copies the body of a new order. One field table for each struct serves both
 * its reader and its writer, with helper functions for the vendor and the payment type. The copies
 * are written out by hand and call the copy functions of the nested types. append and renumber
 * number the lines by their place in the list.
 */
#include "Models/NewOrders.h"

#include <QDebug>

#include "platform/json/Fields.h"

// ---------------------------------------------------------------------- Order

namespace {
// A key added or renamed here changes reading and writing together, since fromJson and toJson use
// the same table.
constexpr auto kOrderFields = rec::fields<Order>(
    rec::opt("CustomerID", &Order::customerID), rec::opt("ParentOrderID", &Order::parentOrderID),
    rec::opt("Note", &Order::note), rec::opt("OrdersID", &Order::ordersID),
    rec::opt("OrderID", &Order::orderID), rec::opt("ProductPriceTagID", &Order::productPriceTagID),
    rec::opt("CheckID", &Order::checkID), rec::opt("Product", &Order::product));
}  // namespace

Order Order::fromJson(rec::Element e) {
  return rec::readFields(e, "Order", kOrderFields);
}

rec::Json Order::toJson() const {
  return rec::writeFields(*this, kOrderFields);
}

Order Order::copy() const {
  // Starts from the defaults, so a member added to Order must be assigned here too, or copies lose
  // its value.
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

namespace {
// The vendor, sent as its number.
void readVendorType(const rec::Reader& r, std::string_view key, NewOrders& n) {
  // Leaves vendorType untouched when the key is absent; without this test the number 0 would be
  // converted and stored.
  if (!r.has(key)) return;
  std::int64_t number = 0;
  r.opt(key, number);
  n.vendorType = vendorTypeFromInt(number);
}
rec::Json writeVendorType(const NewOrders& n) {
  return parseintVendorType(n.vendorType);
}

// A payment type that cannot be read is left out (and reported on the debug
// output); the order is read all the same.
void readPaymentType(const rec::Reader& r, std::string_view key, PaymentTypes& paymentType) {
  if (auto v = r.get(key)) {
    try {
      // Assigned only once fromJson has returned, so a failed read keeps the earlier value and not
      // a half-read one.
      paymentType = PaymentTypes::fromJson(*v);
    } catch (const rec::ReadError& err) {
      qDebug().noquote() << "NewOrders.paymentType:" << err.what();
    }
  }
}

// The at() numbers follow another order than the list and run from 0 to 15 without a gap or a
// repeat. "isPrintBill" has no member behind it and carries no number. A new numbered field should
// keep the numbers unique.
constexpr auto kNewOrdersFields = rec::fields<NewOrders>(
    rec::opt("Order", &NewOrders::order).at(0),
    rec::dateOrNull("scheduledDeliveryTime", &NewOrders::scheduledDeliveryTime).at(14),
    rec::custom<NewOrders>("vendorTypeID", readVendorType, writeVendorType).at(1),
    rec::opt("checkID", &NewOrders::checkID).at(2), rec::opt("customerID", &NewOrders::customerID).at(4),
    rec::opt("paymentRequestTypeID", &NewOrders::paymentRequestTypeID).at(13),
    rec::opt("paymentNote", &NewOrders::paymentNote).at(15),
    rec::opt("invoice_note", &NewOrders::invoiceNote).at(3),
    rec::opt("addressID", &NewOrders::addressID).at(5),
    rec::opt("isPrintOrder", &NewOrders::isPrintOrder).at(6),
    rec::skip("isPrintBill", rec::Reader::Kind::Bool),
    rec::by("paymentType", &NewOrders::paymentType, readPaymentType).at(9),
    rec::opt("checksID", &NewOrders::checksID).at(7), rec::opt("tableID", &NewOrders::tableID).at(8),
    rec::opt("adultQuantity", &NewOrders::adultQuantity).at(10),
    rec::opt("childQuantity", &NewOrders::childQuantity).at(11),
    rec::out("isPoolOrder", &NewOrders::isPoolOrder).at(12));
}  // namespace

NewOrders NewOrders::fromJson(rec::Element e) {
  return rec::readFields(e, "NewOrders", kNewOrdersFields);
}

rec::Json NewOrders::toJson() const {
  return rec::writeFields(*this, kNewOrdersFields);
}

NewOrders NewOrders::copy() const {
  NewOrders n;
  n.order.reserve(order.size());
  // Goes through Order::copy instead of the vector's own copy, so that each product is copied by
  // Products::copy.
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
    n.scheduledDeliveryTime =
        CustomDateTimeConverter::fromJson(rec::date(scheduledDeliveryTime).get<std::string>());
  n.paymentType = PaymentTypes::copyOf(paymentType);
  // Set to false whatever this body holds, to match a trip through the writer and reader.
  n.isPoolOrder = false;
  return n;
}

void NewOrders::append(Order line) {
  line.orderID = static_cast<std::int64_t>(order.size());
  order.push_back(std::move(line));
}

void NewOrders::renumber() {
  // Rewrites orderID alone; parentOrderID keeps the value it had.
  for (std::size_t i = 0; i < order.size(); ++i) order[i].orderID = static_cast<std::int64_t>(i);
}
