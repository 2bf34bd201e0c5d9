/*
 * Builds the payment page and takes one payment from tap to recorded amount. The constructor lays
 * out the note, the amount and the list; once the first frame is up the payment types are fetched
 * and the list is rebuilt from them. A tap on a type without sub-types runs Pay, which checks the
 * amount and asks, then Payment, which posts, then Success, which reports the answer and closes
 * the page. busy_ is set from the question until the answer has been handled, so a second tap
 * starts nothing.
 */
#include "Pages/reports/BalanceReportDetailPay.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/BalanceFigures.h"
#include "Data/RestApi.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "Utulity/ColorHex.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// The three arguments fill %1, %2 and %3 in that order, and %1 is used by both rules: a disabled
// button keeps its background and only its text turns light grey. A medium font size of 12 gives
// 27pt here.
QString buttonCss(const QColor& background) {
  return QStringLiteral(
             "QPushButton { background-color: %1; color: %3; border: none; border-radius: 6px; "
             "padding: 12px; font-size: %2pt; }"
             "QPushButton:disabled { background-color: %1; color: #DDDDDD; }")
      .arg(background.name(QColor::HexRgb))
      .arg(session().fontSizeMedium() + 15)
      .arg(palette::css(palette::textOn(background)));
}

// Gives `b` the page's button look on `background`, never lower than its
// large text and padding (a short window scrolls the list instead).
void styleButton(QPushButton* b, const QColor& background) {
  b->setStyleSheet(buttonCss(background));
  // Applies the sheet now, so that b->font() below is the sheet's large font; without it the
  // metrics could measure the font from before the sheet. The button's text must be set before
  // this function is called, because its width is measured too.
  b->ensurePolished();
  const QFontMetrics metrics(b->font());
  constexpr int kPadding = 2 * 12 + 4;  // the sheet's padding on both sides, and a little air
  // kPadding is 28, so a text 100 pixels wide gets a button at least 128 wide, or wider if the
  // size hint asks for more.
  b->setMinimumSize(std::max(b->sizeHint().width(), metrics.horizontalAdvance(b->text()) + kPadding),
                    std::max(b->sizeHint().height(), metrics.height() + kPadding));
}

}  // namespace

