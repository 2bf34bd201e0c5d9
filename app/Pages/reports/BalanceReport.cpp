/*
 * Shows customer balances in a filterable list and leads from a row to that customer's movements.
 * The constructor builds the filters and draws an empty table; after the first frame the customer
 * types are loaded, and their answer starts the first search. Search takes its filter from
 * parameter, stores the answer in rows_ and lets getSearchResult rebuild the whole list. The drawn
 * rows and openRow share positions in rows_, and the type box shares positions in types_, so each
 * pair must change together.
 */
#include "Pages/reports/BalanceReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/BalanceFigures.h"
#include "Data/RestApi.h"
#include "Pages/reports/BalanceReportDetail.h"
#include "Pages/widgets/BalanceWidgets.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

BalanceReportState::BalanceReportState() : balanceui::ListPage("BalanceReport.search") {
  setObjectName(QStringLiteral("balanceReportPage"));
  // A stand-by type that keeps the box filled and gives parameter an id until the types arrive; a
  // search started before then sends id 1.
  selected_.id = 1;
  selected_.name = l10n::text("musteri").toStdString();
  types_ = {selected_};

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("balanceReportBar"), l10n::text("cari_raporu"));
  bar->title()->setAlignment(Qt::AlignCenter);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  print_ = bar->addAction(Icon::Print, QStringLiteral("balanceReportPrint"), l10n::text("yazdir"));
  connect(print_, &QToolButton::clicked, this, [this] { ui::spawn(this, print(), "BalanceReport.print"); });
  column->addWidget(bar);

  auto* filters = new QWidget(this);
  filters->setObjectName(QStringLiteral("balanceReportFilters"));
  filterGrid_ = new QGridLayout(filters);
  typeBox_ = new QComboBox(filters);
  typeBox_->setObjectName(QStringLiteral("balanceCustomerType"));
  // activated fires on the user's choice only, not on clear or setCurrentIndex, so refilling the
  // box in fillTypeChoices starts no search.
  connect(typeBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(types_.size())) return;
    selected_ = types_[index];
    startSearch();
  });
  name_ = new QLineEdit(filters);
  name_->setObjectName(QStringLiteral("balanceName"));
  name_->setPlaceholderText(l10n::text("ad"));
  name_->setToolTip(l10n::text("ad"));
  // Typing "Ali" searches at the third letter. Going back to "Al" or to nothing starts no search
  // and leaves the rows, but a search begun by another control still sends the short text.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.size() >= 3) startSearch();
  });
  begin_ = new DateField(QDate(2018, 1, 1), filters);
  begin_->setObjectName(QStringLiteral("balanceBegin"));
  begin_->setToolTip(l10n::text("baslangictarihi"));
  end_ = new DateField(QDate::currentDate(), filters);
  end_->setObjectName(QStringLiteral("balanceEnd"));
  end_->setToolTip(l10n::text("bitistarihi"));
  QWidget* beginCell = balanceui::labelledCell(filters, l10n::text("baslangictarihi"), begin_);
  QWidget* endCell = balanceui::labelledCell(filters, l10n::text("bitistarihi"), end_);
  withBalance_ = new QCheckBox(filters);
  withBalance_->setObjectName(QStringLiteral("balanceWithRest"));
  // Ticked before toggled is connected, so the initial state does not start a search while the
  // page is still being built.
  withBalance_->setChecked(true);
  connect(withBalance_, &QCheckBox::toggled, this, [this] { startSearch(); });
  QWidget* withCell = balanceui::labelledCell(filters, QStringLiteral("Bakiyeli"), withBalance_);
  auto* search = new QToolButton(filters);
  search->setObjectName(QStringLiteral("balanceSearch"));
  icons::set(search, Icon::Search, 32, palette::kText);
  search->setToolTip(l10n::text("ara"));
  connect(search, &QToolButton::clicked, this, [this] { startSearch(); });
  filterCells_ = {{typeBox_, {12, 12, 4, 2, 2}}, {name_, {6, 6, 4, 2, 2}},    {beginCell, {6, 6, 4, 2, 2}},
                  {endCell, {6, 6, 4, 2, 2}},    {withCell, {6, 6, 2, 1, 1}}, {search, {6, 6, 2, 1, 1}}};
  column->addWidget(filters);
  addList(column, QStringLiteral("balanceList"));

  // These calls come last because they use what was built above: the type box and types_, the
  // filter cells, and the list. With rows_ still empty, getSearchResult draws only the header.
  fillTypeChoices();
  placeFilters();
  getSearchResult();
}

// Only the types are requested here; fillCustomerType goes on to the first search, so that search
// uses a type from the answer if there is one.
void BalanceReportState::afterFirstFrame() {
  ui::spawn(this, getCutomerType(), "BalanceReport.types");
}

