/*
 * Plays the server side of a JSON hub: HTTP on a plain TCP socket first, then WebSocket. A client
 * negotiates for a token, comes back with an upgrade request that carries it, and sends a
 * handshake record; only then does it count as open and receive pushes and pings. Each connection
 * is one Live in live_, made at negotiate and destroyed by forget(), and the socket's slots hold
 * raw pointers to it, so they must be disconnected before it goes. Requests and received records
 * are kept in logs that outlive the connections, and notify() tells the onEvent callback about
 * changes.
 */
#include "FakeHub.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

#include "platform/hub/HubProtocol.h"

namespace {
constexpr int kMaxHead = 64 * 1024;

// 16 bytes give 22 characters: Base64 would make 24 with two "=", which are left out. The URL-safe
// alphabet lets a token stand in the "id" query item unescaped.
QString randomToken(int bytes) {
  QByteArray raw(bytes, Qt::Uninitialized);
  for (auto& c : raw) c = char(QRandomGenerator::global()->bounded(256));
  return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
}  // namespace

// Moves one way through its states: negotiated, upgraded (the socket is with the WebSocket server,
// ws still null), ws set, handshaken, info.open. A connection refused at the handshake does not
// become open.
struct FakeHub::Live {
  Client info;
  bool upgraded = false;
  QPointer<QWebSocket> ws;
  std::string buffer;
  bool handshaken = false;
  QElapsedTimer since;        // from the negotiate
  QTimer* timeout = nullptr;  // the client time-out, a child of the socket
};

QByteArray FakeHub::Request::header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QString FakeHub::Request::query(const QString& item) const {
  return QUrlQuery(url).queryItemValue(item, QUrl::FullyDecoded);
}

FakeHub::FakeHub(QObject* parent) : QObject(parent) {
  tcp_ = new QTcpServer(this);
  // Does not listen itself; it gets its sockets from onTcpData through handleConnection.
  ws_ = new QWebSocketServer(QStringLiteral("FakeHub"), QWebSocketServer::NonSecureMode, this);
  connect(tcp_, &QTcpServer::newConnection, this, &FakeHub::onNewTcp);
  connect(ws_, &QWebSocketServer::newConnection, this, &FakeHub::onNewWebSocket);
  connect(&pingTimer_, &QTimer::timeout, this, &FakeHub::keepAlive);
  setKeepAliveInterval(std::chrono::seconds(15));
}

FakeHub::~FakeHub() {
  close();
}

bool FakeHub::listen(const QHostAddress& address, quint16 port) {
  return tcp_->listen(address, port);
}

void FakeHub::close() {
  tcp_->close();
  dropAll();
}

quint16 FakeHub::port() const {
  return tcp_->serverPort();
}

QString FakeHub::url() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

// The key is escaped so that it survives as one query item: "a b&c" is sent as "a%20b%26c" and
// read back whole by Request::query.
QString FakeHub::hubUrl(const QString& key) const {
  return url() + hubPath_ + "?key=" + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

void FakeHub::setKeepAliveInterval(std::chrono::milliseconds interval) {
  pingTimer_.stop();
  if (interval.count() > 0) pingTimer_.start(int(interval.count()));
}

void FakeHub::notify() {
  if (onEvent) onEvent();
}

void FakeHub::onNewTcp() {
  while (QTcpSocket* sock = tcp_->nextPendingConnection()) {
    connect(sock, &QTcpSocket::readyRead, this, [this, sock] { onTcpData(sock); });
    connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
    // Bytes that came before the connect above may raise no further readyRead, so they are read
    // now.
    if (sock->bytesAvailable() > 0) onTcpData(sock);
  }
}

void FakeHub::respond(QTcpSocket* sock, int status, const QByteArray& reason, const QByteArray& body,
                      const QByteArray& contentType) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
  out += "Content-Type: " + contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  if (status >= 400) out += "Connection: close\r\n";
  out += "\r\n" + body;
  sock->write(out);
  if (status >= 400) sock->disconnectFromHost();
}

// Reads HTTP requests off a fresh socket. The bytes are only peeked until the
// request is known: an accepted upgrade hands the socket, request unread, to
// the WebSocket server.
void FakeHub::onTcpData(QTcpSocket* sock) {
  for (;;) {
    const QByteArray data = sock->peek(sock->bytesAvailable());
    const int headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
      if (data.size() > kMaxHead) respond(sock, 431, "Request Header Fields Too Large", {});
      return;
    }
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    Request req;
    req.method = start.value(0);
    req.url = QUrl::fromEncoded(start.value(1));
    qint64 contentLength = 0;
    bool upgrade = false;
    for (int i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const int colon = line.indexOf(':');
      if (colon <= 0) continue;
      QByteArray name = line.left(colon).trimmed();
      QByteArray value = line.mid(colon + 1).trimmed();
      if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) contentLength = value.toLongLong();
      if (name.compare("Upgrade", Qt::CaseInsensitive) == 0 &&
          value.compare("websocket", Qt::CaseInsensitive) == 0)
        upgrade = true;
      req.headers.append({name, value});
    }
    // Head, the four bytes that end it, and body: a head of 100 bytes with Content-Length 20 makes
    // 124. Nothing has been taken off the socket yet, so when bytes are missing the next readyRead
    // parses the request again from its start.
    const qint64 total = headEnd + 4 + contentLength;
    if (contentLength < 0 || contentLength > kMaxHead) {
      respond(sock, 413, "Payload Too Large", {});
      return;
    }
    if (data.size() < total) return;  // body not all here yet

