/*
 * Decides which package rows are shown and collects the branch names to choose from. A courier id
 * of 0 and the name kAll switch their test off; other names must equal the row's text exactly.
 */
#include "Models/PackageFilter.h"

#include <algorithm>

namespace {
// The header repeats this literal as the initial platform and branch name; if the two differed, an
// untouched filter would hide rows.
const char* const kAll = "Tümü";

bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

const std::vector<std::string>& FilterPosPackageParameter::platformNames() {
  static const std::vector<std::string> names{kAll,       "DeliveryHero", "Getir Yemek",
                                              "Trendyol", "MigrosYemek",  "Fuudy"};
  return names;
}

bool FilterPosPackageParameter::shows(const ChecksVendor& row) const {
  if (onlyCancelled && row.vendorDeliveryStatusID != 6 && row.vendorDeliveryStatusID != 7) return false;
  if (deliveryUserID != 0 && deliveryUserID != row.vendorDeliveryUserID) return false;
  if (platformName != kAll && platformName != row.vendorName) return false;
  if (branchName != kAll && branchName != row.vendorShortName) return false;
  return true;
}

void FilterPosPackageParameter::addBranchNames(const std::vector<ChecksVendor>& rows) {
  if (!contains(branchNames, kAll)) branchNames.insert(branchNames.begin(), kAll);
  // Repeated calls keep the order of first sight: an empty list and rows A, B, A give kAll, A, B.
  for (const ChecksVendor& row : rows) {
    if (row.vendorShortName != kAll && !contains(branchNames, row.vendorShortName))
      branchNames.push_back(row.vendorShortName);
  }
}

void FilterPosPackageParameter::resetDeliveryUser() {
  deliveryUserID = 0;
  // shows tests the id alone, so this text has no effect on the filtering.
  deliveryUserName = "Kullanıcı Seç";
}
