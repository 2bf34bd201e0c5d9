#pragma once
// What the payment road tests below the screens share with the payment
// benchmark and the crash suite: the fake office's sale and cashier routes,
// a sale on the demo table, the logged-in station that pays through the
// fiscal bridge or holds the payment terminal, a cash payment as the cashier
// page asks for it, prompts that answer yes and keep what they were told,
// and the office's payments of a check.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CashRegister/Prompts.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "FakeBackOffice.h"
#include "Session/Session.h"
#include "platform/json/Record.h"
#include "routes_cashier.h"
#include "routes_edocument.h"
#include "routes_entry.h"
#include "routes_orders.h"

namespace roadtest {

// The fake office's demo table the sales are written on.
inline constexpr int kTable = 101;

// The routes a payment needs: sales and their checks, the cashier's
// balance and pay, and the e-document lines of a receipt.
struct PaymentOffice {
  OrderRoutes* orders = nullptr;
  CashierRoutes* cashier = nullptr;
};
inline PaymentOffice addPaymentRoutes(FakeBackOffice& office) {
  PaymentOffice out;
  out.orders = &addOrderRoutes(office);
  addEntryRoutes(office, out.orders);
  out.cashier = &addCashierRoutes(office, *out.orders);
  addEDocumentRoutes(office, out.orders);
  return out;
}

// A sale of one line ("Köfte", stock code 4711, 10 % tax) worth `amount`.
inline rec::Json saleBody(double amount) {
  const rec::Json line{{"name", "Köfte"},     {"quantity", 1.0}, {"amount", amount},
                       {"stockCode", "4711"}, {"taxRate", 10.0}, {"cashregister_dept_id", 2}};
  return rec::Json{
      {"vendorTypeID", 4},
      {"customerID", 0},
      {"vendorID", 1},
      {"check", rec::Json::array({rec::Json{
                    {"orders", rec::Json::array({rec::Json{{"ordersItem", rec::Json::array({line})}}})}}})}};
}

// The logged-in station pays through the fiscal bridge: user 1 of company 1
// at the wired register 5 ("FT40001234"), a branch without an e-invoice
// provider whose invoice limit no test check reaches.
inline void setBridgeStation() {
  auto user = session().editUser();
  user->user.id = 1;
  user->user.companyID = 1;
  user->user.languageID = 1;
  user->user.cash_Register_ID = 5;
  user->cashRegister.id = 5;
  user->cashRegister.connectionType = "tcp";
  user->cashRegister.modelID = 1;
  user->cashRegister.providerID = 1;
  user->cashRegister.terminalID = "FT40001234";
  user->branch.eInvoive_EDocumentProviderSettingID = 0;
  user->branch.eInvoiceAmountLimit = 1000000;
}

// The logged-in station holds the payment terminal: user 2 (`guid`) of
// company 1 at the cordless terminal 9 ("PAV0001") it holds.
inline void setTerminalHolderStation(const std::string& guid) {
  auto u = session().editUser();
  u->user.id = 2;
  u->user.guid = guid;
  u->user.companyID = 1;
  u->user.languageID = 1;
  u->user.cash_Register_ID = 9;
  u->cashRegister.id = 9;
  u->cashRegister.connectionType = "p2p";
  u->cashRegister.isCordless = true;
  u->cashRegister.userGuid = guid;
  u->cashRegister.terminalID = "PAV0001";
}

// The check on the demo table as the cashier page opens it.
inline TableInfo tableOf(std::int64_t checkId, std::int64_t tableId = kTable) {
  TableInfo table;
  table.tableId = tableId;
  table.checksId = checkId;
  table.tableName = "Masa 1";
  return table;
}

// The check on the demo table as the terminal holder's own page opens it.
inline TableInfo holderTableOf(std::int64_t checkId, const std::string& guid) {
  TableInfo table;
  table.checksId = checkId;
  table.tableId = kTable;
  table.cashRegisterUserGuid = guid;
  table.cashRegisterDemandingUserGuid = guid;
  return table;
}

// A cash payment of `amount` as the cashier page asks it, from the balance
// it shows.
inline PaymentRequest cashPayment(const TableInfo& table, const Balance& shown, double amount,
                                  std::int64_t userId) {
  PaymentTypes cash;
  cash.paymentTypeID = Cashier::kCash;
  cash.paymentTypeName = "Nakit";
  return Cashier::paymentRequest(table, shown, amount, cash, std::string(), userId);
}

// Answers every question yes and every text with its start; keeps the
// messages and counts the reloads asked for.
class RecordingPrompts final : public Prompts {
 public:
  std::vector<std::string> messages;
  int reloads = 0;
  QCoro::Task<> messageDialog(std::string text, PavoIcon) override {
    messages.push_back(std::move(text));
    co_return;
  }
  void notice(std::string) override {}
  QCoro::Task<std::optional<std::string>> text(std::string, std::string initial) override {
    co_return initial;
  }
  QCoro::Task<bool> yesNo(std::string) override { co_return true; }
  void reload() override { ++reloads; }
  // Every message, for a failure's text.
  std::string all() const {
    std::string out;
    for (const std::string& m : messages) out += m + " | ";
    return out;
  }
  // Whether a message held `part`.
  bool told(const std::string& part) const {
    for (const std::string& m : messages)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
};

// The office's payments of a check (its ledger keeps them after the check
// closed), their number and their sum.
inline std::vector<rec::Json> officePaymentsOf(const CashierRoutes& cashier, std::int64_t checkId) {
  std::vector<rec::Json> out;
  for (const rec::Json& p : cashier.ledger)
    if (p.value("checksID", std::int64_t(0)) == checkId) out.push_back(p);
  return out;
}
inline double officeSum(const CashierRoutes& cashier, std::int64_t checkId) {
  double sum = 0;
  for (const rec::Json& p : officePaymentsOf(cashier, checkId)) sum += p.value("amount", 0.0);
  return sum;
}

}  // namespace roadtest
