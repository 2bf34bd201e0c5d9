/*
 * Runs one hub connection out of a coroutine, socket signals and timers that meet in shared
 * fields. start() awaits startInner(), which posts the negotiate request, opens the WebSocket and
 * waits on the handshake_ latch; the first answer, a socket failure, the handshake timer or stop()
 * sets that latch. Later records go through dispatch() to the handlers, and the end of a
 * connection that was up goes through connectionClosed(), which also releases a waiting stop().
 * Socket and timer callbacks carry the generation they were made for and do nothing once
 * generation_ has moved on, so teardown raises it before dropping timers and socket.
 */
#include "platform/hub/HubConnection.h"

#include <qcoro/qcoronetworkreply.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>

Q_LOGGING_CATEGORY(lcHub, "kestrun.hub")

namespace hub {

const char* stateName(HubConnectionState state) {
  switch (state) {
    case HubConnectionState::Disconnected:
      return "Disconnected";
    case HubConnectionState::Connecting:
      return "Connecting";
    case HubConnectionState::Connected:
      return "Connected";
    case HubConnectionState::Disconnecting:
      return "Disconnecting";
    case HubConnectionState::Reconnecting:
      return "Reconnecting";
  }
  return "?";
}

// Latch::set() hands its waiters to this. Queuing the resume lets the setter finish its own work
// before the coroutine runs; without an application object there is no queue to use, so the
// coroutine resumes inside the call.
void detail::resumeLater(std::coroutine_handle<> h) {
  if (auto* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        app, [h] { h.resume(); }, Qt::QueuedConnection);
  } else {
    h.resume();
  }
}

