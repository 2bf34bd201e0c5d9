/*
 * Lets the user raise and lower the quantities of candidate products in a grid and hands the
 * resulting list back to the caller of `open`. Each press changes `candidates_` and then calls
 * `redraw`, which rebuilds the grid and the sum from that state. The page and `open` share one
 * result object: a closing method fills it first and then finishes the page. The confirm button
 * and the back arrow return the edited list, while the close button returns the copy taken after
 * the first frame.
 */
#include "Pages/orderentry/AdditionalProductsPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Product.h"
#include "Session/Session.h"
#include "Utulity/ColorHex.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Navigator.h"

namespace {

QColor candidateColour(const Products& p) {
  // An empty or missing colour is black; a colour that is not hexadecimal too.
  if (!p.color || p.color->empty()) return Qt::black;
  // The conversion throws on malformed text; catching it here keeps one bad product colour from
  // stopping the whole grid.
  try {
    return toQColor(HexColor::fromHex(*p.color));
  } catch (const ColorFormatError&) {
    return Qt::black;
  }
}

// The colour is written with its alpha (`HexArgb`); the default form of `name` would drop it and
// turn the translucent black of chosen cells into solid black.
QString flatStyle(const QColor& background) {
  return QStringLiteral(
             "QPushButton { background-color: %1; color: white; border: 1px solid white; border-radius: 0; "
             "font-size: %2pt; }")
      .arg(background.name(QColor::HexArgb))
      .arg(session().fontSizeMedium() + 2);
}

}  // namespace

