/*
 * Lays out the compact order-entry page from the widgets OrderEntryPage provides and supplies its
 * rows, bottom bar and reactions to presses. A newly added line arrives in lineAdded, which either
 * redraws or goes on to openProductPage; a tapped row takes the second path as well. That page
 * edits a copy of the order, and its answer replaces newOrders before the next redraw. Handlers
 * that have to wait are spawned as coroutines on the page, so the click itself returns at once.
 * sendBusy_ and isSendEnabled together decide whether the sending buttons can be pressed.
 */
#include "Pages/orderentry/NewOrder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "Pages/orderentry/CategoryBrowser.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/orderentry/QuantityKeypad.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/LocalizedText.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

using namespace OrderEntry;

namespace {

// Whether the floor entry (area or table) with this id is in pool mode.
bool poolActive(std::int64_t tableId) {
  // Areas and tables are looked up by the same id, each area before its own tables, and the first
  // match decides. An id found nowhere counts as not pooled.
  for (const Tables& area : session().tables()) {
    if (area.id == tableId) return area.isPoolActive;
    for (const Tables& t : area.parentTable)
      if (t.id == tableId) return t.isPoolActive;
  }
  return false;
}

}  // namespace

// Both parameters are moved from here, so the body and layOut must read the members or
// tableInfo(); inside the constructor the plain names still mean the emptied parameters.
NewOrderState::NewOrderState(OrdersItem orderItem, std::vector<OrdersItem> checkOrderItems,
                             TableInfo tableInfo)
    : OrderEntryPage(Layout::Compact, std::move(orderItem), std::move(tableInfo)),
      checkOrderItems(std::move(checkOrderItems)) {
  layOut();
}

void NewOrderState::layOut() {
  setObjectName(QStringLiteral("MyNewOrder"));
  // Read once while the page is built; buildBottomBar relies on this stored flag and does not
  // search the tables again.
  isPoolTable = poolActive(tableInfo().tableId);
  // The app bar keeps the shared bar style: its back arrow and buttons stay flat.
  appBar_->setStyleSheet(theme::bar(QStringLiteral("newOrderAppBar"), palette::primary()));
  bottomBar_->setStyleSheet(sheet::background(QStringLiteral("#newOrderBottomBar"), palette::primary()));
  bottomBar_->setFixedHeight(50);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(lines_);
  column->addWidget(keypad_);
  // The browser alone has a stretch factor, so it takes the height the other widgets leave.
  column->addWidget(browser_, 1);
  column->addWidget(bottomBar_);
  // A starting height until the first buildRows sets one from the window.
  lines_->setFixedHeight(240);
}

void NewOrderState::started() {
  // The check line to repeat, once.
  if (orderItem.id > 0) repeatLine(newOrders, orderItem, tableInfo(), session().products());
}

std::vector<LineRow> NewOrderState::buildRows() {
  const int h = window() ? window()->height() : height();
  // A third of the window, but at least 80: a height of 900 gives 300, a height of 210 gives 80
  // instead of 70. Search mode folds the lines away completely.
  lines_->setFixedHeight(isSearchMode ? 0 : std::max(80, h / 3));
  if (isSearchMode) {
    forgetRows();
    return {};
  }
  // The customer display mirrors every drawing of the lines.
  if (!newOrders.order.empty()) NewOrderActions::sendDualScreen(newOrders, checkOrderItems);
  // A line added at the end: the rows of the lines before it stay as they
  // were drawn (a tap costs the same on a long order as on a new one).
  const int from = keptRowsFrom({session().user().user.languageID, RowTexts::fromLocalization()});
  const RowsMadeFor& made = rowsMadeFor();
  // A negative index means no drawn row can be kept. Otherwise the old rows are moved out and
  // extended; if compactRowsFrom refuses, that list is dropped and the full build below runs.
  if (from >= 0) {
    std::vector<LineRow> rows = std::move(rows_);
    if (compactRowsFrom(rows, newOrders, from, made.language, made.texts)) return rows;
  }
  return compactRows(newOrders, made.language, made.texts);
}

bool NewOrderState::labelButton() const {
  return session().user().user.labelPrinterID != 0;
}

void NewOrderState::lineAdded(int lineIndex, PressSource source) {
  // This is a reference into the order, but openProductPage takes its product by value, so the
  // coroutine holds its own copy and does not depend on the vector staying unchanged.
  const Products& line = newOrders.order[static_cast<std::size_t>(lineIndex)].product;
  if (needsProductPage(line, source)) {
    ui::spawn(this, openProductPage(lineIndex, line), "NewOrder.openProductPage");
    return;
  }
  redraw();
}

