// The hub client against the fake hub on 127.0.0.1: protocol framing,
// connecting, invocations, keep-alive and server time-out, closes, failures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <cstdlib>
#include <fstream>

#include "Data/LabelPrinting.h"
#include "FakeHub.h"
#include "FakePrinter.h"
#include "Fixtures.h"
#include "PrinterServices/PrinterService.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "hub_test_util.h"
#include "platform/Lifetime.h"
#include "platform/hub/HubConnection.h"
#include "platform/hub/HubProtocol.h"

using namespace std::chrono_literals;
using hub::HubArgs;
using hub::HubConnection;
using hub::HubConnectionState;
using hubtest::HubFixture;

// ---------------------------------------------------------------- framing

TEST(HubProtocol, SplitRecordsKeepsAnIncompleteTail) {
  // One row gives the buffer as received, the records that must come out of it, and what must
  // still be in the buffer after the call.
  struct Case {
    std::string buffer;
    std::vector<std::string> records;
    std::string rest;
  };
  // The third row holds one and a half messages: the ping ends in a separator and comes out, while
  // the half invocation has none yet and stays for the next read. In the fourth, the empty record
  // between two separators is left out, so "a" and "b" remain. Its text is split into two literals
  // because a hex escape takes in every hex digit that follows: "\x1eb" would be a single escape.
  const std::vector<Case> cases = {
      {"", {}, ""},
      {"{}\x1e", {"{}"}, ""},
      {"{\"type\":6}\x1e{\"type\":1", {"{\"type\":6}"}, "{\"type\":1"},
      {"a\x1e\x1e"
       "b\x1e",
       {"a", "b"},
       ""},
      {"no separator", {}, "no separator"},
  };
  for (const auto& c : cases) {
    // splitRecords cuts the finished records out of the string it is given, so it needs a copy
    // that may change; the row itself is const.
    std::string buf = c.buffer;
    EXPECT_EQ(hub::splitRecords(buf), c.records) << c.buffer;
    EXPECT_EQ(buf, c.rest) << c.buffer;
  }
}

TEST(HubProtocol, ParsesInvocationsPingsAndCloses) {
  // The first argument is a JSON string whose content happens to be JSON too. The parser must undo
  // one level of escaping and leave it a text; it must not turn it into an object. The raw literal
  // passes the backslashes on to the parser unchanged.
  auto inv = hub::parseMessage(R"({"type":1,"target":"ReceiveMessage","arguments":["{\"a\":1}",2,null]})");
  EXPECT_EQ(inv.type, 1);
  EXPECT_EQ(inv.target, "ReceiveMessage");
  // This must be an ASSERT, because the lines below index the list up to 2 and would read past its
  // end if an argument were lost.
  ASSERT_EQ(inv.arguments.size(), 3u);
  EXPECT_EQ(inv.arguments[0], "{\"a\":1}");
  EXPECT_EQ(inv.arguments[1], 2);
  EXPECT_TRUE(inv.arguments[2].is_null());

  EXPECT_EQ(hub::parseMessage(R"({"type":6})").type, 6);
  auto close = hub::parseMessage(R"({"type":7,"error":"bye","allowReconnect":true})");
  EXPECT_EQ(close.error, std::optional<std::string>("bye"));
  EXPECT_TRUE(close.allowReconnect);
  // A close without an error gives an empty optional, which a caller can tell apart from an error
  // with an empty text.
  EXPECT_FALSE(hub::parseMessage(R"({"type":7})").error.has_value());

  // Each text breaks one rule: a list instead of an object, no type, a type that is no number, an
  // invocation without a target, arguments that are no list, and text that is not JSON. All of
  // them must end in the same exception type, so that a caller needs one catch.
  for (const char* bad : {"[]", "{}", R"({"type":"1"})", R"({"type":1,"arguments":[]})",
                          R"({"type":1,"target":"x","arguments":{}})", "not json"}) {
    EXPECT_THROW(hub::parseMessage(bad), rec::ReadError) << bad;
  }
}

TEST(HubProtocol, EncodersRoundTrip) {
  const std::string inv = hub::encodeInvocation("KitchenDisplay", HubArgs{rec::Json("x"), rec::Json(1)});
  // The encoder adds the separator and the parser expects a record without it. The last byte is
  // checked here and cut off below before the text is parsed again.
  ASSERT_EQ(inv.back(), hub::kRecordSeparator);
  auto m = hub::parseMessage(std::string_view(inv).substr(0, inv.size() - 1));
  EXPECT_EQ(m.target, "KitchenDisplay");
  EXPECT_EQ(m.arguments, (HubArgs{rec::Json("x"), rec::Json(1)}));
  // The separator is added outside the raw literal, because escapes are not processed inside one.
  EXPECT_EQ(hub::handshakeRequest(), std::string(R"({"protocol":"json","version":1})") + '\x1e');
  // An empty object means that the server accepted the handshake. Only an "error" key gives a
  // value.
  EXPECT_EQ(hub::parseHandshakeResponse("{}"), std::nullopt);
  EXPECT_EQ(hub::parseHandshakeResponse(R"({"error":"no"})"), std::optional<std::string>("no"));
}

TEST(HubProtocol, ArgumentTextShowsTextsBareAndObjectsNotAsJson) {
  struct Case {
    HubArgs args;
    std::string text;
  };
  // The first two rows carry the same key and differ in form. The first argument is a string, so
  // its quotes are part of the text and survive; the second is a parsed object, so its keys and
  // texts are shown bare. Only the first can be read back as JSON, and MessagingData::cutArguments
  // takes off the outer brackets of such a text.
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
  // run() pumps the event loop until the task ends and gives its error text, so nullopt means that
  // the start succeeded.
  ASSERT_EQ(run(c->start()), std::nullopt);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  // The start tells only that the client is up. The hub's own count is waited for separately,
  // before its list of clients is read below.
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
  // 101 is the HTTP status for a protocol switch: the upgrade was accepted, not merely received.
  EXPECT_EQ(upgrades[0].status, 101);
  EXPECT_EQ(seenAuth, "basic sess-42");

  const auto clients = fake.clients();
  ASSERT_EQ(clients.size(), 1u);
  // The hub knows a connection by two values. The socket is opened with the token from the
  // negotiate answer, while connectionId() reports the id. The two checks here fail if the client
  // mixes them up.
  EXPECT_EQ(upgrades[0].query("id"), clients[0].token);
  ASSERT_TRUE(c->connectionId().has_value());
  EXPECT_EQ(*c->connectionId(), clients[0].connectionId);
}