namespace {

std::string lower(std::string s) {
  // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes
  // outside ASCII would be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The address with one more query item, the existing query kept as it is.
QUrl withQueryItem(QUrl url, const QString& name, const QString& value) {
  // The query is read encoded and set back in strict mode, so escapes already in the address
  // survive. Only the new value is encoded here: a '+' in a token becomes %2B. The name goes in as
  // it is and must need no escaping.
  QString q = url.query(QUrl::FullyEncoded);
  if (!q.isEmpty()) q += '&';
  q += name + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
  url.setQuery(q, QUrl::StrictMode);
  return url;
}

// "/myhub?key=abc" becomes "/myhub/negotiate?key=abc&negotiateVersion=1"; a path that already ends
// in a slash gets no second one.
QUrl negotiateUrl(const QUrl& base) {
  QUrl u = base;
  QString path = u.path();
  if (!path.endsWith('/')) path += '/';
  u.setPath(path + "negotiate");
  return withQueryItem(u, "negotiateVersion", "1");
}

struct Negotiated {
  std::string connectionId;
  std::string connectionToken;
};

// Refuses an answer that carries an error or a redirection before reading any id from it. The
// caller turns a rec::ReadError into a HubError.
Negotiated readNegotiate(const QByteArray& body) {
  rec::Document doc(std::string_view(body.constData(), std::size_t(body.size())));
  rec::Reader r(doc.root(), "Negotiate");
  std::optional<std::string> error;
  r.nul("error", error);
  if (error) throw HubError("Failed to complete negotiation with the server: " + *error);
  if (r.has("url"))
    throw HubError("Failed to complete negotiation with the server: redirection is not supported");
  // Stays 0 when the answer names no version. Such an answer has no separate token, so the id
  // doubles as one and the caller can use connectionToken in both cases.
  int version = 0;
  r.opt("negotiateVersion", version);
  Negotiated n;
  r.req("connectionId", n.connectionId);
  if (version >= 1) {
    r.req("connectionToken", n.connectionToken);
  } else {
    n.connectionToken = n.connectionId;
  }
  bool websockets = false;
  // A missing list, or a value that is not a list, leaves the flag false and ends in the error
  // below.
  if (auto transports = r.get("availableTransports")) {
    simdjson::dom::array arr;
    if (transports->get_array().get(arr) == simdjson::SUCCESS) {
      for (rec::Element t : arr) {
        rec::Reader tr(t, "AvailableTransport");
        std::string name;
        tr.opt("transport", name);
        std::vector<std::string> formats;
        tr.scalarList("transferFormats", formats, rec::Need::Optional);
        // Both are needed, since this client sends its messages as text frames and listens for
        // text frames only.
        if (name == "WebSockets" && std::find(formats.begin(), formats.end(), "Text") != formats.end())
          websockets = true;
      }
    }
  }
  if (!websockets)
    throw HubError("Unable to connect to the server: it does not offer WebSockets with text frames");
  return n;
}

QString closeText(QWebSocket* sock) {
  const int code = int(sock->closeCode());
  QString why = QStringLiteral("WebSocket closed with status code: %1").arg(code);
  if (!sock->closeReason().isEmpty()) why += QStringLiteral(" (%1)").arg(sock->closeReason());
  // The socket's error text is added only when an error was recorded and the close was not a
  // normal one; a normal close gives just the code and the server's reason, if any.
  if (sock->error() != QAbstractSocket::UnknownSocketError && !sock->errorString().isEmpty() &&
      code != int(QWebSocketProtocol::CloseCodeNormal))
    why += QStringLiteral(": %1").arg(sock->errorString());
  return why;
}

}  // namespace

std::shared_ptr<HubConnection> HubConnection::create(const QString& url, HubSettings settings) {
  // The constructor is private, so std::make_shared could not reach it.
  return std::shared_ptr<HubConnection>(new HubConnection(url, settings));
}

HubConnection::HubConnection(const QString& url, HubSettings settings)
    : url_(url), settings_(settings), runner_(&TaskRunner::instance()) {
  nam_ = new QNetworkAccessManager(this);
  // The negotiate request carries the credential: a redirect is followed
  // only within the same origin, as the REST client does.
  nam_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

HubConnection::~HubConnection() {
  // Pending timer tasks hold only weak references; the generation tells any
  // late socket signal that it is stale.
  ++generation_;
  if (socket_) {
    // Disconnected before the abort, so that no signal from it reaches an object already being
    // destroyed.
    disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
  }
}

// Takes effect at the next start, which reads url_ once and builds both the negotiate and the
// WebSocket address from it.
void HubConnection::setBaseUrl(const QString& url) {
  if (state_ != HubConnectionState::Disconnected && state_ != HubConnectionState::Reconnecting)
    throw HubError("The HubConnection must be in the Disconnected or Reconnecting state to change the url.");
  url_ = url;
}

HandlerId HubConnection::on(const std::string& method, HubHandler handler) {
  // Ids are unique across all methods, which lets contextWatches_ be keyed by id alone.
  const HandlerId id = nextHandler_++;
  handlers_[lower(method)].push_back(Registered{id, std::move(handler)});
  return id;
}

HandlerId HubConnection::on(const std::string& method, QObject* context, HubHandler handler) {
  if (!context) return on(method, std::move(handler));
  const HandlerId id = nextHandler_++;
  // Watching comes before storing the handler: a context that has ended leaves neither a handler
  // nor a watch behind, just an id that matches nothing.
  auto watch = std::make_unique<ui::EndWatch>(context, [this, method, id] { off(method, id); });
  if (watch->ended()) return id;  // its work ended already: it hears nothing
  handlers_[lower(method)].push_back(Registered{id, std::move(handler)});
  contextWatches_[id] = std::move(watch);
  return id;
}

void HubConnection::off(const std::string& method) {
  auto it = handlers_.find(lower(method));
  if (it == handlers_.end()) return;
  // Moved out before the map entry goes, because the ids are still needed to erase the watches.
  const std::vector<Registered> removed = std::move(it->second);
  handlers_.erase(it);
  for (const Registered& r : removed) contextWatches_.erase(r.id);
}

void HubConnection::off(const std::string& method, HandlerId id) {
  auto it = handlers_.find(lower(method));
  if (it != handlers_.end()) {
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Registered& r) { return r.id == id; }), v.end());
    // No empty list stays behind, so finding a key means that at least one handler is registered.
    if (v.empty()) handlers_.erase(it);
  }
  // Last: this may be the watch whose end called it.
  contextWatches_.erase(id);
}

