#include "Pages/order/ChangeOrderType.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace PopUp {

namespace {

QPushButton* typeButton(const QString& name, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setMinimumHeight(56);
  b->setStyleSheet(
      QStringLiteral("QPushButton { background: #BF360C; color: white; font-size: %1pt; border: none; }"
                     "QPushButton:disabled { background: #FFAB91; }")
          .arg(fontB.size + 15));
  return b;
}

}  // namespace

ChangeOrderType::ChangeOrderType(changeordertypeParameter parameter) : parameter_(parameter) {
  setObjectName(QStringLiteral("changeOrderTypePage"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const TitleBar bar = makeTitleBar(
      this, QStringLiteral("changeOrderTypeTitleBar"), QStringLiteral("changeOrderTypeBack"),
      QStringLiteral("changeOrderTypeTitle"), AppLocalizations::of(QStringLiteral("paket_tipini_degistir")));
  connect(bar.back, &QToolButton::clicked, this, [this] {
    if (!sending_) back();
  });
  column->addWidget(bar.bar);
  column_ = new QWidget(this);
  auto* buttons = new QVBoxLayout(column_);
  takeAway_ = typeButton(QStringLiteral("changeOrderTypeTakeAway"), column_);
  package_ = typeButton(QStringLiteral("changeOrderTypePackage"), column_);
  connect(takeAway_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, choose(2), "ChangeOrderType.choose"); });
  connect(package_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, choose(4), "ChangeOrderType.choose"); });
  buttons->addWidget(takeAway_);
  buttons->addWidget(package_);
  buttons->addStretch(1);
  column->addWidget(column_, 1);
  redraw();
}

void ChangeOrderType::redraw() {
  // The current kind carries the icon set's check mark.
  const auto mark = [](QPushButton* b, bool on) {
    b->setIcon(on ? icons::icon(Icon::Check, theme::kIcon, Qt::white) : QIcon());
    b->setIconSize(QSize(theme::kIcon, theme::kIcon));
  };
  takeAway_->setText(QString::fromUtf8(kTakeAwayText));
  package_->setText(QString::fromUtf8(kPackageText));
  mark(takeAway_, parameter_.vendorType == 2);
  mark(package_, parameter_.vendorType == 4);
  takeAway_->setEnabled(!sending_);
  package_->setEnabled(!sending_);
}

void ChangeOrderType::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const bool landscape = width() > height();
  session().setIsLandscapeScreen(landscape);
  const int side = landscape ? std::max(0, width() / 2 - 260) : 0;
  if (column_ && column_->layout()) column_->layout()->setContentsMargins(8 + side, 8, 8 + side, 8);
}

QCoro::Task<> ChangeOrderType::choose(std::int64_t vendorType) {
  if (sending_ || isClosed()) co_return;
  changeordertypeParameter body = parameter_;
  body.vendorType = vendorType;
  sending_ = true;
  redraw();
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/table/changeordertype", this);
  sending_ = false;
  if (!r.ok()) {
    // The check keeps its type; the pop-up stays for another choice.
    redraw();
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  parameter_ = body;
  redraw();
  finish(true);
}

}  // namespace PopUp