TEST_F(HubClient, InvocationsReachEveryHandlerOfTheirMethodWhateverTheCase) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  std::vector<std::string> got;
  // This handler and the next differ only in the case of their name. A push to "RECEIVEMESSAGE"
  // must reach both, in the order in which they were registered, and the expected list below fixes
  // that order.
  c->on("ReceiveMessage", [&](const HubArgs& a) { got.push_back("exact " + hub::argumentText(a)); });
  c->on("receivemessage", [&](const HubArgs& a) { got.push_back("lower " + hub::argumentText(a)); });
  c->on("KitchenDisplay", [&](const HubArgs&) { got.push_back("kitchen"); });
  // The throwing handler is registered ahead of its neighbour on purpose: the exception must stop
  // neither the handler after it nor the connection.
  c->on("Throwing", [](const HubArgs&) { throw std::runtime_error("handler bug"); });
  c->on("Throwing", [&](const HubArgs&) { got.push_back("after throw"); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  // The push functions return the number of clients reached, so 1 shows that the message went out
  // even where no handler is there to report it.
  EXPECT_EQ(fake.pushText("RECEIVEMESSAGE", R"({"ProcessType":2})"), 1);
  EXPECT_EQ(fake.push("Throwing", rec::Json::array()), 1);
  EXPECT_EQ(fake.push("Unknown", rec::Json::array()), 1);
  // Three entries are due: two for the first push and one from the handler after the throwing one.
  // The extra 50 ms then leave time for a wrong fourth entry, such as "kitchen", to show up.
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

  // With an id, off() removes that one handler; without an id, as further down, it removes every
  // handler of the method. Both ignore the case of the name.
  c->off("ReceiveMessage", idA);
  EXPECT_EQ(c->handlerCount("receiveMessage"), 1u);
  fake.pushText("ReceiveMessage", "{}");
  ASSERT_TRUE(pumpUntil([&] { return b == 1; }));
  EXPECT_EQ(a, 0);

  c->off("RECEIVEMESSAGE");
  EXPECT_EQ(c->handlerCount("ReceiveMessage"), 0u);
  fake.pushText("ReceiveMessage", "{}");
  // This second push is a marker. Messages on one socket arrive in order, so once k is 1 the
  // "ReceiveMessage" before it has been dealt with, and b still at 1 proves that nobody heard it.
  fake.pushText("KitchenDisplay", "{}");
  ASSERT_TRUE(pumpUntil([&] { return k == 1; }));
  EXPECT_EQ(b, 1);
}

// A page registers its handlers with itself: they end when the page's work
// ends (it closes), not only when it is destroyed, also in the middle of a
// message that an earlier handler answered by closing the page.
TEST_F(HubClient, HandlersOfAContextEndWithItsWork) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  QObject page;
  // This makes the page the owner of a lifetime that can end before the object is destroyed. The
  // handler below is registered with a child widget, yet it must end with the page.
  ui::holdLifetime(&page);
  auto* widget = new QObject(&page);  // registered through a widget of the page
  int onPage = 0, always = 0, onEnded = 0, onDestroyed = 0;
  bool closePage = false;
  // This handler must be registered first. Handlers run in the order of registration, so it closes
  // the page while the page's own handler still waits for its turn in the same message.
  c->on("ReceiveMessage", [&](const HubArgs&) {
    ++always;
    if (closePage) ui::endLifetime(&page);
  });
  c->on("ReceiveMessage", widget, [&](const HubArgs&) { ++onPage; });
  // The context's lifetime is over before anything is registered with it, though the object itself
  // still exists. Registering must then add nothing.
  QObject ended;
  ui::holdLifetime(&ended);
  ui::endLifetime(&ended);
  c->on("ReceiveMessage", &ended, [&](const HubArgs&) { ++onEnded; });
  // No lifetime is held for this object, so only its destruction can end its handler.
  auto destroyed = std::make_unique<QObject>();
  c->on("ReceiveMessage", destroyed.get(), [&](const HubArgs&) { ++onDestroyed; });
  // The three are the handler without a context, the widget's and the one of `destroyed`.
  EXPECT_EQ(c->handlerCount("ReceiveMessage"), 3u);  // none for a context that ended already
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  fake.pushText("ReceiveMessage", "{}");
  ASSERT_TRUE(pumpUntil([&] { return always == 1 && onPage == 1 && onDestroyed == 1; }));
  destroyed.reset();
  // The destroyed context took its handler along at once, without a message having to arrive
  // first. The handler without a context and the widget's remain.
  EXPECT_EQ(c->handlerCount("ReceiveMessage"), 2u);

  // The first handler closes the page: the page's handler, next in line for
  // the same message, hears nothing of it.
  closePage = true;
  fake.pushText("ReceiveMessage", "{}");
  ASSERT_TRUE(pumpUntil([&] { return always == 2; }));
  EXPECT_EQ(c->handlerCount("ReceiveMessage"), 1u);
  // One more message after the page has closed: the handler without a context counts it, while
  // onPage must stay at the 1 it got from the first message.
  fake.pushText("ReceiveMessage", "{}");
  ASSERT_TRUE(pumpUntil([&] { return always == 3; }));
  EXPECT_EQ(onPage, 1);
  EXPECT_EQ(onEnded, 0);
  EXPECT_EQ(onDestroyed, 1);
}

TEST_F(HubClient, PushToOneKeyReachesOnlyThatClient) {
  auto c1 = HubConnection::create(fake.hubUrl("alice"));
  auto c2 = HubConnection::create(fake.hubUrl("bob"));
  int n1 = 0, n2 = 0;
  c1->on("ReceiveMessage", [&](const HubArgs&) { ++n1; });
  c2->on("ReceiveMessage", [&](const HubArgs&) { ++n2; });
  ASSERT_EQ(run(c1->start()), std::nullopt);
  ASSERT_EQ(run(c2->start()), std::nullopt);
  // Both connections must be open at the hub before the push. Otherwise a count of 1 could only
  // mean that the other client was not there yet.
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 2; }));
  EXPECT_EQ(fake.pushText("ReceiveMessage", "{}", QString("bob")), 1);
  ASSERT_TRUE(pumpUntil([&] { return n2 == 1; }));
  // A message sent to the wrong client would need a moment to arrive, so the loop runs on a little
  // before n1 is read.
  pumpFor(30ms);
  EXPECT_EQ(n1, 0);
}

TEST_F(HubClient, PingsEveryKeepAliveIntervalAndStaysUpWhileTheServerAnswers) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int closes = 0;
  c->onClosed([&](const auto&) { ++closes; });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  // The runner's clock moves only when the test advances it, and the keep-alive interval is 15 s.
  // At 14 s no ping may have gone out. The pumpFor below is real time, in which a ping sent too
  // early would reach the hub.
  runner.advance(14s);
  pumpFor(30ms);
  EXPECT_EQ(fake.pingsReceived(), 0);
  for (int i = 1; i <= 4; ++i) {  // 60 s: twice the server time-out
    // The first step adds 1 s to the 14 s already passed, and the later ones a full interval each,
    // so the pings fall at 15, 30, 45 and 60 s.
    runner.advance(i == 1 ? 1s : 15s);
    // The clock must not move on before the client has heard from the hub. Otherwise 30 s of test
    // time could pass without a message, and the client would close at its server time-out.
    ASSERT_TRUE(waitForPingAnswer(i, posts)) << i;  // the hub's answer comes back
    EXPECT_EQ(fake.pingsReceived(), i);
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
  // The hub turns silent only after the start, because the handshake itself needs an answer.
  fake.setSilent(true);

  // The steps lead up to the 30 s server time-out: a ping goes out at 15 s, the connection is
  // still up at 29 s, and the last second closes it. Sending a ping does not put the time-out off;
  // only hearing from the server does.
  runner.advance(15s);
  ASSERT_TRUE(pumpUntil([&] { return fake.pingsReceived() == 1; }));
  runner.advance(14s);
  pumpFor(30ms);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  runner.advance(1s);
  // Nothing is pumped between the advance and this check: the time-out closes the connection
  // within the advance itself, without waiting for the socket.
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
  // At 25 s the time-out is 5 s away. Silent mode does not hold back pushes, so the message below
  // is all the client hears.
  runner.advance(25s);
  fake.pushText("ReceiveMessage", "{}");
  // The message must be in before the clock moves again, because the time-out counts from the
  // moment of receipt. Received at 25 s, it puts the close at 55 s instead of 30 s.
  ASSERT_TRUE(pumpUntil([&] { return got == 1; }));
  runner.advance(29s);  // 54 s after the start, 29 s after the message
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
  runner.advance(1s);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
}

TEST_F(HubClient, EveryWayAConnectionEndsReportsOneClose) {
  // `end` finishes the connection from either side. `withError` tells whether the close callback
  // must carry an error, and `errorPart` is looked for only if it does.
  struct Case {
    const char* name;
    std::function<void(FakeHub&, HubConnection&)> end;
    bool withError;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {"dropped socket", [](FakeHub& f, HubConnection&) { f.dropAll(); }, true, "WebSocket"},
      {"close message with error", [](FakeHub& f, HubConnection&) { f.closeAll(std::string("going down")); },
       true, "Server returned an error on close: going down"},
      {"close message without error", [](FakeHub& f, HubConnection&) { f.closeAll(std::nullopt); }, false,
       ""},
      {"stop", [](FakeHub&, HubConnection& c) { (void)c.stop(); }, false, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The name of the case serves as the connection's key, so openCount(tc.name) counts this
    // case's connection alone.
    auto c = HubConnection::create(fake.hubUrl(tc.name));
    std::vector<std::optional<std::string>> closes;
    c->onClosed([&](const auto& e) { closes.push_back(e); });
    ASSERT_EQ(run(c->start()), std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return fake.openCount(tc.name) == 1; }));
    tc.end(fake, *c);
    ASSERT_TRUE(pumpUntil([&] { return !closes.empty(); }));
    // A connection can end twice over, for example by a close message and then by the closing of
    // its socket. The wait gives a second report time to come in before the count is checked.
    pumpFor(30ms);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
    EXPECT_FALSE(c->connectionId().has_value());
    EXPECT_EQ(closes[0].has_value(), tc.withError) << closes[0].value_or("");
    if (tc.withError) {
      EXPECT_NE(closes[0]->find(tc.errorPart), std::string::npos) << *closes[0];
    }
    EXPECT_TRUE(pumpUntil([&] { return fake.openCount(tc.name) == 0; }));
    // The same connection starts again.
    ASSERT_EQ(run(c->start()), std::nullopt);
    EXPECT_EQ(c->state(), HubConnectionState::Connected);
    EXPECT_EQ(run(c->stop()), std::nullopt);
  }
}

