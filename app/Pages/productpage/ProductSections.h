// The choice sections of the product page, drawn from the page's working
// state: portions, release and cooking choice, extras, labels, set-menu
// members, tag groups and additional products. The widget changes nothing
// itself; every press is a signal the page answers (it changes its working
// state and draws the sections anew).
#pragma once

#include <cstdint>

#include <QString>
#include <QWidget>

#include "Data/ProductPage.h"

class QVBoxLayout;

namespace productpage {

class ProductSections : public QWidget {
  Q_OBJECT
 public:
  // `tagCellsPerRow`: how many tag-group cells fit in a row at the page's width.
  ProductSections(const ProductPage& model, int tagCellsPerRow, QWidget* parent = nullptr);

 signals:
  void portionPressed(std::int64_t serviceTypeID);
  void releaseOnCommandPressed();
  void releaseNowPressed();
  void timedReleasePressed();
  void cookTypePressed(std::int64_t cookTypeID);
  void extraPressed(std::int64_t extraID);
  void labelPressed(std::int64_t labelID);
  void setMemberPressed(std::size_t subIndex);
  void tagPressed(std::size_t groupIndex, std::size_t index);
  void tagMinusPressed(std::size_t groupIndex, std::size_t index);
  void additionalPressed(std::size_t entryIndex);
  void chosenAdditionalPressed(std::size_t subIndex);

 private:
  QWidget* header(const QString& text, double size = 12, bool bold = false);
  QWidget* serviceTypes();
  QWidget* releaseSection();
  QWidget* cookingSection();
  QWidget* extraProducts();
  QWidget* labels();
  QWidget* setMenuProducts(const ProductPage::SetMenuGroup& group);
  QWidget* productTags(std::size_t groupIndex);
  QWidget* additionalProducts();
  QWidget* selectedAdditionalProducts();

  const ProductPage& model_;
  int tagCellsPerRow_;
};

}  // namespace productpage
