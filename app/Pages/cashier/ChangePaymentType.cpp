/*
 * Lets the user find a check by number and change the type of its payments. A search stores the
 * back office's answer in result_, and redraw builds the body from it: a help text while no check
 * is loaded, otherwise the check's data and its payments. The edit button of a payment opens the
 * type chooser, sends the update and then searches again, so the screen shows what the back office
 * holds. searchTapped, search and editPayment are coroutines, so the state they use can change
 * while they wait.
 */
#include "Pages/cashier/ChangePaymentType.h"

#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <charconv>

#include "Data/Money.h"
#include "Data/OrderTotals.h"
#include "Data/RestApi.h"
#include "Pages/cashier/ChoosePaymentType.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

constexpr const char* kEmptySearch = "Lütfen adisyon no veya sipariş no giriniz";
constexpr const char* kHelp =
    "Arama yapmak istediğiniz Adisyon No 'yu veya Adisyon cıktısında en altta yer alan barkod altındaki "
    "Sipariş No'yu "
    "yazarak arama yapabilirsiniz. Aramada yer alan anahtarı kaydırarak Adisyon No ve Sipariş numarasıyla "
    "aramayı "
    "değiştirebilirsiniz.";

QFrame* rule() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  return line;
}

}  // namespace

// `shown` lets the page open with a check already loaded. redraw has to come last, because it uses
// the column and the field created here.
ChangePaymentType::ChangePaymentType(bool byCheckNo, ChangePaymentTypes shown)
    : byCheckNo_(byCheckNo), result_(std::move(shown)) {
  setObjectName(QStringLiteral("changePaymentType"));
  setAutoFillBackground(true);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  const TitleBar bar =
      makeTitleBar(this, QStringLiteral("changePaymentTypeBar"), QStringLiteral("changePaymentTypeBack"),
                   QStringLiteral("changePaymentTypeTitle"));
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  switch_ = new QCheckBox(bar.bar);
  switch_->setObjectName(QStringLiteral("changePaymentTypeMode"));
  switch_->setMinimumSize(theme::kMinTouch, theme::kMinTouch);  // a thumb-sized switch, though it has no text
  // Set before the signal is connected. The other way round, a checked start would call
  // setByCheckNo, and its redraw would use field_ before it exists.
  switch_->setChecked(byCheckNo_);
  connect(switch_, &QCheckBox::toggled, this, [this](bool on) { setByCheckNo(on); });
  field_ = new QLineEdit(bar.bar);
  field_->setObjectName(QStringLiteral("changePaymentTypeField"));
  // Only a hint for on-screen keyboards: letters can still be typed or pasted, so search tests the
  // text itself.
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  auto* find = new QToolButton(bar.bar);
  find->setObjectName(QStringLiteral("changePaymentTypeSearch"));
  icons::set(find, Icon::Search, theme::kIcon, palette::textOn(palette::primary()));
  find->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
  // Only the button searches; the field's own action key does not.
  connect(find, &QToolButton::clicked, this,
          [this] { ui::spawn(this, searchTapped(), "ChangePaymentType.search"); });
  bar.row->addWidget(switch_);
  bar.row->addWidget(field_, 1);
  bar.row->addWidget(find);
  column_->addWidget(bar.bar);
  redraw();
}

QString ChangePaymentType::searchText() const {
  return field_->text();
}
void ChangePaymentType::setSearchText(const QString& text) {
  field_->setText(text);
}

void ChangePaymentType::setByCheckNo(bool on) {
  byCheckNo_ = on;
  // Keeps the switch in step when the mode is set from code. setChecked then emits toggled and
  // this method runs once more, but by that time the switch matches and the nesting ends.
  if (switch_->isChecked() != on) switch_->setChecked(on);
  redraw();
}

QCoro::Task<> ChangePaymentType::searchTapped() {
  if (searchText().isEmpty()) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kEmptySearch), DialogIcon::Info, this);
    co_return;
  }
  co_await search();
}

