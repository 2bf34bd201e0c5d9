/*
 * Lets a branch ask another warehouse for products: it loads the rows, takes the wanted quantities
 * and passes them to a pop-up. start() loads categories, warehouse and products in that order,
 * since the products need the warehouse. productList_ owns the loaded rows, search() picks the
 * shown ones into searchList_, and redraw() brings the cards in line with them. Both lists and the
 * cards point to the same row objects, so a quantity typed in a card is at once the one that is
 * sent. sending_ and choosing_ keep the pop-up and the warehouse choice from being open together.
 */
#include "Pages/stock/WarehouseProductDemand.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/OrderTotals.h"
#include "Data/Stock.h"
#include "Pages/stock/ChooseWarehouse.h"
#include "Pages/stock/StockUi.h"
#include "Pages/stock/WarehouseProductDemandPrint.h"
#include "Session/Session.h"
#include "Utulity/SearchText.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"
#include "ui/list/KeyedRows.h"

namespace {

// A missing value becomes an empty text, so the labels can be put together without checking each
// name.
QString qs(const std::optional<std::string>& s) {
  return QString::fromStdString(s.value_or(std::string()));
}
QString shortest(double v) {
  return qs(ordertext::shortest(v));
}

// The quantity a row's stepper edits.
double& stepped(InventoryAndProductList& row) {
  // Returned by reference, so that step() and the typed text write straight into the row. The
  // quantity in the other unit is not touched.
  return row.hasTransactionUnit() ? row.demandTransactionUnitQuantity : row.demandBaseUnitQuantity;
}
// "Ana Depo Stok  " with the unit the quantity is in: the base-unit stock
// carries the base unit's name (240 of "Adet", not of "Koli"); a row with a
// transaction unit adds that stock too, when the back office sends it.
QString mainStockText(const InventoryAndProductList& row) {
  // With 240 "Adet" and 10 "Koli" the text is "Ana Depo Stok  Adet:240 / Koli:10"; with a
  // transaction stock of 0 it ends after the 240.
  QString text = QStringLiteral("Ana Depo Stok  ") + qs(row.baseUnitName) + QStringLiteral(":") +
                 shortest(row.warehouseBaseUnitQuantity);
  if (row.hasTransactionUnit() && row.warehouseTransactionUnitQuantity > 0)
    text += QStringLiteral(" / ") + qs(row.transactionUnitName) + QStringLiteral(":") +
            shortest(row.warehouseTransactionUnitQuantity);
  return text;
}

// The field's text: nothing for 0.
QString fieldText(double q) {
  return q == 0 ? QString() : shortest(q);
}

}  // namespace

