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
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {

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
  if (loading_) co_return;
  loading_ = true;
  auto day = co_await businessday::getCurrentPeriod(this);
  loading_ = false;
  if (!day.api.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(day.api.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  if (!day.value) co_return;  // no day (or no readable one): nothing to list
  loading_ = true;
  auto answer = co_await businessday::getChecks(
      checks_report::forPeriod(day.value->id, session().user().user.branchID), this);
  loading_ = false;
  if (!answer.api.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(answer.api.firstMessage()), DialogIcon::Info,
                                    this);
    co_return;
  }
  if (!answer.value) co_return;
  checks_ = std::move(*answer.value);
  redraw();
}

void ChooseChecksState::redraw() {
  ui::clearLayout(rows_, ui::Old::Detached);
  auto addRow = [this](const QString& date, const QString& checkNo, const QString& id, const QString& colour,
                       const Checks* check) {
    auto* row = new QWidget();
    row->setObjectName(check ? QStringLiteral("checkRow") : QStringLiteral("checkHeader"));
    row->setAutoFillBackground(true);
    row->setStyleSheet(sheet::background(QStringLiteral("QWidget#") + row->objectName(), QColor(colour)));
    auto* line = new QHBoxLayout(row);
    line->addWidget(cell(date, row, QStringLiteral("checkDate")), 3);
    line->addWidget(cell(checkNo, row, QStringLiteral("checkNo")), 2);
    line->addWidget(cell(id, row, QStringLiteral("checkId")), 2);
    if (check) {
      auto* pick = new QPushButton(icons::icon(Icon::Check, theme::kIcon, palette::textOn(sheet::kGreen500)),
                                   QString(), row);
      pick->setObjectName(QStringLiteral("pickCheck"));
      pick->setProperty("checksId", static_cast<qlonglong>(check->id));
      pick->setStyleSheet(buttonStyle::button(0xFF4CAF50u, 0xFF4CAF50u, 8, 8, 4, 4, 16));
      const Checks chosen = *check;
      connect(pick, &QPushButton::clicked, this, [this, chosen] { choose(chosen); });
      line->addWidget(pick, 1);
    } else {
      line->addWidget(cell(QString(), row), 1);
    }
    rows_->addWidget(row);
  };
  addRow(QStringLiteral("Tarih"), QStringLiteral("Adisyon No"), QStringLiteral("Sipariş No"),
         QStringLiteral("#EEEEEE"), nullptr);
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const Checks& c = checks_[i];
    addRow(QString::fromStdString(DateToString(c.createDate)), QString::number(c.checkNo),
           QString::number(c.id), i % 2 == 0 ? QStringLiteral("#F5F5F5") : QStringLiteral("white"), &c);
  }
}
