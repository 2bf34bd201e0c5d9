#include "Models/CashRegister/CashRegister.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kCashRegisterFields = rec::fields<CashRegister>(
    rec::opt("userGuid", &CashRegister::userGuid).at(0),
    rec::opt("isCordless", &CashRegister::isCordless).at(3),
    rec::opt("password", &CashRegister::password).readOnly(),
    rec::opt("providerID", &CashRegister::providerID).at(4), rec::opt("name", &CashRegister::name).at(2),
    rec::opt("connectionType", &CashRegister::connectionType).at(15), rec::opt("id", &CashRegister::id).at(1),
    rec::opt("modelID", &CashRegister::modelID).at(5), rec::opt("brandID", &CashRegister::brandID).at(6),
    rec::opt("brandName", &CashRegister::brandName).at(7),
    rec::opt("modelName", &CashRegister::modelName).at(8),
    rec::opt("ipAddress", &CashRegister::ipAddress).at(9), rec::opt("port", &CashRegister::port).at(10),
    rec::opt("companyID", &CashRegister::companyID).at(11),
    rec::opt("branchID", &CashRegister::branchID).at(12),
    rec::opt("isConnected", &CashRegister::isConnected).at(13),
    rec::opt("terminalID", &CashRegister::terminalID).at(14));
}  // namespace

CashRegister CashRegister::fromJson(rec::Element e) {
  return rec::readFields(e, "CashRegister", kCashRegisterFields);
}

rec::Json CashRegister::toJson() const {
  return rec::writeFields(*this, kCashRegisterFields);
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