QCoro::Task<> ChangePaymentType::search() {
  const std::string text = searchText().toStdString();
  std::int64_t number = 0;
  // The whole text must be one number that fits: "123" passes, "12a" stops at the a, " 12" fails
  // on the space, and too many digits give an out-of-range error. Those that fail end the search
  // without a message.
  auto res = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
    co_return;  // no whole number
  // One of the two numbers is filled in, chosen by the switch: 45 goes out as checkNo when it is
  // on and as checksID when it is off.
  ChangePaymentTypeSearchParameter p;
  (byCheckNo_ ? p.checkNo : p.checksID) = number;
  // Numbers the searches so that a late answer cannot replace a newer one. If search 2 starts
  // while search 1 is waiting, the answer to 1 finds serial_ at 2 and is dropped.
  const std::uint64_t serial = ++serial_;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/ChangePaymentType/search", this);
  if (serial != serial_) co_return;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    redraw();
    co_return;
  }
  // result_ is assigned after the answer was read completely, so an unreadable answer leaves the
  // check shown before in place.
  try {
    if (!r.result) throw std::runtime_error("no result");
    result_ = rec::read<ChangePaymentTypes>(*r.result);
  } catch (const std::exception& e) {
    qDebug().noquote() << "payment correction: search answer not readable:" << e.what();
  }
  redraw();
}

// Both parameters are taken by value, since they must survive the waits while result_ may be
// replaced by another search.
QCoro::Task<> ChangePaymentType::updatepaymenttype(PaymentTypes type, Payment payment) {
  ChangePaymentTypeParameter p;
  p.id = payment.id;
  p.checksID = result_.checks.id;
  p.paymentTypeID = type.paymentTypeID;
  p.checkNo = 0;
  p.bankID = type.bankID;
  p.creditCardID = type.creditCardID;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/ChangePaymentType/update", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // The list is fetched again instead of being changed in place. The search uses the field and the
  // switch as they stand now.
  co_await search();
}

QCoro::Task<std::optional<PaymentTypes>> ChangePaymentType::choosePaymentType() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(this, new ChoosePaymentType());
  // Leaving the chooser, or an answer of another kind, counts as no choice, and editPayment then
  // sends nothing.
  if (!v || !v->canConvert<PaymentTypes>()) co_return std::nullopt;
  co_return v->value<PaymentTypes>();
}

QCoro::Task<> ChangePaymentType::editPayment(int index) {
  // The index was fixed when the row was built, so it is tested against the list as it is now.
  if (index < 0 || index >= static_cast<int>(result_.payments.size())) co_return;
  // A copy, because a search may replace result_ while the chooser is open and a reference would
  // then dangle.
  const Payment payment = result_.payments[static_cast<std::size_t>(index)];
  std::optional<PaymentTypes> type = co_await choosePaymentType();
  if (!type) co_return;
  co_await updatepaymenttype(std::move(*type), payment);
}

