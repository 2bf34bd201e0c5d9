/*
 * Builds the till entry form and carries it from loading item types to posting one transaction.
 * The first frame, and each pick of a transaction type, requests the item types, and the answer
 * fills the box and decides whether save is enabled. Picks in the boxes are copied into members,
 * while the description and amount are read from their fields only at save time. Saving runs
 * question, input check, post, then closing with true; a refusal by the back office is shown and
 * the form stays open with its inputs.
 */
#include "Pages/till/AddCaseTransaction.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Data/TillFigures.h"
#include "Pages/till/TillRows.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

namespace {

QLabel* caption(const char* key, QWidget* parent) {
  auto* l = new QLabel(l10n::text(key), parent);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Rounded to the cent, an exact half away from zero.

}  // namespace

AddCaseTransactionState::AddCaseTransactionState() {
  setObjectName(QStringLiteral("addCaseTransaction"));
  // The placeholder until the item types arrive.
  itemType_.id = 0;
  // Same value as the initial transaction type and as the first entry of the type box.
  itemType_.caseTransactionTypeID = 1;
  itemType_.status = 1;
  // The branch's currency.
  const Branch& b = session().user().branch;
  currency_.id = b.currencyTypeID;
  currency_.name = b.currencyTypeName.value_or("");
  currency_.symbol = b.currencyTypeSymbol.value_or("");
  currency_.status = 1;
  // Filled before the payment box is built, because the box is made from this list and a picked
  // index is looked up in it again. The first entry is chosen here since a fresh combo box shows
  // index 0 without emitting activated.
  paymentTypes_ = {{1, "Nakit", ""}, {2, "Kredi Kartı", ""}, {static_cast<int>(till::kEft), "Eft", ""}};
  paymentType_ = paymentTypes_[0];

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const tillrows::Bar bar = tillrows::makeBar(this, QStringLiteral("addBar"), QStringLiteral("addBack"),
                                              QStringLiteral("addTitle"));
  connect(bar.back, &QToolButton::clicked, this, [this] { this->back(); });
  bar.title->setText(l10n::text("kasa_hareketi_girisi"));
  column->addWidget(bar.widget);

  const scrolled::Body scrolledBody = scrolled::makeBody(this);
  QWidget* body = scrolledBody.widget;
  QVBoxLayout* form = scrolledBody.rows;

  form->addWidget(caption("islem_tipi", body));
  typeBox_ = new QComboBox(body);
  typeBox_->setObjectName(QStringLiteral("addTypeBox"));
  // The item data, not the index, is the transaction type that is requested and posted: 1 for
  // "gider", 2 for "gelir". The first entry matches the initial value of transactionType_, so form
  // and member agree before any pick.
  typeBox_->addItem(l10n::text("gider"), 1);
  typeBox_->addItem(l10n::text("gelir"), 2);
  form->addWidget(typeBox_);

  form->addWidget(caption("hareket_tipi", body));
  itemTypeBox_ = new QComboBox(body);
  itemTypeBox_->setObjectName(QStringLiteral("addItemTypeBox"));
  // Stands in until the first answer replaces it. Picking it changes nothing, because itemTypes_
  // is still empty and the handler's range check fails.
  itemTypeBox_->addItem(l10n::text("seciniz"), QVariant::fromValue<qlonglong>(0));
  form->addWidget(itemTypeBox_);
  itemTypeError_ = new QLabel(body);
  itemTypeError_->setObjectName(QStringLiteral("addItemTypeError"));
  itemTypeError_->setTextFormat(Qt::PlainText);
  itemTypeError_->setWordWrap(true);
  itemTypeError_->setStyleSheet(sheet::text(sheet::kError));
  itemTypeError_->hide();
  form->addWidget(itemTypeError_);

  form->addWidget(caption("aciklama", body));
  description_ = new QLineEdit(body);
  description_->setObjectName(QStringLiteral("addDescription"));
  form->addWidget(description_);

  form->addWidget(caption("odeme_tipi", body));
  auto* payRow = new QHBoxLayout();
  paymentBox_ = new QComboBox(body);
  paymentBox_->setObjectName(QStringLiteral("addPaymentBox"));
  for (const PaymentType& p : paymentTypes_)
    paymentBox_->addItem(QString::fromStdString(p.name), QVariant::fromValue<qlonglong>(p.id));
  amount_ = new QLineEdit(body);
  amount_->setObjectName(QStringLiteral("addAmount"));
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  currencyBox_ = new QComboBox(body);
  currencyBox_->setObjectName(QStringLiteral("addCurrencyBox"));
  // The branch's currency is the only entry, and no handler listens to this box: the posted
  // currency comes from currency_.
  currencyBox_->addItem(QString::fromStdString(currency_.symbol),
                        QVariant::fromValue<qlonglong>(currency_.id));
  payRow->addWidget(paymentBox_, 2);
  payRow->addWidget(amount_, 2);
  payRow->addWidget(currencyBox_, 1);
  form->addLayout(payRow);
  form->addStretch(1);
  scrolled::place(column, scrolledBody);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("addBottomBar"));
  bottom->setStyleSheet(sheet::buttonBar(QStringLiteral("QWidget#addBottomBar"), palette::primary(), 12, 0));
  auto* bottomRow = new QHBoxLayout(bottom);
  close_ = new QPushButton(l10n::text("kapat"), bottom);
  icons::set(close_, Icon::Close, 24, Qt::white);
  close_->setObjectName(QStringLiteral("addClose"));
  save_ = new QPushButton(l10n::text("kaydet"), bottom);
  icons::set(save_, Icon::Save, 24, Qt::white);
  save_->setObjectName(QStringLiteral("addSave"));
  bottomRow->addWidget(close_);
  bottomRow->addWidget(save_);
  column->addWidget(bottom);

