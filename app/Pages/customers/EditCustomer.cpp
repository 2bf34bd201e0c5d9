/*
 * Shows the form for a new or existing customer and saves it to the server. The constructor builds
 * the fields, FillCustomer() loads them from record_ after the first frame, and save() checks
 * them, has bodyFromForm() merge them into a copy of record_, posts that and closes with the
 * record the server returned. The mode in record_ shapes the form: Select adds the entry of one
 * address, Edit shows the home phone instead.
 */
#include "Pages/customers/EditCustomer.h"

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
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {

// "diger" has to stay last, because paintKinds() takes the last button for it.
const char* const kKinds[] = {"ev_adresi", "is_adresi", "diger"};

QString trimmed(const QLineEdit* f) {
  return f->text().trimmed();
}

}  // namespace

EditCustomerState::EditCustomerState(Customers record) : record_(std::move(record)) {
  addressName_ = AppLocalizations::of("ev_adresi");
  const bool select = record_.customerMode == CustomerMode::Select;

  auto* column = new QVBoxLayout(this);
  // A page of the window: the bar along the top edge, the form under it.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QString title = record_.id == 0 ? AppLocalizations::of("yeni_musteri")
                                        : QString::fromStdString(customers::fullName(record_));
  auto* bar = new AppBar(this, QStringLiteral("editCustomerBar"), title);
  connect(bar, &AppBar::backClicked, this, [this] {
    // Id 0 tells the caller that nothing was saved, also when an existing customer was open.
    Customers copy = record_;
    copy.id = 0;
    finish(QVariant::fromValue(copy));
  });
  QToolButton* save = bar->addTextAction(QStringLiteral("customerSave"), AppLocalizations::of("kaydet"));
  // The local button hides the method of the same name, hence this->save().
  connect(save, &QToolButton::clicked, this, [this] { ui::spawn(this, this->save(), "EditCustomer.save"); });
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  auto* form = new QVBoxLayout(body);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  auto heading = [&](const QString& text) {
    auto* l = new QLabel(text, body);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    form->addWidget(l);
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    form->addWidget(line);
  };
  // Stores the new field through `out` and returns the whole row, so that a caller can hide the
  // field together with its label.
  auto row = [&](const QString& label, const QString& name, QLineEdit** out, bool phone = false) {
    auto* w = new QWidget(body);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(label, w);
    l->setMinimumWidth(160);
    auto* f = new QLineEdit(w);
    f->setObjectName(name);
    // Only a hint for on-screen keyboards; other characters can still be entered.
    if (phone) f->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    h->addWidget(l);
    h->addWidget(f, 1);
    form->addWidget(w);
    *out = f;
    return w;
  };

  QString info = AppLocalizations::of("musteri_bilgileri");
  if (record_.id > 0) info += QStringLiteral(" (") + QString::number(record_.id) + QStringLiteral(")");
  heading(info);
  row(AppLocalizations::of("ad") + QStringLiteral(" ") + AppLocalizations::of("soyad") + QStringLiteral(" *"),
      QStringLiteral("customerFullName"), &fullName_);
  row(AppLocalizations::of("gsm"), QStringLiteral("customerGsm"), &gsm_, true);
  // In Select mode phone_ gets no field, so its users test it for null.
  if (!select) row(AppLocalizations::of("ev_telefonu"), QStringLiteral("customerPhone"), &phone_, true);
  if (select) {
    auto* kindsRow = new QHBoxLayout();
    for (const char* key : kKinds) {
      auto* b = new QPushButton(AppLocalizations::of(key), body);
      b->setObjectName(QStringLiteral("kind_") + QString::fromLatin1(key));
      connect(b, &QPushButton::clicked, this, [this, b] { chooseAddressKind(b->text()); });
      kindsRow->addWidget(b);
      kinds_.push_back(b);
    }
    form->addLayout(kindsRow);
    otherRow_ = row(AppLocalizations::of("adres_adi"), QStringLiteral("customerAddressName"), &otherName_);
    // textEdited fires only for the user's typing. When chooseAddressKind() clears the field,
    // addressName_ therefore keeps the chosen kind instead of turning empty.
    connect(otherName_, &QLineEdit::textEdited, this, [this](const QString& t) { addressName_ = t; });
    row(AppLocalizations::of("adres"), QStringLiteral("customerAddress"), &address_);
    // invoiceAddress_ is created further down; this is sound because the handler runs only on
    // typing, after the constructor has ended.
    connect(address_, &QLineEdit::textEdited, this, [this](const QString& t) {
      if (record_.selectedAddressText.empty()) invoiceAddress_->setText(t);
    });
  }
  heading(AppLocalizations::of("fatura_bilgileri"));
  row(AppLocalizations::of("fatura_unvani"), QStringLiteral("customerTitle"), &title_);
  row(AppLocalizations::of("vergi_no"), QStringLiteral("customerTaxNumber"), &taxNumber_);
  row(AppLocalizations::of("vergi_dairesi"), QStringLiteral("customerTaxOffice"), &taxOffice_);
  row(AppLocalizations::of("il"), QStringLiteral("customerCity"), &city_);
  row(AppLocalizations::of("fatura_adresi"), QStringLiteral("customerInvoiceAddress"), &invoiceAddress_);
  row(AppLocalizations::of("email"), QStringLiteral("customerEmail"), &email_);
  form->addStretch(1);
  // Typing does not change record_, so for a customer without a title the title follows the name
  // through the whole entry and not just its first letter.
  connect(fullName_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (record_.title.empty()) title_->setText(t);
  });
  paintKinds();
}

