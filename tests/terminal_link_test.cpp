// The payment terminal's intents over the terminal link: without the setting
// the desktop answers "not available" as before; with the setting naming the
// stand-in (a real socket on 127.0.0.1, a port the system gives) the app's
// terminal road reaches it, and a stand-in that is not there or goes away
// fails the request with words instead of leaving it waiting. A stand-in that
// answers late, twice, for another sale, with junk or with an endless line
// never gets a payment recorded where it does not belong.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "FakePrinter.h"
#include "FakeServerFixture.h"
#include "FakeTerminal.h"
#include "PavoTestSupport.h"
#include "Session/Startup.h"
#include "platform/intents/TerminalLink.h"

using kestrun::test::pumpUntil;
using kestrun::test::run;
using kestrun::test::start;
using Json = rec::Json;
using pavotest::errorOf;

namespace {

// The intents received on a channel's stream.
struct Heard {
  explicit Heard(IntentChannel& c) : channel(c) {
    // The callback keeps `this`, so a Heard has to stay where it was built while it listens. The
    // destructor takes the callback off the stream again, which means the channel must outlive it.
    // Events are kept in the order they arrive, and the tests index them by that order.
    id = c.listen([this](const IntentEvent& e) { events.push_back(e); });
  }
  ~Heard() { channel.unlisten(id); }
  IntentChannel& channel;
  int id = 0;
  std::vector<IntentEvent> events;
};

// The payload travels as text inside the extras: a key "Sale" with {"OrderNo":"77"} becomes
// {"Sale":"{\"OrderNo\":\"77\"}"}. A reader therefore has to parse twice, once for the intent and
// once for the value under the key.
Intent request(const char* action, const char* key, const Json& payload) {
  Intent i;
  i.action = action;
  i.flags = kIntentFlagNewTask;
  i.package = pavo::kPaymentApplication;
  i.type = "application/json";
  i.extras = Json{{key, payload.dump()}};
  return i;
}

// Gives a null Json when the event carries an error instead of an intent, when the intent has no
// extras, or when "Data" is absent, because the default text "null" parses to null.
Json dataOf(const IntentEvent& e) {
  if (!e.intent || !e.intent->extras) return Json();
  return Json::parse(e.intent->extras->value("Data", std::string("null")));
}

class TerminalLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kestrun::test::qtApp();
    // The setting is an environment variable and so belongs to the whole process. It is removed
    // before each test as well as after it, so a value from the shell that starts the tests cannot
    // change the outcome.
    qunsetenv(TerminalLinkChannel::kSettingName);
    pavo::forgetTakenReferences();
  }
  void TearDown() override { qunsetenv(TerminalLinkChannel::kSettingName); }
  pavotest::RecordingScreen screen;
};

TEST_F(TerminalLinkTest, WithoutTheSettingTheDesktopSaysNotAvailable) {
  // Unset, empty and blanks only must all count as no setting. The cast is needed because a bare
  // nullptr has another type than the string literals and the braced list would not compile.
  for (const char* value : {static_cast<const char*>(nullptr), "", "   "}) {
    SCOPED_TRACE(value ? std::string("\"") + value + "\"" : std::string("unset"));
    if (value)
      qputenv(TerminalLinkChannel::kSettingName, value);
    else
      qunsetenv(TerminalLinkChannel::kSettingName);
    EXPECT_FALSE(IntentChannel::current().available());
    // Casting the address gives nullptr when the channel is of another type, where casting a
    // reference would throw. With the check above it shows that no link was built at all, not
    // merely one that is unavailable.
    EXPECT_EQ(dynamic_cast<TerminalLinkChannel*>(&IntentChannel::current()), nullptr);
    const std::string error =
        run(errorOf(pavo_app2app(pavotest::holderSession(), &screen).PerformBatchEod(true)));
    EXPECT_EQ(error, DesktopIntentChannel::kUnavailableText);
    EXPECT_TRUE(screen.dialogs.empty());
  }
}

