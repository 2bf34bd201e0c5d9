// The scale devices page against the fake back office: the company's scales
// as cards, the user's default marked "VARSAYILAN", a new default set with
// the back office's request and taken into the session only after a clean
// answer, the default cleared from the app bar, and the settings tile.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "Pages/admin/ScaleDevice.h"
#include "Pages/shell/Settings.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "routes_scale.h"

// Runs every case on a new fake office with demo scales and drives the page with real mouse
// clicks. A case compares what the page shows, what the office recorded and what the session's
// user holds, since a change has to agree in all three. Replies arrive through the event loop, so
// a retrying check waits for the first sign of an answer and plain compares follow it. The session
// outlives a case, so values written there are put back.
class ScaleDeviceTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // Not deleted here; init() points it at the routes of each new office.
  ScaleRoutes* scales_ = nullptr;

  // Returns without waiting for the list, so callers retry until the cards or a message appear.
  ScaleDeviceState* open() {
    auto* page = new ScaleDeviceState({});
    nav_->push(page);
    return page;
  }
  // i is the card's position from 0, not the scale's id: card 1 shows scale 2. An unmarked card is
  // expected to give an empty string.
  QString mark(QWidget* page, int i) {
    return uitest::labelText(page, QStringLiteral("scaleDefault_%1").arg(i));
  }
  // Keeps the order sent, so comparing the whole list also catches a repeated or extra request.
  QStringList setRequests() const {
    QStringList out;
    for (const FakeRequest& r : office_->requests())
      if (r.path == QLatin1String("/api/scale/update_user_default_scale"))
        out << r.path + QLatin1Char('?') + r.query.toString(QUrl::FullyEncoded);
    return out;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    scales_ = &addScaleRoutes(*office_);
    scales_->seedDemo();
    QVERIFY(connectOffice());
    session().editUser()->user.scaleID = 0;
    showNavigator(1000, 700);
  }
  void cleanup() {
    // The pages go first, while the session and the office connection they use are still in place.
    nav_.reset();
    session().editUser()->user.scaleID = 0;
    disconnectOffice();
  }

  void choosingAndClearingTheDefault() {
    ScaleDeviceState* page = open();
    QTRY_COMPARE(page->scales().size(), std::size_t{2});
    QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("scaleMakeDefault_1")));
    QCOMPARE(uitest::labelText(page, QStringLiteral("scaleName_0")), QStringLiteral("Kasa Terazisi"));
    QCOMPARE(uitest::labelText(page, QStringLiteral("scaleId_1")),
             AppLocalizations::of("aygit_adi") + QStringLiteral(" : 2 - Mutfak Terazisi"));
    QCOMPARE(uitest::labelText(page, QStringLiteral("scaleAddress_0")),
             AppLocalizations::of("ip_adres") + QStringLiteral(" : 127.0.0.1"));
    QCOMPARE(mark(page, 0), QString());
    QCOMPARE(mark(page, 1), QString());

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("scaleMakeDefault_1")), Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Kaydedildi"));
    QCOMPARE(setRequests(), QStringList{QStringLiteral("/api/scale/update_user_default_scale?scaleID=2")});
    // No retry: the session must already hold the new id once the message has been closed.
    QCOMPARE(session().user().user.scaleID, 2);
    QTRY_COMPARE(mark(page, 1), QStringLiteral("VARSAYILAN"));
    QCOMPARE(mark(page, 0), QString());
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/scale/gets")).size(), std::size_t{1});  // no reload

    // The app bar's button clears the default.
    auto* automatic = page->findChild<QToolButton*>(QStringLiteral("scaleDeviceAuto"));
    QVERIFY(automatic);
    QTest::mouseClick(automatic, Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Kaydedildi"));
    // Clearing is the same request with id 0, which matches neither card.
    QCOMPARE(setRequests().last(), QStringLiteral("/api/scale/update_user_default_scale?scaleID=0"));
    QCOMPARE(session().user().user.scaleID, 0);
    QTRY_COMPARE(mark(page, 1), QString());
  }

  // A refused change shows the back office's message and leaves the session.
  void aRefusedChangeLeavesTheSessionAsItWas() {
    // Starts from scale 1, the unclicked card, so a lost default and a wrongly taken one would
    // both show.
    session().editUser()->user.scaleID = 1;
    scales_->refusal = "Yetkiniz yok";
    ScaleDeviceState* page = open();
    QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("scaleMakeDefault_1")));
    QTRY_COMPARE(mark(page, 0), QStringLiteral("VARSAYILAN"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("scaleMakeDefault_1")), Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Yetkiniz yok"));
    // The request did go out, so the refusal came from the office's answer.
    QCOMPARE(setRequests(), QStringList{QStringLiteral("/api/scale/update_user_default_scale?scaleID=2")});
    QCOMPARE(session().user().user.scaleID, 1);
    QCOMPARE(mark(page, 0), QStringLiteral("VARSAYILAN"));
    QCOMPARE(mark(page, 1), QString());
  }

  // A failed load says so instead of passing for a company without scales.
  void aFailedLoadIsShown() {
    office_->script("/api/scale/gets",
                    FakeReply{200, FakeBackOffice::envelope(rec::Json(), {"Sunucu hatası"}, 0, 200)});
    ScaleDeviceState* page = open();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Sunucu hatası"));
    // The list is also empty before loading, so this means something only after the message has
    // appeared.
    QVERIFY(page->scales().empty());
  }

  // The settings menu's tile opens the page.
  void theSettingsTileOpensThePage() {
    uitest::grant({}, 116);
    auto* menu = new SettingsState();
    nav_->push(menu);
    QVERIFY(menu->tap(3));
    QTRY_VERIFY(dynamic_cast<ScaleDeviceState*>(nav_->top()));
    // cleanup() puts back only scaleID, so the role is emptied here.
    session().editUser()->userRole = {};
  }
};

QTEST_MAIN(ScaleDeviceTest)
#include "scale_device_test.moc"
