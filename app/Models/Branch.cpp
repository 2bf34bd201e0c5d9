#include "Models/Branch.h"

Branch Branch::fromJson(rec::Element e) {
  rec::Reader r(e, "Branch");
  Branch b;
  r.opt("isAskShowDiscountShouldOnChecks", b.isAskShowDiscountShouldOnChecks);
  r.opt("eBill_EDocumentProviderSettingID", b.eBill_EDocumentProviderSettingID);
  r.opt("eInvoive_EDocumentProviderSettingID", b.eInvoive_EDocumentProviderSettingID);
  r.req("id", b.id);
  r.req("guid", b.guid);
  r.opt("isOpenFirstCategory", b.isOpenFirstCategory);
  r.opt("isCallerIDScreenCloseAfterPackageOrder", b.isCallerIDScreenCloseAfterPackageOrder);
  r.opt("name", b.name);
  r.opt("branchLogo", b.branchLogo);
  r.req("isUseSeperator", b.isUseSeperator);
  r.req("companyID", b.companyID);
  r.req("sort", b.sort);
  r.nul("address", b.address);
  r.nul("phone", b.phone);
  r.req("isShowPriceOnButton", b.isShowPriceOnButton);
  r.nul("printerGUID", b.printerGUID);
  r.req("cityID", b.cityID);
  r.req("districtID", b.districtID);
  r.req("countryID", b.countryID);
  r.opt("cityName", b.cityName);
  r.nul("districtName", b.districtName);
  r.nul("countryName", b.countryName);
  r.req("currencyTypeID", b.currencyTypeID);
  r.nul("currencyTypeName", b.currencyTypeName);
  r.nul("currencyTypeSymbol", b.currencyTypeSymbol);
  r.opt("eInvoiceAmountLimit", b.eInvoiceAmountLimit);
  r.nul("email", b.email);
  r.req("warehouseID", b.warehouseID);
  r.req("isRequestReconciliationsCode", b.isRequestReconciliationsCode);
  // The take-away service table must be readable, but is not kept.
  Tables takeAway;
  r.obj("takeAWayServiceTable", takeAway, rec::Need::Optional);
  r.obj("packageServiceTable", b.packageServiceTable, rec::Need::Optional);
  return b;
}

rec::Json Branch::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["currencyTypeID"] = currencyTypeID;
  j["currencyTypeName"] = currencyTypeName;
  j["currencyTypeSymbol"] = currencyTypeSymbol;
  j["name"] = name;
  j["printerGUID"] = printerGUID;
  j["isUseSeperator"] = isUseSeperator;
  j["companyID"] = companyID;
  j["isShowPriceOnButton"] = isShowPriceOnButton;
  j["sort"] = sort;
  j["address"] = address;
  j["phone"] = phone;
  j["isRequestReconciliationsCode"] = isRequestReconciliationsCode;
  j["cityID"] = cityID;
  j["districtID"] = districtID;
  j["countryID"] = countryID;
  j["cityName"] = cityName;
  j["districtName"] = districtName;
  j["countryName"] = countryName;
  j["email"] = email;
  j["warehouseID"] = warehouseID;
  return j;
}

Role Role::placeholder() {
  Role r;
  r.roleName = "Seçiniz";
  return r;
}

Role Role::fromJson(rec::Element e) {
  rec::Reader r(e, "Role");
  Role role;
  r.req("roleName", role.roleName);
  r.req("id", role.id);
  r.req("companyID", role.companyID);
  return role;
}

rec::Json Role::toJson() const {
  rec::Json j;
  j["roleName"] = roleName;
  j["id"] = id;
  j["companyID"] = companyID;
  return j;
}

std::string toString(DeviceType type) {
  switch (type) {
    case DeviceType::Android: return "DeviceType.Android";
    case DeviceType::IOS: return "DeviceType.IOS";
    case DeviceType::Windows: return "DeviceType.Windows";
    case DeviceType::MacOS: return "DeviceType.MacOS";
    case DeviceType::Linux: return "DeviceType.Linux";
    case DeviceType::Fuchsia: return "DeviceType.Fuchsia";
  }
  return "DeviceType.Windows";
}
