/*
 * Runs the customer search page and the address dialog above it. Typed text or the search button
 * leads to Search(), which stores the answer in found_ and has redraw() build one row per
 * customer; the row buttons know only an index into found_. Picking, editing and deleting are
 * coroutines that check that index again and wait for dialogs, pushed pages or the server. The
 * address dialog shows dialogCustomer_, a copy of one customer, and its buttons call back into the
 * page. record_ holds the mode and the preselected ids, and in most paths it is also what the page
 * closes with.
 */
#include "Pages/customers/CustomerSearch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/CustomerRules.h"
#include "Data/RestApi.h"
#include "Pages/customers/AddressEditors.h"
#include "Pages/customers/EditCustomer.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LinkLauncher.h"
#include "ui/Spawn.h"

namespace {

// Shared by the deletion of customers and of addresses; both texts are fixed here and are not
// looked up through AppLocalizations.
const QString kDeleteQuestion = QStringLiteral("Silmek istediğinizden emin misiniz?");
const QString kDeleted = QStringLiteral("Silindi");

// A radius of 22px gives a full circle for a side of 44px, so a change of theme::kMinTouch has to
// change the radius with it.
QPushButton* roundButton(QWidget* parent, const QString& name, Icon icon, const char* colour) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setFixedSize(theme::kMinTouch, theme::kMinTouch);
  icons::set(b, icon, theme::kIcon, Qt::white);
  b->setStyleSheet(QStringLiteral("background:%1; color:white; border-radius:22px; font-weight:bold;")
                       .arg(QString::fromLatin1(colour)));
  return b;
}

// The back button closes with this and not with record_, whose id may still be that of the
// customer the page was opened for.
Customers emptyRecord() {
  Customers c;
  c.id = 0;
  c.addressID = 0;
  c.name.clear();
  c.vendorType = VendorType::Undefined;
  return c;
}

}  // namespace

CustomerSearchState::CustomerSearchState(Customers record) : record_(std::move(record)) {
  // The vendor type passed in is dropped at once, so the record confirm() closes with carries
  // Undefined.
  record_.vendorType = VendorType::Undefined;
  auto* column = new QVBoxLayout(this);
  // A page of the window: the bar along the top edge, the body under it.
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("customerSearchBar"), AppLocalizations::of("musteri_arama"));
  connect(bar, &AppBar::backClicked, this, [this] { finish(QVariant::fromValue(emptyRecord())); });
  QToolButton* add = bar->addAction(Icon::Add, QStringLiteral("customerAdd"));
  // A Qt slot cannot await, so coroutines started by a signal go through ui::spawn.
  connect(add, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _openAddEntryDialog(), "CustomerSearch.add"); });
  column->addWidget(bar);

  auto* searchRow = new QHBoxLayout();
  searchRow->setContentsMargins(8, 8, 8, 0);
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("customerSearchField"));
  field_->setPlaceholderText(AppLocalizations::of("telefon_isim"));
  // textChanged also fires for text set by code, so filling the field through searchField() starts
  // a search just as typing does.
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& t) { onTextChanged(t); });
  auto* searchButton = new QToolButton(this);
  searchButton->setObjectName(QStringLiteral("customerSearchButton"));
  icons::set(searchButton, Icon::Search, theme::kIcon, palette::kText);
  connect(searchButton, &QToolButton::clicked, this,
          [this] { ui::spawn(this, Search(), "CustomerSearch.search"); });
  searchRow->addWidget(field_, 1);
  searchRow->addWidget(searchButton);
  column->addLayout(searchRow);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("customerSearchError"));
  // The message comes from the server or from an exception; as plain text a "<" in it is shown and
  // not read as markup.
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color:#C62828; font-weight:bold;"));
  error_->hide();
  column->addWidget(error_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("customerList"));
  scroll->setWidgetResizable(true);
  // Rows live in this inner widget, so redraw() can replace them all without touching the scroll
  // area.
  listBody_ = new QWidget(scroll);
  listLayout_ = new QVBoxLayout(listBody_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  scroll->setWidget(listBody_);
  column->addWidget(scroll, 1);
  field_->setFocus();
}