TEST_F(HubClient, StartAndAddressChangeNeedADisconnectedConnection) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  // The address may be changed as long as the connection is not started, and the start below uses
  // the new one.
  c->setBaseUrl(fake.hubUrl("v"));
  EXPECT_EQ(c->baseUrl(), fake.hubUrl("v"));
  ASSERT_EQ(run(c->start()), std::nullopt);
  // The state decides here, not the value: the same empty address is accepted further down, once
  // the connection has stopped.
  EXPECT_THROW(c->setBaseUrl(""), hub::HubError);
  // A second start fails with an error of its own and must not disturb the connection that is up.
  const auto second = run(c->start());
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->find("not in the 'Disconnected' state"), std::string::npos);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);  // the failed start left it alone
  EXPECT_EQ(run(c->stop()), std::nullopt);
  c->setBaseUrl("");
  EXPECT_EQ(c->baseUrl(), "");
  // An empty address may be set but not started: the start fails, and the connection stays
  // Disconnected.
  EXPECT_TRUE(run(c->start()).has_value());
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
}

TEST_F(HubClient, AFailedStartThrowsAndReportsNoClose) {
  // A server that accepts and never answers: the negotiate time-out ends it.
  QTcpServer mute;
  // Port 0 lets the system pick a free port, so tests that run at the same time do not collide.
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  // The sockets are taken over and kept open as children of the server, but nothing is ever
  // written to them. The client sees an accepted connection without an answer, which is not the
  // same as a refused one.
  QObject::connect(&mute, &QTcpServer::newConnection, [&] {
    while (auto* s = mute.nextPendingConnection()) s->setParent(&mute);
  });
  const quint16 deadPort = fakeprinter::closedPort();
  ASSERT_NE(deadPort, 0);

  // Only the mute server meets the short negotiate time-out; the others
  // answer, and a loaded machine may take longer than that to get there.
  struct Case {
    const char* name;
    QString url;
    std::function<void()> arrange;
    const char* errorPart;
    // A row that names no time-out gets these 10 s; only the "no answer" row overrides them, with
    // 200 ms.
    std::chrono::milliseconds negotiateTimeout = 10s;
  };
  const std::vector<Case> cases = {
      {"refused credential", fake.hubUrl("u"),
       [&] { fake.setAuthCheck([](const QByteArray&, const FakeHub::Request&) { return false; }); }, "401"},
      {"upgrade refused", fake.hubUrl("u"),
       [&] {
         // The negotiate passes and only the upgrade is refused, so the start fails one step later
         // than in the row above and the error must name the WebSocket.
         fake.setAuthCheck([](const QByteArray&, const FakeHub::Request& r) { return r.kind != "upgrade"; });
       },
       "WebSocket"},
      {"nothing listening", QStringLiteral("http://127.0.0.1:%1/myhub?key=u").arg(deadPort), [] {},
       "negotiation"},
      {"no answer", QStringLiteral("http://127.0.0.1:%1/myhub?key=u").arg(mute.serverPort()), [] {},
       "within 200 ms", 200ms},
      {"wrong hub path", fake.url() + "/otherhub?key=u", [] {}, "404"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The rows share one fake hub. Without this reset the refusal of an earlier row would stay in
    // force, and "wrong hub path" could meet a 401 instead of its 404.
    fake.setAuthCheck(nullptr);
    tc.arrange();
    hub::HubSettings s;
    s.negotiateTimeout = tc.negotiateTimeout;
    auto c = HubConnection::create(tc.url, s);
    int closes = 0;
    c->onClosed([&](const auto&) { ++closes; });
    QElapsedTimer t;
    t.start();
    // The 15 s are longer than the longest negotiate time-out, so what is seen here is the start's
    // own end and not the waiting giving up.
    const auto error = run(c->start(), 15s);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(tc.errorPart), std::string::npos) << *error;
    // The limit lies below the 10 s default. A row whose server answers, or refuses at once, must
    // therefore fail by that answer; a start that ended only by the default time-out would not
    // pass.
    EXPECT_LT(t.elapsed(), 8000) << "the start did not end by itself";
    EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
    pumpFor(30ms);
    // onClosed belongs to connections that were up. A start that fails reports through its own
    // error alone.
    EXPECT_EQ(closes, 0);
  }
}

TEST_F(HubClient, StopDuringTheStartFailsTheStartWithoutAClose) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int closes = 0;
  c->onClosed([&](const auto&) { ++closes; });
  // spawn() does not wait for the start, so the state right after it is already Connecting. The
  // result is collected in `outcome` while the test goes on to call stop().
  auto outcome = hubtest::spawn(c->start());
  EXPECT_EQ(c->state(), HubConnectionState::Connecting);
  // The stop succeeds and the start it interrupts is the one that fails. Both must end, so the
  // outcome of the start is waited for below.
  EXPECT_EQ(run(c->stop()), std::nullopt);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  ASSERT_TRUE(pumpUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->error.has_value());
  EXPECT_NE(outcome->error->find("stopped"), std::string::npos);
  // A late answer to the interrupted negotiate could still open a socket. The pause gives it the
  // time to do so before the counts are checked.
  pumpFor(50ms);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  EXPECT_EQ(fake.openCount(), 0);
}

TEST_F(HubClient, TheInvocationFilterDropsMessagesBeforeAnyHandler) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  std::vector<std::string> got;
  c->setInvocationFilter([](const std::string& target, const HubArgs& args) {
    // The filter returns true to let a message through. Only a "ReceiveMessage" whose text
    // contains "drop" is held back, so the two pushes below differ in nothing but their text.
    return !(target == "ReceiveMessage" && hub::argumentText(args).find("drop") != std::string::npos);
  });
  c->on("ReceiveMessage", [&](const HubArgs& a) { got.push_back(hub::argumentText(a)); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));
  fake.pushText("ReceiveMessage", "drop me");
  // Sent second, this message also shows that the first has been dealt with: once it has arrived,
  // a missing "drop me" was dropped and is not merely late.
  fake.pushText("ReceiveMessage", "keep me");
  ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
  pumpFor(30ms);
  EXPECT_EQ(got, std::vector<std::string>{"[keep me]"});
}

