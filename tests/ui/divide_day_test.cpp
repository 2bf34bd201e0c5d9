// Dividing the day: the check picker's request and rows, the choice, and the
// division's question and PUT, against the fake back office.
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "Data/BusinessDay.h"
#include "FakeBackOffice.h"
#include "Pages/day/ChooseChecks.h"
#include "Pages/day/DivideDay.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_day.h"
#include "ui/LocalizedText.h"

namespace {

using Json = rec::Json;
using uitest::labelText;
using uitest::topDialog;

}  // namespace

class DivideDayTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  DayRoutes* day_ = nullptr;
  DivideDayState* page_ = nullptr;
  std::unique_ptr<PageFuture> closing_;  // the push of page_, which outlives the page
  std::int64_t dayId_ = 0;

  QString topText() const { return uitest::topDialogText(nav_.get()); }
  bool press(const char* button) { return uitest::pressOnDialog(nav_.get(), button); }
  ChooseChecksState* picker() const { return dynamic_cast<ChooseChecksState*>(nav_->top()); }
  // Opens the picker and waits for its rows.
  bool openPicker(int rows) {
    page_->chooseButton()->click();
    if (!QTest::qWaitFor([&] { return picker() && int(picker()->checks().size()) == rows; }, uitest::kWaitMs))
      return false;
    return QTest::qWaitFor(
        [&] {
          return uitest::visibleChildren<QPushButton>(picker(), QStringLiteral("pickCheck")).size() == rows;
        },
        uitest::kWaitMs);
  }
  void pick(qlonglong id) {
    for (QPushButton* b : uitest::visibleChildren<QPushButton>(picker(), QStringLiteral("pickCheck")))
      if (b->property("checksId").toLongLong() == id) {
        b->click();
        return;
      }
    QFAIL("no such check in the picker");
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    day_ = &addDayRoutes(*office_);
    day_->periods = Json::array();
    day_->checks = Json::array();
    dayId_ = day_->openDay("sabah")["id"].get<std::int64_t>();
    const QDateTime now = QDateTime::currentDateTime();
    day_->addCheck(
        {{"id", 56}, {"checkNo", 2}, {"createDate", now.addSecs(-3600).toString(Qt::ISODate).toStdString()}});
    day_->addCheck({{"id", 57}, {"checkNo", 3}, {"createDate", "2024-03-05T09:07:00"}});
    day_->checks.back()["createDate"] = now.addSecs(-1800).toString(Qt::ISODate).toStdString();
    day_->addCheck(
        {{"id", 58}, {"checkNo", 4}, {"createDate", now.addSecs(-600).toString(Qt::ISODate).toStdString()}});
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->user.languageID = 1;
    session().editUser()->user.branchID = 3;
    showNavigator(900, 700);
    page_ = new DivideDayState(Checks());
    closing_ = std::make_unique<PageFuture>(nav_->push(page_));
  }
  void cleanup() {
    closing_.reset();
    page_ = nullptr;
    nav_.reset();
    disconnectOffice();
  }

  // Nothing chosen: the middle line asks for a check and the divide button
  // cannot be pressed. The picker asks for the current day's checks of the
  // last 29 days; picking 57 enables the button, which asks and then PUTs
  // "/api/periods/divide_day/57" without a body; the page closes after the
  // success message.
  void pickAndDivide() {
    QCOMPARE(labelText(page_, "chosenCheck"), l10n::text("adisyon_seciniz"));
    QVERIFY(!page_->divideButton()->isEnabled());
    page_->divideButton()->click();
    QCOMPARE(page_->chosen().id, 0);
    QVERIFY(!topDialog(nav_.get()));

    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(openPicker(3));
    const auto lists = office_->requestsTo(businessday::kReportChecks);
    QCOMPARE(lists.size(), 1u);
    const Json body = lists[0].json();
    QCOMPARE(body["period_id"], Json(dayId_));
    QCOMPARE(body["branchid"], Json(3));
    QCOMPARE(body["vendor"], Json(""));
    QCOMPARE(body["paymentRequestTypeID"], Json(""));
    const QDateTime start =
        QDateTime::fromString(QString::fromStdString(body["start"].get<std::string>()), Qt::ISODateWithMs);
    const QDateTime end =
        QDateTime::fromString(QString::fromStdString(body["end"].get<std::string>()), Qt::ISODateWithMs);
    QVERIFY(start.isValid() && end.isValid());
    QCOMPARE(start.secsTo(end), qint64(30 * 24 * 3600));
    QVERIFY(qAbs(before.secsTo(end) - 24 * 3600) <= 60);
    // The header row and one row per check.
    QCOMPARE(uitest::visibleChildren<QWidget>(picker(), QStringLiteral("checkHeader")).size(), 1);
    QCOMPARE(uitest::visibleChildren<QWidget>(picker(), QStringLiteral("checkRow")).size(), 3);

    pick(57);
    QTRY_COMPARE(page_->chosen().id, 57);
    QCOMPARE(nav_->top(), page_);
    QVERIFY(labelText(page_, "chosenCheck").endsWith(QStringLiteral(" / 3 / 57")));
    QCOMPARE(labelText(page_, "chosenNote"), l10n::text("secili_adisyonlar_yeni_gune_aktarilacak"));
    QVERIFY(page_->divideButton()->isEnabled());

    page_->divideButton()->click();
    QTRY_COMPARE(topText(), l10n::text("gun_bolme_emin_misiniz"));
    QVERIFY(!page_->divideButton()->isEnabled());  // no second press while asking
    QVERIFY(press("dialogYes"));
    QTRY_COMPARE(topText(), l10n::text("gun_bolme_islemi_yapilmistir"));
    const auto puts = office_->requestsTo("/api/periods/divide_day/57");
    QCOMPARE(puts.size(), 1u);
    QCOMPARE(puts[0].method, QByteArray("PUT"));
    QVERIFY(puts[0].body.isEmpty());
    QCOMPARE(day_->divisions, std::vector<std::int64_t>{57});
    QVERIFY(press("dialogOk"));
    // The page is deleted once it closed: read its answer from the push.
    QTRY_VERIFY(closing_->done());
    QVERIFY(!closing_->value().has_value());  // left as by its back arrow
  }

  // The picker's back arrow answers an empty check and clears the choice.
  void pickerBackArrowClearsTheChoice() {
    QVERIFY(openPicker(3));
    pick(58);
    QTRY_COMPARE(page_->chosen().id, 58);
    QVERIFY(openPicker(3));
    picker()->findChild<QToolButton*>("chooseChecksBack")->click();
    QTRY_COMPARE(page_->chosen().id, 0);
    QCOMPARE(nav_->top(), page_);
    QVERIFY(!page_->divideButton()->isEnabled());
    QCOMPARE(labelText(page_, "chosenCheck"), l10n::text("adisyon_seciniz"));
  }

  // "hayir" sends nothing; a refusal is shown and the choice stays.
  void noAndRefusal() {
    QVERIFY(openPicker(3));
    pick(56);
    QTRY_COMPARE(page_->chosen().id, 56);
    page_->divideButton()->click();
    QVERIFY(press("dialogNo"));
    QTRY_VERIFY(page_->divideButton()->isEnabled());
    QCOMPARE(office_->requestsTo("/api/periods/divide_day/56").size(), 0u);

    office_->script("/api/periods/divide_day/56", FakeBackOffice::invalid("Gün bölünemedi", 200));
    page_->divideButton()->click();
    QVERIFY(press("dialogYes"));
    QTRY_COMPARE(topText(), QStringLiteral("Gün bölünemedi"));
    QVERIFY(press("dialogOk"));
    QTRY_VERIFY(page_->divideButton()->isEnabled());
    QVERIFY(!page_->isClosed());
    QCOMPARE(page_->chosen().id, 56);
  }

  // A refused read in the picker is shown; it never looks like an empty day.
  void pickerShowsARefusedRead() {
    office_->script(businessday::kReportChecks, FakeBackOffice::invalid("Rapor alınamadı", 200));
    page_->chooseButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Rapor alınamadı"));
    QVERIFY(press("dialogOk"));
    QTRY_VERIFY(picker());
    QCOMPARE(picker()->checks().size(), 0u);
  }
};

QTEST_MAIN(DivideDayTest)
#include "divide_day_test.moc"
