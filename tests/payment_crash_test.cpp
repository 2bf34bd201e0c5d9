// The payment road killed (SIGKILL) at each of its steps and started again:
// a child process (crash/payment_crash_child.cpp) pays a check through the
// fake fiscal bridge and records it on the fake back office, both served
// here on loopback sockets; it dies at the step named, the same payment is
// retried by a new child, and the register's payment lines and the office's
// payments each hold the one payment.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentJournal.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "FakeServerFixture.h"
#include "FakeTerminal.h"
#include "PaymentRoadSupport.h"
#include "routes_actions.h"

using kestrun::test::pumpUntil;

namespace {

using roadtest::kTable;
const QString kPaymentItem = QStringLiteral("/api/service/CashRegisterPaymentItem");
const QString kHeader = QStringLiteral("/api/service/CashRegisterHeader");
const QString kClose = QStringLiteral("/api/service/CashRegisterCloseReceipt");

struct ChildRun {
  bool killed = false;  // ended by SIGKILL
  int exitCode = -1;
  QString output;
};

class PaymentCrashTest : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    const roadtest::PaymentOffice routes = roadtest::addPaymentRoutes(*office);
    orders = routes.orders;
    cashier = routes.cashier;
    addActionRoutes(*office, *orders, false);  // the office's open checks
    ASSERT_TRUE(bridge.start());
    ASSERT_TRUE(terminal.start());
    sid = login();
    ASSERT_TRUE(journalDir.isValid());
  }

  std::int64_t sale(double amount) { return orders->addSale(roadtest::saleBody(amount), kTable); }

  // One child paying `amount` by `type` on `checksId`; killed at `killAt`
  // (its journal step), or by this side when `killWhen` says so of a bridge
  // request.
  ChildRun pay(std::int64_t checksId, double amount, const QString& killAt,
               std::function<bool(const BridgeRequest&)> killWhen = {}, int type = 1, bool onTerminal = false,
               bool reconcileOnly = false) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (reconcileOnly)
      env.insert(QStringLiteral("KESTRUN_RECONCILE_ONLY"), QStringLiteral("1"));
    else
      env.remove(QStringLiteral("KESTRUN_RECONCILE_ONLY"));
    if (onTerminal) {
      env.insert(QStringLiteral("KESTRUN_PAYMENT_TERMINAL"), QString::fromLatin1(terminal.address()));
      // A request the test holds unanswered kills the child waiting for it.
      terminal.setTamper(
          [&, holdAction = holdOnTerminal](const FakeTerminal::Request& r,
                                           const QByteArray& answer) -> std::vector<QByteArray> {
            if (!holdAction.empty() && r.action == holdAction) {
              child.kill();
              return {};
            }
            return {answer};
          });
    } else {
      env.remove(QStringLiteral("KESTRUN_PAYMENT_TERMINAL"));
    }
    env.insert(QStringLiteral("KESTRUN_KILL_AT"), killAt);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    bridge.onRequest = [&](const BridgeRequest& r) {
      if (killWhen && killWhen(r)) child.kill();
    };
    child.start(QStringLiteral(KESTRUN_PAY_CHILD),
                {office->url(), QString::fromStdString(sid), QString::number(bridge.port()),
                 journalDir.path(), QString::number(kTable), QString::number(checksId),
                 QString::number(amount, 'f', 2), QString::number(type)});
    ChildRun run;
    if (!child.waitForStarted(10000)) {
      run.output = QStringLiteral("<the child did not start>");
      return run;
    }
    const bool ended =
        pumpUntil([&] { return child.state() == QProcess::NotRunning; }, std::chrono::seconds(30));
    bridge.onRequest = nullptr;
    terminal.setTamper(nullptr);
    if (!ended) {
      child.kill();
      child.waitForFinished(5000);
      run.output = QStringLiteral("<the child did not end in 30 s> ");
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output += QString::fromUtf8(child.readAll());
    return run;
  }

  // The office's payments of a check (its ledger keeps them after the check closed).
  std::vector<rec::Json> officeOf(std::int64_t checksId) {
    return roadtest::officePaymentsOf(*cashier, checksId);
  }
  std::size_t officePayments(std::int64_t checksId) { return officeOf(checksId).size(); }
  double officeAmount(std::int64_t checksId) { return roadtest::officeSum(*cashier, checksId); }
  std::size_t lines() { return bridge.requestsTo(kPaymentItem).size(); }
  // The journal's open entries as the next start reads them.
  std::size_t journalEntries() {
    QFile f(journalDir.path() + QStringLiteral("/") + QString::fromLatin1(PaymentJournal::kFileName));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    rec::Json doc = rec::Json::parse(f.readAll().toStdString(), nullptr, false);
    return doc.is_object() && doc.contains("entries") ? doc["entries"].size() : 0;
  }

  OrderRoutes* orders = nullptr;
  CashierRoutes* cashier = nullptr;
  FakeBridge bridge;
  FakeTerminal terminal;
  std::string holdOnTerminal;  // the terminal's action whose answer never comes (the child is killed)
  std::string sid;
  QTemporaryDir journalDir;
};

}  // namespace

