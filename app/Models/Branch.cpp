#include "Models/Branch.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kBranchFields = rec::fields<Branch>(
    rec::opt("isAskShowDiscountShouldOnChecks", &Branch::isAskShowDiscountShouldOnChecks).readOnly(),
    rec::opt("eBill_EDocumentProviderSettingID", &Branch::eBill_EDocumentProviderSettingID).readOnly(),
    rec::opt("eInvoive_EDocumentProviderSettingID", &Branch::eInvoive_EDocumentProviderSettingID).readOnly(),
    rec::req("id", &Branch::id).at(0), rec::req("guid", &Branch::guid).readOnly(),
    rec::opt("isOpenFirstCategory", &Branch::isOpenFirstCategory).readOnly(),
    rec::opt("isCallerIDScreenCloseAfterPackageOrder", &Branch::isCallerIDScreenCloseAfterPackageOrder)
        .readOnly(),
    rec::opt("name", &Branch::name).at(4), rec::opt("branchLogo", &Branch::branchLogo).readOnly(),
    rec::req("isUseSeperator", &Branch::isUseSeperator).at(6),
    rec::req("companyID", &Branch::companyID).at(7), rec::req("sort", &Branch::sort).at(9),
    rec::nul("address", &Branch::address).at(10), rec::nul("phone", &Branch::phone).at(11),
    rec::req("isShowPriceOnButton", &Branch::isShowPriceOnButton).at(8),
    rec::nul("printerGUID", &Branch::printerGUID).at(5), rec::req("cityID", &Branch::cityID).at(13),
    rec::req("districtID", &Branch::districtID).at(14), rec::req("countryID", &Branch::countryID).at(15),
    rec::opt("cityName", &Branch::cityName).at(16), rec::nul("districtName", &Branch::districtName).at(17),
    rec::nul("countryName", &Branch::countryName).at(18),
    rec::req("currencyTypeID", &Branch::currencyTypeID).at(1),
    rec::nul("currencyTypeName", &Branch::currencyTypeName).at(2),
    rec::nul("currencyTypeSymbol", &Branch::currencyTypeSymbol).at(3),
    rec::opt("eInvoiceAmountLimit", &Branch::eInvoiceAmountLimit).readOnly(),
    rec::nul("email", &Branch::email).at(19), rec::req("warehouseID", &Branch::warehouseID).at(20),
    rec::req("isRequestReconciliationsCode", &Branch::isRequestReconciliationsCode).at(12),
    // The take-away service table must be readable, but is not kept.
    rec::discard<Tables>("takeAWayServiceTable", rec::Need::Optional),
    rec::opt("packageServiceTable", &Branch::packageServiceTable).readOnly());
}  // namespace

Branch Branch::fromJson(rec::Element e) {
  return rec::readFields(e, "Branch", kBranchFields);
}

rec::Json Branch::toJson() const {
  return rec::writeFields(*this, kBranchFields);
}

Role Role::placeholder() {
  Role r;
  r.roleName = "Seçiniz";
  return r;
}

namespace {
constexpr auto kRoleFields =
    rec::fields<Role>(rec::req("roleName", &Role::roleName), rec::req("id", &Role::id),
                      rec::req("companyID", &Role::companyID));
}  // namespace

Role Role::fromJson(rec::Element e) {
  return rec::readFields(e, "Role", kRoleFields);
}

rec::Json Role::toJson() const {
  return rec::writeFields(*this, kRoleFields);
}

std::string toString(DeviceType type) {
  switch (type) {
    case DeviceType::Android:
      return "DeviceType.Android";
    case DeviceType::IOS:
      return "DeviceType.IOS";
    case DeviceType::Windows:
      return "DeviceType.Windows";
    case DeviceType::MacOS:
      return "DeviceType.MacOS";
    case DeviceType::Linux:
      return "DeviceType.Linux";
    case DeviceType::Fuchsia:
      return "DeviceType.Fuchsia";
  }
  return "DeviceType.Windows";
}
