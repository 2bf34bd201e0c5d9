/*
 * Forwards the app's calls and subscriptions to the registry that is current at that moment, and
 * answers by itself when there is none. call() wraps the callback form of invoke() in an awaiter,
 * so a coroutine sleeps until the posted result resumes it.
 */
#include "platform/channels/Channels.h"

#include <coroutine>
#include <optional>

#include "platform/TaskRunner.h"

void Channels::invoke(const std::string& channel, const std::string& method, const rec::Json& arguments,
                      ChannelRegistry::ResultFn done) {
  if (auto registry = ChannelRegistry::current()) {
    registry->invoke(channel, method, arguments, std::move(done));
    return;
  }
  if (!done) return;
  // Posted rather than called here, so done never runs inside invoke(), with or without an engine.
  TaskRunner::instance().post([done = std::move(done), channel] {
    done(ChannelResult::failure("channel_not_found", "no plug-in answers on " + channel));
  });
}

namespace {
// Awaited as a named object: GCC 12 destroys a temporary awaiter twice.
struct CallAwaiter {
  CallAwaiter(std::string c, std::string m, rec::Json a)
      : channel(std::move(c)), method(std::move(m)), arguments(std::move(a)) {}
  std::string channel;
  std::string method;
  rec::Json arguments;
  std::optional<ChannelResult> result;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    Channels::invoke(channel, method, arguments, [this, h](ChannelResult r) {
      // Stored before the resume, because await_resume() dereferences it at once. The awaiter
      // lives in call()'s coroutine frame, which must still exist when this runs.
      result = std::move(r);
      h.resume();
    });
  }
  ChannelResult await_resume() { return std::move(*result); }
};
}  // namespace

QCoro::Task<ChannelResult> Channels::call(std::string channel, std::string method, rec::Json arguments) {
  CallAwaiter awaiter(std::move(channel), std::move(method), std::move(arguments));
  ChannelResult result = co_await awaiter;
  co_return result;
}

Channels::SubscriptionId Channels::subscribe(const std::string& channel, ChannelRegistry::EventFn fn) {
  auto registry = ChannelRegistry::current();
  // 0 matches no subscription, as the registry counts from 1.
  return registry ? registry->subscribe(channel, std::move(fn)) : 0;
}

void Channels::unsubscribe(SubscriptionId id) {
  if (auto registry = ChannelRegistry::current()) registry->unsubscribe(id);
}
