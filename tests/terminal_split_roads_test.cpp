// The terminal's payment road below the screens at the station that holds the
// terminal, against the fake terminal and the fake back office's own cashier
// routes (real sockets): a check paid in two parts goes on on the terminal
// whether or not the office noted the terminal's serial with the first part;
// a discount the terminal took is never sent to it again, also when the
// office refused its reference update and the program restarted meanwhile.
#include <gtest/gtest.h>

#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/TerminalPayment.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "PavoTestSupport.h"
#include "PaymentRoadSupport.h"
#include "Session/Session.h"
#include "route_helpers.h"
#include "routes_cashier.h"
#include "routes_orders.h"

using kestrun::test::run;
using Json = rec::Json;
using namespace pavotest;

namespace {

using roadtest::kTable;

class TerminalSplitRoadTest : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    addPavoRoutes(*office, /*payments=*/false);  // the relays; the cashier routes record
    orders = &addOrderRoutes(*office);
    cashier = &addCashierRoutes(*office, *orders);
    login("kasa", "1234");
    pavo::forgetTakenReferences();
    pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::seconds(60));
    session().setUser(AuthenticatedUser());
    roadtest::setTerminalHolderStation(kHolderGuid);
    PaymentJournal::instance().clear();
  }
  void TearDown() override {
    PaymentJournal::instance().clear();
    session().setUser(AuthenticatedUser());
    FakeServerTest::TearDown();
  }

  // A sale of 150 on the demo table; its checks id.
  std::int64_t sale() { return orders->addSale(roadtest::saleBody(150), kTable); }
  // A payment of `amount` of the check as the holder's own page asks it,
  // from the balance the office answers now.
  PaymentRequest request(std::int64_t checkId, double amount) {
    const TableInfo table = roadtest::holderTableOf(checkId, kHolderGuid);
    std::string why;
    const std::optional<Balance> shown = run(Cashier::readBalance(kTable, checkId, 1, nullptr, &why));
    EXPECT_TRUE(shown.has_value()) << why;
    return roadtest::cashPayment(table, shown.value_or(Balance()), amount, 2);
  }
  // Pays `amount` through the road and records what it took; false when
  // the road took nothing or the office refused the record.
  bool payAndRecord(std::int64_t checkId, double amount) {
    const PaymentRequest r = request(checkId, amount);
    const std::optional<RoadOutcome> outcome = run(road.pay(r, prompts));
    if (!outcome) return false;
    return run(payments::record(r, *outcome, nullptr)).ok();
  }
  static FakePavoTerminal::Answer paid(const std::string& ref) {
    return FakePavoTerminal::result(
        -1, "", Json{{"AddedPayments", Json::array({{{"MediatorPaymentReference", ref}}})}});
  }
  std::vector<Json> pays() const {
    std::vector<Json> out;
    for (const FakeRequest& r : office->requestsTo(QStringLiteral("/api/Cashier/pay")))
      out.push_back(r.json());
    return out;
  }
  // A discount of 15 recorded on the check, not yet on the terminal.
  void pendingDiscount(std::int64_t checkId) {
    Json d = fakeroutes::paymentDefaults();
    d["id"] = 777;
    d["amount"] = 15.0;
    d["checksID"] = checkId;
    d["paymentTypeID"] = Cashier::kDiscount;
    d["refCode"] = "";
    cashier->payments[checkId].push_back(d);
  }

  void splitPayment(bool noted);

  FakePavoTerminal terminal;
  OrderRoutes* orders = nullptr;
  CashierRoutes* cashier = nullptr;
  PavoTerminalRoad road;
  roadtest::RecordingPrompts prompts;
};

}  // namespace

