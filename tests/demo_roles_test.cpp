// The demo restaurant's roles against the menus and permissions the screens
// test: every menu id the app checks is granted by a demo role, and the
// administrator holds all of them but the two station screens that take a
// station over at login. A tile added with a new id and no demo role fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Auth/PermissionControl.h"
#include "FakeBackOffice.h"
#include "Models/AuthenticatedUser.h"
#include "SeedData.h"

namespace {

struct DemoRole {
  std::string name;
  std::vector<MenuModel> menus;
};

std::map<std::int64_t, DemoRole> demoRoles() {
  const SeedData seed = SeedData::load(FakeBackOffice::defaultSeedDir());
  std::map<std::int64_t, DemoRole> roles;
  for (const auto& r : seed.roles)
    roles[r.at("id").get<std::int64_t>()] =
        DemoRole{r.at("roleName").get<std::string>(), rec::readList<MenuModel>(r.at("userRole").dump())};
  return roles;
}

bool stationScreen(std::int64_t id) {
  return id == MenuId::KitchenDisplay || id == MenuId::SequenceMatic;
}

}  // namespace

TEST(DemoRoles, EveryMenuTheAppChecksIsGrantedAndTheAdministratorHoldsThem) {
  const auto roles = demoRoles();
  ASSERT_TRUE(roles.count(1)) << "no administrator role";
  const DemoRole& admin = roles.at(1);
  const PermissionControl control;
  for (std::int64_t id : MenuId::kChecked) {
    const bool anyRole = std::any_of(roles.begin(), roles.end(),
                                     [&](const auto& r) { return control.isAccessMenu(r.second.menus, id); });
    EXPECT_TRUE(anyRole) << "menu " << id << " is checked by the app but granted by no demo role";
    if (!stationScreen(id)) {
      EXPECT_TRUE(control.isAccessMenu(admin.menus, id)) << "the administrator lacks menu " << id;
    }
  }
  for (int p : Permission::kAllowing)
    EXPECT_TRUE(control.isPermission(admin.menus, p)) << "the administrator lacks permission " << p;
  // Restrictions take something away: the administrator has none.
  EXPECT_FALSE(control.isPermission(admin.menus, Permission::NoAddressChange));
  EXPECT_FALSE(control.isPermission(admin.menus, Permission::NoCustomerChange));
  // The station screens are not the administrator's: they would take the station over at login.
  EXPECT_FALSE(control.isAccessMenu(admin.menus, MenuId::KitchenDisplay));
  EXPECT_FALSE(control.isAccessMenu(admin.menus, MenuId::SequenceMatic));
}

TEST(DemoRoles, AWaiterHoldsTheFloorAndTheTablesPaymentButNoManagersMenu) {
  const auto roles = demoRoles();
  ASSERT_TRUE(roles.count(2));
  const DemoRole& waiter = roles.at(2);
  const PermissionControl control;
  for (std::int64_t id : {MenuId::Pos, MenuId::FireUp, MenuId::Notifications})
    EXPECT_TRUE(control.isAccessMenu(waiter.menus, id)) << id;
  for (std::int64_t id :
       {MenuId::CaseMenu, MenuId::Reports, MenuId::Periods, MenuId::Users, MenuId::Products})
    EXPECT_FALSE(control.isAccessMenu(waiter.menus, id)) << id;
  EXPECT_TRUE(control.isPermission(waiter.menus, Permission::SetPax));
  // A waiter takes a table's payment (`garson1` on the payment terminal).
  EXPECT_TRUE(control.isPermission(waiter.menus, Permission::TakePayment));
  EXPECT_FALSE(control.isPermission(waiter.menus, Permission::OpenCashDrawer));
}