// Killed at each step of a cash payment and retried: one line on the
// register, one payment on the office, nothing left open in the journal.
TEST_F(PaymentCrashTest, AKillAtAnyStepThenARetryTakesAndRecordsThePaymentOnce) {
  struct Case {
    const char* step;  // where the first child dies
    bool silentLine;   // the register does the line and never answers; the child is killed waiting
  };
  const Case cases[] = {
      {"receipt-opening", false},  // before the header went out
      {"line-sent", false},        // the line journalled, not sent
      {"line-unanswered", true},   // the register took the line, its answer never came
      {"device-took", false},      // the register answered its index, the post not sent
      {"office-answered", false},  // the office recorded it, the road did not learn it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("killed at ") + c.step);
    bridge.clear();
    bridge.clearScripts();
    bridge.idle = true;
    bridge.lines.clear();
    const std::int64_t id = sale(100);
    std::function<bool(const BridgeRequest&)> killWhen;
    QString killAt = QString::fromLatin1(c.step);
    if (c.silentLine) {
      bridge.script(kPaymentItem, FakeBridge::kDoneSilently, QByteArray(), 1);
      killWhen = [](const BridgeRequest& r) {
        return r.path.compare(kPaymentItem, Qt::CaseInsensitive) == 0;
      };
      killAt.clear();
    }
    const ChildRun first = pay(id, 100, killAt, killWhen);
    ASSERT_TRUE(first.killed) << "the first run was not killed at " << c.step << ":\n"
                              << first.output.toStdString();
    const ChildRun retry = pay(id, 100, QString());
    ASSERT_FALSE(retry.killed) << c.step << ":\n" << retry.output.toStdString();
    EXPECT_EQ(retry.exitCode, 0) << c.step << ":\n" << retry.output.toStdString();
    EXPECT_EQ(lines(), 1u) << "register lines after a kill at " << c.step << ": "
                           << bridge.log().join(", ").toStdString() << "\n"
                           << retry.output.toStdString();
    EXPECT_EQ(officePayments(id), 1u) << "office payments after a kill at " << c.step << "\n"
                                      << retry.output.toStdString();
    EXPECT_DOUBLE_EQ(officeAmount(id), 100.0) << c.step;
    EXPECT_EQ(journalEntries(), 0u) << "journal entries left after a kill at " << c.step;
    EXPECT_TRUE(bridge.idle) << "the receipt stayed open after a kill at " << c.step;
  }
}

