/*
 * Builds one button per courier while the page is constructed and answers through a single value,
 * selected_. A tap overwrites selected_ before finishing, while going back finishes with it
 * unchanged. Both exits therefore deliver a Users, and the caller can't tell a cancel from picking
 * the same courier again.
 */
#include "Pages/ChooseCarrier.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Pages/PopUp/ChooseBranchRows.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Theme.h"
#include "ui/Qs.h"

ChooseCarrierState::ChooseCarrierState(Users selectedCarrier, bool) : selected_(std::move(selectedCarrier)) {
  setObjectName(QStringLiteral("chooseCarrier"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(pickerrows::titleBar(AppLocalizations::of("kuryeler"), this, [this] { onBackRequested(); }));
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* list = new QVBoxLayout(inner);
  list->setAlignment(Qt::AlignTop);
  for (const Users& courier : session().user().user.carrierUsers) {
    auto* b = new QPushButton(qs(courier.name + " " + courier.surname).toUpper(), inner);
    b->setObjectName(QStringLiteral("carrierButton"));
    b->setMinimumHeight(56);
    b->setStyleSheet(theme::filledButton(QColor(0x21, 0x96, 0xF3)));
    // The courier is captured by value, so the button keeps its own copy and does not depend on
    // the session's list staying unchanged.
    connect(b, &QPushButton::clicked, this, [this, courier] { SubesSecim(courier); });
    list->addWidget(b);
    buttons_.push_back(b);
  }
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);
}

void ChooseCarrierState::SubesSecim(const Users& courier) {
  selected_ = courier;
  finish(QVariant::fromValue(selected_));
}

bool ChooseCarrierState::onBackRequested() {
  finish(QVariant::fromValue(selected_));  // the courier it was given
  return false;
}
