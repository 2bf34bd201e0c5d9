// The choice sections of the product page; each press is a signal.
#include "Pages/orderentry/ProductSections.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pages/orderentry/ProductPageStyle.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Sheets.h"
#include "ui/Qs.h"

namespace productpage {

namespace {

// A box whose buttons wrap in rows of `perRow`.
struct Rows {
  QWidget* box;
  QGridLayout* grid;
  int perRow;
  int count = 0;
  // box is declared before grid and so is made first, which the grid needs. The box has no parent
  // until the caller puts it into a layout. n must be at least 1, since add() divides by it.
  explicit Rows(int n) : box(new QWidget()), grid(new QGridLayout(box)), perRow(n) {
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(5);
  }
  void add(QWidget* w) {
    // With four a row, the fifth widget (count 4) goes to row 1, column 0.
    grid->addWidget(w, count / perRow, count % perRow);
    ++count;
  }
};

// An offer's colour; empty, missing or unreadable is black.
QString offerColour(const std::string& hex) {
  if (hex.empty()) return QStringLiteral("#ff000000");
  // Only the format error is caught: an unreadable colour costs the button its colour and does not
  // stop the sections from being built.
  try {
    return argbName(HexColor::fromHex(hex));
  } catch (const ColorFormatError&) {
    return QStringLiteral("#ff000000");
  }
}

}  // namespace

// Uses the default options and takes the price tag and the visible portions from the model; the
// constructor below does the building.
ProductSections::ProductSections(const ProductPage& model, int tagCellsPerRow, QWidget* parent)
    : ProductSections(model.product, model.linePriceTag(), model.visiblePortions(), tagCellsPerRow,
                      SectionOptions{}, parent) {}

// The order of the calls is the order on the screen. The service types are added for every
// product, the other sections only when the product has something for them.
ProductSections::ProductSections(const Products& product, std::int64_t priceTagID,
                                 std::vector<std::size_t> portions, int tagCellsPerRow,
                                 SectionOptions options, QWidget* parent)
    : QWidget(parent),
      product_(product),
      priceTag_(priceTagID),
      portions_(std::move(portions)),
      tagCellsPerRow_(tagCellsPerRow),
      options_(options) {
  setObjectName(QStringLiteral("sections"));
  const Products& p = product_;
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(header(AppLocalizations::of("servis_tipi")));
  col->addWidget(serviceTypes());
  if (p.isReleaseOrder) col->addWidget(releaseSection());
  if (p.isCookType) col->addWidget(cookingSection());
  if (!p.extraProduct.empty()) {
    col->addWidget(header(AppLocalizations::of("ekstralar")));
    col->addWidget(extraProducts());
  }
  if (!p.labelProduct.empty()) {
    col->addWidget(header(AppLocalizations::of("secimler")));
    col->addWidget(labels());
  }
  if (p.productTypeID == ProductTypes::SetMenu) {
    col->addWidget(header(AppLocalizations::of("set_menu")));
    // Each group gets its title, a thin rule and its own block of buttons, so the rows of one
    // group do not run on into the next.
    for (const auto& group : ProductPage::setMenuGroups(product_)) {
      auto* title = new QLabel(qs(group.title), this);
      title->setTextFormat(Qt::PlainText);
      title->setStyleSheet(sheet::boldSize(20));
      col->addWidget(title);
      auto* rule = new QFrame(this);
      rule->setFrameShape(QFrame::HLine);
      rule->setFixedHeight(3);
      col->addWidget(rule);
      col->addWidget(setMenuProducts(group));
    }
  }
  // The option is part of the loop's condition, so with tag groups off the body does not run at
  // all.
  for (std::size_t g = 0; options_.tagGroups && g < p.productTagGroup.size(); ++g) {
    col->addWidget(header(qs(ProductPage::tagGroupHeader(p.productTagGroup[g])), fontW.size + 4, true));
    col->addWidget(productTags(g));
  }
  // The chosen additional products depend on the offers: with no offers, neither block is shown,
  // even if some were chosen.
  if (!p.additionalProducts.empty()) {
    col->addWidget(header(AppLocalizations::of("ilave_urunler")));
    col->addWidget(additionalProducts());
    col->addWidget(selectedAdditionalProducts());
  }
}

QWidget* ProductSections::header(const QString& text, double size, bool bold) {
  auto* bar = new QLabel(text);
  // Some headers carry names from the product's data; as plain text, a name with "<b>" in it is
  // shown as written and not read as markup.
  bar->setTextFormat(Qt::PlainText);
  bar->setAlignment(Qt::AlignCenter);
  // A copy, so that the size and weight set here do not change the shared fontW.
  TextStyle style = fontW;
  style.size = size;
  style.bold = bold;
  bar->setStyleSheet(QStringLiteral("background-color: %1; %2 padding: 6px;").arg(kDeepPurple, style.css()));
  return bar;
}

QWidget* ProductSections::serviceTypes() {
  Rows rows(4);
  const std::int64_t language = session().user().user.languageID;
  for (std::size_t i : portions_) {
    // An index past the end of the price map is skipped and leaves no gap, as rows.add() counts
    // only the buttons it is given.
    if (i >= product_.productPriceMap.size()) continue;
    const ProductPriceMap& map = product_.productPriceMap[i];
    // The signal carries the service type's id, while the object name carries the index in the
    // price map: portions 0 and 2 become "portion_0" and "portion_2".
    const std::int64_t serviceTypeID = map.serviceTypeID;
    auto* b = choiceButton(qs(ProductPage::portionName(map, language)), QStringLiteral("portion_%1").arg(i),
                           map.selected ? kRed900 : kOrange700, map.selected, rows.box);
    connect(b, &QPushButton::clicked, this, [this, serviceTypeID] { emit portionPressed(serviceTypeID); });
    rows.add(b);
  }
  return rows.box;
}

QWidget* ProductSections::releaseSection() {
  auto* box = new QWidget();
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(header(AppLocalizations::of("mars")));
  auto* row = new QHBoxLayout();
  // Mode 0 is shown like mode 1, so the command button is highlighted for both. The three buttons
  // mark the current mode by colour alone and pass false for the check icon.
  const int mode = product_.releaseMode == 0 ? 1 : static_cast<int>(product_.releaseMode);
  auto* command = choiceButton(AppLocalizations::of("komut_ile"), QStringLiteral("release_command"),
                               mode == 1 ? kRed : kOrange700, false, box);
  connect(command, &QPushButton::clicked, this, [this] { emit releaseOnCommandPressed(); });
  auto* now = choiceButton(AppLocalizations::of("simdi"), QStringLiteral("release_now"),
                           mode == 2 ? kRed : kOrange700, false, box);
  connect(now, &QPushButton::clicked, this, [this] { emit releaseNowPressed(); });
  row->addWidget(command);
  row->addWidget(now);
  // The timed button is left out only when both hold: the option asks for the check and the
  // product has isFireUpNoDirectPrint set. With the option off it is there for every product.
  if (!options_.timedOnlyWhenAllowed || !product_.isFireUpNoDirectPrint) {
    const QString text =
        AppLocalizations::of("sureli") + QStringLiteral("(%1)").arg(product_.releaseOrderMinute);
    auto* timed =
        choiceButton(text, QStringLiteral("release_timed"), mode == 3 ? kRed800 : kOrange700, false, box);
    connect(timed, &QPushButton::clicked, this, [this] { emit timedReleasePressed(); });
    row->addWidget(timed);
  }
  col->addLayout(row);
  return box;
}

QWidget* ProductSections::cookingSection() {
  auto* box = new QWidget();
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(header(AppLocalizations::of("pisirme")));
  auto* row = new QHBoxLayout();
  // The order is tied to the ids: id 1 takes keys[0], id 3 takes keys[2]. A cookTypeID outside 1
  // to 3 highlights none of the buttons.
  const char* keys[] = {"az", "orta", "iyi"};
  for (std::int64_t id = 1; id <= 3; ++id) {
    const bool current = product_.cookTypeID == id;
    // The current choice is red, in a darker shade for id 3; the others stay orange.
    const QString colour = current ? (id == 3 ? kRed800 : kRed) : kOrange700;
    auto* b = choiceButton(AppLocalizations::of(QLatin1String(keys[id - 1])),
                           QStringLiteral("cook_%1").arg(id), colour, false, box);
    connect(b, &QPushButton::clicked, this, [this, id] { emit cookTypePressed(id); });
    row->addWidget(b);
  }
  col->addLayout(row);
  return box;
}

QWidget* ProductSections::extraProducts() {
  Rows rows(options_.choicesPerRow);
  for (std::size_t i = 0; i < product_.extraProduct.size(); ++i) {
    const ExtraProduct& extra = product_.extraProduct[i];
    // Copied for the handler, so that it holds no reference into the product's list. The object
    // name uses the position instead.
    const std::int64_t id = extra.id;
    QString text = qs(ProductPage::extraText(extra, priceTag_));
    if (options_.extraPriceUnderName) {
      // The last bracket is taken because a name may have brackets of its own: "Soda (large) (5)"
      // breaks before "(5)". A text with no bracket, or with its last one at the very start, stays
      // on one line.
      const qsizetype open = text.lastIndexOf(QLatin1Char('('));
      if (open > 0) text.insert(open, QLatin1Char('\n'));
    }
    auto* b = choiceButton(text, QStringLiteral("extra_%1").arg(i), extra.selected ? kRed900 : kOrange700,
                           extra.selected && options_.checkMarksOnExtrasAndLabels, rows.box);
    connect(b, &QPushButton::clicked, this, [this, id] { emit extraPressed(id); });
    rows.add(b);
  }
  return rows.box;
}

QWidget* ProductSections::labels() {
  Rows rows(options_.choicesPerRow);
  for (std::size_t i = 0; i < product_.labelProduct.size(); ++i) {
    const LabelProduct& label = product_.labelProduct[i];
    const std::int64_t id = label.id;
    // The option changes only the red of a selected label; an unselected one is orange either way.
    const QString chosen = options_.labelsRed800 ? kRed800 : kRed900;
    auto* b =
        choiceButton(qs(label.name), QStringLiteral("label_%1").arg(i), label.selected ? chosen : kOrange700,
                     label.selected && options_.checkMarksOnExtrasAndLabels, rows.box);
    connect(b, &QPushButton::clicked, this, [this, id] { emit labelPressed(id); });
    rows.add(b);
  }
  return rows.box;
}

QWidget* ProductSections::setMenuProducts(const ProductPage::SetMenuGroup& group) {
  Rows rows(4);
  // The members are indexes into subProduct, used without a range check. The same index goes into
  // the button's name and its signal, so the receiver finds the member without knowing its group.
  for (std::size_t i : group.members) {
    const Products& m = product_.subProduct[i];
    const QString colour = options_.setMembersByType
                               ? argbName(ColorHex::getButtonColor(m.productTypeID, m.selected))
                               : (m.selected ? kRed800 : kOrange700);
    QString text = options_.setMembersByType ? qs(ProductPage::setMemberText(m)) : qs(m.name);
    // No check icon is asked for when the member is held, even if it is selected, since the timer
    // takes that place.
    auto* b = choiceButton(text, QStringLiteral("setMember_%1").arg(i), colour,
                           m.selected && !m.isReleaseOrder, rows.box);
    // Held members show a timer in place of the check mark.
    if (m.isReleaseOrder) icons::set(b, Icon::Timer, 18, palette::textOn(QColor(colour)));
    connect(b, &QPushButton::clicked, this, [this, i] { emit setMemberPressed(i); });
    rows.add(b);
  }
  return rows.box;
}

QWidget* ProductSections::productTags(std::size_t groupIndex) {
  Rows rows(tagCellsPerRow_);
  const ProductTagGroup& group = product_.productTagGroup[groupIndex];
  for (std::size_t i = 0; i < group.product.size(); ++i) {
    const Products& p = group.product[i];
    const QString colour = argbName(ColorHex::getButtonColor(p.productTypeID, p.selected));
    auto* cell = new QWidget(rows.box);
    // The name must be set before the style sheet, which uses it as its selector. It holds both
    // indexes, as the position alone repeats from group to group.
    cell->setObjectName(QStringLiteral("tagCell_%1_%2").arg(groupIndex).arg(i));
    cell->setAttribute(Qt::WA_StyledBackground, true);
    cell->setFixedHeight(40);
    // Selecting by name keeps the colour on the cell itself; the buttons inside stay transparent
    // and let it show through.
    cell->setStyleSheet(sheet::background(QStringLiteral("#") + cell->objectName(), QColor(colour)));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString buttonStyle =
        QStringLiteral(
            "QPushButton { background: transparent; border: none; color: white; font-size: %1pt; }")
            .arg(fontW.size + 2);
    // With a quantity of 0 there is no minus button and the name takes the whole cell. Otherwise
    // the stretches of 1 and 5 give the minus about a sixth of the width.
    if (p.quantity > 0) {
      auto* minus = new QPushButton(QStringLiteral("−"), cell);
      minus->setObjectName(QStringLiteral("tagMinus_%1_%2").arg(groupIndex).arg(i));
      minus->setFocusPolicy(Qt::NoFocus);
      minus->setStyleSheet(buttonStyle);
      connect(minus, &QPushButton::clicked, this,
              [this, groupIndex, i] { emit tagMinusPressed(groupIndex, i); });
      row->addWidget(minus, 1);
    }
    // This button is not made by choiceButton(), so the "&" in a name has to be escaped here.
    auto* b = new QPushButton(literal(qs(ProductPage::tagProductText(p, priceTag_))), cell);
    b->setObjectName(QStringLiteral("tag_%1_%2").arg(groupIndex).arg(i));
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(buttonStyle);
    connect(b, &QPushButton::clicked, this, [this, groupIndex, i] { emit tagPressed(groupIndex, i); });
    row->addWidget(b, 5);
    rows.add(cell);
  }
  return rows.box;
}

QWidget* ProductSections::additionalProducts() {
  auto* box = new QWidget();
  auto* grid = new QGridLayout(box);
  grid->setSpacing(5);
  const auto& entries = product_.additionalProducts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* b = choiceButton(qs(ProductPage::additionalEntryText(entries[i])),
                           QStringLiteral("additional_%1").arg(i), offerColour(entries[i].color), false, box);
    connect(b, &QPushButton::clicked, this, [this, i] { emit additionalPressed(i); });
    // Four to a row: the sixth entry (i = 5) lands in row 1, column 1.
    grid->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
  }
  return box;
}

QWidget* ProductSections::selectedAdditionalProducts() {
  auto* box = new QWidget();
  auto* grid = new QGridLayout(box);
  grid->setSpacing(5);
  // Cells are counted apart from the indexes, which may have gaps: sub products 1 and 4 would fill
  // columns 0 and 1 of the first row.
  int n = 0;
  for (std::size_t i : ProductPage::chosenAdditional(product_)) {
    const Products& sub = product_.subProduct[i];
    QString colour = QStringLiteral("#ff000000");
    // The button takes the colour of the offer it came from, matched by id. Black stays when no
    // offer matches, and the last one wins if several share the id.
    for (const auto& entry : product_.additionalProducts)
      if (entry.id == sub.additionalProductID) colour = offerColour(entry.color);
    auto* b = choiceButton(qs(ProductPage::chosenAdditionalText(sub)),
                           QStringLiteral("chosenAdditional_%1").arg(i), colour, false, box);
    // The index sent is the one in subProduct, not the position on the screen.
    connect(b, &QPushButton::clicked, this, [this, i] { emit chosenAdditionalPressed(i); });
    grid->addWidget(b, n / 4, n % 4);
    ++n;
  }
  return box;
}

}  // namespace productpage
