/*
 * Runs one order from the first tap to send, direct payment or leaving. Taps, keypad presses and
 * dialog answers change newOrders or a view field, and redraw then rebuilds rows_ and refreshes
 * the widgets, keeping the parts whose key still matches. Steps that wait run as coroutines
 * started with ui::spawn; they carry indexes and uuids across a wait and look the product up again
 * afterwards. Sending and paying share sendBusy_ and both end in finishAfter, which closes the
 * page or turns it back on.
 */
#include "Pages/orderentry/OrderEntryPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "Data/Money.h"
#include "Pages/orderentry/CategoryBrowser.h"
#include "Pages/orderentry/DirectPayment.h"
#include "Pages/orderentry/OrderEntryDialogs.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/orderentry/QuantityKeypad.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

using namespace OrderEntry;

namespace {

// Searches depth first: the product itself, then its sub-products, then the products of its tag
// groups, so the first match in that order wins. The result points into the tree passed in and is
// good only until a vector on its path is changed.
Products* findIn(Products& p, const std::string& uuid) {
  if (p.uuid == uuid) return &p;
  for (Products& sub : p.subProduct)
    if (Products* f = findIn(sub, uuid)) return f;
  for (ProductTagGroup& g : p.productTagGroup)
    for (Products& gp : g.product)
      if (Products* f = findIn(gp, uuid)) return f;
  return nullptr;
}

}  // namespace

OrderEntryPage::OrderEntryPage(OrderEntry::Layout layout, OrdersItem item, TableInfo tableInfo)
    : orderItem(std::move(item)), layout_(layout), info_(std::move(tableInfo)) {
  // Nothing chosen for a direct payment yet, nothing printed.
  selectedPaymentTypes.clear();
  isPrinted = false;
  // Only creates and wires the parts. The first redraw waits for afterFirstFrame because it calls
  // pure virtual methods such as buildRows, which must not be called from this constructor.
  buildShared();
}

OrderEntryPage::~OrderEntryPage() = default;

// Lends the actions pointers to this page's own fields, not copies: what they change through them
// is changed here, and the result must not outlive the page.
NewOrderActions::Screen OrderEntryPage::screen() {
  NewOrderActions::Screen s;
  s.page = this;
  s.layout = layout_ == Layout::Compact ? OrderScreen::Compact : OrderScreen::Wide;
  s.tableInfo = &info_;
  s.newOrders = &newOrders;
  s.isSendEnabled = &isSendEnabled;
  s.redraw = [this] { redraw(); };  // called by the actions while the page is open
  return s;
}

void OrderEntryPage::buildShared() {
  // App bar: back arrow, title, the action row.
  auto* appBar = new AppBar(nullptr, QStringLiteral("newOrderAppBar"), QString(),
                            QStringLiteral("newOrderBack"), QStringLiteral("newOrderTitle"));
  appBar_ = appBar;
  connect(appBar, &AppBar::backClicked, this, [this] { actionBack(); });
  QHBoxLayout* bar = appBar->row();
  title_ = appBar->title();
  actionsHolder_ = new QWidget();
  auto* holder = new QHBoxLayout(actionsHolder_);
  holder->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(actionsHolder_);

  lines_ = new OrderLinesView(layout_);
  OrderLinesView::Callbacks lc;
  // The view reports an index into rows_, while the order is addressed by line index. One line can
  // fill several rows, so the two differ and each row handler translates through rows_. The up,
  // down and removeSeparator callbacks below receive a line index already.
  lc.tap = [this](int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) rowTapped(rows_[static_cast<std::size_t>(row)]);
  };
  lc.price = [this](int row) { ui::spawn(this, priceAction(row), "OrderEntryPage.priceAction"); };
  lc.remove = [this](int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    removeLine(rows_[static_cast<std::size_t>(row)].lineIndex);
    redraw();
  };
  lc.treat = [this](int row) { ui::spawn(this, treatAction(row), "OrderEntryPage.treatAction"); };
  lc.labelName = [this](int row) { ui::spawn(this, labelNameAction(row), "OrderEntryPage.labelNameAction"); };
  lc.up = [this](int line) {
    spliceup(newOrders.order, line);
    redraw();
  };
  lc.down = [this](int line) {
    splicedown(newOrders.order, line);
    redraw();
  };
  lc.removeSeparator = [this](int line) {
    removeSeparator(line);
    redraw();
  };
  lines_->setCallbacks(std::move(lc));

  keypad_ = new QuantityKeypad([this](const std::string& key) { keyPressed(key); });

  browser_ = new CategoryBrowser(layout_);
  CategoryBrowser::Callbacks bc;
  bc.category = [this](std::int64_t id) {
    selectedCategoryID = id;
    redraw();
  };
  bc.back = [this] {
    // The target is worked out from the category shown now, so it has to be read before
    // selectedCategoryID is overwritten; the same assignment does both.
    selectedCategoryID =
        backArrowTarget(selectedCategoryID, layout_, session().categories(), session().products());
    redraw();
  };
  bc.product = [this](const std::vector<const Products*>& shown, int index) { productButton(shown, index); };
  bc.closeSearch = [this] {
    isSearchMode = false;
    redraw();
  };
  browser_->setCallbacks(std::move(bc));

  bottomBar_ = new QWidget();
  bottomBar_->setObjectName(QStringLiteral("newOrderBottomBar"));
  bottomBar_->setAttribute(Qt::WA_StyledBackground, true);
  auto* bottomRow = new QHBoxLayout(bottomBar_);
  bottomRow->setContentsMargins(4, 3, 4, 3);
  bottomRow->setSpacing(4);
}