  connect(close_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, OnTabSelectedEvent(0), "AddCaseTransaction.kapat"); });
  connect(save_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, OnTabSelectedEvent(1), "AddCaseTransaction.kaydet"); });
  // activated comes only from the user, so filling or clearing a box in code starts no request. It
  // also comes when the same entry is picked again, which lets the user retry a failed load.
  connect(typeBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    transactionType_ = typeBox_->itemData(i).toLongLong();
    ui::spawn(this, GetCaseTransactionItemTypes(), "AddCaseTransaction.itemTypes");
  });
  // Box index and itemTypes_ index must stay the same; fillItemTypes adds the entries in list
  // order to keep it so.
  connect(itemTypeBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < itemTypes_.size())
      itemType_ = itemTypes_[static_cast<std::size_t>(i)];
  });
  connect(paymentBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < paymentTypes_.size())
      paymentType_ = paymentTypes_[static_cast<std::size_t>(i)];
  });
  updateSaveState();
}

void AddCaseTransactionState::afterFirstFrame() {
  ui::spawn(this, GetCaseTransactionItemTypes(), "AddCaseTransaction.itemTypes");
}

void AddCaseTransactionState::dispose() {
  // clear() does not emit activated, so emptying the boxes starts no new load.
  typeBox_->clear();
  currencyBox_->clear();
}

QCoro::Task<> AddCaseTransactionState::GetCaseTransactionItemTypes() {
  // Each call takes the next number and compares it after the wait. If "gelir" is picked while the
  // "gider" request (1) is still running, the counter is 2, so answer 1 is dropped and cannot fill
  // the box with the wrong types.
  const int request = ++itemTypeRequest_;
  // Until the answer arrives the form offers no item type to save with.
  itemTypesLoaded_ = false;
  updateSaveState();
  CaseTransactionItemTypeParameter p;
  p.caseTransactionTypeID = transactionType_;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/CaseTransaction/CaseTransactionItemTypes", this);
  if (request != itemTypeRequest_) co_return;  // an older answer
  fillItemTypes(r);
}

