/*
 * Both checks answer from the signed-in user's own record: one scans the comma-separated caller-ID
 * list, the other passes the role's menus to the permission control.
 */
#include "Data/StationDuties.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Auth/PermissionControl.h"

namespace duties {

bool takesCalls(const Users& user) {
  std::string_view list = user.callerID;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    // Without a comma, substr takes the rest; "1," gives "1" and returns true, while " , " gives
    // only blanks.
    const std::string_view entry = list.substr(0, comma);
    const bool blank = std::all_of(entry.begin(), entry.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (!blank) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

bool takesPlatformOrders(const std::vector<MenuModel>& role) {
  return PermissionControl().isAccessMenu(role, MenuId::PackageService);
}

}  // namespace duties
