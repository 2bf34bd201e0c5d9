// Shared pieces of the payment-terminal tests: a fake back office with the
// relay routes, a fake terminal installed as the intent channel, a recording
// screen, and the sessions of the register's holder and of another user.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "FakePavoTerminal.h"
#include "FakeServerFixture.h"
#include "platform/hub/HubConnection.h"
#include "routes_pavo.h"

namespace pavotest {

// Seed users: "kasa" holds the terminal, "garson1" asks for payments.
inline const std::string kHolderGuid = "a1000000-0000-4000-8000-000000000002";
inline const std::string kRequesterGuid = "a1000000-0000-4000-8000-000000000003";
inline const std::string kOtherGuid = "a1000000-0000-4000-8000-000000000004";

inline PavoSession holderSession() {
  PavoSession s;
  s.userId = 2;
  s.userGuid = kHolderGuid;
  s.companyID = 1;
  s.languageID = 1;
  s.cashRegisterId = 9;
  s.cashRegister.id = 9;
  s.cashRegister.connectionType = "p2p";
  s.cashRegister.userGuid = kHolderGuid;
  s.cashRegister.terminalID = "PAV0001";
  s.appVersion = "1.2.38";
  return s;
}

inline PavoSession requesterSession() {
  PavoSession s = holderSession();
  s.userId = 3;
  s.userGuid = kRequesterGuid;
  s.cashRegisterId = 0;
  return s;
}

// The payment request a non-holder relays: cash (type 1) of `amount` on a check.
inline TableInfo relayedPayment(int checksId, int paymentType, double amount) {
  TableInfo t;
  t.paymentAmount = amount;
  t.paymentProcessType = "payment";
  t.paymentType = paymentType;
  t.checksId = checksId;
  t.paymentUserID = 3;
  t.vendorType = VendorType::Restaurant;
  t.cashRegisterUserGuid = kHolderGuid;
  t.cashRegisterDemandingUserGuid = kRequesterGuid;
  return t;
}

// The screen as the operations see it.
class RecordingScreen : public PavoScreen {
 public:
  std::vector<std::pair<std::string, PavoIcon>> dialogs;
  std::vector<std::string> notices;
  QCoro::Task<> messageDialog(std::string text, PavoIcon icon) override {
    dialogs.emplace_back(std::move(text), icon);
    co_return;
  }
  void notice(std::string text) override { notices.push_back(std::move(text)); }
};

// Runs a task that may throw; answers the error's text or "" when it ended well.
template <class T>
QCoro::Task<std::string> errorOf(QCoro::Task<T> t) {
  try {
    co_await std::move(t);
  } catch (const std::exception& e) {
    co_return std::string(e.what());
  }
  co_return std::string();
}

inline QCoro::Task<bool> stopped(QCoro::Task<void> t) {
  co_await std::move(t);
  co_return true;
}

class PavoFixture : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    routes = &addPavoRoutes(*office);
    login("kasa", "1234");
    pavo::forgetTakenReferences();
    pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::seconds(60));
  }

  pavo_app2app client() { return pavo_app2app(holderSession(), &screen); }
  pavo_app2app nonHolderClient() { return pavo_app2app(requesterSession(), &screen); }

  std::shared_ptr<hub::HubConnection> connectHub(const std::string& key) {
    auto c = hub::HubConnection::create(office->hub().hubUrl(QString::fromStdString(key)));
    const QByteArray auth = QByteArray("basic ") + QByteArray::fromStdString(session().userCredentials());
    c->setAuthorization([auth] { return auth; });
    return c;
  }
  bool startHub(const std::shared_ptr<hub::HubConnection>& c, const std::string& key) {
    kestrun::test::run(stopped(c->start()));
    return kestrun::test::pumpUntil(
        [&] { return office->hub().openCount(QString::fromStdString(key)) >= 1; });
  }

  FakePavoTerminal terminal;
  RecordingScreen screen;
  PavoRoutes* routes = nullptr;
};

}  // namespace pavotest