// For a page opened with id 42 the first search posts customerId 42 with an empty word, as nothing
// has been typed yet.
void CustomerSearchState::afterFirstFrame() {
  field_->setFocus();
  if (record_.id > 0) ui::spawn(this, Search(), "CustomerSearch.search");
}

void CustomerSearchState::dispose() {
  found_.clear();
}

// The text is kept before the length check, because a search by button sends it at any length. The
// ids must go to 0 before Search() starts: it reads record_.id into its body, and a leftover id
// would tie the new word to the earlier customer.
void CustomerSearchState::onTextChanged(const QString& text) {
  searchText_ = text;
  if (text.size() < customers::kAutoSearchLength) return;
  record_.id = 0;
  record_.addressID = 0;
  ui::spawn(this, Search(), "CustomerSearch.search");
}

QCoro::Task<> CustomerSearchState::Search() {
  customers::SearchCustomerParameter body;
  body.word = searchText_.toStdString();
  body.isAddresses = true;
  body.customerId = record_.id;
  // Each search takes the next number and keeps it across the wait. If "Alim" is search 1 and
  // "Alime" search 2, the answer to 1 finds searchSerial_ at 2 and is dropped, even when it
  // arrives last.
  const std::uint64_t serial = ++searchSerial_;
  ApiResult r = co_await RestApi().ownedBy(this).post(body.toJson(), customers::kSearchPath);
  // Counted before the check for a later search, so that dropped answers are included.
  ++answered_;
  if (serial != searchSerial_) co_return;  // a later search is on its way: only its answer counts
  // A failed or unreadable answer keeps the list and says why; an answer that
  // finds nobody empties it, so no customer of an earlier search stays to be
  // picked.
  if (!r.ok()) {
    error_->setText(QString::fromStdString(r.firstMessage()));
    error_->show();
    co_return;
  }
  std::vector<Customers> list;
  // A missing or empty result leaves the list empty and counts as an answer that found nobody, not
  // as a failure.
  if (r.result && !r.result->empty()) {
    try {
      list = r.result.readList<Customers>();
    } catch (const std::exception& e) {
      error_->setText(QString::fromStdString(e.what()));
      error_->show();
      co_return;
    }
  }
  error_->clear();
  error_->hide();
  // found_ is replaced only once the whole answer has been read. The rows must follow with no wait
  // in between, since their buttons hold indexes into found_.
  found_ = std::move(list);
  redraw();
}

// isHidden() tells whether the label itself was hidden; isVisible() would also be false while the
// page around it is not on screen, and the error would be lost.
QString CustomerSearchState::searchError() const {
  return error_->isHidden() ? QString() : error_->text();
}

