// The bridge's payment road below the screens, driven through
// pay(PaymentRequest, Prompts) against the fake fiscal bridge and the fake
// back office (real sockets), with the payment recorded and the receipt
// closed as the cashier page does: a receipt belongs to its check (parts of
// one check and a second check), a refused record is a refusal, a journal
// that is damaged or another station's is never posted silently, and the
// start closes a paid receipt left open.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/PaymentSettling.h"
#include "CashRegister/RegisterUse.h"
#include "CashRegister/StartReconciliation.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "FakeServerFixture.h"
#include "PaymentRoadSupport.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"

using kestrun::test::run;
using roadtest::kTable;
using Json = rec::Json;

namespace {

const QString kPaymentItem = QStringLiteral("/api/service/CashRegisterPaymentItem");
const QString kProductItem = QStringLiteral("/api/service/CashRegisterProductItem");
const QString kHeader = QStringLiteral("/api/service/CashRegisterHeader");
const QString kClose = QStringLiteral("/api/service/CashRegisterCloseReceipt");
const QString kVoid = QStringLiteral("/api/service/CashRegisterVoidReceipt");
const QString kReload = QStringLiteral("/api/service/CashRegisterReloadTransaction");

// How one cash payment ended.
struct Paid {
  bool outcome = false;   // the road gave something to record
  bool recorded = false;  // the office accepted it
  std::string answer;     // the office's (or the road's) message
};

class BridgeRoadsTest : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    // The cashier's texts in Turkish, as the program loads them.
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    ASSERT_TRUE(AppLocalizations::instance().load(QStringLiteral("tr")));
    const roadtest::PaymentOffice routes = roadtest::addPaymentRoutes(*office);
    orders = routes.orders;
    cashier = routes.cashier;
    ASSERT_TRUE(bridge.start());
    cash_register_api::setPort(bridge.port());
    login("admin", "1234");
    session().setUser(AuthenticatedUser());
    roadtest::setBridgeStation();
    PaymentJournal::instance().clear();
  }
  void TearDown() override {
    PaymentJournal::instance().clear();
    cash_register_api::setPort(0);
    session().setUser(AuthenticatedUser());
    FakeServerTest::TearDown();
  }

  std::int64_t sale(double amount) { return orders->addSale(roadtest::saleBody(amount), kTable); }

  // A cash payment of the check as the cashier page asks for it.
  std::optional<PaymentRequest> cashRequest(std::int64_t checkId, double amount) {
    std::string why;
    const std::optional<Balance> shown = run(Cashier::readBalance(kTable, checkId, 1, nullptr, &why));
    EXPECT_TRUE(shown.has_value()) << why;
    if (!shown) return std::nullopt;
    return roadtest::cashPayment(roadtest::tableOf(checkId), *shown, amount, 1);
  }

  // One cash payment as the cashier page makes it: the road, the record,
  // and the receipt's close when nothing remains.
  Paid pay(std::int64_t checkId, double amount) {
    Paid out;
    std::string why;
    const std::optional<PaymentRequest> asked = cashRequest(checkId, amount);
    if (!asked) return out;
    const PaymentRequest& request = *asked;
    const std::optional<RoadOutcome> outcome = run(road.pay(request, prompts));
    if (!outcome) return out;
    out.outcome = true;
    const ApiResult answer = run(payments::record(request, *outcome, nullptr));
    out.recorded = answer.ok();
    out.answer = answer.firstMessage();
    if (!answer.ok()) return out;
    const std::optional<Balance> after = run(Cashier::readBalance(kTable, checkId, 1, nullptr, &why));
    if (after && Cashier::nothingRemains(after->remainingAmount))
      run(FiscalBridgeRoad::closeReceipt(*after, prompts));
    return out;
  }

  // The office's payments of a check (its ledger keeps them after the check closed).
  double officeAmount(std::int64_t checkId) const { return roadtest::officeSum(*cashier, checkId); }
  std::size_t officePayments(std::int64_t checkId) const {
    return roadtest::officePaymentsOf(*cashier, checkId).size();
  }
  // The register's log decoded: per check, its headers, goods and payment lines.
  struct OnRegister {
    int headers = 0;
    int goods = 0;
    double paid = 0;
    int closes = 0;
  };
  std::map<std::string, OnRegister> registerLog() const {
    std::map<std::string, OnRegister> out;
    for (const BridgeRequest& r : bridge.requests()) {
      const Json body = r.json();
      if (r.path.compare(kHeader, Qt::CaseInsensitive) == 0)
        ++out[body.value("order_id", std::string())].headers;
      if (r.path.compare(kProductItem, Qt::CaseInsensitive) == 0 && body.is_array() && !body.empty())
        ++out[body[0].value("order_id", std::string())].goods;
      if (r.path.compare(kPaymentItem, Qt::CaseInsensitive) == 0)
        out[body.value("order_id", std::string())].paid += body.value("price", 0.0);
      if (r.path.compare(kClose, Qt::CaseInsensitive) == 0)
        ++out[body.value("order_id", std::string())].closes;
    }
    return out;
  }
  void writeJournal(const QByteArray& bytes) {
    QFile f(PaymentJournal::instance().path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  OrderRoutes* orders = nullptr;
  CashierRoutes* cashier = nullptr;
  FakeBridge bridge;
  FiscalBridgeRoad road;
  roadtest::RecordingPrompts prompts;
};

}  // namespace

