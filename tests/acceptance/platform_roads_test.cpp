// Two platform orders arrive together on two stations that take them: the
// administrator's (this process) and the cashier's (`kasa`, a process of this
// program), with the kitchen display (`mutfak`) beside them. Both stations
// ask about both orders; the cashier rejects one with a reason, the
// administrator accepts the other; every pop-up of both orders is gone on
// both stations, the kitchen display shows the accepted order among its
// cards and the rejected one among its cancelled package orders, and the
// package list names the rejection's reason by its text.
// Every step is driven through the real widgets; a failure names the road
// and the step.
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "MyApp.h"
#include "Pages/delivery/NewPackageOrderDetail.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "platform/hub/HubConnection.h"

class PlatformRoadsTest : public RoadSteps {
  Q_OBJECT

  day::StationProcess cashier_;
  day::StationProcess kitchen_;

  // The order `id` among the package list's orders of that delivery status, or null.
  rec::Json packageRow(std::int64_t id, int status) {
    const rec::Json rows = askOffice(QStringLiteral("/api/order/GetVendorOrderAll"),
                                     rec::Json{{"vendorTypeID", 0}, {"vendorDeliveryStatusID", status}});
    for (const rec::Json& r : rows.is_array() ? rows : rec::Json::array())
      if (r.value("id", std::int64_t{0}) == id) return r;
    return rec::Json();
  }
  // The administrator's pop-ups of the orders, open or not.
  int popUpsOn(std::int64_t id) {
    int n = 0;
    for (Page* p : app().nav()->pages())
      if (auto* d = dynamic_cast<NewPackageOrderDetail*>(p);
          d && !d->isClosed() && d->orderDetail.checksVendor.id == id)
        ++n;
    return n;
  }
  // Reads away the notices on top of the cashier's station (a station
  // without sound says so), as closeNotices does on the administrator's.
  void closeCashierNotices() {
    for (int i = 0; i < 8 && cashier_.top().endsWith(QLatin1String("/dialogPage")); ++i)
      if (!cashier_.click(QStringLiteral("dialogOk"))) return;
  }
  // Whether the cashier's station shows a pop-up of a platform order on top.
  bool cashierAsks() { return cashier_.top().contains(QLatin1String("newPackageOrderDetail")); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    QVERIFY(bench_.open([](FakeBackOffice& office) { addDemoRoutes(office); }));
  }
  void cleanupTestCase() {
    kitchen_.stop();
    cashier_.stop();
    QVERIFY(stopApp());
  }