// Builds the bar, the filter strip and the empty list once; later changes go through search() and
// redraw().
WarehouseProductDemandState::WarehouseProductDemandState() {
  setObjectName(QStringLiteral("warehouseDemandPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto bar = stockui::appBar(QStringLiteral("demandBar"), QStringLiteral("Depo Ürün Talebi"), this,
                             [this] { back(); });
  // The cast is valid because stockui::appBar() creates a ::AppBar and hands it back as a plain
  // QWidget.
  send_ = stockui::iconButton(Icon::Print, QStringLiteral("demandSend"), bar.bar,
                              static_cast<::AppBar*>(bar.bar)->foreground());
  warehouseButton_ = stockui::iconButton(Icon::Warehouse, QStringLiteral("demandWarehouse"), bar.bar,
                                         static_cast<::AppBar*>(bar.bar)->foreground());
  bar.row->addWidget(send_);
  bar.row->addWidget(warehouseButton_);
  connect(send_, &QToolButton::clicked, this, [this] { ui::spawn(this, send(), "demand: send"); });
  connect(warehouseButton_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, DepoSecimi(), "demand: warehouse choice"); });
  column->addWidget(bar.bar);

  // The filter strip.
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("demandFilterStrip"));
  strip->setAttribute(Qt::WA_StyledBackground, true);
  strip->setStyleSheet(
      sheet::background(QStringLiteral("QWidget#demandFilterStrip"), QColor(stockui::primaryColour())));
  auto* stripRow = new QHBoxLayout(strip);
  auto* card = new QFrame(strip);
  card->setObjectName(QStringLiteral("demandFilterCard"));
  card->setStyleSheet(sheet::surface(QStringLiteral("QFrame#demandFilterCard"), 6));
  auto* cardRow = new QHBoxLayout(card);
  auto* cancel = stockui::plainLabel(QString(), QStringLiteral("demandCancelIcon"), card);
  icons::set(cancel, Icon::Close, 24, palette::kTextSecondary);
  searchField_ = new QLineEdit(card);
  searchField_->setObjectName(QStringLiteral("demandSearch"));
  searchField_->setPlaceholderText(QStringLiteral("Ürün Adı"));
  searchField_->setFrame(false);
  // A change to any of the three filters runs search() over the rows already loaded; none of them
  // asks the back office again.
  connect(searchField_, &QLineEdit::textChanged, this, [this] { search(); });
  onlyDemandedBox_ = new QCheckBox(card);
  onlyDemandedBox_->setObjectName(QStringLiteral("demandOnlyDemanded"));
  connect(onlyDemandedBox_, &QCheckBox::toggled, this, [this](bool on) {
    onlyDemanded_ = on;
    search();
  });
  categoryBox_ = new QComboBox(card);
  categoryBox_->setObjectName(QStringLiteral("demandCategory"));
  // activated is emitted for the user's choice only, so adding items in getCategories() does not
  // start a search.
  connect(categoryBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(categoryItems_.size())) return;
    selectedCategory_ = categoryItems_[static_cast<std::size_t>(index)];
    search();
  });
  cardRow->addWidget(cancel);
  cardRow->addWidget(searchField_, 1);
  cardRow->addWidget(onlyDemandedBox_, 1);
  cardRow->addWidget(categoryBox_, 3);
  stripRow->addWidget(card);
  column->addWidget(strip);

  errorLabel_ = stockui::plainLabel(QString(), QStringLiteral("demandError"), this);
  errorLabel_->setWordWrap(true);
  errorLabel_->setAlignment(Qt::AlignCenter);
  errorLabel_->setStyleSheet(sheet::errorText());
  errorLabel_->hide();
  column->addWidget(errorLabel_);
  emptyLabel_ = stockui::plainLabel(QStringLiteral("Kayıt Bulunamadı"), QStringLiteral("demandEmpty"), this);
  emptyLabel_->setAlignment(Qt::AlignCenter);
  column->addWidget(emptyLabel_, 1);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  rows_ = new QWidget(scroll_);
  auto* rowsColumn = new QVBoxLayout(rows_);
  // The cards get a layout of their own inside the column, so that the stretch stays behind them
  // and keeps a short list at the top.
  rowsLayout_ = new QVBoxLayout();
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsColumn->addLayout(rowsLayout_);
  rowsColumn->addStretch(1);
  scroll_->setWidget(rows_);
  // The list calls getItem() whenever it needs the card for a row.
  list_ = std::make_unique<ui::list::KeyedRows<DemandRow>>(
      rowsLayout_, scroll_,
      ui::list::Delegate<DemandRow>{
          [this](const DemandRow& r, QWidget* parent) { return getItem(r.row, parent); }, nullptr});
  column->addWidget(scroll_, 1);

  // Start: the "Tümü" choice.
  selectedCategory_ = InventoryAndProductCategory::all("Tümü");
  categoryItems_.push_back(selectedCategory_);
  categoryBox_->addItem(QStringLiteral("Tümü"));
  redraw();
}

void WarehouseProductDemandState::afterFirstFrame() {
  ui::spawn(this, start(), "demand: open");
}

// Runs the three loads one after another and stops at the first that gives no result.
QCoro::Task<> WarehouseProductDemandState::start() {
  // Each answer is awaited in a statement of its own: GCC 12 builds a bare
  // `if (!co_await getCategories())` here into a frame that is resumed freed.
  const bool categories = co_await getCategories();
  if (!categories) co_return;
  // A failed or empty warehouse answer chooses nothing and loads no rows.
  const bool warehouse = co_await getWarehouse();
  if (!warehouse) co_return;
  co_await getProducts(selectedWarehouse_);
}

// Holds one error at a time, a new text replacing the last. Rows already shown stay below it, and
// the next successful getProducts() clears it.
void WarehouseProductDemandState::showError(const QString& text) {
  error_ = text;
  redraw();
}