// Part of A, a payment of B while A's receipt is open (refused, naming A and
// what it owes; nothing closed underpaid), the rest of A on its own receipt
// as a payment line only, then B on a receipt of its own.
TEST_F(BridgeRoadsTest, APartlyPaidReceiptStaysWithItsCheckAndRefusesAnother) {
  const std::int64_t a = sale(30);
  const std::int64_t b = sale(20);
  const std::string ida = std::to_string(a), idb = std::to_string(b);

  ASSERT_TRUE(pay(a, 10).recorded) << prompts.all();
  EXPECT_FALSE(bridge.idle);
  EXPECT_EQ(PaymentJournal::instance().openReceipt(), a);

  prompts.messages.clear();
  const Paid refused = pay(b, 20);
  EXPECT_FALSE(refused.outcome);
  EXPECT_TRUE(prompts.told(ida + " nolu adisyonun fişi açık")) << prompts.all();
  EXPECT_TRUE(prompts.told("20.00")) << prompts.all();
  EXPECT_TRUE(bridge.requestsTo(kClose).empty()) << "a receipt was closed underpaid";
  EXPECT_TRUE(bridge.requestsTo(kVoid).empty()) << "a paid-on receipt was voided";

  ASSERT_TRUE(pay(a, 20).recorded) << prompts.all();
  EXPECT_TRUE(bridge.idle) << "the paid receipt stayed open";
  ASSERT_TRUE(pay(b, 20).recorded) << prompts.all();

  const auto log = registerLog();
  EXPECT_EQ(log.at(ida).headers, 1);
  EXPECT_EQ(log.at(ida).goods, 1) << "the goods of a check went to the register twice";
  EXPECT_DOUBLE_EQ(log.at(ida).paid, 30.0);
  EXPECT_EQ(log.at(ida).closes, 1);
  EXPECT_EQ(log.at(idb).headers, 1);
  EXPECT_EQ(log.at(idb).goods, 1);
  EXPECT_DOUBLE_EQ(log.at(idb).paid, 20.0);
  EXPECT_EQ(log.at(idb).closes, 1);
  EXPECT_DOUBLE_EQ(officeAmount(a), 30.0);
  EXPECT_DOUBLE_EQ(officeAmount(b), 20.0);
  EXPECT_TRUE(bridge.idle);
}

// A receipt with its goods and no payment line is voided for the next check.
TEST_F(BridgeRoadsTest, AReceiptWithoutAPaymentLineIsVoidedForTheNextCheck) {
  const std::int64_t a = sale(30);
  const std::int64_t b = sale(20);
  bridge.script(kPaymentItem, 200, FakeBridge::invalid(QStringLiteral("Kağıt bitti")));
  EXPECT_FALSE(pay(a, 30).outcome);
  EXPECT_FALSE(bridge.idle);
  ASSERT_TRUE(pay(b, 20).recorded) << prompts.all();
  ASSERT_EQ(bridge.requestsTo(kVoid).size(), 1u);
  EXPECT_EQ(bridge.requestsTo(kVoid)[0].queryValue(QStringLiteral("order_id")), QString::number(a));
  EXPECT_DOUBLE_EQ(officeAmount(b), 20.0);
  EXPECT_DOUBLE_EQ(officeAmount(a), 0.0);
}