// Builds all rows anew from found_. Call it after every change of the list's order or length,
// otherwise a button acts on a different customer than the one its row shows.
void CustomerSearchState::redraw() {
  ui::clearLayout(listLayout_, ui::Old::Later);
  for (std::size_t i = 0; i < found_.size(); ++i) {
    const Customers& c = found_[i];
    const int index = static_cast<int>(i);
    auto* row = new QFrame(listBody_);
    row->setObjectName(QStringLiteral("customerRow_%1").arg(index));
    row->setAutoFillBackground(true);
    // A QLabel is a QFrame too, so the selector names the row; a bare QFrame rule would colour the
    // labels inside it as well.
    row->setStyleSheet(i % 2 == 0 ? QStringLiteral("QFrame#customerRow_%1 { background:#EEEEEE; }").arg(index)
                                  : QStringLiteral("QFrame#customerRow_%1 { background:white; }").arg(index));
    auto* h = new QHBoxLayout(row);
    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(QString::fromStdString(customers::fullName(c)), row);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("customerName_%1").arg(index));
    auto* gsm = new QLabel(QString::fromStdString(c.gsm), row);
    gsm->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    texts->addWidget(gsm);
    h->addLayout(texts, 1);
    auto* del = roundButton(row, QStringLiteral("customerDelete_%1").arg(index), Icon::Close, "#D32F2F");
    auto* edit = roundButton(row, QStringLiteral("customerEdit_%1").arg(index), Icon::Edit, "#1976D2");
    auto* ok = roundButton(row, QStringLiteral("customerConfirm_%1").arg(index), Icon::Check, "#388E3C");
    // The lambda keeps the index and not the reference c, which would dangle as soon as a later
    // search replaces found_.
    connect(del, &QPushButton::clicked, this,
            [this, index] { ui::spawn(this, delete_customer(index), "CustomerSearch.delete"); });
    connect(edit, &QPushButton::clicked, this,
            [this, index] { ui::spawn(this, _openEditCustomer(index), "CustomerSearch.edit"); });
    connect(ok, &QPushButton::clicked, this,
            [this, index] { ui::spawn(this, confirm(index), "CustomerSearch.confirm"); });
    h->addWidget(del);
    h->addWidget(edit);
    h->addWidget(ok);
    listLayout_->addWidget(row);
  }
  // Takes up the height left over, so that a few rows stay at the top instead of spreading out.
  listLayout_->addStretch(1);
}

// Closes the page with the picked customer, unless the record asks for an address: then the dialog
// opens and its actions close the page.
QCoro::Task<> CustomerSearchState::confirm(int index) {
  if (index < 0 || index >= static_cast<int>(found_.size())) co_return;
  const Customers c = found_[static_cast<std::size_t>(index)];
  if (record_.openAddresses) {
    openAddress(c);
    co_return;
  }
  // Only id and full name are taken over; the other fields stay as the page record had them, so
  // the caller gets no phone number or address list from here.
  record_.id = c.id;
  record_.name = customers::fullName(c);
  finish(QVariant::fromValue(record_));
}

// Works on a copy, because a search answer may replace found_ while the editor is open. In Select
// mode a saved customer goes straight on to the address dialog, whatever openAddresses says; in
// Edit mode the page stays and searches again.
QCoro::Task<> CustomerSearchState::_openEditCustomer(int index) {
  if (index < 0 || index >= static_cast<int>(found_.size())) co_return;
  Customers c = found_[static_cast<std::size_t>(index)];
  // The editor gets mode Edit even from a picking page: it then shows the home phone and adds no
  // new address to the customer.
  c.customerMode = CustomerMode::Edit;
  std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new EditCustomer(c));
  if (!v || !v->canConvert<Customers>()) co_return;
  const Customers saved = v->value<Customers>();
  if (record_.customerMode == CustomerMode::Select) {
    // The editor's back button answers with id 0, so nothing was saved and the list stays as it
    // is.
    if (saved.id <= 0) co_return;
    // The list holds the saved record from now on: the next edit starts
    // from it, not from what the search found before.
    for (Customers& c : found_)
      if (c.id == saved.id) c = saved;
    redraw();
    openAddress(saved);
  } else {
    co_await Search();
  }
}

