// The hub client against the fake hub on 127.0.0.1: protocol framing,
// connecting, invocations, keep-alive and server time-out, closes, failures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "FakeHub.h"
#include "hub_test_util.h"
#include "platform/hub/HubConnection.h"
#include "platform/hub/HubProtocol.h"

using namespace std::chrono_literals;
using hub::HubArgs;
using hub::HubConnection;
using hub::HubConnectionState;
using hubtest::HubFixture;

// ---------------------------------------------------------------- framing

TEST(HubProtocol, SplitRecordsKeepsAnIncompleteTail) {
  struct Case {
    std::string buffer;
    std::vector<std::string> records;
    std::string rest;
  };
  const std::vector<Case> cases = {
      {"", {}, ""},
      {"{}\x1e", {"{}"}, ""},
      {"{\"type\":6}\x1e{\"type\":1", {"{\"type\":6}"}, "{\"type\":1"},
      {"a\x1e\x1e" "b\x1e", {"a", "b"}, ""},
      {"no separator", {}, "no separator"},
  };
  for (const auto& c : cases) {
    std::string buf = c.buffer;
    EXPECT_EQ(hub::splitRecords(buf), c.records) << c.buffer;
    EXPECT_EQ(buf, c.rest) << c.buffer;
  }
}

TEST(HubProtocol, ParsesInvocationsPingsAndCloses) {
  auto inv = hub::parseMessage(R"({"type":1,"target":"ReceiveMessage","arguments":["{\"a\":1}",2,null]})");
  EXPECT_EQ(inv.type, 1);
  EXPECT_EQ(inv.target, "ReceiveMessage");
  ASSERT_EQ(inv.arguments.size(), 3u);
  EXPECT_EQ(inv.arguments[0], "{\"a\":1}");
  EXPECT_EQ(inv.arguments[1], 2);
  EXPECT_TRUE(inv.arguments[2].is_null());

  EXPECT_EQ(hub::parseMessage(R"({"type":6})").type, 6);
  auto close = hub::parseMessage(R"({"type":7,"error":"bye","allowReconnect":true})");
  EXPECT_EQ(close.error, std::optional<std::string>("bye"));
  EXPECT_TRUE(close.allowReconnect);
  EXPECT_FALSE(hub::parseMessage(R"({"type":7})").error.has_value());

  for (const char* bad : {"[]", "{}", R"({"type":"1"})", R"({"type":1,"arguments":[]})",
                          R"({"type":1,"target":"x","arguments":{}})", "not json"}) {
    EXPECT_THROW(hub::parseMessage(bad), rec::ReadError) << bad;
  }
}

TEST(HubProtocol, EncodersRoundTrip) {
  const std::string inv = hub::encodeInvocation("KitchenDisplay", HubArgs{rec::Json("x"), rec::Json(1)});
  ASSERT_EQ(inv.back(), hub::kRecordSeparator);
  auto m = hub::parseMessage(std::string_view(inv).substr(0, inv.size() - 1));
  EXPECT_EQ(m.target, "KitchenDisplay");
  EXPECT_EQ(m.arguments, (HubArgs{rec::Json("x"), rec::Json(1)}));
  EXPECT_EQ(hub::handshakeRequest(), std::string(R"({"protocol":"json","version":1})") + '\x1e');
  EXPECT_EQ(hub::parseHandshakeResponse("{}"), std::nullopt);
  EXPECT_EQ(hub::parseHandshakeResponse(R"({"error":"no"})"), std::optional<std::string>("no"));
}

TEST(HubProtocol, ArgumentTextShowsTextsBareAndObjectsNotAsJson) {
  struct Case {
    HubArgs args;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{rec::Json(R"({"ProcessType":1})")}, R"([{"ProcessType":1}])"},
      {{rec::Json::parse(R"({"ProcessType":1,"Values":"a"})")}, "[{ProcessType: 1, Values: a}]"},
      {{rec::Json("x"), rec::Json(2), rec::Json(nullptr), rec::Json(true)}, "[x, 2, null, true]"},
      {{rec::Json::parse("[1,[2]]")}, "[[1, [2]]]"},
      {{}, "[]"},
  };
  for (const auto& c : cases) EXPECT_EQ(hub::argumentText(c.args), c.text);
}

// ---------------------------------------------------------------- connection

class HubClient : public HubFixture {};