// Another check's receipt whose opening went unanswered holds no payment:
// it is voided for the next check, not left in its way.
TEST_F(BridgeRoadsTest, AnUnconfirmedOpeningOfAnotherCheckIsVoidedForTheNext) {
  const std::int64_t a = sale(30);
  const std::int64_t b = sale(20);
  JournalEntry e;
  e.road = PaymentJournal::kBridge;
  e.checkId = a;
  e.amount = 30;
  e.paymentTypeId = Cashier::kCash;
  e.state = JournalEntry::State::Sent;
  e.opening = true;
  ASSERT_TRUE(PaymentJournal::instance().put(e, "test"));
  ASSERT_TRUE(PaymentJournal::instance().setOpenReceipt(a, "test"));
  bridge.idle = false;
  ASSERT_TRUE(pay(b, 20).recorded) << prompts.all();
  ASSERT_EQ(bridge.requestsTo(kVoid).size(), 1u) << bridge.log().join(", ").toStdString();
  EXPECT_EQ(bridge.requestsTo(kVoid)[0].queryValue(QStringLiteral("order_id")), QString::number(a));
  EXPECT_FALSE(PaymentJournal::instance().entry(a, PaymentJournal::kBridge));
  EXPECT_DOUBLE_EQ(officeAmount(b), 20.0);
  EXPECT_EQ(officePayments(a), 0u);
}

// The office refuses the record of a payment the register took: the entry
// settles as refused (kept, never posted again), the cashier reads in
// Turkish what the device holds and what the office said, and the next check
// goes on (the register's receipt, paid in full, is closed first).
TEST_F(BridgeRoadsTest, ARefusedRecordSettlesAsRefusedAndOtherChecksGoOn) {
  const std::int64_t a = sale(30);
  const std::int64_t b = sale(20);
  office->script(QStringLiteral("/api/Cashier/pay"), FakeBackOffice::invalid(QStringLiteral("Kasa kapalı")));
  const Paid first = pay(a, 30);
  ASSERT_TRUE(first.outcome);
  EXPECT_FALSE(first.recorded);
  EXPECT_NE(first.answer.find("Kasa kapalı"), std::string::npos) << first.answer;
  EXPECT_NE(first.answer.find("cihazda alındı"), std::string::npos) << first.answer;
  EXPECT_NE(first.answer.find(std::to_string(a)), std::string::npos) << first.answer;
  EXPECT_FALSE(PaymentJournal::instance().entry(a, PaymentJournal::kBridge))
      << "the refused entry stays open";
  ASSERT_EQ(PaymentJournal::instance().refused().size(), 1u);
  EXPECT_EQ(PaymentJournal::instance().refused()[0].refusal, "Kasa kapalı");

  ASSERT_TRUE(pay(b, 20).recorded) << prompts.all();
  EXPECT_DOUBLE_EQ(officeAmount(b), 20.0);
  EXPECT_DOUBLE_EQ(officeAmount(a), 0.0) << "the refused payment was posted again";
  const auto log = registerLog();
  EXPECT_EQ(log.at(std::to_string(a)).closes, 1) << "the receipt paid in full on the register stayed open";
  EXPECT_TRUE(bridge.idle);
  // A start posts nothing for it and tells nothing open.
  run(payments::settleAtStart());
  EXPECT_DOUBLE_EQ(officeAmount(a), 0.0);
}

