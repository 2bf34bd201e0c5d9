/*
 * Shows one customer record as label and value rows followed by its addresses. The card is built
 * twice by the same method: from the empty customer_ in the constructor, so that the labels stand
 * at once, and again when FillCustomer() has read the answer after the first frame. customer_ is
 * the only source of what is drawn, so any change to it needs a buildContext() call to become
 * visible.
 */
#include "Pages/customers/CustomerInfo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/AppHelpers.h"
#include "localization/AppLocalizations.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {
constexpr const char* kPath = "/api/Customer/getcustomer";
}  // namespace

CustomerInfoState::CustomerInfoState(GetCustomerParameter parameter) : parameter_(parameter) {
  setObjectName(QStringLiteral("customerInfo"));
  const scrolled::Frame frame = scrolled::barOverBody(this, QStringLiteral("customerInfoBar"), QString());
  body_ = frame.body;
  body_->setObjectName(QStringLiteral("customerInfoBody"));
  body_->setStyleSheet(QStringLiteral("QWidget#customerInfoBody { background:white; }"));
  rows_ = frame.rows;
  rows_->setContentsMargins(12, 8, 12, 8);
  buildContext();
}

void CustomerInfoState::afterFirstFrame() {
  ui::spawn(this, FillCustomer(), "CustomerInfo.FillCustomer");
}

// Three checks come before the redraw, in this order: a refused request, an answer without a
// result, and a result that can't be read. Each ends the load and leaves the card as it was drawn.
QCoro::Task<> CustomerInfoState::FillCustomer() {
  const RestApi::Body body = parameter_.toJson();
  const std::string path = kPath;
  ApiResult r = co_await RestApi().post(body, path, this);
  if (co_await answer::refused(r, this, DialogIcon::Info)) co_return;
  if (!r.result) co_return;
  // The assignment happens only after rec::read has returned, so an exception while reading leaves
  // the former record whole.
  if (!co_await answer::read(this, [&] { customer_ = rec::read<Customers>(*r.result); })) co_return;
  buildContext();
}

// Rebuilds everything from customer_, clearing the old rows first so that a second call doesn't
// append a second card.
void CustomerInfoState::buildContext() {
  ui::clearLayout(rows_, ui::Old::Hidden);
  auto divider = [this] {
    auto* line = new QFrame(body_);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1;").arg(palette::css(palette::kDivider)));
    rows_->addWidget(line);
  };
  // `key` serves both as the translation key of the label and as the end of the widget names:
  // "gsm" gives "customerInfoLabel_gsm" and "customerInfo_gsm". Changing a key therefore renames
  // the widgets too. `phone` chooses between a button and a plain label for the value.
  struct Row {
    const char* key;
    std::string value;
    bool phone;
  };
  const Row rows[] = {
      {"ad", customer_.name, false},
      {"soyad", customer_.surname, false},
      {"gsm", customer_.gsm, true},
      {"ev_telefonu", customer_.phone, true},
      {"firma_unvani", customer_.title, false},
      {"vergi_dairesi", customer_.taxOffice, false},
      {"vergi_no", customer_.taxNumber, false},
  };
  bool first = true;
  for (const Row& r : rows) {
    // The line goes before each row but the first, so seven rows get six lines and none follows
    // the last.
    if (!first) divider();
    first = false;
    auto* row = new QWidget(body_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(AppLocalizations::of(r.key), row);
    label->setObjectName(QStringLiteral("customerInfoLabel_%1").arg(QLatin1String(r.key)));
    label->setTextFormat(Qt::PlainText);
    h->addWidget(label, 1);
    const QString value = QString::fromStdString(r.value);
    const QString name = QStringLiteral("customerInfo_%1").arg(QLatin1String(r.key));
    if (r.phone) {
      auto* b = new QPushButton(value, row);
      b->setObjectName(name);
      b->setFlat(true);
      b->setStyleSheet(
          QStringLiteral("QPushButton { color:%1; text-align:right; }").arg(palette::css(palette::kBlue)));
      // The handler needs its own copy of the number, since `rows` is gone when this method
      // returns and the click comes later.
      const std::string number = r.value;
      connect(b, &QPushButton::clicked, this, [number] { Utulity::makingPhoneCall(number); });
      h->addWidget(b, 0, Qt::AlignRight);
    } else {
      auto* v = new QLabel(value, row);
      v->setObjectName(name);
      // Plain text keeps Qt from treating a value that looks like markup as rich text.
      v->setTextFormat(Qt::PlainText);
      v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      v->setWordWrap(true);
      h->addWidget(v, 1);
    }
    rows_->addWidget(row);
  }
  // A customer without addresses gets no heading at all. In this part the line stands between the
  // heading and its address, not between blocks.
  for (std::size_t i = 0; i < customer_.customerAddress.size(); ++i) {
    const int index = static_cast<int>(i);
    auto* heading = new QLabel(AppLocalizations::of("adres"), body_);
    heading->setObjectName(QStringLiteral("customerInfoAddressHeading_%1").arg(index));
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    rows_->addWidget(heading);
    divider();
    auto* text = new QLabel(QString::fromStdString(customer_.customerAddress[i].address), body_);
    text->setObjectName(QStringLiteral("customerInfoAddress_%1").arg(index));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    rows_->addWidget(text);
  }
  // The stretch takes up spare height, so a short card stays at the top instead of spreading its
  // rows.
  rows_->addStretch(1);
}
