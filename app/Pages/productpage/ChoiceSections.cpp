// The choice sections of the product page: portions, extras, labels, set-menu

#include "ui/Qs.h"
// members and tag groups. Each press goes through the page's working state and
// redraws the page.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "Pages/NewOrderProduct.h"
#include "Pages/productpage/ProductPageStyle.h"
#include "Session/Globals.h"
#include "Utulity/ui/Dialogs.h"
#include "ui/Spawn.h"
#include "style/Sheets.h"

using namespace productpage;

namespace {


// A box whose buttons wrap in rows of `perRow`.
struct Rows {
  // Must stay declared before grid: members are initialised in declaration order, and the grid is
  // installed on this box. The box has no parent until the caller places it.
  QWidget* box;
  QGridLayout* grid;
  int perRow;
  int count = 0;
  explicit Rows(int n) : box(new QWidget()), grid(new QGridLayout(box)), perRow(n) {
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(5);
  }
  void add(QWidget* w) {
    // Fills row by row: with perRow 4, the sixth widget (count 5) goes to row 1, column 1. perRow
    // is a divisor, so it must not be 0.
    grid->addWidget(w, count / perRow, count % perRow);
    ++count;
  }
};

}  // namespace

// visiblePortions yields positions in productPriceMap. The position only names the button; the
// press sends the serviceTypeID, so it does not depend on the order of the list.
QWidget* NewOrderProductState::getServiceTypes() {
  Rows rows(4);
  const std::int64_t language = userrole.user.languageID;
  for (std::size_t i : model_.visiblePortions()) {
    const ProductPriceMap& map = model_.product.productPriceMap[i];
    const std::int64_t serviceTypeID = map.serviceTypeID;
    auto* b = choiceButton(qs(ProductPage::portionName(map, language)), QStringLiteral("portion_%1").arg(i),
                           map.selected ? kRed900 : kOrange700, map.selected, rows.box);
    connect(b, &QPushButton::clicked, this, [this, serviceTypeID] {
      model_.pressPortion(serviceTypeID);
      redraw();
    });
    rows.add(b);
  }
  return rows.box;
}

QWidget* NewOrderProductState::getExtraProducts() {
  Rows rows(4);
  for (std::size_t i = 0; i < model_.product.extraProduct.size(); ++i) {
    const ExtraProduct& extra = model_.product.extraProduct[i];
    // Copied out so that the handler holds a plain number and not a reference into the product,
    // which the model may change between drawing and press.
    const std::int64_t id = extra.id;
    auto* b = choiceButton(qs(model_.extraText(extra)), QStringLiteral("extra_%1").arg(i),
                           extra.selected ? kRed900 : kOrange700, extra.selected, rows.box);
    connect(b, &QPushButton::clicked, this, [this, id] {
      model_.pressExtra(id);
      redraw();
    });
    rows.add(b);
  }
  return rows.box;
}

QWidget* NewOrderProductState::getLabels() {
  Rows rows(4);
  for (std::size_t i = 0; i < model_.product.labelProduct.size(); ++i) {
    const LabelProduct& label = model_.product.labelProduct[i];
    const std::int64_t id = label.id;
    auto* b = choiceButton(qs(label.name), QStringLiteral("label_%1").arg(i), label.selected ? kRed800 : kOrange700,
                           label.selected, rows.box);
    connect(b, &QPushButton::clicked, this, [this, id] {
      model_.pressLabel(id);
      redraw();
    });
    rows.add(b);
  }
  return rows.box;
}

