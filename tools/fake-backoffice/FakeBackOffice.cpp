/*
 * Serves the back office's REST answers from memory and lends its list of live sessions to a hub
 * on a second port. A request is copied out of the HTTP server into a FakeRequest and given to
 * handle(), which logs it and then looks for an answer in a fixed order: scripts, exact routes,
 * prefix routes. The reply travels back through a callback, at once or after a delay. Routes and
 * scripts are stored under lower-case paths, so handle() lowers the request's path once and
 * searches with that. Sessions opened here decide both which routes answer and which hub clients
 * are let in.
 */
#include "FakeBackOffice.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

// ---------------------------------------------------------------- server

class FakeHttpServer final : public QAbstractHttpServer {
 public:
  explicit FakeHttpServer(FakeBackOffice* owner) : owner_(owner) {}

 protected:
  // Copies what it needs out of the request, since a delayed answer runs after this call has
  // returned. The responder sits in a shared_ptr because it can only be moved, while std::function
  // needs a copyable callable.
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    FakeRequest r;
    r.method = methodName(request.method());
    r.path = request.url().path();
    r.query = request.query();
    r.headers = request.headers();
    r.body = request.body();
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    // Turns null when the socket is destroyed, so an answer that comes late finds out that there
    // is nobody left to write to.
    QPointer<QTcpSocket> guard(socket);
    owner_->handle(std::move(r), [responder, guard](const FakeReply& reply) {
      if (!guard || !guard->isOpen()) return;  // the client went away
      if (reply.drop) {
        guard->abort();
        return;
      }
      responder->write(reply.body, {{"Content-Type", reply.contentType}},
                       static_cast<QHttpServerResponder::StatusCode>(reply.status));
    });
    return true;
  }

  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
  }

 private:
  static QByteArray methodName(QHttpServerRequest::Method m) {
    using M = QHttpServerRequest::Method;
    switch (m) {
      case M::Get:
        return "GET";
      case M::Put:
        return "PUT";
      case M::Delete:
        return "DELETE";
      case M::Post:
        return "POST";
      case M::Head:
        return "HEAD";
      case M::Options:
        return "OPTIONS";
      case M::Patch:
        return "PATCH";
      case M::Connect:
        return "CONNECT";
      case M::Trace:
        return "TRACE";
      default:
        return "UNKNOWN";
    }
  }

  FakeBackOffice* owner_;
};

// --------------------------------------------------------------- request