// Returns false after a failure, which makes start() stop before it asks for warehouses.
QCoro::Task<bool> WarehouseProductDemandState::getCategories() {
  auto answer = co_await stock::getCategories(
      WarehouseProductDemandCategoriesParameter::make(session().user().branch.id, 0, 0), this);
  if (!answer.ok()) {
    showError(qs(stock::failureText(answer)));
    co_return false;
  }
  for (const auto& c : answer.value) {
    categoryItems_.push_back(c);
    // A category without a name shows its number.
    categoryBox_->addItem(c.name ? qs(*c.name) : QStringLiteral("#%1").arg(c.id));
  }
  co_return true;
}

// Picks the first warehouse that is not the branch's own. With own id 3 and the answer 3, 7, 9 it
// keeps the name of 3 for the pop-up and selects 7; with 3 alone it returns false without an error
// text.
QCoro::Task<bool> WarehouseProductDemandState::getWarehouse() {
  auto answer =
      co_await stock::getWarehouses(WarehouseParamater::forBranch(session().user().branch.id), this);
  if (!answer.ok()) {
    showError(qs(stock::failureText(answer)));
    co_return false;
  }
  // The demand goes to another warehouse: the branch's own is never chosen.
  const std::int64_t own = session().user().branch.warehouseID;
  // A loop of its own, because the next one returns at the first other warehouse and could miss
  // the own one further down the list.
  for (const Warehouse& w : answer.value)
    if (w.id == own) ownWarehouseName_ = w.name.value_or(std::string());
  for (const Warehouse& w : answer.value) {
    if (w.id == own) continue;
    selectedWarehouse_ = w;
    co_return true;
  }
  co_return false;
}

// The warehouse is taken by value: the coroutine needs it after the wait, and start() passes
// selectedWarehouse_, which is assigned below. The category goes out as 0 and is filtered in
// search(), so changing it needs no read and keeps the typed quantities.
QCoro::Task<bool> WarehouseProductDemandState::getProducts(Warehouse warehouse) {
  const unsigned request = ++productsRequest_;
  auto answer = co_await stock::getProducts(
      WarehouseProductDemandCategoriesParameter::make(session().user().branch.id, 0, warehouse.id), this);
  if (request != productsRequest_) co_return false;  // a later choice asked again
  if (!answer.ok()) {
    // The warehouse and its rows stay as they were.
    showError(qs(stock::failureText(answer)));
    co_return false;
  }
  // The warehouse, its rows and the error change only here, after a good answer to the latest
  // request, so the rows and the selected warehouse belong together. The error has to be cleared
  // before search(), whose redraw() shows it.
  error_.clear();
  selectedWarehouse_ = std::move(warehouse);
  productList_.clear();
  for (auto& row : answer.value)
    productList_.push_back(std::make_shared<InventoryAndProductList>(std::move(row)));
  search();
  co_return true;
}

// A row must pass all the active filters. The result also decides what is sent, since
// demandOfShownRows() reads searchList_. Editing a quantity does not call this, so a row set to 0
// under the "only demanded" filter stays visible until the next search.
void WarehouseProductDemandState::search() {
  const std::string word = searchField_->text().toStdString();
  searchList_.clear();
  for (const Row& row : productList_) {
    if (onlyDemanded_ && !row->isDemanded()) continue;
    if (selectedCategory_.id != 0 && !row->belongsTo(selectedCategory_)) continue;
    if (!word.empty() && !Utulity::searchMatches(row->name, word)) continue;
    searchList_.push_back(row);
  }
  redraw();
}

// Without rows either the error or the empty notice shows, never both; with rows an error appears
// above them.
void WarehouseProductDemandState::redraw() {
  errorLabel_->setText(error_);
  errorLabel_->setVisible(!error_.isEmpty());
  emptyLabel_->setVisible(searchList_.empty() && error_.isEmpty());
  scroll_->setVisible(!searchList_.empty());
  std::vector<ui::list::Row<DemandRow>> rows;
  rows.reserve(searchList_.size());
  for (const Row& row : searchList_) rows.push_back({QString::number(row->id), DemandRow{row}});
  list_->setRows(std::move(rows));
  // A kept row shows its quantity as it is now, unmarked (as a row made anew).
  for (std::size_t i = 0; i < list_->size(); ++i) {
    QWidget* card = list_->rowAt(i);
    // The lookup depends on the object name that getItem() gives the field; if the two names
    // differ, kept cards are no longer updated.
    auto* field = card ? card->findChild<QLineEdit*>(QStringLiteral("rowQuantity")) : nullptr;
    if (!field) continue;
    const QString text = fieldText(stepped(*list_->dataAt(i).row));
    // Equal text is not set again, because setText() would move the cursor. If the quantity is 5
    // and the field holds a refused "abc", the 5 comes back here and the mark goes below.
    if (field->text() != text) field->setText(text);
    if (field->property("refused").toBool()) {
      field->setProperty("refused", false);
      field->setStyleSheet(QString());
    }
  }
}

