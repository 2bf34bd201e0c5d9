#include "Models/Users.h"

Scale Scale::fromJson(rec::Element e) {
  rec::Reader r(e, "Scale");
  Scale s;
  r.skip("companyID", rec::Reader::Kind::Integer);
  r.opt("connectionTypeID", s.connectionTypeID);
  r.skip("branchID", rec::Reader::Kind::Integer);
  r.opt("id", s.id);
  r.opt("ipAddress", s.ipAddress);
  r.opt("name", s.name);
  r.opt("port", s.port);
  return s;
}

EDocumentProviderSetting EDocumentProviderSetting::fromjson(rec::Element e) {
  rec::Reader r(e, "EDocumentProviderSetting");
  r.skip("Id", rec::Reader::Kind::Integer);
  r.skip("eDocumentTypeID", rec::Reader::Kind::Integer);
  r.skip("status", rec::Reader::Kind::Integer);
  return {};
}

Users Users::fromJson(rec::Element e) {
  using rec::Need;
  rec::Reader r(e, "Users");
  Users u;
  r.opt("isShowTablePrice", u.isShowTablePrice);
  r.opt("isEnterAddressLastStep", u.isEnterAddressLastStep);
  r.opt("cash_Register_ID", u.cash_Register_ID);
  r.opt("isLocationRequired", u.isLocationRequired);
  r.opt("discountRate", u.discountRate);
  r.req("restaurantBillCopyQuantity", u.restaurantBillCopyQuantity);
  r.req("deliveryBillCopyQuantity", u.deliveryBillCopyQuantity);
  r.req("quickSaleBillCopyQuantity", u.quickSaleBillCopyQuantity);
  r.req("restaurantOrderCopyQuantity", u.restaurantOrderCopyQuantity);
  r.req("deliveryOrderCopyQuantity", u.deliveryOrderCopyQuantity);
  r.req("quickSaleOrderCopyQuantity", u.quickSaleOrderCopyQuantity);
  r.req("id", u.id);
  r.skip("storeVersion", rec::Reader::Kind::String);
  r.req("billPrinterID", u.billPrinterID);
  r.req("labelPrinterID", u.labelPrinterID);
  r.req("isResponsibleContact", u.isResponsibleContact);
  r.req("unReadMessageCount", u.unReadMessageCount);
  r.req("userType", u.userType);
  r.req("isNotCloseTableRestaurantWhenPaymentIscomplete", u.isNotCloseTableRestaurantWhenPaymentIscomplete);
  r.opt("scaleID", u.scaleID);
  r.opt("providerCourrierID", u.providerCourrierID);
  r.opt("pin", u.pin);
  r.opt("isActivePinPad", u.isActivePinPad);
  r.opt("isActivePinPadAutoLogout", u.isActivePinPadAutoLogout);
  r.opt("branchName", u.branchName);
  r.opt("isCarrier", u.isCarrier);
  r.req("isWakelock", u.isWakelock);
  r.req("isPrintEReceipt", u.isPrintEReceipt);
  r.opt("callerID", u.callerID);
  r.list("userPrintMode", u.userPrintMode, Need::Optional);
  r.listWith("eDocumentProviderSetting", u.eDocumentProviderSetting, Need::Optional,
             [](rec::Element x) { return EDocumentProviderSetting::fromjson(x); });
  r.list("scales", u.scales, Need::Optional);
  r.list("paymentTypes", u.paymentTypes, Need::Optional);
  r.req("isDirectOrderPrint", u.isDirectOrderPrint);
  r.req("isPrintServer", u.isPrintServer);
  r.req("companyID", u.companyID);
  r.opt("name", u.name);
  r.opt("gsm", u.gsm);
  r.opt("surname", u.surname);
  r.opt("userName", u.userName);
  r.req("branchID", u.branchID);
  r.opt("companyGuid", u.companyGuid);
  r.opt("email", u.email);
  r.opt("guid", u.guid);
  r.opt("ipAddress", u.ipAddress);
  r.opt("langCode", u.langCode);
  r.req("languageID", u.languageID);
  r.req("mainCompanyID", u.mainCompanyID);
  r.opt("password", u.password);
  r.req("pushClientID", u.pushClientID);
  r.req("roleID", u.roleID);
  r.opt("sessionID", u.sessionID);
  r.req("status", u.status);
  r.req("timeZone", u.timeZone);
  r.opt("printerGUID", u.printerGUID);
  r.req("isAbolishBillPrinterMapings", u.isAbolishBillPrinterMapings);
  r.list("carrierUsers", u.carrierUsers, Need::Optional);
  return u;
}

rec::Json Users::toJson() const {
  rec::Json j;
  j["isEnterAddressLastStep"] = isEnterAddressLastStep;
  j["restaurantBillCopyQuantity"] = restaurantBillCopyQuantity;
  j["deliveryBillCopyQuantity"] = deliveryBillCopyQuantity;
  j["quickSaleBillCopyQuantity"] = quickSaleBillCopyQuantity;
  j["restaurantOrderCopyQuantity"] = restaurantOrderCopyQuantity;
  j["deliveryOrderCopyQuantity"] = deliveryOrderCopyQuantity;
  j["quickSaleOrderCopyQuantity"] = quickSaleOrderCopyQuantity;
  j["id"] = id;
  j["scaleID"] = scaleID;
  j["name"] = name;
  j["branchName"] = branchName;
  j["companyID"] = companyID;
  j["status"] = status;
  j["billPrinterID"] = billPrinterID;
  j["labelPrinterID"] = labelPrinterID;
  j["discountRate"] = discountRate;
  j["ipAddress"] = ipAddress;
  j["callerID"] = callerID;
  j["branchID"] = branchID;
  j["guid"] = guid;
  j["carrierUsers"] = carrierUsers;
  j["email"] = email;
  j["gsm"] = gsm;
  j["isActivePinPad"] = isActivePinPad;
  j["isActivePinPadAutoLogout"] = isActivePinPadAutoLogout;
  j["isCarrier"] = isCarrier;
  j["isDirectOrderPrint"] = isDirectOrderPrint;
  j["isOpenPinPad"] = isOpenPinPad;
  j["isPrintEReceipt"] = isPrintEReceipt;
  j["isPrintServer"] = isPrintServer;
  j["isResponsibleContact"] = isResponsibleContact;
  j["isWakelock"] = isWakelock;
  j["langCode"] = langCode;
  j["languageID"] = languageID;
  j["mainCompanyID"] = mainCompanyID;
  j["password"] = password;
  j["paymentTypes"] = paymentTypes;
  j["pin"] = pin;
  j["providerCourrierID"] = providerCourrierID;
  j["pushClientID"] = pushClientID;
  j["roleID"] = roleID;
  j["surname"] = surname;
  j["timeZone"] = timeZone;
  j["userName"] = userName;
  j["deviceTypeID"] = 0;
  j["userType"] = userType;
  j["companyName"] = "";
  j["roleName"] = "";
  j["billPrinterDeviceName"] = "";
  j["billPrinterDeviceIPAddress"] = "";
  j["printerGUID"] = printerGUID;
  j["reconciliationsUserCode"] = "";
  j["userPrintMode"] = userPrintMode;
  j["isLocationRequired"] = isLocationRequired;
  j["isAbolishBillPrinterMapings"] = isAbolishBillPrinterMapings;
  j["isNotCloseTableRestaurantWhenPaymentIscomplete"] = isNotCloseTableRestaurantWhenPaymentIscomplete;
  return j;
}