TEST_F(HubClient, AHubWithoutWebSocketsFailsTheStart) {
  QTcpServer raw;
  ASSERT_TRUE(raw.listen(QHostAddress::LocalHost, 0));
  // A bare TCP server that speaks just enough HTTP for one answer stands in for a hub which offers
  // long polling only.
  QObject::connect(&raw, &QTcpServer::newConnection, [&] {
    while (auto* s = raw.nextPendingConnection()) {
      s->setParent(&raw);
      QObject::connect(s, &QTcpSocket::readyRead, [s] {
        const QByteArray req = s->readAll();
        // Anything but the negotiate POST is cut off, so a client that tried the upgrade all the
        // same would fail with another error than the one expected below.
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

TEST_F(HubClient, ANegotiateRedirectToAnotherOriginIsNotFollowed) {
  // The hub address answers the negotiate with a redirect to another port
  // of 127.0.0.1, another origin: the fake hub there must see nothing.
  QTcpServer redirector;
  ASSERT_TRUE(redirector.listen(QHostAddress::LocalHost, 0));
  int redirected = 0;
  QObject::connect(&redirector, &QTcpServer::newConnection, [&] {
    while (auto* s = redirector.nextPendingConnection()) {
      s->setParent(&redirector);
      QObject::connect(s, &QTcpSocket::readyRead, [&, s] {
        const QByteArray req = s->readAll();
        if (!req.contains("\r\n\r\n")) return;
        const QByteArray target = req.split(' ').value(1);  // path and query as sent
        ++redirected;
        // Status 307 keeps the method, so a client that followed it would repeat its POST at the
        // fake hub, path and query included. That request would then be recorded and fail the last
        // check.
        s->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + fake.url().toUtf8() + target +
                 "\r\nContent-Length: 0\r\n\r\n");
      });
    }
  });
  auto c =
      HubConnection::create(QStringLiteral("http://127.0.0.1:%1/myhub?key=u").arg(redirector.serverPort()));
  c->setAuthorization([] { return QByteArray("basic sess-secret"); });
  const auto error = run(c->start());
  ASSERT_TRUE(error.has_value());
  // This proves that the client did meet the redirect. Without it, an empty request list at the
  // fake hub would show nothing.
  EXPECT_EQ(redirected, 1);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  pumpFor(30ms);
  EXPECT_TRUE(fake.requests().empty())
      << "the credential followed the redirect to " << fake.requests().front().url.toString().toStdString();
}

TEST_F(HubClient, StopSendsTheCloseMessageBeforeItClosesTheSocket) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));
  EXPECT_EQ(run(c->stop()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 0; }));
  // The clock never moved, so no ping went out: the close message is all the client sent on its
  // own before the socket went down.
  ASSERT_EQ(fake.received().size(), 1u);
  EXPECT_EQ(fake.received()[0].key, "u");
  EXPECT_EQ(fake.received()[0].text, R"({"type":7})");
  EXPECT_EQ(fake.knownConnections(), 0u);  // the hub forgot it
}

TEST_F(HubClient, AnInvocationWithAnIdGetsACompletion) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int handled = 0;
  c->on("ReceiveMessage", [&](const HubArgs&) { ++handled; });
  c->on("Throwing", [](const HubArgs&) { throw std::runtime_error("handler bug"); });
  // Unlike an unknown method, "Filtered" is turned away by the filter before any handler is looked
  // at. The hub is owed an answer in both cases.
  c->setInvocationFilter([](const std::string& target, const HubArgs&) { return target != "Filtered"; });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));

  struct Case {
    const char* method;
    std::optional<std::string> id;
    const char* errorPart;  // nullptr: a completion without error
  };
  // The order counts: the completions are compared with the rows by index. The row without an id
  // comes last, so the four completions line up with the first four rows.
  const std::vector<Case> cases = {
      {"ReceiveMessage", "1", nullptr},          {"NoHandler", "2", "Client didn't provide a result."},
      {"Throwing", "3", "handler bug"},          {"Filtered", "4", "Client didn't provide a result."},
      {"ReceiveMessage", std::nullopt, nullptr},  // no id: nothing owed
  };
  for (const auto& tc : cases)
    EXPECT_EQ(fake.push(tc.method, rec::Json::array({"{}"}), std::nullopt, tc.id), 1);
  // A ping after the invocations: once it is in, every completion is too.
  runner.advance(15s);
  // Waiting for four completions would not reveal a fifth. The ping is sent after them on the same
  // socket, so whatever the client had to say is in once it has arrived.
  ASSERT_TRUE(pumpUntil([&] { return fake.pingsReceived() == 1; }));
  // Both "ReceiveMessage" rows reach the handler, with and without an id; the id decides only
  // about the answer.
  EXPECT_EQ(handled, 2);
  ASSERT_EQ(fake.received().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].method);
    const auto m = rec::Json::parse(fake.received()[i].text);
    EXPECT_EQ(m["type"], 3);
    EXPECT_EQ(m["invocationId"], *cases[i].id);
    // Handlers return nothing, so even a handled invocation is completed without a "result" key.
    // Success shows in the absence of "error".
    EXPECT_FALSE(m.contains("result"));
    if (cases[i].errorPart) {
      ASSERT_TRUE(m.contains("error"));
      EXPECT_NE(m["error"].get<std::string>().find(cases[i].errorPart), std::string::npos) << m.dump();
    } else {
      EXPECT_FALSE(m.contains("error")) << m.dump();
    }
  }
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
}

TEST_F(HubClient, ACloseInTheFrameOfTheHandshakeAnswerFailsTheStart) {
  auto c = HubConnection::create(fake.hubUrl("u"));
  int closes = 0;
  c->onClosed([&](const auto&) { ++closes; });
  // Both rounds and the start after them use the same connection object, which shows that a start
  // closed in this way leaves it fit for another.
  for (const std::string closeError : {"", "server going down"}) {
    SCOPED_TRACE(closeError);
    fake.setCloseAtHandshake(closeError);
    // The close travels in the same frame as the handshake answer, so the client reads both in one
    // go. The start must take the close into account before it reports success.
    const auto error = run(c->start());
    ASSERT_TRUE(error.has_value()) << "a start that ended closed was reported as a success";
    if (!closeError.empty()) {
      EXPECT_NE(error->find(closeError), std::string::npos) << *error;
    }
    EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
    EXPECT_FALSE(c->connectionId().has_value());
    pumpFor(30ms);
    EXPECT_EQ(closes, 0);  // a start that failed reports no close
  }
  fake.setCloseAtHandshake(std::nullopt);
  ASSERT_EQ(run(c->start()), std::nullopt);
  EXPECT_EQ(c->state(), HubConnectionState::Connected);
}

// ---------------------------------------------------------------- the fake hub as a real server

TEST_F(HubClient, TheFakeHubNeverAnswersAPingWithAPing) {
  // A client that pings on time but hears nothing from the server closes
  // at its server time-out: the hub's pings keep time of their own.
  auto c = HubConnection::create(fake.hubUrl("u"));
  std::vector<std::optional<std::string>> closes;
  c->onClosed([&](const auto& e) { closes.push_back(e); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount() == 1; }));
  // At 15 s the client pings and hears nothing back; 15 s later the 30 s since the handshake are
  // full. If the hub answered pings, the time-out would have been put off and the connection would
  // still be up.
  runner.advance(15s);
  ASSERT_TRUE(pumpUntil([&] { return fake.pingsReceived() == 1; }));
  pumpFor(50ms);  // room for a wrong answer to come back
  runner.advance(15s);
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_NE(closes[0].value_or("").find("Server timeout"), std::string::npos);
}

TEST_F(HubClient, TheFakeHubDropsAClientThatStaysSilentAndForgetsIt) {
  // This time-out runs in real time, not on the runner's clock, so the hub can lose patience while
  // the client's clock stands still.
  fake.setClientTimeout(300ms);
  auto c = HubConnection::create(fake.hubUrl("quiet"));  // its clock stands still: it never pings
  std::vector<std::optional<std::string>> closes;
  c->onClosed([&](const auto& e) { closes.push_back(e); });
  ASSERT_EQ(run(c->start()), std::nullopt);
  ASSERT_TRUE(pumpUntil([&] { return fake.openCount("quiet") == 1; }));
  ASSERT_TRUE(pumpUntil([&] { return !closes.empty(); }));
  EXPECT_EQ(c->state(), HubConnectionState::Disconnected);
  EXPECT_TRUE(pumpUntil([&] { return fake.knownConnections() == 0; }));

  // A negotiated connection whose socket never comes is forgotten too.
  QNetworkAccessManager nam;
  // The negotiate is sent by hand, without a client, because a HubConnection would go on to open
  // the socket.
  QNetworkRequest req(QUrl(fake.url() + "/myhub/negotiate?key=x&negotiateVersion=1"));
  std::unique_ptr<QNetworkReply> reply(nam.post(req, QByteArray()));
  ASSERT_TRUE(pumpUntil([&] { return reply->isFinished(); }));
  // The hub keeps an entry from the negotiate on, before any socket exists. The test does nothing
  // more with it, so it can only go because the hub drops it.
  EXPECT_EQ(fake.knownConnections(), 1u);
  EXPECT_TRUE(pumpUntil([&] { return fake.knownConnections() == 0; }));
}

