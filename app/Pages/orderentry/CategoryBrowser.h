// The catalogue browser of both order-entry screens: the grid of top-level
// categories, or the category bar (back arrow and the category strip) above
// the product grid, or the search results. The page decides what to show
// (OrderEntry::browse / searchResults) and reacts to the presses.
//
// Buttons carry object names for tests and tools: "category_<id>" (grid and
// bar), "product_<id>", "categoryBack", "aramayi_kapat".
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "Data/OrderEntry.h"
#include "Models/TableInfo.h"

class QGridLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class CategoryBrowser final : public QWidget {
  Q_OBJECT
 public:
  struct Callbacks {
    std::function<void(std::int64_t categoryID)> category;
    std::function<void()> back;
    // The shown product list and the pressed product's index in it.
    std::function<void(const std::vector<const Products*>& shown, int index)> product;
    std::function<void()> closeSearch;
  };

  CategoryBrowser(OrderEntry::Layout layout, QWidget* parent = nullptr);
  void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

  // The browser for a category (`highlighted` is the category the bar marks).
  void showBrowser(const OrderEntry::BrowserView& view, std::int64_t highlighted, const TableInfo& info,
                   std::int64_t languageID, bool showPriceOnButton);
  // The search results, after the red "aramayi_kapat" cell.
  void showSearch(const std::vector<const Products*>& results, const TableInfo& info, std::int64_t languageID,
                  bool showPriceOnButton);

  // The cell aspect ratio (width / height) of the grids for a window size.
  static double cellAspect(int windowWidth, int windowHeight);

 private:
  void clear();
  QPushButton* categoryButton(const Categories& c, bool highlighted);
  QPushButton* productButton(const Products& p, bool searchResult, const TableInfo& info,
                             std::int64_t languageID, bool showPriceOnButton);
  QWidget* grid(const std::vector<QPushButton*>& buttons, int columns);
  int columns(bool categories) const;
  QSize windowSize() const;

  OrderEntry::Layout layout_;
  Callbacks callbacks_;
  QVBoxLayout* column_ = nullptr;
  std::vector<const Products*> shown_;
};