// ---- start and end ------------------------------------------------------------

void OrderEntryPage::afterFirstFrame() {
  // Without the branch setting, or with no categories, selectedCategoryID keeps 0 and the browser
  // starts at the top level.
  if (!session().categories().empty() && session().user().branch.isOpenFirstCategory)
    selectedCategoryID = firstCategory(true, session().categories());
  // Runs before the redraw so that whatever a layout sets up in started() is already in the first
  // picture.
  started();
  redraw();
}

void OrderEntryPage::dispose() {
  // The layout's clean-up comes first, while the order and rows_ still hold their contents.
  disposeOwn();
  // The lines being built go with the page; nothing is sent.
  selectedPaymentTypes.clear();
  isPrinted = false;
  newOrders = NewOrders();
  rows_.clear();
}

bool OrderEntryPage::onBackRequested() {
  // The system back takes the same path as the app bar's arrow, so the question about unsent lines
  // can't be skipped; the page closes through finish in leave().
  actionBack();
  return false;
}

void OrderEntryPage::actionBack() {
  // While the question is open, leaving_ swallows further back presses; otherwise each one would
  // stack another question.
  if (isClosed() || leaving_) return;
  ui::spawn(this, leave(), "OrderEntry.leave");
}

QCoro::Task<> OrderEntryPage::leave() {
  // Lines that were never sent are lost on leaving: ask first.
  if (OrderEntry::hasUnsentLines(newOrders)) {
    leaving_ = true;
    const bool yes =
        co_await Dialogs::YesNoDialog(l10n::text("eklenen_urunler_silinecek_emin_misiniz"), this);
    // Cleared before the answer is looked at, so that after a "no" the next back press asks again.
    leaving_ = false;
    if (!yes) co_return;
  }
  // The layout's hook runs only once leaving is certain, and before finish, which closes the page
  // with a result that depends on the vendor type.
  beforeBack();
  finish(backResult(tableInfo().vendorType));
}

// ---- drawing ------------------------------------------------------------------------

QString OrderEntryPage::titleText() const {
  return QString::fromStdString(tableInfo().tableName) + QStringLiteral(" - ") + l10n::text("yeni_siparis");
}

double OrderEntryPage::total() const {
  return CalculatePriceTotal(newOrders.order, layout_);
}

