// Routes of the cash-register page: the company's fiscal registers and the
// note that one was paired.
//
//   CashRegisterRoutes& regs = addCashRegisterRoutes(office);
//   regs.registers.push_back(rec::Json{{"id", 7}, {"name", "Kasa 1"}, ...});
//
// GET /api/CashRegister/gets              the registers, in the order kept
// GET /api/CashRegister/set_connection    kept (query cashregister_id); answers no validation
#pragma once

#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct CashRegisterRoutes {
  rec::Json registers = rec::Json::array();
  std::vector<std::string> connected;  // the cashregister_id of each set_connection

  // The demo company's registers: a wired one behind the bridge and a
  // payment terminal.
  void seedDemo();
};

// Adds the routes to `office`; the returned state lives as long as the office.
CashRegisterRoutes& addCashRegisterRoutes(FakeBackOffice& office);
