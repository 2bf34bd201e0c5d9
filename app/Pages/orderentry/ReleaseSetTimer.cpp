/*
 * Lays out a page with an app bar above a grid of minute buttons and ends it with a number of
 * minutes as the result. The ways out shown here all go through finish(minutes_): a button stores
 * its value first, while the bar's arrow and the system back leave the opening value untouched.
 */
#include "Pages/orderentry/ReleaseSetTimer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "style/PopupStyle.h"
#include "ui/AppBar.h"

ReleaseSetTimerState::ReleaseSetTimerState(int minutes) : minutes_(minutes) {
  setObjectName(QStringLiteral("releaseSetTimer"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar =
      new AppBar(this, QStringLiteral("releaseSetTimerBar"), AppLocalizations::of("mars_zamani_ayarla"),
                 QStringLiteral("backButton"), QStringLiteral("titleLabel"));
  connect(bar, &AppBar::backClicked, this, [this] { finish(minutes_); });
  column->addWidget(bar);

  auto* grid = new QGridLayout();
  grid->setContentsMargins(20, 20, 20, 20);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  const int columns = 6;
  for (int i = 0; i < kChoices; ++i) {
    const int value = valueAt(i);
    auto* b = new QPushButton(QString::number(value), this);
    b->setObjectName(QStringLiteral("minute_%1").arg(value));
    b->setMaximumWidth(200);
    b->setMinimumSize(90, 60);  // cells 1.5 times as wide as high
    // The match is exact: opened with 15, the third button is highlighted; opened with 12, none
    // is.
    b->setProperty("highlighted", value == minutes_);
    b->setStyleSheet(popupStyle::minuteButton(value == minutes_));
    connect(b, &QPushButton::clicked, this, [this, value] { pick(value); });
    // Fills row by row: i = 7, the 40-minute button, lands in row 1, column 1.
    grid->addWidget(b, i / columns, i % columns);
    buttons_.append(b);
  }
  column->addLayout(grid);
  column->addStretch(1);
}

// A position outside the list answers false instead of reaching into it.
bool ReleaseSetTimerState::isHighlighted(int i) const {
  return i >= 0 && i < buttons_.size() && buttons_[i]->property("highlighted").toBool();
}

void ReleaseSetTimerState::pick(int value) {
  minutes_ = value;
  finish(minutes_);
}

// Ends the page with a result, so the system back gives the caller the same answer as the arrow.
bool ReleaseSetTimerState::onBackRequested() {
  finish(minutes_);
  return false;
}