// The office does not answer the record of a payment the register took:
// the cashier reads that the money is kept and is not to be taken again (not
// a bare connection error), the entry stays, and the check's next payment
// records it once without a second line on the register.
TEST_F(BridgeRoadsTest, AnUnansweredRecordIsToldAsKeptAndRecordedOnceByTheNextPayment) {
  const std::int64_t a = sale(30);
  FakeReply dropped;
  dropped.drop = true;
  office->script(QStringLiteral("/api/Cashier/pay"), dropped, 3);  // Qt sends a dropped post again once
  const Paid first = pay(a, 30);
  ASSERT_TRUE(first.outcome);
  EXPECT_FALSE(first.recorded);
  EXPECT_NE(first.answer.find("sunucu yanıt vermedi"), std::string::npos) << first.answer;
  EXPECT_NE(first.answer.find("tekrar almayınız"), std::string::npos) << first.answer;
  EXPECT_NE(first.answer.find(std::to_string(a)), std::string::npos) << first.answer;
  EXPECT_NE(first.answer.find("30.00"), std::string::npos) << first.answer;
  const std::optional<JournalEntry> kept = PaymentJournal::instance().entry(a, PaymentJournal::kBridge);
  ASSERT_TRUE(kept) << "the journal keeps what the register took";
  EXPECT_EQ(kept->state, JournalEntry::State::Taken);
  EXPECT_DOUBLE_EQ(officeAmount(a), 0.0);

  const Paid again = pay(a, 30);
  ASSERT_TRUE(again.recorded) << again.answer << prompts.all();
  EXPECT_DOUBLE_EQ(officeAmount(a), 30.0);
  EXPECT_EQ(officePayments(a), 1u);
  EXPECT_DOUBLE_EQ(registerLog().at(std::to_string(a)).paid, 30.0) << "one payment line on the register";
}

// A check the office no longer has: its entry settles as refused and is
// told, its receipt is ended, and the next check goes on.
TEST_F(BridgeRoadsTest, ACheckTheOfficeNoLongerHasDoesNotStopTheNextCheck) {
  const std::int64_t gone = 987654;
  const std::int64_t b = sale(20);
  JournalEntry e;
  e.road = PaymentJournal::kBridge;
  e.checkId = gone;
  e.amount = 15;
  e.paymentTypeId = Cashier::kCash;
  e.state = JournalEntry::State::Taken;
  e.receiptIndex = 1;
  e.body = Json{{"checksID", gone}, {"amount", 15.0}, {"paymentTypeID", Cashier::kCash}};
  ASSERT_TRUE(PaymentJournal::instance().put(e, "test"));
  ASSERT_TRUE(PaymentJournal::instance().setOpenReceipt(gone, "test"));
  bridge.idle = false;

  ASSERT_TRUE(pay(b, 20).recorded) << prompts.all();
  EXPECT_TRUE(prompts.told("Adisyon bulunamadı")) << prompts.all();
  EXPECT_EQ(officePayments(gone), 0u);
  EXPECT_DOUBLE_EQ(officeAmount(b), 20.0);
  EXPECT_FALSE(PaymentJournal::instance().entry(gone, PaymentJournal::kBridge));
  EXPECT_EQ(PaymentJournal::instance().refused().size(), 1u);
}

// The start could not settle (the office did not answer): before the next
// check's receipt, the office is read first and holds the other check's
// payment, which is not posted again.
TEST_F(BridgeRoadsTest, TheOfficeIsReadBeforeAnythingIsPostedFromTheJournal) {
  const std::int64_t a = sale(40);
  const std::int64_t b = sale(20);
  // A's payment reached the office; the program ended before it learnt so
  // (the entry stays as a lost answer leaves it).
  const std::optional<PaymentRequest> asked = cashRequest(a, 40);
  ASSERT_TRUE(asked);
  const PaymentRequest& request = *asked;
  const std::optional<RoadOutcome> outcome = run(road.pay(request, prompts));
  ASSERT_TRUE(outcome) << prompts.all();
  const ApiResult posted = run(RestApi().post(payments::sessionBody(request, *outcome), "/api/Cashier/pay"));
  ASSERT_TRUE(posted.ok());
  ASSERT_TRUE(PaymentJournal::instance().entry(a, PaymentJournal::kBridge));

  ASSERT_TRUE(pay(b, 20).recorded) << prompts.all();
  EXPECT_EQ(officePayments(a), 1u) << "the other check's payment was posted again";
  EXPECT_DOUBLE_EQ(officeAmount(a), 40.0);
  EXPECT_DOUBLE_EQ(registerLog().at(std::to_string(a)).paid, 40.0);
  EXPECT_FALSE(PaymentJournal::instance().entry(a, PaymentJournal::kBridge));
}