// The holder pays 50 and then the 100 left: the office notes the terminal's
// serial with the first part (the register its payment names) when it knows
// it, and the second part goes on on the same terminal.
void TerminalSplitRoadTest::splitPayment(bool noted) {
  if (noted) cashier->registerSerials[9] = "PAV0001";
  const std::int64_t id = sale();
  terminal.answer(pavo::kAddPayment, paid("REF-50"));
  terminal.answer(pavo::kAddPayment, paid("REF-100"));
  ASSERT_TRUE(payAndRecord(id, 50)) << prompts.all();
  const Json* open = orders->saleById(id);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->value("cashRegisterSerialNo", std::string()), noted ? "PAV0001" : "");
  ASSERT_TRUE(payAndRecord(id, 100)) << prompts.all();
  EXPECT_TRUE(prompts.messages.empty()) << prompts.all();
  EXPECT_EQ(orders->saleById(id), nullptr) << "the check is paid and closed";
  const std::vector<Json> p = pays();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].value("RefCode", std::string()), "REF-50");
  EXPECT_EQ(p[1].value("RefCode", std::string()), "REF-100");
  EXPECT_DOUBLE_EQ(p[0].value("amount", 0.0) + p[1].value("amount", 0.0), 150.0);
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment,
                                                          pavo::kStartSale, pavo::kAddPayment}));
}

TEST_F(TerminalSplitRoadTest, ASplitPaymentGoesOnOnTheSerialTheOfficeNoted) {
  splitPayment(true);
}

// A serial the office never noted (empty: no device started the check)
// refuses nothing either.
TEST_F(TerminalSplitRoadTest, ASplitPaymentGoesOnWhenNoSerialWasNoted) {
  splitPayment(false);
}

// The office serves the discount's reference update: it holds the
// terminal's reference and the register's serial, and the next tap takes
// the payment.
TEST_F(TerminalSplitRoadTest, APendingDiscountGoesFirstAndItsReferenceIsStored) {
  const std::int64_t id = sale();
  pendingDiscount(id);
  EXPECT_FALSE(payAndRecord(id, 50)) << "the first tap only sends the discount";
  EXPECT_EQ(terminal.actions(), std::vector<std::string>{pavo::kStartSale});
  ASSERT_EQ(office->requestsTo(QStringLiteral("/api/payment/update_payment_refcode")).size(), 1u);
  EXPECT_EQ(cashier->payments[id].at(0).value("refCode", std::string()), pavo::kDiscountRefCode);
  EXPECT_EQ(orders->saleById(id)->value("cashRegisterSerialNo", std::string()), "PAV0001");
  terminal.answer(pavo::kAddPayment, paid("REF-50"));
  ASSERT_TRUE(payAndRecord(id, 50)) << prompts.all();
  EXPECT_EQ(terminal.actions(),
            (std::vector<std::string>{pavo::kStartSale, pavo::kStartSale, pavo::kAddPayment}));
  EXPECT_TRUE(terminal.payload(1)["PriceEffect"].is_null());
}

// The office refuses the reference update: the journal keeps what the
// terminal took, across a restart, so the next tap never sends the discount
// again; it tells the office once more and takes the payment.
TEST_F(TerminalSplitRoadTest, APendingDiscountWhoseReferenceUpdateFailsIsNotSentAgain) {
  const std::int64_t id = sale();
  pendingDiscount(id);
  office->script(QStringLiteral("/api/payment/update_payment_refcode"),
                 FakeBackOffice::invalid(QStringLiteral("Sunucu hatası"), 500), 0);
  EXPECT_FALSE(payAndRecord(id, 50));
  ASSERT_EQ(terminal.actions(), std::vector<std::string>{pavo::kStartSale});
  EXPECT_DOUBLE_EQ(terminal.payload(0)["PriceEffect"]["Amount"].get<double>(), 15.0);
  EXPECT_EQ(cashier->payments[id].at(0).value("refCode", std::string()), "") << "the office lacks it";
  PaymentJournal::reload();  // the program restarts
  terminal.answer(pavo::kAddPayment, paid("REF-50"));
  ASSERT_TRUE(payAndRecord(id, 50)) << prompts.all();
  EXPECT_EQ(terminal.actions(),
            (std::vector<std::string>{pavo::kStartSale, pavo::kStartSale, pavo::kAddPayment}));
  EXPECT_TRUE(terminal.payload(1)["PriceEffect"].is_null()) << "the discount went to the device again";
  EXPECT_EQ(office->requestsTo(QStringLiteral("/api/payment/update_payment_refcode")).size(), 2u);
  const std::vector<Json> p = pays();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].value("RefCode", std::string()), "REF-50");
  EXPECT_DOUBLE_EQ(p[0].value("amount", 0.0), 50.0);
}