void OrderEntryPage::redraw() {
  // Callbacks and resumed coroutines may arrive after the page has closed; they end here without
  // touching the widgets.
  if (isClosed()) return;
  // Title: the address below it for the order kinds that have one.
  const VendorType vt = tableInfo().vendorType;
  // The layouts differ for HizliSatis alone: the wide screen shows its address line, the compact
  // one doesn't. Restaurant has none in either.
  const bool addressLine = layout_ == Layout::Compact
                               ? (vt != VendorType::HizliSatis && vt != VendorType::Restaurant)
                               : vt != VendorType::Restaurant;
  title_->setText(addressLine
                      ? titleText() + QStringLiteral("\n") + QString::fromStdString(tableInfo().address)
                      : titleText());

  // The action row follows every redraw (total, customer, address); a new
  // total alone changes only its label.
  const ActionRowKey actionKey{vt, tableInfo().customerID, tableInfo().customerName, tareKey()};
  const double orderTotal = total();
  // If the built row has no "newOrderTotal" label, actionTotal_ is null and the row is built anew
  // each time, since there is no label to update.
  if (actions_ && actionKey == actionKey_ && actionTotal_) {
    actionTotal_->setText(QString::fromStdString(money::text(orderTotal)));
  } else {
    if (actions_) {
      actions_->hide();
      actions_->setParent(nullptr);
      // Deleted later, not at once: this redraw may have been started by a click on a button of
      // this very row, which must survive until its handler returns.
      actions_->deleteLater();
    }
    actions_ = NewOrderActions::action_menu(screen(), orderTotal, actionsHolder_, tareButtons(nullptr));
    actionTotal_ = actions_ ? actions_->findChild<QLabel*>(QStringLiteral("newOrderTotal")) : nullptr;
    if (actions_) actionsHolder_->layout()->addWidget(actions_);
    actionKey_ = actionKey;
  }

  // Only the rows that changed are drawn again.
  rows_ = buildRows();
  lines_->setRows(rows_, labelButton(), separatorPrice());
  lines_->setVisible(!isSearchMode);
  lines_->scrollToEnd();

  // The browser is drawn again only when what it shows changed.
  const std::int64_t languageID = session().user().user.languageID;
  const bool priceOnButton = session().user().branch.isShowPriceOnButton;
  const QWidget* win = window();
  // Products and categories enter the key by address and length, so the check costs the same
  // however large the catalogue is. The search text counts only in search mode.
  const BrowserKey browserKey{isSearchMode,
                              isSearchMode ? searchText : QString(),
                              selectedCategoryID,
                              tableInfo().priceTagID,
                              languageID,
                              priceOnButton,
                              session().products().data(),
                              session().products().size(),
                              session().categories().data(),
                              session().categories().size(),
                              win ? win->size() : QSize()};
  if (!browserKey_ || !(*browserKey_ == browserKey)) {
    if (isSearchMode) {
      browser_->showSearch(searchResults(searchText.toStdString(), layout_, session().products(),
                                         session().categories(), session().user().branch.id),
                           tableInfo(), languageID, priceOnButton);
    } else {
      // Kept before browse, whose view may end on another category: the highlight stays on the one
      // that was chosen, while selectedCategoryID moves on to where the view ended.
      const std::int64_t highlighted = selectedCategoryID;
      BrowserView view = browse(selectedCategoryID, session().categories(), session().products());
      browser_->showBrowser(view, highlighted, tableInfo(), languageID, priceOnButton);
      selectedCategoryID = view.selectedCategoryID;
    }
    // Keyed on the category it ends on: the next redraw of the same view skips.
    BrowserKey drawn = browserKey;
    drawn.categoryID = selectedCategoryID;
    browserKey_ = drawn;
  }
  // The bottom bar is built again only when what it offers changed.
  if (!barKey_ || !(*barKey_ == barKey())) rebuildBar();
  redrawOwn();
}

// The payment buttons hold indexes into paymentTypes, so the list and the buttons are emptied
// together and filled together, by addPaymentItems when the layout's buildBottomBar calls it.
// barKey_ is stored last, so the next redraw skips a bar that is up to date.
void OrderEntryPage::rebuildBar() {
  auto* row = static_cast<QHBoxLayout*>(bottomBar_->layout());
  ui::clearLayout(row, ui::Old::Detached);
  paymentTypes.clear();
  buildBottomBar(row);
  barKey_ = barKey();
}

// Everything the bar is built from belongs in this key: a value used by an item but absent here
// would leave the old item standing after a change.
OrderEntryPage::BarKey OrderEntryPage::barKey() const {
  return BarKey{!sendBusy_ && isSendEnabled, tableInfo().vendorType, session().user().branch.isUseSeperator,
                session().user().cashRegister.id, session().user().user.paymentTypes};
}

