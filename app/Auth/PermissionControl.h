// Answers whether the session's role grants a menu or a permission.
//
// The back office sends the role as a tree of menus, each with its granted
// permissions and sub-menus. A menu is looked for at levels 1 to 4 of the tree,
// a permission in the lists of menus at levels 1 to 3 (level 1 being the
// top-level entries). Callers pass the session's `userRole`.
#pragma once

#include <cstdint>
#include <vector>

#include "Models/AuthenticatedUser.h"

class PermissionControl {
 public:
  // True when a menu with that `menuID` is found at levels 1 to 4.
  bool isAccessMenu(const std::vector<MenuModel>& menus, std::int64_t menuId) const;
  // True when a permission with that `permissionType` is granted on a menu at
  // levels 1 to 3.
  bool isPermission(const std::vector<MenuModel>& menus, int permissionType) const;
};
