// The additional-products section of the product page: one button per offer,

#include "ui/Qs.h"
// the chosen products of every offer, the picker and the merge of its answer.
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

#include "Pages/AdditionalProductsPage.h"
#include "Pages/NewOrderProduct.h"
#include "Pages/productpage/ProductPageStyle.h"
#include "Session/Session.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "ui/Spawn.h"

using namespace productpage;

namespace {


// An offer's colour; empty, missing or unreadable is black.
QString offerColour(const std::string& hex) {
  if (hex.empty()) return QStringLiteral("#ff000000");
  try {
    // Only ColorFormatError turns into black here; any other exception leaves the function.
    return argbName(HexColor::fromHex(hex));
  } catch (const ColorFormatError&) {
    return QStringLiteral("#ff000000");
  }
}

}  // namespace

// The buttons keep the entry's index, not a reference, because their handlers run long after this
// loop; openAdditional checks the index again before it uses it.
QWidget* NewOrderProductState::getAddtionalProducts() {
  auto* box = new QWidget();
  auto* grid = new QGridLayout(box);
  grid->setSpacing(5);
  const auto& entries = model_.product.additionalProducts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* b = choiceButton(qs(ProductPage::additionalEntryText(entries[i])), QStringLiteral("additional_%1").arg(i),
                           offerColour(entries[i].color), false, box);
    connect(b, &QPushButton::clicked, this,
            [this, i] { ui::spawn(this, openAdditional(i), "AdditionalSection.openAdditional"); });
    // Four buttons to a row: entry 5 lands in row 1, column 1.
    grid->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  return box;
}

// chosenAdditional yields positions in subProduct, which may have gaps, so n counts the grid cells
// apart from i. With positions 2 and 6 chosen, the buttons fill cells 0 and 1 but are named
// chosenAdditional_2 and chosenAdditional_6, and a press passes 2 or 6 to removeAdditional.
QWidget* NewOrderProductState::getSelectedAddtionalProducts() {
  auto* box = new QWidget();
  auto* grid = new QGridLayout(box);
  grid->setSpacing(5);
  int n = 0;
  for (std::size_t i : model_.chosenAdditional()) {
    const Products& sub = model_.product.subProduct[i];
    QString colour = QStringLiteral("#ff000000");
    // There is no break: if several entries share the id, the last one gives the colour.
    for (const auto& entry : model_.product.additionalProducts)
      if (entry.id == sub.additionalProductID) colour = offerColour(entry.color);
    auto* b = choiceButton(qs(ProductPage::chosenAdditionalText(sub)), QStringLiteral("chosenAdditional_%1").arg(i),
                           colour, false, box);
    connect(b, &QPushButton::clicked, this,
            [this, i] { ui::spawn(this, removeAdditional(i), "AdditionalSection.removeAdditional"); });
    grid->addWidget(b, n / 4, n % 4);
    ++n;
  }
  return box;
}

QCoro::Task<> NewOrderProductState::openAdditional(std::size_t entryIndex) {
  if (entryIndex >= model_.product.additionalProducts.size()) co_return;
  QPointer<NewOrderProductState> self(this);
  // A copy, because the entry is used again after the picker closes and a reference would dangle
  // if the list were replaced meanwhile.
  const AdditionalProducts entry = model_.product.additionalProducts[entryIndex];
  ProductPage::Candidates candidates = model_.additionalCandidates(entry, session().products());
  std::optional<std::vector<Products>> list = co_await AdditionalProductsPage::open(this, std::move(candidates));
  // The page may be gone when the picker answers, so self is tested before any member is touched.
  // A missing list ends here; an empty one still goes to the merge.
  if (!self || !self->mounted() || !list) co_return;
  opsiyonluUzerineurunlerisetler(*list, entry);
}

void NewOrderProductState::opsiyonluUzerineurunlerisetler(const std::vector<Products>& list,
                                                         const AdditionalProducts& entry) {
  model_.mergeAdditional(list, entry);
  redraw();
}

QCoro::Task<> NewOrderProductState::removeAdditional(std::size_t subIndex) {
  if (subIndex >= model_.product.subProduct.size()) co_return;
  QPointer<NewOrderProductState> self(this);
  // Copied before the question is asked, because positions can shift while the dialog is open.
  const std::string uuid = model_.product.subProduct[subIndex].uuid;
  const bool yes = co_await Dialogs::YesNoDialog(AppLocalizations::of("silmek_istediginizden_emin_misiniz"), this);
  if (!self || !self->mounted() || !yes) co_return;
  // The list may have changed meanwhile: find the product again.
  auto& subs = model_.product.subProduct;
  for (std::size_t i = 0; i < subs.size(); ++i) {
    // Only the first match with a quantity left is removed; without a match the page is just
    // redrawn.
    if (subs[i].uuid == uuid && subs[i].quantity > 0) {
      model_.removeAdditional(i);
      break;
    }
  }
  redraw();
}