TEST_F(TerminalLinkTest, WithTheSettingTheTerminalRoadReachesTheStandIn) {
  FakeTerminal terminal;
  ASSERT_TRUE(terminal.start());
  qputenv(TerminalLinkChannel::kSettingName, terminal.address());
  // Taken only after the setting is written, since the channel that current() gives depends on the
  // value the setting has at that moment.
  IntentChannel& channel = IntentChannel::current();
  ASSERT_TRUE(channel.available());
  auto* link = dynamic_cast<TerminalLinkChannel*>(&channel);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->address(), QString::fromLatin1(terminal.address()));

  // The app's own road (no channel given: the process's one).
  auto eod = run(pavo_app2app(pavotest::holderSession(), &screen).PerformBatchEod(true));
  EXPECT_TRUE(eod.ok()) << eod.ErrorCode << " " << eod.Message;
  ASSERT_EQ(terminal.requests().size(), 1u);
  EXPECT_EQ(terminal.requests()[0].action, pavo::kPerformBatchEod);
  EXPECT_EQ(terminal.requests()[0].payload["AdditionalInfo"]["print"], true);
  EXPECT_TRUE(screen.dialogs.empty());
  // Checked before Heard is made below, because Heard's own listener would raise the count to 1.
  EXPECT_EQ(channel.listenerCount(), 0u) << "the wait ended with its answer";

  // A sale on the same connection: started, paid, then asked for.
  Heard heard(channel);
  // The two payments, 50 and 70, add up to the TotalPrice of 120. Order 78 is never started, so
  // the last request must come back as not found while the one for 77 returns the sale's state.
  const std::vector<Intent> sale = {
      request(pavo::kStartSale, "Sale", Json{{"OrderNo", "77"}, {"TotalPrice", 120.0}}),
      request(pavo::kAddPayment, "Sale",
              Json{{"OrderNo", "77"},
                   {"PaymentInformations", Json::array({Json{{"Mediator", 1}, {"Amount", 50.0}},
                                                        Json{{"Mediator", 2}, {"Amount", 70.0}}})}}),
      request(pavo::kCompletedSale, "Sale", Json{{"OrderNo", "77"}}),
      request(pavo::kCompletedSale, "Sale", Json{{"OrderNo", "78"}}),
  };
  // An empty text from errorOf means the send did not fail. It says nothing about the answer,
  // which arrives on the stream by itself, so the pump below waits until all four have been heard.
  for (const Intent& i : sale) EXPECT_EQ(run(errorOf(channel.send(i))), "") << i.action;
  ASSERT_TRUE(pumpUntil([&] { return heard.events.size() == 4; }))
      << "four answers, got " << heard.events.size();
  EXPECT_EQ(terminal.openClients(), 1) << "one connection carries every request";
  EXPECT_EQ(heard.events[0].intent->action, std::string(pavo::kStartSale) + ".result");
  const Json paid = dataOf(heard.events[1]);
  // The default of 0 is neither the success code -1 nor the not-found code 4, so an answer without
  // an ErrorCode fails this check and the last one instead of passing unnoticed.
  EXPECT_EQ(heard.events[1].intent->extras->value("ErrorCode", 0), -1);
  ASSERT_EQ(paid["AddedPayments"].size(), 2u);
  EXPECT_EQ(paid["AddedPayments"][1]["ConvertedTotal"], 70.0);
  EXPECT_NE(paid["AddedPayments"][0]["MediatorPaymentReference"],
            paid["AddedPayments"][1]["MediatorPaymentReference"]);
  // The answer carries payments of 50 and 70. It has to match the 70 and must not match 10, an
  // amount that neither payment has.
  EXPECT_TRUE(pavo::answersPayment(heard.events[1].intent->extras, 70.0));
  EXPECT_FALSE(pavo::answersPayment(heard.events[1].intent->extras, 10.0));
  const Json state = dataOf(heard.events[2]);
  EXPECT_EQ(state["SaleNumber"], "77");
  // Comparing the whole lists also compares the references, so asking for the state later must
  // give the same references as the payment's own answer did.
  EXPECT_EQ(state["AddedPayments"], paid["AddedPayments"]);
  EXPECT_EQ(heard.events[3].intent->extras->value("ErrorCode", 0), 4) << "no sale 78 on the terminal";
}

TEST_F(TerminalLinkTest, AStandInThatIsNotThereFailsTheSendNamingIt) {
  const quint16 freePort = fakeprinter::closedPort();
  ASSERT_NE(freePort, 0);
  struct Case {
    QByteArray value;
    std::string says;
  };
  // Each case checks one phrase, which is why the free port stands here twice: once for the
  // address in the message and once for the Turkish reason. The last two values are no usable
  // address, one without a port and one with 70000, above the highest port 65535, and the message
  // must then name the expected form.
  const std::vector<Case> cases = {
      {"127.0.0.1:" + QByteArray::number(freePort), "127.0.0.1:" + std::to_string(freePort)},
      {"127.0.0.1:" + QByteArray::number(freePort), "bağlantı reddedildi"},
      {"127.0.0.1", "host:port"},
      {"127.0.0.1:70000", "host:port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    qputenv(TerminalLinkChannel::kSettingName, c.value);
    const std::string error =
        run(errorOf(pavo_app2app(pavotest::holderSession(), &screen).PerformBatchEod(true)));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find("refused"), std::string::npos) << "the platform's English stays in the console";
    EXPECT_EQ(IntentChannel::current().listenerCount(), 0u) << "no wait is left open";
  }
}