// Entries of another company, back office, register or user are never
// posted: kept aside, reported at start, and in nobody's way.
TEST_F(BridgeRoadsTest, AnotherStationsEntryIsKeptAsideAndNeverPosted) {
  const std::int64_t a = sale(100);
  struct Case {
    const char* what;
    JournalStation station;
  };
  const std::string here = session().apiBaseUrl();
  const Case cases[] = {
      {"another company", JournalStation{99, here, 5, 1}},
      {"another back office", JournalStation{1, "https://other.example", 5, 1}},
      {"another register", JournalStation{1, here, 6, 1}},
      {"another user", JournalStation{1, here, 5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaymentJournal::instance().clear();
    JournalEntry e;
    e.road = PaymentJournal::kBridge;
    e.checkId = a;
    e.amount = 100;
    e.paymentTypeId = Cashier::kCash;
    e.state = JournalEntry::State::Taken;
    e.receiptIndex = 1;
    e.station = c.station;
    e.body = Json{
        {"checksID", a}, {"amount", 100.0}, {"paymentTypeID", Cashier::kCash}, {"cashregister_index", 1}};
    ASSERT_TRUE(PaymentJournal::instance().put(e, "test"));
    PaymentJournal::reload();
    EXPECT_FALSE(PaymentJournal::instance().entry(a, PaymentJournal::kBridge));
    const payments::StartSummary summary = run(payments::settleAtStart());
    ASSERT_EQ(summary.entries.size(), 1u);
    EXPECT_EQ(summary.entries[0].kind, payments::Settled::Kind::Foreign);
    EXPECT_NE(summary.entries[0].text.find("başka bir istasyona"), std::string::npos)
        << summary.entries[0].text;
    EXPECT_EQ(officePayments(a), 0u) << "another station's entry was posted";
    EXPECT_EQ(PaymentJournal::instance().foreignEntries().size(), 1u) << "the foreign entry was not kept";
  }
  // This station's own payment of the check goes on; the foreign one stays.
  ASSERT_TRUE(pay(a, 100).recorded) << prompts.all();
  EXPECT_EQ(officePayments(a), 1u);
  EXPECT_EQ(PaymentJournal::instance().foreignEntries().size(), 1u);
}

// The register holds the receipt of another user's check that user's journal
// entry names: nothing is posted, closed or voided for it from here; the
// cashier is told whose it is.
TEST_F(BridgeRoadsTest, AnotherStationsOpenReceiptIsLeftToThatStation) {
  const std::int64_t a = sale(30);
  const std::int64_t b = sale(20);
  JournalEntry e;
  e.road = PaymentJournal::kBridge;
  e.checkId = a;
  e.amount = 30;
  e.paymentTypeId = Cashier::kCash;
  e.state = JournalEntry::State::Taken;
  e.receiptIndex = 1;
  e.station = JournalStation{1, session().apiBaseUrl(), 5, 7};
  e.body =
      Json{{"checksID", a}, {"amount", 30.0}, {"paymentTypeID", Cashier::kCash}, {"cashregister_index", 1}};
  ASSERT_TRUE(PaymentJournal::instance().put(e, "test"));
  ASSERT_TRUE(PaymentJournal::instance().setOpenReceipt(a, "test"));
  bridge.idle = false;
  bridge.lines.push_back(TransactionReload{1, 30.0});
  EXPECT_FALSE(pay(b, 20).outcome);
  EXPECT_TRUE(prompts.told("başka bir istasyona")) << prompts.all();
  EXPECT_EQ(officePayments(a), 0u) << "another station's payment was posted";
  EXPECT_TRUE(bridge.requestsTo(kClose).empty());
  EXPECT_TRUE(bridge.requestsTo(kVoid).empty());
  EXPECT_TRUE(bridge.requestsTo(kPaymentItem).empty());
}

// A journal cut short, garbage, or with one unreadable entry stops every
// device step until the start read the register; the damaged file is kept;
// an open receipt nobody named is read back before the same payment adds a
// second line.
TEST_F(BridgeRoadsTest, ADamagedJournalStopsDeviceStepsUntilSettled) {
  const QByteArray damaged[] = {
      R"({"openReceipt":0,"entries":[{"road":"bridge","checkId":)",
      QByteArray("\x00\x13garbage\xff", 10),
      R"({"openReceipt":0,"entries":[{"road":"bridge","checkId":"x"}]})",
  };
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.toStdString());
    PaymentJournal::instance().clear();
    bridge.clear();
    bridge.idle = true;
    bridge.lines.clear();
    const std::int64_t a = sale(100);
    // The register took A's 100 before the journal was damaged.
    ASSERT_TRUE(run(cash_register_api().CashRegisterHeader(cash_register_Header{}, nullptr)).ok());
    bridge.lines.push_back(TransactionReload{0, 100.0});
    writeJournal(bytes);
    PaymentJournal::reload();
    ASSERT_TRUE(PaymentJournal::instance().blocked());

    prompts.messages.clear();
    EXPECT_FALSE(pay(a, 100).outcome);
    EXPECT_TRUE(prompts.told("Ödeme günlüğü okunamadı")) << prompts.all();
    EXPECT_TRUE(bridge.requestsTo(kPaymentItem).empty()) << "a device step went out on a damaged journal";

    const payments::StartSummary summary = run(payments::settleAtStart());
    EXPECT_TRUE(summary.damaged);
    EXPECT_FALSE(summary.blocked);
    EXPECT_TRUE(summary.unknownReceipt);
    ASSERT_FALSE(summary.keptAs.empty());
    QFile kept(QString::fromStdString(summary.keptAs));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << summary.keptAs;
    EXPECT_EQ(kept.readAll(), bytes) << "the damaged file was not kept as it was";
    kept.close();
    kept.remove();
    EXPECT_FALSE(PaymentJournal::instance().blocked());

    const Paid again = pay(a, 100);
    ASSERT_TRUE(again.recorded) << prompts.all();
    EXPECT_TRUE(bridge.requestsTo(kPaymentItem).empty()) << "the register took the same payment twice";
    EXPECT_EQ(officePayments(a), 1u);
    EXPECT_DOUBLE_EQ(officeAmount(a), 100.0);
  }
}

