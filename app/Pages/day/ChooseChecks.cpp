/*
 * Lists the checks of the current business day and closes with the one the user picks. The
 * constructor builds the bar and an empty list, afterFirstFrame() starts get_checks(), and its
 * answer goes into checks_, from which redraw() makes the rows. KeyedRows calls makeRow() for the
 * widgets. Both a row's button and the back arrow end in choose(), which finishes the page with a
 * Checks value. Rows refer to checks_ by position, so checks_ and the drawn rows have to change
 * together.
 */
#include "Pages/day/ChooseChecks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/BusinessDay.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"
#include "ui/list/KeyedRows.h"

namespace {

// Plain text is forced because a QLabel otherwise guesses the format and could read a text with
// tags as rich text. An empty name leaves the label unnamed, as for the filler cell of the head
// row.
QLabel* cell(const QString& text, QWidget* parent, const QString& name = QString()) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

}  // namespace

ChooseChecksState::ChooseChecksState() {
  setObjectName(QStringLiteral("chooseChecksPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("chooseChecksBar"),
                         AppLocalizations::of(QStringLiteral("adisyon_seciniz")),
                         QStringLiteral("chooseChecksBack"), QStringLiteral("chooseChecksTitle"));
  // The back arrow answers an empty check: the earlier choice is cleared.
  connect(bar, &AppBar::backClicked, this, [this] { choose(Checks()); });
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  rows_ = new QVBoxLayout(body);
  rows_->setAlignment(Qt::AlignTop);
  rows_->setSpacing(0);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
  list_ = std::make_unique<ui::list::KeyedRows<CheckRow>>(
      rows_, scroll,
      ui::list::Delegate<CheckRow>{[this](const CheckRow& r, QWidget* parent) { return makeRow(r, parent); },
                                   nullptr});
  // Draws the head row while checks_ is still empty, so the page has its column titles before the
  // first answer.
  redraw();
}

void ChooseChecksState::afterFirstFrame() {
  ui::spawn(this, get_checks(), "divide day: checks");
}

void ChooseChecksState::dispose() {
  checks_.clear();
}

void ChooseChecksState::choose(const Checks& check) {
  finish(QVariant::fromValue(check));
}

QCoro::Task<> ChooseChecksState::get_checks() {
  // A second call while a read runs ends here. The flag drops between the two reads, but nothing
  // is awaited between that point and setting it again on the success path, so no other call can
  // slip in there.
  if (loading_) co_return;
  loading_ = true;
  auto day = co_await businessday::getCurrentPeriod(this);
  loading_ = false;
  if (!day.api.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(day.api.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  if (!day.value) co_return;  // no day (or no readable one): nothing to list
  // The second read needs the id of the day just read, so the two cannot run side by side.
  loading_ = true;
  auto answer = co_await businessday::getChecks(
      checks_report::forPeriod(day.value->id, session().user().user.branchID), this);
  loading_ = false;
  if (!answer.api.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(answer.api.firstMessage()), DialogIcon::Info,
                                    this);
    co_return;
  }
  // An answer without a list leaves checks_ and the drawn rows untouched, as a refusal does.
  if (!answer.value) co_return;
  checks_ = std::move(*answer.value);
  redraw();
}

void ChooseChecksState::redraw() {
  std::vector<ui::list::Row<CheckRow>> rows;
  rows.reserve(checks_.size() + 1);
  rows.push_back({QStringLiteral("header"),
                  CheckRow{QStringLiteral("Tarih"), QStringLiteral("Adisyon No"),
                           QStringLiteral("Sipariş No"), QStringLiteral("#EEEEEE"), false, 0, 0}});
  // The key holds the check's id while the index holds its place, which also picks the stripe:
  // places 0 and 2 are grey (#F5F5F5), place 1 is white.
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const Checks& c = checks_[i];
    rows.push_back(
        {QStringLiteral("check:%1").arg(c.id),
         CheckRow{QString::fromStdString(DateToString(c.createDate)), QString::number(c.checkNo),
                  QString::number(c.id), i % 2 == 0 ? QStringLiteral("#F5F5F5") : QStringLiteral("white"),
                  true, static_cast<qlonglong>(c.id), i}});
  }
  list_->setRows(std::move(rows));
}

QWidget* ChooseChecksState::makeRow(const CheckRow& r, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(r.isCheck ? QStringLiteral("checkRow") : QStringLiteral("checkHeader"));
  row->setAutoFillBackground(true);
  // The style names the row's own object, so the background is not passed on to the labels and the
  // button inside it. The object name must therefore be set before this line.
  row->setStyleSheet(sheet::background(QStringLiteral("QWidget#") + row->objectName(), QColor(r.colour)));
  auto* line = new QHBoxLayout(row);
  line->addWidget(cell(r.date, row, QStringLiteral("checkDate")), 3);
  line->addWidget(cell(r.checkNo, row, QStringLiteral("checkNo")), 2);
  line->addWidget(cell(r.id, row, QStringLiteral("checkId")), 2);
  if (r.isCheck) {
    auto* pick = new QPushButton(icons::icon(Icon::Check, theme::kIcon, palette::textOn(sheet::kGreen500)),
                                 QString(), row);
    pick->setObjectName(QStringLiteral("pickCheck"));
    pick->setProperty("checksId", r.checksId);
    pick->setStyleSheet(buttonStyle::button(0xFF4CAF50u, 0xFF4CAF50u, 8, 8, 4, 4, 16));
    // The check is read when tapped, from the place the row shows.
    const std::size_t index = r.index;
    connect(pick, &QPushButton::clicked, this, [this, index] {
      // The list can be shorter than when the row was made, since dispose() empties checks_; a tap
      // on such a row does nothing.
      if (index >= checks_.size()) return;
      // A copy is handed on, so the value does not depend on checks_ while the page closes.
      const Checks chosen = checks_[index];
      choose(chosen);
    });
    line->addWidget(pick, 1);
  } else {
    // The empty cell takes the width share of the pick button, so the head keeps the 3:2:2:1
    // columns of the check rows.
    line->addWidget(cell(QString(), row), 1);
  }
  return row;
}
