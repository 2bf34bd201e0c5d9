/*
 * Shows the customers' balances as a list under a set of filters. The page starts with one
 * built-in customer type and an empty list; after the first frame it loads the types from the
 * server, which leads to the first search. A search posts the filters, replaces rows_ and redraws
 * the list, and a serial number lets only the newest search have an effect. The drawn rows hold
 * indexes into rows_, so the two must change together. Printing sends the same filters without the
 * dates, and a tap on a row opens that customer's detail page.
 */
#include "Pages/Reports/BalanceReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/BalanceFigures.h"
#include "Data/RestApi.h"
#include "Pages/Reports/BalanceReportDetail.h"
#include "Pages/Reports/BalanceWidgets.h"
#include "Session/Session.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

QString tr_(const char* key) { return AppLocalizations::of(QString::fromLatin1(key)); }

// Text that cannot be read as a date gives an empty value instead of an exception, so a bad date
// leaves that field of the request unset and the search still runs.
OptDateTime dateOf(const QString& dayText) {
  try {
    return stringToDate(dayText.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// One cell of a list row. The weight is the cell's stretch in the layout; header and data rows
// need the same weights for their columns to line up.
struct Column {
  QString text;
  int weight;
  bool right;
  const char* name;
};

// Builds the header as well as the data rows. With tappable set the result is a TapRow, and
// getSearchResult() relies on that when it casts the pointer.
QWidget* makeRow(QWidget* parent, const QString& name, const std::vector<Column>& cells, const QString& style,
                 bool tappable) {
  QFrame* row = tappable ? new balanceui::TapRow(parent) : new QFrame(parent);
  row->setObjectName(name);
  row->setAttribute(Qt::WA_StyledBackground, true);
  row->setStyleSheet(style);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 6, 8, 6);
  for (const Column& c : cells) {
    auto* l = new QLabel(c.text, row);
    l->setObjectName(QString::fromLatin1(c.name));
    // QLabel would otherwise detect markup by itself; this way a customer name that contains tags
    // is shown as it is written.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    layout->addWidget(l, c.weight);
  }
  return row;
}

}  // namespace

// Builds the bar, the filters and the scrolling list, in that order. The three calls at the end
// need the finished widgets: the type box, the filter cells and the list layout.
BalanceReportState::BalanceReportState() {
  setObjectName(QStringLiteral("balanceReportPage"));
  // A built-in type with id 1, so that the box has an entry and a search has a type id before the
  // server's types arrive.
  selected_.id = 1;
  selected_.name = tr_("musteri").toStdString();
  types_ = {selected_};

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("balanceReportBar"), tr_("cari_raporu"));
  bar->title()->setAlignment(Qt::AlignCenter);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  print_ = bar->addAction(Icon::Print, QStringLiteral("balanceReportPrint"), tr_("yazdir"));
  connect(print_, &QToolButton::clicked, this, [this] { ui::spawn(this, print(), "BalanceReport.print"); });
  column->addWidget(bar);

  auto* filters = new QWidget(this);
  filters->setObjectName(QStringLiteral("balanceReportFilters"));
  filterGrid_ = new QGridLayout(filters);
  typeBox_ = new QComboBox(filters);
  typeBox_->setObjectName(QStringLiteral("balanceCustomerType"));
  // activated is sent when the user picks an entry, not on setCurrentIndex(), so fillTypeChoices()
  // can refill the box without starting a search. The index is valid for types_ because the box is
  // filled in the same order.
  connect(typeBox_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(types_.size())) return;
    selected_ = types_[index];
    startSearch();
  });
  name_ = new QLineEdit(filters);
  name_->setObjectName(QStringLiteral("balanceName"));
  name_->setPlaceholderText(tr_("ad"));
  name_->setToolTip(tr_("ad"));
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Typing starts a search from the third character on: "ab" does nothing, "abc" and each later
    // change search. Shorter text still counts when another filter or the search button starts
    // one.
    if (text.size() >= 3) startSearch();
  });
  // The period starts out as 1 January 2018 to today. Neither date field is connected to a search
  // here, so a changed date takes effect with the next search.
  begin_ = new balanceui::DateField(QDate(2018, 1, 1), filters);
  begin_->setObjectName(QStringLiteral("balanceBegin"));
  begin_->setToolTip(tr_("baslangictarihi"));
  end_ = new balanceui::DateField(QDate::currentDate(), filters);
  end_->setObjectName(QStringLiteral("balanceEnd"));
  end_->setToolTip(tr_("bitistarihi"));
  auto* beginCell = new QWidget(filters);
  auto* beginColumn = new QVBoxLayout(beginCell);
  beginColumn->setContentsMargins(0, 0, 0, 0);
  beginColumn->addWidget(new QLabel(tr_("baslangictarihi"), beginCell));
  beginColumn->addWidget(begin_);
  auto* endCell = new QWidget(filters);
  auto* endColumn = new QVBoxLayout(endCell);
  endColumn->setContentsMargins(0, 0, 0, 0);
  endColumn->addWidget(new QLabel(tr_("bitistarihi"), endCell));
  endColumn->addWidget(end_);
  auto* withCell = new QWidget(filters);
  auto* withColumn = new QVBoxLayout(withCell);
  withColumn->setContentsMargins(0, 0, 0, 0);
  withColumn->addWidget(new QLabel(QStringLiteral("Bakiyeli"), withCell));
  withBalance_ = new QCheckBox(withCell);
  withBalance_->setObjectName(QStringLiteral("balanceWithRest"));
  // Checked before toggled is connected, so building the page does not start a search.
  withBalance_->setChecked(true);
  connect(withBalance_, &QCheckBox::toggled, this, [this] { startSearch(); });
  withColumn->addWidget(withBalance_);
  auto* search = new QToolButton(filters);
  search->setObjectName(QStringLiteral("balanceSearch"));
  icons::set(search, Icon::Search, 32, palette::kText);
  search->setToolTip(tr_("ara"));
  connect(search, &QToolButton::clicked, this, [this] { startSearch(); });
  // placeFilters() addresses these cells by position, so the order here and the order there must
  // match.
  filterCells_ = {typeBox_, name_, beginCell, endCell, withCell, search};
  column->addWidget(filters);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget(scroll);
  list_->setObjectName(QStringLiteral("balanceList"));
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  scroll->setWidget(list_);
  column->addWidget(scroll, 1);

  fillTypeChoices();
  placeFilters();
  // rows_ is still empty, so this draws the header alone.
  getSearchResult();
}