QToolButton* OrderEntryPage::barItem(const QString& name, const QString& label, std::optional<Icon> icon) {
  auto* b = new QToolButton();
  b->setObjectName(QStringLiteral("bar_") + name);
  // "&" in a label (a payment type's name) is shown as it is, not taken for a mnemonic.
  QString shown = label;
  // Qt draws a doubled "&" as a single one: "A & B" is set as "A && B" and reads "A & B" on the
  // button.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  b->setText(shown);
  if (icon) {
    icons::set(b, *icon, theme::kIcon, Qt::white);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  } else {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  // The bottom bar is 50 high: its items take the touch height inside it.
  b->setMinimumSize(64, theme::kMinTouch);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  b->setStyleSheet(sheet::barToolButtons(Qt::white));
  return b;
}

// With onlyWithoutRegister the items appear only for a user whose cash register id is 0. Sales
// other than HizliSatis get none.
void OrderEntryPage::addPaymentItems(QHBoxLayout* row, bool onlyWithoutRegister) {
  if (tableInfo().vendorType != VendorType::HizliSatis) return;
  if (onlyWithoutRegister && session().user().cashRegister.id != 0) return;
  for (const PaymentTypes& t : session().user().user.paymentTypes) {
    if (t.paymentTypeID != 1 && t.paymentTypeID != 2) continue;
    // The index counts the offered types, not the user's list. With type ids 3, 1, 2 the 3 is
    // skipped, 1 becomes payment_0 and 2 becomes payment_1, matching their places in paymentTypes.
    const int index = static_cast<int>(paymentTypes.size());
    paymentTypes.push_back(t);
    QToolButton* b =
        barItem(QStringLiteral("payment_%1").arg(index), QString::fromStdString(t.paymentTypeName),
                t.paymentTypeID == 1 ? Icon::Payments : Icon::CreditCard);
    b->setEnabled(!sendBusy_ && isSendEnabled);
    connect(b, &QToolButton::clicked, this,
            [this, index] { ui::spawn(this, paymentPressed(index), "OrderEntryPage.paymentPressed"); });
    row->addWidget(b);
  }
}

// ---- keypad and products ----------------------------------------------------------

void OrderEntryPage::keyPressed(const std::string& key) {
  pressKey(quantityText, key);
  keypad_->showTyped(QString::fromStdString(quantityText));  // the user sees what the next press takes
}

void OrderEntryPage::productButton(const std::vector<const Products*>& shown, int index) {
  if (index < 0 || index >= static_cast<int>(shown.size())) return;
  // Copy before anything redraws the browser (and replaces the shown list).
  const Products pressed = *shown[static_cast<std::size_t>(index)];
  // productPress takes the product by reference to this local copy. That holds because the
  // coroutine runs to its end inside this call; a co_await added there would need the product by
  // value.
  ui::spawn(this, productPress(pressed, isSearchMode ? PressSource::Search : PressSource::Browser),
            "OrderEntryPage.productPress");
}

QCoro::Task<> OrderEntryPage::productPress(const Products& pressed, PressSource source) {
  // This is the free function of the OrderEntry namespace, not this method. It changes the order
  // and returns the index of the line concerned, or nothing when the quantity can't be used.
  const std::optional<int> line = OrderEntry::productPress(newOrders, pressed, quantityText, tableInfo(),
                                                           layout_, source, session().products());
  keypad_->showTyped(QString::fromStdString(quantityText));
  if (!line) co_return;  // the typed quantity is no number: nothing is added
  isSearchMode = false;
  // Notes a press that ended on the last line, so rows before it may be kept. With three lines, a
  // new one gets index 3 and the size becomes 4: 3 + 1 == 4. A press that ends on an earlier line
  // leaves the note alone.
  if (*line + 1 == static_cast<int>(newOrders.order.size())) appendedLine_ = *line;
  lineAdded(*line, source);
}

int OrderEntryPage::keptRowsFrom(RowsMadeFor now) {
  // Taken and reset in one step, so a note serves a single drawing and can't be applied to later
  // rows.
  const int appended = std::exchange(appendedLine_, -1);
  int from = -1;
  if (appended >= 0 && madeFor_ && madeFor_->language == now.language && madeFor_->texts == now.texts &&
      madeFor_->category == now.category)
    from = madeFor_->selected >= 0 ? std::min(appended, madeFor_->selected) : appended;
  // Stored only after the comparison above, which needs the previous values.
  madeFor_ = std::move(now);
  return from;
}

// After this the next keptRowsFrom returns -1. Until then rowsMadeFor() must not be called, as it
// dereferences the optional emptied here.
void OrderEntryPage::forgetRows() {
  appendedLine_ = -1;
  madeFor_.reset();
}

// ---- swipe actions ------------------------------------------------------------------

Products* OrderEntryPage::findProduct(int lineIndex, const std::string& uuid) {
  if (lineIndex < 0 || lineIndex >= static_cast<int>(newOrders.order.size())) return nullptr;
  return findIn(newOrders.order[static_cast<std::size_t>(lineIndex)].product, uuid);
}

Products* OrderEntryPage::rowProduct(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(rows_.size())) return nullptr;
  const LineRow& r = rows_[static_cast<std::size_t>(rowIndex)];
  // Separator rows and others without a product have nothing to look up. For the rest the uuid
  // leads to the editable product inside newOrders.
  if (!r.product) return nullptr;
  return findProduct(r.lineIndex, r.product->uuid);
}