QCoro::Task<> NewOrderState::openProductPage(int lineIndex, Products product) {
  redraw();
  // Calls are made before the co_await: GCC 12 copies temporaries that live
  // inside a co_await expression bit by bit, which breaks short std::strings.
  QCoro::Task<std::optional<NewOrders>> page =
      NewOrderProductState::open(this, newOrders.copy(), lineIndex, std::move(product), tableInfo());
  std::optional<NewOrders> changed = co_await std::move(page);
  // An empty answer leaves the order as it was. Otherwise the whole order is replaced, not just
  // the edited line, so pointers into the old one must not be kept across the wait.
  if (changed) newOrders = std::move(*changed);
  redraw();
}

void NewOrderState::rowTapped(const LineRow& row) {
  if (row.separator || !row.product) return;
  // The row was drawn earlier and may no longer match the order, so its index is checked against
  // the current size and the product is found again by uuid.
  const int line = row.lineIndex;
  if (line < 0 || line >= static_cast<int>(newOrders.order.size())) return;
  Products* p = findProduct(line, row.product->uuid);
  if (!p) return;
  ui::spawn(this, openProductPage(line, *p), "NewOrder.openProductPage");
}

void NewOrderState::removeLine(int lineIndex) {
  removeLineCompact(newOrders, lineIndex);
}

void NewOrderState::removeSeparator(int lineIndex) {
  if (lineIndex < 0 || lineIndex >= static_cast<int>(newOrders.order.size())) return;
  newOrders.order.erase(newOrders.order.begin() + lineIndex);
}

Products* NewOrderState::treatAlso(const LineRow& row) {
  return row.product ? findProduct(row.lineIndex, row.product->uuid) : nullptr;
}

void NewOrderState::buildBottomBar(QHBoxLayout* row) {
  // Computed once per build, so a change of either flag shows on the buttons after the bar is
  // built again. Cancel and search do not depend on it.
  const bool sendOn = !sendBusy_ && isSendEnabled;
  QToolButton* cancel = barItem(QStringLiteral("iptal"), l10n::text("iptal"), Icon::Close);
  connect(cancel, &QToolButton::clicked, this, [this] { actionBack(); });
  row->addWidget(cancel);
  QToolButton* search = barItem(QStringLiteral("ara"), l10n::text("ara"), Icon::Search);
  connect(search, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openSearch(), "NewOrder.openSearch"); });
  row->addWidget(search);
  addPaymentItems(row, true);
  if (session().user().branch.isUseSeperator) {
    QToolButton* sep = barItem(QStringLiteral("ayrac"), l10n::text("ayrac"), Icon::List);
    connect(sep, &QToolButton::clicked, this, [this] { addSeparator(); });
    row->addWidget(sep);
  }
  if (tableInfo().vendorType == VendorType::HizliSatis) {
    QToolButton* move = barItem(QStringLiteral("masaya_tasi"), l10n::text("masaya_tasi"), Icon::Table);
    move->setEnabled(sendOn);
    connect(move, &QToolButton::clicked, this,
            [this] { ui::spawn(this, moveToTable(), "NewOrder.moveToTable"); });
    row->addWidget(move);
  }
  if (isPoolTable) {
    QToolButton* park = barItem(QStringLiteral("park"), l10n::text("park"), Icon::Hourglass);
    // Park runs the same sendPressed as the send button, with true for pool, and is therefore
    // blocked under the same condition.
    park->setEnabled(sendOn);
    connect(park, &QToolButton::clicked, this,
            [this] { ui::spawn(this, sendPressed(true), "NewOrder.sendPressed"); });
    row->addWidget(park);
  }
  QToolButton* send = barItem(QStringLiteral("gonder"), l10n::text("gonder"), Icon::Send);
  send->setEnabled(sendOn);
  connect(send, &QToolButton::clicked, this,
          [this] { ui::spawn(this, sendPressed(false), "NewOrder.sendPressed"); });
  row->addWidget(send);
}

QCoro::Task<> NewOrderState::moveToTable() {
  if (sendBusy_) co_return;
  // Set before the action is called, because a QCoro task starts running at the call and not at
  // the co_await. A second tap during the move then returns at the check above.
  sendBusy_ = true;
  QCoro::Task<std::optional<int>> move = NewOrderActions::hizli_satisi_masaya_tasi(screen());
  co_await finishAfter(std::move(move));
}

void NewOrderState::beforeBack() {
  const VendorType vt = tableInfo().vendorType;
  // Take-away and package orders put the customer display back to its slides.
  if (vt == VendorType::GelAL || vt == VendorType::Paket) Utulity::dualscreen_slider();
}
