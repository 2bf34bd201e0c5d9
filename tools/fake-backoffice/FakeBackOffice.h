// A fake of the back office for tests and for the demo run: the REST API on
// 127.0.0.1 with the back office's answer envelope
//   {"result": ..., "valid": [...], "id": 0, "recordCount": n, "status": 200}
// sent as "Content-Type: application/json; charset=utf-8".
//
// - Seed: a folder of JSON files (see seed/make_seed.py) loaded into memory;
//   routes read and change that state.
// - Routes: a table of handlers keyed by method and path; paths match without
//   regard to case and without the query. Adding one is a call to route().
// - Login: POST "/api/Auth/Authenticate" (form: UserName, Password, CompanyID,
//   VersionNumber, DeviceTypeID) answers the session record with a new
//   session id. Every other route, unless registered as open, wants
//   "Authorization: basic <session id>" of a live session and answers 401
//   otherwise.
// - Request log: every request (method, path, query, headers, body), in
//   arrival order.
// - Scripts: per-test answers (status, body, content type, delay, dropped
//   connection) that take the place of a route for the next n requests.
// - Hub: one FakeHub on its own port, which admits only the credentials of
//   live sessions ("Authorization: basic <session id>").
//
// Test tool only: single thread, no TLS, loopback only.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "FakeHub.h"
#include "SeedData.h"

class FakeHttpServer;

struct FakeRequest {
  QByteArray method;  // "GET", "POST", ...
  QString path;       // as sent, without the query
  QUrlQuery query;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // A header's value (name without regard to case); empty when missing.
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  // The body as JSON (null when it is not JSON).
  rec::Json json() const;
  // The body as a form (application/x-www-form-urlencoded).
  QUrlQuery form() const;
};

struct FakeReply {
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/json; charset=utf-8";
  std::chrono::milliseconds delay{0};
  // Close the connection without an answer.
  bool drop = false;
};

// A live session of the fake.
struct FakeSession {
  QString sessionId;
  int userId = 0;
  int companyId = 0;
  QString companyGuid;
  QString userGuid;
};

class FakeBackOffice : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<FakeReply(const FakeRequest&, const FakeSession*)>;

  // The seed folder of the demo restaurant in the source tree.
  static QString defaultSeedDir();

  // Throws std::runtime_error when the seed cannot be read.
  explicit FakeBackOffice(const QString& seedDir = defaultSeedDir(), QObject* parent = nullptr);
  ~FakeBackOffice() override;

  // Listens on `address`:`port` for REST and on `hubPort` for the hub (0:
  // any free port). False when either cannot listen.
  bool start(quint16 port = 0, quint16 hubPort = 0, const QHostAddress& address = QHostAddress::LocalHost);
  quint16 port() const { return port_; }
  // "http://127.0.0.1:<port>"
  QString url() const;
  // The hub and its address ("http://127.0.0.1:<hub port>").
  FakeHub& hub() { return *hub_; }
  QString hubUrl() const { return hub_->url(); }

  // ---- routes
  // `method` "*" takes every method. Open routes need no session. A route
  // set's route may replace one of the office's own defaults; a second route
  // set answering the same method and path is a mistake (one would silently
  // take the other's requests): it throws std::logic_error, so a demo or a
  // test that wires two of them together fails at start-up.
  void route(const QByteArray& method, const QString& path, Handler handler, bool open = false);
  // A test's own answer in place of whatever answers the path now.
  void replaceRoute(const QByteArray& method, const QString& path, Handler handler, bool open = false);
  // A route for every path that starts with `prefix` (an id at the end of the
  // path); used when no route matches the whole path.
  void routePrefix(const QByteArray& method, const QString& prefix, Handler handler);

  // ---- scripted answers
  // The next `times` requests to `path` (any method when `method` is empty)
  // get `reply` instead of the route's answer; times 0 means every request
  // until clearScripts(). Scripts of one path are used in the order given.
  void script(const QString& path, FakeReply reply, int times = 1, const QByteArray& method = {});
  void clearScripts();

  // ---- request log
  const std::vector<FakeRequest>& requests() const { return log_; }
  std::vector<FakeRequest> requestsTo(const QString& path) const;
  void clearRequests() { log_.clear(); }
  // Runs the event loop until a request to `path` has arrived (or the time
  // is up); true when one has.
  bool waitForRequest(const QString& path, std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // ---- sessions
  // Opens a session for a seed user as the login route does (tests that need
  // a live credential without a login request). Empty when the user is
  // unknown or the password wrong.
  QString openSession(const QString& userName, const QString& password, int companyId);
  void closeSession(const QString& sessionId);
  const FakeSession* session(const QString& sessionId) const;
  // Whether an "Authorization" value ("basic <id>") names a live session;
  // gives the session's company GUID. The hub uses it for its connections.
  bool isLiveSession(const QByteArray& authorization, QString* companyGuid = nullptr) const;

  // ---- envelope helpers for handlers
  // 200 with `result` (any JSON value) and recordCount (the list's length
  // for a list, else 0, unless given).
  static FakeReply ok(const rec::Json& result, std::optional<int> recordCount = std::nullopt);
  // The same with `result` already written as JSON text.
  static FakeReply okText(const std::string& result, int recordCount = 0);
  // An answer with validation messages, HTTP `status` and envelope status.
  static FakeReply invalid(const QString& message, int status = 400);
  static QByteArray envelope(const rec::Json& result, const std::vector<QString>& messages, int recordCount,
                             int status);

  SeedData& seed() { return seed_; }
  const SeedData& seed() const { return seed_; }
  // The company's branches: the seed's branch and a second one ("Kadıköy"),
  // as "/api/branch/getall" answers them.
  rec::Json branches() const;

  // Makes the catalogue answer (/api/product/getall) once, now, and serves
  // those bytes from then on instead of writing seed().products for every
  // answer (a large catalogue costs seconds to write). A later change of
  // seed().products needs another call.
  void prepareCatalogue();

 Q_SIGNALS:
  void requestLogged(const QString& path);

 private:
  friend class FakeHttpServer;
  void handle(FakeRequest request, std::function<void(const FakeReply&)> respond);
  void addDefaultRoutes();
  rec::Json sessionRecord(const SeedUser& user, const QString& sessionId, bool withServants);
  QString newSessionId();

  struct Route {
    QByteArray method;
    Handler handler;
    bool open = false;
    bool builtIn = false;  // one of the office's defaults: a route set may replace it
  };
  bool addingDefaults_ = false;
  struct Script {
    QByteArray method;
    FakeReply reply;
    int remaining = 1;  // 0: forever
  };

  SeedData seed_;
  std::optional<QByteArray> preparedCatalogue_;
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<FakeHub> hub_;
  quint16 port_ = 0;
  std::map<QString, std::vector<Route>> routes_;         // key: lower-case path
  std::map<QString, std::vector<Script>> scripts_;       // key: lower-case path
  std::vector<std::pair<QString, Route>> prefixRoutes_;  // lower-case prefix
  std::vector<FakeRequest> log_;
  std::map<QString, FakeSession> sessions_;
  quint64 sessionCounter_ = 0;
};
