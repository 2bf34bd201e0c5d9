/*
 * Picks the channel that intents go through and fans received events out to its listeners. An
 * installed channel wins, then a link built from the environment setting, then the desktop
 * channel, whose send fails. Listener ids come from a counter that only rises, so an id kept after
 * unlisten() does not come to name a newer listener.
 */
#include "platform/intents/Intent.h"

#include <memory>
#include <vector>

#include "platform/intents/TerminalLink.h"

std::string Intent::toString() const {
  std::string out = "Intent{" + action;
  if (extras && extras->is_object()) {
    for (auto it = extras->begin(); it != extras->end(); ++it) {
      const rec::Json& v = it.value();
      // Text counts its bytes, other values the length of their JSON: "abc" shows 3, the number 41
      // shows 2.
      std::size_t size = v.is_string() ? v.get_ref<const std::string&>().size() : v.dump().size();
      out += ", " + it.key() + ":" + std::to_string(size);
    }
  } else {
    out += ", no extras";
  }
  return out + "}";
}

int IntentChannel::listen(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void IntentChannel::unlisten(int id) {
  listeners_.erase(id);
}

void IntentChannel::deliver(const IntentEvent& event) {
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, _] : listeners_) ids.push_back(id);
  // The ids were collected first, so a listener added during delivery does not get this event.
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;  // removed by an earlier listener
    Listener copy = it->second;            // the listener may remove itself
    copy(event);
  }
}

namespace {
IntentChannel* installedChannel = nullptr;
}

IntentChannel& IntentChannel::current() {
  static DesktopIntentChannel desktop;
  if (installedChannel) return *installedChannel;
  // The stand-in the setting names; made again when the setting changes.
  static std::unique_ptr<TerminalLinkChannel> link;
  const QString address = qEnvironmentVariable(TerminalLinkChannel::kSettingName).trimmed();
  if (address.isEmpty()) return desktop;
  if (!link || link->address() != address) link.reset(TerminalLinkChannel::fromSetting());
  return link ? static_cast<IntentChannel&>(*link) : desktop;
}

void IntentChannel::install(IntentChannel* channel) {
  installedChannel = channel;
}

QCoro::Task<void> DesktopIntentChannel::send(Intent intent) {
  throw IntentError(kUnavailableText);
  // Not reached, but it makes this function a coroutine: the error surfaces at co_await, not at
  // the call.
  co_return;
}
