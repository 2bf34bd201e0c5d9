// The fake back office's real-time hub: the server side of the JSON hub
// protocol over WebSockets, on its own port of 127.0.0.1. A test peer.
//
//   FakeHub hub;
//   hub.listen();                                   // port 0: any free port
//   hub.setAuthCheck([](const QByteArray& auth, const FakeHub::Request&) {
//     return auth == "basic secret";
//   });
//   QString url = hub.hubUrl("user-guid");          // http://127.0.0.1:P/myhub?key=user-guid
//   ... a client connects ...
//   hub.pushText("ReceiveMessage", R"({"ProcessType":1})");   // to every client
//   hub.pushText("ReceiveMessage", "...", "user-guid");        // to one user key
//   hub.dropAll();             // the socket goes away without a closing handshake
//   hub.setSilent(true);       // no more pings: the client's server time-out fires
//   hub.sendKeepAlive();       // the keep-alive ping now (tests on a manual clock)
//
// What it serves, as a real server does:
//   POST <hub path>/negotiate?…&negotiateVersion=N → the connection id, and
//        for N >= 1 a separate connection token (version 1 at most; without
//        N, version 0, where the id is the token); WebSockets with text and
//        binary frames offered;
//   GET  <hub path>?…&id=<token> with "Upgrade: websocket" → the hub socket.
// Both requests pass the owner's authorisation check (401 when it refuses);
// an upgrade with an unknown or already used token gets 404. Every request is
// logged with its headers. On the socket it answers the JSON handshake, pings
// every client on its own keep-alive interval (unless silent) but never in
// answer to a client's ping, closes a client that has sent nothing for the
// client time-out (30 s; a close message, then the socket), closes the
// socket when a client sends its close message, logs what clients send, and
// forgets a connection once its socket is gone (and a negotiated one that
// never connected, after the client time-out).
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

class FakeHub : public QObject {
 public:
  // One HTTP request as it arrived (negotiate or upgrade).
  struct Request {
    QString kind;  // "negotiate", "upgrade" or "other"
    QByteArray method;
    QUrl url;  // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    int status = 0;  // what the hub answered (101 for an accepted upgrade)
    // The first header of that name (case-insensitive), or empty.
    QByteArray header(const QByteArray& name) const;
    QString query(const QString& item) const;
  };

  // One hub connection (negotiated, possibly upgraded).
  struct Client {
    QString connectionId;
    QString token;
    QString key;        // the "key" query item of the upgrade
    bool open = false;  // socket up and handshake done
    int pingsReceived = 0;
    std::vector<std::string> received;  // every other record the client sent
  };

  using AuthCheck = std::function<bool(const QByteArray& authorization, const Request& request)>;

  explicit FakeHub(QObject* parent = nullptr);
  ~FakeHub() override;

  bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
  // Stops listening and drops every client.
  void close();
  quint16 port() const;
  // "http://127.0.0.1:<port>"
  QString url() const;
  // url() + hub path + "?key=" + the key, percent-encoded.
  QString hubUrl(const QString& key) const;

  void setHubPath(const QString& path) { hubPath_ = path; }
  // Null accepts every request.
  void setAuthCheck(AuthCheck check) { auth_ = std::move(check); }
  // A silent hub sends no pings (other messages still go).
  void setSilent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }
  // The hub's own pings; zero or less sends none. Default 15 s.
  void setKeepAliveInterval(std::chrono::milliseconds interval);
  // Pings every open client now, as the keep-alive timer does (unless silent).
  void sendKeepAlive();
  // How long a client may send nothing before the hub closes it; zero or
  // less never. Default 30 s. Applies to connections opened afterwards.
  void setClientTimeout(std::chrono::milliseconds timeout) { clientTimeout_ = timeout; }
  // Answers the handshake and closes (with this error text, "" for none) in
  // the same frame; nullopt answers normally.
  void setCloseAtHandshake(std::optional<std::string> error) { closeAtHandshake_ = std::move(error); }

  // Sends an invocation with the given arguments (a JSON list) to every open
  // client, or to those whose key is `key`; with an invocation id the client
  // owes a completion. Returns how many got it.
  int push(const QString& method, const rec::Json& arguments,
           const std::optional<QString>& key = std::nullopt,
           const std::optional<std::string>& invocationId = std::nullopt);
  // The back office's usual form: one argument, a JSON text.
  int pushText(const QString& method, const std::string& jsonText,
               const std::optional<QString>& key = std::nullopt);
  // A close message (type 7) and the end of the socket.
  int closeAll(const std::optional<std::string>& error, bool allowReconnect = true);
  // Ends sockets without a closing handshake, as a network failure does.
  int dropAll();
  int drop(const QString& key);

  int openCount() const;
  int openCount(const QString& key) const;
  // Pings from clients, over the hub's whole life.
  int pingsReceived() const { return pingsReceived_; }
  // Connections the hub still knows (negotiated, open, not yet forgotten).
  std::size_t knownConnections() const { return live_.size(); }
  // Every record other than a ping that clients sent, with the client's key,
  // in arrival order, over the hub's whole life.
  struct Record {
    QString key;
    std::string text;
  };
  const std::vector<Record>& received() const { return received_; }
  // Every invocation pushed (whether or not a client got it), in order,
  // over the hub's whole life.
  struct Pushed {
    QString method;
    rec::Json arguments;
    std::optional<QString> key;
  };
  const std::vector<Pushed>& pushed() const { return pushed_; }
  const std::vector<Request>& requests() const { return requests_; }
  // Requests of one kind, in arrival order.
  std::vector<Request> requests(const QString& kind) const;
  // The connections the hub knows.
  std::vector<Client> clients() const;
  void clearLog() { requests_.clear(); }

  // Called after anything that tests may wait for (a request, an open, a
  // close, a ping).
  std::function<void()> onEvent;

 private:
  struct Live;
  void onNewTcp();
  void onTcpData(QTcpSocket* sock);
  void onNewWebSocket();
  void onWsText(Live* live, const QString& text);
  void onWsGone(Live* live);
  // Drops every connection whose live socket `which` picks; answers how many.
  int dropWhere(const std::function<bool(const Live&)>& which);
  void forget(Live* live);
  void closeForTimeout(Live* live);
  void respond(QTcpSocket* sock, int status, const QByteArray& reason, const QByteArray& body,
               const QByteArray& contentType = "text/plain");
  void sendRecord(QWebSocket* ws, const std::string& framed);
  void keepAlive();
  void notify();

  QTcpServer* tcp_ = nullptr;
  QWebSocketServer* ws_ = nullptr;
  QTimer pingTimer_;
  QString hubPath_ = "/myhub";
  AuthCheck auth_;
  bool silent_ = false;
  std::chrono::milliseconds clientTimeout_{30000};
  std::optional<std::string> closeAtHandshake_;
  int pingsReceived_ = 0;
  std::vector<Record> received_;
  std::vector<Pushed> pushed_;
  std::vector<Request> requests_;
  // Negotiated connections by token, in order of negotiation.
  std::vector<std::unique_ptr<Live>> live_;
  int nextId_ = 1;
};
