// Our client of the back office's real-time hub: the JSON hub protocol over
// WebSockets, with the negotiate step.
//
//   auto c = hub::HubConnection::create("https://hub.example/myhub?key=abc");
//   c->setAuthorization([] { return QByteArray("basic ") + credential; });
//   c->on("ReceiveMessage", [](const hub::HubArgs& args) { ... });
//   c->onClosed([](const std::optional<std::string>& error) { ... });
//   co_await c->start();          // throws hub::HubError when it cannot connect
//   ...
//   co_await c->stop();
//
// Start: POST <address path>/negotiate?<address query>&negotiateVersion=1
// (answer within the negotiate time-out), then the WebSocket at the address
// with "id" = the connection token, then the handshake. Only a disconnected
// connection can be started. A start that fails reports no close; a
// connection that was up reports exactly one close, with the error that ended
// it or none after stop(). A close that arrives before start() has returned
// (in the same frame as the handshake answer) fails that start instead.
// stop() sends the protocol's close message before it closes the socket.
//
// While connected the client pings every keep-alive interval and closes the
// connection when the server has sent nothing for the server time-out. Both
// timers and every other wait run on the app's TaskRunner (the one current
// when the connection was created), so tests can drive them with a
// ManualClock.
//
// Invocations reach every handler registered for their method; method names
// match without regard to ASCII case. An invocation that carries an
// invocation id gets a completion: an error completion when no handler took
// it (none registered, or the filter dropped it) or a handler failed. The
// client never invokes a hub method. The negotiate request follows redirects
// only within the same origin.
// Everything runs on the UI thread; the object is shared (create() gives a
// shared_ptr) and keeps itself alive while a start or stop is under way.
#pragma once

#include <chrono>
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "platform/Lifetime.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubProtocol.h"

class QNetworkAccessManager;
class QNetworkReply;
class QWebSocket;

namespace hub {

enum class HubConnectionState { Disconnected, Connecting, Connected, Disconnecting, Reconnecting };
const char* stateName(HubConnectionState state);

class HubError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using HubHandler = std::function<void(const HubArgs&)>;
using HandlerId = std::uint64_t;
using ClosedCallback = std::function<void(const std::optional<std::string>& error)>;
// Decides for each invocation, before any handler sees it, whether it is kept.
using InvocationFilter = std::function<bool(const std::string& target, const HubArgs& args)>;

struct HubSettings {
  std::chrono::milliseconds negotiateTimeout{2000};
  std::chrono::milliseconds handshakeTimeout{15000};
  std::chrono::milliseconds serverTimeout{30000};
  std::chrono::milliseconds keepAliveInterval{15000};
  // How long stop() waits for the server to answer the closing handshake
  // before it drops the socket.
  std::chrono::milliseconds closeTimeout{1000};
};

namespace detail {
void resumeLater(std::coroutine_handle<> h);

// One value, any number of waiting coroutines; waiters resume from the event
// loop, never from inside the call that sets the value.
template <class T>
class Latch {
 public:
  Latch() : s_(std::make_shared<State>()) {}
  bool isSet() const { return s_->value.has_value(); }
  void set(T v) {
    if (s_->value) return;
    s_->value.emplace(std::move(v));
    auto waiters = std::move(s_->waiters);
    for (auto h : waiters) resumeLater(h);
  }
  auto wait() const {
    struct Awaiter {
      std::shared_ptr<typename Latch::State> s;
      bool await_ready() const noexcept { return s->value.has_value(); }
      void await_suspend(std::coroutine_handle<> h) { s->waiters.push_back(h); }
      T await_resume() { return *s->value; }
    };
    return Awaiter{s_};
  }

 private:
  struct State {
    std::optional<T> value;
    std::vector<std::coroutine_handle<>> waiters;
  };
  std::shared_ptr<State> s_;
};
}  // namespace detail

class HubConnection final : public QObject, public std::enable_shared_from_this<HubConnection> {
  Q_OBJECT
 public:
  static std::shared_ptr<HubConnection> create(const QString& url, HubSettings settings = {});
  ~HubConnection() override;

