/*
 * Holds the ordered plug-in table, walks it at start-up and maps asset names to paths. Each entry
 * pairs the name used to ask the engine for a registrar with the function that receives it.
 * Several entries register nothing and only keep their place.
 */
#include <QDir>
#include <QFileInfo>

#include "Plugins.h"

const std::vector<PluginEntry>& AllPlugins() {
  static const std::vector<PluginEntry> plugins = {
      {"AudioPlugin", AudioPluginRegister},
      {"FirebaseCorePlugin", FirebaseCorePluginRegister},
      {"MapsLauncherPlugin", MapsLauncherPluginRegister},
      {"PermissionsPlugin", PermissionsPluginRegister},
      {"ScreenInfoPlugin", ScreenInfoPluginRegister},
      {"ThermalPrinterPlugin", ThermalPrinterPluginRegister},
      {"TrayManagerPlugin", TrayManagerPluginRegister},
      {"UrlLauncherPlugin", UrlLauncherPluginRegister},
      {"ToastNotificationsPlugin", ToastNotificationsPluginRegister},
      {"WindowManagerPlugin", WindowManagerPluginRegister},
  };
  return plugins;
}

void RegisterAllPlugins(Engine& engine, const PluginEnvironment& environment) {
  for (const PluginEntry& entry : AllPlugins()) {
    KestrunRegistrar* registrar = engine.GetRegistrarForPlugin(entry.registrarName);
    // A plug-in without a registrar is skipped; the rest still register.
    if (!registrar) continue;
    entry.registerWith(PluginRegistrar(engine.api(), registrar), environment);
  }
}

QString AssetPath(const PluginEnvironment& environment, const QString& asset) {
  if (asset.isEmpty() || environment.assetsDirectory.isEmpty()) return {};
  // Backslashes are turned first so that cleanPath sees them as separators. It folds inner "..",
  // leaving any that escape at the front: "sound\..\..\x" becomes "../x" and is refused below,
  // while "sound/../x" becomes "x" and passes.
  const QString normal = QDir::cleanPath(QString(asset).replace(QLatin1Char('\\'), QLatin1Char('/')));
  // "." is the assets folder itself, not an asset.
  if (QDir::isAbsolutePath(normal) || normal.contains(QLatin1Char(':')) || normal == QLatin1String("..") ||
      normal.startsWith(QLatin1String("../")) || normal == QLatin1String("."))
    return {};
  return QDir(environment.assetsDirectory).filePath(normal);
}

// The plug-ins the app does not call on this system: registered for their
// place in the order, with no channel.
void FirebaseCorePluginRegister(PluginRegistrar, const PluginEnvironment&) {}
void PermissionsPluginRegister(PluginRegistrar, const PluginEnvironment&) {}
void ScreenInfoPluginRegister(PluginRegistrar, const PluginEnvironment&) {}
void ToastNotificationsPluginRegister(PluginRegistrar, const PluginEnvironment&) {}
