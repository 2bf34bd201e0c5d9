// A branch of the company, the user roles of the user form and two small
// enumerations of the domain (device types; notification kinds live in
// Enums/NotificationType.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Tables.h"
#include "platform/json/Record.h"

struct Branch {
  bool isCallerIDScreenCloseAfterPackageOrder = false;
  std::int64_t id = 0;
  std::string name;
  std::string guid;
  std::int64_t companyID = 0;
  std::int64_t sort = 0;
  std::optional<std::string> address;
  std::optional<std::string> phone;
  std::int64_t cityID = 0;
  std::int64_t districtID = 0;
  double eInvoiceAmountLimit = 0.0;
  std::int64_t eInvoive_EDocumentProviderSettingID = 0;  // non-zero: e-invoices through a provider
  std::int64_t eBill_EDocumentProviderSettingID = 0;
  std::int64_t countryID = 0;
  std::string cityName;
  std::optional<std::string> districtName;
  std::optional<std::string> countryName;
  std::optional<std::string> email;
  std::int64_t warehouseID = 0;
  bool isRequestReconciliationsCode = false;  // taking over takings asks for a code
  std::optional<std::string> currencyTypeName;
  std::optional<std::string> currencyTypeSymbol;
  std::int64_t currencyTypeID = 0;
  bool isUseSeperator = false;
  bool isOpenFirstCategory = false;
  std::string branchLogo;      // file name on the storage host's "/img/branch/" path
  Tables packageServiceTable;  // where package orders from an incoming call are booked
  std::optional<std::string> printerGUID;
  bool isShowPriceOnButton = false;
  bool isAskShowDiscountShouldOnChecks = false;

  static Branch fromJson(rec::Element e);
  // Writes the branch's identity and address; the provider settings, logo,
  // guid and service tables are not written.
  rec::Json toJson() const;
};

// A user role as the user form offers it.
struct Role {
  std::int64_t id = 0;
  std::string roleName;
  std::int64_t companyID = 0;

  // The row that ends the user form's role list: id 0, "Seçiniz".
  static Role placeholder();

  static Role fromJson(rec::Element e);
  rec::Json toJson() const;

  bool operator==(const Role&) const = default;
};

// The platform a client runs on; this app always runs as Windows (3).
enum class DeviceType { Android, IOS, Windows, MacOS, Linux, Fuchsia };

namespace RoleEx {
// The number of a device type, from a fixed table: Android 1 ... Fuchsia 6.
constexpr int value(DeviceType type) {
  constexpr struct {
    DeviceType member;
    int number;
  } table[] = {{DeviceType::Android, 1}, {DeviceType::IOS, 2},   {DeviceType::Windows, 3},
               {DeviceType::MacOS, 4},   {DeviceType::Linux, 5}, {DeviceType::Fuchsia, 6}};
  for (const auto& row : table)
    if (row.member == type) return row.number;
  return 0;
}
}  // namespace RoleEx

// "DeviceType.Windows".
std::string toString(DeviceType type);