void EditCustomerState::afterFirstFrame() {
  FillCustomer();
}

// setText() does not emit textEdited, so loading the name does not copy it into the title.
void EditCustomerState::FillCustomer() {
  fullName_->setText(QString::fromStdString(customers::fullName(record_)));
  gsm_->setText(QString::fromStdString(record_.gsm));
  if (phone_) phone_->setText(QString::fromStdString(record_.phone));
  title_->setText(QString::fromStdString(record_.title));
  email_->setText(QString::fromStdString(record_.email));
  taxOffice_->setText(QString::fromStdString(record_.taxOffice));
  taxNumber_->setText(QString::fromStdString(record_.taxNumber));
  city_->setText(QString::fromStdString(record_.invoiceCity));
  invoiceAddress_->setText(QString::fromStdString(record_.invoiceAddress));
  // Has no field in the form; it is kept here so that bodyFromForm() can send it back.
  mersis_ = record_.mersis.value_or("");
}

// `text` is the translated caption of the button, and it is also the name the address is saved
// under. For "diger" that caption stays the name until another one is typed.
void EditCustomerState::chooseAddressKind(const QString& text) {
  addressName_ = text;
  if (otherName_ && text == AppLocalizations::of("diger")) otherName_->clear();
  paintKinds();
}

void EditCustomerState::paintKinds() {
  for (QPushButton* b : kinds_) {
    const bool chosen = b->text() == addressName_;
    b->setStyleSheet(theme::filledButton(chosen ? QColor(0x7B, 0x1F, 0xA2) : QColor(0x45, 0x5A, 0x64)));
  }
  // "diger" stays chosen while its own name is typed.
  const bool other = !kinds_.empty() && addressName_ != AppLocalizations::of("ev_adresi") &&
                     addressName_ != AppLocalizations::of("is_adresi");
  if (otherRow_) otherRow_->setVisible(other);
  // A typed name matches no caption, so the loop above left all buttons unchosen; the last one is
  // painted again as the chosen one.
  if (other && !kinds_.empty()) kinds_.back()->setStyleSheet(theme::filledButton(QColor(0x7B, 0x1F, 0xA2)));
}

