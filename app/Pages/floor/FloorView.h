// The floor of the branch: one tab per area, under a restaurant area the grid
// of its tables in their status colours, under a quick-sale area the
// quick-sale list (QuickSaleView), under a take-away or package area the
// package list (PackageOrderView); a floating button filters the grids.
//
// The view draws what the POS page hands it and reports the user's choices
// through signals; it loads nothing itself. A new floor (after a hub push)
// touches only what changed: tabs and area bodies are kept when their area
// stays, and a grid keeps every tile whose table looks the same.
//
//   auto* floor = new FloorView(page);
//   connect(floor, &FloorView::tableClicked, page, [](const Tables& area, const Tables& table) { ... });
//   floor->setFloor(areas, selected, FloorView::Grid{filter, search, userId, showPrice});
//
// Object names: "posTabs", "posBody", "posFilter" (the floating button) with
// "filterMasalarim", "filterDoluMasalar", "filterTumMasalar", the grid
// "posGrid_<area id>" in "posGridScroll_<area id>" with one "table_<id>"
// button per table (lines "tileLine1".."tileLine4", the timer "fireUpIcon"),
// "posLoading" for a body still loading.
#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Floor.h"
#include "Models/Tables.h"

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QuickSaleView;
class PackageOrderView;

// One table of a grid; redrawn in place when its table changes.
class TableTile final : public QPushButton {
  Q_OBJECT
 public:
  explicit TableTile(QWidget* parent = nullptr);

  // Shows `table` of `area` (`area` without its tables, shared by the tiles
  // of a grid); false when it looked the same already (nothing redrawn).
  bool draw(const std::shared_ptr<const Tables>& area, const Tables& table, bool showPrice, bool wide);

  const Tables& area() const { return *area_; }
  const Tables& table() const { return table_; }

 protected:
  // The status colour, flat (no style sheet of its own).
  void paintEvent(QPaintEvent* e) override;

 private:
  QLabel* lines_[4] = {};
  QLabel* fireUp_ = nullptr;
  QString drawn_;  // what the tile shows, to skip redrawing the same
  QColor colour_;
  std::shared_ptr<const Tables> area_;
  Tables table_;
};

// The tiles of one area in rows; columns and tile shape come from the size of
// `sizeSource` (the page). The grid keeps a tile per table id itself rather
// than on the keyed-rows list (ui/list/KeyedRows.h): that list stacks its rows
// one under the other in a vertical layout and makes them as they scroll into
// view, while a tile's place is a cell of a grid whose columns and tile size
// follow the page's size, laid by hand on each resize; tiles are few enough
// to be made at once.
class TableGrid final : public QWidget {
  Q_OBJECT
 public:
  TableGrid(QWidget* sizeSource, QWidget* parent = nullptr);

  // A table of `area` (the area's tables are not read).
  struct Entry {
    const Tables* area;
    const Tables* table;
  };
  // Shows these tables in this order, keeping the tiles of tables already
  // shown; returns how many tiles were created or redrawn.
  int setTables(const std::vector<Entry>& entries, bool showPrice, bool wide);
  void relayout();
  int columns() const { return columns_; }
  bool isEmpty() const { return tiles_.empty(); }

 signals:
  void tableClicked(const Tables& area, const Tables& table);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QPointer<QWidget> sizeSource_;
  std::vector<TableTile*> tiles_;
  int columns_ = 0;
};

class FloorView final : public QWidget {
  Q_OBJECT
 public:
  // What the grids show of their tables.
  struct Grid {
    TableFilter filter = TableFilter::Undefined;
    std::string search;
    std::int64_t userId = 0;
    bool showPrice = false;
  };

  explicit FloorView(QWidget* page);

  // Shows these areas with `selected` chosen (an index into `areas`).
  void setFloor(const std::vector<Tables>& areas, int selected, const Grid& grid);

  // The quick-sale bodies (one per quick-sale area).
  std::vector<QuickSaleView*> quickSaleViews() const;
  // The take-away and package bodies (one per such area).
  std::vector<PackageOrderView*> packageViews() const;

  // The tiles created or redrawn by the last setFloor (only the shown
  // area's grid is filled; another area's grid is filled when it is shown).
  int lastRedrawn() const { return lastRedrawn_; }

  QTabBar* tabBar() const { return tabBar_; }
  QStackedWidget* body() const { return body_; }
  QToolButton* filterButton() const { return filterButton_; }
  QWidget* filterMenu() const { return filterMenu_; }
  void closeFilterMenu();

 signals:
  void areaChosen(int index);
  void tableClicked(const Tables& area, const Tables& table);
  void filterChosen(TableFilter filter);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The body of an area, kept while the same area stays at that place.
  struct Body {
    std::int64_t areaId = -1;
    VendorType type = VendorType::Undefined;
    QWidget* widget = nullptr;
    TableGrid* grid = nullptr;
    QuickSaleView* quickSale = nullptr;
    PackageOrderView* packages = nullptr;
  };
  Body makeBody(const Tables& area);
  void updateMarks(const std::vector<Tables>& areas);
  void toggleFilterMenu();
  void placeFilter();

  QPointer<QWidget> page_;
  QTabBar* tabBar_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QToolButton* filterButton_ = nullptr;
  QWidget* filterMenu_ = nullptr;
  std::vector<Body> bodies_;
  int selected_ = 0;
  int marked_ = -1;  // the tab that carries the mark
  int lastRedrawn_ = 0;
};
