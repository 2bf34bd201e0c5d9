// The app library's entry point: the host program loads data/app.so and asks
// it for the engine interface (kestrun_engine.h). The engine's root view is
// the widget the app's screens live in; it fills the host window's client area.
#include <QApplication>
#include <QWidget>

#include "kestrun_engine.h"
#include "platform/channels/Engine.h"

namespace {

void* createRootView(const KestrunProject*, void* parent, int width, int height) {
  auto* root = new QWidget(static_cast<QWidget*>(parent));
  root->setObjectName(QStringLiteral("KestrunRootView"));
  root->setFocusPolicy(Qt::StrongFocus);
  root->resize(width, height);
  root->show();
  return root;
}

void releaseRootView(void* view) { delete static_cast<QWidget*>(view); }

void reloadFonts(void* view) {
  // Widgets take the new system font from the application; the root view
  // only has to lay itself out again.
  auto* root = static_cast<QWidget*>(view);
  root->setFont(QApplication::font());
  root->updateGeometry();
  root->update();
}

}  // namespace

extern "C" KESTRUN_ENGINE_EXPORT const KestrunEngineApi* kestrun_engine_api(uint32_t abi_version) {
  if (abi_version != KESTRUN_ENGINE_ABI_VERSION) return nullptr;
  return engineApi(EngineViewHooks{createRootView, releaseRootView, reloadFonts});
}
