/*
 * Runs a stock count from the choice of a warehouse to the saved or printed result. After the
 * first frame two coroutines fill the drop-downs; a choice there leads to getProducts(), which
 * fills countReports_, and rebuildTable() makes the table from it. Typing writes update_quantity
 * into countReports_, and save() and print() take their numbers from there, not from the fields.
 * countReports_, controllers_ and the table rows share one index, so they have to be replaced
 * together. reading_ and saving_ tell what is under way, and updateButtons() must follow a change
 * to either.
 */
#include "Pages/stock/Stocktaking.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/OrderTotals.h"
#include "Data/Stock.h"
#include "Pages/stock/StockUi.h"
#include "Pages/widgets/ReportPrinting.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// Keeps the row index on the count field itself, so that eventFilter() can find the row and tell
// count fields from other watched objects.
const char* const kRowProperty = "countRow";
constexpr int kFieldHeight = 35;

}  // namespace

// Builds the widgets and enters the placeholders; nothing is requested here, the reads wait for
// afterFirstFrame().
StocktakingState::StocktakingState() {
  setObjectName(QStringLiteral("stocktakingPage"));
  // The count slip goes to the user's printer; a failure is shown on this page.
  slipPrinter_ = [this](const std::vector<InventoryCountReport>& rows, const std::string& heading) {
    ui::spawn(this, reportprint::inventoryCount(this, rows, heading), "Stocktaking.print");
  };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // A null title hides the bar's title label, which leaves its room to the two drop-downs.
  auto bar = stockui::appBar(QStringLiteral("stocktakingBar"), QString(), this, [this] { back(); });
  auto* box = new QWidget(bar.bar);
  box->setObjectName(QStringLiteral("stocktakingChoices"));
  box->setAttribute(Qt::WA_StyledBackground, true);
  box->setStyleSheet(sheet::surface(QStringLiteral("QWidget#stocktakingChoices")));
  // High enough for the drop-downs' text (a 30 px box clipped it).
  box->setMinimumHeight(40);
  auto* boxRow = new QHBoxLayout(box);
  boxRow->setContentsMargins(6, 2, 6, 2);
  categoryBox_ = new QComboBox(box);
  categoryBox_->setObjectName(QStringLiteral("stocktakingCategory"));
  categoryBox_->setFrame(false);
  warehouseBox_ = new QComboBox(box);
  warehouseBox_->setObjectName(QStringLiteral("stocktakingWarehouse"));
  warehouseBox_->setFrame(false);
  boxRow->addWidget(categoryBox_, 1);
  boxRow->addWidget(warehouseBox_, 1);
  bar.row->addWidget(box, 1);
  // Round white buttons with deep-purple icons (an icon in the bar's white
  // would vanish on them).
  const QString round =
      QStringLiteral("QToolButton { background: white; color: #673AB7; border-radius: 24px; }");
  print_ = stockui::iconButton(Icon::Print, QStringLiteral("stocktakingPrint"), bar.bar, sheet::kDeepPurple);
  save_ = stockui::iconButton(Icon::Save, QStringLiteral("stocktakingSave"), bar.bar, sheet::kDeepPurple);
  print_->setStyleSheet(round);
  save_->setStyleSheet(round);
  bar.row->addWidget(print_);
  bar.row->addWidget(save_);
  column->addWidget(bar.bar);
  connect(print_, &QToolButton::clicked, this, [this] { print(); });
  connect(save_, &QToolButton::clicked, this, [this] { ui::spawn(this, save(), "stocktaking: save"); });
  // activated is emitted for a choice by the user, not for addItem() or setCurrentIndex(), so
  // filling a box in code starts no read through these handlers.
  connect(categoryBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(categoryItems_.size())) return;
    selectedCategory_ = categoryItems_[static_cast<std::size_t>(index)];
    ui::spawn(this, getProducts(), "stocktaking: read");
  });
  connect(warehouseBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(warehouseItems_.size())) return;
    ui::spawn(this, chooseWarehouse(static_cast<std::size_t>(index)), "stocktaking: read");
  });

  errorLabel_ = stockui::plainLabel(QString(), QStringLiteral("stocktakingError"), this);
  errorLabel_->setWordWrap(true);
  errorLabel_->setStyleSheet(sheet::errorText());
  errorLabel_->hide();
  column->addWidget(errorLabel_);

  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName(QStringLiteral("stocktakingTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Ürün Adı"), QStringLiteral("Birim"),
                                     QStringLiteral("Stok"), QStringLiteral("S.Stok")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->hide();
  // Rows as high as their count field, so that no field covers the next row.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(kFieldHeight + 8);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setStyleSheet(sheet::background(QStringLiteral("QTableWidget"), Qt::white));
  column->addWidget(table_, 1);

  // The two placeholders, chosen until the back office's entries come.
  selectedCategory_ = InventoryAndProductCategory::all(" Kategoriler");
  // The placeholder is index 0 in the vector and in the box, so loaded entries start at 1 in both.
  // An entry added to one alone would make later choices pick the wrong item.
  categoryItems_.push_back(selectedCategory_);
  categoryBox_->addItem(QStringLiteral(" Kategoriler"));
  selectedWarehouse_ = Warehouse::named(" Depolar");
  warehouseItems_.push_back(selectedWarehouse_);
  warehouseBox_->addItem(QStringLiteral(" Depolar"));
  updateButtons();
}

