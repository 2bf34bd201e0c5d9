/*
 * Shows the till menu as a grid of cards and opens the page behind a tapped card. Three tables
 * work together by menu id: kCards fixes order and look, cards_ holds the buttons, and openers_
 * holds the functions that create the pages. redraw() applies the current rights, language,
 * openers and width to the buttons, and runs after each change of these that the page is told
 * about. A tap goes through openCard(), which checks the right again before it creates and pushes
 * a page.
 */
#include "Pages/till/CaseMenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/till/CaseTransaction.h"
#include "Pages/till/TillRoutes.h"
#include "Pages/widgets/NotAvailable.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"

// The order here is the order in the grid. The key is both the translation key and part of the
// button's object name, and the colour is used only while the user has the right; otherwise the
// card is grey.
const CashierMenuState::Card CashierMenuState::kCards[5] = {
    {"kasa_hareketleri", static_cast<int>(MenuId::CaseTransactions), Icon::List, "#E040FB"},
    {"kasa_raporu", static_cast<int>(MenuId::CaseReport), Icon::TrendingUp, "#00BCD4"},
    {"hesap_alma", static_cast<int>(MenuId::TakeAccount), Icon::Payments, "#4CAF50"},
    {"gider_onay", static_cast<int>(MenuId::ExpenseApproval), Icon::Check, "#FF6E40"},
    {"tahsilat_duzeltme", static_cast<int>(MenuId::PaymentCorrection), Icon::Edit, "#2196F3"},
};

namespace {

// Reads the session's role on each call and keeps nothing, so a changed user or role counts from
// the next redraw or tap.
bool granted(int menuId) {
  return PermissionControl().isAccessMenu(session().user().userRole, menuId);
}

}  // namespace

CashierMenuState::CashierMenuState() {
  setObjectName(QStringLiteral("caseMenu"));
  // Openers only run at a tap, so no page is created until it is needed. They are registered
  // before the redraw() at the end of the constructor, which disables cards without one.
  openers_[48] = [] {
    auto* movements = new MyCaseTransaction();
    // A sale row's info button opens the sale's Order page by its checks id.
    movements->setOrderOpener([](std::int64_t checksId) -> Page* {
      // Only the checks id is filled in; the other fields keep their defaults.
      TableInfo info;
      info.checksId = checksId;
      return wing::OrderRoutes::current().orderPage(std::move(info));
    });
    // A payment on a customer's account opens the customer's card.
    movements->setCustomerOpener([](std::int64_t customerId) -> Page* {
      return wing::CustomersRoutes::current().customerInfoPage(customerId);
    });
    return movements;
  };
  // The route table is asked at the tap, not here. If it gives no page, openCard() shows the "not
  // available" notice.
  openers_[static_cast<int>(MenuId::TakeAccount)] = [] {
    return wing::TillRoutes::current().takeAccountPage();
  };
  openers_[static_cast<int>(MenuId::ExpenseApproval)] = [] {
    return wing::TillRoutes::current().expenseApprovalPage();
  };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("caseMenuBar"), QString(), QStringLiteral("caseMenuBack"),
                         QStringLiteral("caseMenuTitle"));
  connect(bar, &AppBar::backClicked, this, [this] { this->back(); });
  title_ = bar->title();
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("caseMenuBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The body's picture, scaled to cover.
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea#caseMenuBody { border-image: url(%1) 0 0 0 0 stretch stretch; }")
          .arg(AppLocalizations::assetRoot() + QStringLiteral("/images/contact_bg.jpg")));
  auto* inner = new QWidget(scroll);
  inner->setStyleSheet(sheet::transparent());  // the body shows through
  auto* innerColumn = new QVBoxLayout(inner);
  grid_ = new QGridLayout();
  innerColumn->addLayout(grid_);
  innerColumn->addStretch(1);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);

  for (const Card& c : kCards) {
    auto* b = new QPushButton(inner);
    b->setObjectName(QStringLiteral("caseCard_%1").arg(QString::fromLatin1(c.key)));
    b->setProperty("menuId", c.menuId);
    b->setMinimumHeight(110);
    // The button captures the id rather than an opener, so an opener set later is the one that
    // runs.
    const int id = c.menuId;
    connect(b, &QPushButton::clicked, this, [this, id] { openCard(id); });
    cards_[c.menuId] = b;
  }
  // The width before the first layout is provisional; resizeEvent() corrects the span once the
  // real size is known.
  span_ = columnSpan(width());
  redraw();
}

