// The terminal's payment road below the screens, driven through
// pay(PaymentRequest, Prompts) against the fake terminal and the fake back
// office (real sockets): a doubled answer gives one outcome; a sale whose
// answer was lost leaves its journal entry, and the check's next payment
// asks the terminal what it took, records it and starts no second sale.
#include <gtest/gtest.h>

#include "CashRegister/PaymentJournal.h"
#include "CashRegister/TerminalPayment.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "PavoTestSupport.h"
#include "Session/Session.h"
#include "route_helpers.h"

using kestrun::test::pumpUntil;
using kestrun::test::run;
using kestrun::test::start;
using Json = rec::Json;
using namespace pavotest;

namespace {

constexpr std::int64_t kCheck = 4711;

// Answers every question yes; keeps the messages.
class ScriptedPrompts final : public Prompts {
 public:
  std::vector<std::string> messages;
  QCoro::Task<> messageDialog(std::string text, PavoIcon) override {
    messages.push_back(std::move(text));
    co_return;
  }
  void notice(std::string) override {}
  QCoro::Task<std::optional<std::string>> text(std::string, std::string initial) override {
    co_return initial;
  }
  QCoro::Task<bool> yesNo(std::string) override { co_return true; }
  std::string all() const {
    std::string out;
    for (const std::string& m : messages) out += m + " | ";
    return out;
  }
};

class TerminalPaymentRoadTest : public PavoFixture {
 protected:
  void SetUp() override {
    PavoFixture::SetUp();
    session().setUser(AuthenticatedUser());
    {
      auto u = session().editUser();
      u->user.id = 2;
      u->user.guid = kHolderGuid;
      u->user.companyID = 1;
      u->user.languageID = 1;
      u->user.cash_Register_ID = 9;
      u->cashRegister.id = 9;
      u->cashRegister.connectionType = "p2p";
      u->cashRegister.isCordless = true;
      u->cashRegister.userGuid = kHolderGuid;
      u->cashRegister.terminalID = "PAV0001";
    }
    PaymentJournal::instance().clear();
    // The check's balance, from the payments the office recorded.
    office->route("POST", "/api/Cashier/getbalance",
                  [this](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(balance()); });
  }
  void TearDown() override {
    PaymentJournal::instance().clear();
    session().setUser(AuthenticatedUser());
    PavoFixture::TearDown();
  }

  Json balance() const {
    Json payments = Json::array();
    double paid = 0;
    for (const Json& body : routes->payments) {
      Json p = fakeroutes::paymentDefaults();
      p["id"] = 500 + static_cast<std::int64_t>(payments.size());
      p["amount"] = body.value("amount", 0.0);
      p["paymentTypeID"] = body.value("paymentTypeID", 0);
      p["refCode"] = body.value("RefCode", std::string());
      p["checksID"] = kCheck;
      paid += body.value("amount", 0.0);
      payments.push_back(p);
    }
    const auto line = [] {
      OrdersItem i;
      i.name = "Köfte";
      i.quantity = 1;
      i.amount = 150;
      return i.toJson();
    };
    Checks check;
    check.id = kCheck;
    check.cashRegisterSerialNo = payments.empty() ? "" : "PAV0001";
    return Json{
        {"checks", check.toJson()}, {"remainingAmount", 150.0 - paid},     {"totalAmount", 150.0},
        {"payment", payments},      {"ordersItem", Json::array({line()})}, {"paymentTypes", Json::array()}};
  }
  PaymentRequest request(double amount) {
    TableInfo table;
    table.checksId = kCheck;
    table.cashRegisterUserGuid = kHolderGuid;
    table.cashRegisterDemandingUserGuid = kHolderGuid;
    std::string why;
    const std::optional<Balance> shown = run(Cashier::readBalance(0, kCheck, 1, nullptr, &why));
    EXPECT_TRUE(shown.has_value()) << why;
    PaymentTypes cash;
    cash.paymentTypeID = Cashier::kCash;
    return Cashier::paymentRequest(table, shown.value_or(Balance()), amount, cash, std::string(), 2);
  }
  static FakePavoTerminal::Answer paid(const std::string& ref) {
    return FakePavoTerminal::result(
        -1, "", Json{{"AddedPayments", Json::array({{{"MediatorPaymentReference", ref}}})}});
  }

  PavoTerminalRoad road;
  ScriptedPrompts prompts;
};

}  // namespace

TEST_F(TerminalPaymentRoadTest, ADoubledAnswerGivesOneOutcomeJournalledAsTaken) {
  terminal.doubled(pavo::kAddPayment);
  terminal.answer(pavo::kAddPayment, paid("REF-1"));
  const std::optional<RoadOutcome> outcome = run(road.pay(request(50), prompts));
  ASSERT_TRUE(outcome) << prompts.all();
  EXPECT_EQ(outcome->refCode, "REF-1");
  EXPECT_EQ(outcome->journalRoad, PaymentJournal::kTerminal);
  const std::optional<JournalEntry> e = PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->state, JournalEntry::State::Taken);
  EXPECT_EQ(e->refCode, "REF-1");
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment}));
}

TEST_F(TerminalPaymentRoadTest, ALostAnswerIsAskedForBeforeTheNextSaleAndNothingIsTakenTwice) {
  terminal.hold(pavo::kAddPayment);
  auto first = start(road.pay(request(50), prompts));
  ASSERT_TRUE(pumpUntil([&] { return terminal.actions().size() == 2; })) << "the payment step was not sent";
  terminal.pushError("the link dropped");
  ASSERT_TRUE(pumpUntil([&] { return first.done(); })) << "the road did not end after the dropped link";
  EXPECT_FALSE(first.value()) << "a payment was recorded though the answer was lost";
  const std::optional<JournalEntry> sent =
      PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal);
  ASSERT_TRUE(sent) << "the sale's entry was not kept";
  EXPECT_EQ(sent->state, JournalEntry::State::Sent);

  // The terminal did take it: the next payment finds and records it.
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
  Json completed{{"AddedPayments", Json::array({Json{{"StatusId", 2},
                                                     {"PaymentMediatorId", 1},
                                                     {"ConvertedTotal", 50.0},
                                                     {"MediatorPaymentReference", "R-50"}}})}};
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", completed));
  prompts.messages.clear();
  const std::optional<RoadOutcome> second = run(road.pay(request(50), prompts));
  EXPECT_FALSE(second) << "a new sale was taken";
  ASSERT_EQ(routes->payments.size(), 1u) << prompts.all();
  EXPECT_EQ(routes->payments[0].value("RefCode", std::string()), "R-50");
  EXPECT_DOUBLE_EQ(routes->payments[0].value("amount", 0.0), 50.0);
  EXPECT_NE(prompts.all().find("kaydedilmemiş ödeme kaydedildi"), std::string::npos) << prompts.all();
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment,
                                                          pavo::kCheckPendingSale, pavo::kCompletedSale}));
  EXPECT_FALSE(PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal));
}