QString StocktakingState::errorText() const {
  return errors_.join(QLatin1Char('\n'));
}

QLineEdit* StocktakingState::countField(std::size_t row) const {
  return row < controllers_.size() ? controllers_[row] : nullptr;
}

void StocktakingState::afterFirstFrame() {
  // The two lists load side by side.
  ui::spawn(this, getCategories(), "stocktaking: categories");
  ui::spawn(this, getWarehouse(), "stocktaking: warehouses");
}

// Adds to the earlier errors instead of replacing them: the two lists load at once and both can
// fail, which then shows as two lines.
void StocktakingState::showError(const QString& text) {
  errors_ << text;
  errorLabel_->setText(errorText());
  errorLabel_->show();
}

QCoro::Task<> StocktakingState::getCategories() {
  auto answer = co_await stock::getCategories(
      WarehouseProductDemandCategoriesParameter::make(session().user().branch.id, 0, 0), this);
  if (!answer.ok()) {
    showError(qs(stock::failureText(answer)));
    co_return;
  }
  for (const auto& c : answer.value) {
    if (!c.name) break;  // a category without a name ends the list
    categoryItems_.push_back(c);
    categoryBox_->addItem(QStringLiteral(" ") + qs(*c.name));
  }
}

QCoro::Task<> StocktakingState::getWarehouse() {
  auto answer =
      co_await stock::getWarehouses(WarehouseParamater::forBranch(session().user().branch.id), this);
  if (!answer.ok()) {
    showError(qs(stock::failureText(answer)));
    co_return;
  }
  bool complete = true;
  for (const auto& w : answer.value) {
    if (!w.name) {  // a warehouse without a name ends the list and chooses nothing
      complete = false;
      break;
    }
    warehouseItems_.push_back(w);
    warehouseBox_->addItem(qs(*w.name));
  }
  // A size below 2 means the placeholder stands alone, so there is no warehouse to choose.
  if (!complete || warehouseItems_.size() < 2) co_return;
  // The user may have chosen a warehouse while the list was on its way.
  if (selectedWarehouse_.id != 0) co_return;
  selectedWarehouse_ = warehouseItems_[1];
  // Setting the index in code does not run the activated handler, so the read has to be started
  // here as well.
  warehouseBox_->setCurrentIndex(1);
  co_await getProducts();
}

bool StocktakingState::hasTypedCounts() const {
  return std::any_of(countReports_.begin(), countReports_.end(),
                     [](const InventoryCountReport& r) { return r.update_quantity != r.quantity; });
}

