// The terminal's payment road below the screens, driven through
// pay(PaymentRequest, Prompts) against the fake terminal and the fake back
// office (real sockets): a doubled answer gives one outcome; a sale whose
// answer was lost leaves its journal entry, and the check's next payment
// asks the terminal what it took, records it and starts no second sale.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/StartReconciliation.h"
#include "CashRegister/TerminalPayment.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "PavoTestSupport.h"
#include "PaymentRoadSupport.h"
#include "Session/Session.h"
#include "route_helpers.h"

using kestrun::test::pumpUntil;
using kestrun::test::run;
using kestrun::test::start;
using Json = rec::Json;
using namespace pavotest;

namespace {

// Two different checks let a test tell a payment booked where it belongs from one booked
// elsewhere. The type matches the recorded check ids, so std::make_pair(kCheck, 50.0) compares
// with them directly.
constexpr std::int64_t kCheck = 4711;
constexpr std::int64_t kOtherCheck = 4712;

// The fake office answers balance requests from the payments posted to it. A payment recorded in a
// test therefore lowers the balance that the test's next request() reads.
class TerminalPaymentRoadTest : public PavoFixture {
 protected:
  void SetUp() override {
    PavoFixture::SetUp();
    session().setUser(AuthenticatedUser());
    roadtest::setTerminalHolderStation(kHolderGuid);
    // The journal is one instance for the whole process. An entry left by another test on the same
    // check would make the road ask the terminal about it before starting this test's sale.
    PaymentJournal::instance().clear();
    // The check's balance, from the payments the office recorded.
    office->route("POST", "/api/Cashier/getbalance", [this](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      // A body that is no object has no keys to look up, so it is answered for kCheck, as is an
      // object without a checksID.
      const std::int64_t check = body.is_object() ? body.value("checksID", kCheck) : kCheck;
      return FakeBackOffice::ok(balance(check));
    });
  }
  void TearDown() override {
    PaymentJournal::instance().clear();
    session().setUser(AuthenticatedUser());
    PavoFixture::TearDown();
  }

  // Builds the office's view of one check: a fixed total of 150 less what was posted for it. After
  // one payment of 50 on kCheck its remainder is 100, while kOtherCheck still shows 150.
  Json balance(std::int64_t checkId = kCheck) const {
    Json payments = Json::array();
    double paid = 0;
    for (const Json& body : routes->payments) {
      if (body.value("checksID", kCheck) != checkId) continue;
      Json p = fakeroutes::paymentDefaults();
      // The size is read before the push, so ids run 500, 501 and so on within one check.
      p["id"] = 500 + static_cast<std::int64_t>(payments.size());
      p["amount"] = body.value("amount", 0.0);
      p["paymentTypeID"] = body.value("paymentTypeID", 0);
      p["refCode"] = body.value("RefCode", std::string());
      p["checksID"] = checkId;
      paid += body.value("amount", 0.0);
      payments.push_back(p);
    }
    // The single line costs 150, the same as totalAmount, so the items and the total agree.
    const auto line = [] {
      OrdersItem i;
      i.name = "Köfte";
      i.quantity = 1;
      i.amount = 150;
      return i.toJson();
    };
    Checks check;
    check.id = checkId;
    // The check carries a register serial number only once a payment is recorded on it.
    check.cashRegisterSerialNo = payments.empty() ? "" : "PAV0001";
    return Json{
        {"checks", check.toJson()}, {"remainingAmount", 150.0 - paid},     {"totalAmount", 150.0},
        {"payment", payments},      {"ordersItem", Json::array({line()})}, {"paymentTypes", Json::array()}};
  }
  // Reads the balance through Cashier::readBalance at the moment of the call, so a request built
  // after a recorded payment sees the smaller remainder. The holder and the demanding user are the
  // same guid, the one SetUp named as the terminal's holder.
  PaymentRequest request(double amount, std::int64_t checkId = kCheck) {
    TableInfo table;
    table.checksId = checkId;
    table.cashRegisterUserGuid = kHolderGuid;
    table.cashRegisterDemandingUserGuid = kHolderGuid;
    std::string why;
    const std::optional<Balance> shown = run(Cashier::readBalance(0, checkId, 1, nullptr, &why));
    EXPECT_TRUE(shown.has_value()) << why;
    // A failed read has already failed the test with its reason; the empty Balance just lets the
    // helper return a request instead of reading an empty optional.
    return roadtest::cashPayment(table, shown.value_or(Balance()), amount, 2);
  }
  // The answer of a terminal that took the payment: code -1 goes with success throughout these
  // tests, and code 4 with "nothing found".
  static FakePavoTerminal::Answer paid(const std::string& ref) {
    return FakePavoTerminal::result(
        -1, "", Json{{"AddedPayments", Json::array({{{"MediatorPaymentReference", ref}}})}});
  }

