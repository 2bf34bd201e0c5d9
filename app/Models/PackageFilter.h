// The filter of the floor page's package list. Kept by the floor page and
// edited in the package filter pop-up; never sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Models/Checks.h"

struct FilterPosPackageParameter {
  std::int64_t deliveryUserID = 0;        // the only courier shown; 0 for all
  std::string deliveryUserName = "Tümü";  // the chosen courier's name and surname
  std::string platformName = "Tümü";      // "Tümü" or one platform's name
  std::string branchName = "Tümü";        // "Tümü" or one of branchNames
  std::vector<std::string> branchNames;   // "Tümü" first, then the branches seen
  bool onlyCancelled = false;             // only the cancelled states 6 and 7

  // The platforms the filter offers, "Tümü" first.
  static const std::vector<std::string>& platformNames();

  // Whether the package list shows a row: every test of the filter passes.
  bool shows(const ChecksVendor& row) const;
  // Adds "Tümü" when it is missing, then every row's branch that is not
  // "Tümü" and not yet in the list. The list only grows.
  void addBranchNames(const std::vector<ChecksVendor>& rows);
  // Back to all couriers: id 0 and the name "Kullanıcı Seç".
  void resetDeliveryUser();
};
