// Roads of the stations that must not be covered by what is not theirs: the
// demo back office, this process as the administrator's station (the caller-ID
// line 1 and the package service), `garson1` as a waiter's station (no line,
// no package service) and `mutfak` as the kitchen display, each a process of
// this program. A call is rung and a platform order comes in: the pop-ups
// reach the administrator only; the waiter's Home and the kitchen display
// stay as they were. Every step is driven through the real widgets; a
// failure names the road and the step.
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtTest>
#include <algorithm>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "MyApp.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/hub/HubConnection.h"

class RoadsBTest : public RoadSteps {
  Q_OBJECT

  day::StationProcess waiter_;
  day::StationProcess kitchen_;

  // A command of this machine to the demo back office ("/demo/ring",
  // "/demo/platform-order"); false when it was not answered with 200.
  bool demoCommand(const QString& path, const QUrlQuery& query = {}) {
    QNetworkAccessManager net;
    QUrl url(office().url() + path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(net.post(request, QByteArray()));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, uitest::kWaitMs)) return false;
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
  }

  // What a station shows on top, once it has had `ms` to show a pop-up of
  // `name` (a bounded wait that is to run out): empty when none came.
  QString popUpOn(day::StationProcess& s, const QString& name, int ms = 1500) {
    const auto seen = s.waitTexts(name, 1, {}, {}, ms);
    return seen ? s.lastSeen() + QStringLiteral(" on ") + s.top() : QString();
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    QVERIFY(bench_.open([](FakeBackOffice& office) { addDemoRoutes(office); }));
  }
  void cleanupTestCase() {
    kitchen_.stop();
    waiter_.stop();
    QVERIFY(stopApp());
  }

  void road1_aCallAndAPlatformOrderReachOnlyTheStationsThatTakeThem() {
    ROAD("1 (a call and a platform order on stations that do not take them)");
    STEP("the waiter's and the kitchen's stations log in");
    DO(stationLogsIn(waiter_, QStringLiteral("garson1"), QStringLiteral("1111")));
    DO(stationLogsIn(kitchen_, QStringLiteral("mutfak"), QStringLiteral("1234")));
    const QString waiterTop = waiter_.top();
    const QString kitchenTop = kitchen_.top();
    // The waiter's station rests on Home or on its PIN pad (the waiter works with one).
    if (!waiterTop.startsWith(QLatin1String("HomeState")) && !waiterTop.startsWith(QLatin1String("PinPad"))) {
      const auto dialog = waiter_.waitTexts(QStringLiteral("dialogText"), 1);
      QFAIL(qPrintable(where() + "the waiter's station on Home or its PIN pad, saw " + waiterTop + " " +
                       (dialog ? dialog->join(" ") : QString())));
    }
    CHECK(kitchenTop.contains(QLatin1String("Kitchen")),
          "the kitchen display on mutfak's station, saw " + kitchenTop);

    STEP("the administrator logs in");
    DO(openLoggedIn(1280, 800));
    DO(waitForHub(3));

    STEP("a caller rings");
    QUrlQuery number;
    number.addQueryItem(QStringLiteral("number"), QStringLiteral("05551230000"));
    CHECK(demoCommand(QStringLiteral("/demo/ring"), number), "the demo back office did not ring");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("callerList"); }),
          "the list of calls on the administrator's station (who has caller-ID line 1)");
    WAIT_FOR(app().texts("callerLine_0").join("").contains(QStringLiteral("05551230000")),
             "the caller's number on the administrator's list, saw " + app().texts("callerLine_0").join(""));

    STEP("no call on the waiter's station nor on the kitchen display");
    for (day::StationProcess* s : {&waiter_, &kitchen_}) {
      const QString shown = popUpOn(*s, QStringLiteral("callerLine_0"));
      CHECK(shown.isEmpty(), "a call popped up where the user takes no calls: " + shown);
    }
    CHECK(waiter_.top() == waiterTop, "the waiter's station left its page for " + waiter_.top());
    CHECK(kitchen_.top() == kitchenTop, "the kitchen display was covered by " + kitchen_.top());

    STEP("a platform order comes in");
    for (int i = 0; i < 4 && !dynamic_cast<HomeState*>(app().top()); ++i)
      for (QAbstractButton* b : app().shownAll<QAbstractButton>(QString()))
        if (b->objectName().endsWith(QLatin1String("Back")) && b->isEnabled()) {
          QTest::mouseClick(b, Qt::LeftButton);
          QTest::qWait(50);
          break;
        }
    CHECK(app().settleOn<HomeState>(), "back on Home after the call list");
    CHECK(demoCommand(QStringLiteral("/demo/platform-order")), "the demo back office sent no platform order");
    // (A notice that this machine has no sound may lie over it.)
    WAIT_FOR(std::any_of(app().nav()->pages().begin(), app().nav()->pages().end(),
                         [](Page* p) { return p->objectName() == QLatin1String("newPackageOrderDetail"); }),
             "the new platform order's pop-up on the administrator's station (the package service)");
    for (day::StationProcess* s : {&waiter_, &kitchen_}) {
      const QString shown = popUpOn(*s, QStringLiteral("newOrderBottomBar"));
      CHECK(shown.isEmpty(), "a platform order popped up where the user takes none: " + shown);
    }
    CHECK(waiter_.top() == waiterTop, "the waiter's station left its page for " + waiter_.top());
    CHECK(kitchen_.top() == kitchenTop, "the kitchen display was covered by " + kitchen_.top());
  }
};

int main(int argc, char** argv) {
  return day::roadsMain<RoadsBTest>(argc, argv);
}

#include "roadsB_roads_test.moc"
