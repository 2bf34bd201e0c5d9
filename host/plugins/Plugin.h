// The host side of a native plug-in: it answers method calls on its named
// channel, sends events to the app on it and may take part in the window's
// events (to consume a close request, for instance). The engine owns every
// plug-in and destroys it when it is released.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "kestrun_engine.h"

class QWidget;

struct MethodCall {
  QString method;
  QJsonValue arguments;  // null when the app sent none

  // One argument of an object; undefined when missing.
  QJsonValue Argument(const QString& key) const { return arguments.toObject().value(key); }
};

// The answer to one call; exactly one of Success/Error/NotImplemented. An
// answer that was never given is sent as the error "no_answer".
class MethodResult {
 public:
  MethodResult(const KestrunEngineApi* api, KestrunReply* reply) : api_(api), reply_(reply) {}
  MethodResult(MethodResult&& other) noexcept : api_(other.api_), reply_(other.reply_) {
    other.reply_ = nullptr;
  }
  MethodResult& operator=(MethodResult&&) = delete;
  MethodResult(const MethodResult&) = delete;
  ~MethodResult();

  void Success(const QJsonValue& value = QJsonValue());
  void Error(const QString& code, const QString& message, const QJsonValue& details = QJsonValue());
  void NotImplemented();

 private:
  const KestrunEngineApi* api_;
  KestrunReply* reply_;
};

// One JSON value as compact text, and back (a value of any kind).
QString ToJsonText(const QJsonValue& value);
QJsonValue FromJsonText(const char* text, bool* ok = nullptr);

class Plugin;

class PluginRegistrar {
 public:
  PluginRegistrar(const KestrunEngineApi& api, KestrunRegistrar* registrar)
      : api_(&api), registrar_(registrar) {}

  // The engine's root view; its window() is the program's top-level window.
  QWidget* View() const;
  void SetMethodHandler(const QString& channel, Plugin* plugin);
  void SendEvent(const QString& channel, const QJsonObject& event) const;
  int AddWindowDelegate(Plugin* plugin);
  void RemoveWindowDelegate(int id);
  // Hands the plug-in to the engine, which destroys it on release.
  void AddPlugin(std::unique_ptr<Plugin> plugin);

 private:
  const KestrunEngineApi* api_;
  KestrunRegistrar* registrar_;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual void HandleMethodCall(const MethodCall& call, MethodResult result) { result.NotImplemented(); }
  // A value when the plug-in consumed the window event.
  virtual std::optional<std::int64_t> HandleWindowEvent(const KestrunWindowEvent& event) {
    return std::nullopt;
  }
};