QCoro::Task<> OrderEntryPage::priceAction(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(rows_.size())) co_return;
  // A copy, because a redraw while the dialog is open replaces rows_ and would leave a reference
  // dangling.
  const LineRow row = rows_[static_cast<std::size_t>(rowIndex)];
  const int line = row.lineIndex;
  if (line < 0 || line >= static_cast<int>(newOrders.order.size())) co_return;
  // The index alone doesn't identify the line once the dialog is open: after a removal or move
  // another line may stand there. The uuid is compared before the price is applied.
  const std::string lineUuid = newOrders.order[static_cast<std::size_t>(line)].product.uuid;
  const std::string name = row.separator ? separatorPriceName() : (row.product ? row.product->name : "");
  // Calls are made before the co_await: GCC 12 copies temporaries that live
  // inside a co_await expression bit by bit, which breaks short std::strings.
  // The dialog closes with the page: its answer comes only while the page is open.
  QCoro::Task<> dialog = OrderEntryDialogs::priceDialog(this, name, [this, line, lineUuid](std::string text) {
    if (line >= static_cast<int>(newOrders.order.size())) return PriceOutcome::NotANumber;
    Products& main = newOrders.order[static_cast<std::size_t>(line)].product;
    if (main.uuid != lineUuid) return PriceOutcome::NotANumber;
    const PriceOutcome outcome = applyUnitPrice(main, std::move(text));
    // Redraws only for an accepted price; a refused one leaves the order and the picture as they
    // were while the dialog shows its message.
    if (outcome == PriceOutcome::Applied) redraw();
    return outcome;
  });
  co_await std::move(dialog);
}

QCoro::Task<> OrderEntryPage::treatAction(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(rows_.size())) co_return;
  const LineRow row = rows_[static_cast<std::size_t>(rowIndex)];
  const int line = row.lineIndex;
  if (line < 0 || line >= static_cast<int>(newOrders.order.size())) co_return;
  const std::string lineUuid = newOrders.order[static_cast<std::size_t>(line)].product.uuid;
  const std::string rowUuid = row.product ? row.product->uuid : std::string();
  const bool yes =
      co_await Dialogs::YesNoDialog(l10n::text("ikram_olarak_siparisiniz_kaydedilecek_emin_misiniz"), this);
  if (!yes) co_return;
  const QString reason = co_await Dialogs::inputDialog(l10n::text("not"), QString(), this);
  // Giving up the reason gives up the treat.
  if (reason == Dialogs::kCancel) co_return;
  // Two dialogs have been waited for since the line was checked, so its bounds and uuid are
  // checked again before anything is marked.
  if (line >= static_cast<int>(newOrders.order.size())) co_return;
  Products& main = newOrders.order[static_cast<std::size_t>(line)].product;
  if (main.uuid != lineUuid) co_return;
  Products* also = nullptr;
  if (layout_ == Layout::Compact) {
    // On the compact screen the second product is the one of the swiped row, found again by uuid;
    // the wide layout chooses its own through treatAlso. Either may be null.
    also = findProduct(line, rowUuid);
  } else {
    also = treatAlso(row);
  }
  applyTreat(main, also, reason.toStdString());
  redraw();
}