// Builds the card for one row. The handlers hold the row by shared pointer, so it lives as long as
// they do; the field they use is a child of the same card as the buttons.
QWidget* WarehouseProductDemandState::getItem(const Row& row, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("demandRow"));
  card->setFrameShape(QFrame::StyledPanel);
  card->setProperty("rowId", static_cast<qlonglong>(row->id));
  auto* line = new QHBoxLayout(card);

  auto* info = new QVBoxLayout();
  auto* name = stockui::plainLabel(displayUpper(qs(row->name)), QStringLiteral("rowName"), card);
  QFont nf = name->font();
  nf.setBold(true);
  nf.setPointSizeF(nf.pointSizeF() + 2);
  name->setFont(nf);
  info->addWidget(name);
  info->addWidget(
      stockui::plainLabel(QStringLiteral("Depo Stok : ") + shortest(row->currentWarehouseQuantity),
                          QStringLiteral("rowStock"), card));
  info->addWidget(stockui::plainLabel(mainStockText(*row), QStringLiteral("rowMainStock"), card));
  line->addLayout(info, 7);

  auto* stepper = new QVBoxLayout();
  const QString unit = row->hasTransactionUnit() ? qs(row->transactionUnitName) : qs(row->baseUnitName);
  auto* unitLabel = stockui::plainLabel(displayUpper(unit), QStringLiteral("rowUnit"), card);
  unitLabel->setAlignment(Qt::AlignCenter);
  stepper->addWidget(unitLabel);
  auto* steps = new QHBoxLayout();
  auto* minus = stockui::iconButton(Icon::Remove, QStringLiteral("rowMinus"), card);
  auto* field = new QLineEdit(fieldText(stepped(*row)), card);
  field->setObjectName(QStringLiteral("rowQuantity"));
  field->setAlignment(Qt::AlignCenter);
  auto* plus = stockui::iconButton(Icon::Add, QStringLiteral("rowPlus"), card);
  connect(minus, &QToolButton::clicked, this, [this, row, field] { step(row, -1, field); });
  connect(plus, &QToolButton::clicked, this, [this, row, field] { step(row, +1, field); });
  // Typing alone emits textEdited, so the setText() calls in step() and redraw() do not come back
  // here. With a quantity of 5, typing "-2" keeps the 5 and marks the field, while an emptied
  // field is not marked.
  connect(field, &QLineEdit::textEdited, this, [row, field](const QString& text) {
    // A typed quantity is taken only when it is a number of 0 or more;
    // anything else leaves the quantity as it was and marks the field.
    const auto q = stock::parseQuantity(text.toStdString(), false);
    const bool taken = q && *q >= 0;
    if (taken) stepped(*row) = *q + 0.0;  // -0 is 0
    field->setProperty("refused", !taken && !text.trimmed().isEmpty());
    field->setStyleSheet(field->property("refused").toBool()
                             ? QStringLiteral("border: 1px solid %1;").arg(sheet::css(sheet::kErrorDark))
                             : QString());
  });
  steps->addWidget(minus, 1);
  steps->addWidget(field, 2);
  steps->addWidget(plus, 1);
  stepper->addLayout(steps);
  line->addLayout(stepper, 3);
  return card;
}

// Changes the row itself through the reference and then shows the result: 2.5 plus 1 gives 3.5,
// while 0.5 minus 1 is held at 0 and empties the field. Any earlier mark goes, since the field now
// shows a valid quantity.
void WarehouseProductDemandState::step(const Row& row, double delta, QLineEdit* field) {
  double& q = stepped(*row);
  // Never below 0, from either stepper.
  q = std::max(0.0, q + delta);
  field->setText(fieldText(q));
  field->setProperty("refused", false);
  field->setStyleSheet(QString());
}