TEST_F(TerminalLinkTest, AStandInThatGoesAwayEndsTheWaitAndTheNextSendConnectsAgain) {
  // A stand-in that takes the request and closes without answering.
  QTcpServer mute;
  // Port 0 lets the system choose a free port, so the setting can only be written once listen()
  // has succeeded and serverPort() is known.
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  int accepted = 0;
  QObject::connect(&mute, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = mute.nextPendingConnection()) {
      ++accepted;
      // Closing on readyRead means the request has already arrived when the connection drops, so
      // the failure hits the wait for the answer and not the connect. The socket is the context
      // object, so the handler goes away with it.
      QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->disconnectFromHost(); });
    }
  });
  qputenv(TerminalLinkChannel::kSettingName, "127.0.0.1:" + QByteArray::number(mute.serverPort()));
  // The second round shows the reconnect: the accepted count can only reach 2 if the link opened a
  // new connection after the first one was dropped.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    auto task = start(errorOf(pavo_app2app(pavotest::holderSession(), &screen).turmob("12345678901", "")));
    ASSERT_TRUE(pumpUntil([&] { return task.done(); })) << "the wait ends when the connection drops";
    EXPECT_NE(task.value().find("bağlantı koptu"), std::string::npos) << task.value();
    EXPECT_EQ(accepted, round);
  }
}

