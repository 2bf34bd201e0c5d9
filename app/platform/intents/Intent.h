// App-to-app intents: the way the app drives the payment application of an
// Android payment terminal. An intent goes out to a named application with an
// action, flags, a type and text extras; the app receives intents back on one
// stream that every listener sees.
//
//   IntentChannel& channel = IntentChannel::current();
//   int id = channel.listen([](const IntentEvent& e) { ... });
//   co_await channel.send(intent);          // throws IntentError when it cannot
//   channel.unlisten(id);
//
// On this desktop no intent can be sent: the desktop channel answers every
// send with an IntentError saying so, at once, and delivers nothing. When the
// setting KESTRUN_PAYMENT_TERMINAL names a stand-in of the payment
// application ("host:port"), the intents go to it over TCP instead
// (TerminalLink.h). Tests install a fake terminal in its place.
#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/json/Record.h"

// The platform's flag that starts the target application in a new task.
inline constexpr int kIntentFlagNewTask = 268435456;

struct Intent {
  std::string action;
  int flags = 0;
  std::string package;  // the target application; empty for a received intent
  std::string type;
  // The extras as a JSON object (text keys); nullopt: the intent carries none.
  std::optional<rec::Json> extras;

  // A console form without the extras' values: the action, then each extra's
  // key with the size of its value ("Intent{a.b.result, ErrorCode:2, Data:41}").
  std::string toString() const;
};

// One event of the received-intent stream: an intent, an error, or neither
// (an empty event, which listeners ignore).
struct IntentEvent {
  std::optional<Intent> intent;
  std::optional<std::string> error;
};

// A send that the platform cannot carry out, or an error on the stream.
class IntentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IntentChannel {
 public:
  using Listener = std::function<void(const IntentEvent&)>;

  virtual ~IntentChannel() = default;

  // Whether this platform can send intents at all.
  virtual bool available() const = 0;
  // Hands the intent to the platform; completes once it was handed over.
  // Throws IntentError when the platform cannot send it.
  virtual QCoro::Task<void> send(Intent intent) = 0;

  // Listens to the received-intent stream; answers an id for unlisten.
  int listen(Listener listener);
  void unlisten(int id);
  std::size_t listenerCount() const { return listeners_.size(); }

  // The process's channel: the installed one; else the stand-in that
  // KESTRUN_PAYMENT_TERMINAL names; else the desktop one.
  static IntentChannel& current();
  // Installs a channel (nullptr puts the desktop one back). Not owned.
  static void install(IntentChannel* channel);

 protected:
  // Hands one event to every listener present when it arrives. A listener may
  // unlisten (itself or others) while it runs.
  void deliver(const IntentEvent& event);

 private:
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

// The channel of a platform without app-to-app intents: every send fails at
// once with kUnavailableText; the stream stays silent.
class DesktopIntentChannel final : public IntentChannel {
 public:
  static constexpr const char* kUnavailableText =
      "Ödeme cihazı uygulamasına bu cihazdan ulaşılamıyor: uygulamalar arası istek bu platformda yok.";
  bool available() const override { return false; }
  QCoro::Task<void> send(Intent intent) override;
};
