/*
 * Answers the set-up calls from a small state object and from values built per request. The device
 * list is read when asked for, so a change made through the returned reference shows in the next
 * answer, while both maps are made up from the query and keep nothing.
 */
#include "routes_config.h"

#include <memory>

ConfigRoutes& addConfigRoutes(FakeBackOffice& office) {
  auto* state = new ConfigRoutes;
  // The state dies with the office.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  office.route("GET", "/api/callerid/gets", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->callerIdDevices);
  });
  office.route("GET", "/api/cashregister/CashRegisterPaymentTypeMaps",
               [](const FakeRequest& r, const FakeSession*) {
                 // toInt gives 0 for a missing or non-numeric id, and the entry then carries 0
                 // instead of a refusal.
                 const int id = r.query.queryItemValue("CashRegisterID").toInt();
                 rec::Json list = rec::Json::array();
                 list.push_back({{"cashRegisterID", id}, {"paymentTypeID", 1}, {"paymentTypeNo", "1"}});
                 return FakeBackOffice::ok(list);
               });
  office.route("GET", "/api/cashregister/CashRegisterDepartmentMaps",
               [](const FakeRequest& r, const FakeSession*) {
                 const int id = r.query.queryItemValue("CashRegisterID").toInt();
                 rec::Json list = rec::Json::array();
                 list.push_back({{"cashRegisterID", id}, {"kdv", 10}, {"departmentNo", 1}});
                 return FakeBackOffice::ok(list);
               });
  return *state;
}
