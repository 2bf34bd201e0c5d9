/*
 * Turns the JSON of one payment into a Payment and back. Reading goes through a single
 * rec::Reader, and a required key that cannot be read throws out of fromJson, so no half-filled
 * payment is returned; the date is handled apart and may end up unset. Writing covers fewer keys
 * than reading, so a payment that is written and read again comes back without its refCode,
 * tableName and package_delivered_username.
 */
#include "Models/Payment/Payment.h"

#include <QDebug>
#include <exception>

Payment Payment::fromJson(rec::Element e) {
  rec::Reader r(e, "Payment");
  Payment p;
  r.opt("accounting_transactions_type_id", p.accounting_transactions_type_id);
  r.req("id", p.id);
  r.opt("package_delivered_username", p.package_delivered_username);
  r.opt("refCode", p.refCode);
  r.req("amount", p.amount);
  r.req("checksID", p.checksID);
  r.req("checkNo", p.checkNo);
  r.req("paymentTypeID", p.paymentTypeID);
  r.req("status", p.status);
  r.nul("userName", p.userName);
  r.nul("tableName", p.tableName);
  r.opt("payNote", p.payNote);
  r.req("bankID", p.bankID);
  r.req("customerID", p.customerID);
  r.req("userID", p.userID);
  r.nul("customerName", p.customerName);
  // The date never fails the read.
  if (auto v = r.get("paymentDate")) {
    // The view points into the parsed document, so the text is converted at once and not kept.
    std::string_view text;
    if (v->get_string().get(text) == simdjson::SUCCESS) {
      try {
        // A throw from the converter skips the assignment, so paymentDate stays unset and the
        // reading goes on with approval and the keys after it.
        p.paymentDate = CustomDateTimeConverter::fromJson(text);
      } catch (const std::exception& ex) {
        qDebug().noquote() << "Payment.paymentDate:" << ex.what();
      }
    } else {
      qDebug().noquote() << "Payment.paymentDate: expected text, got" << rec::typeName(*v);
    }
  }
  r.req("approval", p.approval);
  r.nul("name", p.name);
  r.opt("paymentTypeName", p.paymentTypeName);
  r.req("companyID", p.companyID);
  r.req("creditCardID", p.creditCardID);
  r.req("currencyTypeID", p.currencyTypeID);
  r.nul("currencyTypeSymbol", p.currencyTypeSymbol);
  r.req("cashregister_index", p.cashregister_index);
  r.nul("currencyTypeCode", p.currencyTypeCode);
  r.opt("isShowDiscountsInCheck", p.isShowDiscountsInCheck);
  return p;
}

rec::Json Payment::toJson() const {
  rec::Json j;
  j["accounting_transactions_type_id"] = accounting_transactions_type_id;
  j["id"] = id;
  j["amount"] = amount;
  j["isShowDiscountsInCheck"] = isShowDiscountsInCheck;
  j["checksID"] = checksID;
  j["customerID"] = customerID;
  j["checkNo"] = checkNo;
  j["paymentTypeID"] = paymentTypeID;
  j["status"] = status;
  j["payNote"] = payNote;
  j["userName"] = userName;
  j["bankID"] = bankID;
  j["userID"] = userID;
  j["customerName"] = customerName;
  // Both branches are made a rec::Json so that the conditional has one type. An unset date is
  // written as null, and its key is still there.
  j["paymentDate"] = paymentDate ? rec::Json(CustomDateTimeConverter::toJson(paymentDate)) : rec::Json();
  j["approval"] = approval;
  j["name"] = name;
  j["paymentTypeName"] = paymentTypeName;
  j["companyID"] = companyID;
  j["creditCardID"] = creditCardID;
  j["currencyTypeID"] = currencyTypeID;
  j["currencyTypeSymbol"] = currencyTypeSymbol;
  j["currencyTypeCode"] = currencyTypeCode;
  j["cashregister_index"] = cashregister_index;
  return j;
}