TEST_F(HubClient, ConnectsThroughNegotiateWithTheCredentialOnBothRequests) {
  auto c = HubConnection::create(fake.hubUrl("user-1"));
  c->setAuthorization([] { return QByteArray("basic sess-42"); });
  QByteArray seenAuth;
  fake.setAuthCheck([&](const QByteArray& auth, const FakeHub::Request&) {
    seenAuth = auth;
    return auth == "basic sess-42";
  });
  ASSERT_EQ(run(c->start()), std::nullopt);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount("user-1") == 1; }));

  const auto negotiates = fake.requests("negotiate");
  const auto upgrades = fake.requests("upgrade");
  ASSERT_EQ(negotiates.size(), 1u);
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(negotiates[0].method, "POST");
  EXPECT_EQ(negotiates[0].url.path(), "/myhub/negotiate");
  EXPECT_EQ(negotiates[0].query("negotiateVersion"), "1");
  EXPECT_EQ(negotiates[0].query("key"), "user-1");
  EXPECT_EQ(negotiates[0].header("Authorization"), "basic sess-42");
  EXPECT_EQ(upgrades[0].header("Authorization"), "basic sess-42");
  EXPECT_EQ(upgrades[0].query("key"), "user-1");
  EXPECT_EQ(upgrades[0].status, 101);
  EXPECT_EQ(seenAuth, "basic sess-42");

  const auto clients = fake.clients();
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_EQ(upgrades[0].query("id"), clients[0].token);
  ASSERT_TRUE(c->connectionId().has_value());
  EXPECT_EQ(*c->connectionId(), clients[0].connectionId);
}

TEST_F(HubClient, InvocationsReachEveryHandlerOfTheirMethodWhateverTheCase) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  std::vector<std::string> got;
  c->on("ReceiveMessage", [&](const HubArgs& a) { got.push_back("exact " + hub::argumentText(a)); });
  c->on("receivemessage", [&](const HubArgs& a) { got.push_back("lower " + hub::argumentText(a)); });
  c->on("KitchenDisplay", [&](const HubArgs&) { got.push_back("kitchen"); });
  c->on("Throwing", [](const HubArgs&) { throw std::runtime_error("handler bug"); });
  c->on("Throwing", [&](const HubArgs&) { got.push_back("after throw"); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  EXPECT_EQ(fake.pushText("RECEIVEMESSAGE", R"({"ProcessType":2})"), 1);
  EXPECT_EQ(fake.push("Throwing", rec::Json::array()), 1);
  EXPECT_EQ(fake.push("Unknown", rec::Json::array()), 1);
  ASSERT_TRUE(pumpUntil([&] { return got.size() >= 3; }));
  pumpFor(50ms);
  EXPECT_EQ(got, (std::vector<std::string>{R"(exact [{"ProcessType":2}])", R"(lower [{"ProcessType":2}])",
                                           "after throw"}));
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
}

TEST_F(HubClient, RemovedHandlersGetNothing) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int a = 0, b = 0, k = 0;
  const auto idA = c->on("ReceiveMessage", [&](const HubArgs&) { ++a; });
  c->on("ReceiveMessage", [&](const HubArgs&) { ++b; });
  c->on("KitchenDisplay", [&](const HubArgs&) { ++k; });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  c->off("ReceiveMessage", idA);
  EXPECT_EQ(c->handlerCount("receiveMessage"), 1u);
  fake.pushText("ReceiveMessage", "{}");
  ASSERT_TRUE(pumpUntil([&] { return b == 1; }));
  EXPECT_EQ(a, 0);

  c->off("RECEIVEMESSAGE");
  EXPECT_EQ(c->handlerCount("ReceiveMessage"), 0u);
  fake.pushText("ReceiveMessage", "{}");
  fake.pushText("KitchenDisplay", "{}");
  ASSERT_TRUE(pumpUntil([&] { return k == 1; }));
  EXPECT_EQ(b, 1);
}

TEST_F(HubClient, PushToOneKeyReachesOnlyThatClient) {
  auto c1 = HubConnection::create(fake.hubUrl("alice"));
  auto c2 = HubConnection::create(fake.hubUrl("bob"));
  int n1 = 0, n2 = 0;
  c1->on("ReceiveMessage", [&](const HubArgs&) { ++n1; });
  c2->on("ReceiveMessage", [&](const HubArgs&) { ++n2; });
  ASSERT_EQ(run(c1->start()), std::nullopt);
  ASSERT_EQ(run(c2->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 2; }));
  EXPECT_EQ(fake.pushText("ReceiveMessage", "{}", QString("bob")), 1);
  ASSERT_TRUE(pumpUntil([&] { return n2 == 1; }));
  pumpFor(30ms);
  EXPECT_EQ(n1, 0);
}