    const QString path = req.url.path();
    const bool negotiate = req.method == "POST" && path == hubPath_ + "/negotiate";
    const bool hubGet = req.method == "GET" && path == hubPath_ && upgrade;
    req.kind = negotiate ? "negotiate" : hubGet ? "upgrade" : "other";
    // The check runs for negotiate and upgrade alike, so a credential that is no longer accepted
    // in between is refused at the upgrade. Requests of kind "other" skip it and get 404, not 401.
    const bool allowed = !auth_ || req.kind == "other" || auth_(req.header("Authorization"), req);

    if (!negotiate && !hubGet) {
      sock->read(total);
      req.status = 404;
      requests_.push_back(req);
      respond(sock, 404, "Not Found", {});
      notify();
      return;
    }
    if (!allowed) {
      sock->read(total);
      req.status = 401;
      requests_.push_back(req);
      respond(sock, 401, "Unauthorized", {});
      notify();
      return;
    }
    if (negotiate) {
      sock->read(total);
      // The version asked, 1 at most; a client that names none speaks 0,
      // where the connection id is also the token of the upgrade.
      bool number = false;
      int version = req.query("negotiateVersion").toInt(&number);
      if (!number || version < 0) version = 0;
      version = std::min(version, 1);
      auto live = std::make_unique<Live>();
      live->since.start();
      live->info.connectionId = randomToken(16);
      live->info.token = version >= 1 ? randomToken(16) : live->info.connectionId;
      rec::Json answer;
      answer["negotiateVersion"] = version;
      answer["connectionId"] = live->info.connectionId.toStdString();
      if (version >= 1) answer["connectionToken"] = live->info.token.toStdString();
      answer["availableTransports"] = rec::Json::array({rec::Json{
          {"transport", "WebSockets"}, {"transferFormats", rec::Json::array({"Text", "Binary"})}}});
      // Dropped again when its socket does not come within the client
      // time-out.
      if (clientTimeout_.count() > 0) {
        // The timer keeps the token, not a pointer: the Live may be gone when it fires, and the
        // search then finds nothing. The return after forget() is needed because the erase
        // invalidates the loop.
        const QString token = live->info.token;
        QTimer::singleShot(clientTimeout_, this, [this, token] {
          for (auto& l : live_)
            if (l->info.token == token && !l->upgraded) {
              forget(l.get());
              return;
            }
        });
      }
      live_.push_back(std::move(live));
      req.status = 200;
      requests_.push_back(req);
      respond(sock, 200, "OK", QByteArray::fromStdString(answer.dump()), "application/json");
      notify();
      continue;  // a kept-alive socket may carry another request
    }
    // Upgrade: the token must come from a negotiate and be used once.
    const QString token = req.query("id");
    Live* live = nullptr;
    for (auto& l : live_)
      if (l->info.token == token && !l->upgraded) live = l.get();
    if (!live) {
      sock->read(total);
      req.status = 404;
      requests_.push_back(req);
      respond(sock, 404, "Not Found", "No Connection with that ID");
      notify();
      return;
    }
    // Set before the socket is handed over, so a second upgrade with the same token finds no entry
    // and gets 404. onNewWebSocket looks for this flag too.
    live->upgraded = true;
    live->info.key = req.query("key");
    req.status = 101;
    requests_.push_back(req);
    // From here the WebSocket server reads the socket, including the request that was only peeked;
    // onTcpData must not run for it again.
    disconnect(sock, nullptr, this, nullptr);
    ws_->handleConnection(sock);
    notify();
    return;
  }
}

