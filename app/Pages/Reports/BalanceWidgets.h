// Small pieces of the customer balance pages: a read-only date field that
// opens a calendar when tapped, the calendar itself, a row that can be
// tapped, and the screen classes of their 12-column filter rows.
#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QString>

#include "ui/Page.h"

class QCalendarWidget;
class QGridLayout;

namespace balanceui {

// A day as the date fields show it: "dd.MM.yyyy".
QString dayText(const QDate& d);

// The calendar of a date field over a barrier: the chosen day, or no value
// when it is dismissed. Days from 1 January 2000 to 1 January 2101, Turkish
// calendar. Its parts are named `prefix` + "DatePicker", "Calendar",
// "DateCancel" and "DateOk" (the till movements use "till").
class DatePickerPage : public Page {
  Q_OBJECT
 public:
  explicit DatePickerPage(const QDate& selected, const QString& prefix = QStringLiteral("balance"));
  QCalendarWidget* calendar() const { return calendar_; }

 private:
  QCalendarWidget* calendar_ = nullptr;
};

// A date field: shows "dd.MM.yyyy" and cannot be typed in; a tap opens the
// calendar with the field's day, and a picked day replaces the text.
class DateField : public QLineEdit {
  Q_OBJECT
 public:
  DateField(const QDate& day, QWidget* parent);
  QDate day() const;
  void setDay(const QDate& d);
  // Opens the calendar over the field's page (what a tap does).
  void pick();

 Q_SIGNALS:
  void picked(QDate day);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool picking_ = false;
};

// A row of the balance lists; a tap emits tapped().
class TapRow : public QFrame {
  Q_OBJECT
 public:
  explicit TapRow(QWidget* parent) : QFrame(parent) {}
 Q_SIGNALS:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// Screen classes of the filter rows: 0, 1 (the two smallest), 2 (medium),
// 3, 4 (the two largest).
int widthClassOf(int width);

// Lays the cells out on a 12-column grid with each cell's span for the
// screen class (`spans[i][widthClass]`), wrapping to a new line when a cell
// does not fit.
struct GridCell {
  QWidget* widget;
  int spans[5];
};
void placeCells(QGridLayout* grid, const std::vector<GridCell>& cells, int widthClass);

}  // namespace balanceui
