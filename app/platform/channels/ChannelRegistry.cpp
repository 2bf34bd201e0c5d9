/*
 * Carries method calls from the app to plug-in handlers, brings their answers back and passes
 * plug-in events on to subscribers. A call runs the handler at once with a heap-allocated reply;
 * completeReply() turns that reply into a deliver(), which posts the app's callback to the
 * TaskRunner. Events are posted the same way, while window events are offered to the delegates
 * directly. Posted tasks hold the registry weakly, so whatever is still queued when it goes is
 * dropped.
 */
#include "platform/channels/ChannelRegistry.h"

#include <QDebug>

#include "platform/TaskRunner.h"

namespace {
// A function-local static exists from its first use, so it is ready even for callers that run
// during static initialisation.
std::shared_ptr<ChannelRegistry>& currentSlot() {
  static std::shared_ptr<ChannelRegistry> registry;
  return registry;
}
}  // namespace

ChannelResult ChannelResult::success(rec::Json v) {
  ChannelResult r;
  r.kind = Kind::Success;
  r.value = std::move(v);
  return r;
}

ChannelResult ChannelResult::failure(std::string code, std::string message, rec::Json details) {
  ChannelResult r;
  r.kind = Kind::Error;
  r.error = ChannelError{std::move(code), std::move(message), std::move(details)};
  return r;
}

ChannelResult ChannelResult::notImplemented() {
  ChannelResult r;
  r.kind = Kind::NotImplemented;
  r.error = ChannelError{"not_implemented", "the plug-in does not offer this method", nullptr};
  return r;
}

ChannelRegistry::ChannelRegistry(TaskRunner* runner) : runner_(runner) {}
ChannelRegistry::~ChannelRegistry() = default;

std::shared_ptr<ChannelRegistry> ChannelRegistry::current() {
  return currentSlot();
}
void ChannelRegistry::setCurrent(std::shared_ptr<ChannelRegistry> registry) {
  currentSlot() = std::move(registry);
}

TaskRunner& ChannelRegistry::runner() const {
  return runner_ ? *runner_ : TaskRunner::instance();
}

void ChannelRegistry::setMethodHandler(const std::string& channel, KestrunMethodHandler handler,
                                       void* userData) {
  if (!handler) {
    handlers_.erase(channel);
    return;
  }
  handlers_[channel] = Handler{handler, userData};
}

void ChannelRegistry::sendEvent(const std::string& channel, const std::string& json) {
  rec::Json event;
  try {
    // Parsed here rather than in the posted task, so unreadable text is dropped before anything is
    // queued.
    event = rec::Json::parse(json);
  } catch (const std::exception& e) {
    qDebug().noquote() << "channel" << QString::fromStdString(channel)
                       << "dropped an unreadable event:" << e.what();
    return;
  }
  std::weak_ptr<ChannelRegistry> weak = weak_from_this();
  runner().post([weak, channel, event = std::move(event)] {
    auto self = weak.lock();
    if (!self) return;
    // Subscribers may come and go while the event is delivered: take the ids
    // first and skip the ones that left.
    std::vector<SubscriptionId> ids;
    // Subscribers are looked up at delivery: one added after sendEvent() but before this task runs
    // still gets the event.
    for (const auto& [id, s] : self->subscriptions_)
      if (s.channel == channel) ids.push_back(id);
    for (SubscriptionId id : ids) {
      auto it = self->subscriptions_.find(id);
      if (it == self->subscriptions_.end()) continue;
      EventFn fn = it->second.fn;  // a copy: the subscriber may unsubscribe inside
      fn(event);
    }
  });
}

int ChannelRegistry::addWindowDelegate(KestrunWindowDelegate delegate, void* userData) {
  if (!delegate) return 0;
  // Ids start at 1, which leaves 0 to mean that nothing was added.
  const int id = nextDelegate_++;
  delegates_.push_back(Delegate{id, delegate, userData});
  return id;
}

void ChannelRegistry::removeWindowDelegate(int id) {
  std::erase_if(delegates_, [id](const Delegate& d) { return d.id == id; });
}

bool ChannelRegistry::offerWindowEvent(const KestrunWindowEvent& event, std::int64_t* result) {
  // A delegate may add or remove delegates while it runs, which would break iteration over
  // delegates_ itself. One added meanwhile is not asked about this event; one removed is skipped
  // by the check below.
  const std::vector<Delegate> delegates = delegates_;
  for (const Delegate& d : delegates) {
    const bool stillThere =
        std::any_of(delegates_.begin(), delegates_.end(), [&](const Delegate& x) { return x.id == d.id; });
    if (!stillThere) continue;
    std::int64_t r = 0;
    // *result is written only when a delegate consumes the event; otherwise the caller's value
    // stays.
    if (d.fn(d.userData, &event, &r)) {
      if (result) *result = r;
      return true;
    }
  }
  return false;
}

void ChannelRegistry::invoke(const std::string& channel, const std::string& method,
                             const rec::Json& arguments, ResultFn done) {
  auto it = handlers_.find(channel);
  if (it == handlers_.end()) {
    deliver(std::move(done), ChannelResult::failure("channel_not_found", "no plug-in answers on " + channel));
    return;
  }
  // The plug-in holds this raw pointer until completeReply() takes it back and frees it, which may
  // happen before handler.fn returns.
  auto* reply = new KestrunReply{weak_from_this(), std::move(done)};
  // Copied because the handler may replace or remove itself through setMethodHandler(), which
  // would change or free the map entry.
  const Handler handler = it->second;
  const std::string args = arguments.dump();
  handler.fn(handler.userData, method.c_str(), args.c_str(), reply);
}

ChannelRegistry::SubscriptionId ChannelRegistry::subscribe(const std::string& channel, EventFn fn) {
  const SubscriptionId id = nextSubscription_++;
  subscriptions_.emplace(id, Subscription{channel, std::move(fn)});
  return id;
}

void ChannelRegistry::unsubscribe(SubscriptionId id) {
  subscriptions_.erase(id);
}

void ChannelRegistry::deliver(ResultFn done, ChannelResult result) {
  if (!done) return;
  std::weak_ptr<ChannelRegistry> weak = weak_from_this();
  runner().post([weak, done = std::move(done), result = std::move(result)]() mutable {
    if (!weak.lock()) return;
    done(std::move(result));
  });
}

void completeReply(KestrunReply* reply, ChannelResult result) {
  if (!reply) return;
  std::unique_ptr<KestrunReply> owned(reply);
  if (auto registry = owned->registry.lock()) registry->deliver(std::move(owned->done), std::move(result));
}
