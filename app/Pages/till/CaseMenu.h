// The till menu: five cards, each opening one till page when the session's
// role grants its menu id. A card whose id is not granted is grey; every tap
// asks the role again, so a right taken away after the menu was drawn opens
// nothing.
//
//   co_await Navigator::of(this)->push(this, new CaseMenu());   // answers nothing
//
// The till movements card opens `MyCaseTransaction`; the take-account and
// expense-approval cards open the router's pages. The other cards open pages
// of other screens; each is given its opener with setCardOpener and stays
// disabled until then.
#pragma once

#include <functional>
#include <map>

#include "style/Icons.h"
#include "ui/Navigator.h"

class QGridLayout;
class QLabel;
class QPushButton;

class CashierMenuState final : public Page {
  Q_OBJECT
 public:
  struct Card {
    const char* key;  // label text key
    int menuId;
    Icon icon;
    const char* color;  // when granted
  };
  // In grid order: till movements 48, till report 88, take account 128,
  // expense approval 129, payment correction 84.
  static const Card kCards[5];
  static constexpr const char* kGrey = "#BDBDBD";

  CashierMenuState();

  // The page a card opens. Cards without one stay disabled.
  void setCardOpener(int menuId, std::function<Page*()> make);

  // A tap on the card of that menu id: asks the role again and, when granted,
  // pushes the card's page above the menu. Answers the page pushed (nullptr
  // when nothing was opened).
  Page* openCard(int menuId);

  QPushButton* card(int menuId) const;

  void retranslate() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void redraw();
  static int columnSpan(int width);

  std::map<int, std::function<Page*()>> openers_;
  std::map<int, QPushButton*> cards_;
  QLabel* title_ = nullptr;
  QGridLayout* grid_ = nullptr;
  int span_ = 0;
};
using CaseMenu = CashierMenuState;