QByteArray FakeRequest::header(const QByteArray& name) const {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

bool FakeRequest::hasHeader(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

rec::Json FakeRequest::json() const {
  rec::Json j = rec::Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  return j.is_discarded() ? rec::Json() : j;
}

QUrlQuery FakeRequest::form() const {
  // '+' stands for a blank in a form body.
  QByteArray b = body;
  // Done on the still encoded bytes, so an escaped plus is not touched: "a+b%2Bc" becomes "a
  // b%2Bc".
  b.replace('+', ' ');
  return QUrlQuery(QString::fromUtf8(b));
}

// ------------------------------------------------------------ back office

QString FakeBackOffice::defaultSeedDir() {
  return QStringLiteral(FAKE_BACKOFFICE_SEED_DIR);
}

FakeBackOffice::FakeBackOffice(const QString& seedDir, QObject* parent)
    : QObject(parent),
      seed_(SeedData::load(seedDir)),
      server_(std::make_unique<FakeHttpServer>(this)),
      hub_(std::make_unique<FakeHub>()) {
  // What is added while this flag is set is marked as built in, which is what lets route() replace
  // it later without throwing.
  addingDefaults_ = true;
  addDefaultRoutes();
  addingDefaults_ = false;
  // The hub admits the credentials of live sessions only.
  hub_->setAuthCheck([this](const QByteArray& authorization, const FakeHub::Request&) {
    return isLiveSession(authorization);
  });
}

// Defined here, where FakeHttpServer is a complete type; the unique_ptr in the header could not
// delete it otherwise.
FakeBackOffice::~FakeBackOffice() = default;

bool FakeBackOffice::start(quint16 port, quint16 hubPort, const QHostAddress& address) {
  port_ = server_->listen(address, port);
  return port_ != 0 && hub_->listen(address, hubPort);
}

QString FakeBackOffice::url() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

// Only routes with the same method string compete: "GET" and "*" can stand side by side on one
// path. Example: a default GET is replaced by the first set's GET, which is no longer built in, so
// a second set's GET on that path throws. The method is compared as written, so it has to be in
// upper case like the names from methodName.
void FakeBackOffice::route(const QByteArray& method, const QString& path, Handler handler, bool open) {
  auto& list = routes_[path.toLower()];
  for (const Route& r : list)
    if (r.method == method && !r.builtIn && !addingDefaults_)
      throw std::logic_error("two route sets answer " + method.toStdString() + " " + path.toStdString());
  std::erase_if(list, [&](const Route& r) { return r.method == method; });
  list.push_back(Route{method, std::move(handler), open, addingDefaults_});
}

// Does not throw over a clash, but the new route does not count as built in, so a later route()
// for the same method and path does throw.
void FakeBackOffice::replaceRoute(const QByteArray& method, const QString& path, Handler handler, bool open) {
  auto& list = routes_[path.toLower()];
  std::erase_if(list, [&](const Route& r) { return r.method == method; });
  list.push_back(Route{method, std::move(handler), open, false});
}

// Not checked for duplicates: when several prefixes fit, handle() takes the one added last, not
// the longest. These routes need a session.
void FakeBackOffice::routePrefix(const QByteArray& method, const QString& prefix, Handler handler) {
  prefixRoutes_.emplace_back(prefix.toLower(), Route{method, std::move(handler), false});
}

void FakeBackOffice::script(const QString& path, FakeReply reply, int times, const QByteArray& method) {
  scripts_[path.toLower()].push_back(Script{method.toUpper(), std::move(reply), times});
}

void FakeBackOffice::clearScripts() {
  scripts_.clear();
}

std::vector<FakeRequest> FakeBackOffice::requestsTo(const QString& path) const {
  std::vector<FakeRequest> out;
  for (const auto& r : log_)
    if (r.path.compare(path, Qt::CaseInsensitive) == 0) out.push_back(r);
  return out;
}

// A request already in the log counts, so clear the log first to wait for a new one.
bool FakeBackOffice::waitForRequest(const QString& path, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout.count());
  while (requestsTo(path).empty()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// A script answers before routes and sessions are looked at, so it also works for unknown paths
// and without a login. Without a script, an unknown path gives 404 before the session is checked.
void FakeBackOffice::handle(FakeRequest request, std::function<void(const FakeReply&)> respond) {
  log_.push_back(request);
  const QString key = request.path.toLower();
  // Sent before the scripts are searched, so a directly connected slot can still add a script for
  // this very request.
  Q_EMIT requestLogged(request.path);

  FakeReply reply;
  bool answered = false;
  if (auto it = scripts_.find(key); it != scripts_.end()) {
    auto& list = it->second;
    for (auto s = list.begin(); s != list.end(); ++s) {
      if (!s->method.isEmpty() && s->method != request.method) continue;
      reply = s->reply;
      answered = true;
      // The reply had to be copied before this, because the erase destroys the script. With times
      // 2, remaining goes from 2 to 1 to 0 and the second use removes it; with times 0 it is not
      // counted down and stays.
      if (s->remaining > 0 && --s->remaining == 0) list.erase(s);
      break;
    }
  }
  if (!answered) {
    const Route* route = nullptr;
    if (auto it = routes_.find(key); it != routes_.end()) {
      for (const auto& r : it->second)
        if (r.method == request.method) route = &r;
      if (!route)
        for (const auto& r : it->second)
          if (r.method == "*") route = &r;
    }
    if (!route)
      for (const auto& [prefix, r] : prefixRoutes_)
        if (key.startsWith(prefix) && (r.method == request.method || r.method == "*")) route = &r;
    if (!route) {
      reply = invalid(
          QStringLiteral("Bulunamadı: %1 %2").arg(QString::fromLatin1(request.method), request.path), 404);
    } else {
      const FakeSession* s = nullptr;
      QByteArray auth = request.header("Authorization");
      // Only the scheme is compared in lower case; the id after the six characters of "basic "
      // keeps its case.
      if (auth.toLower().startsWith("basic ")) s = session(QString::fromUtf8(auth.mid(6).trimmed()));
      // An open route runs without a session too, so its handler has to expect a null pointer.
      if (!route->open && !s) {
        reply = invalid(QStringLiteral("Oturum geçersiz, lütfen tekrar giriş yapınız"), 401);
      } else {
        try {
          reply = route->handler(request, s);
        } catch (const std::exception& e) {
          reply = invalid(QString::fromUtf8(e.what()), 500);
        }
      }
    }
  }
  if (reply.delay.count() > 0) {
    // With this object as context the timer is dropped when the fake is destroyed, and the answer
    // is then not sent.
    QTimer::singleShot(reply.delay, this, [respond = std::move(respond), reply] { respond(reply); });
  } else {
    respond(reply);
  }
}

// --------------------------------------------------------------- sessions

QString FakeBackOffice::newSessionId() {
  // The counter keeps ids distinct even if a random number repeats. Example: the first session
  // with the random value 255 gets "s1-00000000000000ff".
  ++sessionCounter_;
  return QStringLiteral("s%1-%2")
      .arg(sessionCounter_)
      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QString FakeBackOffice::openSession(const QString& userName, const QString& password, int companyId) {
  const SeedUser* u = seed_.userByName(userName, companyId);
  if (!u || u->password != password) return {};
  QString id = newSessionId();
  sessions_[id] = FakeSession{id, u->id, companyId, seed_.companyGuid(),
                              QString::fromStdString(u->user.value("guid", std::string()))};
  return id;
}

// The next request with this id gets 401 from a route that is not open. Hub connections already
// made stay up, since the hub asks only at negotiate and upgrade.
void FakeBackOffice::closeSession(const QString& sessionId) {
  sessions_.erase(sessionId);
}

const FakeSession* FakeBackOffice::session(const QString& sessionId) const {
  auto it = sessions_.find(sessionId);
  return it == sessions_.end() ? nullptr : &it->second;
}

bool FakeBackOffice::isLiveSession(const QByteArray& authorization, QString* companyGuid) const {
  if (!authorization.toLower().startsWith("basic ")) return false;
  const FakeSession* s = session(QString::fromUtf8(authorization.mid(6).trimmed()));
  if (!s) return false;
  if (companyGuid) *companyGuid = s->companyGuid;
  return true;
}

// --------------------------------------------------------------- envelope

namespace {

std::string envelopeText(const std::string& result, const rec::Json& valid, int recordCount, int status) {
  return "{\"result\":" + result +
         ",\"valid\":" + valid.dump(-1, ' ', false, rec::Json::error_handler_t::replace) +
         ",\"id\":0,\"recordCount\":" + std::to_string(recordCount) +
         ",\"status\":" + std::to_string(status) + "}";
}

}  // namespace

QByteArray FakeBackOffice::envelope(const rec::Json& result, const std::vector<QString>& messages,
                                    int recordCount, int status) {
  rec::Json valid = rec::Json::array();
  for (const auto& m : messages)
    valid.push_back(rec::Json{{"key", ""}, {"value", m.toStdString()}, {"code", ""}});
  return QByteArray::fromStdString(envelopeText(
      result.dump(-1, ' ', false, rec::Json::error_handler_t::replace), valid, recordCount, status));
}

void FakeBackOffice::prepareCatalogue() {
  preparedCatalogue_ = ok(seed_.products).body;
}

FakeReply FakeBackOffice::okText(const std::string& result, int recordCount) {
  // Written once into the reply (a long result is not copied piece by piece).
  const std::string tail =
      ",\"valid\":[],\"id\":0,\"recordCount\":" + std::to_string(recordCount) + ",\"status\":200}";
  FakeReply r;
  r.body.reserve(static_cast<qsizetype>(result.size() + tail.size() + 16));
  r.body.append("{\"result\":").append(result.data(), static_cast<qsizetype>(result.size()));
  r.body.append(tail.data(), static_cast<qsizetype>(tail.size()));
  return r;
}

FakeReply FakeBackOffice::ok(const rec::Json& result, std::optional<int> recordCount) {
  // A list of three gives 3 and an object gives 0; a given count wins over both, as for one page
  // of a longer list.
  int count = recordCount ? *recordCount : (result.is_array() ? int(result.size()) : 0);
  FakeReply r;
  r.body = envelope(result, {}, count, 200);
  return r;
}

FakeReply FakeBackOffice::invalid(const QString& message, int status) {
  FakeReply r;
  r.status = status;
  r.body = envelope(nullptr, {message}, 0, status);
  return r;
}