TEST_F(HubClient, TheFakeHubAnswersNegotiateInTheVersionAsked) {
  struct Case {
    const char* query;  // what follows "key=x"
    int version;
  };
  // A version above 1 is answered with 1; a missing or unreadable one counts as 0.
  const std::vector<Case> cases = {{"&negotiateVersion=1", 1},
                                   {"&negotiateVersion=0", 0},
                                   {"", 0},
                                   {"&negotiateVersion=7", 1},
                                   {"&negotiateVersion=x", 0}};
  QNetworkAccessManager nam;
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.query);
    QNetworkRequest req(QUrl(fake.url() + "/myhub/negotiate?key=x" + tc.query));
    std::unique_ptr<QNetworkReply> reply(nam.post(req, QByteArray()));
    ASSERT_TRUE(pumpUntil([&] { return reply->isFinished(); }));
    const auto answer = rec::Json::parse(reply->readAll().toStdString());
    EXPECT_EQ(answer["negotiateVersion"], tc.version);
    // The separate token exists from version 1 on. A version 0 answer has the connection id alone,
    // which therefore has to open the socket, as tried below.
    EXPECT_EQ(answer.contains("connectionToken"), tc.version >= 1);
    if (tc.version != 0) continue;
    // Version 0: the connection id opens the socket.
    QWebSocket ws;
    bool up = false;
    QObject::connect(&ws, &QWebSocket::connected, [&] { up = true; });
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/myhub?key=x&id=%2")
                     .arg(fake.port())
                     .arg(QString::fromStdString(answer["connectionId"].get<std::string>()))));
    EXPECT_TRUE(pumpUntil([&] { return up; }));
    // abort() ends the socket at once, without a closing handshake, while the flag that its
    // callback writes to still exists.
    ws.abort();
  }
}

// ---------------------------------------------------------------- message body

TEST(MessagingDataTest, ProcessTypesHaveTheirNumbersAndTextForms) {
  struct Case {
    int number;
    ProcessTypes type;
    const char* text;
  };
  // A sample, not the full table. The number, the enum value and the text are checked against each
  // other, so a shifted entry shows in at least one of the three.
  const std::vector<Case> cases = {
      {0, ProcessTypes::Undefined, "ProcessTypes.Undefined"},
      {1, ProcessTypes::PrintJob, "ProcessTypes.PrintJob"},
      {10, ProcessTypes::AppUpdate, "ProcessTypes.AppUpdate"},
      {12, ProcessTypes::NewAnnouncement, "ProcessTypes.NewAnnouncement"},
      {20, ProcessTypes::PrintLabel, "ProcessTypes.PrintLabel"},
      {25, ProcessTypes::P2PPaymentReloadTransaction, "ProcessTypes.P2PPaymentReloadTransaction"},
      {27, ProcessTypes::OpenDrawer, "ProcessTypes.OpenDrawer"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(processTypeOf(c.number), c.type) << c.number;
    EXPECT_EQ(toNumber(c.type), c.number);
    EXPECT_EQ(toString(c.type), c.text);
  }
  // The numbers have gaps: 10 and 12 exist while 11 does not. A number without an entry must give
  // nullopt rather than a value cast from it.
  for (int none : {-1, 11, 28, 99}) EXPECT_EQ(processTypeOf(none), std::nullopt) << none;
}

TEST(MessagingDataTest, ReadsEachFieldUntilTheFirstError) {
  const auto cases = fixtures::json("hub", "messages.json");
  // An empty fixture would let the loop below pass without having checked anything.
  ASSERT_FALSE(cases.empty());
  // Turns a JSON null in the fixture into an empty optional, so that "no value" and an empty text
  // stay apart in the comparisons.
  auto opt = [](const rec::Json& v) {
    return v.is_null() ? std::optional<std::string>() : std::optional<std::string>(v.get<std::string>());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c["name"].get<std::string>());
    const MessagingData m = rec::read<MessagingData>(c["json"].dump());
    EXPECT_EQ(toString(m.ProcessType), "ProcessTypes." + c["type"].get<std::string>());
    EXPECT_EQ(m.UserGUID, opt(c["user"]));
    EXPECT_EQ(m.CompanyGUID, opt(c["company"]));
    EXPECT_EQ(m.ProcessValue, opt(c["value"]));
    EXPECT_EQ(m.Values, opt(c["values"]));
    EXPECT_EQ(m.sound_id, c["sound"].get<int>());
    // The same body sent the back office's way, as one JSON text argument.
    const MessagingData viaHub = MessagingData::fromArguments({rec::Json(c["json"].dump())});
    EXPECT_EQ(viaHub.toJson(), m.toJson());
  }
}

TEST(MessagingDataTest, WritesEveryKeyInItsOrder) {
  MessagingData m;
  // Only three fields are set. The two other texts must be written as null and not left out, and
  // the 2 of sound_id is the default of the type.
  m.UserGUID = "u";
  m.ProcessType = ProcessTypes::Call;
  m.Values = "{\"a\":1}";
  EXPECT_EQ(
      rec::dump(m.toJson()),
      R"({"UserGUID":"u","CompanyGUID":null,"ProcessType":9,"ProcessValue":null,"Values":"{\"a\":1}","sound_id":2})");
  const MessagingData back = rec::read<MessagingData>(rec::dump(m.toJson()));
  EXPECT_EQ(back.toJson(), m.toJson());
}

TEST(MessagingDataTest, OnlyAJsonTextArgumentDecodes) {
  const std::string body = R"({"ProcessType":2,"Values":"[1]"})";
  EXPECT_EQ(MessagingData::fromArguments({rec::Json(body)}).ProcessType, ProcessTypes::TableStatus);
  // The brackets are those that argumentText puts around the list of arguments; cutting them
  // leaves the JSON text of a single argument.
  EXPECT_EQ(MessagingData::cutArguments("[" + body + "]"), body);
  EXPECT_EQ(MessagingData::cutArguments(R"({"ProcessType":2})"), R"({"ProcessType":2})");  // no "[": whole

  // The first row has the same content as the body that decodes above, but as a parsed object
  // instead of a text. The last one is valid JSON text and still fails, because it holds a list
  // and not an object.
  const std::vector<std::pair<const char*, HubArgs>> bad = {
      {"object instead of JSON text", {rec::Json::parse(body)}},
      {"no argument", {}},
      {"plain text", {rec::Json("hello")}},
      {"two arguments", {rec::Json(body), rec::Json("x")}},
      {"a JSON list", {rec::Json("[1,2]")}},
  };
  for (const auto& [name, args] : bad)
    EXPECT_THROW(MessagingData::fromArguments(args), rec::ReadError) << name;
}

// ---------------------------------------------------------------- the session's connection

namespace {
// Test times are plain seconds as doubles, so that halves such as 0.5 can be added to them.
// SignalRTest::advanceTo goes the opposite way.
double secondsOf(std::chrono::nanoseconds t) {
  return std::chrono::duration<double>(t).count();
}
}  // namespace

