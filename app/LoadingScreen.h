// The loading overlay: the whole window dimmed, a white box with a spinner and
// the text of "yukleniyor". One instance for the process; it installs itself as
// the REST client's overlay hook (LoadingOverlayHook) when first made.
//
//   LoadingScreen::instance().show(this);   // over this page's navigator
//   ...
//   LoadingScreen::instance().hide();
//
// Shows are not counted: the first hide() removes the overlay.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "Data/LoadingOverlayHook.h"

class QLabel;
class QWidget;

// Controls one shown overlay.
class LoadingScreenController {
 public:
  LoadingScreenController(QWidget* overlay, QLabel* label);
  // Removes the overlay from the screen.
  bool close();
  // Shows the text in the overlay.
  bool update(const QString& text);
  QWidget* overlay() const { return overlay_; }

 private:
  QPointer<QWidget> overlay_;
  QPointer<QLabel> label_;
};

class LoadingScreen final : public LoadingOverlayHook {
 public:
  static LoadingScreen& instance();

  // Shows the overlay over the navigator of the context's page, or updates the
  // text of the one shown. Returns false (and shows nothing) when the context
  // is gone or has no navigator.
  bool showOver(QObject* context);
  void show(QObject* context) override { showOver(context); }
  void hide() override;

  bool isShown() const { return controller_ != nullptr; }
  // Three blanks and the text of "yukleniyor" in the language loaded now; a
  // shown overlay follows a language load.
  QString text() const;
  LoadingScreenController* controller() const { return controller_.get(); }

 private:
  LoadingScreen();
  std::unique_ptr<LoadingScreenController> controller_;
};