// The WebSocket server gives back a new object, so the entry is found again by its token. Only an
// upgraded entry without a socket fits; a connection that matches none is aborted.
void FakeHub::onNewWebSocket() {
  while (QWebSocket* ws = ws_->nextPendingConnection()) {
    const QString token = QUrlQuery(ws->requestUrl()).queryItemValue("id", QUrl::FullyDecoded);
    Live* live = nullptr;
    for (auto& l : live_)
      if (l->info.token == token && l->upgraded && !l->ws) live = l.get();
    if (!live) {
      ws->abort();
      ws->deleteLater();
      continue;
    }
    live->ws = ws;
    if (clientTimeout_.count() > 0) {
      live->timeout = new QTimer(ws);
      live->timeout->setSingleShot(true);
      live->timeout->setInterval(int(clientTimeout_.count()));
      connect(live->timeout, &QTimer::timeout, this, [this, live] { closeForTimeout(live); });
      live->timeout->start();
    }
    connect(ws, &QWebSocket::textMessageReceived, this,
            [this, live](const QString& t) { onWsText(live, t); });
    connect(ws, &QWebSocket::disconnected, this, [this, live] { onWsGone(live); });
  }
}

void FakeHub::sendRecord(QWebSocket* ws, const std::string& framed) {
  if (ws) ws->sendTextMessage(QString::fromStdString(framed));
}

void FakeHub::onWsText(Live* live, const QString& text) {
  if (live->timeout) live->timeout->start();  // anything the client sends keeps it alive
  live->buffer += text.toStdString();
  // One message can hold several records, such as the handshake and a first call; the loop goes on
  // after the handshake for that reason.
  for (const std::string& record : hub::splitRecords(live->buffer)) {
    if (!live->handshaken) {
      std::string protocol;
      int version = 0;
      try {
        rec::Document doc(record);
        rec::Reader r(doc.root(), "Handshake");
        r.req("protocol", protocol);
        r.req("version", version);
      } catch (const std::exception& e) {
        protocol.clear();
      }
      if (protocol != "json" || version != 1) {
        rec::Json err{{"error", "Cannot find an implementation of the protocol '" + protocol + "'."}};
        sendRecord(live->ws, err.dump() + hub::kRecordSeparator);
        if (live->ws) live->ws->close();
        return;
      }
      live->handshaken = true;
      // info.open stays false on this path, so pushes and pings pass this client by.
      if (closeAtHandshake_) {
        // The answer and a close in one frame.
        sendRecord(live->ws,
                   std::string("{}") + hub::kRecordSeparator + hub::encodeClose(*closeAtHandshake_, true));
        if (live->ws) live->ws->close();
        notify();
        return;
      }
      live->info.open = true;
      sendRecord(live->ws, std::string("{}") + hub::kRecordSeparator);
      notify();
      continue;
    }
    int type = 0;
    try {
      type = hub::parseMessage(record).type;
    } catch (const std::exception&) {
      // A record that cannot be parsed is no ping and no close, so it still lands in the logs
      // below.
      type = 0;
    }
    if (type == int(hub::MessageType::Ping)) {
      // Only keeps the client alive: the hub's own pings go on its interval.
      ++live->info.pingsReceived;
      ++pingsReceived_;
      notify();
      continue;
    }
    live->info.received.push_back(record);
    received_.push_back(Record{live->info.key, record});
    if (type == int(hub::MessageType::Close)) {
      if (live->ws) live->ws->close();
      notify();
      return;
    }
    notify();
  }
}

// Runs from the socket's disconnected signal or from dropWhere. The slots are cut first because
// they hold the Live pointer, and the socket is deleted later because it may be the one emitting.
// forget() destroys the Live, so nothing may use it after that; notify() comes last, so a callback
// sees the counts without it.
void FakeHub::onWsGone(Live* live) {
  live->info.open = false;
  if (QWebSocket* ws = live->ws) {
    disconnect(ws, nullptr, this, nullptr);
    ws->deleteLater();
  }
  live->ws = nullptr;
  forget(live);
  notify();
}

