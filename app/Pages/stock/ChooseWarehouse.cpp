#include "Pages/stock/ChooseWarehouse.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/Stock.h"
#include "Pages/stock/StockUi.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Sheets.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"
#include "ui/list/KeyedRows.h"

ChooseWarehouseState::ChooseWarehouseState(Warehouse warehouse) : selectedWarehouse_(std::move(warehouse)) {
  setObjectName(QStringLiteral("chooseWarehousePage"));
  selectedWarehouse_ = emptyWarehouse_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto bar = stockui::appBar(QStringLiteral("chooseWarehouseBar"), l10n::text("depolar"), this,
                             [this] { onBackRequested(); });
  column->addWidget(bar.bar);
  error_ = stockui::plainLabel(QString(), QStringLiteral("chooseWarehouseError"), this);
  error_->setWordWrap(true);
  error_->setStyleSheet(sheet::errorText());
  error_->hide();
  column->addWidget(error_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  rows_ = new QWidget(scroll);
  auto* rowsColumn = new QVBoxLayout(rows_);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(0);
  rowsLayout_ = new QVBoxLayout();
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  rowsColumn->addLayout(rowsLayout_);
  rowsColumn->addStretch(1);
  scroll->setWidget(rows_);
  list_ = std::make_unique<ui::list::KeyedRows<WarehouseRow>>(
      rowsLayout_, scroll,
      ui::list::Delegate<WarehouseRow>{
          [this](const WarehouseRow& r, QWidget* parent) { return makeRow(r, parent); }, nullptr});
  column->addWidget(scroll, 1);
  redraw();
}

QString ChooseWarehouseState::errorText() const {
  return error_->isHidden() ? QString() : error_->text();
}

void ChooseWarehouseState::afterFirstFrame() {
  ui::spawn(this, Search(), "warehouse picker: read");
}

QCoro::Task<> ChooseWarehouseState::Search() {
  auto answer =
      co_await stock::getWarehouseChoices(WarehouseParamater::forBranch(session().user().branch.id), this);
  if (!answer.ok()) {
    // The list keeps its first row; the reason is shown above it.
    error_->setText(QString::fromStdString(stock::failureText(answer)));
    error_->show();
    co_return;
  }
  error_->hide();
  if (answer.value.empty()) co_return;
  warehouses_ = std::move(answer.value);
  redraw();
}

void ChooseWarehouseState::redraw() {
  // The branch's own warehouse is never offered.
  const std::int64_t own = session().user().branch.warehouseID;
  warehouses_.erase(std::remove_if(warehouses_.begin(), warehouses_.end(),
                                   [own](const Warehouse& w) { return w.id == own; }),
                    warehouses_.end());
  // Only warehouses are offered: no "Seçiniz" row that would pick none.
  std::vector<ui::list::Row<WarehouseRow>> rows;
  rows.reserve(warehouses_.size());
  for (std::size_t i = 0; i < warehouses_.size(); ++i) {
    const Warehouse& w = warehouses_[i];
    // A warehouse without a name shows its number.
    const QString text = w.name ? QString::fromStdString(*w.name) : QStringLiteral("#%1").arg(w.id);
    rows.push_back({QString::number(w.id), WarehouseRow{text, i % 2 == 0, static_cast<qlonglong>(w.id), i}});
  }
  list_->setRows(std::move(rows));
}

QWidget* ChooseWarehouseState::makeRow(const WarehouseRow& r, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("warehouseRow"));
  row->setAttribute(Qt::WA_StyledBackground, true);
  row->setStyleSheet(r.white ? sheet::background(Qt::white) : sheet::background(sheet::kGrey200));
  row->setMinimumHeight(56);
  auto* line = new QHBoxLayout(row);
  auto* name = stockui::plainLabel(r.text, QStringLiteral("warehouseName"), row);
  QFont f = name->font();
  f.setPointSize(16);
  name->setFont(f);
  auto* pick = stockui::iconButton(Icon::Warehouse, QStringLiteral("pickWarehouse"), row);
  pick->setStyleSheet(sheet::text(sheet::kDeepPurple));
  pick->setProperty("warehouseId", r.id);
  // The warehouse is read when tapped, from the place the row shows.
  const std::size_t index = r.index;
  connect(pick, &QToolButton::clicked, this, [this, index] {
    if (index >= warehouses_.size()) return;
    selectedWarehouse_ = warehouses_[index];
    SubesSecim();
  });
  line->addWidget(name, 5);
  line->addWidget(pick, 1);
  return row;
}

void ChooseWarehouseState::SubesSecim() {
  finish(QVariant::fromValue(selectedWarehouse_));
}

bool ChooseWarehouseState::onBackRequested() {
  // Back chooses nothing: the demand keeps its warehouse and its quantities.
  back();
  return false;
}

void ChooseWarehouseState::dispose() {
  warehouses_.clear();
}
