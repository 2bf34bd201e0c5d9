#include "routes_cashregister.h"

#include <QObject>

CashRegisterRoutes& addCashRegisterRoutes(FakeBackOffice& office) {
  auto* owned = new CashRegisterRoutes;
  QObject::connect(&office, &QObject::destroyed, [owned] { delete owned; });
  CashRegisterRoutes& state = *owned;
  office.route("GET", "/api/CashRegister/gets",
               [&state](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(state.registers); });
  office.route("GET", "/api/CashRegister/set_connection", [&state](const FakeRequest& r, const FakeSession*) {
    state.connected.push_back(r.query.queryItemValue(QStringLiteral("cashregister_id")).toStdString());
    return FakeBackOffice::ok(nullptr);
  });
  return state;
}
