/*
 * Two full-screen forms post one address to the back office from a spawned save coroutine and hand
 * the result to the opener through finish(). Both saves run the answer through the same
 * check-and-read helper, so a refusal and an unreadable body end alike: a warning dialog, after
 * which the page stays open with the typed text. The back arrows finish with a record too, so an
 * opener tells a save from a cancel by the id inside the record, not by whether an answer came.
 */
#include "Pages/customers/AddressEditors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "Data/CustomerRules.h"
#include "Data/RestApi.h"
#include "Pages/widgets/ScrolledBody.h"
#include "localization/AppLocalizations.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace customerpages {

QCoro::Task<> showSaveFailure(const std::string& message, QWidget* context) {
  // Only the tags are handed over as markup. The message can come from the back office, so it goes
  // in as plain text and a "<" in it is not read as a tag.
  const RichText::Tagged text = RichText::Tagged::markup(QStringLiteral("<bold>")) +
                                RichText::Tagged::plain(AppLocalizations::of("kaydedilemedi")) +
                                RichText::Tagged::markup(QStringLiteral("</bold><br>")) +
                                RichText::Tagged::plain(QString::fromStdString(message));
  co_await Dialogs::messageDialog(text, DialogIcon::Warning, context);
}

}  // namespace customerpages

namespace {

// Reads the address the back office answered a save with; returns why it failed, nothing when it did not.
std::optional<std::string> savedAddressOrFailure(const ApiResult& r, CustomerAddress& saved) {
  // A refused request ends here, before the body is read, so `saved` keeps its default values.
  if (!r.ok()) return r.firstMessage();
  try {
    // An answer without a body is read as the JSON text "null". If the reader throws, the
    // exception's text becomes the failure message, so the caller has one kind of failure to
    // handle.
    saved = rec::read<CustomerAddress>(r.result.value_or("null"));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

QToolButton* saveAction(AppBar* bar) {
  return bar->addTextAction(QStringLiteral("addressSave"), AppLocalizations::of("kaydet"));
}

QLineEdit* lineField(QWidget* parent, const QString& name) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(name);
  return f;
}

}  // namespace

// ---- EditAddress ------------------------------------------------------------

EditAddress::EditAddress(CustomerAddress address) : address_(std::move(address)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("editAddressBar"), QString::fromStdString(address_.name));
  connect(bar, &AppBar::backClicked, this, [this] {
    // Text typed so far is dropped: the copy comes from address_, not from the fields. Opened with
    // id 42, the page answers with the same texts and id 0.
    CustomerAddress copy = address_;
    copy.id = 0;
    finish(QVariant::fromValue(copy));
  });
  QToolButton* save = saveAction(bar);
  connect(save, &QToolButton::clicked, this, [this] { ui::spawn(this, this->save(), "EditAddress.save"); });
  column->addWidget(bar);
  const scrolled::Body body = scrolled::addBody(column, this);
  name_ = lineField(this, QStringLiteral("addressName"));
  text_ = lineField(this, QStringLiteral("addressText"));
  description_ = lineField(this, QStringLiteral("addressDescription"));
  const std::pair<const char*, QLineEdit*> rows[] = {
      {"Adres Adı", name_}, {"Adres", text_}, {"Adres Tarifi", description_}};
  for (const auto& [label, field] : rows) {
    auto* row = new QHBoxLayout();
    auto* l = new QLabel(QString::fromUtf8(label), this);
    l->setMinimumWidth(140);
    row->addWidget(l);
    row->addWidget(field, 1);
    body.rows->addLayout(row);
  }
  body.rows->addStretch(1);
}

// The fields are empty until this runs, and it overwrites whatever was put into them earlier.
void EditAddress::afterFirstFrame() {
  name_->setText(QString::fromStdString(address_.name));
  text_->setText(QString::fromStdString(address_.address));
  description_->setText(QString::fromStdString(address_.addressDescription));
}