// Switches to the warehouse at index and reads its count. Choosing the current one again returns
// early, so its typed counts stay and no question is asked.
QCoro::Task<> StocktakingState::chooseWarehouse(std::size_t index) {
  if (index >= warehouseItems_.size()) co_return;
  if (warehouseItems_[index].id == selectedWarehouse_.id) co_return;
  if (hasTypedCounts()) {
    // The typed counts are not saved: they go only when the user agrees.
    const bool yes = co_await Dialogs::YesNoDialog(l10n::text("girilen_miktarlar_silinsin_mi"), this);
    if (!yes) {
      // The drop-down shows the warehouse whose counts stay.
      for (std::size_t i = 0; i < warehouseItems_.size(); ++i)
        if (warehouseItems_[i].id == selectedWarehouse_.id)
          warehouseBox_->setCurrentIndex(static_cast<int>(i));
      co_return;
    }
  }
  if (index >= warehouseItems_.size()) co_return;
  selectedWarehouse_ = warehouseItems_[index];
  co_await getProducts();
}

// Numbers its request so that overlapping reads cannot mix: if read 6 starts while read 5 is
// waiting, answer 5 finds readRequest_ at 6 and is dropped. The rows are cleared before the wait,
// so a failed read leaves an empty table and not the rows of the earlier choice.
QCoro::Task<> StocktakingState::getProducts() {
  const unsigned request = ++readRequest_;
  countReports_.clear();
  rebuildTable();
  // A counter and not a flag, because reads can overlap: with two under way it goes from 2 to 1 at
  // the first answer, and the buttons stay off until the second.
  ++reading_;
  updateButtons();
  auto answer = co_await stock::getCountReport(
      WarehouseProductDemandCategoriesParameter::make(session().user().branch.id, selectedCategory_.id,
                                                      selectedWarehouse_.id),
      this);
  // Must come before the check for an outdated answer; otherwise a dropped read would stay counted
  // and keep the buttons disabled.
  --reading_;
  updateButtons();
  // Only the answer to the latest read is shown.
  if (request != readRequest_) co_return;
  if (!answer.ok()) {
    co_await Dialogs::messageDialog(qs(stock::failureText(answer)), DialogIcon::Info, this);
    co_return;
  }
  countReports_ = std::move(answer.value);
  // Starts each count at the recorded stock, so a row nobody touches is saved with its full
  // recorded value, not with the text shown in its field.
  for (auto& r : countReports_) r.update_quantity = r.quantity;
  rebuildTable();
}

void StocktakingState::rebuildTable() {
  // The pointers go before the table drops its fields, so that refill(), should a field on its way
  // out lose the focus, finds no entry for it and returns.
  controllers_.clear();
  table_->clearContents();
  table_->setRowCount(static_cast<int>(countReports_.size()));
  for (std::size_t i = 0; i < countReports_.size(); ++i) {
    const InventoryCountReport& r = countReports_[i];
    const int row = static_cast<int>(i);
    table_->setItem(row, 0, new QTableWidgetItem(qs(r.name)));
    table_->setItem(row, 1, new QTableWidgetItem(qs(r.baseUnitName)));
    table_->setItem(row, 2, new QTableWidgetItem(qs(ordertext::fixed2(r.quantity))));
    auto* field = new QLineEdit(qs(ordertext::fixed2(r.quantity)));
    field->setObjectName(QStringLiteral("countField"));
    field->setFixedHeight(kFieldHeight);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setProperty(kRowProperty, static_cast<qulonglong>(i));
    field->installEventFilter(this);
    // textEdited is emitted for typing only, so the clear() in eventFilter() and the setText() in
    // refill() leave update_quantity alone. With a count of 10, typing "-3" keeps the 10 and marks
    // the field; an emptied field keeps it too, but is not marked.
    connect(field, &QLineEdit::textEdited, this, [this, i, field](const QString& text) {
      if (i >= countReports_.size()) return;
      // "12,5" counts as 12.5; a text that is no count of 0 or more keeps
      // the count and marks the field, and the save and print wait for it.
      const std::optional<double> q = stock::parseCount(text.toStdString());
      if (q) countReports_[i].update_quantity = *q;
      markRefused(field, !q && !text.trimmed().isEmpty());
    });
    table_->setCellWidget(row, 3, field);
    controllers_.push_back(field);
  }
}