// A receipt a crash left open, with the first check's payment on it, does
// not take the next check's payment: the first is recorded and its receipt
// closed (and told) before the second check's receipt opens.
TEST_F(PaymentCrashTest, AReceiptLeftOpenByACrashIsFinishedBeforeTheNextCheck) {
  const std::int64_t first = sale(40);
  const ChildRun killed = pay(first, 40, QStringLiteral("device-took"));
  ASSERT_TRUE(killed.killed) << killed.output.toStdString();
  const std::int64_t second = sale(50);
  const ChildRun next = pay(second, 50, QString());
  ASSERT_EQ(next.exitCode, 0) << next.output.toStdString();
  EXPECT_TRUE(next.output.contains(QString::number(first) + QStringLiteral(" nolu adisyonun")))
      << next.output.toStdString();
  EXPECT_EQ(officePayments(first), 1u);
  EXPECT_DOUBLE_EQ(officeAmount(first), 40.0);
  EXPECT_EQ(officePayments(second), 1u);
  EXPECT_DOUBLE_EQ(officeAmount(second), 50.0);
  // The second check's line went on a receipt of its own, under its own header.
  const auto headers = bridge.requestsTo(kHeader);
  ASSERT_EQ(headers.size(), 2u) << bridge.log().join(", ").toStdString();
  EXPECT_EQ(headers[1].json().value("order_id", std::string()), std::to_string(second));
  const auto closes = bridge.requestsTo(kClose);
  ASSERT_GE(closes.size(), 1u);
  EXPECT_EQ(closes[0].json().value("order_id", std::string()), std::to_string(first));
  const auto linesSent = bridge.requestsTo(kPaymentItem);
  ASSERT_EQ(linesSent.size(), 2u);
  EXPECT_EQ(linesSent[1].json().value("order_id", std::string()), std::to_string(second));
}

// The terminal's road killed after the terminal took the money (its answer
// journalled or not yet come, the post not sent or not answered) and after
// the office recorded it, then the same payment retried: the terminal took
// one payment and the office holds one.
TEST_F(PaymentCrashTest, AKillOnTheTerminalRoadThenARetryTakesAndRecordsThePaymentOnce) {
  struct Case {
    const char* step;        // where the first child dies
    const char* heldAction;  // or: the terminal's answer to this never comes and the child is killed waiting
  };
  const Case cases[] = {
      {"sale-sent", nullptr},        // journalled, the sale not sent
      {"", pavo::kAddPayment},       // the terminal took it, its answer never came
      {"reference-taken", nullptr},  // the answer came, its reference kept, the payment not yet
      {"device-took", nullptr},      // journalled as taken, the post not sent
      {"office-answered", nullptr},  // the office recorded it, the road did not learn it
  };
  for (const Case& c : cases) {
    const std::string name = c.heldAction ? std::string("the unanswered payment step") : std::string(c.step);
    SCOPED_TRACE("killed at " + name);
    const std::size_t takenBefore = [&] {
      std::size_t n = 0;
      for (const auto& r : terminal.requests()) n += r.action == pavo::kAddPayment ? 1 : 0;
      return n;
    }();
    const std::int64_t id = sale(100);
    holdOnTerminal = c.heldAction ? c.heldAction : "";
    const ChildRun first = pay(id, 100, QString::fromLatin1(c.step), {}, 1, true);
    holdOnTerminal.clear();
    ASSERT_TRUE(first.killed) << "the first run was not killed at " << name << ":\n"
                              << first.output.toStdString();
    const ChildRun retry = pay(id, 100, QString(), {}, 1, true);
    ASSERT_FALSE(retry.killed) << name << ":\n" << retry.output.toStdString();
    EXPECT_EQ(retry.exitCode, 0) << name << ":\n" << retry.output.toStdString();
    std::size_t taken = 0;
    for (const auto& r : terminal.requests()) taken += r.action == pavo::kAddPayment ? 1 : 0;
    EXPECT_EQ(taken - takenBefore, 1u) << "terminal payments after a kill at " << name << "\n"
                                       << first.output.toStdString() << "\n--- retry:\n"
                                       << retry.output.toStdString();
    EXPECT_EQ(officePayments(id), 1u) << "office payments after a kill at " << name << "\n"
                                      << retry.output.toStdString();
    EXPECT_DOUBLE_EQ(officeAmount(id), 100.0) << name;
    EXPECT_EQ(journalEntries(), 0u) << "journal entries left after a kill at " << name << "\n"
                                    << retry.output.toStdString();
  }
}