// Returns how many of the grid's 12 columns one card takes: 6 gives two cards a row below 768, 4
// gives three below 992, and 3 gives four from there on.
int CashierMenuState::columnSpan(int width) {
  if (width < 768) return 6;
  if (width < 992) return 4;
  // Four cards a row at most: a card's icon and its longest name
  // ("Tahsilat Düzeltme") fit side by side.
  return 3;
}

void CashierMenuState::setCardOpener(int menuId, std::function<Page*()> make) {
  // Replaces any former opener of this id. An empty function disables the card, and the redraw
  // makes either change visible at once.
  openers_[menuId] = std::move(make);
  redraw();
}

QPushButton* CashierMenuState::card(int menuId) const {
  auto it = cards_.find(menuId);
  return it == cards_.end() ? nullptr : it->second;
}

Page* CashierMenuState::openCard(int menuId) {
  if (!granted(menuId)) {  // asked again at the tap
    Dialogs::showNoRight(this);
    return nullptr;
  }
  auto it = openers_.find(menuId);
  // A disabled card cannot be tapped, but this method can also be called directly with any id.
  if (it == openers_.end() || !it->second) return nullptr;
  Navigator* nav = Navigator::of(this);
  if (!nav) return nullptr;
  Page* page = it->second();
  if (!page) {
    widgets::showNotAvailable(this);
    return nullptr;
  }
  nav->push(this, page);  // nothing is awaited; the menu shows again unchanged
  return page;
}

void CashierMenuState::retranslate() {
  redraw();
}

void CashierMenuState::showEvent(QShowEvent* e) {
  Page::showEvent(e);
  redraw();  // follows the session user of the moment
}

void CashierMenuState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const int span = columnSpan(e->size().width());
  // Most size changes stay within the same width step, so the cards are restyled and moved only
  // when the span changes.
  if (span != span_) {
    span_ = span;
    redraw();
  }
}

void CashierMenuState::redraw() {
  const Users& u = session().user().user;
  title_->setText(AppLocalizations::of(QStringLiteral("kasa")) + QStringLiteral("-") +
                  QString::fromStdString(u.name) + QStringLiteral(" ") + QString::fromStdString(u.surname));
  // With span 4 there are three cards a row, so the fifth card (index 4) goes to row 1, grid
  // column 4, and covers columns 4 to 7.
  const int perRow = 12 / (span_ > 0 ? span_ : 6);
  int i = 0;
  for (const Card& c : kCards) {
    QPushButton* b = cards_[c.menuId];
    const bool on = granted(c.menuId);
    const QString color = QString::fromLatin1(on ? c.color : kGrey);
    b->setProperty("granted", on);
    b->setProperty("color", color);
    b->setText(AppLocalizations::of(QString::fromLatin1(c.key)));
    icons::set(b, c.icon, 40, palette::textOn(QColor(color)));
    // The rule names the disabled state as well, so a card without an opener keeps its colour.
    b->setStyleSheet(QStringLiteral("QPushButton, QPushButton:disabled { background-color: %1; color: %2; "
                                    "border: none; border-radius: 6px; font-size: 14pt; }")
                         .arg(color, palette::css(palette::textOn(QColor(color)))));
    // A card whose page is not available opens nothing.
    auto op = openers_.find(c.menuId);
    // Only the opener decides this, not the right: a grey card with an opener can still be tapped
    // and then shows the "no right" notice.
    b->setEnabled(op != openers_.end() && static_cast<bool>(op->second));
    // Taken out of its old cell first, because row, column and span all change with the width.
    grid_->removeWidget(b);
    grid_->addWidget(b, i / perRow, (i % perRow) * (span_ > 0 ? span_ : 6), 1, span_ > 0 ? span_ : 6);
    ++i;
  }
  // All 12 columns stretch equally, including those without a card in a short row, so cards of the
  // same span get equal shares of the width.
  for (int col = 0; col < 12; ++col) grid_->setColumnStretch(col, 1);
}
