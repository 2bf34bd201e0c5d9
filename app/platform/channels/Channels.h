// The app's client of the host's native plug-ins.
//
//   Channels::invoke(channel::kWindowManager, "setTitle", {{"title", "Kestrun POS"}});
//   rec::Json args;  args["url"] = url;
//   ChannelResult r = co_await Channels::call(channel::kUrlLauncher, "launch", std::move(args));
//   auto id = Channels::subscribe(channel::kTrayManager, [](const rec::Json& e) { ... });
//
// Inside a coroutine, build the arguments before the co_await: GCC 12 rejects a
// braced JSON literal ({{"key", "text"}}) inside a co_await expression.
//
// Results and events arrive on the UI thread through the app's TaskRunner.
// Without a running engine (or for a channel no plug-in answers) a call
// completes with the error "channel_not_found".
//
// The channels the host offers, their methods and events:
//
// "window_manager"
//   setTitle {title}                       setTitleBarStyle {style: "normal"|"hidden"}
//   show, hide, focus, close (a close request, as the user's), destroy (closes
//   the window for good and ends the program), isVisible → bool, isFocused → bool
//   setPreventClose {isPreventClose}       isPreventClose → bool
//   setAlwaysOnTop {isAlwaysOnTop}         setFullScreen {isFullScreen}
//   setSkipTaskbar {isSkipTaskbar}         getTitle → text
//   isFullScreen, isMaximized, isMinimized → bool
//   unmaximize, restore (from maximised / minimised to the normal state)
//   events {"event": "close"} (only while close prevention is on: the window
//   stays open and the app decides), "focus", "blur", "show", "hide",
//   "minimize", "maximize", "restore"
// "tray_manager"
//   setIcon {iconPath: a file under the app's assets, e.g. "images/logo.png"}
//   setToolTip {toolTip}                   setContextMenu {items: [{key, label,
//   disabled?, type?: "normal"|"separator"}]}   popUpContextMenu, destroy
//   events {"event": "trayIconMouseDown"|"trayIconRightMouseDown"|
//   "trayIconMouseDoubleClick"}, {"event": "menuItemClick", "key": key}
// "url_launcher"
//   launch {url} → bool (http, https, mailto, tel and custom schemes; no local
//   files)                                  canLaunch {url} → bool
// "audio"
//   play {asset: "sound/2.mp3"} plays a sound asset without waiting → null
// "maps_launcher"
//   openMap {latitude, longitude, title?} or {url} (http or https) → bool
// "thermal_printer"
//   getPrinters → [names]                  print {printerName, data: Base64 of
//   the ESC/POS bytes} sends them as one raw job → {jobId}
#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "platform/channels/ChannelRegistry.h"

namespace channel {
inline constexpr const char* kAudio = "audio";
inline constexpr const char* kMapsLauncher = "maps_launcher";
inline constexpr const char* kThermalPrinter = "thermal_printer";
inline constexpr const char* kTrayManager = "tray_manager";
inline constexpr const char* kUrlLauncher = "url_launcher";
inline constexpr const char* kWindowManager = "window_manager";
}  // namespace channel

class Channels {
 public:
  using SubscriptionId = ChannelRegistry::SubscriptionId;

  // Calls `method`; `done` (may be empty) gets the result later.
  static void invoke(const std::string& channel, const std::string& method,
                     const rec::Json& arguments = nullptr, ChannelRegistry::ResultFn done = {});
  static QCoro::Task<ChannelResult> call(std::string channel, std::string method,
                                         rec::Json arguments = nullptr);

  // Events of `channel` until unsubscribe (0 when no engine runs).
  static SubscriptionId subscribe(const std::string& channel, ChannelRegistry::EventFn fn);
  static void unsubscribe(SubscriptionId id);
};
