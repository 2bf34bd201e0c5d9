#include "Models/CashRegister/CashRegister.h"

CashRegister CashRegister::fromJson(rec::Element e) {
  rec::Reader r(e, "CashRegister");
  CashRegister c;
  r.opt("userGuid", c.userGuid);
  r.opt("isCordless", c.isCordless);
  r.opt("password", c.password);
  r.opt("providerID", c.providerID);
  r.opt("name", c.name);
  r.opt("connectionType", c.connectionType);
  r.opt("id", c.id);
  r.opt("modelID", c.modelID);
  r.opt("brandID", c.brandID);
  r.opt("brandName", c.brandName);
  r.opt("modelName", c.modelName);
  r.opt("ipAddress", c.ipAddress);
  r.opt("port", c.port);
  r.opt("companyID", c.companyID);
  r.opt("branchID", c.branchID);
  r.opt("isConnected", c.isConnected);
  r.opt("terminalID", c.terminalID);
  return c;
}

rec::Json CashRegister::toJson() const {
  rec::Json j;
  j["userGuid"] = userGuid;
  j["id"] = id;
  j["name"] = name;
  j["isCordless"] = isCordless;
  j["providerID"] = providerID;
  j["modelID"] = modelID;
  j["brandID"] = brandID;
  j["brandName"] = brandName;
  j["modelName"] = modelName;
  j["ipAddress"] = ipAddress;
  j["port"] = port;
  j["companyID"] = companyID;
  j["branchID"] = branchID;
  j["isConnected"] = isConnected;
  j["terminalID"] = terminalID;
  j["connectionType"] = connectionType;
  return j;
}

rec::Json cash_register_Items::toJson() const {
  rec::Json j;
  j["name"] = name;
  j["quantity"] = quantity;
  j["price"] = price;
  j["barcode"] = "";
  j["weighable"] = false;
  j["dept_id"] = dept_id;
  j["product_id"] = product_id;
  j["vat_rate"] = vat_rate;
  j["order_id"] = order_id;
  return j;
}
