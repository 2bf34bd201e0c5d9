#include "Models/TableInfo.h"

#include "Enums/EnumRead.h"

TableInfo TableInfo::fromJson(rec::Element e) {
  rec::Reader r(e, "TableInfo");
  TableInfo t;
  r.opt("isShowDiscountsInCheck", t.isShowDiscountsInCheck);
  r.opt("bankID", t.bankID);
  r.opt("paymentProcessType", t.paymentProcessType);
  r.opt("paymentOrderItemKey", t.paymentOrderItemKey);
  r.opt("paymentCreditCardID", t.paymentCreditCardID);
  r.opt("cashRegisterUserGuid", t.cashRegisterUserGuid);
  r.opt("cashRegisterDemandingUserGuid", t.cashRegisterDemandingUserGuid);
  r.opt("paymentUserID", t.paymentUserID);
  r.opt("customerID", t.customerID);
  r.opt("customerName", t.customerName);
  r.opt("addressID", t.addressID);
  r.opt("address", t.address);
  r.opt("tableId", t.tableId);
  r.opt("tableParentId", t.tableParentId);
  r.opt("checksId", t.checksId);
  r.opt("checkId", t.checkId);
  r.opt("priceTagID", t.priceTagID);
  if (auto number = rec::enumNumber(r, "vendorTypeID", rec::Need::Optional))
    t.vendorType = vendorTypeFromInt(*number);
  r.opt("tableName", t.tableName);
  r.opt("checkNo", t.checkNo);
  r.opt("tableStatusID", t.tableStatusID);
  r.opt("adultQuantity", t.adultQuantity);
  r.opt("childQuantity", t.childQuantity);
  r.opt("paymentAmount", t.paymentAmount);
  r.opt("paymentType", t.paymentType);
  r.opt("userID", t.userID);
  return t;
}

rec::Json TableInfo::toJson() const {
  rec::Json j;
  j["isShowDiscountsInCheck"] = isShowDiscountsInCheck;
  j["bankID"] = bankID;
  j["paymentProcessType"] = paymentProcessType;
  j["cashRegisterUserGuid"] = cashRegisterUserGuid;
  j["cashRegisterDemandingUserGuid"] = cashRegisterDemandingUserGuid;
  j["paymentCreditCardID"] = paymentCreditCardID;
  j["paymentUserID"] = paymentUserID;
  j["CustomerName"] = customerName;
  j["userID"] = userID;
  j["customerID"] = customerID;
  j["addressID"] = addressID;
  j["address"] = address;
  j["tableId"] = tableId;
  j["tableParentId"] = tableParentId;
  j["checksId"] = checksId;
  j["CheckId"] = checkId;
  j["priceTagID"] = priceTagID;
  j["vendorTypeID"] = RoleEx::value(vendorType);
  j["tableName"] = tableName;
  j["checkNo"] = checkNo;
  j["tableStatusID"] = tableStatusID;
  j["adultQuantity"] = adultQuantity;
  j["childQuantity"] = childQuantity;
  j["paymentAmount"] = paymentAmount;
  j["paymentType"] = paymentType;
  j["paymentOrderItemKey"] = paymentOrderItemKey;
  return j;
}
