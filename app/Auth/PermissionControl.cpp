#include "Auth/PermissionControl.h"

namespace {

constexpr int kMenuDepth = 4;
constexpr int kPermissionDepth = 3;

bool findMenu(const std::vector<MenuModel>& menus, std::int64_t id, int level) {
  if (level > kMenuDepth) return false;
  for (const MenuModel& m : menus) {
    if (m.menuID == id) return true;
    if (findMenu(m.subMenu, id, level + 1)) return true;
  }
  return false;
}

bool findPermission(const std::vector<MenuModel>& menus, int type, int level) {
  if (level > kPermissionDepth) return false;
  for (const MenuModel& m : menus) {
    for (const RolePermission& p : m.permission)
      if (p.permissionType == type) return true;
    if (findPermission(m.subMenu, type, level + 1)) return true;
  }
  return false;
}

}  // namespace

bool PermissionControl::isAccessMenu(const std::vector<MenuModel>& menus, std::int64_t menuId) const {
  return findMenu(menus, menuId, 1);
}

bool PermissionControl::isPermission(const std::vector<MenuModel>& menus, int permissionType) const {
  return findPermission(menus, permissionType, 1);
}
