/*
 * Bridges the engine's C function table and the C++ plug-in classes. A call arrives as UTF-8 text
 * with an opaque user pointer, is parsed into a MethodCall and handed to the plug-in together with
 * a MethodResult that owns the pending reply. Answers and events travel back as JSON text through
 * the same table.
 */
#include "Plugin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>

QString ToJsonText(const QJsonValue& value) {
  // QJsonDocument only writes objects and arrays: write a one-element array
  // and take the brackets off.
  const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  // For the number 5 the array text is "[5]", three bytes, so mid(1, 1) leaves "5".
  return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QJsonValue FromJsonText(const char* text, bool* ok) {
  if (ok) *ok = true;
  if (!text || !*text) return QJsonValue();
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text + "]", &error);
  // The size check catches text that parses only because of the added brackets: "1,2" becomes a
  // valid array of two and is refused, as is a lone blank, which gives none. Null or empty text
  // never gets here; it counts as a null value with ok true.
  if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
    if (ok) *ok = false;
    return QJsonValue();
  }
  return doc.array().at(0);
}

MethodResult::~MethodResult() {
  if (reply_) api_->reply_error(reply_, "no_answer", "the plug-in gave no answer", nullptr);
}

void MethodResult::Success(const QJsonValue& value) {
  if (!reply_) return;
  const QByteArray text = ToJsonText(value).toUtf8();
  // Clearing reply_ as it is handed over makes a second answer do nothing and keeps the destructor
  // from sending "no_answer".
  api_->reply_success(std::exchange(reply_, nullptr), text.constData());
}

void MethodResult::Error(const QString& code, const QString& message, const QJsonValue& details) {
  if (!reply_) return;
  const QByteArray c = code.toUtf8(), m = message.toUtf8(), d = ToJsonText(details).toUtf8();
  api_->reply_error(std::exchange(reply_, nullptr), c.constData(), m.constData(), d.constData());
}

void MethodResult::NotImplemented() {
  if (reply_) api_->reply_not_implemented(std::exchange(reply_, nullptr));
}

namespace {
void MethodTrampoline(void* user, const char* method, const char* args, KestrunReply* reply,
                      const KestrunEngineApi* api) {
  auto* plugin = static_cast<Plugin*>(user);
  bool ok = true;
  MethodCall call{QString::fromUtf8(method), FromJsonText(args, &ok)};
  MethodResult result(api, reply);
  if (!ok) {
    result.Error(QStringLiteral("bad_arguments"), QStringLiteral("the arguments are not JSON"));
    return;
  }
  // The reply moves into the handler's parameter. A plug-in that returns without answering or
  // moving it on triggers "no_answer" right then; one that answers later must keep the
  // MethodResult.
  plugin->HandleMethodCall(call, std::move(result));
}

// The handler's user data: the plug-in and the table to answer through.
struct HandlerContext {
  Plugin* plugin;
  const KestrunEngineApi* api;
};

void MethodHandler(void* user, const char* method, const char* args, KestrunReply* reply) {
  auto* ctx = static_cast<HandlerContext*>(user);
  MethodTrampoline(ctx->plugin, method, args, reply, ctx->api);
}

int32_t WindowDelegate(void* user, const KestrunWindowEvent* event, int64_t* result) {
  auto* plugin = static_cast<Plugin*>(user);
  const std::optional<std::int64_t> consumed = plugin->HandleWindowEvent(*event);
  if (!consumed) return 0;
  // Zero is a valid consumed value: the return of 1 marks the event as consumed, not the number
  // stored here.
  if (result) *result = *consumed;
  return 1;
}

// Keeps the handler contexts alive as long as their plug-in (destroyed with it).
struct ContextHolder : Plugin {
  std::unique_ptr<HandlerContext> context;
};
}  // namespace

QWidget* PluginRegistrar::View() const {
  return static_cast<QWidget*>(api_->registrar_view(registrar_));
}

void PluginRegistrar::SetMethodHandler(const QString& channel, Plugin* plugin) {
  const QByteArray name = channel.toUtf8();
  if (!plugin) {
    api_->registrar_set_method_handler(registrar_, name.constData(), nullptr, nullptr);
    return;
  }
  auto holder = std::make_unique<ContextHolder>();
  holder->context = std::make_unique<HandlerContext>(HandlerContext{plugin, api_});
  // The engine gets a raw pointer to the heap context, which stays put when the holder is moved
  // into AddPlugin. The plug-in itself is not owned here; the caller hands it over separately.
  api_->registrar_set_method_handler(registrar_, name.constData(), MethodHandler, holder->context.get());
  AddPlugin(std::move(holder));
}

void PluginRegistrar::SendEvent(const QString& channel, const QJsonObject& event) const {
  const QByteArray name = channel.toUtf8();
  const QByteArray text = ToJsonText(event).toUtf8();
  api_->registrar_send_event(registrar_, name.constData(), text.constData());
}

int PluginRegistrar::AddWindowDelegate(Plugin* plugin) {
  return api_->registrar_add_window_delegate(registrar_, WindowDelegate, plugin);
}

void PluginRegistrar::RemoveWindowDelegate(int id) {
  api_->registrar_remove_window_delegate(registrar_, id);
}

void PluginRegistrar::AddPlugin(std::unique_ptr<Plugin> plugin) {
  // release() yields a Plugin*, the same type the deleter casts back to, and the virtual
  // destructor then destroys the derived object.
  api_->registrar_add_plugin(registrar_, plugin.release(), [](void* p) { delete static_cast<Plugin*>(p); });
}