// The stand-in's log (the demo keeps it) holds every request with its
// payload and every answer with its code and data.
TEST_F(TerminalLinkTest, TheStandInLogsEveryIntentAndAnswer) {
  FakeTerminal terminal;
  std::vector<std::string> log;
  terminal.setLog([&log](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(terminal.start());
  // The link is built directly and handed to the client, so this test does not depend on the
  // setting, which SetUp removed.
  TerminalLinkChannel link(QString::fromLatin1(terminal.address()));
  pavo_app2app client(pavotest::holderSession(), &screen, &link);
  EXPECT_TRUE(run(client.PerformBatchEod(true)).ok());
  EXPECT_EQ(run(client.sale_info("77")).ErrorCode, 4) << "no sale 77 on the terminal";
  EXPECT_EQ(run(errorOf(link.send(Intent{"not.an.intent", 0, "", "", std::nullopt}))), "");
  // Three requests give two lines each, one in and one out. The last send can finish before its
  // answer is written to the log, hence the pump before the lines are compared.
  ASSERT_TRUE(pumpUntil([&] { return log.size() == 6; })) << log.size() << " log lines";
  EXPECT_EQ(log[0], std::string("<- ") + pavo::kPerformBatchEod +
                        R"( {"AdditionalInfo":{"print":true,"useSummary":false}})");
  EXPECT_EQ(log[1], std::string("-> ") + pavo::kPerformBatchEod + ".result ErrorCode -1 {}");
  EXPECT_EQ(log[2], std::string("<- ") + pavo::kCheckPendingSale +
                        R"( {"OrderNo":"77","SaleNumber":"77","Id":"77"})");
  EXPECT_EQ(log[3],
            std::string("-> ") + pavo::kCheckPendingSale + R"(.result ErrorCode 4 "Satış bulunamadı" {})");
  EXPECT_EQ(log[4], "<- not.an.intent (no payload)");
  EXPECT_EQ(log[5], "-> not.an.intent.result ErrorCode -1 {}");
}

TEST(TerminalLinkWire, LinesThatAreNoIntentAreDropped) {
  // The two flags say which part the decoded event must carry. When both are false, decode has to
  // return nothing at all.
  struct Case {
    const char* line;
    bool intent;
    bool error;
  };
  // Extras may be null but not a list, and an action may not be empty. The last line is cut off in
  // the middle, so it is not even valid JSON.
  const std::vector<Case> cases = {
      {R"({"action":"a.result","extras":{"ErrorCode":-1}})", true, false},
      {R"({"action":"a.result","extras":null})", true, false},
      {R"({"error":"stream closed"})", false, true},
      {R"({"action":""})", false, false},
      {R"({"action":"a.result","extras":[1]})", false, false},
      {R"([1,2])", false, false},
      {R"({"action":)", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto e = TerminalLinkChannel::decode(c.line);
    EXPECT_EQ(e.has_value(), c.intent || c.error);
    if (!e) continue;
    EXPECT_EQ(e->intent.has_value(), c.intent);
    EXPECT_EQ(e->error.has_value(), c.error);
  }
  // What goes out comes back as it was sent.
  Intent i = request(pavo::kCancelSale, "Sale", Json{{"OrderNo", "5"}});
  // trimmed() takes off any line end that encode adds, so decode gets the bare text of one line,
  // as in the cases above.
  auto back = TerminalLinkChannel::decode(TerminalLinkChannel::encode(i).trimmed());
  ASSERT_TRUE(back && back->intent);
  EXPECT_EQ(back->intent->action, i.action);
  EXPECT_EQ(back->intent->flags, i.flags);
  EXPECT_EQ(*back->intent->extras, *i.extras);
}

}  // namespace

namespace {

using namespace std::chrono_literals;

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
// A line of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when unknown.
qint64 statusBytes(const char* key) {
  // The kernel writes such a line as the key, white space, a number and "kB". With the key
  // "VmRSS:" and the value 2048 kB, the text after the key is trimmed, its first word 2048 is read
  // and multiplied by 1024, giving 2097152 bytes. Callers pass the key with its colon.
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}
#endif

// A stand-in that answers its first request with one line of `total` bytes
// that never ends within the cap, then with `answer`, written as the link
// reads it (never more than a few chunks in flight).
class EndlessLineStandIn {
 public:
  // left_ drives the whole exchange: above 0 it is the filler still to send, at 0 the closing of
  // the line is due, and at -1 everything has been handed to the socket.
  EndlessLineStandIn(qint64 total, QByteArray answer) : left_(total), answer_(std::move(answer)) {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        client_ = s;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          s->readAll();
          // Only the first request starts the long line. Later ones are read and ignored, since a
          // second start would write into the middle of the line.
          if (started_) return;
          started_ = true;
          // Opens a JSON object and leaves its "Data" string unfinished. The filler goes inside
          // that string, so up to its very end the line looks like a real answer to the lookup.
          s->write(R"({"action":"pavopay.intent.action.get.turmob.info.result","extras":{"Data":")");
          feed();
        });
        // Each time the socket has passed bytes on, the queue is topped up again. Without this,
        // feed() would stop after the first few chunks and the line would never end.
        QObject::connect(s, &QTcpSocket::bytesWritten, s, [this] { feed(); });
      }
    });
  }
  bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
  QByteArray address() const { return "127.0.0.1:" + QByteArray::number(server_.serverPort()); }
  bool finished() const { return left_ < 0; }

 private:
  void feed() {
    const QByteArray chunk(1 << 20, 'x');
    while (client_ && left_ > 0 && client_->bytesToWrite() < 4 * chunk.size()) {
      const qint64 n = std::min<qint64>(left_, chunk.size());
      client_->write(chunk.constData(), n);
      left_ -= n;
    }
    // Closes the string and both objects, ends the line and adds the real answer as a line of its
    // own. Setting left_ to -1 keeps a later bytesWritten from sending it a second time.
    if (client_ && left_ == 0) {
      client_->write("\"}}\n" + answer_ + "\n");
      left_ = -1;
    }
  }
  QTcpServer server_;
  // Becomes null by itself when the socket is deleted, and feed() then does nothing.
  QPointer<QTcpSocket> client_;
  bool started_ = false;
  qint64 left_;
  QByteArray answer_;
};

TEST_F(TerminalLinkTest, ALineLongerThanTheCapIsRefusedWithBoundedMemory) {
  const QByteArray answer =
      R"({"action":"pavopay.intent.action.get.turmob.info.result","extras":{"ErrorCode":-1,)"
      R"("Data":"{\"TurmobInfo\":{\"ad\":\"Ayşe\"}}"}})";
  EndlessLineStandIn standIn(100LL * 1024 * 1024, answer);
  ASSERT_TRUE(standIn.listen());
  qputenv(TerminalLinkChannel::kSettingName, standIn.address());
  auto* link = dynamic_cast<TerminalLinkChannel*>(&IntentChannel::current());
  ASSERT_NE(link, nullptr);
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
  // The peak is measured from here on: "5" resets the process's high-water mark.
  bool peakReset = false;
  {
    QFile reset("/proc/self/clear_refs");
    // Unbuffered, so the result of write() is the kernel's own reply. If the reset is not
    // possible, peakReset stays false and the memory check at the end is skipped, because the old
    // peak could come from an earlier test.
    peakReset = reset.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && reset.write("5") == 1;
  }
  const qint64 before = statusBytes("VmRSS:");
