/*
 * Reads and writes payment-type buttons, which can nest, and writes the body of a payment.
 * PaymentTypes::fromJson fills the choices through readChoices, which calls fromJson again on the
 * elements, so a choice can have choices of its own. A read error inside a choice is caught by the
 * list that holds it and does not reach the parent type. copyOf runs the writer and then the
 * reader, so a new field has to be added to both or copies lose it.
 */
#include "Models/Payment/PaymentTypes.h"

#include <QDebug>

namespace {

// The choices under a type. Missing, null, "[]" and "" mean none. Anything
// else is read element by element; the first element that cannot be read ends
// the list (a line goes to the console) and the type itself still reads.
std::vector<PaymentTypes> readChoices(const rec::Reader& r) {
  std::vector<PaymentTypes> out;
  auto v = r.get("subPaymentTypes");
  if (!v) return out;
  if (v->type() == simdjson::dom::element_type::STRING) {
    // The type test above makes the unchecked access valid. A text other than the two empty forms
    // goes on to the array test, fails there and is reported.
    const std::string_view text = v->get_string().value_unsafe();
    if (text.empty() || text == "[]") return out;
  }
  simdjson::dom::array arr;
  if (v->get_array().get(arr) != simdjson::SUCCESS) {
    qDebug().noquote() << QString::fromStdString(r.record())
                       << "subPaymentTypes is not a list:" << rec::typeName(*v);
    return out;
  }
  std::size_t i = 0;
  for (rec::Element item : arr) {
    try {
      out.push_back(PaymentTypes::fromJson(item));
    } catch (const rec::ReadError& e) {
      qDebug().noquote() << QString::fromStdString(r.record() + ".subPaymentTypes[" + std::to_string(i) + "]")
                         << QString::fromStdString(e.what());
      // If the second of three choices has no paymentTypeID, the list keeps the first one and the
      // third is not tried.
      break;
    }
    ++i;
  }
  return out;
}

}  // namespace

PaymentTypes PaymentTypes::fromJson(rec::Element e) {
  rec::Reader r(e, "PaymentTypes");
  PaymentTypes t;
  r.opt("isShowDiscountsInCheck", t.isShowDiscountsInCheck);
  r.req("paymentTypeID", t.paymentTypeID);
  r.opt("cashregister_id", t.cashregister_id);
  r.req("creditCardID", t.creditCardID);
  r.req("paymentTypeName", t.paymentTypeName);
  r.req("bankID", t.bankID);
  // The default is for a type sent without the key. A color that holds a number, say, goes through
  // the required read and fails the type.
  if (r.has("color"))
    r.req("color", t.color);
  else
    t.color = kDefaultColor;
  t.subPaymentTypes = readChoices(r);
  return t;
}

rec::Json PaymentTypes::toJson() const {
  rec::Json j;
  j["paymentTypeID"] = paymentTypeID;
  j["subPaymentTypes"] = subPaymentTypes;
  j["creditCardID"] = creditCardID;
  j["paymentTypeName"] = paymentTypeName;
  j["cashregister_id"] = cashregister_id;
  j["isShowDiscountsInCheck"] = isShowDiscountsInCheck;
  j["bankID"] = bankID;
  j["color"] = color;
  return j;
}

PaymentTypes PaymentTypes::copyOf(const PaymentTypes& source) {
  rec::Json written = source.toJson();
  // Unencoded, the written choices are records and not JSON objects, so the
  // reader keeps none of them.
  written["subPaymentTypes"] = nullptr;
  // A type with two choices gives a copy with none, so the copy does not compare equal to its
  // source until the caller adds them.
  return rec::read<PaymentTypes>(written.dump());
}

rec::Json PaymentParameter::toJson() const {
  rec::Json j;
  j["invoiceNo"] = invoiceNo;
  j["invoiceEttn"] = invoiceEttn;
  j["tableID"] = tableID;
  j["RefCode"] = RefCode;
  j["isShowDiscountsInCheck"] = isShowDiscountsInCheck;
  j["userID"] = userID;
  j["companyID"] = companyID;
  j["cashregister_id"] = cashregister_id;
  // This key and approval have no field in the struct: the body always carries null and false for
  // them.
  j["paymentDate"] = nullptr;
  j["payNote"] = payNote;
  j["cashregister_index"] = cashregister_index;
  j["bankID"] = bankID;
  j["creditCardID"] = creditCardID;
  j["currencyTypeID"] = currencyTypeID;
  j["invoiceType"] = invoiceType;
  j["checksID"] = checksID;
  j["amount"] = amount;
  j["customerID"] = customerID;
  j["approval"] = false;
  j["paymentTypeID"] = paymentTypeID;
  j["orderItemKey"] = orderItemKey;
  j["name"] = name;
  return j;
}