void BalanceReportState::afterFirstFrame() {
  if (!mounted()) return;
  ui::spawn(this, getCutomerType(), "BalanceReport.types");
}

// The cells are placed again only when the width moves into another class; other size changes
// leave the grid alone.
void BalanceReportState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  if (balanceui::widthClassOf(e->size().width()) != widthClass_) placeFilters();
}

void BalanceReportState::placeFilters() {
  // Stored before placing, because resizeEvent() compares the new width against it.
  widthClass_ = balanceui::widthClassOf(width());
  const auto& c = filterCells_;
  balanceui::placeCells(filterGrid_,
                        {{c[0], {12, 12, 4, 2, 2}},
                         {c[1], {6, 6, 4, 2, 2}},
                         {c[2], {6, 6, 4, 2, 2}},
                         {c[3], {6, 6, 4, 2, 2}},
                         {c[4], {6, 6, 2, 1, 1}},
                         {c[5], {6, 6, 2, 1, 1}}},
                        widthClass_);
}

// Refills the box from types_ and selects the entry whose id matches selected_. A type without a
// name still gets an empty entry, which keeps box positions and types_ indexes equal.
void BalanceReportState::fillTypeChoices() {
  typeBox_->clear();
  for (const CustomerType& t : types_) typeBox_->addItem(qs(t.name.value_or(std::string())));
  for (int i = 0; i < static_cast<int>(types_.size()); ++i)
    if (types_[i].id == selected_.id) typeBox_->setCurrentIndex(i);
}

// Collects the filters as they stand at the moment of the call. The type comes from selected_, not
// from the box. Without withDates both dates stay unset, which is how print() asks.
BalanceReportParameter BalanceReportState::parameter(bool withDates) const {
  BalanceReportParameter p;
  p.customerName = name_->text().toStdString();
  p.isHaveRestAmount = withBalance_->isChecked();
  p.langID = session().user().user.languageID;
  p.customerTypeID = selected_.id;
  if (withDates) {
    p.beginDate = dateOf(begin_->text());
    p.endDate = dateOf(end_->text());
  }
  return p;
}

QCoro::Task<> BalanceReportState::getCutomerType() {
  QPointer<BalanceReportState> self(this);
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/Customer/customertype", this);
  if (!self || !self->mounted()) co_return;
  co_await fillCustomerType(std::move(r));
}