// The key must already be in lower case; unlike off() and handlerCount(), this does not convert
// it.
bool HubConnection::registered(const std::string& key, HandlerId id) const {
  auto it = handlers_.find(key);
  if (it == handlers_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [id](const Registered& r) { return r.id == id; });
}

std::size_t HubConnection::handlerCount(const std::string& method) const {
  auto it = handlers_.find(lower(method));
  return it == handlers_.end() ? 0 : it->second.size();
}

QCoro::Task<void> HubConnection::start() {
  if (state_ != HubConnectionState::Disconnected)
    throw HubError("Cannot start a HubConnection that is not in the 'Disconnected' state.");
  if (url_.isEmpty()) throw HubError("Cannot start a HubConnection without an address.");
  // Keeps the object alive across the suspensions below, even if the caller lets go of its own
  // pointer.
  auto self = shared_from_this();
  state_ = HubConnectionState::Connecting;
  const std::uint64_t gen = ++generation_;
  connectionId_.reset();
  pendingId_.reset();
  handshakeDone_ = false;
  stopping_ = false;
  buffer_.clear();
  // A latch keeps its first value for good, so each start needs a fresh one.
  handshake_ = detail::Latch<std::optional<std::string>>();
  startGen_ = gen;
  startFailure_.reset();

  std::optional<std::string> failure;
  try {
    co_await startInner(gen);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Compared first because stop() and a second start() may have run while this one was suspended;
  // the field then belongs to the newer start.
  if (startGen_ == gen) startGen_.reset();
  // Closed before this start could report: the start fails, and no close is
  // reported for it.
  if (!failure && startFailure_ && startFailure_->first == gen) failure = startFailure_->second;
  if (startFailure_ && startFailure_->first == gen) startFailure_.reset();
  if (!failure) co_return;
  // If the numbers differ, whoever raised generation_ has already torn this connection down, and a
  // newer start may own the fields now.
  if (gen == generation_) {
    // Not already ended by stop(): undo the half-made connection.
    ++generation_;
    disarmTimers();
    dropSocket();
    state_ = HubConnectionState::Disconnected;
    connectionId_.reset();
  }
  qCDebug(lcHub) << "start failed:" << failure->c_str();
  throw HubError(*failure);
}

QCoro::Task<void> HubConnection::startInner(std::uint64_t gen) {
  const QUrl base(url_);
  if (!base.isValid() || base.scheme().isEmpty())
    throw HubError("Invalid hub address: " + url_.toStdString());
  // Asked once per start, so negotiate and WebSocket upgrade carry the same value.
  const QByteArray auth = authorization_ ? authorization_() : QByteArray();

  // 1. Negotiate.
  QNetworkRequest req(negotiateUrl(base));
  req.setTransferTimeout(int(settings_.negotiateTimeout.count()));
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  req.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain;charset=UTF-8");
  if (!auth.isEmpty()) req.setRawHeader("Authorization", auth);
  QNetworkReply* reply = nam_->post(req, QByteArray());
  // Lets dropSocket() abort the request, which finishes the reply and so wakes this coroutine.
  negotiateReply_ = reply;
  co_await qCoro(reply).waitForFinished();
  // Deletion waits for the event loop, so the reply can still be read below; its last use comes
  // before the next suspension.
  reply->deleteLater();
  negotiateReply_ = nullptr;
  // Must come before the reply's error is looked at: a request aborted by stop() would otherwise
  // be reported as a time-out.
  if (gen != generation_) throw HubError("The connection was stopped during negotiation.");
  // Gives 0 when no HTTP answer arrived. A 401 is reported by its status code, while 0 falls
  // through to the time-out and network errors.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    if (status != 0 && status != 200)
      throw HubError("Failed to complete negotiation with the server: status code " + std::to_string(status));
    if (reply->error() == QNetworkReply::OperationCanceledError ||
        reply->error() == QNetworkReply::TimeoutError)
      throw HubError("Failed to complete negotiation with the server: no answer within " +
                     std::to_string(settings_.negotiateTimeout.count()) + " ms");
    throw HubError("Failed to complete negotiation with the server: " + reply->errorString().toStdString());
  }
  Negotiated n;
  try {
    n = readNegotiate(reply->readAll());
  } catch (const rec::ReadError& e) {
    throw HubError(std::string("Failed to complete negotiation with the server: ") + e.what());
  }
  // Held back until the handshake succeeds, so connectionId() shows no id for a connection that is
  // not up.
  pendingId_ = QString::fromStdString(n.connectionId);

  // 2. WebSocket and handshake.
  QUrl wsUrl = base;
  // https becomes wss and http becomes ws; any other scheme is kept, so an address given as wss
  // works too.
  wsUrl.setScheme(base.scheme() == "https" ? "wss" : base.scheme() == "http" ? "ws" : base.scheme());
  wsUrl = withQueryItem(wsUrl, "id", QString::fromStdString(n.connectionToken));
  auto* sock = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  socket_ = sock;
  connect(sock, &QWebSocket::connected, this, [this, gen] {
    if (gen == generation_ && socket_) socket_->sendTextMessage(QString::fromStdString(handshakeRequest()));
  });
  connect(sock, &QWebSocket::textMessageReceived, this,
          [this, gen](const QString& text) { onSocketText(gen, text); });
  // The raw pointer stays usable here because dropSocket() disconnects these signals before it
  // schedules the deletion. One failure may raise both this signal and the error below; the first
  // report counts, as the latch ignores a second value and connectionClosed() makes the generation
  // stale.
  connect(sock, &QWebSocket::disconnected, this, [this, gen, sock] { onSocketDown(gen, closeText(sock)); });
  connect(sock, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
          [this, gen, sock](QAbstractSocket::SocketError) {
            onSocketDown(gen, "WebSocket error: " + sock->errorString());
          });

  // The copy shares its state with handshake_. Should a later start replace the field, this
  // coroutine still waits on the latch of its own attempt.
  auto latch = handshake_;
  std::weak_ptr<HubConnection> weak = weak_from_this();
  // Armed before open(), so the limit covers connecting and the upgrade as well as the answer. The
  // weak pointer keeps a pending timer from holding the connection alive.
  handshakeTask_ = runner_->post(settings_.handshakeTimeout, [weak, gen] {
    if (auto s = weak.lock(); s && gen == s->generation_)
      s->handshake_.set(std::string("The server did not answer the handshake in time."));
  });
  QNetworkRequest wreq(wsUrl);
  if (!auth.isEmpty()) wreq.setRawHeader("Authorization", auth);
  sock->open(wreq);

  const std::optional<std::string> error = co_await latch.wait();
  if (error) throw HubError(*error);
}

