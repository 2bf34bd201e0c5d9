/*
 * Brings the app library into the process and wraps one engine made through its function table.
 * LoadEngineLibrary stops at the first check that fails and puts the reason in error.
 * ViewController makes, queries and releases its engine through the table it was given, which it
 * holds by reference, so the table must outlive it.
 */
#include "EngineLibrary.h"

#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

const KestrunEngineApi* LoadEngineLibrary(const EngineProject& project, QString* error) {
  auto fail = [&](const QString& why) -> const KestrunEngineApi* {
    if (error) *error = why;
    return nullptr;
  };
  const QString path = QString::fromStdString(project.Resolve(project.appLibraryPath));
  if (path.isEmpty()) return fail(QStringLiteral("the program's folder is unknown"));
  if (!QFileInfo(path).isFile()) return fail(QStringLiteral("%1 is missing").arg(path));
  // Kept loaded until the process ends: the app's code may still run while
  // the process winds down.
  auto* library = new QLibrary(path);
  library->setLoadHints(QLibrary::PreventUnloadHint);
  if (!library->load()) {
    const QString why = library->errorString();
    delete library;
    return fail(QStringLiteral("%1 cannot be loaded: %2").arg(path, why));
  }
  auto entry = reinterpret_cast<KestrunEngineApiEntry>(library->resolve(KESTRUN_ENGINE_ENTRY));
  if (!entry) return fail(QStringLiteral("%1 has no engine entry point").arg(path));
  const KestrunEngineApi* api = entry(KESTRUN_ENGINE_ABI_VERSION);
  // A table larger than the host's struct passes; a smaller one is refused, because the host would
  // read function pointers past its end.
  if (!api || api->abi_version != KESTRUN_ENGINE_ABI_VERSION || api->struct_size < sizeof(KestrunEngineApi))
    return fail(QStringLiteral("%1 speaks another engine interface version").arg(path));
  return api;
}

ViewController::ViewController(const KestrunEngineApi& api, const EngineProject& project, QWidget* parent,
                               int width, int height)
    : api_(api) {
  const KestrunProject p = project.ToEngine();
  handle_ = api_.create(&p, parent, width, height);
  // The destructor then has nothing to release, and engine() and view() stay null for the caller
  // to test.
  if (!handle_) return;
  engine_.emplace(api_, handle_);
  view_ = static_cast<QWidget*>(api_.view(handle_));
}

ViewController::~ViewController() {
  if (handle_) api_.release(handle_);
}

std::optional<std::int64_t> ViewController::HandleTopLevelWindowEvent(const KestrunWindowEvent& event) {
  if (!handle_) return std::nullopt;
  std::int64_t result = 0;
  // A result of 0 still counts as consumed: callers test the optional, not the number.
  if (api_.offer_window_event(handle_, &event, &result)) return result;
  return std::nullopt;
}