  // Both are fixture members, so they outlive a payment that a test starts and leaves waiting.
  PavoTerminalRoad road;
  roadtest::RecordingPrompts prompts;
};

}  // namespace

TEST_F(TerminalPaymentRoadTest, ADoubledAnswerGivesOneOutcomeJournalledAsTaken) {
  terminal.doubled(pavo::kAddPayment);
  terminal.answer(pavo::kAddPayment, paid("REF-1"));
  const std::optional<RoadOutcome> outcome = run(road.pay(request(50), prompts));
  ASSERT_TRUE(outcome) << prompts.all();
  EXPECT_EQ(outcome->refCode, "REF-1");
  EXPECT_EQ(outcome->journalRoad, PaymentJournal::kTerminal);
  // The entry is still open because nothing here calls payments::record: Taken means that the
  // terminal has the money and the office does not know it yet.
  const std::optional<JournalEntry> e = PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->state, JournalEntry::State::Taken);
  EXPECT_EQ(e->refCode, "REF-1");
  // The whole list is compared, so the doubled answer must not have caused a further request
  // either.
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment}));
}

TEST_F(TerminalPaymentRoadTest, ALostAnswerIsAskedForBeforeTheNextSaleAndNothingIsTakenTwice) {
  // With the answer held back, the road is still waiting for the payment step when the link drops.
  terminal.hold(pavo::kAddPayment);
  // The road holds the request by reference while it waits: it lives here.
  const PaymentRequest firstRequest = request(50);
  auto first = start(road.pay(firstRequest, prompts));
  // Two actions mean that both the sale and the payment step have gone out. An error pushed
  // earlier would test a payment that was never sent, whose outcome is not in doubt.
  ASSERT_TRUE(pumpUntil([&] { return terminal.actions().size() == 2; })) << "the payment step was not sent";
  terminal.pushError("the link dropped");
  ASSERT_TRUE(pumpUntil([&] { return first.done(); })) << "the road did not end after the dropped link";
  EXPECT_FALSE(first.value()) << "a payment was recorded though the answer was lost";
  const std::optional<JournalEntry> sent =
      PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal);
  ASSERT_TRUE(sent) << "the sale's entry was not kept";
  // Sent, not Taken: the terminal may or may not have the money. This state is what makes the next
  // payment on the check ask first.
  EXPECT_EQ(sent->state, JournalEntry::State::Sent);

  // The terminal did take it: the next payment finds and records it.
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
  // The completed sale reports 50.0, the amount of the open entry, under R-50. Both values must
  // turn up in the payment posted below.
  Json completed{{"AddedPayments", Json::array({Json{{"StatusId", 2},
                                                     {"PaymentMediatorId", 1},
                                                     {"ConvertedTotal", 50.0},
                                                     {"MediatorPaymentReference", "R-50"}}})}};
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", completed));
  // Drops the first attempt's messages, so the text searched for below can only come from the
  // second payment.
  prompts.messages.clear();
  const std::optional<RoadOutcome> second = run(road.pay(request(50), prompts));
  // The second call settles the old sale and returns no outcome, so its caller has nothing to
  // record and the 50 is not posted twice.
  EXPECT_FALSE(second) << "a new sale was taken";
  ASSERT_EQ(routes->payments.size(), 1u) << prompts.all();
  EXPECT_EQ(routes->payments[0].value("RefCode", std::string()), "R-50");
  EXPECT_DOUBLE_EQ(routes->payments[0].value("amount", 0.0), 50.0);
  EXPECT_NE(prompts.all().find("kaydedilmemiş ödeme kaydedildi"), std::string::npos) << prompts.all();
  // One kStartSale in the full list shows that the second call went from the two questions
  // straight to recording.
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment,
                                                          pavo::kCheckPendingSale, pavo::kCompletedSale}));
  // The entry goes once the office has the payment; left open, it would be asked about again at
  // the next payment.
  EXPECT_FALSE(PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal));
}

