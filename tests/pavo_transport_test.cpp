// The payment terminal's intent transport and the relay through the back
// office: request and result contract, the result envelope, what the wait
// ignores, the desktop channel, console lines, relay bodies and refusals.
#include <gtest/gtest.h>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "Data/Cashier.h"
#include "Data/CashierActions.h"
#include "FakePavoTerminal.h"
#include "FakeServerFixture.h"
#include "Models/AuthenticatedUser.h"
#include "Models/MessagingData.h"
#include "PavoTestSupport.h"
#include "Session/Startup.h"
#include "platform/hub/HubConnection.h"
#include "routes_pavo.h"

using kestrun::test::pumpUntil;
using kestrun::test::run;
using kestrun::test::start;
using Json = rec::Json;
using namespace pavotest;

namespace {

// Adds nothing to PavoFixture; the name only groups these tests. A test runs a client coroutine to
// its end with run(), or leaves it pending with start() and feeds the terminal by hand until
// pumpUntil() sees the state it needs. Outcomes are then read from three recorders: the intents
// the terminal was sent, the requests the office got, and the notices and dialogs on the screen.
// The envelope and holder tests call plain functions on values, so they use TEST without the
// fixture.
class PavoTransportTest : public PavoFixture {};

// ---- envelope --------------------------------------------------------------------------------

TEST(PavoEnvelope, ReadsCodesMessagesAndData) {
  struct Case {
    // Shown by SCOPED_TRACE, so a failing row can be told from the others.
    const char* name;
    // nullopt stands for a result without extras, which is a separate input from an empty object
    // even though both must read as no answer.
    std::optional<Json> extras;
    int code;
    std::string message;
    std::string unvan;
  };
  // A missing or empty map is no answer, but one key is enough to make it an answer, even when its
  // value is null: {"Message": null} reads as ErrorCode -1 with empty texts, and -1 is the success
  // code. Null therefore keeps a field's default, while a value of the wrong kind is an error (see
  // the next test).
  const std::vector<Case> cases = {
      {"no extras is no answer", std::nullopt, BaseResponse<turmob_result_data>::kNoAnswerCode,
       BaseResponse<turmob_result_data>::kNoAnswerText, ""},
      {"an empty map is no answer", Json::object(), BaseResponse<turmob_result_data>::kNoAnswerCode,
       BaseResponse<turmob_result_data>::kNoAnswerText, ""},
      {"absent keys keep the defaults", Json{{"Message", nullptr}}, -1, "", ""},
      {"Data \"null\" gives the defaults", Json{{"ErrorCode", -1}, {"Data", "null"}}, -1, "", ""},
      {"HasError true with -1 is a success", Json{{"ErrorCode", -1}, {"HasError", true}}, -1, "", ""},
      {"HasError null counts as false", Json{{"ErrorCode", 5}, {"HasError", nullptr}, {"Message", "x"}}, 5,
       "x", ""},
      {"Data is read", Json{{"ErrorCode", -1}, {"Data", R"({"TurmobInfo":{"unvan":"ACME","vkn":"1"}})"}}, -1,
       "", "ACME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = BaseResponse<turmob_result_data>::fromExtras(c.extras);
    EXPECT_EQ(r.ErrorCode, c.code);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(r.Data.unvan, c.unvan);
    // Success hangs on the code alone: the row with HasError true and -1 must still be ok().
    EXPECT_EQ(r.ok(), c.code == -1);
  }
}

TEST(PavoEnvelope, ValuesOfAnotherKindFailTheRead) {
  // Nothing is converted: "2" is not read as 2 and 1.5 is not cut to 1. Data has to be a string
  // whose text parses to an object, so a bare object fails, and so does "[1,2]", which is valid
  // JSON of the wrong shape. The last row fails two levels down, which shows that the inner record
  // is read just as strictly.
  const std::vector<Json> bad = {
      Json{{"ErrorCode", "2"}},
      Json{{"ErrorCode", 1.5}},
      Json{{"Message", 3}},
      Json{{"HasError", "true"}},
      Json{{"Data", Json::object()}},  // an object, not its text
      Json{{"Data", "[1,2]"}},
      Json{{"Data", "not json"}},
      Json{{"Data", R"({"TurmobInfo":{"unvan":7}})"}},
  };
  for (const auto& extras : bad) {
    SCOPED_TRACE(extras.dump());
    EXPECT_THROW(BaseResponse<turmob_result_data>::fromExtras(extras), rec::ReadError);
  }
}

// ---- request and result ------------------------------------------------------------------------

TEST_F(PavoTransportTest, RequestIntentCarriesOneTextExtraForTheApplication) {
  // The empty first argument is left out of the payload, not sent as an empty Tckn; the check on
  // payload(0) below sees Vkn alone.
  auto r = run(client().turmob("", "1234567890"));
  EXPECT_TRUE(r.ok());
  auto r2 = run(client().PerformBatchEod(true));
  EXPECT_TRUE(r2.ok());
  // Has to be an ASSERT, since the lines below index into sent().
  ASSERT_EQ(terminal.sent().size(), 2u);
  const Intent& lookup = terminal.sent()[0];
  EXPECT_EQ(lookup.action, "pavopay.intent.action.get.turmob.info");
  EXPECT_EQ(lookup.flags, 268435456);
  EXPECT_EQ(lookup.type, "application/json");
  EXPECT_EQ(lookup.package, pavo::kPaymentApplication);
  ASSERT_TRUE(lookup.extras);
  EXPECT_EQ(lookup.extras->size(), 1u);
  EXPECT_EQ(terminal.extraKey(0), "TurmobInput");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(terminal.payload(0), (Json{{"Vkn", "1234567890"}}));
  EXPECT_EQ(terminal.extraKey(1), "Sale");
  // Compares the dumped text, so key order and the explicit "useSummary":false are part of the
  // contract too.
  EXPECT_EQ(terminal.payload(1).dump(), R"({"AdditionalInfo":{"print":true,"useSummary":false}})");
}

TEST_F(PavoTransportTest, WaitIgnoresEmptyEventsOwnActionAndOtherResults) {
  // Silenced, the terminal gives no answer of its own to this action, so the test decides what
  // arrives and in which order.
  terminal.silence(pavo::kGetTurmobInfo);
  pavo_app2app c = client();
  auto task = start(c.turmob("12345678901", ""));
  // Events are pushed only once the request is out; pushed earlier, they would say nothing about
  // what a running wait ignores.
  ASSERT_TRUE(pumpUntil([&] { return terminal.sent().size() == 1; }));
  EXPECT_EQ(terminal.payload(0), (Json{{"Tckn", "12345678901"}}));
  terminal.pushEmpty();
  // The request's own action without the ".result" suffix. The next event has the suffix but
  // belongs to a sale. Their error codes 1 and 2 differ from the real answer's -1, so a wrongly
  // taken event would also show in the value.
  terminal.pushIntent(Intent{pavo::kGetTurmobInfo, 0, "", "", Json{{"ErrorCode", 1}}});
  terminal.pushIntent(Intent{std::string(pavo::kStartSale) + ".result", 0, "", "", Json{{"ErrorCode", 2}}});
  // Lets the queued events run; otherwise the task could look pending just because nothing had
  // been handled yet.
  QCoreApplication::processEvents();
  EXPECT_FALSE(task.done());
  terminal.pushIntent(Intent{std::string(pavo::kGetTurmobInfo) + ".result", 0, "", "",
                             Json{{"ErrorCode", -1}, {"Data", R"({"TurmobInfo":{"ad":"Ayşe"}})"}}});
  ASSERT_TRUE(pumpUntil([&] { return task.done(); }));
  EXPECT_EQ(task.value().Data.ad, "Ayşe");
  EXPECT_EQ(terminal.listenerCount(), 0u) << "the listening ends with the wait";
  // A later result for the same action reaches nobody.
  terminal.pushIntent(
      Intent{std::string(pavo::kGetTurmobInfo) + ".result", 0, "", "", Json{{"ErrorCode", 3}}});
}

TEST_F(PavoTransportTest, StreamErrorEndsTheWaitWithThatError) {
  terminal.silence(pavo::kPerformBatchEod);
  // errorOf turns the failure into its text, so the task ends with a value that can be compared
  // instead of throwing here.
  auto task = start(errorOf(client().PerformBatchEod(false)));
  ASSERT_TRUE(pumpUntil([&] { return terminal.sent().size() == 1; }));
  terminal.pushError("stream closed");
  ASSERT_TRUE(pumpUntil([&] { return task.done(); }));
  EXPECT_EQ(task.value(), "stream closed");
  EXPECT_EQ(terminal.listenerCount(), 0u);
}

TEST_F(PavoTransportTest, DesktopChannelSaysNotAvailableAtOnce) {
  DesktopIntentChannel desktop;
  EXPECT_FALSE(desktop.available());
  // Built by hand because the channel under test must take the place of the fake terminal. The
  // session is the holder's, the one that does talk to the device.
  std::string error = run(errorOf(pavo_app2app(holderSession(), &screen, &desktop).PerformBatchEod(true)));
  EXPECT_EQ(error, DesktopIntentChannel::kUnavailableText);
  EXPECT_EQ(desktop.listenerCount(), 0u) << "no wait is left open";
  // The refusal comes back only as the error; showing it is left to the caller.
  EXPECT_TRUE(screen.dialogs.empty());
}

TEST_F(PavoTransportTest, ConsoleLinesCarryActionAndSizesNotPersonalData) {
  std::vector<std::string> lines;
  // The callback holds a reference to the local lines, so it must be removed before this test
  // returns.
  startup::setConsole([&](const std::string& l) { lines.push_back(l); });
  // Personal data travels both ways: the number in the request and the name in the answer. The two
  // console lines, one for each direction, must hold neither.
  terminal.answer(
      pavo::kGetTurmobInfo,
      FakePavoTerminal::result(-1, "", Json{{"TurmobInfo", {{"ad", "Mehmet"}, {"soyad", "Yılmaz"}}}}));
  run(client().turmob("98765432109", ""));
  // Comes before the ASSERT below, which returns early on failure and would otherwise leave the
  // console pointing at a dead local.
  startup::setConsole({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("pavopay.intent.action.get.turmob.info"), std::string::npos);
  EXPECT_NE(lines[0].find("bytes"), std::string::npos);
  EXPECT_NE(lines[1].find("Received intent"), std::string::npos);
  for (const auto& l : lines) {
    EXPECT_EQ(l.find("98765432109"), std::string::npos) << l;
    EXPECT_EQ(l.find("Mehmet"), std::string::npos) << l;
  }
}

// ---- relay ---------------------------------------------------------------------------------------

TEST_F(PavoTransportTest, PaymentRequestIsPutAndTheNoticeFollowsAnAcceptedRelay) {
  TableInfo info = relayedPayment(4711, 1, 50.0);
  ApiResult r = run(nonHolderClient().communication("payment_request", info));
  EXPECT_TRUE(r.ok());
  auto puts = office->requestsTo("/api/payment/payment_request/p2p_communication");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  const Json body = puts[0].json();
  // Equality with toJson() alone would still pass if a key were renamed in toJson() itself; the
  // single checks that follow pin the key names the office receives.
  EXPECT_EQ(body, info.toJson());
  EXPECT_EQ(body["paymentProcessType"], "payment");
  EXPECT_EQ(body["paymentAmount"], 50.0);
  EXPECT_EQ(body["cashRegisterUserGuid"], kHolderGuid);
  EXPECT_EQ(body["cashRegisterDemandingUserGuid"], kRequesterGuid);
  EXPECT_TRUE(office->requestsTo("/api/Cashier/pay").empty())
      << "nothing is recorded on the requesting terminal";
  EXPECT_EQ(screen.notices, (std::vector<std::string>{"4711 NOLU SATIŞ YAZARKASADA BAŞLATILDI."}));
  EXPECT_TRUE(screen.dialogs.empty());
}

TEST_F(PavoTransportTest, RefusedRelayShowsItsFirstValueAndNoNotice) {
  // The HTTP status is 200 and the refusal sits inside the envelope, so ok() must be judged by the
  // body, not by the transport.
  office->script("/api/payment/payment_request/p2p_communication",
                 FakeReply{200, FakeBackOffice::envelope(nullptr, {"Kasa kullanıcısı çevrimdışı"}, 0, 400)});
  TableInfo info = relayedPayment(0, 1, 50.0);
  ApiResult r = run(nonHolderClient().communication("payment_request", info));
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(screen.notices.empty());
  ASSERT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.dialogs[0].first, "Kasa kullanıcısı çevrimdışı");
}

TEST_F(PavoTransportTest, CheckIdZeroStillNamesItsSale) {
  // Zero is a check id like any other here: the notice reads "0 NOLU SATIŞ" and is neither dropped
  // nor left without its number.
  run(nonHolderClient().communication("payment_request", relayedPayment(0, 2, 10.0)));
  EXPECT_EQ(screen.notices, (std::vector<std::string>{"0 NOLU SATIŞ YAZARKASADA BAŞLATILDI."}));
}

TEST_F(PavoTransportTest, OtherKindsPutTheTableInfoUnderTheirName) {
  TableInfo info = relayedPayment(12, 1, 5.0);
  for (const char* kind :
       {"invoice_cancel", "payment_transaction_reload", "z_report", "payment_reload", "payment_close"}) {
    SCOPED_TRACE(kind);
    // Clears the log for each kind, so the count of one below belongs to this round only.
    office->clearRequests();
    EXPECT_TRUE(run(client().communication(kind, info)).ok());
    auto puts = office->requestsTo(QString("/api/payment/%1/p2p_communication").arg(kind));
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json(), info.toJson());
  }
  // Notices are not cleared in the loop, so this one check covers all five kinds.
  EXPECT_TRUE(screen.notices.empty()) << "only a payment request shows the notice";
}

TEST_F(PavoTransportTest, MessageGoesToTheRequesterOnlyWhenNamedByAGuid) {
  routes->acceptMessagesFor(kRequesterGuid);
  TableInfo info = relayedPayment(1, 1, 1.0);
  EXPECT_TRUE(run(client().communication("message", info, "Kart okunamadı")).ok());
  ASSERT_TRUE(office->waitForRequest(
      QString("/api/instantmessaging/%1/sent_message").arg(QString::fromStdString(kRequesterGuid))));
  auto sent = office->requestsTo(
      QString("/api/instantmessaging/%1/sent_message").arg(QString::fromStdString(kRequesterGuid)));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  // The body holds the message text alone, with nothing from the table info.
  EXPECT_EQ(sent[0].json().dump(), R"({"message":"Kart okunamadı"})");

  office->clearRequests();
  // The GUID becomes a segment of the request path, so anything but the plain form is refused:
  // empty, a relative path, a text of the right 36 characters that ends in a slash, the braced
  // form, and a valid GUID with more path behind it.
  for (const char* bad :
       {"", "../../api/Cashier/deletepayment?x=", "a1000000-0000-4000-8000-00000000000/",
        "{a1000000-0000-4000-8000-000000000003}", "a1000000-0000-4000-8000-000000000003/x"}) {
    SCOPED_TRACE(bad);
    info.cashRegisterDemandingUserGuid = bad;
    EXPECT_FALSE(run(client().communication("message", info, "x")).ok());
  }
  // Gives a late request 300 ms to turn up before the log is taken as empty.
  EXPECT_FALSE(office->waitForRequest("/api/instantmessaging", std::chrono::milliseconds(300)));
  std::string seen;
  for (const FakeRequest& r : office->requests())
    seen += r.method.toStdString() + " " + r.path.toStdString() + "; ";
  EXPECT_TRUE(office->requests().empty())
      << "a message without a valid requester GUID is dropped, got: " << seen;
}

TEST_F(PavoTransportTest, UnknownKindIsNotSent) {
  // The kind is also put into the path, so a name outside the known ones is refused before any
  // request goes out.
  EXPECT_FALSE(run(client().communication("../Cashier/pay", relayedPayment(1, 1, 1.0))).ok());
  EXPECT_TRUE(office->requests().empty());
}

TEST_F(PavoTransportTest, RelayReachesTheHoldersHubAndNotOthers) {
  auto holder = connectHub(kHolderGuid);
  auto other = connectHub(kOtherGuid);
  std::vector<MessagingData> holderGot;
  int otherGot = 0;
  // Both handlers are set before the hubs start, so no message can arrive unhandled.
  holder->on("ReceiveMessage",
             [&](const hub::HubArgs& a) { holderGot.push_back(MessagingData::fromArguments(a)); });
  other->on("ReceiveMessage", [&](const hub::HubArgs&) { ++otherGot; });
  ASSERT_TRUE(startHub(holder, kHolderGuid));
  ASSERT_TRUE(startHub(other, kOtherGuid));
  TableInfo info = relayedPayment(77, 1, 50.0);
  run(nonHolderClient().communication("payment_request", info));
  // The holder's message is the signal that the relay has gone through; only then does a count of
  // zero at the other hub mean something.
  ASSERT_TRUE(pumpUntil([&] { return !holderGot.empty(); }));
  EXPECT_EQ(holderGot[0].ProcessType, ProcessTypes::P2PPaymentRequest);
  // Values carries the table info as JSON text; when it is absent, the empty string stands in for
  // it.
  TableInfo got = rec::read<TableInfo>(holderGot[0].Values.value_or(""));
  EXPECT_EQ(got.toJson(), info.toJson());
  EXPECT_TRUE(pavo::acceptsRelayedRequest(holderGot[0].ProcessType, got, holderSession()));
  EXPECT_EQ(otherGot, 0);
  ASSERT_EQ(routes->relays.size(), 1u);
  // The office logs the relay as 21 and the holder reads it as P2PPaymentRequest, so the number
  // and the enum value have to stay matched.
  EXPECT_EQ(routes->relays[0].processType, 21);
  // Two hubs are connected but one delivery is counted, which confirms from the sending side that
  // the relay was addressed and not broadcast.
  EXPECT_EQ(routes->relays[0].delivered, 1);
  // The handlers refer to locals of this test, so the hubs are stopped before those go out of
  // scope.
  run(stopped(holder->stop()));
  run(stopped(other->stop()));
}

// ---- holder rule ---------------------------------------------------------------------------------

TEST(PavoHolderRule, RelayedRequestsAreTakenOnlyByTheNamedHolder) {
  PavoSession holder = holderSession();
  PavoSession notHolder = holder;
  notHolder.userGuid = kRequesterGuid;
  PavoSession wired = holder;
  // Only the connection type changes; user and holder GUID still match, so a refusal can come from
  // nothing else.
  wired.cashRegister.connectionType = "";
  PavoSession unnamed = holder;  // a register without a holder GUID makes nobody its holder
  unnamed.userGuid = "";
  unnamed.cashRegister.userGuid = "";

  TableInfo mine;
  mine.cashRegisterUserGuid = kHolderGuid;
  TableInfo other;
  other.cashRegisterUserGuid = kOtherGuid;

  struct Case {
    const char* name;
    ProcessTypes type;
    const TableInfo& info;
    const PavoSession& session;
    bool accepted;
  };
  // Payment, cancel and recall need both a session that holds the register and a request that
  // names this holder. A z report needs only the first: with the same pair of other and holder the
  // payment is refused and the z report accepted. P2PPaymentReload is refused even when everything
  // matches.
  const std::vector<Case> cases = {
      {"payment for me", ProcessTypes::P2PPaymentRequest, mine, holder, true},
      {"cancel for me", ProcessTypes::P2PInvoiceCancel, mine, holder, true},
      {"recall for me", ProcessTypes::P2PPaymentReloadTransaction, mine, holder, true},
      {"payment for another holder", ProcessTypes::P2PPaymentRequest, other, holder, false},
      {"cancel for another holder", ProcessTypes::P2PInvoiceCancel, other, holder, false},
      {"payment on a terminal that holds nothing", ProcessTypes::P2PPaymentRequest, mine, notHolder, false},
      {"payment on a wired register", ProcessTypes::P2PPaymentRequest, mine, wired, false},
      {"z report at the holder", ProcessTypes::P2PZReport, other, holder, true},
      {"z report elsewhere", ProcessTypes::P2PZReport, mine, notHolder, false},
      {"z report on a wired register", ProcessTypes::P2PZReport, mine, wired, false},
      {"empty GUIDs hold nothing", ProcessTypes::P2PPaymentRequest, TableInfo{}, unnamed, false},
      {"a reload is no request", ProcessTypes::P2PPaymentReload, mine, holder, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pavo::acceptsRelayedRequest(c.type, c.info, c.session), c.accepted);
  }
  EXPECT_TRUE(holder.holdsRegister());
  EXPECT_FALSE(notHolder.holdsRegister());
  EXPECT_FALSE(unnamed.holdsRegister());
}

}  // namespace

