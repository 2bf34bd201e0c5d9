#include <gtest/gtest.h>

#include "Auth/PermissionControl.h"

namespace {

MenuModel menu(int id, std::vector<int> permissionTypes = {}, std::vector<MenuModel> sub = {}) {
  MenuModel m;
  m.menuID = id;
  for (int t : permissionTypes) {
    RolePermission p;
    p.menuID = id;
    p.permissionType = t;
    m.permission.push_back(p);
  }
  m.subMenu = std::move(sub);
  return m;
}

// Level 1 menu 10 (perm 110) → level 2 menu 20 (perm 120) → level 3 menu 30
// (perm 130) → level 4 menu 40 (perm 140) → level 5 menu 50 (perm 150);
// a second top-level branch 11 → 21 so that the walk must not stop at the first.
std::vector<MenuModel> tree() {
  MenuModel l5 = menu(50, {150});
  MenuModel l4 = menu(40, {140}, {l5});
  MenuModel l3 = menu(30, {130}, {l4});
  MenuModel l2 = menu(20, {120}, {l3});
  MenuModel l1 = menu(10, {110}, {l2});
  MenuModel other = menu(11, {}, {menu(21, {121})});
  return {l1, other};
}

TEST(PermissionControl, MenusAreFoundDownToLevelFour) {
  const PermissionControl pc;
  const auto t = tree();
  const struct {
    int id;
    bool granted;
  } cases[] = {
      {10, true}, {20, true}, {30, true},  {40, true},   {50, false},
      {11, true}, {21, true}, {99, false}, {110, false},  // a permission number is not a menu number
  };
  for (const auto& c : cases) EXPECT_EQ(pc.isAccessMenu(t, c.id), c.granted) << "menu " << c.id;
}

TEST(PermissionControl, PermissionsAreFoundDownToLevelThree) {
  const PermissionControl pc;
  const auto t = tree();
  const struct {
    int type;
    bool granted;
  } cases[] = {
      {110, true},  {120, true}, {130, true},  {140, false},
      {150, false}, {121, true}, {999, false}, {10, false},  // a menu number is not a permission number
  };
  for (const auto& c : cases) EXPECT_EQ(pc.isPermission(t, c.type), c.granted) << "type " << c.type;
}

TEST(PermissionControl, PermissionMatchesItsTypeNotItsMenu) {
  const PermissionControl pc;
  MenuModel m = menu(7);
  RolePermission p;
  p.menuID = 42;
  p.permissionType = 5;
  m.permission.push_back(p);
  const std::vector<MenuModel> t{m};
  EXPECT_FALSE(pc.isPermission(t, 42));
  EXPECT_TRUE(pc.isPermission(t, 5));
}

TEST(PermissionControl, SameNumberIsAnsweredApartByEachQuestion) {
  const PermissionControl pc;
  const std::vector<MenuModel> onlyMenu{menu(8)};
  const std::vector<MenuModel> onlyPermission{menu(1, {8})};
  EXPECT_TRUE(pc.isAccessMenu(onlyMenu, 8));
  EXPECT_FALSE(pc.isPermission(onlyMenu, 8));
  EXPECT_FALSE(pc.isAccessMenu(onlyPermission, 8));
  EXPECT_TRUE(pc.isPermission(onlyPermission, 8));
}

TEST(PermissionControl, EmptyRoleGrantsNothing) {
  const PermissionControl pc;
  const std::vector<MenuModel> none;
  for (int n : {0, 1, 10, 110}) {
    EXPECT_FALSE(pc.isAccessMenu(none, n));
    EXPECT_FALSE(pc.isPermission(none, n));
  }
}

}  // namespace
