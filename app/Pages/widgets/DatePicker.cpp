/*
 * Builds the calendar dialog and the field that opens it. A tap leads to pick(), which pushes a
 * DatePicker and leaves pickInto() waiting for its answer; a chosen day is written back by
 * setDay() and then announced by picked(). DateField stores no date beside its text, so day() and
 * value() parse the text at each call. makeDateFields() takes another way: its plain line edits
 * hand their events to an object of the caller.
 */
#include "Pages/widgets/DatePicker.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/LocalizedText.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace {

// Shared by setDay() and day(), which must agree for a day to survive the round trip: 5 March 2024
// is written as "05.03.2024" and read back from that.
const QString kDayFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

DatePicker::DatePicker(const QDate& initial, const QString& prefix, bool withTime) {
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
  // An invalid date, as day() returns for an empty field, leaves the calendar on its own initial
  // selection, the current day.
  if (initial.isValid()) calendar_->setSelectedDate(initial);
  column->addWidget(calendar_);
  if (withTime) {
    time_ = new QTimeEdit(QTime(0, 0), this);
    time_->setObjectName(prefix + QStringLiteral("Time"));
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_->setMinimumHeight(theme::kMinTouch);
    column->addWidget(time_);
  }
  auto* buttons = new QHBoxLayout();
  auto* cancel = new QPushButton(l10n::text("iptal"), this);
  cancel->setObjectName(prefix + QStringLiteral("DateCancel"));
  auto* ok = new QPushButton(l10n::text("tamam"), this);
  ok->setObjectName(prefix + QStringLiteral("DateOk"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] { back(); });
  connect(ok, &QPushButton::clicked, this,
          [this] { finish(QDateTime(calendar_->selectedDate(), time_ ? time_->time() : QTime(0, 0))); });
  // With a time row, activating a day must not close the dialog, or the user could not go on to
  // set the time.
  if (!time_)
    connect(calendar_, &QCalendarWidget::activated, this,
            [this](QDate d) { finish(QDateTime(d, QTime(0, 0))); });
}

DateField::DateField(const QDate& day, QWidget* parent, QString prefix)
    : QLineEdit(parent), prefix_(std::move(prefix)) {
  setReadOnly(true);
  setCursor(Qt::PointingHandCursor);
  setDay(day);
}

QDate DateField::day() const {
  return QDate::fromString(text(), kDayFormat);
}

// An exception from the conversion becomes an empty optional, so callers test the value instead of
// catching.
OptDateTime DateField::value() const {
  try {
    return stringToDate(text().toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// An invalid date formats to an empty string and so clears the field.
void DateField::setDay(const QDate& d) {
  setText(d.toString(kDayFormat));
}

namespace {

// The picker is pushed with the field as its opener: the wait ends with the field's page.
QCoro::Task<> pickInto(DateField* field, PageFuture chosen, bool* busy) {
  const std::optional<QVariant> v = co_await chosen;
  *busy = false;
  // The busy flag is already cleared here, so a dismissed picker can be opened again. Dismissal
  // leaves the text alone and emits nothing.
  if (!v || !v->canConvert<QDateTime>()) co_return;
  const QDate d = v->toDateTime().date();
  if (!d.isValid()) co_return;
  // Write the text before emitting, so that a directly connected slot calling day() reads the new
  // day.
  field->setDay(d);
  Q_EMIT field->picked(d);
}

}  // namespace

void DateField::pick() {
  Navigator* nav = Navigator::of(this);
  // The flag stops a second tap from stacking another picker. It is set after the navigator check,
  // because on that early return no task would run to clear it.
  if (!nav || picking_) return;
  picking_ = true;
  PageFuture chosen = nav->push(this, new DatePicker(day(), prefix_));
  ui::spawn(this, pickInto(this, std::move(chosen), &picking_), "DateField.pick");
}

void DateField::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // A press that is dragged off the field and released outside does not count as a tap. Both the
  // position and rect() are in the field's own coordinates.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) pick();
}

DateFields makeDateFields(QWidget* parent, const QString& prefix, QObject* taps) {
  DateFields fields{new QLineEdit(parent), new QLineEdit(parent)};
  fields.begin->setObjectName(prefix + QStringLiteral("BeginDate"));
  fields.begin->setPlaceholderText(QStringLiteral("Başlangıç Tarihi"));
  fields.end->setObjectName(prefix + QStringLiteral("EndDate"));
  fields.end->setPlaceholderText(QStringLiteral("Bitiş Tarihi"));
  for (QLineEdit* f : {fields.begin, fields.end}) {
    f->setReadOnly(true);
    f->setMinimumHeight(48);
    // addAction() creates the tool button that the loop below looks up, so it has to run first.
    f->addAction(icons::icon(Icon::Calendar, 20, Qt::gray), QLineEdit::TrailingPosition);
    // The calendar only marks the field: a tap on it is a tap on the field
    // (it opens the picker), and it keeps the small size the field lays it
    // out at, not a touch button's (which pushed it past the field's edge).
    for (QToolButton* mark : f->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      mark->setAttribute(Qt::WA_TransparentForMouseEvents);
      mark->setStyleSheet(QStringLiteral("QToolButton { min-height: 0px; min-width: 0px; }"));
    }
    // These fields do not react to taps themselves; the filter object has to recognise the event
    // and open the picker. It is not owned by the fields.
    f->installEventFilter(taps);
  }
  return fields;
}