// The session's own connection is tested with everything around it replaced: the API is a MiniApi,
// the hub address comes from an environment variable, and the console, the job printer and the
// drawer opener only record. Tests drive time through the runner's clock and read the recorded
// members.
class SignalRTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    ASSERT_TRUE(api.listen());
    // The session outlives the single test, so its address is kept here and given back in
    // TearDown.
    savedApi = session().apiBaseUrl();
    session().setApiBaseUrl(api.url());
    ::setenv("KESTRUN_HUB_URL", fake.url().toStdString().c_str(), 1);
    session().setUser(AuthenticatedUser());
    session().editUser()->user.guid = "user-guid-1";
    session().editUser()->user.companyGuid = "Company-AAA";
    // The role is off by default. Tests that expect print jobs must switch it on before login(),
    // because the queue is fetched as soon as the connection is up.
    session().editUser()->user.isPrintServer = false;
    session().setUserCredentials("sess-9");
    // Drops a connection left from before, so that the first login builds one with the address and
    // credential set above.
    session().resetHubConnection();
    SignalR::setConsole([this](const std::string& line) { console.push_back(line); });
    // Takes the whole batch and finishes at once. Each call adds one entry to `printed`, so its
    // size counts batches and not single jobs.
    PrinterService::installJobPrinter([this](std::vector<PrinterTask> jobs) -> QCoro::Task<void> {
      printed.push_back(std::move(jobs));
      co_return;
    });
    PrinterService::installDrawerOpener([this]() -> QCoro::Task<void> {
      ++drawers;
      co_return;
    });
    jobsAnswer = QByteArray::fromStdString(fixtures::text("hub", "printer_jobs.json"));
    // The queued jobs come from the fixture text; every other path gets an empty success, so calls
    // made on the side do not fail the test.
    api.answer = [this](const hubtest::MiniApi::Hit& h) -> QByteArray {
      if (h.path == "/api/printer/jobs") return jobsAnswer;
      return R"({"result":"[]","valid":[],"id":0,"recordCount":0,"status":200})";
    };
  }
  void TearDown() override {
    if (session().hubBuilt()) {
      auto c = session().hubConnection();
      // The handler goes first, so that a message arriving while the connection stops can no
      // longer start any work.
      c->off("ReceiveMessage");
      (void)run(c->stop());
      // setBaseUrl throws unless the connection is Disconnected, hence the check. The empty
      // address is what ends a reconnect routine that may still be waiting.
      if (c->state() == HubConnectionState::Disconnected) c->setBaseUrl("");
    }
    session().resetHubConnection();
    // The three hooks capture this fixture, so they must be removed before it is destroyed.
    SignalR::setConsole(nullptr);
    PrinterService::installJobPrinter(nullptr);
    PrinterService::installDrawerOpener(nullptr);
    session().setUser(AuthenticatedUser());
    session().editUserCredentials()->clear();
    session().setApiBaseUrl(savedApi);
    ::unsetenv("KESTRUN_HUB_URL");
  }

  // Logs in the hub the way the login does and waits until it is up.
  void login(const std::string& key = "user-guid-1") {
    // CreateConnection does not wait for the start, so both sides are waited for: the hub's count
    // for this key and the client's state. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    SignalR::instance().CreateConnection(key, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return fake.openCount(QString::fromStdString(key)) == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Connected; }));
  }
  // Waits until the reconnect routine sleeps on the runner (no start under
  // way, no resumption pending).
  void settle() {
    // A start under way shows as Connecting, and a waiting routine shows as an entry in the
    // runner. Advancing the clock before both conditions hold could move it before the routine has
    // begun its wait, which would shift every later try.
    ASSERT_TRUE(pumpUntil(
        [&] { return session().hub().state() != HubConnectionState::Connecting && runner.size() > 0; }));
    pumpFor(std::chrono::milliseconds(5));
  }
  void advanceTo(double second) {
    // `second` is a point on the test clock and not a length of time, so the time already passed
    // is taken off.
    runner.advance(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(second) - clock->now()));
  }
  // Lets `seconds` pass with the connection up: one keep-alive interval at a
  // time, each ping answered before the next step.
  void keepAliveFor(int seconds) {
    // Steps are whole intervals, so the time is rounded up to a multiple of 15: 120 s makes eight
    // steps, and 20 s would make two. One big step would pass the server time-out without the
    // client having heard anything.
    for (int s = 0; s < seconds; s += 15) {
      const int pings = fake.pingsReceived();
      advanceTo(secondsOf(clock->now()) + 15);
      ASSERT_TRUE(waitForPingAnswer(pings + 1, posts));
    }
  }
  bool saw(const std::string& prefix) const {
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the rest of the line.
    for (const auto& l : console)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Every start that gets through to the hub begins with one negotiate, so this counts the tries
  // made for a key.
  int negotiates(const QString& key) const {
    int n = 0;
    for (const auto& r : fake.requests("negotiate")) n += r.query("key") == key ? 1 : 0;
    return n;
  }

  hubtest::MiniApi api;
  std::string savedApi;
  QByteArray jobsAnswer;
  std::vector<std::string> console;
  std::vector<std::vector<PrinterTask>> printed;
  int drawers = 0;
};

TEST_F(SignalRTest, LoginConnectsTheUsersKeyWithTheSessionCredential) {
  session().setUserCredentials("sess-9");
  login();
  EXPECT_EQ(session().hub().baseUrl(), fake.url() + "/myhub?key=user-guid-1");
  EXPECT_EQ(session().hub().handlerCount("ReceiveMessage"), 1u);
  // Without a kind, requests() returns the negotiate and the upgrade alike, and both must carry
  // the credential and the key.
  for (const auto& r : fake.requests()) {
    EXPECT_EQ(r.header("Authorization"), "basic sess-9") << r.kind.toStdString();
    EXPECT_EQ(r.query("key"), "user-guid-1");
  }
  EXPECT_EQ(fake.requests("upgrade").size(), 1u);
  // Not the print server: no jobs fetched.
  pumpFor(std::chrono::milliseconds(30));
  EXPECT_EQ(api.count("/api/printer/jobs"), 0);
  // The key has to be percent-encoded: a bare "&" would end the parameter and cut the key down to
  // "a b".
  EXPECT_EQ(SignalR::hubUrl("a b&c"), fake.url() + "/myhub?key=a%20b%26c");
}

TEST_F(SignalRTest, ThePrintServerFetchesTheQueuedJobsAtLoginAndAfterEachReconnection) {
  session().editUser()->user.isPrintServer = true;
  login();
  ASSERT_TRUE(pumpUntil([&] { return printed.size() == 1; }));
  EXPECT_EQ(api.count("/api/printer/jobs"), 1);
  EXPECT_EQ(api.hits[0].method, "POST");
  EXPECT_EQ(api.hits[0].authorization, "basic sess-9");
  ASSERT_EQ(printed[0].size(), 2u);
  EXPECT_EQ(printed[0][0].id, 501);
  EXPECT_EQ(printed[0][0].serviceFee, 12.0);
  EXPECT_EQ(printed[0][1].id, 502);

  fake.dropAll();
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Disconnected; }));
  // The routine must be asleep before the clock moves. Its first try comes 1 s after the close,
  // and a second that passed before the wait began would be lost.
  settle();
  advanceTo(secondsOf(clock->now()) + 1);
  ASSERT_TRUE(pumpUntil([&] { return printed.size() == 2; }));
  EXPECT_TRUE(saw("signalr reconnected. connId: "));
  // The line starts with the id of the current connection, so it cannot stem from the first login,
  // whose connection had another id.
  EXPECT_TRUE(saw(session().hub().connectionId()->toStdString() + " signalr bağlandı"));
  EXPECT_EQ(api.count("/api/printer/jobs"), 2);
}