// Replaces the list and the box together, so entries of the former transaction type never remain.
// A refused request, an unreadable answer and an empty list all end the same way: an error text
// under the box and save disabled.
void AddCaseTransactionState::fillItemTypes(const ApiResult& r) {
  itemTypes_.clear();
  itemTypeBox_->clear();
  QString error;
  if (!r.ok()) {
    error = l10n::text("hareket_tipi_yuklenemedi") + QStringLiteral(": ") +
            QString::fromStdString(r.firstMessage());
  } else {
    try {
      // An accepted answer without a result leaves the list empty and gets its error text below.
      if (r.result) itemTypes_ = r.result.readList<CaseTransactionItemType>();
    } catch (const std::exception& e) {
      itemTypes_.clear();
      error = l10n::text("hareket_tipi_yuklenemedi") + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    if (error.isEmpty() && itemTypes_.empty()) error = l10n::text("hareket_tipi_yuklenemedi");
  }
  for (const CaseTransactionItemType& t : itemTypes_)
    itemTypeBox_->addItem(QString::fromStdString(t.name), QVariant::fromValue<qlonglong>(t.id));
  itemTypesLoaded_ = !itemTypes_.empty();
  if (itemTypesLoaded_) {
    // Choosing the first entry here is needed because setCurrentIndex does not run the activated
    // handler. When nothing was loaded, itemType_ keeps its former value, and only
    // itemTypesLoaded_ keeps that from being posted.
    itemType_ = itemTypes_.front();
    itemTypeBox_->setCurrentIndex(0);
  }
  itemTypeError_->setText(error);
  itemTypeError_->setVisible(!error.isEmpty());
  updateSaveState();
}

void AddCaseTransactionState::updateSaveState() {
  // Both flags matter: an answer that arrives while a save is running must not enable the button
  // again. Call this after changing either flag.
  save_->setEnabled(itemTypesLoaded_ && !saving_);
}

std::optional<double> AddCaseTransactionState::parseAmount(const QString& text) {
  // Digits with at most one point and an optional sign. "12,50" becomes "12.50" and gives 12.5,
  // and ".5" is accepted; "1.234,50" becomes "1.234.50" and is refused, as is "1e5".
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (!number.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  // A digit string too long for a double passes the pattern, so the range is checked here.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Takes the amount as a parameter because the caller has already parsed and rounded it; everything
// else comes from the form's members and the session user. Nothing is checked here.
CaseTransaction AddCaseTransactionState::transaction(double amount) const {
  CaseTransaction t;  // the three dates are now
  t.id = 0;
  t.name = description_->text().toStdString();
  t.isApprove = till::kPending;
  t.amount = amount;
  t.currencyTypeID = currency_.id;
  t.transactionTypeID = static_cast<int>(transactionType_);
  t.userID = session().user().user.id;
  t.companyID = session().user().user.companyID;
  t.paymentTypeID = paymentType_.id;
  t.caseTransactionItemTypeID = itemType_.id;
  return t;
}

QCoro::Task<> AddCaseTransactionState::OnTabSelectedEvent(int index) {
  if (index == 0) {
    // Closing is not held back by a running save or by missing item types; those checks come after
    // it.
    finish(false);
    co_return;
  }
  // The button is disabled in these states too, but this method is public and can be called
  // without it.
  if (index != 1 || saving_ || !itemTypesLoaded_) co_return;
  saving_ = true;  // one question and one post at a time
  updateSaveState();
  const bool yes = co_await Dialogs::YesNoDialog(l10n::text("kaydetmek"), this);
  // saving_ stays set until the post and any message dialog are done, so the button comes back
  // only after the user has closed the message. Answering no just enables it again.
  if (yes) co_await CaseTransactionSave();
  saving_ = false;
  updateSaveState();
}

QCoro::Task<> AddCaseTransactionState::CaseTransactionSave() {
  // An empty amount becomes "0" in the field, which then fails the zero check below and asks for
  // an amount.
  if (amount_->text().isEmpty()) amount_->setText(QStringLiteral("0"));
  amount_->setText(amount_->text().replace(QLatin1Char(','), QLatin1Char('.')));

  QString message;
  if (description_->text().isEmpty()) message = l10n::text("aciklama_gir");
  const std::optional<double> parsed = parseAmount(amount_->text());
  // Rounding comes before the comparisons, so the value that is checked is the value that is
  // posted. An amount that rounds to 0 gets the same message as text that is no number, and -3
  // gets the message that it must be greater than zero.
  const double amount = parsed ? money::roundMoney(*parsed) : 0.0;
  if (!parsed || amount == 0)
    message += l10n::text("tutar_gir");
  else if (amount < 0)
    message += l10n::text("tutar_sifirdan_buyuk");
  // A missing description and a bad amount are collected first and told in one dialog.
  if (!message.isEmpty()) {
    co_await Dialogs::messageDialog(message, DialogIcon::Info, this);
    co_return;
  }
  if (!itemTypesLoaded_ || itemType_.id == 0) co_return;  // save is disabled then

  ApiResult r = co_await RestApi().post(transaction(amount).toJson(), "/api/CaseTransaction/add", this);
  if (r.ok()) {
    finish(true);
    co_return;
  }
  // The page is not finished here, so the user can correct the inputs and save again.
  co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
}