  HubConnection(const HubConnection&) = delete;
  HubConnection& operator=(const HubConnection&) = delete;

  // The hub address, with the query that keys the connection.
  QString baseUrl() const { return url_; }
  // Throws HubError unless the connection is disconnected or reconnecting.
  void setBaseUrl(const QString& url);

  HubConnectionState state() const { return state_; }
  // The server's id of the current connection (known once connected).
  std::optional<QString> connectionId() const { return connectionId_; }

  const HubSettings& settings() const { return settings_; }
  void setServerTimeout(std::chrono::milliseconds t) { settings_.serverTimeout = t; }
  void setKeepAliveInterval(std::chrono::milliseconds t) { settings_.keepAliveInterval = t; }

  // The value of the "Authorization" header of the negotiate request and of
  // the WebSocket upgrade, asked anew at every start; empty sends none.
  void setAuthorization(std::function<QByteArray()> provider) { authorization_ = std::move(provider); }
  void setInvocationFilter(InvocationFilter filter) { filter_ = std::move(filter); }

  HandlerId on(const std::string& method, HubHandler handler);
  // A handler that lives as long as `context`'s work (platform/Lifetime.h):
  // it is removed when `context` is destroyed or when a lifetime holder at or
  // above it ends, so a page that registers its handlers with itself hears
  // nothing once it closed. A context that ended already registers nothing.
  HandlerId on(const std::string& method, QObject* context, HubHandler handler);
  // Removes every handler of a method, or one of them.
  void off(const std::string& method);
  void off(const std::string& method, HandlerId id);
  std::size_t handlerCount(const std::string& method) const;
  void onClosed(ClosedCallback callback) { closed_.push_back(std::move(callback)); }

  QCoro::Task<void> start();
  QCoro::Task<void> stop();

 private:
  HubConnection(const QString& url, HubSettings settings);

  QCoro::Task<void> startInner(std::uint64_t gen);
  void onSocketText(std::uint64_t gen, const QString& text);
  void onSocketDown(std::uint64_t gen, const QString& why);
  void dispatch(const HubMessage& m);
  bool registered(const std::string& key, HandlerId id) const;
  void armPing(std::uint64_t gen);
  void armServerTimeout(std::uint64_t gen);
  void disarmTimers();
  void dropSocket();
  // Ends a connection that was up: state to Disconnected, close callbacks.
  void connectionClosed(const std::optional<std::string>& error);

  QString url_;
  HubSettings settings_;
  TaskRunner* runner_;
  HubConnectionState state_ = HubConnectionState::Disconnected;
  std::optional<QString> connectionId_;
  std::function<QByteArray()> authorization_;
  InvocationFilter filter_;

  struct Registered {
    HandlerId id;
    HubHandler fn;
  };
  std::map<std::string, std::vector<Registered>> handlers_;
  // The end of each handler registered with a context.
  std::map<HandlerId, std::unique_ptr<ui::EndWatch>> contextWatches_;
  HandlerId nextHandler_ = 1;
  std::vector<ClosedCallback> closed_;

  // One generation per start; callbacks of an older socket or timer see a
  // different number and do nothing.
  std::uint64_t generation_ = 0;
  QNetworkAccessManager* nam_ = nullptr;
  QPointer<QNetworkReply> negotiateReply_;
  QPointer<QWebSocket> socket_;
  std::string buffer_;
  bool handshakeDone_ = false;
  bool stopping_ = false;
  std::optional<QString> pendingId_;
  // The generation of the start under way, and a close that ended it before
  // start() returned.
  std::optional<std::uint64_t> startGen_;
  std::optional<std::pair<std::uint64_t, std::string>> startFailure_;
  detail::Latch<std::optional<std::string>> handshake_;
  detail::Latch<bool> stopped_;
  TaskRunner::TaskId pingTask_ = 0;
  TaskRunner::TaskId timeoutTask_ = 0;
  TaskRunner::TaskId handshakeTask_ = 0;
  TaskRunner::TaskId closeTask_ = 0;
};

using HubConnectionPtr = std::shared_ptr<HubConnection>;

}  // namespace hub