// A journal as a kill leaves it is settled when the program starts again,
// before anyone pays: what the register or the terminal took is recorded on
// its check (a receipt it settled is finished), and nothing else is taken.
TEST_F(PaymentCrashTest, TheJournalACrashLeftIsSettledAtTheNextStart) {
  struct Case {
    const char* name;
    bool onTerminal;
    const char* step;        // where the first child dies
    bool silentLine;         // bridge: the register does the line and never answers
    const char* heldAction;  // terminal: its answer to this never comes
  };
  const Case cases[] = {
      {"bridge, the line taken and journalled, the post not sent", false, "device-took", false, nullptr},
      {"bridge, the line taken and never answered", false, "", true, nullptr},
      {"terminal, the payment taken and journalled, the post not sent", true, "device-took", false, nullptr},
      {"terminal, the payment taken and never answered", true, "", false, pavo::kAddPayment},
  };
  const auto terminalPayments = [&] {
    std::size_t n = 0;
    for (const auto& r : terminal.requests()) n += r.action == pavo::kAddPayment ? 1 : 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge.clear();
    bridge.clearScripts();
    bridge.idle = true;
    bridge.lines.clear();
    const std::size_t takenBefore = terminalPayments();
    const std::int64_t id = sale(100);
    std::function<bool(const BridgeRequest&)> killWhen;
    if (c.silentLine) {
      bridge.script(kPaymentItem, FakeBridge::kDoneSilently, QByteArray(), 1);
      killWhen = [](const BridgeRequest& r) {
        return r.path.compare(kPaymentItem, Qt::CaseInsensitive) == 0;
      };
    }
    holdOnTerminal = c.heldAction ? c.heldAction : "";
    const ChildRun first = pay(id, 100, QString::fromLatin1(c.step), killWhen, 1, c.onTerminal);
    holdOnTerminal.clear();
    ASSERT_TRUE(first.killed) << "the first run was not killed: " << c.name << "\n"
                              << first.output.toStdString();
    ASSERT_EQ(journalEntries(), 1u) << "the kill left no open entry: " << c.name;

    const ChildRun start = pay(id, 100, QString(), {}, 1, c.onTerminal, true);
    ASSERT_EQ(start.exitCode, 0) << c.name << "\n" << start.output.toStdString();
    EXPECT_TRUE(start.output.contains(QStringLiteral("REPORT ") + QString::number(id)))
        << "the start reported nothing: " << c.name << "\n"
        << start.output.toStdString();
    EXPECT_EQ(officePayments(id), 1u) << "office payments after the start: " << c.name << "\n"
                                      << start.output.toStdString();
    EXPECT_DOUBLE_EQ(officeAmount(id), 100.0) << c.name;
    EXPECT_EQ(journalEntries(), 0u) << "entries left open after the start: " << c.name << "\n"
                                    << start.output.toStdString();

    if (c.onTerminal) {
      EXPECT_EQ(terminalPayments() - takenBefore, 1u) << "terminal payments: " << c.name;
    } else {
      EXPECT_EQ(lines(), 1u) << "register lines: " << c.name << ": " << bridge.log().join(", ").toStdString();
      EXPECT_TRUE(bridge.idle) << "the settled check's receipt stayed open: " << c.name << "\n"
                               << start.output.toStdString();
    }
  }
}

namespace {

// The payment lines and goods the register was sent for a check.
struct OnRegister {
  int goods = 0;
  double paid = 0;
  int closes = 0;
};
OnRegister onRegister(const FakeBridge& bridge, std::int64_t checkId) {
  OnRegister out;
  const std::string id = std::to_string(checkId);
  for (const BridgeRequest& r : bridge.requests()) {
    const rec::Json body = r.json();
    if (r.path.compare(QStringLiteral("/api/service/CashRegisterProductItem"), Qt::CaseInsensitive) == 0 &&
        body.is_array() && !body.empty() && body[0].value("order_id", std::string()) == id)
      ++out.goods;
    if (r.path.compare(kPaymentItem, Qt::CaseInsensitive) == 0 && body.value("order_id", std::string()) == id)
      out.paid += body.value("price", 0.0);
    if (r.path.compare(kClose, Qt::CaseInsensitive) == 0 && body.value("order_id", std::string()) == id)
      ++out.closes;
  }
  return out;
}

}  // namespace