TEST_F(HubClient, PingsEveryKeepAliveIntervalAndStaysUpWhileTheServerAnswers) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int closes = 0;
  c->onClosed([&](const auto&) { ++closes; });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  runner.advance(14s);
  pumpFor(30ms);
  EXPECT_EQ(fake.pingsReceived(), 0);
  for (int i = 1; i <= 4; ++i) {  // 60 s: twice the server time-out
    runner.advance(i == 1 ? 1s : 15s);
    ASSERT_TRUE(pumpUntil([&] { return fake.pingsReceived() == i; })) << i;
    pumpFor(30ms);  // the hub's answer comes back
  }
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  EXPECT_EQ(closes, 0);
}

TEST_F(HubClient, ASilentServerClosesTheConnectionAfterTheServerTimeOut) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  std::vector<std::optional<std::string>> closes;
  c->onClosed([&](const auto& e) { closes.push_back(e); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));
  fake.setSilent(true);

  runner.advance(15s);
  ASSERT_TRUE(pumpUntil([&] { return fake.pingsReceived() == 1; }));
  runner.advance(14s);
  pumpFor(30ms);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  runner.advance(1s);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  ASSERT_EQ(closes.size(), 1u);
  ASSERT_TRUE(closes[0].has_value());
  EXPECT_NE(closes[0]->find("Server timeout"), std::string::npos);
  EXPECT_TRUE(pumpUntil([&] { return fake.openCount() == 0; }));
}

TEST_F(HubClient, AnyMessageFromTheServerResetsTheServerTimeOut) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int got = 0;
  c->on("ReceiveMessage", [&](const HubArgs&) { ++got; });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));
  fake.setSilent(true);
  runner.advance(25s);
  fake.pushText("ReceiveMessage", "{}");
  ASSERT_TRUE(pumpUntil([&] { return got == 1; }));
  runner.advance(29s);  // 54 s after the start, 29 s after the message
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  runner.advance(1s);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
}

TEST_F(HubClient, EveryWayAConnectionEndsReportsOneClose) {
  struct Case {
    const char* name;
    std::function<void(FakeHub&, HubConnection&)> end;
    bool withError;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {"dropped socket", [](FakeHub& f, HubConnection&) { f.dropAll(); }, true, "WebSocket"},
      {"close message with error",
       [](FakeHub& f, HubConnection&) { f.closeAll(std::string("going down")); }, true,
       "Server returned an error on close: going down"},
      {"close message without error", [](FakeHub& f, HubConnection&) { f.closeAll(std::nullopt); }, false, ""},
      {"stop", [](FakeHub&, HubConnection& c) { (void)c.stop(); }, false, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto c = HubConnection::create(fake.hubUrl(tc.name));
    std::vector<std::optional<std::string>> closes;
    c->onClosed([&](const auto& e) { closes.push_back(e); });
    ASSERT_EQ(run(c->start()), std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return fake.openCount(tc.name) == 1; }));
    tc.end(fake, *c);
    ASSERT_TRUE(pumpUntil([&] { return !closes.empty(); }));
    pumpFor(30ms);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
    EXPECT_FALSE(c->connectionId().has_value());
    EXPECT_EQ(closes[0].has_value(), tc.withError) << closes[0].value_or("");
    if (tc.withError) EXPECT_NE(closes[0]->find(tc.errorPart), std::string::npos) << *closes[0];
    EXPECT_TRUE(pumpUntil([&] { return fake.openCount(tc.name) == 0; }));
    // The same connection starts again.
    ASSERT_EQ(run(c->start()), std::nullopt);
    EXPECT_EQ(c->state(), HubConnectionState::Connected);
    EXPECT_EQ(run(c->stop()), std::nullopt);
  }
}

TEST_F(HubClient, StartAndAddressChangeNeedADisconnectedConnection) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  c->setBaseUrl(fake.hubUrl("v"));
  EXPECT_EQ(c->baseUrl(), fake.hubUrl("v"));
  ASSERT_EQ(run(c->start()), std::nullopt);
  EXPECT_THROW(c->setBaseUrl(""), hub::HubError);
  const auto second = run(c->start());
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->find("not in the 'Disconnected' state"), std::string::npos);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);  // the failed start left it alone
  EXPECT_EQ(run(c->stop()), std::nullopt);
  c->setBaseUrl("");
  EXPECT_EQ(c->baseUrl(), "");
  EXPECT_TRUE(run(c->start()).has_value());
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
}

