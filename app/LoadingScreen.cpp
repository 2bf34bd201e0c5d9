/*
 * Builds one dimming overlay on the navigator's overlay layer and hands its widgets to a
 * controller, whose presence is what marks the overlay as shown. While it exists, further shows
 * and language loads only rewrite the label; hiding closes the controller and drops it, so the
 * next show builds new widgets.
 */
#include "LoadingScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "style/Sheets.h"
#include "ui/Navigator.h"

LoadingScreenController::LoadingScreenController(QWidget* overlay, QLabel* label)
    : overlay_(overlay), label_(label) {}

// The pointers are QPointers, so an overlay already destroyed with its parent reads as null and is
// skipped. Deletion waits for the event loop, while clearing the parent takes the overlay out of
// the layer at once.
bool LoadingScreenController::close() {
  if (overlay_) {
    overlay_->hide();
    overlay_->deleteLater();
    overlay_->setParent(nullptr);
  }
  overlay_ = nullptr;
  label_ = nullptr;
  return true;
}

bool LoadingScreenController::update(const QString& text) {
  if (label_) label_->setText(text);
  return true;
}

// The instance is made on the first call and never deleted, so the hook and the language listener,
// which both hold its address, stay valid.
LoadingScreen& LoadingScreen::instance() {
  static LoadingScreen* screen = [] {
    auto* s = new LoadingScreen();
    LoadingOverlayHook::install(s);
    return s;
  }();
  return *screen;
}

// The text is read when the overlay is shown, so that it is in the language
// loaded by then (the overlay is made before any language is loaded), and a
// shown overlay takes the text of a language loaded while it is up.
LoadingScreen::LoadingScreen() {
  AppLocalizations::instance().addListener([this] {
    if (controller_) controller_->update(text());
  });
}

QString LoadingScreen::text() const {
  return QStringLiteral("   ") + AppLocalizations::of(QStringLiteral("yukleniyor"));
}

bool LoadingScreen::showOver(QObject* context) {
  if (controller_) {
    controller_->update(text());
    return true;
  }
  // A null context or one that is not a widget gives null here and ends in the false return,
  // before any widget is made.
  auto* widget = qobject_cast<QWidget*>(context);
  Navigator* nav = widget ? Navigator::of(widget) : nullptr;
  if (!nav || !nav->overlayLayer()) return false;
  QWidget* layer = nav->overlayLayer();

  auto* overlay = new QWidget(layer);
  overlay->setObjectName(QStringLiteral("loadingOverlay"));
  overlay->setAttribute(Qt::WA_StyledBackground, true);
  // Alpha 150 of 255 covers the page with about 59 percent black.
  overlay->setStyleSheet(sheet::background(QStringLiteral("#loadingOverlay"), QColor(0, 0, 0, 150)));
  overlay->setGeometry(layer->rect());

  auto* outer = new QVBoxLayout(overlay);
  outer->setAlignment(Qt::AlignCenter);
  auto* box = new QWidget(overlay);
  box->setObjectName(QStringLiteral("loadingBox"));
  box->setAttribute(Qt::WA_StyledBackground, true);
  box->setStyleSheet(sheet::surface(QStringLiteral("#loadingBox"), 10));
  box->setMinimumWidth(200);
  box->setMaximumSize(250, 150);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(16, 16, 16, 16);
  auto* spinner = new QProgressBar(box);
  spinner->setRange(0, 0);  // busy indicator
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(40);
  auto* label = new QLabel(box);
  label->setObjectName(QStringLiteral("loadingText"));
  // Rich text would collapse the three leading blanks of the text.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(sheet::text(Qt::black));
  row->addWidget(spinner);
  row->addWidget(label);
  outer->addWidget(box, 0, Qt::AlignCenter);

  controller_ = std::make_unique<LoadingScreenController>(overlay, label);
  controller_->update(text());
  overlay->show();
  // Raises the overlay within its layer, then the layer above its own siblings.
  overlay->raise();
  layer->show();
  layer->raise();
  return true;
}

void LoadingScreen::hide() {
  if (controller_) controller_->close();
  controller_.reset();
}
