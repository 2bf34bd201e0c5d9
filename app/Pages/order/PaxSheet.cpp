/*
 * Shows and changes the guest counts of the Order page in a bottom sheet. The buttons write to the
 * page's own integers through the pointers in the context and redraw() reads them back, so a tap
 * takes effect in the page at once and the sheet keeps no second copy. confirm() goes straight to
 * order entry while the sale id is 0; otherwise it posts the counts, closes and has the page
 * reload.
 */
#include "Pages/order/PaxSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {

QPushButton* squareButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFixedSize(48, 48);
  b->setStyleSheet(sheet::filled(sheet::kBlue500, palette::textOn(sheet::kBlue500), 20));
  return b;
}

}  // namespace

PaxSheet::PaxSheet(orderpage::OrderContext page, bool newOrderAfter)
    : page_(std::move(page)), newOrderAfter_(newOrderAfter) {
  setObjectName(QStringLiteral("paxSheet"));
  setKind(Kind::Dialog);
  setBarrierDismissible(true);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(sheet::bottomSheet(QStringLiteral("PaxSheet"), 25));
  // A bottom sheet: the window's full width at its bottom edge, 0.4 of the
  // window's height (of the window, not of the screen, which may be larger).
  setBottomSheet(0.4);

  auto* column = new QVBoxLayout(this);
  // Builds one row and returns its two buttons. count is a reference to the pointer, so the call
  // itself fills adult_ or child_; the prefix names the parts, as in paxAdult, paxAdultMinus and
  // paxAdultPlus.
  const auto line = [&](Icon icon, const QString& key, const QString& prefix, QLabel*& count) {
    auto* row = new QHBoxLayout();
    auto* i = new QLabel(this);
    icons::set(i, icon, 40, palette::kText);
    i->setObjectName(prefix + QStringLiteral("Icon"));
    auto* t = new QLabel(AppLocalizations::of(key), this);
    auto* minus = squareButton(QStringLiteral("−"), prefix + QStringLiteral("Minus"), this);
    count = new QLabel(this);
    count->setObjectName(prefix);
    count->setAlignment(Qt::AlignCenter);
    count->setMinimumWidth(60);
    count->setStyleSheet(sheet::fontSize(28));
    auto* plus = squareButton(QStringLiteral("+"), prefix + QStringLiteral("Plus"), this);
    row->addStretch(1);
    row->addWidget(i);
    row->addWidget(t);
    row->addWidget(minus);
    row->addWidget(count);
    row->addWidget(plus);
    row->addStretch(1);
    column->addLayout(row);
    return std::make_pair(minus, plus);
  };
  auto [aMinus, aPlus] = line(Icon::Person, QStringLiteral("yetiskin"), QStringLiteral("paxAdult"), adult_);
  auto [cMinus, cPlus] = line(Icon::Child, QStringLiteral("cocuk"), QStringLiteral("paxChild"), child_);
  connect(aMinus, &QPushButton::clicked, this, [this] { adultMinus(); });
  connect(aPlus, &QPushButton::clicked, this, [this] { adultPlus(); });
  connect(cMinus, &QPushButton::clicked, this, [this] { childMinus(); });
  connect(cPlus, &QPushButton::clicked, this, [this] { childPlus(); });

  auto* buttons = new QHBoxLayout();
  auto* cancelButton = Dialogs::button(AppLocalizations::of(QStringLiteral("iptal")),
                                       Dialogs::ButtonKind::Cancel, QStringLiteral("paxCancel"));
  ok_ = Dialogs::button(AppLocalizations::of(QStringLiteral("tamam")), Dialogs::ButtonKind::Confirm,
                        QStringLiteral("paxOk"));
  connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
  connect(ok_, &QPushButton::clicked, this, [this] { ui::spawn(this, confirm(), "PaxSheet.confirm"); });
  buttons->addWidget(cancelButton, 1);
  buttons->addWidget(ok_, 1);
  column->addLayout(buttons);
  // The count labels are created empty, so this comes after both rows exist; without a page they
  // stay empty.
  redraw();
}

// owner turns null by itself when the page is destroyed, the raw count pointers do not, so testing
// those alone would miss a page that is gone.
bool PaxSheet::hasPage() const {
  // The counts point into the page: read only while it is there.
  return page_.owner && page_.adultQuantity && page_.childQuantity;
}

void PaxSheet::redraw() {
  if (!hasPage()) return;
  adult_->setText(QString::number(*page_.adultQuantity));
  child_->setText(QString::number(*page_.childQuantity));
}

void PaxSheet::adultMinus() {
  // The count stops at 0: from 1 the first tap gives 0 and the next changes nothing.
  if (hasPage() && *page_.adultQuantity > 0) --*page_.adultQuantity;
  redraw();
}
void PaxSheet::adultPlus() {
  if (hasPage()) ++*page_.adultQuantity;
  redraw();
}
void PaxSheet::childMinus() {
  if (hasPage() && *page_.childQuantity > 0) --*page_.childQuantity;
  redraw();
}
void PaxSheet::childPlus() {
  if (hasPage()) ++*page_.childQuantity;
  redraw();
}

void PaxSheet::cancel() {
  // Both values are copied before back(), since closing may end the sheet's life and its members
  // with it.
  const orderpage::OrderContext page = page_;
  const bool leave = newOrderAfter_;
  back();
  if (leave && page.owner && page.leave) page.leave();
}

QCoro::Task<> PaxSheet::confirm() {
  // A second call while a post is out does nothing. checksId is tested here as well because
  // hasPage() covers only the counts.
  if (sending_ || !hasPage() || !page_.checksId) co_return;
  // The sheet closes with its page: the page is open after each of its waits.
  const orderpage::OrderContext page = page_;
  // Copied like the context, because the steps after finish() must not rely on the sheet's
  // members.
  const bool after = newOrderAfter_;
  if (*page.checksId == 0) {
    // No sale yet: the counts travel with the first order.
    finish(true);
    if (page.orderEntry) co_await page.orderEntry();
    co_return;
  }
  // Set before the wait: the disabled button stops taps, the flag also stops direct calls to this
  // public method.
  sending_ = true;
  ok_->setEnabled(false);
  UpdateOrderPaxQuantityParameter body;
  body.checksID = *page.checksId;
  body.adultQuantity = *page.adultQuantity;
  body.childQuantity = *page.childQuantity;
  ApiResult r =
      co_await RestApi().post(body.toJson(session().user().user), "/api/order/UpdateOrderPaxQuantity", this);
  // Lifted before the answer is looked at, so that after a refusal the user can try again in the
  // same sheet.
  sending_ = false;
  ok_->setEnabled(true);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // The order matters: the sheet closes, the sale is reloaded, and only then does order entry
  // open, on top of the fresh values.
  finish(true);
  if (page.reload) co_await page.reload();
  if (after && page.orderEntry) co_await page.orderEntry();
}