TEST_F(SignalRTest, PrintMessagesActOnlyOnThePrintServer) {
  struct Case {
    const char* name;
    bool printServer;
    std::string body;
    int jobFetches;  // POSTs of "/api/printer/jobs" the message causes
    int batches;     // job lists handed to the printer
    int drawerPulses;
    bool labelFetch;
  };
  const std::string labels = QString::fromStdString(labels::requestPath("77")).toStdString();
  // The counts leave out what the login itself fetches. An "Order" causes two fetches but a single
  // batch, an "OpenDrawer" one fetch and one pulse, and a label only its own request. Without the
  // print server role the same bodies cause nothing.
  const std::vector<Case> cases = {
      {"print job", true, R"({"ProcessType":1,"ProcessValue":"Order"})", 2, 1, 0, false},
      {"drawer", true, R"({"ProcessType":1,"ProcessValue":"OpenDrawer"})", 1, 0, 1, false},
      {"label", true, R"({"ProcessType":20,"Values":"77"})", 0, 0, 0, true},
      {"other kind", true, R"({"ProcessType":2})", 0, 0, 0, false},
      {"print job, not the print server", false, R"({"ProcessType":1,"ProcessValue":"Order"})", 0, 0, 0,
       false},
      {"label, not the print server", false, R"({"ProcessType":20,"Values":"77"})", 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session().editUser()->user.isPrintServer = c.printServer;
    printed.clear();
    login();
    // A print server prints the queue at login. That batch has to be in before the records are
    // cleared, or it would be counted as an effect of the message.
    ASSERT_TRUE(pumpUntil([&] { return printed.size() == (c.printServer ? 1u : 0u); }));
    api.hits.clear();
    printed.clear();
    drawers = 0;
    console.clear();
    // A page's own handler sees the same message.
    int pageHandler = 0;
    // Counts the arrival of the message itself. For the rows that cause nothing this is the only
    // sign that there was something to ignore.
    session().hub().on("ReceiveMessage", [&](const HubArgs&) { ++pageHandler; });

    fake.pushText("ReceiveMessage", c.body);
    ASSERT_TRUE(pumpUntil([&] { return pageHandler == 1; }));
    // Wait for everything the message causes (the label request too: it
    // must not arrive during the next case).
    pumpUntil(
        [&] {
          // The result of this wait is not checked. If a count never gets there, the expectations
          // below say which one; if it is overshot, the 50 ms after the wait help to show it.
          return api.count("/api/printer/jobs") == c.jobFetches && int(printed.size()) == c.batches &&
                 drawers == c.drawerPulses &&
                 api.count(QString::fromStdString(labels)) == (c.labelFetch ? 1 : 0);
        },
        std::chrono::seconds(10));
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(api.count("/api/printer/jobs"), c.jobFetches);
    EXPECT_EQ(int(printed.size()), c.batches);
    EXPECT_EQ(drawers, c.drawerPulses);
    EXPECT_EQ(api.count(QString::fromStdString(labels)), c.labelFetch ? 1 : 0);
    EXPECT_EQ(saw("yazdırma isteği geldi"), c.jobFetches > 0);
    (void)run(session().hub().stop());
    // Stopping and clearing the address is what a logout does. It keeps the connection of this row
    // from being started again during the next.
    session().hub().setBaseUrl("");
  }
}

TEST_F(SignalRTest, MessagesOfAnotherCompanyReachNoHandler) {
  login();
  std::vector<std::string> got;
  session().hub().on("ReceiveMessage", [&](const HubArgs& a) {
    got.push_back(MessagingData::fromArguments(a).Values.value_or(""));
  });
  session().hub().on("KitchenDisplay", [&](const HubArgs& a) {
    got.push_back(MessagingData::fromArguments(a).Values.value_or(""));
  });
  // The two foreign messages go first and to different methods. When the three later ones have
  // arrived, both must have been dropped, which shows that the filter covers the whole connection
  // and not one method.
  fake.pushText("ReceiveMessage", R"({"CompanyGUID":"Company-BBB","ProcessType":2,"Values":"other"})");
  fake.pushText("KitchenDisplay",
                R"({"CompanyGUID":"Company-BBB","ProcessType":16,"Values":"other kitchen"})");
  // The session's company is "Company-AAA", so this one passes only if the comparison ignores
  // case. A message with an empty company, or with none, is let through as well.
  fake.pushText("ReceiveMessage",
                R"({"CompanyGUID":"company-aaa","ProcessType":2,"Values":"same, other case"})");
  fake.pushText("ReceiveMessage", R"({"CompanyGUID":"","ProcessType":2,"Values":"empty"})");
  fake.pushText("ReceiveMessage", R"({"ProcessType":2,"Values":"none"})");
  ASSERT_TRUE(pumpUntil([&] { return got.size() >= 3; }));
  pumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(got, (std::vector<std::string>{"same, other case", "empty", "none"}));
  EXPECT_TRUE(saw("hub message of another company dropped"));
}

TEST_F(SignalRTest, ReconnectsOnTheScheduleUntilAStartSucceeds) {
  // Seconds after the close at which a start is tried.
  const std::vector<double> schedule = {1, 3, 7, 13, 21, 31, 61, 91};
  struct Case {
    std::size_t acceptAt;  // index in the schedule of the first try the hub accepts
    const char* line;
  };
  // The gaps between tries are 1, 2, 4, 6, 8, 10, 30 and 30 s. The three cases succeed at 1 s, at
  // 21 s and at 91 s; the last lies in the 30 s stage, which reports with a line of its own.
  for (const Case c : {Case{0, "signalr reconnected. connId: "}, Case{4, "signalr reconnected. connId: "},
                       Case{7, "signalr reconnected (loop). connId: "}}) {
    SCOPED_TRACE(c.acceptAt);
    fake.setAuthCheck(nullptr);
    login();
    bool accept = false;
    std::vector<double> tries;
    // Only negotiates are noted, because a try that is accepted sends an upgrade as well and would
    // otherwise count twice.
    fake.setAuthCheck([&](const QByteArray&, const FakeHub::Request& r) {
      if (r.kind == "negotiate") tries.push_back(secondsOf(clock->now()));
      return accept;
    });
    // Cleared after the login, so that every line found later belongs to this close and the tries
    // that follow it.
    console.clear();
    const double closedAt = secondsOf(clock->now());
    fake.dropAll();
    ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Disconnected; }));
    settle();
    EXPECT_TRUE(saw("signalr closed: "));
    for (std::size_t i = 0; i <= c.acceptAt; ++i) {
      const double at = closedAt + schedule[i];
      // Each try is fenced in from both sides. For the third, due at 7 s, there must be two tries
      // at 6.5 s and three at 7 s.
      advanceTo(at - 0.5);
      settle();
      ASSERT_EQ(tries.size(), i) << "a try before " << schedule[i] << " s";
      // Switched over only after the check for an early try, so that all tries before the chosen
      // one are refused.
      accept = i == c.acceptAt;
      advanceTo(at);
      if (accept) {
        ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Connected; }));
      } else {
        settle();
      }
      ASSERT_EQ(tries.size(), i + 1) << "no try at " << schedule[i] << " s";
      EXPECT_DOUBLE_EQ(tries.back(), at);
    }
    ASSERT_TRUE(pumpUntil([&] { return saw(c.line); }));
    // When the first try succeeds, no try has failed and there is no such line to find.
    if (c.acceptAt > 0) {
      EXPECT_TRUE(saw("reconnect try after 0s failed: "));
    }
    EXPECT_EQ(fake.openCount(), 1);
    // The routine is over: no more tries while the connection stays up.
    keepAliveFor(120);
    EXPECT_EQ(tries.size(), c.acceptAt + 1);
    EXPECT_EQ(session().hub().state(), HubConnectionState::Connected);
    (void)run(session().hub().stop());
    session().hub().setBaseUrl("");
    fake.dropAll();
  }
}

TEST_F(SignalRTest, AClearedAddressEndsTheReconnectRoutine) {
  // Seconds after the close at which the logout clears the address: before
  // the first check, between tries, and in the endless stage.
  for (double clearAt : {0.5, 8.0, 40.0}) {
    SCOPED_TRACE(clearAt);
    fake.setAuthCheck(nullptr);
    login();
    int tries = 0;
    // Every request is refused, so the routine can never end by a success. If the tries stop, the
    // cleared address stopped them.
    fake.setAuthCheck([&](const QByteArray&, const FakeHub::Request& r) {
      tries += r.kind == "negotiate" ? 1 : 0;
      return false;
    });
    const double closedAt = secondsOf(clock->now());
    fake.dropAll();
    ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Disconnected; }));
    settle();
    advanceTo(closedAt + clearAt);
    // A try due by now must have finished, or it would be counted after the logout. At 8 s these
    // are the tries at 1, 3 and 7 s.
    settle();
    const int before = tries;
    // Held here so that the connection can still be asked for its address after the session has
    // ended.
    auto c = session().hubConnection();
    EXPECT_EQ(run(session().endSession()), std::nullopt);
    EXPECT_EQ(c->baseUrl(), "");
    // 300 s would have room for several more tries, even at the longest gap of 30 s.
    advanceTo(closedAt + clearAt + 300);
    pumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(tries, before);
    EXPECT_EQ(runner.size(), 0u);  // nothing left waiting
    session().resetHubConnection();
  }
}