AdditionalProductsPageState::AdditionalProductsPageState(ProductPage::Candidates candidates, Result result)
    : candidates_(std::move(candidates)), result_(std::move(result)) {
  setObjectName(QStringLiteral("additionalProductsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  auto* bar = new AppBar(this, QStringLiteral("appBar"), AppLocalizations::of("ilave_urunler"),
                         QStringLiteral("backButton"), QStringLiteral("titleLabel"));
  connect(bar, &AppBar::backClicked, this, [this] { closeWithEdited(); });
  sum_ = new QLabel(bar);
  sum_->setObjectName(QStringLiteral("sumLabel"));
  sum_->setStyleSheet(sheet::fontSize(session().fontSizeMedium() + 10));
  bar->row()->addWidget(sum_);
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  gridHost_ = new QWidget();
  auto* hostLayout = new QVBoxLayout(gridHost_);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  // The stretch stays below the grid, which `redraw` inserts at position 0, so a few rows keep to
  // the top of the scroll area.
  hostLayout->addStretch(1);
  scroll->setWidget(gridHost_);
  column->addWidget(scroll, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("bottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground, true);
  bottom->setStyleSheet(sheet::buttonBar(QStringLiteral("#bottomBar"), palette::primary(), 14, 10));
  auto* bottomRow = new QHBoxLayout(bottom);
  auto* close = new QPushButton(icons::icon(Icon::Close, theme::kIcon, palette::textOn(palette::primary())),
                                AppLocalizations::of("kapat"), bottom);
  close->setObjectName(QStringLiteral("closeButton"));
  connect(close, &QPushButton::clicked, this, [this] { closeWithOpening(); });
  auto* ok = new QPushButton(icons::icon(Icon::Check, theme::kIcon, palette::textOn(palette::primary())),
                             AppLocalizations::of("tamam"), bottom);
  ok->setObjectName(QStringLiteral("confirmButton"));
  connect(ok, &QPushButton::clicked, this, [this] { closeWithEdited(); });
  bottomRow->addWidget(close);
  bottomRow->addWidget(ok);
  column->addWidget(bottom);
  // Needs `sum_` and `gridHost_` with its layout, so it comes after both are built.
  redraw();
}

// Gives no value when there is no widget or no navigator to push from, and also when the page ends
// without either closing method having filled the result. An empty list is a different answer: the
// page was closed and there were no products to return.
QCoro::Task<std::optional<std::vector<Products>>> AdditionalProductsPageState::open(
    QWidget* from, ProductPage::Candidates candidates) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  // Shared ownership keeps the result readable after the push ends, even if the page object is
  // already gone by then.
  auto result = std::make_shared<std::optional<std::vector<Products>>>();
  co_await nav->push(from, new AdditionalProductsPageState(std::move(candidates), result));
  co_return *result;
}

void AdditionalProductsPageState::afterFirstFrame() {
  // The opening copy, each candidate through its writer and reader.
  opening_ = candidates_.list();
  // Each entry is replaced by its own copy, so later presses cannot alter what the close button
  // returns.
  for (auto& p : opening_) p = p.copy();
  // A separate flag is needed because an empty `opening_` may also be a copy of an empty list.
  openingTaken_ = true;
}

QPushButton* AdditionalProductsPageState::nameButton(int cell) const {
  return grid_ ? grid_->findChild<QPushButton*>(QStringLiteral("candidate_%1").arg(cell)) : nullptr;
}

// Null also for a cell whose quantity is 0, since `redraw` gives such a cell no minus button.
QPushButton* AdditionalProductsPageState::minusButton(int cell) const {
  return grid_ ? grid_->findChild<QPushButton*>(QStringLiteral("candidateMinus_%1").arg(cell)) : nullptr;
}

// A cell is a position in the grid, not in the products: `cells` maps it to the entry in `items`.
// If `cells` holds 4 and 7, pressing cell 1 raises `items[7]`. A cell number outside the grid is
// ignored.
void AdditionalProductsPageState::pressName(int cell) {
  if (cell < 0 || cell >= static_cast<int>(candidates_.cells.size())) return;
  candidates_.items[candidates_.cells[static_cast<std::size_t>(cell)]].quantity += 1;
  redraw();
}

void AdditionalProductsPageState::pressMinus(int cell) {
  if (cell < 0 || cell >= static_cast<int>(candidates_.cells.size())) return;
  Products& p = candidates_.items[candidates_.cells[static_cast<std::size_t>(cell)]];
  // Once the quantity is back at 0, the redraw below removes the minus and quantity buttons and
  // restores the product's own colour.
  if (p.quantity > 0) p.quantity -= 1;
  redraw();
}

void AdditionalProductsPageState::closeWithEdited() {
  *result_ = candidates_.list();
  // The list must be stored before this call, because finishing lets `open` continue and read it.
  // The `true` itself is not used there.
  finish(true);
}

void AdditionalProductsPageState::closeWithOpening() {
  // Before the first frame no opening copy exists yet: nothing was edited.
  *result_ = openingTaken_ ? opening_ : candidates_.list();
  finish(true);
}

void AdditionalProductsPageState::redraw() {
  sum_->setText(QString::fromStdString(Product::realText(candidates_.quantitySum())));
  // This often runs inside the click of a button that belongs to the old grid, so deleting the
  // grid directly would destroy the sender during its own signal. Detaching it takes it out of the
  // host layout at once, and the deletion follows from the event loop.
  if (grid_) {
    grid_->hide();
    grid_->setParent(nullptr);
    grid_->deleteLater();
  }
  grid_ = new QWidget();
  auto* grid = new QGridLayout(grid_);
  grid->setSpacing(0);
  // The screen orientation is read on each redraw, so a change takes effect with the next press.
  const int columns = session().isLandscapeScreen() ? 4 : 2;
  for (std::size_t cell = 0; cell < candidates_.cells.size(); ++cell) {
    const Products& p = candidates_.items[candidates_.cells[cell]];
    const int c = static_cast<int>(cell);
    auto* row = new QWidget(grid_);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    // A chosen cell is split into minus, name and quantity at widths 1:3:1; at quantity 0 the name
    // button fills the cell alone.
    const bool chosen = p.quantity > 0;
    const QColor dim(0, 0, 0, 138);  // black at 54%
    if (chosen) {
      auto* minus = new QPushButton(QStringLiteral("−"), row);
      minus->setObjectName(QStringLiteral("candidateMinus_%1").arg(c));
      minus->setStyleSheet(flatStyle(dim));
      minus->setMinimumHeight(60);
      // The cell number is captured by value; a reference to `p` would tie the handler to the
      // storage of the list.
      connect(minus, &QPushButton::clicked, this, [this, c] { pressMinus(c); });
      rowLayout->addWidget(minus, 1);
    }
    // "&" in a name is shown as it is, not taken for a mnemonic.
    auto* name =
        new QPushButton(QString::fromStdString(p.name).replace(QLatin1Char('&'), QStringLiteral("&&")), row);
    name->setObjectName(QStringLiteral("candidate_%1").arg(c));
    name->setMinimumHeight(60);
    name->setStyleSheet(flatStyle(chosen ? dim : candidateColour(p)));
    connect(name, &QPushButton::clicked, this, [this, c] { pressName(c); });
    rowLayout->addWidget(name, 3);
    if (chosen) {
      // Only shows the quantity: it is a button for the matching look and has no click handler.
      auto* qty = new QPushButton(QString::fromStdString(Product::realText(p.quantity)), row);
      qty->setObjectName(QStringLiteral("candidateQuantity_%1").arg(c));
      qty->setStyleSheet(flatStyle(dim));
      qty->setMinimumHeight(60);
      rowLayout->addWidget(qty, 1);
    }
    // Cells fill row by row: cell 5 goes to row 1, column 1 with four columns, and to row 2,
    // column 1 with two.
    grid->addWidget(row, c / columns, c % columns);
  }
  // The cast is unchecked and relies on the constructor having given `gridHost_` a `QVBoxLayout`;
  // changing that layout's type means changing this line too.
  auto* host = static_cast<QVBoxLayout*>(gridHost_->layout());
  host->insertWidget(0, grid_);
}