QCoro::Task<> OrderEntryPage::labelNameAction(int rowIndex) {
  Products* p = rowProduct(rowIndex);
  if (!p) co_return;
  const int line = rows_[static_cast<std::size_t>(rowIndex)].lineIndex;
  // The pointer p isn't used past the wait, since the order's vectors may have moved their
  // products by then. Line index and uuid are kept, and findProduct gives a fresh pointer or null.
  const std::string uuid = p->uuid;
  const QString name = co_await Dialogs::inputDialog(l10n::text("musteri_adi"), QString(), this);
  if (name == Dialogs::kCancel) co_return;
  if (Products* again = findProduct(line, uuid)) again->customer_name = name.toStdString();
  redraw();
}

// ---- bar actions ----------------------------------------------------------------------

void OrderEntryPage::addSeparator() {
  // separatorLine reads the order as it stands before the new line is added, and returns the
  // finished line to append.
  newOrders.order.push_back(separatorLine(newOrders, tableInfo(), session().user().user.languageID));
  redraw();
}

QCoro::Task<> OrderEntryPage::openSearch() {
  // Emptied before the redraw, so a new search doesn't open with the results of the last one.
  // Closing the dialog leaves search mode on; the browser's closeSearch or a product press ends
  // it.
  searchText.clear();
  isSearchMode = true;
  redraw();
  // The dialog closes with the page: it types only while the page is open.
  QCoro::Task<> dialog = OrderEntryDialogs::searchDialog(this, searchText, [this](const QString& t) {
    searchText = t;
    redraw();
  });
  co_await std::move(dialog);
}

QCoro::Task<> OrderEntryPage::sendPressed(bool pool) {
  if (newOrders.order.empty()) {
    co_await Dialogs::messageDialog(l10n::text("eklenmis_urun_yok"), DialogIcon::Info, this);
    co_return;
  }
  // A second press that arrives before the bar is rebuilt stops here, so one order isn't sent
  // twice.
  if (sendBusy_ || !isSendEnabled) co_return;
  // Has to be set before rebuildBar, because barKey and the items read it to decide whether they
  // are enabled.
  sendBusy_ = true;
  rebuildBar();  // the send items are off while the send runs
  QCoro::Task<std::optional<int>> send = NewOrderActions::sendOrder(screen(), pool, total());
  co_await finishAfter(std::move(send));
}

QCoro::Task<> OrderEntryPage::finishAfter(QCoro::Task<std::optional<int>> step) {
  // An empty answer means the step didn't finish the order and the page stays; a number is the
  // result the page closes with.
  const std::optional<int> closeWith = co_await std::move(step);
  sendBusy_ = false;
  if (closeWith) {
    finish(*closeWith);
    co_return;
  }
  // With sendBusy_ cleared, barKey differs from the stored key if sending is allowed, so this
  // redraw rebuilds the bar with its items on again.
  redraw();
}

QCoro::Task<> OrderEntryPage::paymentPressed(int index) {
  if (index < 0 || index >= static_cast<int>(paymentTypes.size())) co_return;
  if (newOrders.order.empty()) {
    co_await Dialogs::messageDialog(l10n::text("eklenmis_urun_yok"), DialogIcon::Info, this);
    co_return;
  }
  if (sendBusy_) co_return;
  // Must be a copy taken before rebuildBar, which clears paymentTypes and fills it again; a
  // reference into the list would dangle by the time the payment starts.
  const PaymentTypes entry = paymentTypes[static_cast<std::size_t>(index)];
  sendBusy_ = true;
  rebuildBar();
  QCoro::Task<std::optional<int>> pay = DirectPayment::PaymentOption(screen(), entry, total());
  co_await finishAfter(std::move(pay));
}