BalanceReportDetailPayState::BalanceReportDetailPayState(std::int64_t customerId, QString title,
                                                         double balance)
    : customerId_(customerId), title_(std::move(title)) {
  setObjectName(QStringLiteral("balancePayPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("balancePayBar"), title_);
  bar->title()->setAlignment(Qt::AlignCenter);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* contentColumn = new QVBoxLayout(content);
  auto* fields = new QHBoxLayout();
  note_ = new QLineEdit(content);
  note_->setObjectName(QStringLiteral("balancePayNote"));
  note_->setPlaceholderText(QStringLiteral("Ödeme Notunuz"));
  note_->setToolTip(QStringLiteral("Ödeme Notunuz"));
  fields->addWidget(note_, 8);
  amount_ = new QLineEdit(content);
  amount_->setObjectName(QStringLiteral("balancePayAmount"));
  amount_->setPlaceholderText(QStringLiteral("Tutar"));
  amount_->setToolTip(QStringLiteral("Tutar"));
  // The balance is not kept: it only fills the field, and a payment reads whatever the field holds
  // when a type is tapped.
  amount_->setText(qs(balance::initialAmountText(balance)));
  fields->addWidget(amount_, 4);
  // Clears the amount: the icon set's cross, as large as the field's row.
  auto* clear = new QPushButton(content);
  clear->setObjectName(QStringLiteral("balancePayClear"));
  clear->setAccessibleName(QStringLiteral("X"));
  styleButton(clear, palette::kRed);
  icons::set(clear, Icon::Close, 32, palette::textOn(palette::kRed));
  connect(clear, &QPushButton::clicked, amount_, &QLineEdit::clear);
  fields->addWidget(clear, 1);
  contentColumn->addLayout(fields);
  list_ = new QWidget(content);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  // A handful of buttons: all made at once (no scroll area given).
  rows_ = std::make_unique<ui::list::KeyedRows<PayRow>>(
      listLayout_, nullptr,
      ui::list::Delegate<PayRow>{[this](const PayRow& r, QWidget* parent) { return makeRow(r, parent); },
                                 nullptr});
  contentColumn->addWidget(list_);
  contentColumn->addStretch(1);
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  // Needs rows_ and its layout, so it comes last. types_ is still empty, so until the answer
  // arrives the list shows the drawer's button and the note that there are no types.
  getPaymentType();
}

QString BalanceReportDetailPayState::amountText() const {
  return amount_->text();
}

void BalanceReportDetailPayState::afterFirstFrame() {
  ui::spawn(this, GetPaymentType(), "BalanceReportDetailPay.types");
}

QCoro::Task<> BalanceReportDetailPayState::GetPaymentType() {
  ApiResult r = co_await RestApi().get("/api/payment/payment_types", this);
  // The message is kept and shown at the end, because co_await is not allowed inside a catch block
  // and the list should be rebuilt before the dialog waits for the user.
  QString failure;
  if (!r.ok()) {
    failure = qs(r.firstMessage());
  } else if (r.result && *r.result != "null") {
    try {
      // If reading throws, the assignment is not reached and types_ stays as it was. A missing or
      // "null" result is no failure either: the list is just rebuilt from what types_ holds.
      types_ = r.result.readList<PaymentTypes>();
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  getPaymentType();
  if (!failure.isEmpty()) co_await Dialogs::messageDialog(failure, DialogIcon::Warning, this);
}

// Differs from GetPaymentType by its first letter only: that one fetches, this one rebuilds the
// rows and buttons_ from types_.
void BalanceReportDetailPayState::getPaymentType() {
  std::vector<PaymentTypes> shown;
  // Flattens one level of sub-types. Sub-types are listed even when their parent gets no button:
  // with A plain and B holding B1 and B2, the order is A, B, B1, B2, or A, B1, B2 if B has no
  // button of its own.
  for (const PaymentTypes& t : types_) {
    if (balance::hasOwnButton(t)) shown.push_back(t);
    for (const PaymentTypes& sub : t.subPaymentTypes) shown.push_back(sub);
  }
  std::vector<ui::list::Row<PayRow>> rows;
  rows.reserve(shown.size() + 2);
  // The place is part of the key, so a type listed twice still has two different keys, such as
  // type:0:5 and type:3:5.
  for (std::size_t i = 0; i < shown.size(); ++i)
    rows.push_back({QStringLiteral("type:%1:%2").arg(i).arg(shown[i].paymentTypeID),
                    PayRow{PayRow::Kind::Type, shown[i], i}});
  // The drawer's button is made anew when the types change (the one made
  // before the page was shown would keep its first size: clipped at 1024x600).
  rows.push_back({QStringLiteral("drawer"), PayRow{PayRow::Kind::Drawer, {}, shown.size()}});
  if (shown.empty()) rows.push_back({QStringLiteral("none"), PayRow{PayRow::Kind::None, {}, 0}});
  rows_->setRows(std::move(rows));
  // Must follow setRows, since it takes the widgets from the new rows. The type rows come first,
  // so row i belongs to shown[i], and the cast holds because makeRow returns a QPushButton for
  // every Type row.
  buttons_.clear();
  for (std::size_t i = 0; i < shown.size(); ++i)
    buttons_.push_back(
        {static_cast<QPushButton*>(rows_->rowAt(i)), shown[i], shown[i].subPaymentTypes.empty()});
}

QWidget* BalanceReportDetailPayState::makeRow(const PayRow& r, QWidget* parent) {
  switch (r.kind) {
    case PayRow::Kind::Type: {
      auto* b = new QPushButton(qs(r.type.paymentTypeName), parent);
      b->setObjectName(QStringLiteral("balancePayType_%1").arg(r.index));
      styleButton(b, toQColor(ColorHex::getColorFromHex(r.type.color)));
      // A button made while a payment is running starts disabled like the others.
      b->setEnabled(!busy_);
      // The type is read when tapped, from the place the button shows.
      const std::size_t index = r.index;
      // A type with sub-types gets no click handler; this is the same test that sets payable in
      // buttons_.
      if (r.type.subPaymentTypes.empty())
        connect(b, &QPushButton::clicked, this, [this, index] {
          // buttons_ is refilled on each rebuild and may have become shorter than this button's
          // place.
          if (index >= buttons_.size()) return;
          ui::spawn(this, Pay(buttons_[index].type), "BalanceReportDetailPay.pay");
        });
      return b;
    }
    case PayRow::Kind::Drawer: {
      auto* drawer = new QPushButton(l10n::text("cekmece_ac"), parent);
      drawer->setObjectName(QStringLiteral("balancePayDrawer"));
      styleButton(drawer, palette::kRed);
      return drawer;
    }
    case PayRow::Kind::None:
      break;
  }
  auto* none = new QLabel(QStringLiteral("Ödeme Secenekleri Yok"), parent);
  none->setObjectName(QStringLiteral("balancePayNoTypes"));
  none->setAlignment(Qt::AlignCenter);
  return none;
}

void BalanceReportDetailPayState::setBusy(bool busy) {
  busy_ = busy;
  for (const Button& b : buttons_) b.button->setEnabled(!busy);
}

// The type is taken by value: the coroutine waits on dialogs and the network, and a reference into
// buttons_ would dangle if the list were rebuilt meanwhile.
QCoro::Task<> BalanceReportDetailPayState::Pay(PaymentTypes type) {
  if (busy_) co_return;
  const QString typed = amount_->text();
  // An empty field and the exact text "0.0" are refused as zero without parsing; any other text is
  // judged by readPaymentAmount.
  const balance::PaymentAmount amount = typed.isEmpty() || typed == QLatin1String("0.0")
                                            ? balance::PaymentAmount{balance::PaymentAmount::Refusal::Zero, 0}
                                            : balance::readPaymentAmount(typed.toStdString());
  if (!amount.ok()) {
    co_await Dialogs::messageDialog(l10n::text(balance::refusalKey(amount.refusal)), DialogIcon::Warning,
                                    this);
    co_return;
  }
  // The question shows the amount that will be posted (read and rounded to
  // the cent, two decimals), never the text as typed; the type's name in
  // capitals by the user's language.
  const QString question = displayUpper(qs(type.paymentTypeName)) + QStringLiteral(" - ") +
                           qs(balance::amountText(amount.amount)) + QStringLiteral(" - ") +
                           l10n::text("olarak_kaydedilecek");
  // Set before the question is awaited, so that a tap while it is open returns at the check above.
  setBusy(true);
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes) {
    setBusy(false);
    back();
    co_return;
  }
  // Passes on the confirmed amount instead of reading the field again, so what is posted is what
  // the question showed.
  co_await Payment(std::move(type), amount.amount);
  // After a failed post the page is still open, and the buttons must work again for another try.
  setBusy(false);
}

QCoro::Task<> BalanceReportDetailPayState::Payment(PaymentTypes type, double amount) {
  const PaymentParameter p = balance::paymentOnAccount(customerId_, type, amount, note_->text().toStdString(),
                                                       session().user().user.companyID);
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/Cashier/forbalancepay", this);
  co_await Success(std::move(r), amount);
}

// Handles both outcomes. A failure shows the server's message and leaves the page open with its
// fields as they were; only a good answer reaches finish, so the opener gets no amount for a
// payment that failed.
QCoro::Task<> BalanceReportDetailPayState::Success(ApiResult r, double amount) {
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  co_await Dialogs::messageDialog(l10n::text("odemeniz_kaydedilmistir"), DialogIcon::Success, this);
  finish(amount);
}