  void road1_twoPlatformOrdersOnTwoStations() {
    ROAD("1 (two platform orders on two stations)");
    STEP("the cashier's station and the kitchen display log in");
    DO(stationLogsIn(cashier_, QStringLiteral("kasa"), QStringLiteral("1234")));
    DO(stationLogsIn(kitchen_, QStringLiteral("mutfak"), QStringLiteral("1234")));
    STEP("the administrator logs in");
    DO(openLoggedIn(1280, 720));
    DO(waitForHub(3));

    STEP("two orders arrive together");
    const rec::Json first = demoCommand(QStringLiteral("/demo/platform-order"));
    const rec::Json second = demoCommand(QStringLiteral("/demo/platform-order"));
    CHECK(first.is_number_integer() && second.is_number_integer(), "the demo's two platform orders");
    const std::int64_t accepted = first.get<std::int64_t>();
    const std::int64_t rejected = second.get<std::int64_t>();
    const QString acceptedNo = QString::number(packageRow(accepted, 1).value("checkNo", 0));
    const QString rejectedNo = QString::number(packageRow(rejected, 1).value("checkNo", 0));
    CHECK(acceptedNo != rejectedNo && acceptedNo != QLatin1String("0"), "two order numbers");

    STEP("both are asked on the administrator's station");
    WAIT_FOR(popUpsOn(accepted) == 1 && popUpsOn(rejected) == 1,
             "one pop-up of each order, on " + app().topName());
    STEP("both are asked on the cashier's station");
    // The later order's pop-up lies over the earlier one's (a notice that
    // the station has no sound may lie over both).
    bool asked = false;
    QElapsedTimer seen;
    seen.start();
    while (!asked && seen.elapsed() < uitest::kWaitMs) {
      closeCashierNotices();
      asked = cashier_
                  .waitTexts(QStringLiteral("orderNumber"), 1, QStringLiteral("SİPARİŞ NO : ") + rejectedNo,
                             {}, 500)
                  .has_value();
    }
    CHECK(asked, "the second order's pop-up on kasa's station, saw " + cashier_.lastSeen() + " on " +
                     cashier_.top());

    STEP("the cashier rejects the second order with a reason");
    CHECK(cashier_.click(QStringLiteral("orderReject")), "no reject on kasa's pop-up, on " + cashier_.top());
    CHECK(cashier_.waitTexts(QStringLiteral("dialogText"), 1, QStringLiteral("ret ediyorsunuz")).has_value(),
          "the question to reject on kasa's station, saw " + cashier_.lastSeen());
    CHECK(cashier_.click(QStringLiteral("dialogYes")), "no yes on the question");
    CHECK(cashier_.waitTexts(QStringLiteral("cancelPanelHeader"), 1).has_value(),
          "the reasons on kasa's station, on " + cashier_.top());
    CHECK(cashier_.click(QStringLiteral("cancelPanelHeader")), "no reason category");
    const auto reasons = cashier_.waitTexts(QStringLiteral("cancelReasonButton"), 1);
    CHECK(reasons.has_value() && !reasons->isEmpty(), "a reason under the first category");
    const QString reason = reasons->front();
    CHECK(cashier_.click(QStringLiteral("cancelReasonButton")), "no reason to press");
    WAIT_FOR(packageRow(rejected, 1).value("vendorDeliveryStatusID", 0) == 6,
             "the second order cancelled in the package list");
    CHECK(QString::fromStdString(packageRow(rejected, 1).value("cancelReason", std::string())) == reason,
          "the package list names the reason " + reason + ", saw " +
              QString::fromStdString(packageRow(rejected, 1).dump()));

    STEP("the rejected order's pop-up leaves the administrator's station");
    WAIT_FOR(popUpsOn(rejected) == 0, "the rejected order's pop-up gone, on " + app().topName());
    CHECK(popUpsOn(accepted) == 1, "the first order still asked on the administrator's station");

    STEP("the administrator accepts the first order");
    closeNotices();
    WAIT_FOR(dynamic_cast<NewPackageOrderDetail*>(app().top()),
             "the first order's pop-up on top, on " + app().topName());
    auto* popUp = dynamic_cast<NewPackageOrderDetail*>(app().top());
    CHECK(popUp->orderDetail.checksVendor.id == accepted, "the pop-up on top is the first order's");
    PRESS("orderConfirm");
    WAIT_FOR(
        app().texts(QStringLiteral("dialogText")).join(' ').contains(QStringLiteral("onaylıyor musunuz?")),
        "the question to confirm, on " + app().topName());
    PRESS("dialogYes");
    WAIT_FOR(app().texts(QStringLiteral("dialogText")).join(' ').contains(QStringLiteral("Onaylanmıştır")),
             "the confirmation said, on " + app().topName());
    PRESS("dialogOk");
    WAIT_FOR(popUpsOn(accepted) == 0, "the first order's pop-up closed, on " + app().topName());
    CHECK(packageRow(accepted, 1).value("isVendorConfirm", rec::Json()) == rec::Json(true),
          "the first order confirmed");

    STEP("no pop-up of either order is left on the cashier's station");
    QElapsedTimer waited;
    waited.start();
    while (cashierAsks() && waited.elapsed() < uitest::kWaitMs) QTest::qWait(100);
    CHECK(!cashierAsks(), "a platform order still asked on kasa's station: " + cashier_.top());
    closeCashierNotices();
    CHECK(!cashierAsks(), "a platform order still asked on kasa's station: " + cashier_.top());
    CHECK(popUpsOn(accepted) == 0 && popUpsOn(rejected) == 0, "a pop-up left on the administrator's station");

    STEP("both orders on the kitchen display");
    CHECK(kitchen_.waitTexts(QStringLiteral("cardNumber"), 1, QStringLiteral("Ads : ") + acceptedNo)
              .has_value(),
          "the accepted order among the kitchen's cards, saw " + kitchen_.lastSeen());
    CHECK(kitchen_.waitTexts(QStringLiteral("summaryRow"), 1, QStringLiteral("#") + rejectedNo).has_value(),
          "the rejected order among the cancelled package orders, saw " + kitchen_.lastSeen());
    CHECK(kitchen_.waitTexts(QStringLiteral("cardNumber"), 1, {}, QStringLiteral("Ads : ") + rejectedNo)
              .has_value(),
          "the rejected order on no card, saw " + kitchen_.lastSeen());
  }
};

int main(int argc, char** argv) {
  return day::roadsMain<PlatformRoadsTest>(argc, argv);
}

#include "platform_roads_test.moc"
