/*
 * Implements the function table through which the host drives the app. create() makes an engine
 * with its own registry and root view; plug-ins then work through a registrar, which leads back to
 * the engine and so to its registry and view. The host runs due tasks through
 * processPendingTasks(), and release() takes everything down in a fixed order.
 */
#include "platform/channels/Engine.h"

#include <QDebug>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/TaskRunner.h"
#include "platform/channels/ChannelRegistry.h"

struct KestrunRegistrar {
  KestrunEngine* engine;
  std::string plugin;
};

struct KestrunEngine {
  std::shared_ptr<ChannelRegistry> registry;
  void* view = nullptr;
  // Keyed by plug-in name; the registrar pointers given out stay valid until the engine is freed.
  std::map<std::string, std::unique_ptr<KestrunRegistrar>> registrars;
  std::vector<std::pair<void*, KestrunPluginDestroy>> plugins;
};

namespace {

EngineViewHooks g_hooks;

// Null, empty and unreadable text all become JSON null, so replySuccess() with broken JSON still
// reports success, without a value.
rec::Json parseOrNull(const char* json) {
  if (!json || !*json) return nullptr;
  try {
    return rec::Json::parse(json);
  } catch (const std::exception& e) {
    qDebug() << "plug-in answered with unreadable JSON:" << e.what();
    return nullptr;
  }
}

KestrunEngine* create(const KestrunProject* project, void* parent, int32_t width, int32_t height) {
  auto engine = std::make_unique<KestrunEngine>();
  engine->registry = std::make_shared<ChannelRegistry>();
  // Set before the view is made, so that code run by createView can already call and subscribe
  // through Channels.
  ChannelRegistry::setCurrent(engine->registry);
  if (g_hooks.createView) engine->view = g_hooks.createView(project, parent, width, height);
  // Without a view the engine is still handed back; the host sees the
  // missing view and gives up.
  return engine.release();
}

void* view(KestrunEngine* engine) {
  return engine ? engine->view : nullptr;
}

// Runs the process-wide TaskRunner, whichever engine is passed.
int64_t processPendingTasks(KestrunEngine*) {
  const auto next = TaskRunner::instance().runDue();
  return next.count();
}

int32_t offerWindowEvent(KestrunEngine* engine, const KestrunWindowEvent* event, int64_t* result) {
  if (!engine || !event) return 0;
  return engine->registry->offerWindowEvent(*event, result) ? 1 : 0;
}

void reloadFonts(KestrunEngine* engine) {
  if (engine && engine->view && g_hooks.reloadFonts) g_hooks.reloadFonts(engine->view);
}

void release(KestrunEngine* engine) {
  if (!engine) return;
  std::unique_ptr<KestrunEngine> owned(engine);
  // Plug-ins first (last added first): they may still hold the view.
  while (!owned->plugins.empty()) {
    // A copy, taken off the list before destroy runs, so the loop stays valid even if the callback
    // adds another plug-in.
    auto [plugin, destroy] = owned->plugins.back();
    owned->plugins.pop_back();
    if (destroy) destroy(plugin);
  }
  // Another engine may have become current since; its registry then stays in place. Clearing comes
  // before releaseView, so calls made through Channels while the view is torn down no longer reach
  // this registry.
  if (ChannelRegistry::current() == owned->registry) ChannelRegistry::setCurrent(nullptr);
  if (owned->view && g_hooks.releaseView) g_hooks.releaseView(owned->view);
  owned->view = nullptr;
}

KestrunRegistrar* registrarFor(KestrunEngine* engine, const char* plugin) {
  if (!engine || !plugin) return nullptr;
  // operator[] adds an empty slot for a new name; a name asked for again gets the same registrar.
  auto& slot = engine->registrars[plugin];
  if (!slot) slot = std::make_unique<KestrunRegistrar>(KestrunRegistrar{engine, plugin});
  return slot.get();
}

void* registrarView(KestrunRegistrar* r) {
  return r ? r->engine->view : nullptr;
}

void setMethodHandler(KestrunRegistrar* r, const char* channel, KestrunMethodHandler handler, void* user) {
  if (r && channel) r->engine->registry->setMethodHandler(channel, handler, user);
}

void sendEvent(KestrunRegistrar* r, const char* channel, const char* json) {
  if (r && channel && json) r->engine->registry->sendEvent(channel, json);
}

int32_t addWindowDelegate(KestrunRegistrar* r, KestrunWindowDelegate delegate, void* user) {
  return r ? r->engine->registry->addWindowDelegate(delegate, user) : 0;
}

void removeWindowDelegate(KestrunRegistrar* r, int32_t id) {
  if (r) r->engine->registry->removeWindowDelegate(id);
}

void addPlugin(KestrunRegistrar* r, void* plugin, KestrunPluginDestroy destroy) {
  if (r) r->engine->plugins.emplace_back(plugin, destroy);
}

void replySuccess(KestrunReply* reply, const char* json) {
  completeReply(reply, ChannelResult::success(parseOrNull(json)));
}

void replyError(KestrunReply* reply, const char* code, const char* message, const char* details) {
  completeReply(reply,
                ChannelResult::failure(code ? code : "error", message ? message : "", parseOrNull(details)));
}

void replyNotImplemented(KestrunReply* reply) {
  completeReply(reply, ChannelResult::notImplemented());
}

// Filled by position, so the order must match the members of KestrunEngineApi: reloadFonts and
// release have the same type, and swapping them would still compile.
const KestrunEngineApi kApi = {
    KESTRUN_ENGINE_ABI_VERSION,
    sizeof(KestrunEngineApi),
    create,
    view,
    processPendingTasks,
    offerWindowEvent,
    reloadFonts,
    release,
    registrarFor,
    registrarView,
    setMethodHandler,
    sendEvent,
    addWindowDelegate,
    removeWindowDelegate,
    addPlugin,
    replySuccess,
    replyError,
    replyNotImplemented,
};

}  // namespace

const KestrunEngineApi* engineApi(const EngineViewHooks& hooks) {
  // Engines already running use the new hooks too, since the hooks are read at each use.
  g_hooks = hooks;
  return &kApi;
}
