// Named channels between the app and the host's native plug-ins.
//
// A plug-in (host side) answers method calls on its channel and sends events
// on it; the app (this side) invokes methods and subscribes to events. The
// registry belongs to the running engine; the app reaches it through
// `Channels` (Channels.h), never directly.
//
// Results of calls and events reach the app through the app's TaskRunner,
// never inside the plug-in's own call: a plug-in can answer at once from
// inside a window event and the app's callback still runs later, on its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrun_engine.h"
#include "platform/json/Record.h"

class TaskRunner;

struct ChannelError {
  std::string code;
  std::string message;
  rec::Json details;  // null when the plug-in gave none
};

struct ChannelResult {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::Success;
  rec::Json value;  // the result of a successful call (null for "no value")
  ChannelError error;

  bool ok() const { return kind == Kind::Success; }
  static ChannelResult success(rec::Json v);
  static ChannelResult failure(std::string code, std::string message, rec::Json details = nullptr);
  static ChannelResult notImplemented();
};

class ChannelRegistry final : public std::enable_shared_from_this<ChannelRegistry> {
 public:
  using ResultFn = std::function<void(ChannelResult)>;
  using EventFn = std::function<void(const rec::Json&)>;
  using SubscriptionId = std::uint64_t;

  // `runner` delivers results and events; nullptr means TaskRunner::instance().
  explicit ChannelRegistry(TaskRunner* runner = nullptr);
  ~ChannelRegistry();

  // The registry of the running engine (nullptr when none runs).
  static std::shared_ptr<ChannelRegistry> current();
  static void setCurrent(std::shared_ptr<ChannelRegistry> registry);

  // Plug-in side ------------------------------------------------------------
  // A null handler removes the channel's handler.
  void setMethodHandler(const std::string& channel, KestrunMethodHandler handler, void* userData);
  bool hasHandler(const std::string& channel) const { return handlers_.count(channel) != 0; }
  // `json` must be one JSON value; an unreadable event is dropped with a debug line.
  void sendEvent(const std::string& channel, const std::string& json);
  int addWindowDelegate(KestrunWindowDelegate delegate, void* userData);
  void removeWindowDelegate(int id);
  // Offers the event to the delegates in the order they were added; the
  // first that consumes it ends the offer.
  bool offerWindowEvent(const KestrunWindowEvent& event, std::int64_t* result);

  // App side ----------------------------------------------------------------
  void invoke(const std::string& channel, const std::string& method, const rec::Json& arguments,
              ResultFn done);
  SubscriptionId subscribe(const std::string& channel, EventFn fn);
  void unsubscribe(SubscriptionId id);
  // How many listeners the events of `channel` have.
  std::size_t subscriptionCount(const std::string& channel) const {
    std::size_t n = 0;
    for (const auto& [id, s] : subscriptions_)
      if (s.channel == channel) ++n;
    return n;
  }

  // Used by the reply functions of the engine interface.
  void deliver(ResultFn done, ChannelResult result);

 private:
  TaskRunner& runner() const;

  struct Handler {
    KestrunMethodHandler fn;
    void* userData;
  };
  struct Delegate {
    int id;
    KestrunWindowDelegate fn;
    void* userData;
  };
  struct Subscription {
    std::string channel;
    EventFn fn;
  };
  TaskRunner* runner_;
  std::map<std::string, Handler> handlers_;
  std::vector<Delegate> delegates_;
  int nextDelegate_ = 1;
  std::map<SubscriptionId, Subscription> subscriptions_;
  SubscriptionId nextSubscription_ = 1;
};

// One pending answer to a method call. Made by the registry, handed to the
// plug-in's handler, completed (and freed) by exactly one reply function.
struct KestrunReply {
  std::weak_ptr<ChannelRegistry> registry;
  ChannelRegistry::ResultFn done;
};

// Completes a reply (frees it). Safe when the engine has gone meanwhile: the
// answer is then dropped.
void completeReply(KestrunReply* reply, ChannelResult result);