// A receipt a kill left open before its close, on a check paid in full, is
// closed by the start and told.
TEST_F(BridgeRoadsTest, TheStartClosesAPaidReceiptLeftOpen) {
  const std::int64_t a = sale(30);
  const std::optional<PaymentRequest> asked = cashRequest(a, 30);
  ASSERT_TRUE(asked);
  const PaymentRequest& request = *asked;
  const std::optional<RoadOutcome> outcome = run(road.pay(request, prompts));
  ASSERT_TRUE(outcome) << prompts.all();
  ASSERT_TRUE(run(payments::record(request, *outcome, nullptr)).ok());
  // The program ended here, before the close.
  EXPECT_FALSE(bridge.idle);
  PaymentJournal::reload();
  const payments::StartSummary summary = run(payments::settleAtStart());
  EXPECT_TRUE(bridge.idle) << "the paid receipt stayed open";
  ASSERT_EQ(summary.receipts.size(), 1u);
  EXPECT_NE(summary.receipts[0].find("kapatıldı"), std::string::npos) << summary.receipts[0];
  EXPECT_EQ(PaymentJournal::instance().openReceipt(), 0);
}

// A check's payment whose own journal entry is open settles that entry by
// the one rule before anything goes on the register: what the register holds
// and the office lacks is recorded as this payment (no second line), what the
// office holds ends the road, an unanswered step on a register with no open
// receipt took nothing (the register is not asked), and an opening not
// confirmed is read, voided and opened anew.
TEST_F(BridgeRoadsTest, ThisChecksOpenEntryIsSettledBeforeAnythingIsAdded) {
  enum class Left {
    TakenNotRecorded,
    TakenAndRecorded,
    LineUnanswered,
    OpeningUnconfirmed,
    StepOnIdleRegister
  };
  struct Case {
    const char* what;
    Left left;
    bool paysNow;  // the tap gives a payment to record (else the road ends, told why)
    std::size_t lines, headers, voids;
    bool reloadAsked;
  };
  const Case cases[] = {
      {"the register took it, the office lacks it", Left::TakenNotRecorded, true, 0, 0, 0, false},
      {"the register took it, the office holds it", Left::TakenAndRecorded, false, 0, 0, 0, false},
      {"the line's answer never came", Left::LineUnanswered, true, 0, 0, 0, true},
      {"the opening's answer never came", Left::OpeningUnconfirmed, true, 1, 1, 1, true},
      {"a step whose register holds no receipt now", Left::StepOnIdleRegister, true, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaymentJournal::instance().clear();
    bridge.clear();
    bridge.idle = true;
    bridge.lines.clear();
    bridge.reloadAmount = 0;
    prompts.messages.clear();
    const std::int64_t a = sale(30);
    const std::optional<PaymentRequest> request = cashRequest(a, 30);
    ASSERT_TRUE(request);
    if (c.left == Left::TakenNotRecorded || c.left == Left::TakenAndRecorded) {
      // The register took the line; the program ended before the record
      // went out, or before it learnt the office's answer.
      const std::optional<RoadOutcome> outcome = run(road.pay(*request, prompts));
      ASSERT_TRUE(outcome) << prompts.all();
      if (c.left == Left::TakenAndRecorded) {
        ASSERT_TRUE(run(RestApi().post(payments::sessionBody(*request, *outcome), "/api/Cashier/pay")).ok());
      }
    } else {
      JournalEntry e;
      e.road = PaymentJournal::kBridge;
      e.checkId = a;
      e.amount = 30;
      e.paymentTypeId = Cashier::kCash;
      e.opening = c.left == Left::OpeningUnconfirmed;
      ASSERT_TRUE(PaymentJournal::instance().put(e, "test"));
      ASSERT_TRUE(PaymentJournal::instance().setOpenReceipt(a, "test"));
      if (c.left == Left::LineUnanswered) bridge.lines.push_back(TransactionReload{0, 30.0});
      if (c.left == Left::StepOnIdleRegister) bridge.reloadAmount = 30;  // a reload would claim a line
      bridge.idle = c.left == Left::StepOnIdleRegister;
    }
    bridge.clear();

    const Paid again = pay(a, 30);
    EXPECT_EQ(again.recorded, c.paysNow) << prompts.all();
    EXPECT_EQ(again.outcome, c.paysNow) << prompts.all();
    if (c.left == Left::TakenAndRecorded) {
      EXPECT_TRUE(prompts.told("kaydedilmiş bulundu")) << prompts.all();
    }
    if (c.left == Left::TakenNotRecorded || c.left == Left::LineUnanswered) {
      EXPECT_TRUE(prompts.told("kaydedilmemiş bir ödeme bulundu")) << prompts.all();
    }
    EXPECT_EQ(bridge.requestsTo(kPaymentItem).size(), c.lines) << bridge.log().join(", ").toStdString();
    EXPECT_EQ(bridge.requestsTo(kHeader).size(), c.headers) << bridge.log().join(", ").toStdString();
    EXPECT_EQ(bridge.requestsTo(kVoid).size(), c.voids) << bridge.log().join(", ").toStdString();
    EXPECT_EQ(!bridge.requestsTo(kReload).empty(), c.reloadAsked) << bridge.log().join(", ").toStdString();
    EXPECT_EQ(officePayments(a), 1u);
    EXPECT_DOUBLE_EQ(officeAmount(a), 30.0);
    EXPECT_FALSE(PaymentJournal::instance().entry(a, PaymentJournal::kBridge)) << "the entry stayed open";
    EXPECT_TRUE(bridge.idle) << "the paid receipt stayed open";
  }
}

// The one rule records what the register holds at start, and hands it back
// to the payment of its own check without posting it; an opening not
// confirmed is read only for that payment, and handed back to be voided.
TEST_F(BridgeRoadsTest, TheSettlingRuleHandsBackToItsChecksPaymentAndPostsAtStart) {
  using K = payments::Settled::Kind;
  struct Case {
    const char* what;
    bool forItsPayment, opening, lineOnRegister;
    K kind;
    std::size_t posted;
    bool entryStays, reloadAsked;
  };
  const Case cases[] = {
      {"a line the office lacks, for its payment", true, false, true, K::Found, 0, true, true},
      {"a line the office lacks, at start", false, false, true, K::Recorded, 1, false, true},
      {"nothing on the register, for its payment", true, false, false, K::NothingTaken, 0, false, true},
      {"an opening with nothing paid, for its payment", true, true, false, K::Unconfirmed, 0, true, true},
      {"an opening, at start", false, true, false, K::Open, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaymentJournal::instance().clear();
    bridge.clear();
    bridge.lines.clear();
    bridge.idle = false;
    const std::int64_t a = sale(30);
    const std::optional<PaymentRequest> request = cashRequest(a, 30);
    ASSERT_TRUE(request);
    if (c.lineOnRegister) bridge.lines.push_back(TransactionReload{0, 30.0});
    JournalEntry e;
    e.road = PaymentJournal::kBridge;
    e.checkId = a;
    e.amount = 30;
    e.paymentTypeId = Cashier::kCash;
    e.opening = c.opening;
    RoadOutcome pending;
    pending.fiscal = true;
    pending.journalRoad = PaymentJournal::kBridge;
    e.body = payments::sessionBody(*request, pending);
    ASSERT_TRUE(PaymentJournal::instance().put(e, "test"));
    ASSERT_TRUE(PaymentJournal::instance().setOpenReceipt(a, "test"));

    payments::SettleHow how;
    how.forItsPayment = c.forItsPayment;
    const payments::Settled s = run(payments::settle(e, PaymentContext::ofSession(), prompts, nullptr, how));
    EXPECT_EQ(s.kind, c.kind) << s.text;
    EXPECT_EQ(officePayments(a), c.posted);
    EXPECT_EQ(PaymentJournal::instance().entry(a, PaymentJournal::kBridge).has_value(), c.entryStays);
    EXPECT_EQ(!bridge.requestsTo(kReload).empty(), c.reloadAsked) << bridge.log().join(", ").toStdString();
    if (c.kind == K::Found) {
      EXPECT_EQ(s.receiptIndex, 0);
      EXPECT_DOUBLE_EQ(s.deviceTook, 30.0);
    }
    for (const Json& p : cashier->ledger)
      if (p.value("checksID", std::int64_t(0)) == a) {
        EXPECT_EQ(p.value("cashregister_index", -1), 0) << "posted under another line";
        EXPECT_DOUBLE_EQ(p.value("amount", 0.0), 30.0);
      }
    EXPECT_TRUE(bridge.requestsTo(kVoid).empty()) << "the rule voided a receipt itself";
  }
}

// Keys a newer program wrote into an entry survive this one's writes.
TEST_F(BridgeRoadsTest, UnknownEntryKeysAreKept) {
  writeJournal(R"({"openReceipt":0,"entries":[{"road":"terminal","checkId":7,"amount":5.0,"paymentTypeId":1,)"
               R"("state":"sent","opening":false,"receiptIndex":-1,"refCode":"","body":null,)"
               R"("discountRef":{"ref":"D-1","amount":10.0}}]})");
  PaymentJournal::reload();
  ASSERT_FALSE(PaymentJournal::instance().blocked());
  std::optional<JournalEntry> e = PaymentJournal::instance().entry(7, PaymentJournal::kTerminal);
  ASSERT_TRUE(e);
  e->amount = 6;
  ASSERT_TRUE(PaymentJournal::instance().put(*e, "test"));
  PaymentJournal::reload();
  e = PaymentJournal::instance().entry(7, PaymentJournal::kTerminal);
  ASSERT_TRUE(e);
  EXPECT_DOUBLE_EQ(e->amount, 6.0);
  ASSERT_TRUE(e->extra.contains("discountRef"));
  EXPECT_EQ(e->extra["discountRef"].value("ref", std::string()), "D-1");
}

// A payment working the register holds the e-bill back until it let go of the
// register (its receipt closed); a hold that outlasts the limit lets the bill
// print go ahead as before.
TEST(RegisterUseTest, TheBillPrintWaitsForThePaymentOnTheRegister) {
  using kestrun::test::pumpUntil;
  auto waitFree = [](std::chrono::milliseconds limit) -> QCoro::Task<bool> {
    co_await RegisterUse::instance().untilFree(limit);
    co_return true;
  };
  auto held = std::make_unique<RegisterUse::Hold>();
  EXPECT_TRUE(RegisterUse::instance().busy());
  auto waiting = kestrun::test::start(waitFree(std::chrono::seconds(10)));
  pumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(waiting.done()) << "the bill print went ahead while a payment held the register";
  held.reset();
  EXPECT_TRUE(pumpUntil([&] { return waiting.done(); }, std::chrono::seconds(5)))
      << "the bill print still waits after the payment let go of the register";

  RegisterUse::Hold stuck;
  auto late = kestrun::test::start(waitFree(std::chrono::milliseconds(30)));
  EXPECT_TRUE(pumpUntil([&] { return late.done(); }, std::chrono::seconds(5)))
      << "the bill print waited past its limit";
}
