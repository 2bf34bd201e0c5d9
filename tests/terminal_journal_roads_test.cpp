// The terminal's payment road below the screens at the station that holds the
// terminal, with a payment journal that cannot be read: the terminal took a
// payment and the program ended before the office recorded it, then the
// journal was cut short or overwritten with garbage. The start reads the
// terminal's sales and the office's payments of the checks involved before
// it lets any device step go on, records what the office lacks once, and
// stays stopped, saying what to do, while a read fails. Against the fake
// terminal over its TCP link and the fake back office (real sockets).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/StartReconciliation.h"
#include "CashRegister/TerminalPayment.h"
#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "FakeBackOffice.h"
#include "FakeServerFixture.h"
#include "FakeTerminal.h"
#include "PaymentRoadSupport.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/intents/TerminalLink.h"
#include "platform/settings/SettingsStore.h"
#include "route_helpers.h"
#include "routes_actions.h"
#include "routes_cashier.h"
#include "routes_orders.h"
#include "routes_pavo.h"

using kestrun::test::run;
using Json = rec::Json;

namespace {

constexpr int kTable = 101;
constexpr const char* kHolder = "a1000000-0000-4000-8000-000000000002";
const QString kOpenChecks = QStringLiteral("/api/table/tables_not_empty");

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class TerminalJournalRoadTest : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    ASSERT_TRUE(AppLocalizations::instance().load(QStringLiteral("tr")));
    addPavoRoutes(*office, /*payments=*/false);
    orders = &addOrderRoutes(*office);
    addActionRoutes(*office, *orders, false);
    cashier = &addCashierRoutes(*office, *orders);
    login("kasa", "1234");
    ASSERT_TRUE(devices.start());
    link = std::make_unique<TerminalLinkChannel>(QString::fromLatin1(devices.address()));
    IntentChannel::install(link.get());
    pavo::forgetTakenReferences();
    pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::seconds(60));
    session().setUser(AuthenticatedUser());
    roadtest::setTerminalHolderStation(kHolder);
    PaymentJournal::instance().clear();
  }
  void TearDown() override {
    PaymentJournal::instance().clear();
    IntentChannel::install(nullptr);
    link.reset();
    pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::seconds(60));
    session().setUser(AuthenticatedUser());
    FakeServerTest::TearDown();
  }

  // A table-service sale of 150 on the demo table (the office lists it
  // among its occupied tables while it is open); its checks id.
  std::int64_t sale() {
    const Json line{{"name", "Köfte"}, {"quantity", 1.0}, {"amount", 150.0}, {"taxRate", 10}};
    const Json body{
        {"vendorTypeID", 1},
        {"customerID", 0},
        {"vendorID", 1},
        {"check", Json::array({Json{{"orders", Json::array({Json{{"ordersItem", Json::array({line})}}})}}})}};
    return orders->addSale(body, kTable);
  }
  // A cash payment of `amount` of the check as the holder's page asks it.
  PaymentRequest request(std::int64_t checkId, double amount) {
    const TableInfo table = roadtest::holderTableOf(checkId, kHolder);
    std::string why;
    const std::optional<Balance> shown = run(Cashier::readBalance(kTable, checkId, 1, nullptr, &why));
    EXPECT_TRUE(shown.has_value()) << why;
    return roadtest::cashPayment(table, shown.value_or(Balance()), amount, 2);
  }
  // The office's payments of a check (its ledger keeps them after the check closed).
  std::vector<Json> officeOf(std::int64_t checkId) const {
    return roadtest::officePaymentsOf(*cashier, checkId);
  }
  std::size_t terminalPayments() const {
    std::size_t n = 0;
    for (const std::string& a : devices.actions()) n += a == pavo::kAddPayment ? 1 : 0;
    return n;
  }
  QByteArray journalBytes() const {
    QFile f(PaymentJournal::instance().path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeJournal(const QByteArray& bytes) {
    QFile f(PaymentJournal::instance().path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  // The terminal takes 60 on a new check and the program ends before the
  // office is told; then the journal is damaged by `damage` (given the
  // journal's bytes) and read again, as at the next start. The check's id
  // and the terminal's reference.
  std::pair<std::int64_t, std::string> takenThenDamaged(
      const std::function<QByteArray(const QByteArray&)>& damage) {
    const std::int64_t id = sale();
    const std::optional<RoadOutcome> took = run(road.pay(request(id, 60), prompts));
    EXPECT_TRUE(took && !took->refCode.empty()) << prompts.all();
    const QByteArray bytes = journalBytes();
    EXPECT_TRUE(bytes.contains(QByteArray::number(static_cast<qint64>(id))));
    writeJournal(damage(bytes));
    PaymentJournal::reload();
    EXPECT_TRUE(PaymentJournal::instance().blocked());
    return {id, took ? took->refCode : std::string()};
  }

  OrderRoutes* orders = nullptr;
  CashierRoutes* cashier = nullptr;
  FakeTerminal devices;
  std::unique_ptr<TerminalLinkChannel> link;
  PavoTerminalRoad road;
  roadtest::RecordingPrompts prompts;
};

}  // namespace

// Cut short in the middle of the entry (the check's id is still in the
// text), or overwritten with bytes that name no check (the office's open
// checks name it): the terminal's payment is recorded once, the damaged file
// is kept as it was, and the check's rest is then paid on the terminal.
TEST_F(TerminalJournalRoadTest, ADamagedJournalRecordsWhatTheTerminalTookOnce) {
  struct Case {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
  };
  const Case cases[] = {
      {"cut short mid-entry",
       [](const QByteArray& b) {
         const qsizetype cut = b.indexOf("\"paymentTypeId\"");
         return cut > 0 ? b.left(cut) : b.left(b.size() / 2);
       }},
      {"garbage", [](const QByteArray&) { return QByteArray("\x00\x13garbage\xff", 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentJournal::instance().clear();
    prompts.messages.clear();
    const std::size_t takenBefore = terminalPayments();
    const auto [id, ref] = takenThenDamaged(c.damage);
    ASSERT_FALSE(ref.empty());
    ASSERT_TRUE(officeOf(id).empty()) << "the office was told before the journal was damaged";
    const QByteArray damaged = journalBytes();

    // Nothing goes to the terminal while the journal is unsettled.
    EXPECT_FALSE(run(road.pay(request(id, 90), prompts)).has_value());
    EXPECT_TRUE(prompts.told("Ödeme günlüğü okunamadı")) << prompts.all();
    EXPECT_EQ(terminalPayments(), takenBefore + 1);

    const payments::StartSummary summary = run(payments::settleAtStart());
    const std::string lines = joined(summary.lines());
    EXPECT_TRUE(summary.damaged);
    EXPECT_FALSE(summary.blocked) << lines;
    EXPECT_TRUE(summary.terminalAsked);
    EXPECT_TRUE(summary.terminal.read) << summary.terminal.failure;
    EXPECT_GE(summary.terminal.checks, 1);
    EXPECT_EQ(summary.terminal.taken, 1);
    EXPECT_EQ(summary.terminal.lacking, 1);
    ASSERT_EQ(summary.entries.size(), 1u) << lines;
    EXPECT_EQ(summary.entries[0].kind, payments::Settled::Kind::Recorded) << lines;
    EXPECT_EQ(summary.entries[0].checkId, id);
    EXPECT_DOUBLE_EQ(summary.entries[0].deviceTook, 60.0);
    EXPECT_NE(lines.find("Ödeme cihazına"), std::string::npos) << lines;
    ASSERT_FALSE(summary.keptAs.empty());
    {
      QFile kept(QString::fromStdString(summary.keptAs));
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), damaged) << "the damaged file was not kept as it was";
      kept.remove();
    }
    std::vector<Json> office = officeOf(id);
    ASSERT_EQ(office.size(), 1u);
    EXPECT_EQ(office[0].value("refCode", std::string()), ref);
    EXPECT_DOUBLE_EQ(office[0].value("amount", 0.0), 60.0);
    EXPECT_FALSE(PaymentJournal::instance().blocked());
    EXPECT_TRUE(PaymentJournal::instance().entries().empty());

    // Another start records nothing again.
    PaymentJournal::reload();
    const payments::StartSummary again = run(payments::settleAtStart());
    EXPECT_TRUE(again.entries.empty()) << joined(again.lines());
    EXPECT_EQ(officeOf(id).size(), 1u);

    // The rest of the check goes on on the terminal.
    prompts.messages.clear();
    const PaymentRequest rest = request(id, 90);
    const std::optional<RoadOutcome> took = run(road.pay(rest, prompts));
    ASSERT_TRUE(took.has_value()) << prompts.all();
    ASSERT_TRUE(run(payments::record(rest, *took, nullptr)).ok());
    office = officeOf(id);
    ASSERT_EQ(office.size(), 2u);
    EXPECT_DOUBLE_EQ(office[0].value("amount", 0.0) + office[1].value("amount", 0.0), 150.0);
    EXPECT_EQ(terminalPayments(), takenBefore + 2);
    EXPECT_EQ(orders->saleById(id), nullptr) << "the check is paid and closed";
  }
}

// While the office's open checks or the terminal's sale cannot be read, the
// damaged file stays where it is, nothing is posted, every device step
// stops, and the summary says what to do; a later start that reads both
// records the payment once.
TEST_F(TerminalJournalRoadTest, AFailedReadKeepsTheStationStopped) {
  struct Case {
    const char* name;
    bool officeFails;  // else the terminal answers nothing in time
  };
  for (const Case c : {Case{"the office's open checks", true}, Case{"the terminal's sale", false}}) {
    SCOPED_TRACE(c.name);
    PaymentJournal::instance().clear();
    const auto [id, ref] =
        takenThenDamaged([](const QByteArray&) { return QByteArray("\x00\x13garbage\xff", 10); });
    const QByteArray damaged = journalBytes();
    if (c.officeFails) {
      office->script(kOpenChecks, FakeBackOffice::invalid(QStringLiteral("Sunucu hatası"), 500), 1);
    } else {
      pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::milliseconds(300));
      devices.setTamper(
          [](const FakeTerminal::Request& r, const QByteArray& answer) -> std::vector<QByteArray> {
            if (r.action == pavo::kCheckPendingSale) return {};
            return {answer};
          });
    }
    const payments::StartSummary failed = run(payments::settleAtStart());
    devices.setTamper(nullptr);
    pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::seconds(60));
    const std::string lines = joined(failed.lines());
    EXPECT_TRUE(failed.blocked) << lines;
    EXPECT_TRUE(failed.terminalAsked);
    EXPECT_FALSE(failed.terminal.read);
    EXPECT_FALSE(failed.terminal.failure.empty());
    EXPECT_NE(lines.find("yeniden oturum açınız"), std::string::npos) << lines;
    EXPECT_TRUE(PaymentJournal::instance().blocked());
    EXPECT_EQ(journalBytes(), damaged) << "the damaged file was moved or rewritten";
    EXPECT_TRUE(officeOf(id).empty());
    prompts.messages.clear();
    EXPECT_FALSE(run(road.pay(request(id, 90), prompts)).has_value());
    EXPECT_TRUE(prompts.told("Ödeme günlüğü okunamadı")) << prompts.all();

    const payments::StartSummary settled = run(payments::settleAtStart());
    EXPECT_FALSE(settled.blocked) << joined(settled.lines());
    const std::vector<Json> office = officeOf(id);
    ASSERT_EQ(office.size(), 1u);
    EXPECT_EQ(office[0].value("refCode", std::string()), ref);
    if (!settled.keptAs.empty()) QFile::remove(QString::fromStdString(settled.keptAs));
  }
}

// The checks a damaged file still names: its readable entries' and the ids
// in its text before the cut; none from a number the cut ended.
TEST(DamagedJournalTest, NamesTheChecksItsTextStillHolds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SettingsStore::setFolder(dir.path());
  PaymentJournal::reload();
  const struct {
    QByteArray bytes;
    std::vector<std::int64_t> named;
  } cases[] = {
      {R"({"openReceipt":0,"entries":[{"road":"terminal","checkId": 7103,"amount":60,"body":{"checksID":7108,)",
       {7103, 7108}},
      {R"({"entries":[{"checkId":9000000000123,"amount":1},{"checkId":71)", {9000000000123}},
      {R"({"entries":[{"road":"bridge","checkId":"x"},{"road":"terminal","checkId":55,"amount":1,)"
       R"("paymentTypeId":1,"state":"sent","opening":false,"receiptIndex":-1,"refCode":""}]})",
       {55}},
      {QByteArray("\x00\x13garbage\xff", 10), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    QFile f(PaymentJournal::instance().path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    PaymentJournal::reload();
    ASSERT_TRUE(PaymentJournal::instance().blocked());
    EXPECT_EQ(PaymentJournal::instance().namedChecks(), c.named);
  }
  PaymentJournal::instance().clear();
  SettingsStore::setFolder({});
}