TEST_F(HubClient, AFailedStartThrowsAndReportsNoClose) {
  // A server that accepts and never answers: the negotiate time-out ends it.
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&mute, &QTcpServer::newConnection, [&] {
    while (auto* s = mute.nextPendingConnection()) s->setParent(&mute);
  });
  QTcpServer closedPort;
  ASSERT_TRUE(closedPort.listen(QHostAddress::LocalHost, 0));
  const quint16 deadPort = closedPort.serverPort();
  closedPort.close();

  struct Case {
    const char* name;
    QString url;
    std::function<void()> arrange;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {"refused credential", fake.hubUrl("u"),
       [&] { fake.setAuthCheck([](const QByteArray&, const FakeHub::Request&) { return false; }); }, "401"},
      {"upgrade refused", fake.hubUrl("u"),
       [&] {
         fake.setAuthCheck([](const QByteArray&, const FakeHub::Request& r) { return r.kind != "upgrade"; });
       },
       "WebSocket"},
      {"nothing listening", QStringLiteral("http://127.0.0.1:%1/myhub?key=u").arg(deadPort), [] {}, "negotiation"},
      {"no answer", QStringLiteral("http://127.0.0.1:%1/myhub?key=u").arg(mute.serverPort()), [] {}, "within 200 ms"},
      {"wrong hub path", fake.url() + "/otherhub?key=u", [] {}, "404"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    fake.setAuthCheck(nullptr);
    tc.arrange();
    hub::HubSettings s;
    s.negotiateTimeout = 200ms;
    auto c = HubConnection::create(tc.url, s);
    int closes = 0;
    c->onClosed([&](const auto&) { ++closes; });
    QElapsedTimer t;
    t.start();
    const auto error = run(c->start(), 5s);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(tc.errorPart), std::string::npos) << *error;
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
    pumpFor(30ms);
    EXPECT_EQ(closes, 0);
  }
}

TEST_F(HubClient, StopDuringTheStartFailsTheStartWithoutAClose) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int closes = 0;
  c->onClosed([&](const auto&) { ++closes; });
  auto outcome = hubtest::spawn(c->start());
  EXPECT_EQ(c->state(), HubConnectionState::Connecting);
  EXPECT_EQ(run(c->stop()), std::nullopt);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  ASSERT_TRUE(pumpUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->error.has_value());
  EXPECT_NE(outcome->error->find("stopped"), std::string::npos);
  pumpFor(50ms);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  EXPECT_EQ(fake.openCount(), 0);
}

TEST_F(HubClient, TheInvocationFilterDropsMessagesBeforeAnyHandler) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  std::vector<std::string> got;
  c->setInvocationFilter([](const std::string& target, const HubArgs& args) {
    return !(target == "ReceiveMessage" && hub::argumentText(args).find("drop") != std::string::npos);
  });
  c->on("ReceiveMessage", [&](const HubArgs& a) { got.push_back(hub::argumentText(a)); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));
  fake.pushText("ReceiveMessage", "drop me");
  fake.pushText("ReceiveMessage", "keep me");
  ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
  pumpFor(30ms);
  EXPECT_EQ(got, std::vector<std::string>{"[keep me]"});
}

TEST_F(HubClient, AHubWithoutWebSocketsFailsTheStart) {
  QTcpServer raw;
  ASSERT_TRUE(raw.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&raw, &QTcpServer::newConnection, [&] {
    while (auto* s = raw.nextPendingConnection()) {
      s->setParent(&raw);
      QObject::connect(s, &QTcpSocket::readyRead, [s] {
        const QByteArray req = s->readAll();
        if (!req.startsWith("POST")) {
          s->abort();
          return;
        }
        const QByteArray body =
            R"({"negotiateVersion":1,"connectionId":"c","connectionToken":"t","availableTransports":[{"transport":"LongPolling","transferFormats":["Text"]}]})";
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
      });
    }
  });
  auto c = HubConnection::create(QStringLiteral("http://127.0.0.1:%1/myhub").arg(raw.serverPort()));
  const auto error = run(c->start());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("WebSockets"), std::string::npos) << *error;
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
}
