// A menu page of tiles on the contact picture: a title of a text key and the
// session user's name, and a responsive grid of tiles (2, 3, 4 or 6 in a row
// as the window widens). A tile with a menu id is in its colour when the
// session's role grants that id (at any depth of the tree) and grey
// otherwise; the role is asked again at every tap, and a tap that is not
// granted does nothing.
//
// The reports menu, the stock menu and the settings menu are tile menus.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "style/Icons.h"
#include "ui/Navigator.h"

class QGridLayout;
class QLabel;
class QToolButton;

class TileMenu : public Page {
  Q_OBJECT
 public:
  struct Tile {
    QString key;                         // label text key
    std::optional<std::int64_t> menuId;  // none: always granted
    Icon icon;
    QString color;  // when granted
    // What a granted tap does (nothing when empty).
    std::function<void(TileMenu* menu)> open;
  };
  static constexpr const char* kGrey = "#BDBDBD";

  // `titleKey`: the title's text key; `titleSeparator` stands between it and
  // the user's name.
  TileMenu(QString titleKey, QString titleSeparator, std::vector<Tile> tiles);

  // A tap on the tile at `index`: asks the role again and runs its action.
  // False when nothing was done.
  bool tap(int index);
  // Pushes a page above the menu; a page that is not available (nullptr)
  // shows the "not available" answer.
  void pushPage(Page* page);

  QToolButton* tile(int index) const;
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  // Tiles per grid row at a width.
  static int columnSpan(int width);

  void retranslate() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // A tile that changes its width breaks its label anew.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool granted(const Tile& t) const;
  void redraw();
  // Sets the tile's label, on two lines when one is too narrow for it; true
  // when the text changed.
  static bool fitLabel(QToolButton* b);
  void evenHeights();

  QString titleKey_;
  QString separator_;
  std::vector<Tile> tiles_;
  std::vector<QToolButton*> buttons_;
  QLabel* title_ = nullptr;
  QGridLayout* grid_ = nullptr;
  int span_ = 0;
};