QCoro::Task<> CustomerSearchState::delete_customer(int index) {
  if (index < 0 || index >= static_cast<int>(found_.size())) co_return;
  // The id is read before the question is asked: by the time it is answered, the same index may
  // stand for another customer or for none.
  const std::int64_t id = found_[static_cast<std::size_t>(index)].id;
  const bool yes = co_await Dialogs::YesNoDialog(kDeleteQuestion, this);
  if (!yes) co_return;
  // The deletion is a GET with the id at the end of the path, so id 42 appends "42".
  ApiResult r = co_await RestApi().get(customers::kDeleteCustomerPath + std::to_string(id), this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // The deleted customer leaves the list even when the search finds nothing
  // any more.
  std::erase_if(found_, [id](const Customers& c) { return c.id == id; });
  // Redrawn before the search, so the row is gone even if that search fails and keeps the list.
  redraw();
  co_await Search();
  co_await Dialogs::messageDialog(kDeleted, DialogIcon::Success, this);
}

QCoro::Task<> CustomerSearchState::_openAddEntryDialog() {
  // Always a new customer in the page's mode, with the search text as its
  // gsm when it is a phone number, else as its name.
  Customers fresh = customers::newCustomerFromSearch(searchText_.toStdString(), record_.customerMode);
  // The editor in Select mode adds an address to the new customer, which is where the address
  // picked below comes from.
  std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new EditCustomer(fresh));
  if (!v || !v->canConvert<Customers>()) co_return;
  Customers saved = v->value<Customers>();
  // When managing customers the page stays open and only refreshes its list; when picking, the new
  // customer is the choice and closes the page.
  if (record_.customerMode == CustomerMode::Edit) {
    co_await Search();
    co_return;
  }
  if (saved.id <= 0) co_return;
  // The address made with the customer is the one chosen for the order.
  if (!saved.customerAddress.empty()) {
    // The first address is the fallback, and one whose id matches addressID replaces it. With
    // addresses 7 and 9, addressID 9 picks 9, while addressID 0 or 5 picks 7.
    const CustomerAddress* chosen = &saved.customerAddress.front();
    for (const CustomerAddress& a : saved.customerAddress)
      if (saved.addressID > 0 && a.id == saved.addressID) chosen = &a;
    saved.addressID = chosen->id;
    saved.selectedAddressText = chosen->address;
  }
  saved.name = customers::fullName(saved);
  finish(QVariant::fromValue(saved));
}

// ---- address dialog ---------------------------------------------------------

void CustomerSearchState::openAddress(Customers customer) {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  closeDialog();
  dialogCustomer_ = std::move(customer);
  // The dialog reads the customer only while it is being built; later changes of dialogCustomer_
  // do not reach its rows.
  dialog_ = new CustomerAddressDialog(this, dialogCustomer_, record_.addressID);
  // Not awaited: the dialog's buttons call the page directly, so the value it closes with has no
  // use.
  nav->push(this, dialog_);
}

// The address actions call this before finish(), so that the dialog goes before the page under it.
// dialog_ is a QPointer and is already null if the dialog was destroyed on its own.
void CustomerSearchState::closeDialog() {
  if (dialog_) dialog_->back();
  dialog_ = nullptr;
}

// Starts from a blank record, so the fields not set here, the mode among them, have their defaults
// and not those of the page record.
Customers CustomerSearchState::chosenAddressRecord(const Customers& customer,
                                                   const CustomerAddress& a) const {
  Customers r;
  r.id = customer.id;
  r.addressID = a.id;
  r.selectedAddressText = a.address;
  r.name = customers::fullName(customer);
  r.vendorType = VendorType::Undefined;
  return r;
}

// The list belongs to dialogCustomer_ and not to the dialog, so closing the dialog does not
// invalidate it.
QCoro::Task<> CustomerSearchState::confirmAddress(int index) {
  const auto& list = dialogCustomer_.customerAddress;
  if (index < 0 || index >= static_cast<int>(list.size())) co_return;
  record_ = chosenAddressRecord(dialogCustomer_, list[static_cast<std::size_t>(index)]);
  closeDialog();
  finish(QVariant::fromValue(record_));
}

