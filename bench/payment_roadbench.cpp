// A cash payment from the tap to the closed check, 200 times in one session,
// through the fiscal bridge's road against the fake bridge and the fake back
// office (real sockets): the road, the record, and the receipt's close, as
// the cashier page runs them. The 200th payment must take at most 1.2 × the
// first (the mean of five payments at each end), and each payment's durable
// journal writes are counted (each is a write, an fsync of the file and one
// of its folder).
//
//   build/bench/payment_roadbench
//
// Prints each figure with its goal and PASS or FAIL; exits 1 on a FAIL.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "PaymentRoadSupport.h"
#include "Session/Session.h"
#include "platform/settings/SettingsStore.h"

namespace {

using roadtest::kTable;
constexpr int kPayments = 200;

template <class T>
std::optional<T> run(QCoro::Task<T> task) {
  auto out = std::make_shared<std::optional<T>>();
  auto keep = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> {
    *o = co_await t;
  };
  keep(std::move(task), out);
  QElapsedTimer clock;
  clock.start();
  while (!out->has_value() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!out->has_value()) QThread::usleep(100);
  }
  return *out;
}

// One cash payment of a whole check; false when it was not recorded.
bool payOnce(FiscalBridgeRoad& road, roadtest::RecordingPrompts& prompts, std::int64_t checkId,
             double amount) {
  std::string why;
  const std::optional<std::optional<Balance>> shown =
      run(Cashier::readBalance(kTable, checkId, 1, nullptr, &why));
  if (!shown || !*shown) return false;
  const PaymentRequest request = roadtest::cashPayment(roadtest::tableOf(checkId), **shown, amount, 1);
  const std::optional<std::optional<RoadOutcome>> outcome = run(road.pay(request, prompts));
  if (!outcome || !*outcome) return false;
  const std::optional<ApiResult> answer = run(payments::record(request, **outcome, nullptr));
  if (!answer || !answer->ok()) return false;
  const std::optional<std::optional<Balance>> after =
      run(Cashier::readBalance(kTable, checkId, 1, nullptr, &why));
  if (!after || !*after || !Cashier::nothingRemains((*after)->remainingAmount)) return false;
  const std::optional<bool> closed = run(FiscalBridgeRoad::closeReceipt(**after, prompts));
  return closed && *closed;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir settings;
  SettingsStore::setFolder(settings.path());
  FakeBackOffice office;
  OrderRoutes& orders = *roadtest::addPaymentRoutes(office).orders;
  FakeBridge bridge;
  if (!office.start() || !bridge.start()) {
    std::fprintf(stderr, "the fakes cannot listen\n");
    return 2;
  }
  session().setApiBaseUrl(office.url().toStdString());
  session().setUserCredentials(
      office.openSession(QStringLiteral("admin"), QStringLiteral("1234"), 1).toStdString());
  cash_register_api::setPort(bridge.port());
  roadtest::setBridgeStation();
  PaymentJournal::instance().clear();
  int writes = 0;
  PaymentJournal::setStepHook([&writes](std::string_view) { ++writes; });

  FiscalBridgeRoad road;
  roadtest::RecordingPrompts prompts;
  std::vector<double> ms;
  std::vector<int> writesOf;
  for (int i = 0; i < kPayments; ++i) {
    const std::int64_t id = orders.addSale(roadtest::saleBody(10), kTable);
    const int before = writes;
    QElapsedTimer t;
    t.start();
    if (!payOnce(road, prompts, id, 10)) {
      std::fprintf(stderr, "payment %d was not recorded and closed\n", i + 1);
      return 2;
    }
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
    writesOf.push_back(writes - before);
  }
  auto mean = [&](std::size_t from) {
    double s = 0;
    for (std::size_t i = from; i < from + 5; ++i) s += ms[i];
    return s / 5;
  };
  const double first = mean(0);
  const double last = mean(ms.size() - 5);
  const bool ok = last <= first * 1.2;
  std::printf("first payments (mean of 5):   %.2f ms, %d journal writes each\n", first, writesOf.front());
  std::printf("200th payments (mean of 5):   %.2f ms, %d journal writes each\n", last, writesOf.back());
  std::printf("ratio %.2f (goal <= 1.20): %s\n", last / first, ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