namespace {

// The same GUID in upper and lower case is the same holder everywhere: the
// page that accepts a relayed request, the road that decides whether this
// terminal talks to the device, the local-request rule and the cashier
// actions. A relay that one rule accepts and another refuses would go back to
// the holder itself, again and again.
TEST(PavoGuidRule, EveryHolderCheckIgnoresLetterCase) {
  // Both GUIDs contain letters, since one made of digits alone would pass without any case
  // folding.
  const std::string upper = "A1B2C3D4-0000-4000-8000-00000000ABCD";
  const std::string lower = "a1b2c3d4-0000-4000-8000-00000000abcd";
  EXPECT_TRUE(guid::same(upper, lower));
  // Two empty GUIDs count as the same here, so a holder check needs sameNonEmpty, or a register
  // without a holder would belong to a user without a GUID.
  EXPECT_TRUE(guid::same("", ""));
  EXPECT_FALSE(guid::same(upper, lower.substr(1)));
  EXPECT_FALSE(guid::same("a1b2", "a1b3"));
  EXPECT_FALSE(guid::sameNonEmpty("", ""));

  PavoSession s = pavotest::holderSession();
  s.userGuid = upper;
  s.cashRegister.userGuid = lower;
  EXPECT_TRUE(s.holdsRegister());
  TableInfo relayed;
  relayed.cashRegisterUserGuid = lower;
  // Holder and requester are the same person, written in the other case than the session's user,
  // so the local rule has to fold case as well.
  relayed.cashRegisterDemandingUserGuid = lower;
  EXPECT_TRUE(s.isLocal(relayed));
  EXPECT_TRUE(pavo::acceptsRelayedRequest(ProcessTypes::P2PPaymentRequest, relayed, s));
  EXPECT_TRUE(CashierActions::holdsTerminal(s.cashRegister, upper));

  AuthenticatedUser user;
  user.user.guid = upper;
  user.cashRegister = s.cashRegister;
  user.cashRegister.id = 9;
  // isRelayedForMe gets no process type as an argument, unlike acceptsRelayedRequest, so the kind
  // has to be in the table info.
  relayed.paymentProcessType = "payment";
  // The page accepts exactly the requests the road then runs on the device.
  EXPECT_EQ(Cashier::isRelayedForMe(relayed, user), PavoSession::of(user, "").holdsRegister());
  // The comparison above would also hold if both sides were false; this pins them to true.
  EXPECT_TRUE(Cashier::isRelayedForMe(relayed, user));
  EXPECT_TRUE(Cashier::acceptsRelayedZReport(user));
}

}  // namespace