#endif
  // The lookup can only finish after the whole long line has passed and the answer behind it has
  // been read, so run() gets a generous 120 seconds.
  auto lookup = run(pavo_app2app(pavotest::holderSession(), &screen).turmob("12345678901", ""), 120s);
  EXPECT_TRUE(standIn.finished()) << "the whole 100 MB line was sent";
  EXPECT_TRUE(lookup.ok());
  EXPECT_EQ(lookup.Data.ad, "Ayşe") << "the answer after the refused line still comes through";
  EXPECT_LE(link->peakBuffered(), TerminalLinkChannel::kMaxLine + 64 * 1024)
      << "the link never held more than the cap and one chunk of a line";
// The process's peak says nothing under AddressSanitizer, which keeps freed
// memory in quarantine; the link's own high-water mark above still holds.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
  const qint64 peak = statusBytes("VmHWM:");
  // A reading of 0 means unknown and proves nothing, so the check is left out then. The limit of
  // 64 MiB lies below the 100 MiB sent: a link that stored the whole line would go over it.
  if (peakReset && before > 0 && peak > 0) {
    EXPECT_LT(peak - before, 64LL * 1024 * 1024) << "peak resident memory grew too much";
  }
#endif
}

// ---- the protocol against the stand-in, over the link --------------------------------------------

Json envelope(int code, const Json& data, const std::string& message = {}) {
  // Data is put in as text, as the terminal sends it. HasError follows from the code: -1 alone
  // means success, so 4, 12 and even 0 are marked as errors.
  return Json{{"ErrorCode", code}, {"Message", message}, {"HasError", code != -1}, {"Data", data.dump()}};
}

QByteArray answerLine(const std::string& action, const Json& extras) {
  return QByteArray::fromStdString(
      Json{{"action", action + ".result"}, {"type", "application/json"}, {"extras", extras}}.dump());
}

// The reference of the last payment an answer line added.
std::string refOf(const QByteArray& line) {
  // Two parses are needed, since Data is text inside the line. The answer must hold at least one
  // added payment, because back() needs a list that is not empty.
  const Json j = Json::parse(line.toStdString());
  const Json d = Json::parse(j["extras"]["Data"].get<std::string>());
  return d["AddedPayments"].back()["MediatorPaymentReference"].get<std::string>();
}

// OrderNo is tried before SaleNumber, and a value that is empty or not text is passed over:
// {"OrderNo":"","SaleNumber":"77"} gives "77". A request without either gives an empty text, which
// matches no check in the tests.
std::string orderOf(const FakeTerminal::Request& r) {
  if (!r.payload.is_object()) return {};
  for (const char* key : {"OrderNo", "SaleNumber"})
    if (auto it = r.payload.find(key);
        it != r.payload.end() && it->is_string() && !it->get<std::string>().empty())
      return it->get<std::string>();
  return {};
}

bool isStateQuery(const FakeTerminal::Request& r) {
  return r.action == pavo::kCheckPendingSale || r.action == pavo::kCompletedSale;
}

QByteArray notFound(const FakeTerminal::Request& r) {
  return answerLine(r.action, envelope(4, Json::object(), "Satış bulunamadı"));
}