// Watches the count fields for gaining and losing focus. The event is passed on to the base class
// in either case, so the field still handles it.
bool StocktakingState::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && field->property(kRowProperty).isValid()) {
    const std::size_t i = field->property(kRowProperty).toULongLong();
    if (event->type() == QEvent::FocusIn) {
      // A tap empties the field for the count; the count itself stays.
      field->clear();
      markRefused(field, false);
    } else if (event->type() == QEvent::FocusOut && field->text().isEmpty()) {
      refill(i);
    }
  }
  return Page::eventFilter(watched, event);
}

// Writes the count from countReports_ into the field; the range check covers calls made while the
// rows are being replaced.
void StocktakingState::refill(std::size_t i) {
  if (i >= countReports_.size() || i >= controllers_.size()) return;
  // A field left empty shows the row's count again: the one typed before,
  // else the recorded quantity. A stray tap loses nothing.
  controllers_[i]->setText(qs(ordertext::shortest(countReports_[i].update_quantity)));
  markRefused(controllers_[i], false);
}

// The "refused" property is the state that refusedField() reads, and the border only shows it, so
// the two are set together here.
void StocktakingState::markRefused(QLineEdit* field, bool refused) {
  field->setProperty("refused", refused);
  field->setStyleSheet(refused ? QStringLiteral("border: 1px solid %1;").arg(sheet::css(sheet::kErrorDark))
                               : QString());
}

QLineEdit* StocktakingState::refusedField() const {
  for (QLineEdit* f : controllers_)
    if (f->property("refused").toBool()) return f;
  return nullptr;
}

// Needed before a save or print because clicking a tool button does not normally take the focus:
// the field tapped last may still be empty, with no FocusOut to refill it.
void StocktakingState::settleFields() {
  for (std::size_t i = 0; i < controllers_.size(); ++i)
    if (controllers_[i]->text().isEmpty()) refill(i);
}

// Saving needs both reads and saves to be finished, printing only the reads.
void StocktakingState::updateButtons() {
  save_->setEnabled(reading_ == 0 && !saving_);
  print_->setEnabled(reading_ == 0);
}

// Checks the fields, posts the whole count and then reads it anew. The guard repeats the button's
// condition because save() is public and can be called without the button.
QCoro::Task<> StocktakingState::save() {
  if (saving_ || reading_ > 0) co_return;
  settleFields();
  if (QLineEdit* wrong = refusedField()) {
    // A negative or unreadable count is never saved, nor is the count it hides.
    wrong->setFocus();
    co_await Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("miktari_dogru_gir")),
                                    DialogIcon::Warning, this);
    co_return;
  }
  // Set before the wait, so that a second call during the request returns at the guard.
  saving_ = true;
  updateButtons();
  ApiResult r = co_await stock::saveCount(countReports_, this);
  saving_ = false;
  updateButtons();
  // After a failure the rows are left as they are, so the typed counts can be saved again.
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // Started without waiting, so the new read does not depend on the user closing the message. That
  // read sets update_quantity back to quantity, after which hasTypedCounts() is false.
  ui::spawn(this, Dialogs::messageDialog(QStringLiteral("Kaydedildi"), DialogIcon::Info, this),
            "stocktaking: saved");
  co_await getProducts();
}

// Hands over the counts as typed, saved or not. It is no coroutine, so the warning is spawned and
// not awaited; with no printer set it does nothing.
void StocktakingState::print() {
  if (reading_ > 0 || !slipPrinter_) return;
  settleFields();
  if (QLineEdit* wrong = refusedField()) {
    wrong->setFocus();
    ui::spawn(this,
              Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("miktari_dogru_gir")),
                                     DialogIcon::Warning, this),
              "stocktaking: count refused");
    return;
  }
  slipPrinter_(countReports_, selectedWarehouse_.shownName());
}