QCoro::Task<> CustomerSearchState::_openEditCustomerAddress(int index) {
  const auto& list = dialogCustomer_.customerAddress;
  if (index < 0 || index >= static_cast<int>(list.size()) || !dialog_) co_return;
  std::optional<QVariant> v =
      co_await Navigator::of(this)->push(this, new EditAddress(list[static_cast<std::size_t>(index)]));
  // No answer and an answer of another type both become a default address, so the id check below
  // covers them together.
  const CustomerAddress saved =
      v && v->canConvert<CustomerAddress>() ? v->value<CustomerAddress>() : CustomerAddress{};
  if (record_.customerMode == CustomerMode::Select) {
    if (saved.id <= 0) co_return;  // nothing saved: the dialog stays
    Customers r;
    // The customer id comes from the saved address, the name from the customer the dialog was
    // opened for.
    r.id = saved.customerID;
    r.addressID = saved.id;
    r.selectedAddressText = saved.address;
    r.name = customers::fullName(dialogCustomer_);
    r.vendorType = VendorType::Undefined;
    record_ = r;
    closeDialog();
    finish(QVariant::fromValue(record_));
    co_return;
  }
  // In Edit mode dialogCustomer_ and found_ still hold the address as it was before the edit, so
  // the dialog closes and the search fetches it again.
  closeDialog();
  co_await Search();
}

QCoro::Task<> CustomerSearchState::delete_address(int index) {
  auto& list = dialogCustomer_.customerAddress;
  if (index < 0 || index >= static_cast<int>(list.size()) || !dialog_) co_return;
  // The dialog can be closed during any of the waits below; this pointer then turns null, where a
  // plain one would dangle. It also keeps naming the dialog the action began in, whereas dialog_
  // may change.
  QPointer<CustomerAddressDialog> dialog(dialog_);
  const std::int64_t id = list[static_cast<std::size_t>(index)].id;
  const bool yes = co_await Dialogs::YesNoDialog(kDeleteQuestion, dialog);
  if (!yes) co_return;
  ApiResult r = co_await RestApi().get(customers::kDeleteAddressPath + std::to_string(id), this);
  if (!dialog) co_return;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, dialog);
    co_return;
  }
  std::erase_if(dialogCustomer_.customerAddress, [id](const CustomerAddress& a) { return a.id == id; });
  // The found customer loses the address too.
  for (Customers& c : found_)
    if (c.id == dialogCustomer_.id) c.customerAddress = dialogCustomer_.customerAddress;
  co_await Dialogs::messageDialog(kDeleted, DialogIcon::Success, dialog);
  // The rows were built once with fixed indexes. After entry 1 of 0, 1 and 2 is deleted, the
  // former entry 2 is entry 1, so a new dialog has to replace the old one.
  openAddress(dialogCustomer_);
}

QCoro::Task<> CustomerSearchState::_openNewCustomerAddress() {
  if (!dialog_) co_return;
  Customers r;
  r.id = dialogCustomer_.id;
  r.addressID = 0;
  r.name.clear();
  r.vendorType = VendorType::Undefined;
  r.customerMode = record_.customerMode;
  record_ = r;
  std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new NewCustomerAddress(r));
  if (!v || !v->canConvert<Customers>()) co_return;
  Customers saved = v->value<Customers>();
  // Without an address id nothing was saved; the address dialog stays open for another choice.
  if (saved.addressID <= 0) co_return;
  // The new-address page was given a record with an empty name, so the name is put back from the
  // dialog's customer.
  saved.name = customers::fullName(dialogCustomer_);
  record_ = saved;
  closeDialog();
  finish(QVariant::fromValue(record_));
}

void CustomerSearchState::openLocation(int index) {
  auto& list = dialogCustomer_.customerAddress;
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  CustomerAddress& a = list[static_cast<std::size_t>(index)];
  // A missing and an empty position both become "0,0". It is written through the reference into
  // dialogCustomer_, so both arguments of locationUrl() carry the same value.
  if (!a.navigationAddress || a.navigationAddress->empty()) a.navigationAddress = "0,0";
  Utulity::openBrowser(customers::locationUrl(webBaseUrl(), session().user().user.guid, dialogCustomer_, a));
}