// Takes over the loaded types and starts a search with the first of them. If the request fails or
// the answer cannot be read, a message is shown, the old types stay and no search starts.
QCoro::Task<> BalanceReportState::fillCustomerType(ApiResult r) {
  QPointer<BalanceReportState> self(this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  std::vector<CustomerType> loaded;
  // The text is kept outside the try block because co_await is not allowed in a catch handler.
  // Search() does the same.
  QString unreadable;
  try {
    // A missing result or "null" counts as an empty list. The box is then empty, selected_ keeps
    // its earlier value, and the search still runs with that type id.
    if (r.result && *r.result != "null") loaded = rec::readList<CustomerType>(*r.result);
  } catch (const std::exception& e) {
    unreadable = QString::fromUtf8(e.what());
  }
  if (!unreadable.isEmpty()) {
    co_await Dialogs::messageDialog(unreadable, DialogIcon::Warning, this);
    co_return;
  }
  types_ = std::move(loaded);
  if (!types_.empty()) selected_ = types_.front();
  fillTypeChoices();
  if (!self || !self->mounted()) co_return;
  co_await Search();
}

void BalanceReportState::startSearch() { ui::spawn(this, Search(), "BalanceReport.search"); }

QCoro::Task<> BalanceReportState::Search() {
  QPointer<BalanceReportState> self(this);
  // Each search takes the next number, and after the wait it goes on only if that number is still
  // the latest. If "abc" gets 5 and "abcd" gets 6, the answer to 5 is dropped whenever it comes,
  // along with its error message, so a slow old answer cannot overwrite a newer one.
  const std::uint64_t serial = ++searchSerial_;
  const BalanceReportParameter p = parameter(true);
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/report/balancereport", this);
  if (!self || !self->mounted() || serial != searchSerial_) co_return;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  // An answer without content changes nothing: rows_ and the drawn list stay as they were.
  if (!r.result || r.result->empty() || *r.result == "null") co_return;
  QString unreadable;
  try {
    // The assignment happens after the whole list has been read, so an exception leaves the old
    // rows in place.
    rows_ = rec::readList<BalanceReports>(*r.result);
  } catch (const std::exception& e) {
    unreadable = QString::fromUtf8(e.what());
  }
  if (!unreadable.isEmpty()) {
    co_await Dialogs::messageDialog(unreadable, DialogIcon::Warning, this);
    co_return;
  }
  // Nothing is awaited between replacing rows_ and this redraw, so no tap can meet old rows with
  // new indexes.
  getSearchResult();
}

// Asks the server to print the report. printing_ and the disabled button block a second request
// until the first has returned.
QCoro::Task<> BalanceReportState::print() {
  if (printing_) co_return;
  QPointer<BalanceReportState> self(this);
  printing_ = true;
  print_->setEnabled(false);
  const BalanceReportParameter p = parameter(false);
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/report/balancereportprint", this);
  if (!self) co_return;
  // Reset before the mounted() check, so that a page which still exists but is not mounted gets
  // its button back.
  printing_ = false;
  print_->setEnabled(true);
  if (!self->mounted()) co_return;
  if (!r.ok()) co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
}

void BalanceReportState::openRow(int index) {
  // The index comes from a drawn row; the check keeps one that no longer fits rows_ from reading
  // past the end.
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  const BalanceReports& row = rows_[index];
  // The customer's balance as this report answered it: what the payment on
  // account offers, whatever the detail page's filters show.
  nav->push(new BalanceReportDetail(row.customerID, qs(balance::customerTitle(row)), row.amount));
}

// Draws the list again from rows_ without a request, which looks up the header titles anew.
void BalanceReportState::retranslate() { getSearchResult(); }

// Despite its name this fetches nothing: it clears the list and rebuilds the header and the rows
// from rows_.
void BalanceReportState::getSearchResult() {
  // takeAt() hands over the layout item but not its widget, so both are disposed of separately.
  // The stretch at the end has no widget, and only its item is deleted.
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->setParent(nullptr);
      old->deleteLater();
    }
    delete item;
  }
  // The style has no selector, so it applies to the row and to the labels inside it.
  const QString header = QStringLiteral("background-color: %1; color: white;").arg(palette::css(palette::primary()));
  listLayout_->addWidget(makeRow(list_, QStringLiteral("balanceHeader"),
                                 {{tr_("musteri"), 3, false, "cellCustomer"},
                                  {tr_("gsm"), 3, false, "cellGsm"},
                                  {tr_("borc"), 2, true, "cellDebt"},
                                  {tr_("alacak"), 2, true, "cellCredit"},
                                  {tr_("bakiye"), 2, true, "cellBalance"}},
                                 header, false));
  // The loop index is used for these display rows and, through openRow(), for rows_. Both lists
  // must therefore keep the same length and order.
  const std::vector<balance::ReportRow> rows = balance::reportRows(rows_);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const balance::ReportRow& r = rows[i];
    // Row 0 is grey, row 1 white, row 2 grey again.
    const QString style = i % 2 == 1 ? QStringLiteral("background-color: white; color: black;")
                                     : QStringLiteral("background-color: #EEEEEE; color: black;");
    QWidget* row = makeRow(list_, QStringLiteral("balanceRow_%1").arg(i),
                           {{qs(r.customer), 3, false, "cellCustomer"},
                            {qs(r.gsm), 3, false, "cellGsm"},
                            {qs(r.debt), 2, true, "cellDebt"},
                            {qs(r.credit), 2, true, "cellCredit"},
                            {qs(r.balance), 2, true, "cellBalance"}},
                           style, true);
    // The cast holds because makeRow() was called with tappable set to true. The index is captured
    // by value, since i changes as the loop runs.
    connect(static_cast<balanceui::TapRow*>(row), &balanceui::TapRow::tapped, this, [this, i] { openRow(i); });
    listLayout_->addWidget(row);
  }
  listLayout_->addStretch(1);
}