TEST_F(TerminalPaymentRoadTest, TakenReferencesOutliveARestart) {
  // Comes before the payment, because REF-7 has to be in the journal by the time reload() reads it
  // back.
  installJournalReferences();
  terminal.answer(pavo::kAddPayment, paid("REF-7"));
  const std::optional<RoadOutcome> outcome = run(road.pay(request(50), prompts));
  ASSERT_TRUE(outcome) << prompts.all();
  PaymentJournal::reload();  // as a restarted program reads it
  EXPECT_TRUE(pavo::referenceTaken("REF-7"));
  // The counter-check: after the reload a reference that was never used is still free.
  EXPECT_FALSE(pavo::referenceTaken("REF-8"));
  // An answer naming the taken payment again pays nothing.
  const Json again{
      {"ErrorCode", -1},
      {"Data", Json{{"AddedPayments", Json::array({{{"MediatorPaymentReference", "REF-7"}}})}}.dump()}};
  // The code is -1 and Data is well-formed text, so it is the reference already used that makes
  // this answer count for nothing.
  EXPECT_FALSE(pavo::answersPayment(again, 50));
  // The references sit behind free functions, not in the fixture, so REF-7 would otherwise stay
  // taken for later tests in the same process.
  pavo::forgetTakenReferences();
}

TEST_F(TerminalPaymentRoadTest, ALateSuccessIsRecordedOnItsOwnCheckNotOnTheOneNowPaid) {
  // The short first limit lets sale A give up after 300 ms. It is raised to 30 seconds before sale
  // B, which has to keep waiting while the test arranges the order of the answers.
  pavo_app2app::setTimeLimits(std::chrono::milliseconds(300), std::chrono::seconds(5));
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
  // Neither question finds the sale, so asking after the timeout cannot settle A and its entry has
  // to stay open.
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "Satış bulunamadı"));
  // Answers queued for one action are used in turn: A's request gets REF-A and B's gets REF-B,
  // though both are held until release().
  terminal.answer(pavo::kAddPayment, paid("REF-A"));
  terminal.answer(pavo::kAddPayment, paid("REF-B"));
  terminal.hold(pavo::kAddPayment);

  // Sale A (50 on the first check) gets no answer in time.
  const std::optional<RoadOutcome> a = run(road.pay(request(50), prompts));
  EXPECT_FALSE(a) << "a payment was recorded though its answer never came";
  EXPECT_NE(prompts.all().find(pavo::kPaymentUnsettled), std::string::npos) << prompts.all();
  ASSERT_TRUE(PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal)) << "A's entry was lost";

  // Sale B (60 on the other check) waits; A's late answer comes before B's.
  pavo_app2app::setTimeLimits(std::chrono::seconds(30), std::chrono::seconds(5));
  const PaymentRequest bRequest = request(60, kOtherCheck);
  auto b = start(road.pay(bRequest, prompts));
  // A's answer is still held, so a count of two means that B's step has arrived as well. Releasing
  // sooner would deliver A's answer with no B waiting to mistake it for its own.
  ASSERT_TRUE(pumpUntil([&] { return terminal.heldCount() == 2; })) << "B's payment step was not sent";
  terminal.release();
  ASSERT_TRUE(pumpUntil([&] { return b.done(); })) << "B's payment did not end";
  ASSERT_TRUE(b.value()) << prompts.all();
  EXPECT_EQ(b.value()->refCode, "REF-B") << "B took A's answer";
  const PaymentRequest paidB = request(60, kOtherCheck);
  // B's outcome is recorded by its caller, here the test. A's caller is long gone, so its late
  // success has to be recorded without one.
  ASSERT_TRUE(run(payments::record(paidB, *b.value(), nullptr)).ok());

  // No task is left to wait on for A, so the event loop is pumped until the second post arrives.
  ASSERT_TRUE(pumpUntil([&] { return routes->payments.size() == 2; })) << "A's late success was not recorded";
  // Keyed by reference, because the order in which the two posts arrive does not matter.
  std::map<std::string, std::pair<std::int64_t, double>> recorded;
  for (const Json& p : routes->payments)
    recorded[p.value("RefCode", std::string())] = {p.value("checksID", std::int64_t{0}),
                                                   p.value("amount", 0.0)};
  EXPECT_EQ(recorded["REF-A"], std::make_pair(kCheck, 50.0));
  EXPECT_EQ(recorded["REF-B"], std::make_pair(kOtherCheck, 60.0));
  // The entry may close a little after the post has arrived, so this is pumped too instead of
  // being checked once.
  EXPECT_TRUE(pumpUntil([&] { return !PaymentJournal::instance().entry(kCheck, PaymentJournal::kTerminal); }))
      << "A's entry stayed open after its office recorded it";
  EXPECT_FALSE(PaymentJournal::instance().entry(kOtherCheck, PaymentJournal::kTerminal));
}