CustomerAddressDialog::CustomerAddressDialog(CustomerSearchState* search, const Customers& customer,
                                             std::int64_t highlightedId) {
  setKind(Kind::Dialog);
  setBarrierDismissible(false);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(AppLocalizations::of("adres_secimi"), this);
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  column->addWidget(title);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* list = new QVBoxLayout(body);
  scroll->setWidget(body);
  if (QWidget* top = search->window()) {
    // Leaves 200px of the window free each way, with a lower limit: a window of 1000x700 gives
    // 800x500, one of 300x250 gives 200x120.
    scroll->setMinimumSize(std::max(200, top->width() - 200), std::max(120, top->height() - 200));
  }
  const auto& addresses = customer.customerAddress;
  rows_ = static_cast<int>(addresses.size());
  for (int i = 0; i < rows_; ++i) {
    const CustomerAddress& a = addresses[static_cast<std::size_t>(i)];
    auto* row = new QFrame(body);
    row->setObjectName(QStringLiteral("addressRow_%1").arg(i));
    if (a.id == highlightedId)
      row->setStyleSheet(QStringLiteral("QFrame#addressRow_%1 { background:#B3E5FC; }").arg(i));
    auto* h = new QHBoxLayout(row);
    auto* texts = new QVBoxLayout();
    // The heading counts from 1 while object names and handlers count from 0, so row 0 reads "1 -
    // " and the address name.
    auto* head =
        new QLabel(QString::number(i + 1) + QStringLiteral(" - ") + QString::fromStdString(a.name), row);
    head->setTextFormat(Qt::PlainText);
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    auto* text = new QLabel(QString::fromStdString(a.address), row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    texts->addWidget(head);
    texts->addWidget(text);
    h->addLayout(texts, 1);
    auto* del = roundButton(row, QStringLiteral("addressDelete_%1").arg(i), Icon::Close, "#D32F2F");
    auto* pin = roundButton(row, QStringLiteral("addressPin_%1").arg(i), Icon::Place, "#455A64");
    auto* edit = roundButton(row, QStringLiteral("addressEdit_%1").arg(i), Icon::Edit, "#1976D2");
    auto* ok = roundButton(row, QStringLiteral("addressConfirm_%1").arg(i), Icon::Check, "#388E3C");
    // The connections below have the dialog as context, so the end of the page does not cut them;
    // the guarded pointer makes a late click do nothing.
    QPointer<CustomerSearchState> s(search);
    connect(del, &QPushButton::clicked, this, [s, i] {
      if (s) ui::spawn(s, s->delete_address(i), "CustomerSearch.deleteAddress");
    });
    connect(pin, &QPushButton::clicked, this, [s, i] {
      if (s) s->openLocation(i);
    });
    connect(edit, &QPushButton::clicked, this, [s, i] {
      if (s) ui::spawn(s, s->_openEditCustomerAddress(i), "CustomerSearch.editAddress");
    });
    connect(ok, &QPushButton::clicked, this, [s, i] {
      if (s) ui::spawn(s, s->confirmAddress(i), "CustomerSearch.confirmAddress");
    });
    h->addWidget(del);
    h->addWidget(pin);
    h->addWidget(edit);
    h->addWidget(ok);
    list->addWidget(row);
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:black;"));
    list->addWidget(line);
  }
  list->addStretch(1);
  column->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout();
  auto* add = new QPushButton(AppLocalizations::of("yeni_adres_ekle"), this);
  add->setObjectName(QStringLiteral("addressNew"));
  auto* close = new QPushButton(AppLocalizations::of("kapat"), this);
  close->setObjectName(QStringLiteral("addressClose"));
  QPointer<CustomerSearchState> s(search);
  connect(add, &QPushButton::clicked, this, [s] {
    if (s) ui::spawn(s, s->_openNewCustomerAddress(), "CustomerSearch.newAddress");
  });
  // Closes only the dialog; the search page and its record stay as they are.
  connect(close, &QPushButton::clicked, this, [this] { back(); });
  buttons->addWidget(add);
  buttons->addWidget(close);
  column->addLayout(buttons);
}
