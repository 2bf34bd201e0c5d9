/*
 * Sends requests through the REST client to peers on the loopback interface and checks what an
 * answer, a silence or a broken connection becomes in the returned ApiResult. Most tests script an
 * answer on the fixture's fake office, send through RestApiTest::call and compare the result, the
 * recorded request or the overlay counters. Where timing or raw bytes matter, RawPeer, TricklePeer
 * or a custom network access manager takes the fake's place. The limits are static and outlast a
 * test, so a local struct puts them back in its destructor, which also runs when an ASSERT returns
 * early. The last part checks the JSON forms of the envelope and the error report, and the push
 * and location handlers against a recording platform.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "Data/MyHttpOverrides.h"
#include "Data/RestApi.h"
#include "FakeServerFixture.h"
#include "Models/ApiResult.h"
#include "Models/SystemErrorLogs.h"
#include "ScopedManualRunner.h"
#include "Services/MobileServices.h"
#include "platform/PageClosed.h"
#include "platform/TaskRunner.h"

using namespace kestrun::test;
using namespace std::chrono_literals;

namespace {

// Fixed text for an answer with a failing HTTP status. Post, put and patch add a dot and the body,
// so a 400 with body "bad" reads kError + ".bad"; the get and the loopback calls give the text
// alone.
const std::string kError = "Bir Hata oluştu lütfen tekrar deneyiniz";

// Names each client call as a value so that one table can drive them all. A new enumerator needs a
// case in both name() and call(); without one it is reported as "?" and sent as a get.
enum class Op { Post, Get, Put, Patch, ExternalPost, ExternalGet, ExternalPostList };

const char* name(Op op) {
  switch (op) {
    case Op::Post:
      return "post";
    case Op::Get:
      return "get";
    case Op::Put:
      return "put";
    case Op::Patch:
      return "patch";
    case Op::ExternalPost:
      return "externalPost";
    case Op::ExternalGet:
      return "externalget";
    case Op::ExternalPostList:
      return "externalPostList";
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets a
  // compiler that checks enum switches point out a case left out.
  return "?";
}

// Sample record for object and list bodies. BodiesAreTheRecordsJson compares the exact text, such
// as {"name":"Çay","quantity":2}, so the keys and their order matter.
struct Line {
  std::string name;
  int quantity = 0;
  rec::Json toJson() const { return rec::Json{{"name", name}, {"quantity", quantity}}; }
};

// The result is pasted in as raw JSON, so a text needs its own quotes: envelopeText("\"x\"") gives
// "result":"x", while envelopeText("1") gives a number. The status here is the envelope's own,
// apart from the HTTP status that reply() sets.
QByteArray envelopeText(const char* result, int status = 200) {
  return QByteArray("{\"result\":") + result +
         ",\"valid\":[],\"id\":0,\"recordCount\":1,\"status\":" + QByteArray::number(status) + "}";
}

FakeReply reply(int status, QByteArray body, QByteArray contentType = "application/json; charset=utf-8") {
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return r;
}

// Fixture that adds one entry point for all seven operations and one check for the shape of a
// failure the client makes itself.
class RestApiTest : public FakeServerTest {
 protected:
  // Back-office operations take a path; loopback ones the fake's absolute URL.
  QCoro::Task<ApiResult> call(Op op, const std::string& path, QObject* context = nullptr,
                              std::optional<std::string> base = std::nullopt) {
    // Only the loopback operations use this URL. The back-office ones get the bare path and go to
    // the session's API base URL, so a test with its own peer has to call setApiBaseUrl for the
    // first group and pass `base` for the second.
    const std::string url = base.value_or(office->url().toStdString()) + path;
    const rec::Json body{{"id", 7}, {"name", "Çay"}};
    switch (op) {
      case Op::Post:
        // The client object is a temporary that is gone when this statement ends, and the body is
        // a local, while the returned task may still be waiting for its answer. A pending call
        // therefore cannot lean on either of them.
        return RestApi().post(body, path, context);
      case Op::Get:
        return RestApi().get(path, context);
      case Op::Put:
        return RestApi().put(body, path, context);
      case Op::Patch:
        return RestApi().patch(body, path, context);
      case Op::ExternalPost:
        return RestApi().externalPost(body, url, context);
      case Op::ExternalGet:
        return RestApi().externalget(url, context);
      case Op::ExternalPostList:
        return RestApi().externalPostList(std::vector<Line>{{"Çay", 2}, {"Su", 1}}, url, context);
    }
    return RestApi().get(path, context);
  }

  // A failure carries exactly one message with empty key and code, zero id and recordCount, and no
  // result; only the text and the status vary. ASSERT_EQ needs a void function and leaves only
  // this helper, not the calling test; it also keeps valid[0] from being read when the list is
  // empty.
  static void expectFailure(const ApiResult& r, const std::string& value, int status,
                            const std::string& what) {
    ASSERT_EQ(r.valid.size(), 1u) << what;
    EXPECT_EQ(r.valid[0].value, value) << what;
    EXPECT_EQ(r.valid[0].key, "") << what;
    EXPECT_EQ(r.valid[0].code, "") << what;
    EXPECT_EQ(r.status, status) << what;
    EXPECT_EQ(r.id, 0) << what;
    EXPECT_EQ(r.recordCount, 0) << what;
    EXPECT_FALSE(r.result.has_value()) << what;
  }
};

// Covers HTTP answers other than 200. The envelope's status stays 0 for the back-office calls and
// externalget, while externalPost and externalPostList hand the HTTP status on, so 503 comes back
// as 503.
TEST_F(RestApiTest, NonSuccessAnswersGiveTheFixedTextsAndStatuses) {
  login();
  struct Case {
    Op op;
    int http;
    QByteArray body;
    std::string value;
    int status;
  };
  // The dot is added even when the body is empty, so a 404 without a body reads kError + ".". The
  // last row answers 201 with a well-formed envelope and still fails: the envelope is shown as
  // plain body text instead of being decoded.
  const std::vector<Case> cases = {
      {Op::Post, 500, "sunucu hatası X", kError + ".sunucu hatası X", 0},
      {Op::Post, 404, "", kError + ".", 0},
      {Op::Put, 409, "{\"detail\":\"çakışma\"}", kError + ".{\"detail\":\"çakışma\"}", 0},
      {Op::Patch, 400, "bad", kError + ".bad", 0},
      {Op::Get, 500, "sunucu hatası X", kError, 0},
      {Op::Get, 401, "", kError, 0},
      {Op::ExternalPost, 503, "meşgul", kError, 503},
      {Op::ExternalPostList, 500, "x", kError, 500},
      {Op::ExternalGet, 500, "x", kError, 0},
      {Op::Post, 201, envelopeText("1"), kError + "." + envelopeText("1").toStdString(), 0},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(name(c.op)) + " answered " + std::to_string(c.http);
    office->script("/api/fail/here", reply(c.http, c.body));
    ApiResult r = run(call(c.op, "/api/fail/here"));
    expectFailure(r, c.value, c.status, what);
  }
}

// A refusal is told apart from no answer: an envelope with messages and an
// HTTP error of the peer are refusals (the refusing envelope's message kept);
// a gateway's 502-504 and a body that is no envelope leave the outcome
// unknown, as no answer does.
TEST_F(RestApiTest, ARefusalIsToldApartFromNoAnswer) {
  login();
  const QByteArray refusing =
      R"({"result":null,"valid":[{"key":"","value":"Adisyon bulunamadı","code":""}],"id":0,"recordCount":0,"status":400})";
  struct Case {
    Op op;
    int http;
    QByteArray body;
    ApiResult::Ending ending;
    bool refused;
    std::string refusal;
  };
  // The HTTP status decides between rows with the same ending: 500 and 504 are both HttpError, yet
  // only the 500 counts as a refusal. Where the body is a refusing envelope, its own message
  // replaces the fixed text even under HTTP 400 or 404.
  const std::vector<Case> cases = {
      {Op::Post, 200, refusing, ApiResult::Ending::Answered, true, "Adisyon bulunamadı"},
      {Op::Post, 400, refusing, ApiResult::Ending::HttpError, true, "Adisyon bulunamadı"},
      {Op::Post, 500, "sunucu hatası", ApiResult::Ending::HttpError, true, kError + ".sunucu hatası"},
      {Op::Post, 504, "gateway", ApiResult::Ending::HttpError, false, kError + ".gateway"},
      {Op::Post, 200, "<html>", ApiResult::Ending::Unreadable, false, ""},
      {Op::Get, 404, refusing, ApiResult::Ending::HttpError, true, "Adisyon bulunamadı"},
      {Op::ExternalPost, 200, refusing, ApiResult::Ending::Answered, true, "Adisyon bulunamadı"},
      {Op::ExternalPost, 200, "[]", ApiResult::Ending::Unreadable, false, ""},
      {Op::ExternalPost, 400, refusing, ApiResult::Ending::HttpError, true, "Adisyon bulunamadı"},
      {Op::ExternalGet, 500, "sunucu hatası", ApiResult::Ending::HttpError, true, kError},
      {Op::ExternalPostList, 503, "meşgul", ApiResult::Ending::HttpError, false, kError},
  };
  for (const auto& c : cases) {
    const std::string what =
        std::string(name(c.op)) + " answered " + std::to_string(c.http) + " " + c.body.toStdString();
    office->script("/api/refuse/here", reply(c.http, c.body));
    ApiResult r = run(call(c.op, "/api/refuse/here"));
    EXPECT_FALSE(r.ok()) << what;
    EXPECT_EQ(r.ending, c.ending) << what;
    EXPECT_EQ(r.httpStatus, c.http) << what;
    EXPECT_EQ(r.refused(), c.refused) << what;
    // Every row is a failure, and a failure is either a refusal or an unknown outcome, never both.
    // The accepted answer after the loop is the one where both are false.
    EXPECT_EQ(r.outcomeUnknown(), !c.refused) << what;
    // The two unreadable rows leave the text empty because their message is a decoding error,
    // which the next test looks at.
    if (!c.refusal.empty()) {
      EXPECT_EQ(r.refusalText(), c.refusal) << what;
    }
  }
  // An accepted answer is neither.
  office->script("/api/refuse/here", reply(200, envelopeText("1")));
  ApiResult accepted = run(call(Op::Post, "/api/refuse/here"));
  EXPECT_TRUE(accepted.ok());
  EXPECT_FALSE(accepted.refused());
  EXPECT_FALSE(accepted.outcomeUnknown());
}

// All of these come with HTTP 200, so the failure is found while decoding. Seven operations times
// nine bodies make sure that each call goes through the same strict reading.
TEST_F(RestApiTest, AnswersThatDoNotDecodeGiveTheDecodingErrorWithStatusZero) {
  login();
  struct Case {
    QByteArray body;
    std::string mentions;  // a word of the decoding error
  };
  // Types are not converted: "1" is no recordCount, 1.5 is no id and 12 is no message text.
  // recordCount and status must be present, whereas the last two bodies have no id and the error
  // must still name the broken valid entry.
  const std::vector<Case> cases = {
      {"[1,2,3]", "object"},
      {"<html>not json</html>", ""},
      {"", ""},
      {R"({"result":null,"valid":[],"id":0,"status":200})", "recordCount"},
      {R"({"result":null,"valid":[],"id":0,"recordCount":0})", "status"},
      {R"({"result":null,"valid":[],"id":0,"recordCount":"1","status":200})", "recordCount"},
      {R"({"result":null,"valid":[],"id":1.5,"recordCount":0,"status":200})", "id"},
      {R"({"result":null,"valid":[{"key":"k","value":12}],"recordCount":0,"status":200})", "value"},
      {R"({"result":null,"valid":[null],"recordCount":0,"status":200})", "valid"},
  };
  for (Op op :
       {Op::Post, Op::Get, Op::Put, Op::Patch, Op::ExternalPost, Op::ExternalGet, Op::ExternalPostList}) {
    for (const auto& c : cases) {
      const std::string what = std::string(name(op)) + " with body " + c.body.toStdString();
      office->script("/api/decode", reply(200, c.body));
      ApiResult r = run(call(op, "/api/decode"));
      ASSERT_EQ(r.valid.size(), 1u) << what;
      EXPECT_FALSE(r.valid[0].value.empty()) << what;
      // rfind with position 0 matches only at the start, so the result is 0 exactly when the
      // message begins with the fixed text. Anything else means that the decoder's own error is
      // shown.
      EXPECT_NE(r.valid[0].value.rfind(kError, 0), 0u) << "not the generic text: " << what;
      if (!c.mentions.empty()) {
        EXPECT_NE(r.valid[0].value.find(c.mentions), std::string::npos) << what;
      }
      EXPECT_EQ(r.status, 0) << what;
      EXPECT_FALSE(r.result) << what;
    }
  }
}

TEST_F(RestApiTest, NoConnectionGivesTheErrorTextAndHidesTheOverlay) {
  login();
  // A port that refuses: bound for the whole test and never listening (a
  // closed server's port could be taken by another program meanwhile).
  QTcpSocket refusing;
  // Port 0 lets the system pick a free port, which is why localPort() can be read only after the
  // bind.
  ASSERT_TRUE(refusing.bind(QHostAddress::LocalHost, 0));
  const std::string closed = "http://127.0.0.1:" + std::to_string(refusing.localPort());
  session().setApiBaseUrl(closed);
  QObject page;
  struct Case {
    Op op;
    int status;
  };
  // The second number is ApiResult::status, not an HTTP status, since no peer answered.
  // externalPost and externalPostList report 400 here, so it is the NoAnswer ending, not the
  // status, that keeps this from being taken for a refusal.
  for (const auto& c : std::vector<Case>{{Op::Post, 0},
                                         {Op::Get, 0},
                                         {Op::Put, 0},
                                         {Op::Patch, 0},
                                         {Op::ExternalPost, 400},
                                         {Op::ExternalGet, 0},
                                         {Op::ExternalPostList, 400}}) {
    // A fresh recorder for each round makes the counters below belong to one call: shown once
    // because a page was passed, and hidden again when the connection fails.
    overlay = RecordingOverlay();
    ApiResult r = run(call(c.op, "/api/service/update", &page, closed));
    ASSERT_EQ(r.valid.size(), 1u) << name(c.op);
    // The back office's calls say it in the user's words; the platform's
    // English stays in the detail (and the log). The loopback calls keep the
    // platform's text, which their callers put in the user's words.
    const bool backOffice = c.op == Op::Post || c.op == Op::Get || c.op == Op::Put || c.op == Op::Patch;
    const std::string& shown = backOffice ? r.detail : r.valid[0].value;
    EXPECT_NE(shown.find("refused"), std::string::npos) << name(c.op) << ": " << shown;
    if (backOffice) {
      EXPECT_EQ(r.valid[0].value, RestApi::noAnswerText(r.detail)) << name(c.op);
      EXPECT_EQ(r.valid[0].value.find("refused"), std::string::npos)
          << name(c.op) << ": " << r.valid[0].value;
    }
    EXPECT_EQ(r.ending, ApiResult::Ending::NoAnswer) << name(c.op);
    EXPECT_TRUE(r.outcomeUnknown()) << name(c.op);
    EXPECT_FALSE(r.refused()) << name(c.op);
    EXPECT_EQ(r.status, c.status) << name(c.op);
    EXPECT_EQ(overlay.shows, 1) << name(c.op);
    EXPECT_FALSE(overlay.shown) << "the overlay stays after " << name(c.op);
  }
}

TEST_F(RestApiTest, HeadersAndTheCredentialOfEachCall) {
  const std::string session = login("admin");
  // Opens a second session so that the stored credential differs from the one in use. If both were
  // equal, the table could not tell which of them a request carried; ASSERT_NE below guards that.
  const std::string stored = office->openSession("kasa", "1234", 1).toStdString();
  ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", stored));
  ASSERT_NE(session, stored);
  for (const char* path : {"/api/errorlog/add", "/api/users/updatepushid", "/api/users/update_location"})
    office->script(path, FakeBackOffice::ok(nullptr), 0);
  // With 0 as the last argument this one script serves the many calls to the same path below, all
  // of which expect ok().
  office->script("/api/any", FakeBackOffice::ok(nullptr), 0);

  struct Case {
    Op op;
    std::string path;
    std::optional<std::string> authorization;
  };
  // The three reporting paths take the stored credential when sent with post; every other
  // back-office call takes the session's. A nullopt means that the header must be absent
  // altogether, not merely empty.
  const std::vector<Case> cases = {
      {Op::Post, "/api/any", "basic " + session},
      {Op::Get, "/api/any", "basic " + session},
      {Op::Put, "/api/any", "basic " + session},
      {Op::Patch, "/api/any", "basic " + session},
      {Op::Post, "/api/errorlog/add", "basic " + stored},
      {Op::Post, "/api/users/updatepushid", "basic " + stored},
      {Op::Post, "/api/users/update_location", "basic " + stored},
      {Op::Get, "/api/errorlog/get", "basic " + session},  // only post picks the stored one
      {Op::ExternalPost, "/api/any", std::nullopt},
      // Side programs on this machine never see the back-office credential
      // unless the station turned it on (below).
      {Op::ExternalGet, "/api/any", std::nullopt},
      {Op::ExternalPostList, "/api/any", std::nullopt},
  };
  office->script("/api/errorlog/get", FakeBackOffice::ok(nullptr), 0);
  for (const auto& c : cases) {
    const std::string what = std::string(name(c.op)) + " " + c.path;
    // Drops the requests of the round before, so that a size of 1 below stands for this call alone
    // and also shows that it was sent only once.
    office->clearRequests();
    ApiResult r = run(call(c.op, c.path));
    EXPECT_TRUE(r.ok()) << what << ": " << r.firstMessage();
    auto sent = office->requestsTo(QString::fromStdString(c.path));
    ASSERT_EQ(sent.size(), 1u) << what;
    EXPECT_EQ(sent[0].header("Content-type"), "application/json") << what;
    EXPECT_EQ(sent[0].header("Accept"), "application/json") << what;
    if (c.authorization)
      EXPECT_EQ(sent[0].header("Authorization").toStdString(), *c.authorization) << what;
    else
      EXPECT_FALSE(sent[0].hasHeader("Authorization")) << what;
  }

  // A bridge that needs the credential: the station setting gives it to the
  // loopback GETs only.
  ASSERT_TRUE(SettingsStore::instance().setBool(RestApi::kLoopbackAuthorizationSetting, true));
  // externalPost and externalPostList stay in the loop to show that the setting does not reach
  // them, although they go to the same host as externalget.
  for (Op op : {Op::ExternalGet, Op::ExternalPost, Op::ExternalPostList}) {
    office->clearRequests();
    ApiResult r = run(call(op, "/api/any"));
    EXPECT_TRUE(r.ok()) << name(op) << ": " << r.firstMessage();
    auto sent = office->requestsTo("/api/any");
    ASSERT_EQ(sent.size(), 1u) << name(op);
    if (op == Op::ExternalGet)
      EXPECT_EQ(sent[0].header("Authorization").toStdString(), "basic " + session);
    else
      EXPECT_FALSE(sent[0].hasHeader("Authorization")) << name(op);
  }
  ASSERT_TRUE(SettingsStore::instance().setBool(RestApi::kLoopbackAuthorizationSetting, false));
}

// There is a session but no stored credential, and the reporting paths do not fall back on the
// session's. The call returns a blank ApiResult without a message, so a caller sees neither a
// failure text nor an envelope status.
TEST_F(RestApiTest, ReportsWithoutAStoredCredentialAreNotSent) {
  login();
  QObject page;
  for (const char* path : {"/api/errorlog/add", "/api/users/updatepushid", "/api/users/update_location"}) {
    overlay = RecordingOverlay();
    // A page is passed on purpose: with a context a post shows the overlay, so a count of 0 means
    // that the call returned before it got that far.
    ApiResult r = run(RestApi().post(SystemErrorLogs{"trace", std::nullopt, "boom"}.toJson(), path, &page));
    EXPECT_TRUE(r.valid.empty()) << path;
    EXPECT_EQ(r.status, 0) << path;
    EXPECT_EQ(r.id, 0) << path;
    EXPECT_EQ(r.recordCount, 0) << path;
    EXPECT_FALSE(r.result) << path;
    EXPECT_EQ(overlay.shows, 0) << path;
  }
  // A credential stored as an empty text counts as none. The check after the next call covers the
  // loop too, since nothing clears the recorded requests in between.
  ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", ""));
  run(RestApi().post(std::nullopt, "/api/errorlog/add"));
  EXPECT_TRUE(office->requests().empty()) << "a report went out without a stored credential";
}

TEST_F(RestApiTest, BodiesAreTheRecordsJson) {
  login();
  office->script("/api/body", FakeBackOffice::ok(nullptr), 0);
  run(RestApi().post(Line{"Çay", 2}.toJson(), "/api/body"));
  run(RestApi().post(rec::Json(std::vector<Line>{{"a", 1}, {"b", 2}}), "/api/body"));
  // No body is different from a JSON null: nullopt must send zero bytes, not the text "null".
  run(RestApi().post(std::nullopt, "/api/body"));
  run(RestApi().put(std::nullopt, "/api/body"));
  run(RestApi().patch(rec::Json::array({Line{"x", 3}.toJson()}), "/api/body", nullptr));
  run(RestApi().externalPostList(std::vector<Line>{{"Çay", 2}}, office->url().toStdString() + "/api/body",
                                 nullptr));
  auto sent = office->requestsTo("/api/body");
  // The calls ran one after the other, so the index follows their order: 0 and 1 are posts with a
  // record and a list, 2 and 3 the empty post and put, 4 the patch and 5 the loopback list.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].body.toStdString(), R"({"name":"Çay","quantity":2})");
  EXPECT_EQ(sent[1].body.toStdString(), R"([{"name":"a","quantity":1},{"name":"b","quantity":2}])");
  EXPECT_EQ(sent[2].method, "POST");
  EXPECT_TRUE(sent[2].body.isEmpty());
  EXPECT_EQ(sent[3].method, "PUT");
  EXPECT_TRUE(sent[3].body.isEmpty());
  EXPECT_EQ(sent[4].method, "PATCH");
  EXPECT_EQ(sent[4].body.toStdString(), R"([{"name":"x","quantity":3}])");
  EXPECT_EQ(sent[5].body.toStdString(), R"([{"name":"Çay","quantity":2}])");
}

// Without a charset label the body is read as UTF-8, whatever the content type. A label is
// honoured, also when it is quoted or in capitals.
TEST_F(RestApiTest, AnswersWithoutACharsetAreReadAsUtf8) {
  login();
  const QByteArray utf8 =
      QByteArray(R"({"result":"Çay şekerli ığü","valid":[{"key":"","value":"Sipariş alındı","code":""}],)"
                 R"("id":3,"recordCount":1,"status":200})");
  struct Case {
    QByteArray contentType;
    QByteArray body;
  };
  const std::vector<Case> cases = {
      {"application/json", utf8},
      {"application/json; charset=utf-8", utf8},
      {"application/json; charset=\"UTF-8\"", utf8},
      {"text/plain", utf8},
      // The same text in Latin-1 (where it fits) under a Latin-1 label.
      {"application/json; charset=ISO-8859-1",
       QString::fromUtf8(R"({"result":"Çay ü","valid":[{"key":"","value":"Sipariş alındı","code":""}],)"
                         R"("id":3,"recordCount":1,"status":200})")
           .toLatin1()},
  };
  for (const auto& c : cases) {
    office->script("/api/text", reply(200, c.body, c.contentType));
    ApiResult r = run(RestApi().get("/api/text"));
    // toLatin1() has already put a question mark where ş and ı stood, so that loss is in the body
    // itself. Ç and ü exist in Latin-1 as single bytes that are not valid UTF-8, so "Çay ü" comes
    // out right only if the label was followed.
    if (c.contentType.contains("ISO-8859-1")) {
      EXPECT_EQ(r.resultString(), "Çay ü") << c.contentType.toStdString();
      EXPECT_EQ(r.firstMessage(), "Sipari? al?nd?") << "Latin-1 cannot carry ş and ı";
      continue;
    }
    EXPECT_EQ(r.resultString(), "Çay şekerli ığü") << c.contentType.toStdString();
    EXPECT_EQ(r.firstMessage(), "Sipariş alındı") << c.contentType.toStdString();
    EXPECT_EQ(r.id, 3);
  }
  // A failed post shows the body text as it was written.
  office->script("/api/text", reply(400, "Şube kapalı", "text/plain"));
  EXPECT_EQ(run(RestApi().post(std::nullopt, "/api/text")).firstMessage(), kError + ".Şube kapalı");
}

TEST_F(RestApiTest, TheLoopbackCallsEndAfterTwoHundredSecondsTheBackOfficeCallsAreNotHeldToIt) {
  login();
  // Time for the task runner moves only through advance(), so 200 seconds pass at once. The
  // sockets still work in real time, which is why the test also pumps the event loop.
  ScopedManualRunner runner;
  // ASSERT_* leaves the test body at once. Restoring in a destructor keeps a failed check from
  // handing a changed limit to the tests after it.
  struct Restore {
    ~Restore() { RestApi::setExternalTimeout(200s); }
  } restore;
  QObject page;

  for (Op op : {Op::ExternalPost, Op::ExternalGet, Op::ExternalPostList}) {
    overlay = RecordingOverlay();
    FakeReply slow = FakeBackOffice::ok(nullptr);
    slow.delay = 60s;  // never within the test
    office->script("/api/service/update", slow);
    office->clearRequests();
    auto pending = start(call(op, "/api/service/update", &page));
    // Waits until the request has reached the fake before moving time, so that the limit ends a
    // call that is really in flight.
    ASSERT_TRUE(office->waitForRequest("/api/service/update", 10s)) << name(op);
    runner.advance(199s);
    // The condition is never true, so this simply runs the event loop for 30 ms. A call that ended
    // too early would show up as done here.
    pumpUntil([] { return false; }, 30ms);
    EXPECT_FALSE(pending.done()) << name(op) << " ended before 200 s";
    runner.advance(1s);
    ASSERT_TRUE(pumpUntil([&] { return pending.done(); }, 10s)) << name(op) << " did not end at 200 s";
    ApiResult& r = pending.value();
    ASSERT_EQ(r.valid.size(), 1u);
    // The message names the limit that ended the call, which tells this end from a refused or
    // broken connection.
    EXPECT_NE(r.valid[0].value.find("200"), std::string::npos) << r.valid[0].value;
    EXPECT_EQ(r.status, op == Op::ExternalGet ? 0 : 400) << name(op);
    EXPECT_FALSE(overlay.shown) << name(op);
  }

  // A back-office call is not held to the loopback limit: bytes that keep
  // coming keep it going (its own idle limit runs in real time).
  FakeReply late = FakeBackOffice::ok("geç");
  late.delay = 300ms;
  office->script("/api/slow", late);
  auto pending = start(RestApi().get("/api/slow"));
  // Eighteen times the loopback limit passes while the get is waiting. Its answer still arrives
  // after the real 300 ms, so the call has no 200 s timer on this runner.
  runner.advance(3600s);
  ASSERT_TRUE(pumpUntil([&] { return pending.done(); }, 10s));
  EXPECT_EQ(pending.value().resultString(), "geç");
  EXPECT_TRUE(pending.value().ok());

  // A shorter limit set by a test holds the same way.
  RestApi::setExternalTimeout(2s);
  office->script("/api/service/update", [] {
    FakeReply r = FakeBackOffice::ok(nullptr);
    r.delay = 60s;
    return r;
  }());
  auto shortOne =
      start(RestApi().externalPost(rec::Json::object(), office->url().toStdString() + "/api/service/update"));
  ASSERT_TRUE(office->waitForRequest("/api/service/update", 10s));
  runner.advance(2s);
  ASSERT_TRUE(pumpUntil([&] { return shortOne.done(); }, 10s));
  EXPECT_EQ(shortOne.value().status, 400);
}

// A request that never gets an answer; aborted, its reply reports its end
// twice, as an aborted reply may do when the network thread's own report
// arrives after the abort.
class TwiceEndingReply : public QNetworkReply {
 public:
  TwiceEndingReply(const QNetworkRequest& request, QObject* parent) : QNetworkReply(parent) {
    setRequest(request);
    setUrl(request.url());
    // A reply is a QIODevice and has to be open before it can be read; the client is handed one
    // that is open but has no data.
    open(QIODevice::ReadOnly);
  }
  void abort() override {
    // The error and the finished flag are set before any signal goes out, because directly
    // connected slots run inside the emit and may ask for both.
    setError(OperationCanceledError, QStringLiteral("Operation canceled"));
    setFinished(true);
    emit errorOccurred(OperationCanceledError);
    emit finished();
    // By now the first signal has run its slots and ended the call. A handler that is still
    // connected and does not notice this would finish the call again, for instance hide the
    // overlay twice.
    emit finished();
  }

 protected:
  // readData is pure virtual in QIODevice; -1 says that there is nothing to read.
  qint64 readData(char*, qint64) override { return -1; }
};

// In QNetworkAccessManager get, post, put and custom verbs all pass through createRequest, so this
// one override covers every operation. No socket is opened, and the manager owns the reply as its
// child.
class TwiceEndingClient : public QNetworkAccessManager {
 protected:
  QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
    return new TwiceEndingReply(request, this);
  }
};

// Once installed, this hands the calls a client whose replies never finish by themselves, so only
// the time-out can end them.
class TwiceEndingOverrides : public MyHttpOverrides {
 public:
  std::unique_ptr<QNetworkAccessManager> createHttpClient() const override {
    return std::make_unique<TwiceEndingClient>();
  }
};

TEST_F(RestApiTest, AReplyThatReportsItsEndAgainAfterTheTimeOutLeavesTheEndedCallAlone) {
  ScopedManualRunner runner;
  struct Restore {
    // Besides the limit, the installed factory has to go as well, or later tests would never get
    // an answer.
    ~Restore() {
      RestApi::setExternalTimeout(200s);
      MyHttpOverrides::install(nullptr);
    }
  } restore;
  MyHttpOverrides::install(std::make_unique<TwiceEndingOverrides>());
  RestApi::setExternalTimeout(2s);
  QObject page;

  for (Op op : {Op::ExternalPost, Op::ExternalGet, Op::ExternalPostList}) {
    overlay = RecordingOverlay();
    auto pending = start(call(op, "/api/service/update", &page));
    runner.advance(1s);
    ASSERT_FALSE(pending.done()) << name(op);
    // There is no pumping after this step: the time-out, the abort and both signals run inside
    // advance(), so the call must be done when it returns. The first second, checked above, shows
    // that it did not end early.
    runner.advance(1s);  // the time-out aborts the reply, which reports twice
    ASSERT_TRUE(pending.done()) << name(op);
    // A limit of whole seconds is written in seconds, here "(2 sn)"; the back-office tests with
    // 300 ms expect "(300 ms)".
    EXPECT_NE(pending.value().firstMessage().find("(2 sn)"), std::string::npos)
        << pending.value().firstMessage();
    EXPECT_EQ(pending.value().status, op == Op::ExternalGet ? 0 : 400) << name(op);
    EXPECT_EQ(overlay.shows, 1) << name(op);
    EXPECT_EQ(overlay.hides, 1) << name(op);
  }
}

TEST_F(RestApiTest, TheOverlayFollowsThePageContext) {
  login();
  office->script("/api/o", FakeBackOffice::ok(nullptr), 0);
  QObject page;
  struct Case {
    Op op;
    bool withContext;
    int shows;
  };
  // Post, get, put and externalPost show the overlay only when they have a page. Patch,
  // externalget and externalPostList show it without one as well.
  const std::vector<Case> cases = {
      {Op::Post, true, 1},          {Op::Post, false, 0},        {Op::Get, true, 1},
      {Op::Get, false, 0},          {Op::Put, true, 1},          {Op::Put, false, 0},
      {Op::Patch, true, 1},         {Op::Patch, false, 1},       {Op::ExternalPost, true, 1},
      {Op::ExternalPost, false, 0}, {Op::ExternalGet, false, 1}, {Op::ExternalPostList, false, 1},
  };
  for (const auto& c : cases) {
    overlay = RecordingOverlay();
    auto pending = start(call(c.op, "/api/o", c.withContext ? &page : nullptr));
    // Checked right after start() and before the event loop is pumped for the answer, so the
    // overlay has to go up as the call begins.
    EXPECT_EQ(overlay.shown, c.shows == 1) << name(c.op) << " while it runs";
    ASSERT_TRUE(pumpUntil([&] { return pending.done(); }));
    EXPECT_EQ(overlay.shows, c.shows) << name(c.op) << (c.withContext ? " with" : " without") << " context";
    EXPECT_EQ(overlay.hides, c.shows) << name(c.op);
    if (c.withContext && c.shows) {
      EXPECT_EQ(overlay.lastContext, &page);
    }
  }
}

// The first request is answered 200 ms late, so the second one overtakes it. If the answers were
// matched by order instead of by request, the two texts would be swapped.
TEST_F(RestApiTest, ConcurrentCallsEachGetTheirOwnAnswer) {
  login();
  FakeReply slow = FakeBackOffice::ok("yavaş");
  slow.delay = 200ms;
  office->script("/api/a", slow);
  office->script("/api/b", FakeBackOffice::ok("hızlı"));
  auto a = start(RestApi().get("/api/a"));
  auto b = start(RestApi().get("/api/b"));
  ASSERT_TRUE(pumpUntil([&] { return a.done() && b.done(); }));
  EXPECT_EQ(a.value().resultString(), "yavaş");
  EXPECT_EQ(b.value().resultString(), "hızlı");
}

// Putting back the picked caller after a new order is the order's rule
// (new_order_send_test); the client itself keeps it whatever the answer.
TEST_F(RestApiTest, TheClientLeavesThePickedCallerAlone) {
  login();
  struct Case {
    Op op;
    FakeReply answer;
    bool cleared;
  };
  const std::vector<Case> cases = {
      {Op::Post, FakeBackOffice::ok(12), false},
      {Op::Put, FakeBackOffice::ok(12), false},
      {Op::Patch, FakeBackOffice::ok(12), false},
      {Op::Post,
       reply(
           200,
           R"({"result":null,"valid":[{"key":"","value":"Masa kapalı","code":""}],"recordCount":0,"status":400})"),
       false},
      {Op::Post, reply(500, "boom"), false},
      {Op::Get, FakeBackOffice::ok(12), false},
  };
  // The caller is set again before each call, so a loss in one round cannot hide in the next. The
  // rows cover an accepted answer, an HTTP 200 with a refusing envelope and an HTTP 500.
  for (const auto& c : cases) {
    Customers caller;
    caller.id = 5;
    caller.name = "Arayan";
    session().setSelectedCallCustomer(caller);
    office->script("/api/order/new", c.answer);
    run(call(c.op, "/api/order/new"));
    EXPECT_EQ(session().selectedCallCustomer().id, c.cleared ? 0 : 5)
        << name(c.op) << " status " << c.answer.status;
    EXPECT_EQ(session().selectedCallCustomer().name, c.cleared ? "" : "Arayan");
  }
  // Another path leaves the caller alone.
  office->script("/api/order/get", FakeBackOffice::ok(12));
  run(RestApi().post(std::nullopt, "/api/order/get"));
  EXPECT_EQ(session().selectedCallCustomer().id, 5);
  session().setSelectedCallCustomer(Customers());
}

// Connects over TLS to a local server whose certificate signs itself. The get has to end as a
// failure without a result being taken from the peer.
TEST_F(RestApiTest, AServerWithoutATrustedCertificateIsRefused) {
  login();
  QFile certFile(KESTRUN_FIXTURES "/rest/untrusted-selfsigned.crt");
  QFile keyFile(KESTRUN_FIXTURES "/rest/untrusted-selfsigned.key");
  ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
  tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
  QSslServer server;
  // The configuration goes in before listen(), since the server applies it to the connections that
  // come in.
  server.setSslConfiguration(tls);
  bool encrypted = false;
  QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
    while (QTcpSocket* s = server.nextPendingConnection())
      QObject::connect(qobject_cast<QSslSocket*>(s), &QSslSocket::encrypted, [&] { encrypted = true; });
  });
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  session().setApiBaseUrl("https://127.0.0.1:" + std::to_string(server.serverPort()));
  ApiResult r = run(RestApi().get("/api/product/version"));
  ASSERT_EQ(r.valid.size(), 1u);
  // The text must mention SSL; otherwise a refused port or a time-out would pass for a rejected
  // certificate.
  EXPECT_NE(r.valid[0].value.find("SSL"), std::string::npos) << r.valid[0].value;
  EXPECT_FALSE(encrypted) << "the client accepted a certificate that no trust store knows";
}

// A peer on 127.0.0.1 that reads each request's head and then does what the
// test asks: nothing at all, a redirect, or an answer written piece by piece.
class RawPeer : public QObject {
 public:
  // Receives the head without the blank line that ends it. Left unset, the peer reads the request,
  // keeps the connection open and never answers.
  std::function<void(RawPeer&, QTcpSocket*, const QByteArray& head)> onRequest;
  std::vector<QByteArray> heads;
  // Counts payload bytes handed to the socket, without the chunk framing. It can run ahead of what
  // the client has read by as much as the socket buffers hold.
  qint64 bodyBytesSent = 0;

  RawPeer() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        // Moves ownership from the server to the peer, whose base destructor deletes the sockets
        // that are left.
        s->setParent(this);
        // One buffer for each connection, kept alive by the lambda that holds it. A head may
        // arrive in several pieces, so the text is collected until the blank line shows up.
        auto buf = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buf] {
          *buf += s->readAll();
          const int end = buf->indexOf("\r\n\r\n");
          if (end < 0) return;
          const QByteArray head = buf->left(end);
          // A part of the request body that came along with the head is dropped here; the peer
          // acts on the head alone.
          buf->clear();
          heads.push_back(head);
          if (onRequest) onRequest(*this, s, head);
        });
      }
    });
  }
  // Port 0 takes any free port, so url() gives a usable address only after this has returned true.
  bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

  // Streams a chunked body of `total` bytes, one piece after the other as
  // the socket takes them, until the client goes away.
  void stream(QTcpSocket* s, qint64 total, QByteArray piece = QByteArray(64 * 1024, 'x')) {
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    auto next = [this, s, total, piece] {
      // Waits until the socket has passed on everything queued before writing more. Without this
      // the whole total would pile up in memory, and bodyBytesSent would say nothing about how
      // much the client took.
      if (s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() > 0) return;
      if (bodyBytesSent >= total) {
        s->write("0\r\n\r\n");
        return;
      }
      // A chunk is its size in hex, a line end, the data and another line end: the default piece
      // of 65536 bytes is announced as "10000".
      s->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
      bodyBytesSent += piece.size();
    };
    QObject::connect(s, &QTcpSocket::bytesWritten, this, next);
    // Sets the chain going if the head has already left the socket. If it is still queued, this
    // call returns at once and bytesWritten takes over.
    next();
  }

 private:
  QTcpServer server_;
};

// A peer on 127.0.0.1 in a thread of its own that answers each request with
// `body` written one piece every `step`. Its pace does not wait on the
// client's event loop, as a real back office's does not: a busy client
// reads the pieces that came while it was busy before its own timers run.
class TricklePeer {
 public:
  TricklePeer(QByteArray body, std::chrono::milliseconds step) : body_(std::move(body)) {
    // The object moves before anything is invoked on it, so that the functors below run in the new
    // thread and what they create belongs there.
    host_.moveToThread(&thread_);
    thread_.start();
    // The blocking connection holds the constructor until the server listens, so port_ can be read
    // as soon as it returns. The wait would never end if the caller ran in thread_ itself.
    QMetaObject::invokeMethod(
        &host_,
        [this, step] {
          server_ = new QTcpServer(&host_);
          QObject::connect(server_, &QTcpServer::newConnection, server_, [this, step] {
            while (QTcpSocket* s = server_->nextPendingConnection()) answer(s, step);
          });
          if (server_->listen(QHostAddress::LocalHost, 0)) port_ = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
  }
  // The server has to be deleted in the thread it lives in, together with its sockets and their
  // timers. Only then is the loop told to quit, and wait() makes sure that the thread has ended
  // before the QThread member is destroyed.
  ~TricklePeer() {
    QMetaObject::invokeMethod(
        &host_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  // The port stays 0 when listen() fails, which is how the failure gets out of the other thread.
  bool listening() const { return port_ != 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void answer(QTcpSocket* s, std::chrono::milliseconds step) {
    auto head = std::make_shared<QByteArray>();
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, head, step] {
      // Request body bytes that arrive after the head raise readyRead again. Without this return
      // each of them would start another timer and write a second answer over the first.
      if (head->contains("\r\n\r\n")) return;  // answering already
      *head += s->readAll();
      if (!head->contains("\r\n\r\n")) return;
      s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body_.size()) + "\r\n\r\n");
      auto* timer = new QTimer(s);
      auto sent = std::make_shared<qsizetype>(0);
      // The 1 added keeps the piece above zero for bodies shorter than 12 bytes and holds the
      // count to 12 pieces at most. The envelope with "tamam" has 65 bytes: 65 / 12 + 1 = 6, so it
      // goes out in 11 ticks, the last with 5 bytes.
      const qsizetype piece = body_.size() / 12 + 1;
      QObject::connect(timer, &QTimer::timeout, s, [this, s, timer, sent, piece] {
        s->write(body_.mid(*sent, piece));
        *sent += piece;
        if (*sent >= body_.size()) timer->stop();
      });
      timer->start(step);
    });
  }

  // Read in the peer's thread without a lock, which works because it is set once and never
  // changes.
  const QByteArray body_;
  QThread thread_;
  QObject host_;  // lives in thread_
  QTcpServer* server_ = nullptr;
  quint16 port_ = 0;
};

TEST_F(RestApiTest, ABackOfficeThatNeverAnswersEndsTheCallAfterTheTimeOut) {
  login();
  EXPECT_EQ(RestApi::backOfficeTimeout(), 60s);  // the program's limit
  struct Restore {
    ~Restore() { RestApi::setBackOfficeTimeout(60s); }
  } restore;
  RestApi::setBackOfficeTimeout(300ms);

  // Accepts every connection; answers nothing, or only the head and a first
  // piece of the body.
  RawPeer silent;
  ASSERT_TRUE(silent.listen());
  RawPeer stalls;
  ASSERT_TRUE(stalls.listen());
  // Announces 100 bytes and sends 10, so the client has a valid head and part of a body but can
  // never complete the answer.
  stalls.onRequest = [](RawPeer&, QTcpSocket* s, const QByteArray&) {
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"result\":");
  };
  QObject page;
  for (const RawPeer* peer : {&silent, &stalls}) {
    session().setApiBaseUrl(peer->url());
    for (Op op : {Op::Post, Op::Get, Op::Put, Op::Patch}) {
      const std::string what =
          std::string(name(op)) + (peer == &silent ? " to a silent peer" : " to a stalled body");
      overlay = RecordingOverlay();
      // The 10 s here only guard the test against hanging; the call itself should end after the
      // 300 ms set above.
      ApiResult r = run(call(op, "/api/product/version", &page), 10s);
      expectFailure(r, "İstek zaman aşımına uğradı (300 ms)", 0, what);
      EXPECT_EQ(overlay.shows, 1) << what;
      EXPECT_FALSE(overlay.shown) << "the overlay stays after " << what;
    }
  }
  // One head for each of the four operations: a call that timed out is not sent a second time.
  EXPECT_EQ(silent.heads.size(), 4u);

  // The login and the other requests that use the client factory directly
  // end the same way.
  session().setApiBaseUrl(silent.url());
  auto client = RestApi::createHttpClient();
  std::unique_ptr<QNetworkReply> raw(
      client->post(QNetworkRequest(QUrl(QString::fromStdString(silent.url()))), "x"));
  ASSERT_TRUE(pumpUntil([&] { return raw->isFinished(); }, 10s));
  EXPECT_NE(raw->error(), QNetworkReply::NoError);
  // timedOut() tells an end by the client's own limit from other network errors, for code that
  // holds the bare reply and has no ApiResult to look at.
  EXPECT_TRUE(MyHttpOverrides::timedOut(raw.get()));
}

TEST_F(RestApiTest, AnAnswerThatKeepsComingIsNotCutAndTheLoopbackCallsKeepTheirOwnLimit) {
  login();
  struct Restore {
    ~Restore() { RestApi::setBackOfficeTimeout(60s); }
  } restore;
  RestApi::setBackOfficeTimeout(400ms);

  // The time-out counts from the last byte: a body that takes 1.2 s in
  // pieces 100 ms apart arrives whole.
  TricklePeer trickle(envelopeText("\"tamam\""), 100ms);
  ASSERT_TRUE(trickle.listening());
  session().setApiBaseUrl(trickle.url());
  ApiResult r = run(RestApi().get("/api/product/version"), 10s);
  EXPECT_TRUE(r.ok()) << r.firstMessage();
  EXPECT_EQ(r.resultString(), "tamam");

  // A side program's request made with the factory directly (as the fiscal
  // bridge client does) is not held to the back-office limit either: after
  // five times that limit it still waits.
  RawPeer sideProgram;
  ASSERT_TRUE(sideProgram.listen());
  auto client = RestApi::createHttpClient();
  std::unique_ptr<QNetworkReply> waiting(
      client->get(QNetworkRequest(QUrl(QString::fromStdString(sideProgram.url())))));
  ASSERT_TRUE(pumpUntil([&] { return sideProgram.heads.size() == 1; }));
  // Here false is the good result: the reply must still be unfinished when the 2 s are over.
  EXPECT_FALSE(pumpUntil([&] { return waiting->isFinished(); }, 2000ms));
  waiting->abort();

  // A loopback peer may think for longer than the back-office limit.
  FakeReply late = FakeBackOffice::ok("fiş");
  // Three times the back-office limit set above, so the answer would be lost if externalPost were
  // held to it.
  late.delay = 1200ms;
  office->script("/api/service/update", late);
  ApiResult loop =
      run(RestApi().externalPost(rec::Json::object(), office->url().toStdString() + "/api/service/update"));
  EXPECT_TRUE(loop.ok()) << loop.firstMessage();
  EXPECT_EQ(loop.resultString(), "fiş");
}

TEST_F(RestApiTest, APeerThatTricklesBytesIsEndedByTheOverallDeadline) {
  login();
  struct Restore {
    ~Restore() {
      RestApi::setBackOfficeTimeout(60s);
      MyHttpOverrides::setRequestDeadline(2min);
      MyHttpOverrides::setCatalogueDeadline(10min);
    }
  } restore;
  EXPECT_EQ(MyHttpOverrides::requestDeadline(), 2min);
  EXPECT_EQ(MyHttpOverrides::catalogueDeadline(), 10min);
  // The catalogue's lists get the longer deadline, whatever the letter case.
  EXPECT_EQ(MyHttpOverrides::deadlineFor("/api/product/getall"), 10min);
  EXPECT_EQ(MyHttpOverrides::deadlineFor("/api/Category/GetAll"), 10min);
  EXPECT_EQ(MyHttpOverrides::deadlineFor("/api/table/getall"), 2min);
  EXPECT_EQ(MyHttpOverrides::deadlineFor("/api/product/version"), 2min);

  RestApi::setBackOfficeTimeout(300ms);
  MyHttpOverrides::setRequestDeadline(700ms);
  // Three different values, so the number in a message shows which limit ended the call: 300 would
  // be the idle limit, 700 the normal deadline and 1500 the catalogue's.
  MyHttpOverrides::setCatalogueDeadline(1500ms);
  // One byte every 50 ms: the idle limit never ends it, the deadline does.
  RawPeer trickle;
  ASSERT_TRUE(trickle.listen());
  trickle.onRequest = [](RawPeer&, QTcpSocket* s, const QByteArray&) {
    // At one byte every 50 ms the announced 100000 bytes would take about 5000 s, so the body
    // cannot complete before a deadline.
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
    auto* timer = new QTimer(s);
    QObject::connect(timer, &QTimer::timeout, s, [s] { s->write(" "); });
    timer->start(50);
  };
  session().setApiBaseUrl(trickle.url());
  for (Op op : {Op::Post, Op::Get}) {
    ApiResult r = run(call(op, "/api/table/getall", nullptr), 20s);
    expectFailure(r, "İstek zaman aşımına uğradı (700 ms)", 0, name(op));
  }
  ApiResult catalogue = run(RestApi().post(std::nullopt, "/api/product/getall"), 20s);
  // The same peer and pace as in the loop, only the path differs, so the longer time comes from
  // deadlineFor(). As 1500 ms is no whole number of seconds, the text keeps milliseconds.
  expectFailure(catalogue, "İstek zaman aşımına uğradı (1500 ms)", 0, "catalogue");

  // The login and the other requests made with the client factory directly
  // have the deadline too.
  auto client = RestApi::createHttpClient();
  std::unique_ptr<QNetworkReply> raw(
      client->get(QNetworkRequest(QUrl(QString::fromStdString(trickle.url())))));
  ASSERT_TRUE(pumpUntil([&] { return raw->isFinished(); }, 20s));
  EXPECT_TRUE(MyHttpOverrides::timedOut(raw.get()));
  // The idle limit also sets timedOut(); pastDeadline() says that it was the overall deadline.
  EXPECT_TRUE(MyHttpOverrides::pastDeadline(raw.get()));
}

TEST_F(RestApiTest, ACallWithItsOwnLimitEndsThenEvenWhileBytesKeepComing) {
  login();
  EXPECT_EQ(RestApi::backOfficeTimeout(), 60s);
  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  // Declared after the runner and before the driver, so on leaving the driver goes first, then the
  // installed pointer is cleared, and the runner is destroyed last, when nothing refers to it any
  // more.
  struct Restore {
    ~Restore() { TaskRunner::setInstance(nullptr); }
  } restore;
  QtTaskDriver driver(runner);
  // A head at once, then a byte of the body every 50 ms: the idle time-out
  // never passes.
  RawPeer trickle;
  ASSERT_TRUE(trickle.listen());
  trickle.onRequest = [](RawPeer&, QTcpSocket* s, const QByteArray&) {
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
    auto* timer = new QTimer(s);
    QObject::connect(timer, &QTimer::timeout, s, [s] { s->write(" "); });
    timer->start(50);
  };
  RawPeer silent;
  ASSERT_TRUE(silent.listen());
  for (const RawPeer* peer : {&trickle, &silent}) {
    session().setApiBaseUrl(peer->url());
    const std::string what = peer == &silent ? "a silent peer" : "a trickling answer";
    // The limit given to the constructor holds for the calls of this object only; the shared
    // back-office limit stays at 60 s. It has to cover both peers, as only the silent one could
    // ever meet an idle limit.
    ApiResult r = run(RestApi(400ms).post(std::nullopt, "/api/printer/jobs"), 5s);
    expectFailure(r, "İstek zaman aşımına uğradı (400 ms)", 0, what);
  }
}

TEST_F(RestApiTest, AnAnswerPastTheCapEndsWhileItArrives) {
  login();
  // The program's cap, far above the largest catalogue.
  EXPECT_EQ(MyHttpOverrides::kMaxAnswerBytes, 256LL * 1024 * 1024);
  EXPECT_EQ(MyHttpOverrides::maxAnswerBytes(), MyHttpOverrides::kMaxAnswerBytes);

  // A head that announces more than the cap ends the call before any of the
  // body is read (the peer then sends nothing more and keeps the socket).
  RawPeer announces;
  ASSERT_TRUE(announces.listen());
  announces.onRequest = [](RawPeer&, QTcpSocket* s, const QByteArray&) {
    // One byte more than the cap, so the announced length alone has to end the call.
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
             QByteArray::number(MyHttpOverrides::kMaxAnswerBytes + 1) + "\r\n\r\n{");
  };
  QObject page;
  session().setApiBaseUrl(announces.url());
  for (Op op : {Op::Post, Op::Get, Op::ExternalPost}) {
    overlay = RecordingOverlay();
    ApiResult r = run(call(op, "/api/product/all", &page, announces.url()), 10s);
    // externalPost reports 400 and the back-office calls 0, the same split as when no connection
    // can be made.
    expectFailure(r, "Sunucunun cevabı çok büyük (256 MB sınırı aşıldı)", op == Op::ExternalPost ? 400 : 0,
                  name(op));
    EXPECT_FALSE(overlay.shown) << name(op);
  }

  // Without a length, the bytes read count: with the cap lowered to 1 MiB a
  // 128 MiB stream ends soon after the first MiB.
  struct Restore {
    // Placed here because the first half needs the program's own cap; from this point on the cap
    // is lowered.
    ~Restore() { MyHttpOverrides::setMaxAnswerBytes(MyHttpOverrides::kMaxAnswerBytes); }
  } restore;
  MyHttpOverrides::setMaxAnswerBytes(1024 * 1024);
  RawPeer streams;
  ASSERT_TRUE(streams.listen());
  streams.onRequest = [](RawPeer& self, QTcpSocket* s, const QByteArray&) {
    self.stream(s, 128LL * 1024 * 1024);
  };
  session().setApiBaseUrl(streams.url());
  ApiResult r = run(RestApi().get("/api/product/all"), 10s);
  expectFailure(r, "Sunucunun cevabı çok büyük (1 MB sınırı aşıldı)", 0, "stream");
  // Gives the peer another 50 ms to go on writing, so that a connection left open would show in
  // the count.
  pumpUntil([] { return false; }, 50ms);
  // The bound lies well above the 1 MiB cap because bytes waiting in the socket buffers are
  // counted as sent, and well below the 128 MiB that a full read would reach.
  EXPECT_LT(streams.bodyBytesSent, 32LL * 1024 * 1024) << "the answer was read far past the cap";

  // Just under the cap is taken.
  MyHttpOverrides::setMaxAnswerBytes(envelopeText("\"x\"").size());
  session().setApiBaseUrl(office->url().toStdString());
  // This body has exactly the 61 bytes the cap was just set to, so a length equal to the cap is
  // accepted and only a longer one is refused.
  office->script("/api/fits", reply(200, envelopeText("\"x\"")));
  const ApiResult fits = run(RestApi().get("/api/fits"));
  EXPECT_EQ(fits.resultString(), "x") << fits.firstMessage();
}

TEST_F(RestApiTest, AFailureShowsABodyCutToAReadableLength) {
  login();
  const QByteArray huge(4 * 1024 * 1024, 'x');
  office->script("/api/big", reply(500, huge, "text/plain"));
  const ApiResult r = run(RestApi().post(std::nullopt, "/api/big"));
  // 300 characters of the 4 MiB body are kept and an ellipsis marks the cut. The result is
  // otherwise that of any failed post.
  expectFailure(r, kError + "." + std::string(300, 'x') + "…", 0, "4 MB body");

  struct Case {
    std::string body;
    std::string shown;
  };
  std::string turkish;
  // ş takes two bytes in UTF-8, so 301 of them make 602 bytes. The expected text keeps 600 bytes,
  // which is 300 whole characters.
  for (int i = 0; i < 301; ++i) turkish += "ş";
  const std::vector<Case> cases = {
      {"", ""},
      {"kısa", "kısa"},
      {std::string(300, 'a'), std::string(300, 'a')},
      {std::string(301, 'a'), std::string(300, 'a') + "…"},
      // characters, not bytes: no sequence is split
      {turkish, turkish.substr(0, 600) + "…"},
  };
  for (const auto& c : cases) EXPECT_EQ(RestApi::shownBody(c.body), c.shown) << c.body.size() << " bytes";
}

TEST_F(RestApiTest, ARedirectToAnotherOriginIsNotFollowed) {
  const std::string sessionId = login();
  RawPeer elsewhere;
  ASSERT_TRUE(elsewhere.listen());
  RawPeer redirects;
  ASSERT_TRUE(redirects.listen());
  redirects.onRequest = [&](RawPeer&, QTcpSocket* s, const QByteArray&) {
    // A 307 asks the client to repeat the same method and body at the new address. That address
    // differs only in its port, which is enough to make it another origin.
    s->write(QByteArray("HTTP/1.1 307 Temporary Redirect\r\nLocation: ") + elsewhere.url().c_str() +
             "/api/product/version\r\nContent-Length: 0\r\n\r\n");
  };
  session().setApiBaseUrl(redirects.url());
  for (Op op : {Op::Post, Op::Get, Op::Put, Op::Patch, Op::ExternalGet}) {
    ApiResult r = run(call(op, "/api/product/version", nullptr, redirects.url()));
    EXPECT_FALSE(r.ok()) << name(op);
  }
  // Five operations, five requests: each one reached the redirecting peer, so the empty list below
  // is not due to calls that were never sent.
  EXPECT_EQ(redirects.heads.size(), 5u);
  // A redirect that was followed would need a moment to arrive elsewhere; this gives it time to
  // show up.
  pumpUntil([] { return false; }, 50ms);
  EXPECT_TRUE(elsewhere.heads.empty()) << "the credential went to another origin";
}

// What became of a call whose context was destroyed while it waited.
QCoro::Task<std::string> outcomeOf(QCoro::Task<ApiResult> call) {
  // A destroyed context surfaces as an exception at the co_await, not as an ApiResult. Turning
  // both ends into a text lets the table compare them, while any other exception passes through.
  try {
    ApiResult r = co_await std::move(call);
    co_return "answered " + std::to_string(r.id);
  } catch (const ui::PageClosed&) {
    co_return "ended with its page";
  }
}

TEST_F(RestApiTest, ABackOfficeCallEndsWhenItsContextIsDestroyedALoopbackCallRunsOn) {
  login();
  RawPeer peer;
  ASSERT_TRUE(peer.listen());
  session().setApiBaseUrl(peer.url());
  // QPointer turns null when a socket is deleted, so the checks below can ask for its state even
  // after the peer has dropped it.
  std::vector<QPointer<QTcpSocket>> held;
  peer.onRequest = [&held](RawPeer&, QTcpSocket* s, const QByteArray&) { held.push_back(s); };
  // Its id is 0, hence "answered 0" for a call that outlives its context.
  const QByteArray body = envelopeText("[]");
  struct Case {
    Op op;
    bool outlives;  // RestApi().outlivingContext()
    const char* outcome;
  };
  const std::vector<Case> cases = {
      {Op::Post, false, "ended with its page"},
      {Op::Get, false, "ended with its page"},
      {Op::Put, false, "ended with its page"},
      {Op::Patch, false, "ended with its page"},
      {Op::Post, true, "answered 0"},
      // A loopback call's wait ends with its context, but the side program
      // is not cut off: it finishes what it was asked.
      {Op::ExternalGet, false, "ended with its page"},
      {Op::ExternalPost, false, "ended with its page"},
      {Op::ExternalPostList, false, "ended with its page"},
      {Op::ExternalPost, true, "answered 0"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(name(c.op)) + (c.outlives ? " outliving its context" : "");
    held.clear();
    auto* context = new QObject;
    const bool loopback = c.op == Op::ExternalGet || c.op == Op::ExternalPost || c.op == Op::ExternalPostList;
    QCoro::Task<ApiResult> request =
        !c.outlives ? call(c.op, "/api/held", context, peer.url())
        : loopback  ? RestApi().outlivingContext().externalPost(rec::Json::object(), peer.url() + "/api/held",
                                                                context)
                    : RestApi().outlivingContext().post(std::nullopt, "/api/held", context);
    auto outcome = start(outcomeOf(std::move(request)));
    // The request has to be with the peer before the context goes. Otherwise there would be no
    // connection to tell whether it was cut or kept.
    ASSERT_TRUE(pumpUntil([&] { return !held.empty(); })) << what << ": the request never arrived";
    const int overlayHides = overlay.hides;
    delete context;
    QPointer<QTcpSocket> socket = held.front();
    if (std::string(c.outcome) == "ended with its page") {
      ASSERT_TRUE(pumpUntil([&] { return outcome.done(); })) << what << ": the call did not end";
      // Exactly one more hide than before the delete: the overlay comes down although the page
      // that raised it no longer exists.
      EXPECT_EQ(overlay.hides, overlayHides + 1) << what << ": the overlay stayed";
      if (loopback) {
        ASSERT_TRUE(socket && socket->state() == QAbstractSocket::ConnectedState)
            << what << ": the side program was cut off";
        // Its answer still arrives and goes nowhere.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // The loopback request stays in the task runner after its caller has gone, and the count
        // falls to 0 once the late answer has been read.
        EXPECT_TRUE(pumpUntil([&] { return TaskRunner::instance().size() == 0; }))
            << what << ": the answer was not taken";
      } else {
        // For a back-office call the connection itself must close; the peer sees this as a state
        // other than connected or as a socket already deleted.
        EXPECT_TRUE(pumpUntil([&] { return !socket || socket->state() != QAbstractSocket::ConnectedState; }))
            << what << ": the connection stayed open";
      }
    } else {
      QCoreApplication::processEvents();  // where an owned call would end
      ASSERT_FALSE(outcome.done()) << what << ": the call ended with its context";
      ASSERT_TRUE(socket && socket->state() == QAbstractSocket::ConnectedState)
          << what << ": the request was aborted";
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
      ASSERT_TRUE(pumpUntil([&] { return outcome.done(); })) << what << ": no answer came back";
    }
    EXPECT_EQ(outcome.value(), c.outcome) << what;
  }
}

// The result is kept as JSON text with its keys in the order sent, not sorted: z stays before a. A
// missing key, null and the empty text all become nullopt, while false and 12 stay as texts.
TEST(ApiResultTest, TheEnvelopeKeepsResultAsJsonTextInAnswerOrder) {
  struct Case {
    const char* result;  // the JSON of "result", or nullptr for a missing key
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {R"("")", std::nullopt},
      {"null", std::nullopt},
      {nullptr, std::nullopt},
      {R"("1.2.40")", R"("1.2.40")"},
      {R"({"z":1,"a":[true,null,"ş"],"m":{"y":2.5,"b":"x"}})",
       R"({"z":1,"a":[true,null,"ş"],"m":{"y":2.5,"b":"x"}})"},
      {"[3,1,2]", "[3,1,2]"},
      {"12", "12"},
      {"false", "false"},
      {R"("say \"hi\"")", R"("say \"hi\"")"},
  };
  for (const auto& c : cases) {
    // With a null pointer the key is left out altogether, which is a different input from
    // "result":null. No body here has an id, so parsing has to do without it.
    std::string body = std::string("{") +
                       (c.result ? std::string("\"result\":") + c.result + "," : std::string()) +
                       R"("valid":[],"recordCount":0,"status":200})";
    ApiResult r = ApiResult::parse(body);
    EXPECT_EQ(r.result, c.text) << body;
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
  }
  EXPECT_EQ(ApiResult::parse(R"({"result":"1.2.40","recordCount":0,"status":200})").resultString(), "1.2.40");
  // resultString() takes off the quotes of a JSON string and gives nothing for other types, so a
  // number is not turned into "5".
  EXPECT_EQ(ApiResult::parse(R"({"result":5,"recordCount":0,"status":200})").resultString(), std::nullopt);
}

// Parts of a message that are missing or null are read as empty texts, so the third entry,
// {"key":null}, still counts as a message.
TEST(ApiResultTest, ValidationMessagesAndTheWrittenForm) {
  ApiResult r = ApiResult::parse(
      R"({"status":400,"recordCount":0,"id":9,"valid":[{"key":"name","value":"Ad giriniz","code":"E1"},{"value":"İkinci"},{"key":null}],"result":{"b":1}})");
  ASSERT_EQ(r.valid.size(), 3u);
  EXPECT_EQ(r.firstMessage(), "Ad giriniz");
  EXPECT_EQ(r.valid[0].key, "name");
  EXPECT_EQ(r.valid[0].code, "E1");
  EXPECT_EQ(r.valid[1].key, "");
  EXPECT_EQ(r.valid[2].value, "");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.id, 9);
  // On writing, the result goes out as a JSON string that holds JSON: {"b":1} becomes "{\"b\":1}".
  // Missing keys and codes are written as empty texts, and the order of the keys is fixed whatever
  // order came in.
  EXPECT_EQ(
      r.toJson().dump(),
      R"({"result":"{\"b\":1}","valid":[{"key":"name","value":"Ad giriniz","code":"E1"},{"key":"","value":"İkinci","code":""},)"
      R"({"key":"","value":"","code":""}],"id":9,"recordCount":0,"status":400})");
  EXPECT_EQ(
      ApiResult::failure("x", 400).toJson().dump(),
      R"({"result":null,"valid":[{"key":"","value":"x","code":""}],"id":0,"recordCount":0,"status":400})");
}

// The three values land in description, url and parameter. A missing url is written as null
// instead of being left out, and the comparison is on the exact text, so the order of the keys is
// part of the check.
TEST(SystemErrorLogsTest, TheReportIsWrittenInItsKeyOrder) {
  EXPECT_EQ(
      (SystemErrorLogs{"#0 main", std::nullopt, "boom"}.toJson().dump()),
      R"({"companyID":0,"id":0,"description":"#0 main","name":null,"url":null,"code":null,"parameter":"boom"})");
  EXPECT_EQ(
      (SystemErrorLogs{"d", std::string("printer 1"), "job 7"}.toJson().dump()),
      R"({"companyID":0,"id":0,"description":"d","name":null,"url":"printer 1","code":null,"parameter":"job 7"})");
}

// ---- the mobile-only services (inert here; their rules still hold)

class RecordingPlatform : public MobilePlatform {
 public:
  // Stands for a device that can vibrate, so that the vibration count shows the handler's
  // decision.
  bool vibrator = true;
  int vibrations = 0, channels = 0, inits = 0;
  std::vector<std::string> sounds;
  struct Shown {
    int id;
    std::string title, body, channel, payload;
  };
  std::vector<Shown> shown;
  bool hasVibrator() override { return vibrator; }
  void vibrate() override { ++vibrations; }
  void loadSound(const std::string& asset) override { sounds.push_back(asset); }
  void createChannel(const NotificationChannel&) override { ++channels; }
  void initializeNotifications() override { ++inits; }
  void showNotification(int id, const std::string& title, const std::string& body,
                        const NotificationChannel& c, const std::string& payload) override {
    shown.push_back({id, title, body, c.id, payload});
  }
};

// Installs a recorder by its address, so TearDown has to remove it before the member is destroyed.
// The notification service and pushData are shared by the process and are reset on both sides of a
// test.
class MobileServicesTest : public FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    MobilePlatform::install(&platform);
    NotificationService::instance().resetForTest();
    pushData = PushData();
  }
  void TearDown() override {
    MobilePlatform::install(nullptr);
    NotificationService::instance().resetForTest();
    pushData = PushData();
    FakeServerTest::TearDown();
  }
  RecordingPlatform platform;
};

TEST_F(MobileServicesTest, OnlyAPriorityTenMessageSetsThePushDataButEveryAndroidOneIsShown) {
  struct Case {
    rec::Json data;
    bool android;
    bool takesPushData;
  };
  // Only the text "10" counts as the high priority; in the last row the number 10 does not. Sound
  // "3" is loaded as sound/3.mp3. The third row has no Android notification and so shows nothing.
  const std::vector<Case> cases = {
      {{{"apns-priority", "10"}, {"screen", "orders"}, {"value", "42"}, {"sound", "3"}}, true, true},
      {{{"apns-priority", "5"}, {"screen", "orders"}, {"value", "42"}}, true, false},
      {{{"screen", "orders"}, {"value", "42"}}, false, false},
      {{{"apns-priority", 10}, {"screen", "orders"}}, true, false},  // a number is not the text "10"
  };
  for (const auto& c : cases) {
    // Assigns into the same object, so the installed address stays valid while the counters start
    // again from zero.
    platform = RecordingPlatform();
    // A marker value: if "before" is still there after the handler ran, the message left the push
    // data alone.
    pushData = PushData{"before", "b"};
    RemoteMessage m;
    m.data = c.data;
    if (c.android) m.notification = RemoteMessage::Notification{"Yeni sipariş", "Masa 4", true};
    PushNotificationsManager::_firebaseMessagingBackgroundHandler(m);
    if (c.takesPushData) {
      EXPECT_EQ(pushData.screen, "orders");
      EXPECT_EQ(pushData.value, "42");
      EXPECT_EQ(platform.vibrations, 1);
      EXPECT_EQ(platform.sounds, std::vector<std::string>{"sound/3.mp3"});
    } else {
      EXPECT_EQ(pushData.screen, "before") << c.data.dump();
      EXPECT_EQ(platform.vibrations, 0) << c.data.dump();
      EXPECT_TRUE(platform.sounds.empty()) << c.data.dump();
    }
    ASSERT_EQ(platform.shown.size(), c.android ? 1u : 0u) << c.data.dump();
    if (c.android) {
      EXPECT_EQ(platform.shown[0].title, "Yeni sipariş");
      EXPECT_EQ(platform.shown[0].channel, "high_importance_channel");
      // The notification carries the whole data map as its payload, compared as parsed JSON so
      // that spacing does not matter.
      EXPECT_EQ(rec::Json::parse(platform.shown[0].payload), c.data);
    }
  }
  // Notifications are set up once per process.
  EXPECT_EQ(platform.channels + platform.inits, 0) << "set up by the first message already";
  // The counters above belong to the last round's fresh recorder. Their 0 together with this flag
  // shows that the set-up ran in an earlier round and was not repeated.
  EXPECT_TRUE(NotificationService::instance().isSetUp());
}

TEST_F(MobileServicesTest, TheInertPlatformNeitherVibratesNorShows) {
  // Takes out the recorder that SetUp installed; current() still has to return a usable object,
  // which the calls below rely on.
  MobilePlatform::install(nullptr);
  RemoteMessage m;
  m.data = {{"apns-priority", "10"}, {"screen", "s"}, {"value", "v"}};
  m.notification = RemoteMessage::Notification{"t", "b", true};
  PushNotificationsManager::_firebaseMessagingBackgroundHandler(m);
  EXPECT_FALSE(MobilePlatform::current().hasVibrator());
  std::string error;
  // Without a position the call returns an empty value and puts the reason into the error
  // argument.
  EXPECT_FALSE(MobilePlatform::current().currentPosition(rec::Json::object(), error));
  EXPECT_FALSE(error.empty());
  // A message whose screen is not a text is refused, and pushData stays.
  pushData = PushData{"kept", ""};
  // The priority is still "10", so this message would set the push data. The read error has to
  // come before anything is written, otherwise a half-read message would replace "kept".
  m.data["screen"] = 7;
  EXPECT_THROW(PushNotificationsManager::_firebaseMessagingBackgroundHandler(m), rec::ReadError);
  EXPECT_EQ(pushData.screen, "kept");
  EXPECT_EQ((PushData{"a", "b"}.toJson().dump()), R"({"screen":"a","value":"b"})");
}

TEST_F(MobileServicesTest, ALocationEventSendsExactlyOneReport) {
  const std::string sid = login();
  // The location report goes out with the stored credential, and without one it would not be sent
  // at all.
  ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", sid));
  backgroundGeolocationHeadlessTask(
      {"location",
       {{"coords", {{"latitude", 41.01}, {"longitude", 28.97}, {"accuracy", 5.0}, {"speed", 1.5}}}}});
  for (const char* other : {"boot", "terminate", "geofence", "http", "motionchange"})
    backgroundGeolocationHeadlessTask({other, rec::Json::object()});
  // The headless task hands back nothing to wait on here, so its request is awaited at the fake.
  ASSERT_TRUE(office->waitForRequest("/api/users/update_location", 10s));
  // Once the first report is in, this leaves 100 ms for a second one to appear before the requests
  // are counted.
  pumpUntil([] { return false; }, 100ms);
  auto sent = office->requestsTo("/api/users/update_location");
  ASSERT_EQ(sent.size(), 1u);
  // The report is flat and puts speed before accuracy, unlike the event, and 5.0 stays a decimal
  // number in the text.
  EXPECT_EQ(sent[0].body.toStdString(), R"({"latitude":41.01,"longitude":28.97,"speed":1.5,"accuracy":5.0})");
  EXPECT_EQ(sent[0].header("Authorization").toStdString(), "basic " + sid);
  EXPECT_EQ(office->requests().size(), 1u) << "no other event sends anything";
}

}  // namespace