void ChangePaymentType::redraw() {
  field_->setPlaceholderText(byCheckNo_ ? QStringLiteral("Adisyon No") : QStringLiteral("Sipariş No"));
  // The hint's icon: numbers for the check number, a chart for the order number.
  if (fieldIcon_) field_->removeAction(fieldIcon_);
  // addAction puts a further icon into the field, so without the removal above they would pile up
  // with each redraw.
  fieldIcon_ = field_->addAction(
      icons::icon(byCheckNo_ ? Icon::Numbers : Icon::BarChart, theme::kIcon, palette::kTextSecondary),
      QLineEdit::LeadingPosition);
  if (body_) {
    // The old body goes through deleteLater, as a redraw may come from work started by a button
    // inside it. It is hidden at once because the deletion waits for the event loop.
    column_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  // An id of 0 means no check is loaded, either before the first search or after an answer without
  // one.
  if (result_.checks.id == 0) {
    auto* help = new QLabel(QString::fromUtf8(kHelp));
    help->setObjectName(QStringLiteral("changePaymentTypeHelp"));
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignCenter);
    help->setTextFormat(Qt::PlainText);
    body_ = help;
    column_->addWidget(body_, 1);
    return;
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("changePaymentTypeBody"));
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* col = new QVBoxLayout(inner);
  // The check.
  auto* checkCard = new QFrame;
  checkCard->setObjectName(QStringLiteral("changePaymentTypeCheck"));
  checkCard->setFrameShape(QFrame::StyledPanel);
  auto* checkRows = new QVBoxLayout(checkCard);
  const ChecksVendor& c = result_.checks;
  // The fifth line depends on this: a restaurant order shows its table, other orders show the
  // channel they came through.
  const bool restaurant = c.vendorType == VendorType::Restaurant;
  const std::pair<QString, QString> lines[] = {
      {QStringLiteral("Sipariş Tipi"), qs(c.vendorTypeName)},
      {QStringLiteral("Sipariş No"), QString::number(c.id)},
      {QStringLiteral("Adisyon No"), QString::number(c.checkNo)},
      {QStringLiteral("Sipariş Tarihi"), qs(DateToString(c.createDate))},
      {restaurant ? QStringLiteral("Masa") : QStringLiteral("Mağaza Kanalı"),
       qs(restaurant ? c.tableName : c.vendorName)},
      {QStringLiteral("Kurye"), qs(c.vendorDeliveryUserName)},
      {QStringLiteral("Tutar"), qs(ordertext::fixed2(c.amount))},
  };
  int n = 0;
  for (const auto& [label, value] : lines) {
    // Puts a rule before each line but the first. n is already one ahead afterwards, so n - 1
    // numbers the values from 0 to 6.
    if (n++) checkRows->addWidget(rule());
    auto* row = new QHBoxLayout;
    auto* l = new QLabel(label);
    auto* v = new QLabel(value);
    v->setObjectName(QStringLiteral("checkValue_%1").arg(n - 1));
    // The values come from the back office; as plain text, one that looks like HTML is shown as
    // written instead of being formatted by QLabel.
    v->setTextFormat(Qt::PlainText);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(l);
    row->addWidget(v, 1);
    checkRows->addLayout(row);
  }
  col->addWidget(checkCard);
  // The payments.
  auto* paymentsCard = new QFrame;
  paymentsCard->setObjectName(QStringLiteral("changePaymentTypePayments"));
  paymentsCard->setFrameShape(QFrame::StyledPanel);
  auto* paymentRows = new QVBoxLayout(paymentsCard);
  getpayments(paymentRows);
  col->addWidget(paymentsCard);
  col->addStretch(1);
  scroll->setWidget(inner);
  body_ = scroll;
  column_->addWidget(body_, 1);
}

void ChangePaymentType::getpayments(QVBoxLayout* card) {
  for (int i = 0; i < static_cast<int>(result_.payments.size()); ++i) {
    const Payment& p = result_.payments[static_cast<std::size_t>(i)];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("correctionPayment_%1").arg(i));
    auto* h = new QHBoxLayout(row);
    auto* name = new QLabel(qs(p.paymentTypeName));
    name->setObjectName(QStringLiteral("correctionPaymentType"));
    name->setTextFormat(Qt::PlainText);
    auto* amount = new QLabel(qs(money::text(p.amount)));
    amount->setObjectName(QStringLiteral("correctionPaymentAmount"));
    auto* edit = new QToolButton;
    edit->setObjectName(QStringLiteral("correctionPaymentEdit_%1").arg(i));
    icons::set(edit, Icon::Edit, theme::kIcon, palette::kBlue);
    edit->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
    // The button remembers the row's index, not the payment. That fits because search redraws the
    // rows after it has replaced result_.
    connect(edit, &QToolButton::clicked, this,
            [this, i] { ui::spawn(this, editPayment(i), "ChangePaymentType.edit"); });
    h->addWidget(name, 1);
    h->addWidget(amount);
    h->addWidget(edit);
    card->addWidget(row);
    card->addWidget(rule());
  }
}
