// The choice sections of the product page, drawn from the page's working
// state: portions, release and cooking choice, extras, labels, set-menu
// members, tag groups and additional products. The widget changes nothing
// itself; every press is a signal the page answers (it changes its working
// state and draws the sections anew).
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "Data/ProductPage.h"

class QVBoxLayout;

namespace productpage {

// How the sections look where they are shown. The defaults are the product
// page's; the wide order screen's panel changes a few.
struct SectionOptions {
  // Extras and labels carry the check mark when chosen (else the colour alone).
  bool checkMarksOnExtrasAndLabels = true;
  // Labels chosen in red 800 (else red 900, like the extras).
  bool labelsRed800 = true;
  // "sureli" only when the product allows a timed release (else always).
  bool timedOnlyWhenAllowed = true;
  // The tag-group sections.
  bool tagGroups = true;
  // Set members in the product-type colours with their surcharge (else red
  // 800 / orange 700 by selection and the name alone).
  bool setMembersByType = true;
  // Extras and labels in a row (a narrow panel takes fewer), and an extra's
  // price on a line of its own under its name.
  int choicesPerRow = 4;
  bool extraPriceUnderName = false;
};

class ProductSections final : public QWidget {
  Q_OBJECT
 public:
  // `tagCellsPerRow`: how many tag-group cells fit in a row at the page's width.
  ProductSections(const ProductPage& model, int tagCellsPerRow, QWidget* parent = nullptr);
  // The sections of any product: `priceTagID` prices the extras and tag
  // products, `portions` are the indices of the portions that get a button.
  ProductSections(const Products& product, std::int64_t priceTagID, std::vector<std::size_t> portions,
                  int tagCellsPerRow, SectionOptions options, QWidget* parent = nullptr);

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

  const Products& product_;
  std::int64_t priceTag_;
  std::vector<std::size_t> portions_;
  int tagCellsPerRow_;
  SectionOptions options_;
};

}  // namespace productpage
