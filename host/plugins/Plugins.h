// The native plug-ins of the program and their registration, in the fixed
// order the engine expects them.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "EngineLibrary.h"
#include "Plugin.h"

// What the plug-ins need to know of the program.
struct PluginEnvironment {
  QString assetsDirectory;  // absolute folder of the app's assets
};

using PluginRegisterFn = void (*)(PluginRegistrar registrar, const PluginEnvironment& environment);

struct PluginEntry {
  const char* registrarName;
  PluginRegisterFn registerWith;
};

// The plug-ins in registration order.
const std::vector<PluginEntry>& AllPlugins();

// Asks the engine for each plug-in's registrar, in order, and registers it.
void RegisterAllPlugins(Engine& engine, const PluginEnvironment& environment);

void AudioPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void FirebaseCorePluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void MapsLauncherPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void PermissionsPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void ScreenInfoPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void ThermalPrinterPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void TrayManagerPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void UrlLauncherPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void ToastNotificationsPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);
void WindowManagerPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment);

// A path below the assets folder for a relative asset name from the app, or
// empty when the name leaves the folder (absolute, "..", drive letters).
QString AssetPath(const PluginEnvironment& environment, const QString& asset);