// A split payment over two checks with a kill between the parts of the
// first and during the second: the goods of each check go to the register
// once, its payment lines come to the check, the office holds each payment
// once, and every receipt is closed.
TEST_F(PaymentCrashTest, ASplitPaymentOverTwoChecksSurvivesKillsBetweenAndDuringTheParts) {
  const std::int64_t a = sale(30);
  const std::int64_t b = sale(20);
  ChildRun run = pay(a, 10, QString());
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  ASSERT_TRUE(run.output.contains(QStringLiteral("RECORDED"))) << run.output.toStdString();
  // The second part of A: killed once the register took it.
  run = pay(a, 20, QStringLiteral("device-took"));
  ASSERT_TRUE(run.killed) << run.output.toStdString();
  run = pay(a, 20, QString());
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  // B: killed as its receipt opens, and again with its line journalled.
  run = pay(b, 20, QStringLiteral("receipt-opening"));
  ASSERT_TRUE(run.killed) << run.output.toStdString();
  run = pay(b, 20, QStringLiteral("line-sent"));
  ASSERT_TRUE(run.killed) << run.output.toStdString();
  run = pay(b, 20, QString());
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

  const std::string log = bridge.log().join(", ").toStdString();
  EXPECT_EQ(onRegister(bridge, a).goods, 1) << log;
  EXPECT_DOUBLE_EQ(onRegister(bridge, a).paid, 30.0) << log;
  EXPECT_EQ(onRegister(bridge, a).closes, 1) << log;
  EXPECT_EQ(onRegister(bridge, b).goods, 1) << log;
  EXPECT_DOUBLE_EQ(onRegister(bridge, b).paid, 20.0) << log;
  EXPECT_EQ(onRegister(bridge, b).closes, 1) << log;
  EXPECT_EQ(officePayments(a), 2u);
  EXPECT_DOUBLE_EQ(officeAmount(a), 30.0);
  EXPECT_EQ(officePayments(b), 1u);
  EXPECT_DOUBLE_EQ(officeAmount(b), 20.0);
  EXPECT_EQ(journalEntries(), 0u);
  EXPECT_TRUE(bridge.idle);
}

// Killed after the office recorded the last part, before the close: the
// start closes the paid receipt; nothing is paid or posted again.
TEST_F(PaymentCrashTest, AKillBeforeTheCloseIsClosedByTheStart) {
  const std::int64_t a = sale(30);
  ChildRun run = pay(a, 30, QStringLiteral("office-recorded"));
  ASSERT_TRUE(run.killed) << run.output.toStdString();
  EXPECT_FALSE(bridge.idle);
  run = pay(a, 0, QString(), {}, 1, false, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("kapatıldı"))) << run.output.toStdString();
  EXPECT_TRUE(bridge.idle) << "the paid receipt stayed open";
  EXPECT_EQ(onRegister(bridge, a).closes, 1);
  EXPECT_DOUBLE_EQ(onRegister(bridge, a).paid, 30.0);
  EXPECT_EQ(officePayments(a), 1u);
}

// The office refuses at start what the register took: the entry settles as
// refused, the report says what the device holds and what the office
// answered, and it is never posted again.
TEST_F(PaymentCrashTest, ARefusedPostAtStartIsToldAndSettledAsRefused) {
  const std::int64_t a = sale(30);
  ChildRun run = pay(a, 30, QStringLiteral("device-took"));
  ASSERT_TRUE(run.killed) << run.output.toStdString();
  office->script(QStringLiteral("/api/Cashier/pay"), FakeBackOffice::invalid(QStringLiteral("Gün kapalı")));
  run = pay(a, 0, QString(), {}, 1, false, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("Gün kapalı"))) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("cihazda alındı"))) << run.output.toStdString();
  EXPECT_EQ(officePayments(a), 0u);
  EXPECT_EQ(journalEntries(), 0u) << "the refused entry stayed open";
  // A second start posts nothing again.
  run = pay(a, 0, QString(), {}, 1, false, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_EQ(office->requestsTo(QStringLiteral("/api/Cashier/pay")).size(), 1u);
  EXPECT_DOUBLE_EQ(onRegister(bridge, a).paid, 30.0);
}