class TerminalProtocolTest : public pavotest::PavoFixture {
 protected:
  void SetUp() override {
    PavoFixture::SetUp();
    ASSERT_TRUE(device.start());
    link = std::make_unique<TerminalLinkChannel>(QString::fromLatin1(device.address()));
    // The console callback writes into this fixture, so TearDown has to remove it before the
    // fixture is destroyed.
    startup::setConsole([this](const std::string& l) { console.push_back(l); });
  }
  void TearDown() override {
    startup::setConsole({});
    device.setTamper({});
    link.reset();
    // The limits are static and shared by every client in the process. Tests here cut them to 200
    // ms, which would make later tests time out if they were not put back.
    pavo_app2app::setTimeLimits(180s, 60s);
    PavoFixture::TearDown();
  }
  pavo_app2app onLink() { return pavo_app2app(pavotest::holderSession(), &screen, link.get()); }
  // A cash payment of `amount` on check `id`, asked at the holder's own terminal.
  QCoro::Task<saleresponse> pay(std::int64_t id, double amount) {
    Checks check;
    check.id = id;
    Customers none;
    TableInfo info;
    info.checksId = id;
    info.cashRegisterUserGuid = pavotest::kHolderGuid;
    info.cashRegisterDemandingUserGuid = pavotest::kHolderGuid;
    PaymentTypes cash;
    cash.paymentTypeID = 1;
    // The client from onLink() is a temporary of this expression. Awaiting within the same
    // expression keeps it, and the locals passed along, alive in the coroutine frame until the
    // sale has ended.
    co_return co_await onLink().sales(check, amount, {}, none, info, cash, amount);
  }
  bool consoleSays(const std::string& part) const {
    return std::any_of(console.begin(), console.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Everything the stand-in sent before now has been read: one more round trip.
  void roundTrip() { EXPECT_TRUE(run(onLink().turmob("", "1234567890")).ok()); }

  FakeTerminal device;
  std::unique_ptr<TerminalLinkChannel> link;
  std::vector<std::string> console;
};

// Check A's payment times out and the device keeps its answer; check B pays
// the same amount. A's late success is recorded on A alone (doubled, once),
// B takes its own answer, whichever of the two comes first.
TEST_F(TerminalProtocolTest, TimedOutSalesLateSuccessIsRecordedOnItsOwnCheckOnly) {
  struct Case {
    const char* name;
    bool lateFirst;  // A's late answer comes before B's own
    std::int64_t a, b;
  };
  for (const Case& c : std::vector<Case>{{"B's answer first", false, 7100, 7101},
                                         {"A's late answer first", true, 7200, 7201}}) {
    SCOPED_TRACE(c.name);
    // Both cases run in one test on the same fixture, so what the first one recorded has to go
    // before the second one counts.
    routes->payments.clear();
    routes->relays.clear();
    screen.dialogs.clear();
    const std::string a = std::to_string(c.a);
    const std::string b = std::to_string(c.b);
    QByteArray heldA, ownB;
    // The returned lines replace the device's reply and are sent in order: an empty list means
    // silence, one line the usual answer, and several lines put other answers before or after it.
    device.setTamper([&](const FakeTerminal::Request& r, const QByteArray& reply) -> std::vector<QByteArray> {
      const std::string order = orderOf(r);
      if (r.action == pavo::kAddPayment && order == a) {
        heldA = reply;  // the device took it and answers late
        return {};
      }
      // Without this the client could ask for the sale's state, find the payment there and settle
      // it. Not found keeps A open, so its first call ends with the unsettled dialog.
      if (isStateQuery(r) && order == a) return {notFound(r)};
      if (r.action == pavo::kAddPayment && order == b) {
        ownB = reply;
        if (c.lateFirst) return {heldA, reply};
      }
      return {reply};
    });
    // The first limit is the one that runs out while the payment waits. It is raised again before
    // B pays, so that B has time to get its answer.
    pavo_app2app::setTimeLimits(200ms, 5s);
    const saleresponse first = run(pay(c.a, 50.0));
    EXPECT_FALSE(first.isSuccess);
    ASSERT_FALSE(heldA.isEmpty());
    ASSERT_EQ(screen.dialogs.size(), 1u);
    EXPECT_EQ(screen.dialogs[0].first, pavo::kPaymentUnsettled);

    pavo_app2app::setTimeLimits(5s, 5s);
    const saleresponse second = run(pay(c.b, 50.0));
    ASSERT_FALSE(ownB.isEmpty());
    EXPECT_TRUE(second.isSuccess);
    EXPECT_EQ(second.refCode, refOf(ownB)) << "B took its own answer";
    // A's answer reaches the link twice in both cases. When it came first, the tamper already sent
    // one copy ahead of B's reply, and only the copy below is added.
    if (!c.lateFirst) device.sendLine(heldA);
    device.sendLine(heldA);  // and once more: a doubled late answer records nothing more
    roundTrip();
    ASSERT_TRUE(pumpUntil([&] { return !routes->relays.empty(); })) << "no reload after the late recording";
    // The single record is A's. B's result goes back to the caller of pay(), which records nothing
    // itself, so a second entry would mean a copy was recorded or B's answer was taken as a late
    // one.
    ASSERT_EQ(routes->payments.size(), 1u);
    EXPECT_EQ(routes->payments[0]["checksID"], c.a) << "recorded on the check that asked for it";
    EXPECT_EQ(routes->payments[0]["RefCode"], refOf(heldA));
    EXPECT_EQ(routes->payments[0]["amount"], 50.0);
    EXPECT_EQ(screen.dialogs.size(), 1u) << "B's payment told nothing more";
  }
}

// What reaches a waiting payment of 40 on its check before (or instead of)
// the device's own answer: dropped and logged; the wait goes on to its own
// answer, or times out and records nothing. Never taken as success.
TEST_F(TerminalProtocolTest, ForeignAndMalformedAnswersAreDroppedAndNeverTakenAsSuccess) {
  // The amount of 40 is the same as that of the waiting payment, so the amount cannot give the
  // answer away. Only the sale it names, or its broken shape, shows that it does not belong.
  auto paid = [](const char* key, const std::string& sale) {
    return Json{{key, sale},
                {"AddedPayments", Json::array({{{"MediatorPaymentReference", "FOREIGN"}}})},
                {"PaymentInformations", Json::array({{{"Mediator", 1}, {"Amount", 40.0}}})}};
  };
  struct Case {
    const char* name;
    // Gets the waiting check's number, so that the malformed cases can name the right sale and be
    // wrong in their shape alone.
    std::function<Json(const std::string& own)> extras;
  };
  const std::vector<Case> cases = {
      {"another sale's success",
       [&](const std::string&) { return envelope(-1, paid("SaleNumber", "4799")); }},
      {"a wrong order number", [&](const std::string&) { return envelope(-1, paid("OrderNo", "4712")); }},
      {"another sale's refusal",
       [&](const std::string&) {
         return envelope(12, Json{{"SaleNumber", "4799"}}, "Kart reddedildi");
       }},
      {"a Data that is no text",
       [&](const std::string& own) {
         return Json{{"ErrorCode", -1}, {"Data", paid("SaleNumber", own)}};
       }},
      {"an ErrorCode that is text",
       [&](const std::string& own) {
         return Json{{"ErrorCode", "-1"}, {"Data", paid("SaleNumber", own).dump()}};
       }},
      {"payments that are no list",
       [&](const std::string& own) {
         return envelope(-1, Json{{"SaleNumber", own}, {"AddedPayments", "FOREIGN"}});
       }},
      {"a reference that is a number",
       [&](const std::string& own) {
         return envelope(-1, Json{{"SaleNumber", own},
                                  {"AddedPayments", Json::array({{{"MediatorPaymentReference", 17}}})}});
       }},
      {"a Data that is no JSON",
       [&](const std::string&) {
         return Json{{"ErrorCode", -1}, {"Data", "{FOREIGN"}};
       }},
  };
  // What follows the bad answer.
  enum class Then { OwnAnswer, StateNamesIt, Nothing };
  std::int64_t id = 4800;
  for (const Case& c : cases) {
    for (Then then : {Then::OwnAnswer, Then::StateNamesIt, Then::Nothing}) {
      SCOPED_TRACE(std::string(c.name) + (then == Then::OwnAnswer      ? ", then its own answer"
                                          : then == Then::StateNamesIt ? ", then the sale's state names it"
                                                                       : ", then nothing"));
      // Each round pays on a new check. Eight cases with three endings use 4801 to 4824, so
      // neither 4799 nor 4712 from the foreign answers is ever a check that waits here.
      const std::string own = std::to_string(++id);
      console.clear();
      screen.dialogs.clear();
      QByteArray ownAnswer;
      device.setTamper(
          [&](const FakeTerminal::Request& r, const QByteArray& reply) -> std::vector<QByteArray> {
            if (r.action == pavo::kAddPayment && orderOf(r) == own) {
              ownAnswer = reply;  // the device took the payment
              const QByteArray bad = answerLine(r.action, c.extras(own));
              if (then == Then::OwnAnswer) return {bad, reply};
              return {bad};
            }
            // Only in the last ending is the state hidden. For StateNamesIt the query gets the
            // device's true reply, which lists the payment it took, and the client can settle from
            // that.
            if (then == Then::Nothing && isStateQuery(r) && orderOf(r) == own) return {notFound(r)};
            return {reply};
          });
      // When no proper answer will follow, the wait has to run out before the state is asked, so
      // it is kept to 200 ms. When the real answer comes right behind the bad one, 5 seconds leave
      // ample room.
      pavo_app2app::setTimeLimits(then == Then::OwnAnswer ? 5000ms : 200ms, 5s);
      const saleresponse r = run(pay(std::stoll(own), 40.0));
      EXPECT_TRUE(consoleSays("dropped")) << "the answer that is not this payment's is logged";
      ASSERT_FALSE(ownAnswer.isEmpty());
      if (then == Then::Nothing) {
        EXPECT_FALSE(r.isSuccess);
        EXPECT_EQ(r.refCode, "");
        ASSERT_EQ(screen.dialogs.size(), 1u);
        EXPECT_EQ(screen.dialogs[0].first, pavo::kPaymentUnsettled);
      } else {
        EXPECT_TRUE(r.isSuccess) << "what the device took is not shown as failed";
        // Holds for both endings: the reference comes either from the device's answer or from the
        // state query, which repeats the same one. It can never be FOREIGN.
        EXPECT_EQ(r.refCode, refOf(ownAnswer));
        EXPECT_TRUE(screen.dialogs.empty());
      }
      // The tamper reads this round's locals: it ends with them.
      device.setTamper({});
    }
  }
  roundTrip();
  EXPECT_TRUE(routes->payments.empty()) << "nothing was recorded from a foreign or malformed answer";
}

// A doubled success, at once and again while the next payment of the same
// check waits: the copies pay nothing; each payment takes its own answer.
TEST_F(TerminalProtocolTest, ADoubledAnswerPaysNothingTwice) {
  QByteArray first, second;
  device.setTamper([&](const FakeTerminal::Request& r, const QByteArray& reply) -> std::vector<QByteArray> {
    if (r.action != pavo::kAddPayment) return {reply};
    if (first.isEmpty()) {
      first = reply;
      return {reply, reply};
    }
    second = reply;
    // The second payment first sees the old success of the first and then its own.
    return {first, reply};
  });
  // Both payments have the same check and the same amount, so neither can tell the old copy from
  // the new answer. Only the reference differs.
  const saleresponse one = run(pay(4711, 40.0));
  const saleresponse two = run(pay(4711, 40.0));
  ASSERT_FALSE(second.isEmpty());
  EXPECT_TRUE(one.isSuccess);
  EXPECT_TRUE(two.isSuccess);
  EXPECT_EQ(one.refCode, refOf(first));
  EXPECT_EQ(two.refCode, refOf(second));
  EXPECT_NE(one.refCode, two.refCode);
  EXPECT_TRUE(consoleSays("dropped")) << "the copy is logged";
}

// Junk where an answer should be: the wait drops it and ends saying, in
// Turkish, what happened; the parser's own words stay in the console.
TEST_F(TerminalProtocolTest, JunkFromTheTerminalIsToldInTurkish) {
  // Here the second limit is the short one: the lookup and the start of the sale are what never
  // get a readable answer, and they give up after 200 ms. The sale fails at its start, before a
  // payment is asked.
  pavo_app2app::setTimeLimits(5s, 200ms);
  device.setTamper([&](const FakeTerminal::Request& r, const QByteArray& reply) -> std::vector<QByteArray> {
    if (r.action == pavo::kGetTurmobInfo || r.action == pavo::kStartSale)
      return {answerLine(r.action, Json{{"ErrorCode", -1}, {"Data", "<html>502 Bad Gateway</html>"}}),
              "not even json"};
    return {reply};
  });
  const std::string lookup = run(errorOf(onLink().turmob("12345678901", "")));
  std::string sale;
  {
    Checks check;
    check.id = 4711;
    Customers none;
    TableInfo info;
    info.cashRegisterDemandingUserGuid = pavotest::kHolderGuid;
    PaymentTypes cash;
    cash.paymentTypeID = 1;
    sale = run(errorOf(onLink().sales(check, 10.0, {}, none, info, cash, 10.0)));
  }
  for (const std::string& error : {lookup, sale}) {
    SCOPED_TRACE(error);
    // rfind with position 0 looks only at the start of the text, so this checks that the message
    // begins with these words.
    EXPECT_EQ(error.rfind(pavo::kUnreadableAnswer, 0), 0u) << "says the answer could not be read";
    EXPECT_NE(error.find(pavo::kNoAnswerInTime), std::string::npos);
    for (const char* parser : {"JSON", "json", "simdjson", "expected", "BaseResponse", "TAPE"})
      EXPECT_EQ(error.find(parser), std::string::npos) << parser;
  }
  EXPECT_TRUE(consoleSays("unreadable answer")) << "the detail is kept for the log";
  EXPECT_TRUE(routes->payments.empty());
}

}  // namespace