void HubConnection::onSocketText(std::uint64_t gen, const QString& text) {
  if (gen != generation_) return;
  // Keeps the object alive until the loop is done, since a handler may release the last outside
  // pointer.
  auto self = weak_from_this().lock();
  if (!self) return;
  // A frame may end in the middle of a record; splitRecords() leaves that tail here for the next
  // frame. The records it returns are copies, so clearing the buffer from within a handler does
  // not disturb the loop.
  buffer_ += text.toStdString();
  for (const std::string& record : splitRecords(buffer_)) {
    if (gen != generation_) return;  // a handler ended this connection
    // The first record is the handshake answer. Records behind it in the same frame go on as
    // ordinary messages.
    if (!handshakeDone_) {
      std::optional<std::string> error;
      try {
        error = parseHandshakeResponse(record);
        if (error) error = "Server returned handshake error: " + *error;
      } catch (const std::exception& e) {
        error = std::string("The server's handshake answer is not readable: ") + e.what();
      }
      runner_->cancel(handshakeTask_);
      if (error) {
        // Only the latch is set; start() wakes with the error and undoes the connection itself.
        handshake_.set(error);
        return;
      }
      handshakeDone_ = true;
      // State, id and timers are set before the latch, so start() finds a finished connection when
      // it resumes, and a message following in this frame is already dispatched.
      state_ = HubConnectionState::Connected;
      connectionId_ = pendingId_;
      armPing(gen);
      armServerTimeout(gen);
      handshake_.set(std::nullopt);
      continue;
    }
    // Any record counts as a sign of life, even an unreadable one. While stopping, the timer must
    // stay off, because stop() has disarmed it.
    if (state_ == HubConnectionState::Connected) armServerTimeout(gen);
    HubMessage m;
    try {
      m = parseMessage(record);
    } catch (const std::exception& e) {
      qCWarning(lcHub) << "unreadable hub message dropped:" << e.what();
      continue;
    }
    switch (MessageType(m.type)) {
      case MessageType::Invocation:
        if (state_ == HubConnectionState::Connected) dispatch(m);
        break;
      case MessageType::Close:
        connectionClosed(m.error
                             ? std::optional<std::string>("Server returned an error on close: " + *m.error)
                             : std::nullopt);
        // The generation is stale now, so whatever follows the close in this frame is ignored.
        return;
      default:
        break;  // pings only keep the connection alive; nothing else is used
    }
  }
}

