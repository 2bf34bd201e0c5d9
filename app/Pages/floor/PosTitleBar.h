// The title bar of the floor: back arrow, the area's title, the logo in the
// middle and the page's shortcut buttons at the right (which ones the user
// and the role get comes from FloorRules::titleButtons).
//
// Object names: "posTitleBar", "posBack", "posTitle", "posLogo", and the
// buttons "posCourierMap", "posLock", "posSearch", "posDrawer", "posPhone",
// "posNoTableOrder", "posPlus".
#pragma once

#include <QPixmap>
#include <vector>

#include "Data/Floor.h"
#include "ui/AppBar.h"

class QLabel;
class QToolButton;

class PosTitleBar final : public AppBar {
  Q_OBJECT
 public:
  explicit PosTitleBar(QWidget* parent);

  // Shows these buttons in this order; the same list keeps its buttons.
  void setButtons(const std::vector<FloorRules::TitleButton>& buttons);
  // The drawer button is off while a drawer request runs.
  void setDrawerBusy(bool busy);

 signals:
  void buttonClicked(FloorRules::TitleButton button);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* logo_ = nullptr;
  QPixmap logoImage_;
  std::vector<FloorRules::TitleButton> shown_;
  std::vector<QToolButton*> buttons_;
  bool drawerBusy_ = false;
};
