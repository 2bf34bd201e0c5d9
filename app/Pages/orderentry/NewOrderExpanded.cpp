#include "Pages/orderentry/NewOrderExpanded.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "Data/Money.h"
#include "Data/Product.h"
#include "Data/ProductPanel.h"
#include "Pages/orderentry/CategoryBrowser.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/orderentry/ProductPanelView.h"
#include "Pages/orderentry/QuantityKeypad.h"
#include "Pages/orderentry/ScaleInput.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

using namespace OrderEntry;

namespace {

constexpr const char* kDeepPurple = "#673AB7";
// Below this width the two columns stack.
constexpr int kSmallWidth = 720;
// Below this window height the order lines go to the top of the right
// column: the left column's products keep a usable grid (on a 1024 x 600
// terminal the lines box left them a strip of one row beside an empty column).
constexpr int kShortHeight = 700;

enum ItemKind { kCancel, kSearch, kPayment, kSeparator, kSend };

}  // namespace

NewOrderExpandedState::NewOrderExpandedState(OrdersItem orderItem, TableInfo tableInfo)
    : OrderEntryPage(Layout::Wide, std::move(orderItem), std::move(tableInfo)) {
  layOut();
}

NewOrderExpandedState::~NewOrderExpandedState() {
  stopScale();
}