// Before the handshake a lost socket only fails the start. Afterwards it ends the connection, with
// no error when stop() asked for it.
void HubConnection::onSocketDown(std::uint64_t gen, const QString& why) {
  if (gen != generation_) return;
  if (!handshakeDone_) {
    handshake_.set("WebSocket failed to connect: " + why.toStdString());
    return;
  }
  connectionClosed(stopping_ ? std::nullopt : std::optional<std::string>(why.toStdString()));
}

void HubConnection::dispatch(const HubMessage& m) {
  const std::uint64_t gen = generation_;
  bool answered = false;
  std::optional<std::string> failed;
  auto it = handlers_.end();
  // A dropped invocation leaves the iterator at the end and so takes the same path as a method
  // without handlers.
  if (!filter_ || filter_(m.target, m.arguments)) it = handlers_.find(lower(m.target));
  if (it == handlers_.end()) {
    qCDebug(lcHub) << "no handler for hub method" << m.target.c_str();
  } else {
    // Key and list are copied because a handler's off() may erase the map entry. A handler added
    // during the round first hears the next invocation.
    const std::string key = it->first;
    const auto handlers = it->second;  // handlers may add or remove handlers
    for (const auto& r : handlers) {
      if (!registered(key, r.id)) continue;  // removed by an earlier handler (its page closed)
      try {
        r.fn(m.arguments);
        answered = true;
      } catch (const std::exception& e) {
        qCWarning(lcHub) << "hub handler of" << m.target.c_str() << "failed:" << e.what();
        // A throwing handler does not stop the others; when several fail, the last text is
        // reported.
        failed = e.what();
      }
    }
  }
  // A server that waits for this invocation's result gets a completion, so
  // that it never hangs on us; our handlers give no value.
  if (!m.invocationId) return;
  // A handler may have ended this connection, and the completion must not go out on another one.
  if (gen != generation_ || state_ != HubConnectionState::Connected || !socket_) return;
  std::optional<std::string> error;
  // A failure outweighs success: if one handler succeeds and another throws "x", the server gets
  // "Client failed to handle the invocation: x".
  if (failed) {
    error = "Client failed to handle the invocation: " + *failed;
  } else if (!answered) {
    error = std::string("Client didn't provide a result.");
  }
  socket_->sendTextMessage(QString::fromStdString(encodeCompletion(*m.invocationId, error)));
}

// Each task fires once and arms the next, so a changed keep-alive interval counts from the next
// arming on.
void HubConnection::armPing(std::uint64_t gen) {
  runner_->cancel(pingTask_);
  std::weak_ptr<HubConnection> weak = weak_from_this();
  pingTask_ = runner_->post(settings_.keepAliveInterval, [weak, gen] {
    auto s = weak.lock();
    if (!s || gen != s->generation_ || s->state_ != HubConnectionState::Connected || !s->socket_) return;
    s->socket_->sendTextMessage(QString::fromStdString(encodePing()));
    s->armPing(gen);
  });
}

// Called again for each record received while connected, which pushes the deadline back: with the
// default of 30000 ms the connection ends 30 seconds after the last record.
void HubConnection::armServerTimeout(std::uint64_t gen) {
  runner_->cancel(timeoutTask_);
  std::weak_ptr<HubConnection> weak = weak_from_this();
  timeoutTask_ = runner_->post(settings_.serverTimeout, [weak, gen] {
    auto s = weak.lock();
    if (!s || gen != s->generation_ || s->state_ != HubConnectionState::Connected) return;
    s->connectionClosed("Server timeout elapsed without receiving a message from the server.");
  });
}