// Copies the demanded rows out of searchList_, so later edits do not change a demand already
// handed over. Rows hidden by a filter are left out: of three demanded rows with one filtered
// away, two are sent.
InventoryDemand WarehouseProductDemandState::demandOfShownRows() const {
  InventoryDemand d;
  for (const Row& row : searchList_)
    if (row->isDemanded()) d.inventoryList.push_back(*row);
  d.sourceWarehouseID = session().user().branch.warehouseID;
  d.targetWarehouseID = selectedWarehouse_.id;
  return d;
}

// Checks the demand, shows it in the pop-up and clears what was saved.
QCoro::Task<> WarehouseProductDemandState::send() {
  Navigator* nav = Navigator::of(this);
  if (!nav || sending_ || choosing_) co_return;
  InventoryDemand demand = demandOfShownRows();
  // An id of 0 means no warehouse was chosen, and the branch's own cannot be the target either. If
  // rows are missing too, the message about the rows is the one shown.
  const bool noTarget = demand.targetWarehouseID == 0 || demand.targetWarehouseID == demand.sourceWarehouseID;
  if (demand.inventoryList.empty() || noTarget) {
    const char* key = demand.inventoryList.empty() ? "talep_edilecek_urun_yok" : "talep_deposu_seciniz";
    co_await Dialogs::messageDialog(l10n::text(key), DialogIcon::Info, this);
    co_return;
  }
  // One pop-up at a time.
  sending_ = true;
  // The ids are noted now because the demand is moved into the pop-up below and cannot be read
  // afterwards.
  const std::vector<std::int64_t> sent = [&] {
    std::vector<std::int64_t> ids;
    for (const auto& row : demand.inventoryList) ids.push_back(row.id);
    return ids;
  }();
  // The pop-up is made in a statement of its own: GCC 12 frees the
  // temporaries of a co_await's full expression too early.
  stock::DemandWarehouses names;
  names.source = ownWarehouseName_;
  names.target = selectedWarehouse_.name.value_or(std::string());
  auto* popup = new WarehouseProductDemandPrint(std::move(demand), QString(), std::move(names));
  // Waits until the pop-up is closed; closing it without a true answer leaves the quantities for
  // another try.
  std::optional<QVariant> saved = co_await nav->push(this, popup);
  sending_ = false;
  // A saved demand is done: its quantities are cleared, so the send icon
  // cannot post it a second time.
  if (saved && saved->toBool()) clearSent(sent);
}

// Goes through productList_, so a sent row is cleared even if a filter hides it by now, and
// demanded rows that were not sent keep their quantities. Both units are set to 0, and search()
// then empties the fields and drops the rows from the "only demanded" view.
void WarehouseProductDemandState::clearSent(const std::vector<std::int64_t>& ids) {
  for (const Row& row : productList_) {
    if (std::find(ids.begin(), ids.end(), row->id) == ids.end()) continue;
    row->demandBaseUnitQuantity = 0;
    row->demandTransactionUnitQuantity = 0;
  }
  search();
}

// Lets the user pick another target warehouse and loads its rows. An answer that is missing or
// holds no Warehouse changes nothing.
QCoro::Task<> WarehouseProductDemandState::DepoSecimi() {
  Navigator* nav = Navigator::of(this);
  if (!nav || sending_ || choosing_) co_return;
  choosing_ = true;
  std::optional<QVariant> answer = co_await nav->push(this, new ChooseWarehouse(Warehouse()));
  choosing_ = false;
  if (!answer || !answer->canConvert<Warehouse>()) co_return;
  Warehouse chosen = answer->value<Warehouse>();
  if (chosen.id == 0 || chosen.id == selectedWarehouse_.id) co_return;  // no other warehouse chosen
  if (chosen.id == session().user().branch.warehouseID) {
    // The branch cannot ask its own warehouse.
    co_await Dialogs::messageDialog(l10n::text("talep_deposu_seciniz"), DialogIcon::Info, this);
    co_return;
  }
  // Another warehouse's rows replace these: quantities typed and not yet
  // sent go only when the user agrees.
  const bool typed =
      std::any_of(productList_.begin(), productList_.end(), [](const Row& row) { return row->isDemanded(); });
  if (typed) {
    const bool yes = co_await Dialogs::YesNoDialog(l10n::text("girilen_miktarlar_silinsin_mi"), this);
    if (!yes) co_return;
  }
  // getProducts() switches the warehouse only after a good answer, so a failed read leaves the old
  // one with its quantities.
  co_await getProducts(std::move(chosen));
}