void FakeHub::forget(Live* live) {
  auto it = std::find_if(live_.begin(), live_.end(), [live](const auto& l) { return l.get() == live; });
  if (it != live_.end()) live_.erase(it);
}

// The entry is not removed here: the close leads to the disconnected signal, and onWsGone does
// that.
void FakeHub::closeForTimeout(Live* live) {
  if (!live->ws) return;
  sendRecord(live->ws, hub::encodeClose(std::nullopt, true));
  live->ws->close();
}

void FakeHub::keepAlive() {
  sendKeepAlive();
}

void FakeHub::sendKeepAlive() {
  // The connections stay up, only the pings stop.
  if (silent_) return;
  for (auto& l : live_)
    if (l->info.open) sendRecord(l->ws, hub::encodePing());
}

// The call is encoded once and logged in pushed_ even when nobody gets it. An array is spread into
// the arguments; a value of another type gives none. Example: with open clients of keys A, A and B
// the result is 2 for key A and 3 without a key. It counts sends, not deliveries.
int FakeHub::push(const QString& method, const rec::Json& arguments, const std::optional<QString>& key,
                  const std::optional<std::string>& invocationId) {
  hub::HubArgs args;
  if (arguments.is_array())
    for (const auto& a : arguments) args.push_back(a);
  const std::string framed = hub::encodeInvocation(method.toStdString(), args, invocationId);
  pushed_.push_back(Pushed{method, arguments, key});
  int n = 0;
  for (auto& l : live_) {
    if (!l->info.open || (key && l->info.key != *key)) continue;
    sendRecord(l->ws, framed);
    ++n;
  }
  return n;
}

// The text travels as one string argument and is not parsed: [1,2] arrives as the string "[1,2]".
int FakeHub::pushText(const QString& method, const std::string& jsonText, const std::optional<QString>& key) {
  return push(method, rec::Json::array({jsonText}), key);
}

int FakeHub::closeAll(const std::optional<std::string>& error, bool allowReconnect) {
  // Gathered first, since a close can end in onWsGone, which erases from live_ during the loop.
  // QPointer covers a socket deleted on the way.
  std::vector<QPointer<QWebSocket>> sockets;
  for (auto& l : live_)
    if (l->info.open && l->ws) sockets.push_back(l->ws);
  for (auto& ws : sockets) {
    sendRecord(ws, hub::encodeClose(error, allowReconnect));
    if (ws) ws->close();
  }
  return int(sockets.size());
}

int FakeHub::dropWhere(const std::function<bool(const Live&)>& which) {
  // Pointers are gathered first because onWsGone erases from live_. Cutting the slots before the
  // abort makes onWsGone run once for each victim. The client gets no close record.
  std::vector<Live*> victims;
  for (auto& l : live_)
    if (l->ws && which(*l)) victims.push_back(l.get());
  for (Live* l : victims) {
    // An abort may report the socket gone at once, which forgets `l`.
    QWebSocket* ws = l->ws;
    disconnect(ws, nullptr, this, nullptr);
    ws->abort();
    onWsGone(l);
  }
  return int(victims.size());
}

int FakeHub::dropAll() {
  return dropWhere([](const Live&) { return true; });
}

int FakeHub::drop(const QString& key) {
  return dropWhere([&key](const Live& l) { return l.info.key == key; });
}

// Counts clients past the handshake; clients() also lists those that have only negotiated.
int FakeHub::openCount() const {
  int n = 0;
  for (const auto& l : live_) n += l->info.open ? 1 : 0;
  return n;
}

int FakeHub::openCount(const QString& key) const {
  int n = 0;
  for (const auto& l : live_) n += (l->info.open && l->info.key == key) ? 1 : 0;
  return n;
}

// Holds refused requests too; the status tells them apart: 200 or 101 when accepted, 401 or 404
// when not. Those answered with 413 or 431 are not logged.
std::vector<FakeHub::Request> FakeHub::requests(const QString& kind) const {
  std::vector<Request> out;
  for (const auto& r : requests_)
    if (r.kind == kind) out.push_back(r);
  return out;
}

std::vector<FakeHub::Client> FakeHub::clients() const {
  std::vector<Client> out;
  for (const auto& l : live_) out.push_back(l->info);
  return out;
}
