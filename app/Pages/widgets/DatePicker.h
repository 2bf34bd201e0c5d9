// The date picker of every date filter, and the date fields that open it.
//
// DatePicker is a dialog over a barrier: a calendar (days from 1 January 2000
// to 1 January 2101, Turkish calendar) and, when asked, the hour and minute
// (00:00 unless changed); "tamam" answers the QDateTime picked (midnight
// without a time row), "iptal", the barrier and the back action answer
// nothing. Without a time row a day activated in the calendar (double tap,
// Enter) is picked at once. Its parts are named `prefix` + "DatePicker",
// "Calendar", "Time", "DateCancel" and "DateOk" (the balance reports use
// "balance", the till movements "till", the report filters "report").
//
//   std::optional<QVariant> v = co_await nav->push(this, new DatePicker(day, QStringLiteral("report")));
//   if (v) { const QDate d = v->toDateTime().date(); ... }
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <QDate>
#include <QLineEdit>
#include <QString>

#include "Utulity/CustomDateTimeConvert.h"
#include "ui/Page.h"

class QCalendarWidget;
class QTimeEdit;

class DatePicker final : public Page {
  Q_OBJECT
 public:
  DatePicker(const QDate& initial, const QString& prefix, bool withTime = false);
  QCalendarWidget* calendar() const { return calendar_; }
  // The time row; null without one.
  QTimeEdit* time() const { return time_; }

 private:
  QCalendarWidget* calendar_ = nullptr;
  QTimeEdit* time_ = nullptr;
};

// A date field: shows "dd.MM.yyyy" and cannot be typed in; a tap opens the
// picker (parts named `prefix`...) with the field's day, and a picked day
// replaces the text.
class DateField final : public QLineEdit {
  Q_OBJECT
 public:
  DateField(const QDate& day, QWidget* parent, QString prefix = QStringLiteral("balance"));
  QDate day() const;
  // The day as the report requests send it; no value when the text is not a
  // day.
  OptDateTime value() const;
  void setDay(const QDate& d);
  // Opens the picker over the field's page (what a tap does).
  void pick();

 Q_SIGNALS:
  void picked(QDate day);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString prefix_;
  bool picking_ = false;
};

// The begin and end date fields of a filter page whose own code writes them,
// `<prefix>BeginDate` and `<prefix>EndDate`: read-only, with a calendar mark;
// `taps` watches them (its event filter opens the picker).
struct DateFields {
  QLineEdit* begin;
  QLineEdit* end;
};
DateFields makeDateFields(QWidget* parent, const QString& prefix, QObject* taps);
