/*
 * Keeps the list of registers in one heap object that both route handlers share. The list starts
 * empty and is filled by seedDemo() or by the caller through the returned reference. The handlers
 * read it at each request, so registers added after the routes still show up.
 */
#include "routes_cashregister.h"

#include <QObject>

// Appends to what is already listed, so a second call would list both registers twice.
void CashRegisterRoutes::seedDemo() {
  registers.push_back(rec::Json{{"id", 1},
                                {"name", "Kasa 1"},
                                {"brandID", 1},
                                {"brandName", "Hugin"},
                                {"modelID", 3},
                                {"modelName", "T300"},
                                {"ipAddress", "192.168.1.50"},
                                {"port", 4444},
                                {"companyID", 1},
                                {"branchID", 1},
                                {"isConnected", false},
                                {"terminalID", "FT40000001"},
                                {"connectionType", "tcp"},
                                {"isCordless", false},
                                {"providerID", 1},
                                {"userGuid", ""}});
  registers.push_back(rec::Json{{"id", 2},
                                {"name", "Ödeme Cihazı"},
                                {"brandID", 4},
                                {"brandName", "Pavo"},
                                {"modelID", 7},
                                {"modelName", "N86"},
                                {"ipAddress", ""},
                                {"port", 0},
                                {"companyID", 1},
                                {"branchID", 1},
                                {"isConnected", false},
                                {"terminalID", "PAV0000002"},
                                {"connectionType", "p2p"},
                                {"isCordless", true},
                                {"providerID", 0},
                                {"userGuid", ""}});
}

CashRegisterRoutes& addCashRegisterRoutes(FakeBackOffice& office) {
  auto* owned = new CashRegisterRoutes;
  // QObject emits destroyed from its own destructor, after the FakeBackOffice part is gone, so the
  // state outlives the office's own members.
  QObject::connect(&office, &QObject::destroyed, [owned] { delete owned; });
  CashRegisterRoutes& state = *owned;
  // Capturing the reference binds the heap object itself, so the handlers stay valid after this
  // function returns.
  office.route("GET", "/api/CashRegister/gets", [&state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state.registers);
  });
  office.route("GET", "/api/CashRegister/set_connection", [&state](const FakeRequest& r, const FakeSession*) {
    // Ids are kept as text in call order, repeats included. The register's own isConnected is left
    // as it was.
    state.connected.push_back(r.query.queryItemValue(QStringLiteral("cashregister_id")).toStdString());
    return FakeBackOffice::ok(nullptr);
  });
  return state;
}
