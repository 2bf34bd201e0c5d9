// The host's plug-ins for a screen test: the window manager, the tray, the
// sound and the link launcher on a channel registry of their own; every call
// recorded and answered with success (the tray's "isAvailable" with
// `trayAvailable`).
//
//   host_ = std::make_unique<ChannelHost>();
//   ChannelRegistry::setCurrent(host_->registry);
//   host_->of(channel::kAudio, "play", "asset")   // the sounds played
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "platform/json/Record.h"

struct ChannelHost {
  struct Call {
    std::string channel;
    std::string method;
    rec::Json args;
  };
  struct Slot {
    ChannelHost* host;
    std::string channel;
  };
  std::shared_ptr<ChannelRegistry> registry = std::make_shared<ChannelRegistry>();
  std::vector<Call> calls;
  std::vector<std::unique_ptr<Slot>> slotList;
  bool trayAvailable = true;  // the tray plug-in's answer to "isAvailable"

  ChannelHost() {
    for (const char* ch :
         {channel::kWindowManager, channel::kTrayManager, channel::kAudio, channel::kUrlLauncher}) {
      slotList.push_back(std::make_unique<Slot>(Slot{this, ch}));
      registry->setMethodHandler(ch, &ChannelHost::handle, slotList.back().get());
    }
  }
  static void handle(void* userData, const char* method, const char* args, KestrunReply* reply) {
    auto* slot = static_cast<Slot*>(userData);
    rec::Json a = args && *args ? rec::Json::parse(args, nullptr, false) : rec::Json();
    slot->host->calls.push_back({slot->channel, method, a});
    if (slot->channel == channel::kTrayManager && std::string(method) == "isAvailable") {
      completeReply(reply, ChannelResult::success(slot->host->trayAvailable));
      return;
    }
    completeReply(reply, ChannelResult::success(nullptr));
  }
  // The calls of `method` on channel `ch`, in order.
  std::vector<Call> of(const std::string& ch, const std::string& method) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.channel == ch && c.method == method) out.push_back(c);
    return out;
  }
  // The text argument `key` of each of those calls.
  std::vector<std::string> of(const std::string& ch, const std::string& method, const char* key) const {
    std::vector<std::string> out;
    for (const Call& c : of(ch, method)) out.push_back(c.args.value(key, std::string()));
    return out;
  }
  // The sounds played, in order.
  std::vector<std::string> sounds() const { return of(channel::kAudio, "play", "asset"); }
};
