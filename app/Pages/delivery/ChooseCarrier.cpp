/*
 * Turns the session's courier list into a grid of buttons and closes with the courier held in
 * selectedCarrier_. The constructor and resizeEvent both call getSearchResult, which sorts the
 * list and rebuilds the grid from nothing. A tap replaces selectedCarrier_ first and then calls
 * SubesSecim; the back routes call it directly, so the courier passed in is returned unchanged.
 */
#include "Pages/delivery/ChooseCarrier.h"

#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/PackageStyle.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"

ChooseCarrier::ChooseCarrier(Users selectedCarrier) : selectedCarrier_(std::move(selectedCarrier)) {
  setObjectName(QStringLiteral("chooseCarrier"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("chooseCarrierBar"), AppLocalizations::of("kuryeler"));
  connect(bar, &AppBar::backClicked, this, [this] { SubesSecim(); });
  column->addWidget(bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  grid_ = new QGridLayout(body);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
  getSearchResult();
}

int ChooseCarrier::columnsFor(int width) {
  return width >= 1080 ? 3 : width >= 720 ? 2 : 1;
}

void ChooseCarrier::getSearchResult() {
  // Sorted in the session's list itself, by the names' code units, Z before A.
  auto edit = session().editUser();
  // This refers into the session's data, so `edit` has to live as long as the loop below uses the
  // list.
  std::vector<Users>& couriers = edit->user.carrierUsers;
  // Swapping x and y gives the descending order; equal names keep their places. Code units ignore
  // the alphabet: "Ç" (U+00C7) is above "Z" (U+005A), so "Çetin" comes before "Zeki".
  std::stable_sort(couriers.begin(), couriers.end(), [](const Users& a, const Users& b) {
    const QString x = QString::fromStdString(a.name), y = QString::fromStdString(b.name);
    return std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(),
                                        [](QChar p, QChar q) { return p.unicode() < q.unicode(); });
  });
  ui::clearLayout(grid_, ui::Old::Deleted);
  columns_ = columnsFor(width());
  for (std::size_t i = 0; i < couriers.size(); ++i) {
    // Each button's handler captures its own copy, so a later sort of the list cannot change which
    // courier it selects.
    const Users courier = couriers[i];
    const QString label = displayUpper(QString::fromStdString(courier.name)) + QStringLiteral(" ") +
                          displayUpper(QString::fromStdString(courier.surname));
    auto* b = new QPushButton(label);
    b->setObjectName(QStringLiteral("carrier_%1").arg(courier.id));
    b->setProperty("company", courier.providerCourrierID >= 3);
    b->setStyleSheet(packageStyle::courierButton(courier.providerCourrierID >= 3));
    QFont f = b->font();
    f.setPointSize(19);
    b->setFont(f);
    b->setMinimumHeight(packageStyle::kTouch);
    connect(b, &QPushButton::clicked, this, [this, courier] {
      selectedCarrier_ = courier;
      SubesSecim();
    });
    const int at = static_cast<int>(i);
    // Filled row by row: with three columns, entry 4 goes to row 1, column 1. columnsFor returns
    // at least 1, so the division is defined.
    grid_->addWidget(b, at / columns_, at % columns_);
  }
  grid_->setRowStretch(grid_->rowCount(), 1);
}

void ChooseCarrier::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // Rebuilt only when a width limit is crossed, as from 719 to 720, not on every pixel of a
  // resize.
  if (columnsFor(e->size().width()) != columns_) getSearchResult();
}

void ChooseCarrier::SubesSecim() {
  finish(QVariant::fromValue(selectedCarrier_));
}

bool ChooseCarrier::onBackRequested() {
  SubesSecim();
  return false;
}
