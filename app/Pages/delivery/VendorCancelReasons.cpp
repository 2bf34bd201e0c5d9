#include "Pages/delivery/VendorCancelReasons.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/PackageStyle.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

VendorCancelReasons::VendorCancelReasons(ChecksVendor order,
                                         std::vector<couriers::VendorOrderCancelCategory> categories)
    : order_(std::move(order)), categories_(std::move(categories)) {
  setObjectName(QStringLiteral("cancelReasons"));
  setKind(Kind::Dialog);
  setBarrierDismissible(true);
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(packageStyle::dialogBackground(objectName()));
  auto* column = new QVBoxLayout(this);
  auto* bar = new AppBar(this, QStringLiteral("cancelReasonsBar"), AppLocalizations::of("siparis_iptali"));
  bar->back()->hide();
  column->addWidget(bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* cards = new QWidget;
  auto* list = new QVBoxLayout(cards);
  for (const auto& category : categories_) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("reasonCard_%1").arg(category.id));
    card->setStyleSheet(packageStyle::reasonCard(card->objectName()));
    auto* c = new QVBoxLayout(card);
    auto* title = new QLabel(QString::fromStdString(category.name), card);
    title->setTextFormat(Qt::PlainText);
    title->setFont(packageStyle::reasonTitleFont());
    c->addWidget(title);
    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    c->addWidget(line);
    for (std::size_t i = 0; i < category.vendorOrderCancelReasons.size(); ++i) {
      const auto& reason = category.vendorOrderCancelReasons[i];
      auto* b = new QPushButton(QString::fromStdString(reason.name), card);
      b->setObjectName(QStringLiteral("reason_%1").arg(reason.id));
      icons::set(b, Icon::Check, packageStyle::kSmallIcon, packageStyle::kText);
      b->setStyleSheet(packageStyle::reasonRow());
      b->setMinimumHeight(packageStyle::kTouch);
      connect(b, &QPushButton::clicked, this, [this, category, reason] {
        ui::spawn(this, choose(category, reason), "VendorCancelReasons.choose");
      });
      c->addWidget(b);
      if (i + 1 < category.vendorOrderCancelReasons.size()) {
        auto* d = new QFrame(card);
        d->setFrameShape(QFrame::HLine);
        c->addWidget(d);
      }
    }
    list->addWidget(card);
  }
  list->addStretch(1);
  scroll->setWidget(cards);
  column->addWidget(scroll, 1);
}

QSize VendorCancelReasons::sizeHint() const {
  // 70 % of the window each way.
  if (const QWidget* w = window(); w && w != this) return {w->width() * 7 / 10, w->height() * 7 / 10};
  return Page::sizeHint();
}

QCoro::Task<> VendorCancelReasons::choose(couriers::VendorOrderCancelCategory category,
                                          couriers::VendorOrderCancelReasons reason) {
  if (busy_) co_return;  // one cancellation at a time
  const bool yes = co_await Dialogs::YesNoDialog(AppLocalizations::of("iptal_edilecek"), this);
  if (!yes) co_return;
  if (order_.id == 0) {
    co_await Dialogs::messageDialog(AppLocalizations::of("kullanici_seciniz"), DialogIcon::Info, this);
    co_return;
  }
  busy_ = true;
  const SetOrderStatusParameter body =
      SetOrderStatusParameter::cancelled(order_.id, category.name, reason.name, reason.vendorCancelID);
  ApiResult r =
      co_await RestApi().post(body.toJson(session().user().user), "/api/Carrier/setorderstatus", this);
  busy_ = false;
  if (!r.ok()) {
    // The dialog stays for another choice.
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  co_await Dialogs::messageDialog(AppLocalizations::of("siparis_iptal_edildi"), DialogIcon::Info, this);
  finish(true);
}
