// The one date picker of the date filters (balance, till, report filters):
// its answer, its time row, its names by prefix, and what leaves it without
// an answer.
#include <QCalendarWidget>
#include <QCoroTask>
#include <QDateTime>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "Pages/widgets/DatePicker.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"

namespace {

using uitest::awaitInto;

}  // namespace

class DatePickerTest : public uitest::ScreenTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() { showNavigator(800, 600); }
  void cleanup() { nav_.reset(); }

  // Tamam answers the day picked, at the time of the time row or at midnight.
  void okAnswersThePickedDayAndTime_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<QDateTime>("expected");
    QTest::newRow("report range with times")
        << QStringLiteral("report") << true << QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    QTest::newRow("report range of days")
        << QStringLiteral("report") << false << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("till movements") << QStringLiteral("till") << false
                                    << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
  }
  void okAnswersThePickedDayAndTime() {
    QFETCH(QString, prefix);
    QFETCH(bool, withTime);
    QFETCH(QDateTime, expected);
    auto* picker = new DatePicker(QDate(2024, 2, 1), prefix, withTime);
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(picker), &answer, &done);

    QCOMPARE(picker->objectName(), prefix + QStringLiteral("DatePicker"));
    auto* calendar = picker->findChild<QCalendarWidget*>(prefix + QStringLiteral("Calendar"));
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 1));
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
    auto* time = picker->findChild<QTimeEdit*>(prefix + QStringLiteral("Time"));
    QCOMPARE(time != nullptr, withTime);
    QCOMPARE(picker->findChild<QPushButton*>(prefix + QStringLiteral("DateCancel"))->text(),
             AppLocalizations::of(QStringLiteral("iptal")));

    calendar->setSelectedDate(QDate(2024, 3, 5));
    if (time) {
      QCOMPARE(time->time(), QTime(0, 0));
      time->setTime(QTime(14, 30));
    }
    picker->findChild<QPushButton*>(prefix + QStringLiteral("DateOk"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(done, uitest::kWaitMs);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->toDateTime(), expected);
  }

  // A day activated in the calendar is the answer when there is no time to
  // set; with a time row the picker stays open for it.
  void anActivatedDayPicksOnlyWithoutATimeRow() {
    for (bool withTime : {false, true}) {
      auto* picker = new DatePicker(QDate(2024, 2, 1), QStringLiteral("report"), withTime);
      std::optional<QVariant> answer;
      bool done = false;
      awaitInto(nav_->push(picker), &answer, &done);
      picker->calendar()->setSelectedDate(QDate(2024, 2, 9));  // a double tap selects, then activates
      Q_EMIT picker->calendar()->activated(QDate(2024, 2, 9));
      if (withTime) {
        QCoreApplication::processEvents();
        QVERIFY2(!done && nav_->top() == picker, "the picker with a time row closed on an activated day");
        picker->findChild<QPushButton*>(QStringLiteral("reportDateOk"))->click();
      }
      QTRY_VERIFY_WITH_TIMEOUT(done, uitest::kWaitMs);
      QCOMPARE(answer->toDateTime(), QDateTime(QDate(2024, 2, 9), QTime(0, 0)));
    }
  }

  // İptal and the back action leave the field as it was: no answer.
  void cancelAndBackAnswerNothing() {
    for (bool byBack : {false, true}) {
      auto* picker = new DatePicker(QDate(2024, 2, 1), QStringLiteral("balance"));
      std::optional<QVariant> answer = QVariant(1);
      bool done = false;
      awaitInto(nav_->push(picker), &answer, &done);
      picker->calendar()->setSelectedDate(QDate(2024, 3, 5));
      if (byBack)
        picker->back();
      else
        picker->findChild<QPushButton*>(QStringLiteral("balanceDateCancel"))->click();
      QTRY_VERIFY_WITH_TIMEOUT(done, uitest::kWaitMs);
      QVERIFY(!answer.has_value());
    }
  }

  // A date field opens the picker on its own day and shows the day picked.
  void aDateFieldShowsTheDayPicked() {
    auto* page = new Page;
    nav_->push(page);
    auto* field = new DateField(QDate(2018, 1, 1), page, QStringLiteral("till"));
    QSignalSpy picked(field, &DateField::picked);
    field->pick();
    DatePicker* picker = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((picker = qobject_cast<DatePicker*>(nav_->top())) != nullptr, uitest::kWaitMs);
    QCOMPARE(picker->objectName(), QStringLiteral("tillDatePicker"));
    QCOMPARE(picker->calendar()->selectedDate(), QDate(2018, 1, 1));
    field->pick();  // a second tap while it is open opens no second picker
    picker->calendar()->setSelectedDate(QDate(2024, 3, 5));
    picker->findChild<QPushButton*>(QStringLiteral("tillDateOk"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("05.03.2024"), uitest::kWaitMs);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(field->day(), QDate(2024, 3, 5));
    QVERIFY(nav_->top() == page);
  }
};

QTEST_MAIN(DatePickerTest)
#include "date_picker_test.moc"