void HubConnection::disarmTimers() {
  for (TaskRunner::TaskId* t : {&pingTask_, &timeoutTask_, &handshakeTask_, &closeTask_}) {
    if (*t) runner_->cancel(*t);
    *t = 0;
  }
}

void HubConnection::dropSocket() {
  if (negotiateReply_) {
    QNetworkReply* r = negotiateReply_;
    // Cleared before the abort, so code that runs as a result of it finds no request under way.
    negotiateReply_ = nullptr;
    r->abort();
  }
  if (!socket_) return;
  QWebSocket* sock = socket_;
  socket_ = nullptr;
  // Without this the abort would report a lost socket to onSocketDown(). Deletion is deferred
  // because the call may come from inside one of the socket's own signals.
  disconnect(sock, nullptr, this, nullptr);
  sock->abort();
  sock->deleteLater();
}

void HubConnection::connectionClosed(const std::optional<std::string>& error) {
  if (state_ == HubConnectionState::Disconnected) return;
  auto self = weak_from_this().lock();
  // The handshake was answered but start() has not returned yet (the close
  // came in the same frame): that start fails instead of a close report.
  const bool duringStart = startGen_ && *startGen_ == generation_;
  if (duringStart)
    startFailure_ = std::make_pair(generation_, "The connection closed before its start completed: " +
                                                    error.value_or("closed by the server"));
  ++generation_;
  disarmTimers();
  dropSocket();
  state_ = HubConnectionState::Disconnected;
  connectionId_.reset();
  handshakeDone_ = false;
  stopping_ = false;
  buffer_.clear();
  // Releases stop(), if one is waiting. With an application running it resumes from the event
  // loop, after the callbacks below.
  stopped_.set(true);
  if (!self || duringStart) return;
  // Copied because a callback may register another. The state is already Disconnected, so a
  // callback may also start the connection again.
  const auto callbacks = closed_;
  for (const auto& cb : callbacks) {
    try {
      cb(error);
    } catch (const std::exception& e) {
      qCWarning(lcHub) << "hub closed callback failed:" << e.what();
    }
  }
}

QCoro::Task<void> HubConnection::stop() {
  auto self = shared_from_this();
  switch (state_) {
    case HubConnectionState::Disconnected:
      co_return;
    case HubConnectionState::Connecting:
    case HubConnectionState::Reconnecting: {
      // The start under way fails with this error; no close is reported for
      // a connection that never came up.
      ++generation_;
      disarmTimers();
      // Wakes a start that waits for the handshake. One still negotiating is woken by the abort in
      // dropSocket() and fails at its generation check with the same text.
      handshake_.set(std::string("The connection was stopped during negotiation."));
      dropSocket();
      state_ = HubConnectionState::Disconnected;
      connectionId_.reset();
      co_return;
    }
    case HubConnectionState::Connected: {
      state_ = HubConnectionState::Disconnecting;
      stopping_ = true;
      // Renewed for each stop, as the previous one may still hold its value. The local copy shares
      // its state, so if the close completes within the calls below, the wait returns at once.
      stopped_ = detail::Latch<bool>();
      auto latch = stopped_;
      disarmTimers();
      const std::uint64_t gen = generation_;
      std::weak_ptr<HubConnection> weak = weak_from_this();
      // Posted after disarmTimers(), which would cancel it too. It ends the connection if the
      // server does not answer the close in time.
      closeTask_ = runner_->post(settings_.closeTimeout, [weak, gen] {
        if (auto s = weak.lock(); s && gen == s->generation_) s->connectionClosed(std::nullopt);
      });
      if (socket_) {
        // The protocol's goodbye, then the socket's closing handshake.
        socket_->sendTextMessage(QString::fromStdString(encodeClientClose()));
        socket_->close();
      } else {
        connectionClosed(std::nullopt);
      }
      co_await latch.wait();
      co_return;
    }
    case HubConnectionState::Disconnecting: {
      // A second stop() joins the first and returns when the same close is done.
      auto latch = stopped_;
      co_await latch.wait();
      co_return;
    }
  }
}

}  // namespace hub
