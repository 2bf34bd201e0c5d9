#include "Pages/Reports/BalanceWidgets.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace balanceui {

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

DatePickerPage::DatePickerPage(const QDate& selected, const QString& prefix) {
  setKind(Kind::Dialog);
  setBarrierDismissible(true);
  setObjectName(prefix + QStringLiteral("DatePicker"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName(prefix + QStringLiteral("Calendar"));
  calendar_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
  calendar_->setMinimumDate(QDate(2000, 1, 1));
  calendar_->setMaximumDate(QDate(2101, 1, 1));
  if (selected.isValid()) calendar_->setSelectedDate(selected);
  column->addWidget(calendar_);
  auto* buttons = new QHBoxLayout();
  auto* cancel = new QPushButton(AppLocalizations::of(QStringLiteral("iptal")), this);
  cancel->setObjectName(prefix + QStringLiteral("DateCancel"));
  auto* ok = new QPushButton(AppLocalizations::of(QStringLiteral("tamam")), this);
  ok->setObjectName(prefix + QStringLiteral("DateOk"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] { back(); });
  connect(ok, &QPushButton::clicked, this, [this] { finish(calendar_->selectedDate()); });
  connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) { finish(d); });
}

DateField::DateField(const QDate& day, QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setCursor(Qt::PointingHandCursor);
  setDay(day);
}

QDate DateField::day() const { return QDate::fromString(text(), QStringLiteral("dd.MM.yyyy")); }

void DateField::setDay(const QDate& d) { setText(dayText(d)); }

namespace {

QCoro::Task<> pickInto(QPointer<DateField> field, PageFuture chosen, bool* busy) {
  const std::optional<QVariant> v = co_await chosen;
  if (!field) co_return;
  *busy = false;
  if (!v || !v->canConvert<QDate>()) co_return;
  const QDate d = v->toDate();
  if (!d.isValid()) co_return;
  field->setDay(d);
  Q_EMIT field->picked(d);
}

}  // namespace

void DateField::pick() {
  Navigator* nav = Navigator::of(this);
  if (!nav || picking_) return;
  picking_ = true;
  PageFuture chosen = nav->push(new DatePickerPage(day()));
  ui::spawn(this, pickInto(QPointer<DateField>(this), std::move(chosen), &picking_), "Balance.pickDate");
}

void DateField::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) pick();
}

void TapRow::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT tapped();
}

int widthClassOf(int width) {
  if (width < 576) return 0;
  if (width < 768) return 1;
  if (width < 992) return 2;
  if (width < 1200) return 3;
  return 4;
}

void placeCells(QGridLayout* grid, const std::vector<GridCell>& cells, int widthClass) {
  for (const GridCell& c : cells) grid->removeWidget(c.widget);
  int row = 0, col = 0;
  for (const GridCell& c : cells) {
    const int span = c.spans[widthClass];
    if (col + span > 12) {
      ++row;
      col = 0;
    }
    grid->addWidget(c.widget, row, col, 1, span);
    col += span;
  }
  for (int c = 0; c < 12; ++c) grid->setColumnStretch(c, 1);
}

}  // namespace balanceui
