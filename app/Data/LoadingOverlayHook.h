// The seam between the REST client (core) and the loading overlay (screens).
// The screen layer installs its overlay at start-up; without one installed the
// calls do nothing (tools, tests, early start-up).
//
// The overlay is one shared overlay without a nesting count: the first hide()
// takes it down even when several calls showed it.
#pragma once

class QObject;

class LoadingOverlayHook {
 public:
  virtual ~LoadingOverlayHook() = default;
  // Shows the overlay over the page of `context` (a widget of that page, or
  // nullptr for the main window); when it is shown already, refreshes it.
  virtual void show(QObject* context) = 0;
  // Removes the overlay when it is shown; does nothing otherwise.
  virtual void hide() = 0;

  // Installs the process's overlay (nullptr removes it). Not owned.
  static void install(LoadingOverlayHook* hook);
  static LoadingOverlayHook* installed();
};

namespace loading {
inline void show(QObject* context) {
  if (auto* h = LoadingOverlayHook::installed()) h->show(context);
}
inline void hide() {
  if (auto* h = LoadingOverlayHook::installed()) h->hide();
}
}  // namespace loading