void NewOrderExpandedState::layOut() {
  setObjectName(QStringLiteral("NewOrderExpanded"));
  bottomBar_->setStyleSheet(sheet::background(QStringLiteral("#newOrderBottomBar"), QColor(kDeepPurple)));
  bottomBar_->setFixedHeight(56);

  left_ = new QWidget();
  auto* leftColumn = new QVBoxLayout(left_);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->setSpacing(0);
  leftColumn->addWidget(lines_);
  leftColumn->addWidget(keypad_);
  leftColumn->addWidget(browser_, 1);

  right_ = new QFrame();
  right_->setObjectName(QStringLiteral("productPanelColumn"));
  right_->setStyleSheet(sheet::leftBorder(QStringLiteral("#productPanelColumn"), QColor(kDeepPurple), 3));
  auto* rightColumn = new QVBoxLayout(right_);
  // The panel reaches down to the bottom bar: no band of empty space under it.
  rightColumn->setContentsMargins(3, 0, 0, 0);
  rightColumn->setSpacing(0);
  header_ = new QWidget();
  header_->setObjectName(QStringLiteral("panelHeader"));
  header_->setAttribute(Qt::WA_StyledBackground, true);
  header_->setStyleSheet(sheet::header(QStringLiteral("#panelHeader"), QColor(kDeepPurple)));
  auto* headerRow = new QHBoxLayout(header_);
  auto* basket = new QLabel();  // the basket mark
  icons::set(basket, Icon::ShoppingBasket, theme::kIcon, Qt::white);
  headerRow->addWidget(basket);
  headerName_ = new QLabel();
  headerName_->setObjectName(QStringLiteral("panelProductName"));
  headerName_->setTextFormat(Qt::PlainText);
  headerName_->setStyleSheet(sheet::bold());
  headerRow->addWidget(headerName_, 1);
  headerAmount_ = new QLabel();
  headerAmount_->setObjectName(QStringLiteral("panelAmount"));
  headerAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  headerRow->addWidget(headerAmount_);
  rightColumn->addWidget(header_);
  panelScroll_ = new QScrollArea();
  panelScroll_->setObjectName(QStringLiteral("productPanel"));
  panelScroll_->setWidgetResizable(true);
  panelScroll_->setFrameShape(QFrame::NoFrame);
  panelHolder_ = new QWidget();
  new QVBoxLayout(panelHolder_);
  panelScroll_->setWidget(panelHolder_);
  rightColumn->addWidget(panelScroll_, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  body_ = new QBoxLayout(QBoxLayout::LeftToRight);
  body_->setSpacing(0);
  body_->addWidget(left_, 7);
  body_->addWidget(right_, 5);
  column->addLayout(body_, 1);
  column->addWidget(bottomBar_);
}

Products* NewOrderExpandedState::selectedProduct() {
  return OrderEntry::selectedProduct(newOrders, selection_);
}

void NewOrderExpandedState::started() {
  _initState();
}

void NewOrderExpandedState::setUpPanelFields() {
  ++panelGeneration_;
  Products* p = selectedProduct();
  if (!p) return;
  noteField = p->note;
  quantityField = p->isRequestQuantityChange ? std::string() : Product::realText(p->quantity);
  if (p->isRequestPriceChange) {
    const std::int64_t tag =
        newOrders.order[static_cast<std::size_t>(selection_.lineIndex)].productPriceTagID;
    priceField = money::text(Product().getProductItemSelectedProductPrice(*p, tag));
  } else {
    priceField = Product::realText(p->amount);
  }
  if (p->releaseMode == 0) p->releaseMode = 1;  // release on command
  // Several portions and none chosen: the default one (the first marked
  // isDefault, else the first).
  if (p->productPriceMap.size() > 1) Product::selectDefaultPriceMap(*p);
}

void NewOrderExpandedState::_initState() {
  setUpPanelFields();
  redraw();
  Products* p = selectedProduct();
  if (p && p->isScaled) {
    scaleRunning_ = true;
    scaleui::startWideScale(this);
  }
  // The check line to repeat, once; it does not become the panel's line.
  if (orderItem.id > 0 && repeatLine(newOrders, orderItem, tableInfo(), session().products())) redraw();
}

void NewOrderExpandedState::setWeighedQuantity(double quantity) {
  Products* p = selectedProduct();
  if (!p) return;
  p->quantity = quantity;
  quantityField = Product::realText(quantity);
  productpanel::ProductPanel(newOrders.order[static_cast<std::size_t>(selection_.lineIndex)], *p, tableInfo(),
                             productpanel::Fields{&quantityField, &priceField, &noteField})
      .CalculatePrice();
  redraw();
}

void NewOrderExpandedState::stopScale() {
  if (!scaleRunning_) return;
  scaleRunning_ = false;
  scaleui::stopWideScale(this);
}

bool NewOrderExpandedState::linesBeside() const {
  const int h = window() ? window()->height() : height();
  return h > 0 && h < kShortHeight;
}

void NewOrderExpandedState::placeLines() {
  auto* leftColumn = static_cast<QVBoxLayout*>(left_->layout());
  auto* rightColumn = static_cast<QVBoxLayout*>(right_->layout());
  const bool beside = linesBeside();
  if (beside == (rightColumn->indexOf(lines_) >= 0)) return;
  if (beside) {
    leftColumn->removeWidget(lines_);
    rightColumn->insertWidget(0, lines_);
  } else {
    rightColumn->removeWidget(lines_);
    leftColumn->insertWidget(0, lines_);
  }
}

std::vector<LineRow> NewOrderExpandedState::buildRows() {
  const int h = window() ? window()->height() : height();
  placeLines();
  // Above the products the lines take a fixed share of the height; beside
  // the panel the height follows their rows once they are drawn (redrawOwn).
  if (isSearchMode)
    lines_->setFixedHeight(0);
  else if (!linesBeside())
    lines_->setFixedHeight(std::max(80, static_cast<int>(h / 2.5)));
  if (isSearchMode) {
    forgetRows();
    return {};
  }
  // A line added at the end: the rows of the lines before it, and before the
  // line selected until now (drawn anew without the selection's colour),
  // stay as they were drawn.
  const int from = keptRowsFrom({session().user().user.languageID, RowTexts::fromLocalization(),
                                 selection_.lineIndex, selectedCategoryID});
  const RowsMadeFor& made = rowsMadeFor();
  if (from >= 0) {
    std::vector<LineRow> rows = std::move(rows_);
    if (wideRowsFrom(rows, newOrders, from, made.language, made.texts, made.selected, made.category))
      return rows;
  }
  return wideRows(newOrders, made.language, made.texts, made.selected, made.category);
}

void NewOrderExpandedState::lineAdded(int lineIndex, PressSource) {
  stopScale();
  selection_ = Selection{lineIndex, 0, false};
  _initState();
}

void NewOrderExpandedState::rowTapped(const LineRow& row) {
  stopScale();
  selection_ = selectionForRow(newOrders, row);
  _initState();
}

void NewOrderExpandedState::removeLine(int lineIndex) {
  const bool wasSelected = lineIndex == selection_.lineIndex;
  removeLineWide(newOrders, lineIndex, selection_);
  if (wasSelected) {
    // The panel shows another line now: its own set-up, no scale of the old one.
    stopScale();
    setUpPanelFields();
  }
}

void NewOrderExpandedState::removeSeparator(int lineIndex) {
  removeLine(lineIndex);
}

Products* NewOrderExpandedState::treatAlso(const LineRow&) {
  return selectedProduct();
}

bool NewOrderExpandedState::separatorPrice() const {
  auto* self = const_cast<NewOrderExpandedState*>(this);
  const Products* p = self->selectedProduct();
  return p && p->parentID == 0;
}

std::string NewOrderExpandedState::separatorPriceName() const {
  auto* self = const_cast<NewOrderExpandedState*>(this);
  const Products* p = self->selectedProduct();
  return p ? p->name : std::string();
}

QWidget* NewOrderExpandedState::tareButtons(QWidget* parent) {
  Products* p = selectedProduct();
  if (!p || !p->isScaled) return nullptr;
  return scaleui::wideTareButtons(this, parent);
}

int NewOrderExpandedState::tareKey() {
  Products* p = selectedProduct();
  return p && p->isScaled ? selection_.lineIndex : -1;
}

void NewOrderExpandedState::redrawOwn() {
  const int w = width() > 0 ? width() : 1280;
  body_->setDirection(w < kSmallWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  const int h = window() ? window()->height() : height();
  // Beside the panel the lines take what their rows need, up to a quarter of
  // the height (the rest scrolls): with a line or two the panel keeps the
  // room for its sections.
  if (linesBeside() && !isSearchMode) {
    // The rows are asked their heights only until they fill that quarter: a
    // long order gives it whole.
    const int most = std::max(48, h / 4);
    int need = 2 * lines_->frameWidth();
    for (int i = 0; i < lines_->rowCount() && need < most; ++i)
      if (const SwipeRow* r = lines_->row(i)) need += r->sizeHint().height();
    lines_->setFixedHeight(std::clamp(need, 48, most));
  }
  // The browser takes what the lines and the keypad leave of the column
  // (search results a fixed box), so that no part of the screen stays empty.
  if (isSearchMode) {
    browser_->setFixedHeight(std::max(120, h - 150));
  } else {
    browser_->setMinimumHeight(120);
    browser_->setMaximumHeight(QWIDGETSIZE_MAX);
  }

  const bool hasLines = !newOrders.order.empty();
  header_->setVisible(hasLines);
  // The router builds the panel once, then refreshes it (so a field being
  // typed in keeps its focus); with no lines it is hidden, kept for the next
  // line (made again it would cost a tap the time of a whole panel).
  if (hasLines) {
    Products* p = selectedProduct();
    headerName_->setText(QString::fromStdString(p ? p->name : std::string()));
    // The line's total as the order counts it (its members and their surcharges).
    const Products& main = newOrders.order[static_cast<std::size_t>(selection_.lineIndex)].product;
    headerAmount_->setText(QString::fromStdString(money::text(CalculatePriceSubTotalWide(main))));
    QWidget* next = productpanel::panelFor(this, panelHolder_);
    if (next != panel_) {
      if (panel_) {
        panel_->hide();
        panel_->setParent(nullptr);
        panel_->deleteLater();
      }
      panelHolder_->layout()->addWidget(next);
      panel_ = next;
    } else if (panelHidden_) {
      panel_->show();
    }
    panelHidden_ = false;
    // Another product in the panel: it opens at its top, not where the last
    // one was scrolled to.
    if (panelScrolledFor_ != panelGeneration_) {
      panelScrolledFor_ = panelGeneration_;
      panelScroll_->verticalScrollBar()->setValue(0);
    }
  } else if (panel_ && !panelHidden_) {
    panel_->hide();
    panelHidden_ = true;
  }
}

void NewOrderExpandedState::buildBottomBar(QHBoxLayout* row) {
  itemKinds_.clear();
  const bool sendOn = !sendBusy_ && isSendEnabled;
  auto add = [&](QToolButton* b, int kind) {
    const int index = static_cast<int>(itemKinds_.size());
    itemKinds_.push_back(kind);
    connect(b, &QToolButton::clicked, this, [this, index] { _onItemTapped(index); });
    row->addWidget(b);
  };
  QToolButton* cancel = barItem(QStringLiteral("iptal"), l10n::text("iptal"), Icon::Close);
  cancel->setStyleSheet(cancel->styleSheet() +
                        QStringLiteral(" QToolButton { background-color: %1; }")
                            .arg(QString::fromStdString(session().user().theme.primaryColor)));
  add(cancel, kCancel);
  add(barItem(QStringLiteral("ara"), l10n::text("ara"), Icon::Search), kSearch);
  // Quick-sale payment types, whether or not the session has a cash register.
  if (tableInfo().vendorType == VendorType::HizliSatis) {
    for (const PaymentTypes& t : session().user().user.paymentTypes) {
      if (t.paymentTypeID != 1 && t.paymentTypeID != 2) continue;
      const int payIndex = static_cast<int>(paymentTypes.size());
      paymentTypes.push_back(t);
      QToolButton* b =
          barItem(QStringLiteral("payment_%1").arg(payIndex), QString::fromStdString(t.paymentTypeName),
                  t.paymentTypeID == 1 ? Icon::Payments : Icon::CreditCard);
      b->setEnabled(sendOn);
      b->setProperty("paymentIndex", payIndex);
      add(b, kPayment);
    }
  }
  if (session().user().branch.isUseSeperator)
    add(barItem(QStringLiteral("ayrac"), l10n::text("ayrac"), Icon::List), kSeparator);
  QToolButton* send = barItem(QStringLiteral("gonder"), l10n::text("gonder"), Icon::Send);
  send->setEnabled(sendOn);
  add(send, kSend);
  markBarHighlight();
}

void NewOrderExpandedState::markBarHighlight() {
  QLayout* row = bottomBar_->layout();
  for (int position = 0; position < row->count(); ++position) {
    auto* b = qobject_cast<QToolButton*>(row->itemAt(position)->widget());
    if (!b) continue;
    const bool on = position == barIndex_;
    if (b->property("highlighted").toBool() == on) continue;
    b->setProperty("highlighted", on);
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
  }
}

void NewOrderExpandedState::_onItemTapped(int index) {
  if (index < 0 || index >= static_cast<int>(itemKinds_.size())) return;
  barIndex_ = index;
  markBarHighlight();
  switch (itemKinds_[static_cast<std::size_t>(index)]) {
    case kCancel:
      actionBack();
      break;
    case kSearch:
      ui::spawn(this, openSearch(), "NewOrderExpanded.openSearch");
      break;
    case kPayment: {
      int payIndex = 0;
      for (int k = 0; k < index; ++k)
        if (itemKinds_[static_cast<std::size_t>(k)] == kPayment) ++payIndex;
      ui::spawn(this, paymentPressed(payIndex), "NewOrderExpanded.paymentPressed");
      break;
    }
    case kSeparator:
      addSeparator();
      break;
    case kSend:
      ui::spawn(this, sendPressed(false), "NewOrderExpanded.sendPressed");
      break;
  }
  redraw();
}

void NewOrderExpandedState::disposeOwn() {
  stopScale();
}
