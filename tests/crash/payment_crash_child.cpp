// The payment road of the crash suite (payment_crash_test) in a process of
// its own: one payment of a check through the fiscal-register bridge and its
// record on the back office, as the cashier page runs them, with the payment
// journal in the given settings folder. It kills itself (SIGKILL) when the
// journal reaches the step named by KESTRUN_KILL_AT.
//
//   payment_crash_child <office url> <session> <bridge port> <settings dir>
//                       <table id> <checks id> <amount> <payment type id>
//
// With KESTRUN_PAYMENT_TERMINAL set ("127.0.0.1:<port>", the fake terminal)
// the register is a payment terminal that this user holds, and the payment
// goes through the terminal's road instead (the bridge port is unused).
//
// With KESTRUN_RECONCILE_ONLY set it pays nothing: it settles the journal's
// open entries as the program does at start and prints each result
// ("REPORT ...").
//
// Prints one line per message the road shows ("MESSAGE ...") and the end
// ("RECORDED", "NOT RECORDED", "STOPPED"); exits 0 when the road ran to its
// end.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <string>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/StartReconciliation.h"
#include "CashRegister/TerminalPayment.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "PaymentRoadSupport.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr const char* kGuid = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";

bool onTerminal() {
  return qEnvironmentVariableIsSet("KESTRUN_PAYMENT_TERMINAL");
}

// Answers every question yes and every text empty; messages are printed.
class ScriptedPrompts final : public Prompts {
 public:
  QCoro::Task<> messageDialog(std::string text, PavoIcon) override {
    std::printf("MESSAGE %s\n", text.c_str());
    std::fflush(stdout);
    co_return;
  }
  void notice(std::string text) override { std::printf("NOTICE %s\n", text.c_str()); }
  QCoro::Task<std::optional<std::string>> text(std::string, std::string initial) override {
    co_return initial;
  }
  QCoro::Task<bool> yesNo(std::string) override { co_return true; }
};

QCoro::Task<int> payOnce(std::int64_t tableId, std::int64_t checksId, double amount, std::int64_t typeId) {
  ScriptedPrompts prompts;
  std::string why;
  std::optional<Balance> shown = co_await Cashier::readBalance(tableId, checksId, 1, nullptr, &why);
  if (!shown) {
    std::printf("STOPPED balance: %s\n", why.c_str());
    co_return 2;
  }
  TableInfo table = roadtest::tableOf(checksId, tableId);
  if (onTerminal()) {
    table.cashRegisterUserGuid = kGuid;
    table.cashRegisterDemandingUserGuid = kGuid;
  }
  PaymentTypes type;
  type.paymentTypeID = typeId;
  type.paymentTypeName = typeId == Cashier::kCard ? "Kredi Kartı" : "Nakit";
  const PaymentRequest request =
      Cashier::paymentRequest(table, *shown, amount, type, std::string(), session().user().user.id);
  FiscalBridgeRoad bridgeRoad;
  PavoTerminalRoad terminalRoad;
  std::optional<RoadOutcome> outcome;
  if (onTerminal())
    outcome = co_await terminalRoad.pay(request, prompts);
  else
    outcome = co_await bridgeRoad.pay(request, prompts);
  if (!outcome) {
    std::printf("NOT RECORDED\n");
    co_return 0;
  }
  ApiResult answer = co_await payments::record(request, *outcome, nullptr);
  if (!answer.ok()) {
    std::printf("NOT RECORDED %s\n", answer.firstMessage().c_str());
    co_return 0;
  }
  std::optional<Balance> after = co_await Cashier::readBalance(tableId, checksId, 1, nullptr, &why);
  if (!onTerminal() && after && Cashier::nothingRemains(after->remainingAmount))
    co_await FiscalBridgeRoad::closeReceipt(*after, prompts);
  std::printf("RECORDED\n");
  co_return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 9) {
    std::fprintf(stderr, "usage: payment_crash_child url session port dir table checks amount type\n");
    return 64;
  }
  // The texts in Turkish, as the program loads them at start.
  AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
  AppLocalizations::instance().load(QStringLiteral("tr"));
  session().setApiBaseUrl(argv[1]);
  session().setUserCredentials(argv[2]);
  cash_register_api::setPort(static_cast<quint16>(std::stoi(argv[3])));
  SettingsStore::setFolder(QString::fromLocal8Bit(argv[4]));
  roadtest::setBridgeStation();
  {
    auto user = session().editUser();
    if (onTerminal()) {
      user->user.guid = kGuid;
      user->cashRegister.connectionType = "p2p";
      user->cashRegister.isCordless = true;
      user->cashRegister.userGuid = kGuid;
      user->cashRegister.terminalID = "PAV0001";
    }
  }
  // The terminal's taken references live in the journal, as in the app.
  if (onTerminal()) installJournalReferences();
  const std::string killAt = qEnvironmentVariable("KESTRUN_KILL_AT").toStdString();
  PaymentJournal::setStepHook([killAt](std::string_view step) {
    std::printf("STEP %.*s\n", static_cast<int>(step.size()), step.data());
    std::fflush(stdout);
    if (!killAt.empty() && step == killAt) std::raise(SIGKILL);
  });
  int code = 3;
  bool done = false;
  auto task = [&]() -> QCoro::Task<> {
    if (qEnvironmentVariableIsSet("KESTRUN_RECONCILE_ONLY")) {
      const std::vector<std::string> report = co_await payments::reconcileOpenEntries();
      for (const std::string& line : report) std::printf("REPORT %s\n", line.c_str());
      code = 0;
      done = true;
      app.quit();
      co_return;
    }
    code =
        co_await payOnce(std::stoll(argv[5]), std::stoll(argv[6]), std::stod(argv[7]), std::stoll(argv[8]));
    done = true;
    app.quit();
  };
  QCoro::Task<> running = task();
  if (!done) app.exec();
  std::fflush(stdout);
  return code;
}