TEST_F(TerminalPaymentRoadTest, ForeignAndMalformedAnswersAreNeverRecorded) {
  const Json ref = Json::array({{{"MediatorPaymentReference", "REF-X"}}});
  // Each case breaks a different step of reading: a valid success for sale 9999, Data as an object
  // instead of dumped text, text that does not parse, and text that parses to a list.
  const struct {
    const char* what;
    Json extras;
  } cases[] = {
      {"another sale's success", Json{{"ErrorCode", -1},
                                      {"Message", ""},
                                      {"Data", Json{{"SaleNumber", "9999"}, {"AddedPayments", ref}}.dump()}}},
      {"a Data that is no text",
       Json{{"ErrorCode", -1}, {"Message", ""}, {"Data", Json{{"AddedPayments", ref}}}}},
      {"a Data that is no JSON", Json{{"ErrorCode", -1}, {"Message", ""}, {"Data", "{AddedPayments: ["}}},
      {"a Data that is a list", Json{{"ErrorCode", -1}, {"Message", ""}, {"Data", "[1,2]"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case ends unsettled and leaves its entry open. Without this the next case would ask
    // about that entry instead of sending its own sale.
    PaymentJournal::instance().clear();
    pavo_app2app::setTimeLimits(std::chrono::milliseconds(300), std::chrono::seconds(5));
    // A new device for each pass, so no answer queued for one case is left over for the next.
    FakePavoTerminal device;
    device.answer(pavo::kAddPayment, FakePavoTerminal::Answer{c.extras, std::nullopt});
    device.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
    device.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "Satış bulunamadı"));
    prompts.messages.clear();
    const std::optional<RoadOutcome> outcome = run(road.pay(request(50), prompts));
    EXPECT_FALSE(outcome) << "the answer was taken for this payment";
    EXPECT_TRUE(routes->payments.empty());
    // A reference from an answer that was turned down must stay free, or a genuine payment bearing
    // it would be refused later.
    EXPECT_FALSE(pavo::referenceTaken("REF-X"));
    ASSERT_FALSE(prompts.messages.empty()) << "the user was told nothing";
    EXPECT_NE(prompts.all().find(pavo::kPaymentUnsettled), std::string::npos) << prompts.all();
  }
}

TEST_F(TerminalPaymentRoadTest, OpenEntriesACrashLeftAreReconciledAtStart) {
  installJournalReferences();
  // As a crash leaves the journal: a sale sent on the first check whose answer
  // never came (the terminal took it), a payment the terminal took on the
  // other check that the office never got, and a sale the terminal never took.
  PaymentTypes cash;
  cash.paymentTypeID = Cashier::kCash;
  // Builds the stored body with the program's own sessionBody. For a sale still in doubt the
  // reference is empty, as the terminal has not named one; reconciling has to fill it in, which is
  // why R-50 is expected in the post below.
  const auto body = [&](std::int64_t check, double amount, const std::string& ref) {
    PaymentRequest r;
    r.checkId = check;
    r.amount = amount;
    r.type = cash;
    r.payingUserId = 2;
    RoadOutcome o;
    o.fiscal = true;
    o.refCode = ref;
    return payments::sessionBody(r, o);
  };
  constexpr std::int64_t kUntaken = 4713;
  // State and reference go together: "sent" has an empty refCode, "taken" has the terminal's. The
  // three check ids differ, so no entry replaces another.
  const Json entries = Json::array({
      Json{{"road", "terminal"},
           {"checkId", kCheck},
           {"amount", 50.0},
           {"paymentTypeId", Cashier::kCash},
           {"state", "sent"},
           {"opening", false},
           {"receiptIndex", -1},
           {"refCode", ""},
           {"body", body(kCheck, 50, "")}},
      Json{{"road", "terminal"},
           {"checkId", kOtherCheck},
           {"amount", 30.0},
           {"paymentTypeId", Cashier::kCash},
           {"state", "taken"},
           {"opening", false},
           {"receiptIndex", -1},
           {"refCode", "R-30"},
           {"body", body(kOtherCheck, 30, "R-30")}},
      Json{{"road", "terminal"},
           {"checkId", kUntaken},
           {"amount", 20.0},
           {"paymentTypeId", Cashier::kCash},
           {"state", "sent"},
           {"opening", false},
           {"receiptIndex", -1},
           {"refCode", ""},
           {"body", body(kUntaken, 20, "")}},
  });
  {
    // The enclosing block closes the file, and so flushes it, before reload() reads the same path.
    QFile f(PaymentJournal::instance().path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(Json{{"openReceipt", 0}, {"entries", entries}}.dump()));
  }
  PaymentJournal::reload();
  ASSERT_EQ(PaymentJournal::instance().entries().size(), 3u);

  // The first check's sale was taken; the third check's sale holds nothing.
  Json completed{{"AddedPayments", Json::array({Json{{"StatusId", 2},
                                                     {"PaymentMediatorId", 1},
                                                     {"ConvertedTotal", 50.0},
                                                     {"MediatorPaymentReference", "R-50"}}})}};
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
  // These two answers are used in entry order, the first for kCheck and the second for kUntaken.
  // The taken entry between them needs no question, as its reference is already known.
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", completed));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "Satış bulunamadı"));

  const std::vector<std::string> report = run(payments::reconcileOpenEntries());
  std::string told;
  for (const std::string& line : report) told += line + " | ";
  // One line for each entry but only two posts: the untaken sale is reported and closed without a
  // payment.
  ASSERT_EQ(report.size(), 3u) << told;
  ASSERT_EQ(routes->payments.size(), 2u) << told;
  std::map<std::string, std::pair<std::int64_t, double>> recorded;
  for (const Json& p : routes->payments)
    recorded[p.value("RefCode", std::string())] = {p.value("checksID", std::int64_t{0}),
                                                   p.value("amount", 0.0)};
  EXPECT_EQ(recorded["R-50"], std::make_pair(kCheck, 50.0));
  EXPECT_EQ(recorded["R-30"], std::make_pair(kOtherCheck, 30.0));
  EXPECT_TRUE(PaymentJournal::instance().entries().empty()) << told;
  // A reference learned by asking is marked as taken just like one from a direct answer.
  EXPECT_TRUE(pavo::referenceTaken("R-50"));
  EXPECT_NE(told.find("ödeme cihazında alınmamış"), std::string::npos) << told;

  // A second start finds nothing open and posts nothing again.
  PaymentJournal::reload();
  // The journal was read from disk again, so this also shows that closing the entries was saved
  // and not just done in memory.
  EXPECT_TRUE(run(payments::reconcileOpenEntries()).empty());
  EXPECT_EQ(routes->payments.size(), 2u);
  pavo::forgetTakenReferences();
}
