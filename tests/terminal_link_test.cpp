// The payment terminal's intents over the terminal link: without the setting
// the desktop answers "not available" as before; with the setting naming the
// stand-in (a real socket on 127.0.0.1, a port the system gives) the app's
// terminal road reaches it, and a stand-in that is not there or goes away
// fails the request with words instead of leaving it waiting.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "FakeServerFixture.h"
#include "FakeTerminal.h"
#include "PavoTestSupport.h"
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
    id = c.listen([this](const IntentEvent& e) { events.push_back(e); });
  }
  ~Heard() { channel.unlisten(id); }
  IntentChannel& channel;
  int id = 0;
  std::vector<IntentEvent> events;
};

Intent request(const char* action, const char* key, const Json& payload) {
  Intent i;
  i.action = action;
  i.flags = kIntentFlagNewTask;
  i.package = pavo::kPaymentApplication;
  i.type = "application/json";
  i.extras = Json{{key, payload.dump()}};
  return i;
}

Json dataOf(const IntentEvent& e) {
  if (!e.intent || !e.intent->extras) return Json();
  return Json::parse(e.intent->extras->value("Data", std::string("null")));
}

class TerminalLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kestrun::test::qtApp();
    qunsetenv(TerminalLinkChannel::kSettingName);
    pavo::forgetTakenReferences();
  }
  void TearDown() override { qunsetenv(TerminalLinkChannel::kSettingName); }
  pavotest::RecordingScreen screen;
};

TEST_F(TerminalLinkTest, WithoutTheSettingTheDesktopSaysNotAvailable) {
  for (const char* value : {static_cast<const char*>(nullptr), "", "   "}) {
    SCOPED_TRACE(value ? std::string("\"") + value + "\"" : std::string("unset"));
    if (value)
      qputenv(TerminalLinkChannel::kSettingName, value);
    else
      qunsetenv(TerminalLinkChannel::kSettingName);
    EXPECT_FALSE(IntentChannel::current().available());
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
  EXPECT_EQ(channel.listenerCount(), 0u) << "the wait ended with its answer";

  // A sale on the same connection: started, paid, then asked for.
  Heard heard(channel);
  const std::vector<Intent> sale = {
      request(pavo::kStartSale, "Sale", Json{{"OrderNo", "77"}, {"TotalPrice", 120.0}}),
      request(pavo::kAddPayment, "Sale",
              Json{{"OrderNo", "77"},
                   {"PaymentInformations", Json::array({Json{{"Mediator", 1}, {"Amount", 50.0}},
                                                        Json{{"Mediator", 2}, {"Amount", 70.0}}})}}),
      request(pavo::kCompletedSale, "Sale", Json{{"OrderNo", "77"}}),
      request(pavo::kCompletedSale, "Sale", Json{{"OrderNo", "78"}}),
  };
  for (const Intent& i : sale) EXPECT_EQ(run(errorOf(channel.send(i))), "") << i.action;
  ASSERT_TRUE(pumpUntil([&] { return heard.events.size() == 4; }))
      << "four answers, got " << heard.events.size();
  EXPECT_EQ(terminal.openClients(), 1) << "one connection carries every request";
  EXPECT_EQ(heard.events[0].intent->action, std::string(pavo::kStartSale) + ".result");
  const Json paid = dataOf(heard.events[1]);
  EXPECT_EQ(heard.events[1].intent->extras->value("ErrorCode", 0), -1);
  ASSERT_EQ(paid["AddedPayments"].size(), 2u);
  EXPECT_EQ(paid["AddedPayments"][1]["ConvertedTotal"], 70.0);
  EXPECT_NE(paid["AddedPayments"][0]["MediatorPaymentReference"],
            paid["AddedPayments"][1]["MediatorPaymentReference"]);
  EXPECT_TRUE(pavo::answersPayment(heard.events[1].intent->extras, 70.0));
  EXPECT_FALSE(pavo::answersPayment(heard.events[1].intent->extras, 10.0));
  const Json state = dataOf(heard.events[2]);
  EXPECT_EQ(state["SaleNumber"], "77");
  EXPECT_EQ(state["AddedPayments"], paid["AddedPayments"]);
  EXPECT_EQ(heard.events[3].intent->extras->value("ErrorCode", 0), 4) << "no sale 78 on the terminal";
}

TEST_F(TerminalLinkTest, AStandInThatIsNotThereFailsTheSendNamingIt) {
  quint16 freePort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    freePort = probe.serverPort();
  }
  struct Case {
    QByteArray value;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"127.0.0.1:" + QByteArray::number(freePort), "127.0.0.1:" + std::to_string(freePort)},
      {"127.0.0.1", "host:port"},
      {"127.0.0.1:70000", "host:port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toStdString());
    qputenv(TerminalLinkChannel::kSettingName, c.value);
    const std::string error =
        run(errorOf(pavo_app2app(pavotest::holderSession(), &screen).PerformBatchEod(true)));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(IntentChannel::current().listenerCount(), 0u) << "no wait is left open";
  }
}

TEST_F(TerminalLinkTest, AStandInThatGoesAwayEndsTheWaitAndTheNextSendConnectsAgain) {
  // A stand-in that takes the request and closes without answering.
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  int accepted = 0;
  QObject::connect(&mute, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* s = mute.nextPendingConnection()) {
      ++accepted;
      QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->disconnectFromHost(); });
    }
  });
  qputenv(TerminalLinkChannel::kSettingName, "127.0.0.1:" + QByteArray::number(mute.serverPort()));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    auto task = start(errorOf(pavo_app2app(pavotest::holderSession(), &screen).turmob("12345678901", "")));
    ASSERT_TRUE(pumpUntil([&] { return task.done(); })) << "the wait ends when the connection drops";
    EXPECT_NE(task.value().find("bağlantı koptu"), std::string::npos) << task.value();
    EXPECT_EQ(accepted, round);
  }
}

TEST(TerminalLinkWire, LinesThatAreNoIntentAreDropped) {
  struct Case {
    const char* line;
    bool intent;
    bool error;
  };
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
  auto back = TerminalLinkChannel::decode(TerminalLinkChannel::encode(i).trimmed());
  ASSERT_TRUE(back && back->intent);
  EXPECT_EQ(back->intent->action, i.action);
  EXPECT_EQ(back->intent->flags, i.flags);
  EXPECT_EQ(*back->intent->extras, *i.extras);
}

}  // namespace
