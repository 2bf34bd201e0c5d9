/*
 * Asks for a new price for one order line and posts it. confirm() reads the typed text, rounds it
 * and turns away anything not above 0, then sends the price with the note, the table and the sale.
 * A refusal shows a message and leaves the dialog open; an accepted price closes it and reloads
 * the page.
 */
#include "Pages/order/PriceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/order/LineActions.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Sheets.h"
#include "ui/Spawn.h"

namespace orderpage {

PriceDialog::PriceDialog(OrderContext page, OrdersItem line)
    : page_(std::move(page)), line_(std::move(line)) {
  setObjectName(QStringLiteral("priceDialog"));
  setKind(Kind::Dialog);
  setBarrierDismissible(true);
  setAttribute(Qt::WA_StyledBackground);
  // Qt style sheets write the :: of a namespaced class as two dashes, because colons have their
  // own meaning there; a renamed namespace or class needs this string changed too.
  setStyleSheet(sheet::surface(QStringLiteral("orderpage--PriceDialog")));
  // At least half the page each way: a page of 1024 by 600 gives 512 by 300.
  if (page_.owner) setMinimumSize(page_.owner->width() / 2, page_.owner->height() / 2);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(AppLocalizations::of(QStringLiteral("fiyat_degistir")) + QStringLiteral("\n") +
                               QString::fromStdString(line_.name),
                           this);
  title->setObjectName(QStringLiteral("priceTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(sheet::boldSize(fontB.size + 2));
  column->addWidget(title);
  note_ = new QLineEdit(this);
  note_->setObjectName(QStringLiteral("priceNote"));
  note_->setPlaceholderText(AppLocalizations::of(QStringLiteral("notunuz")));
  column->addWidget(note_);
  price_ = new QLineEdit(this);
  price_->setObjectName(QStringLiteral("priceText"));
  price_->setPlaceholderText(AppLocalizations::of(QStringLiteral("fiyat")));
  price_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  price_->setStyleSheet(sheet::fontSize(fontB.size + 8));
  column->addWidget(price_);
  column->addStretch(1);
  auto* row = new QHBoxLayout();
  auto* close = new QPushButton(AppLocalizations::of(QStringLiteral("kapat")), this);
  close->setObjectName(QStringLiteral("priceClose"));
  ok_ = new QPushButton(AppLocalizations::of(QStringLiteral("tamam")), this);
  ok_->setObjectName(QStringLiteral("priceOk"));
  connect(close, &QPushButton::clicked, this, [this] { finish(false); });
  connect(ok_, &QPushButton::clicked, this, [this] { ui::spawn(this, confirm(), "PriceDialog.confirm"); });
  row->addWidget(close);
  row->addWidget(ok_);
  column->addLayout(row);
}

void PriceDialog::afterFirstFrame() {
  price_->setFocus();
}

QCoro::Task<> PriceDialog::confirm() {
  // The owner is tested because tableInfo and checks, read further down, point into the page.
  if (sending_ || !page_.owner) co_return;
  std::string text = price_->text().toStdString();
  std::optional<double> price = readTypedPrice(text);
  price_->setText(QString::fromStdString(text));
  // A price is money above 0, to the cent.
  if (price && *price > 0) price = money::roundMoney(*price);
  // Tested after rounding: a typed 0.004 is above 0 but rounds to 0.00, and is turned away here.
  // Unreadable text arrives as an empty optional and ends the same way.
  if (!price || *price <= 0) {
    co_await alert(AppLocalizations::of(QStringLiteral("dalvoth_pos")),
                   AppLocalizations::of(QStringLiteral("fiyati_dogru_gir")), this);
    co_return;
  }
  // Flag and disabled button keep a second confirm() from posting the price twice; both are lifted
  // before the answer is judged, so a refused price can be corrected and sent again.
  sending_ = true;
  ok_->setEnabled(false);
  const OrderItemActions body = OrderItemActions::priceUpdate(line_.id, *price, page_.tableInfo->tableId,
                                                              page_.checks->id, note_->text().toStdString());
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/UpdatePrice", this);
  sending_ = false;
  ok_->setEnabled(true);
  if (accepted(r)) {
    // The dialog closes with its page: the page is open here.
    const std::function<QCoro::Task<>()> reload = page_.reload;
    // Closing may end the dialog's life and page_ with it, which is why reload was copied first
    // and no member is used from here on.
    finish(true);
    co_await reload();
    co_return;
  }
  // The back office's message as it came.
  co_await alert(AppLocalizations::of(QStringLiteral("dalvoth_pos")), refusalText(r, false), this);
}

}  // namespace orderpage
