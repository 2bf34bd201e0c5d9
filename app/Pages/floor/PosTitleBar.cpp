/*
 * Fills the floor's title bar with a logo and a changing set of shortcut buttons. setButtons makes
 * a tool button for each kind, with its object name and icon from lookOf, and a click leaves the
 * bar as buttonClicked with that kind. The object name "posDrawer" ties lookOf to setDrawerBusy,
 * which finds the button by it.
 */
#include "Pages/floor/PosTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include "localization/AppLocalizations.h"
#include "style/FloorStyle.h"
#include "style/Icons.h"

namespace {

struct ButtonLook {
  const char* name;
  Icon icon;
};

ButtonLook lookOf(FloorRules::TitleButton b) {
  switch (b) {
    case FloorRules::TitleButton::CourierMap:
      return {"posCourierMap", Icon::Place};
    case FloorRules::TitleButton::Lock:
      return {"posLock", Icon::Lock};
    case FloorRules::TitleButton::Search:
      return {"posSearch", Icon::Search};
    case FloorRules::TitleButton::Drawer:
      return {"posDrawer", Icon::PointOfSale};
    case FloorRules::TitleButton::Phone:
      return {"posPhone", Icon::Phone};
    case FloorRules::TitleButton::NoTableOrder:
      return {"posNoTableOrder", Icon::Help};
    case FloorRules::TitleButton::Plus:
      return {"posPlus", Icon::Add};
  }
  // Reached by a value that has no case above.
  return {"posButton", Icon::Help};
}

QString tipOf(FloorRules::TitleButton b) {
  switch (b) {
    case FloorRules::TitleButton::CourierMap:
      return QStringLiteral("CourierMaps");
    case FloorRules::TitleButton::Search:
      return AppLocalizations::of("ara");
    default:
      return QString();
  }
}

}  // namespace

PosTitleBar::PosTitleBar(QWidget* parent)
    : AppBar(parent, QStringLiteral("posTitleBar"), QString(), QStringLiteral("posBack"),
             QStringLiteral("posTitle")) {
  logo_ = new QLabel(this);
  logo_->setObjectName(QStringLiteral("posLogo"));
  logo_->setAlignment(Qt::AlignCenter);
  logoImage_ = QPixmap(AppLocalizations::assetRoot() + QStringLiteral("/svg/kestrunpos_white.svg"));
  if (logoImage_.isNull()) logo_->setText(QStringLiteral("Kestrun POS"));
  row()->addWidget(logo_);
  row()->addStretch(1);
}

void PosTitleBar::setButtons(const std::vector<FloorRules::TitleButton>& buttons) {
  // The same list keeps its widgets, so a repeated call does not replace a button in the middle of
  // a click.
  if (buttons == shown_ && buttons_.size() == buttons.size()) return;
  for (QToolButton* b : buttons_) {
    row()->removeWidget(b);
    b->hide();
    b->setParent(nullptr);  // out of the bar at once; deleted once its events are done
    b->deleteLater();
  }
  buttons_.clear();
  shown_ = buttons;
  for (FloorRules::TitleButton kind : buttons) {
    const ButtonLook look = lookOf(kind);
    QToolButton* b = addAction(look.icon, QString::fromLatin1(look.name), tipOf(kind));
    icons::set(b, look.icon, floorStyle::kTitleIcon, foreground());
    // A new drawer button takes over the stored state, so a rebuild during a drawer request does
    // not switch it on again.
    if (kind == FloorRules::TitleButton::Drawer) b->setEnabled(!drawerBusy_);
    connect(b, &QToolButton::clicked, this, [this, kind] { emit buttonClicked(kind); });
    buttons_.push_back(b);
  }
}

void PosTitleBar::setDrawerBusy(bool busy) {
  drawerBusy_ = busy;
  for (QToolButton* b : buttons_)
    if (b->objectName() == QLatin1String("posDrawer")) b->setEnabled(!busy);
}

// The logo width comes from the parent, e.g. 1280 / 5 = 256, and is at least 1. The image is then
// fitted into 256 x 40 with its proportions kept.
void PosTitleBar::resizeEvent(QResizeEvent* e) {
  AppBar::resizeEvent(e);
  // The logo takes one fifth of the page's width.
  const int logoWidth = std::max(1, (parentWidget() ? parentWidget()->width() : width()) / 5);
  // setFixedWidth can cause another resize event; this return ends that round once the width fits
  // and a pixmap is set.
  if (logo_->width() == logoWidth && logo_->pixmap().width() > 0) return;
  logo_->setFixedWidth(logoWidth);
  if (!logoImage_.isNull())
    logo_->setPixmap(logoImage_.scaled(logoWidth, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