void BalanceReportState::fillTypeChoices() {
  typeBox_->clear();
  // A type without a name still gets an empty item, otherwise the items would no longer match the
  // positions in types_.
  for (const CustomerType& t : types_) typeBox_->addItem(qs(t.name.value_or(std::string())));
  // The selection is found again by id, not by position. If no id matches, the box stays on its
  // first item, which Qt selects when an item is added to an empty box.
  for (int i = 0; i < static_cast<int>(types_.size()); ++i)
    if (types_[i].id == selected_.id) typeBox_->setCurrentIndex(i);
}

BalanceReportParameter BalanceReportState::parameter(bool withDates) const {
  BalanceReportParameter p;
  p.customerName = name_->text().toStdString();
  p.isHaveRestAmount = withBalance_->isChecked();
  p.langID = session().user().user.languageID;
  p.customerTypeID = selected_.id;
  if (withDates) {
    p.beginDate = begin_->value();
    p.endDate = end_->value();
  }
  return p;
}

QCoro::Task<> BalanceReportState::getCutomerType() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/Customer/customertype", this);
  co_await fillCustomerType(std::move(r));
}

QCoro::Task<> BalanceReportState::fillCustomerType(ApiResult r) {
  if (co_await answer::refused(r, this)) co_return;
  std::vector<CustomerType> loaded;
  // Read into a local list, so a failed read leaves types_ and the box as they were. An answer of
  // "null" passes with an empty list: the box is emptied, selected_ keeps its former type, and the
  // search still runs with that id.
  if (!co_await answer::read(this, [&] {
        if (r.result && *r.result != "null") loaded = r.result.readList<CustomerType>();
      }))
    co_return;
  types_ = std::move(loaded);
  if (!types_.empty()) selected_ = types_.front();
  fillTypeChoices();
  co_await Search();
}

QCoro::Task<> BalanceReportState::Search() {
  // Each search takes the next number. If search 1 is still waiting when search 2 starts,
  // searchSerial_ is 2 and the answer to 1 ends below. That test stands before the refusal check,
  // so an outdated error shows no message either.
  const std::uint64_t serial = ++searchSerial_;
  const BalanceReportParameter p = parameter(true);
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/report/balancereport", this);
  if (serial != searchSerial_) co_return;
  if (co_await answer::refused(r, this)) co_return;
  // A missing, empty or "null" result keeps the present rows, whereas an empty list "[]" goes on
  // and clears the table down to its header.
  if (!r.result || r.result->empty() || *r.result == "null") co_return;
  // If readList throws, the assignment does not happen and the old rows remain.
  if (!co_await answer::read(this, [&] { rows_ = r.result.readList<BalanceReports>(); })) co_return;
  getSearchResult();
}

// A plain function that hands on the task of requestPrint, so the filter is read at the moment of
// the call.
QCoro::Task<> BalanceReportState::print() {
  return requestPrint(parameter(false).toJson(), "/api/report/balancereportprint");
}

void BalanceReportState::openRow(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  const BalanceReports& row = rows_[index];
  // The customer's balance as this report answered it: what the payment on
  // account offers, whatever the detail page's filters show.
  nav->push(this, new BalanceReportDetail(row.customerID, qs(balance::customerTitle(row)), row.amount));
}

// Rebuilds everything from rows_: the header first, then one frame per report row.
void BalanceReportState::getSearchResult() {
  clearList();
  auto addRow = [this](const QString& name, const std::vector<balanceui::Cell>& cells, const QString& style,
                       bool tappable) {
    QFrame* row = balanceui::makeRow(list_, name, style, tappable);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 6);
    balanceui::addCells(layout, row, cells);
    listLayout_->addWidget(row);
    return row;
  };
  addRow(QStringLiteral("balanceHeader"),
         {{l10n::text("musteri"), 3, false, "cellCustomer"},
          {l10n::text("gsm"), 3, false, "cellGsm"},
          {l10n::text("borc"), 2, true, "cellDebt"},
          {l10n::text("alacak"), 2, true, "cellCredit"},
          {l10n::text("bakiye"), 2, true, "cellBalance"}},
         balanceui::headerStyle(), false);
  // openRow looks up rows_ by the position drawn here, so reportRows has to keep one row per entry
  // in the same order.
  const std::vector<balance::ReportRow> rows = balance::reportRows(rows_);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const balance::ReportRow& r = rows[i];
    QFrame* row = addRow(QStringLiteral("balanceRow_%1").arg(i),
                         {{qs(r.customer), 3, false, "cellCustomer"},
                          {qs(r.gsm), 3, false, "cellGsm"},
                          {qs(r.debt), 2, true, "cellDebt"},
                          {qs(r.credit), 2, true, "cellCredit"},
                          {qs(r.balance), 2, true, "cellBalance"}},
                         balanceui::rowStyle(i), true);
    // The cast holds only for rows made with tappable true; the header is made with false and must
    // not be treated this way.
    connect(static_cast<balanceui::TapRow*>(row), &balanceui::TapRow::tapped, this,
            [this, i] { openRow(i); });
  }
  // The stretch takes up the spare height, so a few rows stay at the top instead of spreading out.
  listLayout_->addStretch(1);
}