TEST_F(SignalRTest, AReplacedConnectionIsNeverStartedByTheOldRoutine) {
  // 0.5 s is before the first try; 40 s lies between the tries at 31 and 61 s, when the routine is
  // in its longest waits.
  for (double replaceAt : {0.5, 40.0}) {
    SCOPED_TRACE(replaceAt);
    fake.setAuthCheck(nullptr);
    login("old-key");
    // Only the old key is refused. The old routine keeps trying up to the new login, and each try
    // it made afterwards would show in the hub's list of requests.
    fake.setAuthCheck(
        [&](const QByteArray&, const FakeHub::Request& r) { return r.query("key") != "old-key"; });
    const double closedAt = secondsOf(clock->now());
    fake.dropAll();
    ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Disconnected; }));
    settle();
    advanceTo(closedAt + replaceAt);
    settle();
    auto old = session().hubConnection();
    // Both counts are taken as a base: this one before the new login, the other right after it.
    // Neither may grow during the 300 s that follow, since the old routine may start neither its
    // own connection nor the new one.
    const int oldTries = negotiates("old-key");
    login("new-key");  // a new login
    ASSERT_NE(session().hubConnection(), old);
    const int newNegotiates = negotiates("new-key");
    keepAliveFor(300);
    EXPECT_EQ(negotiates("old-key"), oldTries);
    EXPECT_EQ(negotiates("new-key"), newNegotiates);  // the old routine leaves the new one alone
    EXPECT_EQ(old->state(), HubConnectionState::Disconnected);
    EXPECT_EQ(session().hub().state(), HubConnectionState::Connected);
    (void)run(session().hub().stop());
    session().hub().setBaseUrl("");
    fake.dropAll();
  }
}

TEST_F(SignalRTest, AStartThatFailsAtLoginIsRetried) {
  // Exactly one negotiate is refused: the login's own start fails, and the next try passes.
  int refusals = 1;
  fake.setAuthCheck([&](const QByteArray&, const FakeHub::Request& r) {
    if (r.kind == "negotiate" && refusals > 0) {
      --refusals;
      return false;
    }
    return true;
  });
  SignalR::instance().CreateConnection("user-guid-1", nullptr);
  ASSERT_TRUE(pumpUntil([&] { return saw("signalr start failed: "); }));
  settle();
  EXPECT_EQ(session().hub().state(), HubConnectionState::Disconnected);
  // A failed login start enters the same routine as a close, so the first retry comes after the
  // same 1 s.
  advanceTo(secondsOf(clock->now()) + 1);
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Connected; }));
  EXPECT_EQ(fake.openCount("user-guid-1"), 1);
  EXPECT_TRUE(saw("signalr reconnected. connId: "));
}

TEST_F(SignalRTest, TheServersTimeOutLeadsToAReconnection) {
  login();
  fake.setSilent(true);
  const double start = secondsOf(clock->now());
  // The way to the time-out takes two steps, so that the ping due at 15 s really goes out and is
  // left without an answer. The close follows at 30 s and the first try at 31 s.
  advanceTo(start + 15);
  ASSERT_TRUE(pumpUntil([&] { return fake.pingsReceived() == 1; }));
  advanceTo(start + 30);
  EXPECT_EQ(session().hub().state(), HubConnectionState::Disconnected);
  EXPECT_TRUE(saw("signalr closed: Server timeout"));
  // The hub has to speak again before the clock reaches that try.
  fake.setSilent(false);
  settle();
  advanceTo(start + 31);
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Connected; }));
  EXPECT_EQ(fake.openCount("user-guid-1"), 1);
}

TEST_F(SignalRTest, PrintsThroughTheSessionsPrintService) {
  // The login puts a new print service in the session; the hub uses the one
  // the session holds when the jobs arrive.
  struct Recording : PrinterService {
    // Points to the test's own list, because the service belongs to the session once it is set and
    // the test reads the ids from outside.
    std::vector<int>* ids;
    explicit Recording(std::vector<int>* out) : ids(out) {}
    QCoro::Task<void> Printer(std::vector<PrinterTask> tasks) override {
      for (const auto& t : tasks) ids->push_back(t.id);
      co_return;
    }
  };
  std::vector<int> ids;
  const auto saved = session().printerService();
  session().setPrinterService(std::make_shared<Recording>(&ids));
  session().editUser()->user.isPrintServer = true;
  login();
  ASSERT_TRUE(pumpUntil([&] { return ids.size() == 2; }));
  EXPECT_EQ(ids, (std::vector<int>{501, 502}));
  EXPECT_TRUE(printed.empty());  // the base service's job printer was not used
  fake.pushText("ReceiveMessage", R"({"ProcessType":1,"ProcessValue":"Bill"})");
  // The two queued jobs came at login and come again with the message, which makes four ids. The
  // service is thus used for later messages too, not only at login.
  ASSERT_TRUE(pumpUntil([&] { return ids.size() == 4; }));
  session().setPrinterService(saved);
}

TEST_F(SignalRTest, ASessionWithoutACompanyGuidReceivesEveryMessage) {
  // Without a company of its own the session has nothing to compare with, so even a message that
  // names one must pass.
  session().editUser()->user.companyGuid = "";
  login();
  std::vector<std::string> got;
  session().hub().on("ReceiveMessage", [&](const HubArgs& a) {
    got.push_back(MessagingData::fromArguments(a).Values.value_or(""));
  });
  fake.pushText("ReceiveMessage", R"({"CompanyGUID":"Company-BBB","ProcessType":2,"Values":"named"})");
  fake.pushText("ReceiveMessage", R"({"ProcessType":2,"Values":"none"})");
  ASSERT_TRUE(pumpUntil([&] { return got.size() >= 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"named", "none"}));
  EXPECT_FALSE(saw("hub message of another company dropped"));
}

TEST_F(SignalRTest, AReconnectionClosedDuringItsHandshakeIsAFailedTry) {
  session().editUser()->user.isPrintServer = true;
  login();
  ASSERT_TRUE(pumpUntil([&] { return printed.size() == 1; }));
  // Taken once the login's batch is printed, so that any further fetch must come from a
  // reconnection.
  const int fetches = api.count("/api/printer/jobs");
  console.clear();
  const double closedAt = secondsOf(clock->now());
  // Set before the connection is dropped, so that the first try is already the one that meets the
  // close.
  fake.setCloseAtHandshake("not now");
  fake.dropAll();
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Disconnected; }));
  settle();
  // The first try (1 s after the close) meets a close in the handshake frame.
  advanceTo(closedAt + 1);
  ASSERT_TRUE(pumpUntil([&] { return saw("reconnect try after 0s failed: "); }));
  settle();
  // The prefix stops before the full stop and so covers both success lines, the plain one and the
  // one marked "(loop)".
  EXPECT_FALSE(saw("signalr reconnected")) << "a closed connection was reported as reconnected";
  EXPECT_EQ(api.count("/api/printer/jobs"), fetches) << "print jobs fetched for a connection that is down";
  EXPECT_EQ(session().hub().state(), HubConnectionState::Disconnected);
  // The routine goes on: the next try, 2 s later, comes up.
  fake.setCloseAtHandshake(std::nullopt);
  // The failed try counts as one step of the schedule: the next is due 2 s later, 3 s after the
  // close.
  advanceTo(closedAt + 3);
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Connected; }));
  ASSERT_TRUE(pumpUntil([&] { return saw("signalr reconnected. connId: "); }));
  for (const auto& l : console) {
    if (l.rfind("signalr reconnected. connId: ", 0) == 0) {
      // A line no longer than its prefix would mean that the success was reported for a connection
      // without an id.
      EXPECT_GT(l.size(), std::string("signalr reconnected. connId: ").size()) << l;
    }
  }
  ASSERT_TRUE(pumpUntil([&] { return api.count("/api/printer/jobs") == fetches + 1; }));

  // At login the same close makes a failed start, which enters the routine.
  (void)run(session().hub().stop());  // as a logout does
  session().hub().setBaseUrl("");
  fake.setCloseAtHandshake("");
  settle();
  console.clear();
  SignalR::instance().CreateConnection("user-guid-2", nullptr);
  ASSERT_TRUE(pumpUntil([&] { return saw("signalr start failed: "); }));
  // The start never succeeded, so there is no close to report; the start's own failure leads into
  // the routine.
  EXPECT_FALSE(saw("signalr closed: "));
  fake.setCloseAtHandshake(std::nullopt);
  settle();
  advanceTo(secondsOf(clock->now()) + 1);
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == HubConnectionState::Connected; }));
}