// Here the handler keeps the position in subProduct itself, not an id, so a button is valid only
// for the list it was drawn from. A change to that list has to be followed by a redraw.
QWidget* NewOrderProductState::getSetMenuProducts(const ProductPage::SetMenuGroup& group) {
  Rows rows(4);
  for (std::size_t i : group.members) {
    const Products& m = model_.product.subProduct[i];
    const QString colour = argbName(ColorHex::getButtonColor(m.productTypeID, m.selected));
    QString text = qs(ProductPage::setMemberText(m));
    if (m.isReleaseOrder) text = QStringLiteral("⏱ ") + text;  // held members: a timer, no check mark
    // The colour still follows m.selected, so a held member that is selected keeps its selected
    // colour while its button counts as unchecked.
    auto* b = choiceButton(text, QStringLiteral("setMember_%1").arg(i), colour, m.selected && !m.isReleaseOrder,
                           rows.box);
    connect(b, &QPushButton::clicked, this, [this, i] {
      model_.pressSetMember(i);
      redraw();
    });
    rows.add(b);
  }
  return rows.box;
}

// Each cell is a coloured widget holding one or two transparent buttons: the name, and a minus in
// front of it once the product has a quantity. Both handlers address the product by group and
// position.
QWidget* NewOrderProductState::getProductTags(std::size_t groupIndex) {
  // Used as a divisor by Rows, so tagCellsPerRow must give at least 1.
  Rows rows(tagCellsPerRow());
  const ProductTagGroup& group = model_.product.productTagGroup[groupIndex];
  for (std::size_t i = 0; i < group.product.size(); ++i) {
    const Products& p = group.product[i];
    const QString colour = argbName(ColorHex::getButtonColor(p.productTypeID, p.selected));
    auto* cell = new QWidget(rows.box);
    cell->setObjectName(QStringLiteral("tagCell_%1_%2").arg(groupIndex).arg(i));
    cell->setAttribute(Qt::WA_StyledBackground, true);
    cell->setFixedHeight(40);
    // The selector is built from the object name, so the name has to be set first; it also keeps
    // the colour to this cell and off the buttons inside. QColor reads the alpha first from the
    // #AARRGGBB text that argbName makes.
    cell->setStyleSheet(sheet::background(QStringLiteral("#") + cell->objectName(), QColor(colour)));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString buttonStyle =
        QStringLiteral("QPushButton { background: transparent; border: none; color: white; font-size: %1pt; }")
            .arg(fontW.size + 2);
    // At quantity 0 there is nothing to take away, so the name button gets the whole row.
    // Otherwise the stretches 1 and 5 give the minus about a sixth of the width.
    if (p.quantity > 0) {
      auto* minus = new QPushButton(QStringLiteral("−"), cell);
      minus->setObjectName(QStringLiteral("tagMinus_%1_%2").arg(groupIndex).arg(i));
      minus->setFocusPolicy(Qt::NoFocus);
      minus->setStyleSheet(buttonStyle);
      connect(minus, &QPushButton::clicked, this, [this, groupIndex, i] {
        model_.pressTagMinus(groupIndex, i);
        redraw();
      });
      row->addWidget(minus, 1);
    }
    // This button does not come from choiceButton, so the ampersands are doubled here: "A & B" is
    // passed as "A && B" and shows a single one.
    auto* b = new QPushButton(literal(qs(model_.tagProductText(p))), cell);
    b->setObjectName(QStringLiteral("tag_%1_%2").arg(groupIndex).arg(i));
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(buttonStyle);
    // The press is a coroutine because it may wait for a dialog, so it is spawned; the minus above
    // answers at once and needs no task.
    connect(b, &QPushButton::clicked, this,
            [this, groupIndex, i] { ui::spawn(this, pressTag(groupIndex, i), "ChoiceSections.pressTag"); });
    row->addWidget(b, 5);
    rows.add(cell);
  }
  return rows.box;
}

QCoro::Task<> NewOrderProductState::pressTag(std::size_t groupIndex, std::size_t index) {
  ProductPage::TagPress r = model_.pressTag(groupIndex, index);
  // Redrawn before the message, so the page behind the dialog already shows the result of the
  // press. After the wait no member is used, so the page needs no check that it still exists.
  redraw();
  if (!r.message.empty()) co_await Dialogs::messageDialog(qs(r.message), DialogIcon::Info, this);
}