// A damaged journal at start is kept, told, and stops nothing once the
// register was read; a foreign journal's entries are never posted.
TEST_F(PaymentCrashTest, ADamagedOrForeignJournalAtStartIsToldAndNeverPosted) {
  const QString path =
      journalDir.path() + QStringLiteral("/") + QString::fromLatin1(PaymentJournal::kFileName);
  const std::int64_t a = sale(30);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"({"openReceipt":0,"entries":[{"road":"bridge","chec)");
  }
  ChildRun run = pay(a, 0, QString(), {}, 1, false, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("Ödeme günlüğü okunamadı"))) << run.output.toStdString();
  EXPECT_TRUE(QFile::exists(path + QStringLiteral(".unreadable"))) << "the damaged file was not kept";
  run = pay(a, 30, QString());
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("RECORDED"))) << run.output.toStdString();
  EXPECT_EQ(officePayments(a), 1u);

  // Another company's journal: its paid check is not posted into this one.
  const std::int64_t b = sale(40);
  const rec::Json foreign{
      {"openReceipt", 0},
      {"entries", rec::Json::array(
                      {rec::Json{{"road", "bridge"},
                                 {"checkId", b},
                                 {"amount", 40.0},
                                 {"paymentTypeId", 1},
                                 {"state", "taken"},
                                 {"opening", false},
                                 {"receiptIndex", 1},
                                 {"refCode", ""},
                                 {"body", rec::Json{{"checksID", b}, {"amount", 40.0}, {"paymentTypeID", 1}}},
                                 {"station", rec::Json{{"companyId", 99},
                                                       {"backOffice", office->url().toStdString()},
                                                       {"registerId", 5},
                                                       {"userId", 1}}}}})}};
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(foreign.dump()));
  }
  run = pay(b, 0, QString(), {}, 1, false, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("başka bir istasyona"))) << run.output.toStdString();
  EXPECT_EQ(officePayments(b), 0u) << "another company's payment was posted";
  EXPECT_EQ(journalEntries(), 1u) << "the foreign entry was not kept";
}

// The terminal took the payment and the program was killed before the post;
// the journal was then cut short in the middle of the entry. The next start
// reads the terminal's sale and the office's payments, records the payment
// once, keeps the damaged file, and a start after it records nothing again.
TEST_F(PaymentCrashTest, ADamagedJournalOnTheTerminalIsSettledFromTheTerminalsSale) {
  const QString path =
      journalDir.path() + QStringLiteral("/") + QString::fromLatin1(PaymentJournal::kFileName);
  const auto terminalPayments = [&] {
    std::size_t n = 0;
    for (const auto& r : terminal.requests()) n += r.action == pavo::kAddPayment ? 1 : 0;
    return n;
  };
  const std::int64_t id = sale(100);
  const ChildRun first = pay(id, 100, QStringLiteral("device-took"), {}, 1, true);
  ASSERT_TRUE(first.killed) << first.output.toStdString();
  ASSERT_EQ(officePayments(id), 0u);
  ASSERT_EQ(terminalPayments(), 1u);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    const qsizetype cut = bytes.indexOf("\"paymentTypeId\"");
    ASSERT_GT(cut, 0) << bytes.toStdString();
    ASSERT_TRUE(f.resize(cut));
  }
  ChildRun run = pay(id, 0, QString(), {}, 1, true, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("Ödeme cihazına"))) << run.output.toStdString();
  EXPECT_TRUE(QFile::exists(path + QStringLiteral(".unreadable"))) << "the damaged file was not kept";
  EXPECT_EQ(officePayments(id), 1u) << run.output.toStdString();
  EXPECT_DOUBLE_EQ(officeAmount(id), 100.0);
  EXPECT_EQ(journalEntries(), 0u) << run.output.toStdString();
  run = pay(id, 0, QString(), {}, 1, true, true);
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_EQ(officePayments(id), 1u) << run.output.toStdString();
  EXPECT_EQ(terminalPayments(), 1u) << "the terminal took the payment again";
}
