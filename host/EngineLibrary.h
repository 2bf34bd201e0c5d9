// The engine as the host sees it: the app library's interface table, the
// view controller (engine + root view) made inside the host window, and the
// engine as a task source of the message pump.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "EngineProject.h"
#include "MessagePump.h"
#include "kestrun_engine.h"

class QWidget;

// Loads the app library of `project` (resolved against its base directory)
// and returns its interface, or nullptr with `error` set. The library stays
// loaded for the rest of the process.
const KestrunEngineApi* LoadEngineLibrary(const EngineProject& project, QString* error);

using EngineLoader = std::function<const KestrunEngineApi*(const EngineProject&, QString* error)>;

class Engine : public PumpEngine {
 public:
  Engine(const KestrunEngineApi& api, KestrunEngine* engine) : api_(api), engine_(engine) {}
  std::int64_t ProcessPendingTasks() override { return api_.process_pending_tasks(engine_); }
  void ReloadSystemFonts() { api_.reload_fonts(engine_); }
  KestrunRegistrar* GetRegistrarForPlugin(const char* name) { return api_.registrar_for(engine_, name); }
  const KestrunEngineApi& api() const { return api_; }
  KestrunEngine* handle() const { return engine_; }

 private:
  const KestrunEngineApi& api_;
  KestrunEngine* engine_;
};

class ViewController {
 public:
  // Creates the engine and its view inside `parent`; engine() or view() is
  // null when that failed.
  ViewController(const KestrunEngineApi& api, const EngineProject& project, QWidget* parent, int width,
                 int height);
  ~ViewController();  // releases the view and the engine
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  Engine* engine() { return engine_ ? &*engine_ : nullptr; }
  QWidget* view() const { return view_; }
  // Offers a top-level window event; a value when the engine consumed it.
  std::optional<std::int64_t> HandleTopLevelWindowEvent(const KestrunWindowEvent& event);

 private:
  const KestrunEngineApi& api_;
  KestrunEngine* handle_ = nullptr;
  std::optional<Engine> engine_;
  QWidget* view_ = nullptr;
};