QCoro::Task<> EditAddress::save() {
  // Starting from the whole record keeps the id and the fields this form does not show in the
  // request. address_ stays as it was until the save succeeds, so a retry after a refusal starts
  // from the same record.
  CustomerAddress work = address_;
  work.name = name_->text().toStdString();
  work.address = text_->text().toStdString();
  work.addressDescription = description_->text().toStdString();
  ApiResult r = co_await RestApi().post(work.toJson(), customers::kUpdateAddressPath, this);
  CustomerAddress saved;
  if (const auto failure = savedAddressOrFailure(r, saved)) {
    co_await customerpages::showSaveFailure(*failure, this);
    co_return;
  }
  // The page keeps what it sent, while the opener gets what the back office answered, with the id
  // found there.
  address_ = work;
  finish(QVariant::fromValue(saved));
}

// ---- NewCustomerAddress -----------------------------------------------------

NewCustomerAddress::NewCustomerAddress(Customers customer) : customer_(std::move(customer)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("newAddressBar"), AppLocalizations::of("yeni_adres"));
  connect(bar, &AppBar::backClicked, this, [this] {
    // Only customerMode is carried over from the handed customer. openAddresses is true here as
    // after a save, so that flag does not tell the two apart.
    Customers empty;
    empty.name.clear();
    empty.vendorType = VendorType::Undefined;
    empty.openAddresses = true;
    empty.customerMode = customer_.customerMode;
    finish(QVariant::fromValue(empty));
  });
  QToolButton* save = saveAction(bar);
  connect(save, &QToolButton::clicked, this,
          [this] { ui::spawn(this, this->save(), "NewCustomerAddress.save"); });
  column->addWidget(bar);
  const scrolled::Body body = scrolled::addBody(column, this);
  name_ = lineField(this, QStringLiteral("addressName"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("addressText"));
  // Room for three text lines plus 16 pixels for frame and margins: a line spacing of 20 gives 76.
  // The description below gets two lines, so 56.
  text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 3 + 16);
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(QStringLiteral("addressDescription"));
  description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 2 + 16);
  body.rows->addWidget(new QLabel(AppLocalizations::of("adres_adi"), this));
  body.rows->addWidget(name_);
  body.rows->addWidget(new QLabel(AppLocalizations::of("adres"), this));
  body.rows->addWidget(text_);
  body.rows->addWidget(new QLabel(AppLocalizations::of("adres_tarifi"), this));
  body.rows->addWidget(description_);
  body.rows->addStretch(1);
}

QCoro::Task<> NewCustomerAddress::save() {
  CustomerAddress fresh;
  fresh.id = 0;
  fresh.isSelected = false;
  fresh.companyID = 0;
  fresh.name = name_->text().toStdString();
  fresh.address = text_->toPlainText().toStdString();
  fresh.addressDescription = description_->toPlainText().toStdString();
  // Ties the new address to its customer; the address's own id stays 0 in the request.
  fresh.customerID = customer_.id;
  fresh.navigationAddress = std::string();
  fresh.vendorAddressID = std::string();
  // Made anew on each call, so a second try after a refusal is sent under another guid.
  fresh.guid = customers::newAddressGuid();
  ApiResult r = co_await RestApi().post(fresh.toJson(), customers::kNewAddressPath, this);
  CustomerAddress saved;
  if (const auto failure = savedAddressOrFailure(r, saved)) {
    co_await customerpages::showSaveFailure(*failure, this);
    co_return;
  }
  // customer_ itself is left alone. The list in the answer is replaced, not extended, so an opener
  // must not take it for all the addresses of the customer.
  Customers answer = customer_;
  answer.addressID = saved.id;
  answer.selectedAddressText = saved.address;
  answer.customerAddress = {saved};
  answer.vendorType = VendorType::Restaurant;
  answer.openAddresses = true;
  finish(QVariant::fromValue(answer));
}
