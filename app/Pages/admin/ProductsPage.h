// The products page of the settings menu: the company's products with their
// three sales switches ("Satışa Kapat", "QR Kapat", "Webe Aç") and the prices
// of each price map, a search as you type over name and category, "Kaydet"
// (posts every product edited since the page opened, once each, in the order
// of its first edit) and, while the back office holds saved changes that are
// not yet published, "Yayımla" (the back office refreshes its product cache).
//
//   Navigator::of(this)->push(this, new ProductsPage());   // loads after its first frame
//
// The page works on its own list; the session's catalogue is not touched.
// Leaving the page drops unsaved edits.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "Models/Products.h"
#include "platform/json/Record.h"
#include "ui/Navigator.h"

class QLineEdit;
class QToolButton;
class QVBoxLayout;

class ProductsPageState final : public Page {
  Q_OBJECT
 public:
  enum class Flag { StopSale, StopSaleQRMenu, WebSales };

  ProductsPageState();

  const std::vector<Products>& allProducts() const { return allProducts_; }
  // Positions in allProducts() of the products shown, in list order.
  const std::vector<std::size_t>& searchResult() const { return searchResult_; }
  bool isPendingCache() const { return isPendingCache_; }
  // Ids of the edits not yet accepted by a save, in edit order.
  const std::vector<std::int64_t>& changedProductIDs() const { return changedProductIDs_; }

  // Shows the products whose name or category holds the text (an empty
  // text shows all).
  void onSearchTextChanged(const QString& text);
  // A sales switch of the product at `index` of allProducts().
  void setFlag(std::size_t index, Flag flag, bool value);
  // A price typed for a product: "," reads as ".", an empty text or one that
  // is no finite amount of 0 or more changes nothing (false).
  bool editPrice(std::size_t index, std::size_t mapIndex, std::size_t priceIndex, const QString& text);
  static std::optional<double> readAmount(const QString& text);

  // The body of a save: each product edited since the last accepted save
  // once, in the order of its first edit, with all its current values.
  rec::Json saveBody() const;

  QCoro::Task<> getproductApi();
  QCoro::Task<> getproduct_cache_Api();
  QCoro::Task<> update_product();
  QCoro::Task<> update_product_cache();

  QToolButton* saveButton() const { return save_; }
  QToolButton* publishButton() const { return publish_; }
  QLineEdit* searchField() const { return search_; }

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();
  void setBusy(bool busy);
  QWidget* row(std::size_t index);

  std::vector<Products> allProducts_;
  std::vector<std::size_t> searchResult_;
  bool isPendingCache_ = false;
  std::vector<std::int64_t> changedProductIDs_;
  QString searchText_;
  bool busy_ = false;

  QToolButton* save_ = nullptr;
  QToolButton* publish_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
};

using ProductsPage = ProductsPageState;
