// The settings menu (Home tile "ayarlar"): one tile per administration area,
// gated by the role's menu ids, and the always-available update tile, which
// asks the back office for the newest version and, on the user's consent,
// starts the updater from the program's folder and ends the app.
//
//   Navigator::of(this)->push(this, new Settings());    // answers nothing
//
// Pages of areas this app does not hold yet answer "not available".
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Pages/widgets/TileMenu.h"

class SettingsState final : public TileMenu {
  Q_OBJECT
 public:
  // The updater, relative to the program's folder.
  static constexpr const char* kUpdater = "\\WindowsUpdater.exe";

  SettingsState();

  // GET "/api/version/get?devicetypeid=3"; a newer version (compared part by
  // part) asks "Yeni versiyon<version> hazır güncellemek ister misiniz?", the
  // same or an older one says "Uygulamanız güncel.", an empty or unreadable
  // answer says nothing.
  QCoro::Task<> checkVersion();
  // Starts the updater; its failure to start is shown, a start ends the app.
  QCoro::Task<> runUpdater();
};
using Settings = SettingsState;
