// The app library's entry point: the host program loads data/app.so and asks
// it for the engine interface (kestrun_engine.h). The engine's root view is
// the root application MyApp (login page first); it fills the host window's
// client area.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

#include "MyApp.h"
#include "Services/MobileServices.h"
#include "Session/AppHelpers.h"
#include "Session/Startup.h"
#include "kestrun_engine.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/channels/Engine.h"

namespace {

// A station opened from a push message, the desktop's form of a tapped
// notification: KESTRUN_PUSH holds the message's data ({"screen", "value"},
// as the back office sends it to a phone). It goes to the app's own push
// entry point; the base screen routes it after the login, as on a phone.
void deliverLaunchPush() {
  const QByteArray text = qgetenv("KESTRUN_PUSH");
  if (text.isEmpty()) return;
  rec::Json data = rec::Json::parse(text.toStdString(), nullptr, false);
  if (!data.is_object()) {
    startup::console("KESTRUN_PUSH is no JSON object; no push delivered");
    return;
  }
  data["apns-priority"] = "10";  // shown at once, as a notification the user tapped
  RemoteMessage message;
  message.data = std::move(data);
  try {
    PushNotificationsManager::_firebaseMessagingBackgroundHandler(message);
  } catch (const std::exception& e) {
    startup::console(std::string("KESTRUN_PUSH not delivered: ") + e.what());
  }
}

void* createRootView(const KestrunProject* project, void* parent, int width, int height) {
  // The app's assets lie where the host says, relative to its own folder.
  if (project && project->assets_path && project->base_directory) {
    const QString assets = QString::fromUtf8(project->assets_path);
    AppLocalizations::setAssetRoot(QDir::isAbsolutePath(assets)
                                       ? assets
                                       : QDir(QString::fromUtf8(project->base_directory)).filePath(assets));
  }
  // One running program per settings folder: a second one would write the
  // same settings file from its own copy and lose the other's changes.
  if (!startup::takeInstanceLock()) {
    AppLocalizations::instance().load(QStringLiteral("tr"));
    // The box has no parent: the host window may be destroyed while it is
    // up (a shutdown's SIGTERM), and would take a box it owned with it while
    // the box's own loop still runs. The window's end closes the box instead.
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(MyApp::kTitle),
                    AppLocalizations::of(QStringLiteral("uygulama_zaten_calisiyor")), QMessageBox::Ok);
    if (auto* window = static_cast<QWidget*>(parent)) {
      QObject::connect(window, &QObject::destroyed, &box, [&box] { box.done(QMessageBox::Ok); });
    }
    box.exec();
    Utulity::exitProcess(0);
    return nullptr;
  }
  deliverLaunchPush();
  MyApp* root = app::main(static_cast<QWidget*>(parent), width, height);
  return static_cast<QWidget*>(root);
}

void releaseRootView(void* view) {
  delete static_cast<QWidget*>(view);
}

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