// Starts from record_, so whatever has no field in the form goes out unchanged.
Customers EditCustomerState::bodyFromForm() const {
  Customers c = record_;
  // -1 counts as a new customer, just like 0, and takes the second branch below.
  if (c.id == -1) c.id = 0;
  // One field holds the whole name: it goes out in `name`, the surname empty,
  // so a saved customer never shows its surname twice.
  c.name = trimmed(fullName_).toStdString();
  c.surname.clear();
  c.email = email_->text().toStdString();
  c.gsm = gsm_->text().toStdString();
  c.mersis = mersis_;
  c.phone = phone_ ? phone_->text().toStdString() : record_.phone;
  c.taxNumber = taxNumber_->text().toStdString();
  c.taxOffice = taxOffice_->text().toStdString();
  c.title = title_->text().toStdString();
  c.invoiceCity = city_->text().toStdString();
  c.invoiceAddress = invoiceAddress_->text().toStdString();
  c.vendorType = VendorType::Undefined;
  if (c.id > 0) {
    // A saved customer keeps what the back office and the platforms gave it:
    // its platform, platform id, branch, kind and addresses go out as they are.
    if (c.companyID == 0) c.companyID = session().user().user.companyID;
  } else {
    c.vendorID = 1;
    c.companyID = session().user().user.companyID;
    c.branchID = 0;
    c.isCooperate = 0;
    c.status = 1;
    c.vendorCustomerID = std::string();
    c.customerTypeID = 1;
    // Emptied first, so that a new customer goes out with just the address added below, or with
    // none in Edit mode.
    c.customerAddress.clear();
  }
  // The typed address is added to those already there: a saved customer with two addresses goes
  // out with three.
  if (record_.customerMode == CustomerMode::Select) {
    CustomerAddress a;
    a.id = 0;
    a.isSelected = false;
    a.companyID = 0;
    a.name = addressName_.toStdString();
    a.address = address_->text().toStdString();
    a.addressDescription.clear();
    a.vendorAddressID = std::string();
    a.customerID = 0;
    a.navigationAddress = std::string();
    a.guid = customers::newAddressGuid();
    c.customerAddress.push_back(std::move(a));
  }
  return c;
}

QCoro::Task<> EditCustomerState::save() {
  // A tax number needs its tax office; an office without a number is accepted.
  if (!taxNumber_->text().isEmpty() && taxOffice_->text().isEmpty()) {
    co_await Dialogs::messageDialog(QStringLiteral("Lütfen vergi dairesi alanını doldurunuz"),
                                    DialogIcon::Warning, this);
    co_return;
  }
  if (record_.id > 0 && record_.customerAddress.empty()) {
    // The save sends the whole customer: a record opened without its
    // addresses fetches them first, so that an edit never empties them.
    ApiResult got =
        co_await RestApi().get(customers::kAddressesOfCustomerPath + std::to_string(record_.id), this);
    std::string failure = got.ok() ? std::string() : got.firstMessage();
    if (failure.empty() && got.result && !got.result->empty()) {
      try {
        // Stored in record_, where bodyFromForm() picks it up; a second save then finds the
        // addresses there and does not fetch them again.
        record_.customerAddress = got.result.readList<CustomerAddress>();
      } catch (const std::exception& e) {
        // A co_await is not allowed inside a catch block, so the text is kept and shown after it.
        failure = e.what();
      }
    }
    if (!failure.empty()) {
      co_await Dialogs::messageDialog(QString::fromStdString(failure), DialogIcon::Warning, this);
      co_return;
    }
  }
  // Built only after the addresses have arrived. As a constant copy it also fixes what is sent,
  // whatever is typed while the post is under way.
  const Customers body = bodyFromForm();
  ApiResult r = co_await RestApi().post(body.toJson(), customers::kUpdateCustomerPath, this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  Customers saved;
  std::string unreadable;
  try {
    // A missing result is read as JSON null, so it takes the same path as any other answer.
    saved = rec::read<Customers>(r.result.value_or("null"));
  } catch (const std::exception& e) {
    unreadable = e.what();
  }
  if (!unreadable.empty()) {
    co_await Dialogs::messageDialog(QString::fromStdString(unreadable), DialogIcon::Warning, this);
    co_return;
  }
  record_ = body;
  // Closes with the server's record and not with the one sent: a new customer went out with id 0,
  // and callers need the id it was given.
  finish(QVariant::fromValue(saved));
}
