// The take-away and package list of the POS page against the fake back
// office: rows with their badges, the list request, status choice, hub
// reloads, late answers, failures, the cancel road with reasons, the payment
// right, courier change, the filter page, the courier picker and the history.
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <chrono>

#include "Auth/PermissionControl.h"
#include "FakeBackOffice.h"
#include "FloorSeed.h"
#include "HubFlood.h"
#include "Pages/delivery/ChooseCarrier.h"
#include "Pages/delivery/FilterPosPackage.h"
#include "Pages/delivery/History.h"
#include "Pages/delivery/VendorCancelReasons.h"
#include "Pages/floor/Pos.h"
#include "Pages/widgets/PackageOrderList.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_floor.h"
#include "routes_packages.h"
#include "style/PackageStyle.h"

namespace {

using Json = rec::Json;

QCoro::Task<std::optional<bool>> noAnswer() {
  co_return std::nullopt;
}

// The package area first (id 7, price tag 3), then a restaurant area.
Json packageFloor() {
  return Json::array({floorseed::emptyArea(7, "Paket", 4, 3), floorseed::diningRoom()});
}

Json order(int id, int status, int deliveryType, const char* platform, const char* customer) {
  return Json{{"id", id},
              {"checkNo", id - 8000},
              {"vendorTypeID", 4},
              {"vendorDeliveryStatusID", status},
              {"vendorDeliveryTypeID", deliveryType},
              {"vendorID", 2},
              {"vendorName", platform},
              {"vendorTypeName", "Paket"},
              {"vendorShortName", "Merkez"},
              {"customerName", customer},
              {"customerID", 40},
              {"amount", 20.0},
              {"tableID", 7}};
}

}  // namespace

class PackageListTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The wings this test drives answer through fakes; the rest are real.
  RecordingCashierRoutes cashierRoutes_;
  FloorRoutes* floor_ = nullptr;
  PackageRoutes* packages_ = nullptr;
  std::vector<TableInfo> cashier_;

  QStringList rowNames(MyPos* pos) {
    QStringList out;
    auto* list = pos->findChild<QWidget*>(QStringLiteral("pkgRows"));
    if (!list) return out;
    for (QWidget* w : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->objectName().startsWith(QStringLiteral("pkgRow_"))) out << w->objectName();
    return out;
  }
  PackageRow* row(MyPos* pos, int id) {
    return pos->findChild<PackageRow*>(QStringLiteral("pkgRow_%1").arg(id));
  }
  std::size_t listRequests() { return office_->requestsTo("/api/order/GetVendorOrderAll").size(); }
  Json lastListBody() { return office_->requestsTo("/api/order/GetVendorOrderAll").back().json(); }
  MyPos* openPackageArea() {
    floor_->setFloor(packageFloor());
    auto* pos = new MyPos;
    nav_->push(pos);
    return pos;
  }
  void swipeOpen(PackageRow* r, int side) {
    const QPoint middle(r->width() / 2, r->height() / 2);
    const QPoint to = middle + QPoint(side == 0 ? 80 : -80, 0);
    QTest::mousePress(r, Qt::LeftButton, {}, middle);
    QTest::mouseMove(r, to);
    QTest::mouseRelease(r, Qt::LeftButton, {}, to);
  }
  // The text of the message dialog that comes on top, closed.
  QString message() {
    if (!QTest::qWaitFor([this] { return uitest::topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return QStringLiteral("<no dialog>");
    return uitest::plainOf(uitest::closeMessage(nav_.get()));
  }
  QPushButton* dialogButton(const char* name) {
    Page* d = uitest::topDialog(nav_.get());
    return d ? d->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    floor_ = &addFloorRoutes(*office_);
    packages_ = &addPackageRoutes(*office_, *floor_);
    packages_->cancelCategories = PackageRoutes::demoCancelCategories();
    floor_->vendorOrders = Json::array();
    floor_->addVendorOrder(order(8001, 1, 1, "YemekSepeti", "AYŞE"));
    floor_->addVendorOrder(order(8002, 6, 1, "Trendyol", "MEHMET"));
    floor_->addVendorOrder(order(8003, 1, 2, "Getir Yemek", "CAN"));
    floor_->addVendorOrder(order(8004, 2, 1, "Trendyol", "ELİF"));
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 5;
    session().editUser()->user.languageID = 1;
    cashier_.clear();
    cashierRoutes_.openCashierFn = [this](QWidget*, TableInfo info) {
      cashier_.push_back(info);
      return noAnswer();
    };
    showNavigator(1281, 720);
  }
  void cleanup() {
    nav_.reset();
    dropAppHub();
    cashierRoutes_.openCashierFn = nullptr;
    session().setUser(AuthenticatedUser());
    session().editTables()->clear();
    disconnectOffice();
  }

  // A long list makes the rows in view (and the next screen's) at once and
  // the others when they are scrolled to; a new answer keeps the rows that
  // show the same and draws a changed order's row anew, and the rows' taps
  // hand on the order as the latest answer has it.
  void aLongListMakesRowsInViewAndAnUpdateRedrawsOnlyTheChangedRow() {
    const auto model = [](int changedId) {
      Json list = Json::array();
      for (int id = 9001; id <= 9300; ++id) {
        Json o = order(id, 1, 1, "Trendyol", id == changedId ? "DEĞİŞTİ" : "AYNI");
        // A field no row shows: the second answer moves every order's map point.
        o["navigationAddress"] = changedId ? "41.0,29.0" : "40.0,28.0";
        list.push_back(std::move(o));
      }
      PackageOrderList::Model m;
      m.answer =
          ApiResult::parse(Json{{"result", std::move(list)}, {"recordCount", 300}, {"status", 200}}.dump());
      return m;
    };
    auto* page = new Page;
    auto* column = new QVBoxLayout(page);
    auto* view = new PackageOrderView;
    column->addWidget(view);
    nav_->push(page);
    view->show(model(0), QString());
    PackageOrderList* list = view->list();
    QCOMPARE(list->shown().size(), 300u);
    const auto made = [&] { return list->findChildren<QWidget*>(QRegularExpression("^pkgRow_")).size(); };
    QTRY_VERIFY(made() > 5);
    QVERIFY(made() < 100);
    QVERIFY(list->findChild<QWidget*>("pkgRow_9001"));
    QVERIFY(!list->findChild<QWidget*>("pkgRow_9300"));

    // An answer with the second order changed: the other rows stay the same widgets.
    QWidget* first = list->findChild<QWidget*>("pkgRow_9001");
    QWidget* second = list->findChild<QWidget*>("pkgRow_9002");
    QWidget* third = list->findChild<QWidget*>("pkgRow_9003");
    std::vector<ChecksVendor> taps;
    connect(view, &PackageOrderSignals::rowTapped, view,
            [&taps](const ChecksVendor& o) { taps.push_back(o); });
    view->show(model(9002), QString());
    QCOMPARE(view->list(), list);
    QCOMPARE(list->findChild<QWidget*>("pkgRow_9001"), first);
    QCOMPARE(list->findChild<QWidget*>("pkgRow_9003"), third);
    QTRY_VERIFY(list->findChild<QWidget*>("pkgRow_9002") != second);
    QWidget* changed = list->findChild<QWidget*>("pkgRow_9002");
    QVERIFY(changed->findChild<QLabel*>("pkgCustomer"));
    QCOMPARE(changed->findChild<QLabel*>("pkgCustomer")->text(), QStringLiteral("DEĞİŞTİ"));
    // A kept row hands on the order as the latest answer has it.
    emit static_cast<FloorListRow*>(first)->tapped();
    QCOMPARE(taps.size(), 1u);
    QCOMPARE(taps[0].id, 9001);
    QCOMPARE(taps[0].navigationAddress, std::string("41.0,29.0"));

    // Scrolled to the end: the last rows are made.
    auto* scroll = list->findChild<QScrollArea*>("pkgScroll");
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (int i = 0; i < 50 && !list->findChild<QWidget*>("pkgRow_9300"); ++i) {
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      QTest::qWait(10);
    }
    QVERIFY(list->findChild<QWidget*>("pkgRow_9300"));
  }

  // A minute later every row's minutes figure and step time move on in the
  // same row widget (nothing else changed, so no row is made again); a body
  // its window does not show (another area's) is drawn when it is shown.
  void aMinuteLaterTheRowsKeepAndShowTheNewMinutes() {
    const LocalDateTime entered = localNow();
    const auto model = [&](int minutesLater) {
      Json list = Json::array();
      for (int id = 9101; id <= 9104; ++id) {
        Json o = order(id, 1, 1, "Trendyol", "AYNI");
        o["createDate"] = QDateTime::currentDateTime().addSecs(-600).toString(Qt::ISODate).toStdString();
        list.push_back(std::move(o));
      }
      PackageOrderList::Model m;
      m.answer =
          ApiResult::parse(Json{{"result", std::move(list)}, {"recordCount", 4}, {"status", 200}}.dump());
      m.now = LocalDateTime{entered.time_since_epoch() + std::chrono::minutes(minutesLater)};
      return m;
    };
    auto* page = new Page;
    auto* stack = new QStackedWidget(page);
    (new QVBoxLayout(page))->addWidget(stack);
    auto* shown = new PackageOrderView;
    auto* other = new PackageOrderView;
    stack->addWidget(shown);
    stack->addWidget(other);
    nav_->push(page);
    QTRY_VERIFY(shown->isVisible());
    shown->show(model(0), QString());
    other->show(model(0), QString());
    PackageOrderList* list = shown->list();
    QTRY_VERIFY(list->findChild<QWidget*>("pkgRow_9104"));
    QPointer<QWidget> row = list->findChild<QWidget*>("pkgRow_9102");
    const auto minutes = [&] { return row->findChild<QPushButton*>("pkgMinutes")->text(); };
    QCOMPARE(minutes(), QStringLiteral("10dk"));
    // The hidden body has drawn nothing yet.
    QVERIFY(!other->findChild<QWidget*>("pkgRow_9101"));

    shown->show(model(1), QString());
    other->show(model(1), QString());
    QVERIFY(row && list->findChild<QWidget*>("pkgRow_9102") == row.data());
    QCOMPARE(minutes(), QStringLiteral("11dk"));
    QVERIFY(row->findChild<QLabel*>("pkgLine2")->text().contains(QStringLiteral("/ 11")));

    // Shown, the other body draws the last model it was given.
    stack->setCurrentWidget(other);
    QTRY_VERIFY(other->findChild<QWidget*>("pkgRow_9101"));
    QCOMPARE(other->findChild<QWidget*>("pkgRow_9101")->findChild<QPushButton*>("pkgMinutes")->text(),
             QStringLiteral("11dk"));
  }

  // New, cancelled and platform-courier orders: three rows with the cancel
  // badge, the ready button and the platform courier link; the request's
  // exact body.
  void threeOrdersGiveThreeRowsWithTheirMarks() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos), (QStringList{"pkgRow_8001", "pkgRow_8002", "pkgRow_8003"}));
    QCOMPARE(QString::fromStdString(lastListBody().dump()),
             QStringLiteral(R"({"pageIndex":1,"pageSize":99999,"companyID":0,"vendorTypeID":0,)"
                            R"("vendorDeliveryStatusID":1,"vendorDeliveryUserID":0})"));
    QVERIFY(row(pos, 8002)->findChild<QWidget*>("pkgMark_cancelled"));
    QVERIFY(!row(pos, 8001)->findChild<QWidget*>("pkgMark_cancelled"));
    auto* ready = row(pos, 8001)->findChild<QPushButton*>("pkgMark_ready");
    QVERIFY(ready);
    QVERIFY(ready->text().startsWith(AppLocalizations::of(QStringLiteral("sipairs_hazirlaniyor"))));
    auto* courier = row(pos, 8003)->findChild<QPushButton*>("pkgMark_platformCourier");
    QVERIFY(courier);
    QCOMPARE(courier->text(),
             QStringLiteral("Getir Yemek ") + AppLocalizations::of(QStringLiteral("kuryesi")));
    QVERIFY(!row(pos, 8001)->findChild<QWidget*>("pkgMark_platformCourier"));
    // Rows alternate light blue and white.
    QCOMPARE(row(pos, 8001)->property("rowColour").value<QColor>(), packageStyle::kRowLight);
    QCOMPARE(row(pos, 8002)->property("rowColour").value<QColor>(), packageStyle::kRowPlain);
  }

  // "dagitimda" asks for status 2; the buttons change with the answer.
  void onTheWaySendsStatusTwo() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    QCOMPARE(lastListBody()["vendorDeliveryStatusID"], 2);
    QCOMPARE(pos->findChild<QPushButton*>("pkgStatus_2")->property("colour").toUInt(),
             static_cast<uint>(packageStyle::kStatusOn));
    QCOMPARE(pos->findChild<QPushButton*>("pkgStatus_1")->property("colour").toUInt(),
             static_cast<uint>(packageStyle::kStatusOff));
  }

  // The hub's VendorStatus message reloads the list exactly once.
  void vendorStatusReloadsOnce() {
    QVERIFY(connectAppHub(QStringLiteral("k")));
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTRY_COMPARE(pos->answeredPackageLists(), listRequests());
    const std::size_t before = listRequests();
    floor_->addVendorOrder(order(8005, 1, 1, "Fuudy", "DENİZ"));
    QCOMPARE(floor_->pushProcess(6), 1);
    QTRY_COMPARE(rowNames(pos).size(), 4);
    // One more request of our own: a second reload from the message would be counted by now.
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_1"), Qt::LeftButton);
    QTRY_COMPARE(pos->answeredPackageLists(), before + 2);
    QCOMPARE(listRequests(), before + 2);
  }

  // A flood of delivery-status messages on the package area: one list load
  // in flight and one waiting, whatever the rate.
  void aFloodOfVendorStatusMessagesRunsOneLoadAndQueuesOne() {
    QVERIFY(connectAppHub(QStringLiteral("k")));
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTRY_COMPARE(pos->answeredPackageLists(), listRequests());
    floor_->addVendorOrder(order(8005, 1, 1, "Fuudy", "DENİZ"));
    const QString why = hubflood::foldsIntoOneRun(*office_, QStringLiteral("/api/order/GetVendorOrderAll"),
                                                  FakeBackOffice::ok(rec::Json::array()),
                                                  pos->packageReloads(), [&] { floor_->pushProcess(6); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTRY_COMPARE(rowNames(pos).size(), 4);  // the last load shows the change
  }

  // An answer to an earlier status choice that arrives last is dropped.
  void olderAnswerArrivingLastIsDropped() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    FakeReply slow = FakeBackOffice::ok(Json::array({order(8009, 1, 1, "Fuudy", "ESKİ")}));
    slow.delay = std::chrono::milliseconds(500);
    office_->script("/api/order/GetVendorOrderAll", slow, 1);
    const std::size_t before = listRequests();
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_1"), Qt::LeftButton);
    QTRY_COMPARE(listRequests(), before + 1);
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    QTRY_COMPARE(pos->answeredPackageLists(), before + 2);  // the slow answer too has arrived
    QCOMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    QCOMPARE(pos->shownDeliveryStatus(), 2);
  }

  // A failed list keeps the rows shown and says why.
  void failedListKeepsRowsAndShowsError() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    office_->script("/api/order/GetVendorOrderAll", FakeBackOffice::invalid("Sunucu meşgul", 200), 1);
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QLabel* error = nullptr;
    QTRY_VERIFY((error = pos->findChild<QLabel*>("pkgError")) && error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Sunucu meşgul"));
    QCOMPARE(rowNames(pos).size(), 3);
    QVERIFY(!pos->findChild<QLabel*>("pkgEmpty"));
    // The next answer clears the message.
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    QVERIFY(!pos->findChild<QLabel*>("pkgError")->isVisible());
  }

  // Search: the query is upper-cased, the orders' texts are not; the check
  // number matches as a substring.
  void searchIsCaseSensitiveOnTheOrders() {
    floor_->addVendorOrder(order(8123, 1, 1, "YemekSepeti", "küçük harf"));
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 4);
    pos->setSearchText(QStringLiteral("ayşe"));
    QCOMPARE(rowNames(pos), QStringList{"pkgRow_8001"});
    pos->setSearchText(QStringLiteral("küçük"));
    QCOMPARE(rowNames(pos), QStringList{});
    pos->setSearchText(QStringLiteral("12"));
    QCOMPARE(rowNames(pos), QStringList{"pkgRow_8123"});
    pos->setSearchText(QString());
    QCOMPARE(rowNames(pos).size(), 4);
  }

  // The cancel road: reasons, the exact body, a refusal keeps the dialog
  // open, a success closes it and reloads.
  void cancelWithReasons() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    swipeOpen(row(pos, 8001), 1);
    QCOMPARE(row(pos, 8001)->shownSide(), 1);
    QTest::mouseClick(row(pos, 8001)->findChild<QPushButton*>("swipe_iptal"), Qt::LeftButton);
    VendorCancelReasons* reasons = nullptr;
    QTRY_VERIFY((reasons = qobject_cast<VendorCancelReasons*>(nav_->top())));
    // 70 % of the window each way, centred on it.
    const QSize window = reasons->window()->size();
    QTRY_COMPARE(reasons->size(), QSize(window.width() * 7 / 10, window.height() * 7 / 10));
    const QRect at(reasons->mapTo(reasons->window(), QPoint(0, 0)), reasons->size());
    QVERIFY(std::abs(at.center().x() - window.width() / 2) <= 1 &&
            std::abs(at.center().y() - window.height() / 2) <= 1);
    QCOMPARE(QString::fromStdString(packages_->bodies["/api/Carrier/VendorOrderCancelReasons"].back().dump()),
             QStringLiteral(R"({"langID":1,"vendorID":2,"orderStep":1,"checksID":8001})"));

    packages_->cancelRefusal = "Platform iptali reddetti";
    reasons->findChild<QPushButton*>("reason_12")->click();
    QTRY_VERIFY(dialogButton("dialogYes"));
    dialogButton("dialogYes")->click();
    QTRY_COMPARE(packages_->bodies["/api/Carrier/setorderstatus"].size(), 1u);
    QCOMPARE(QString::fromStdString(packages_->bodies["/api/Carrier/setorderstatus"][0].dump()),
             QStringLiteral(R"({"langID":1,"vendorDeliveryStatus":6,"note":"RestoranYoğunluk",)"
                            R"("cancelReasonId":"RST-2","checksID":8001})"));
    QCOMPARE(message(), QStringLiteral("Platform iptali reddetti"));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(reasons));  // still open for another choice

    packages_->cancelRefusal.reset();
    const std::size_t before = listRequests();
    reasons->findChild<QPushButton*>("reason_21")->click();
    QTRY_VERIFY(dialogButton("dialogYes"));
    dialogButton("dialogYes")->click();
    QCOMPARE(message(), AppLocalizations::of(QStringLiteral("siparis_iptal_edildi")));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(pos));
    QTRY_VERIFY(listRequests() > before);
    QTRY_VERIFY(row(pos, 8001) && row(pos, 8001)->findChild<QWidget*>("pkgMark_cancelled"));
  }

  // Without permission 3 the payment says so and opens no cashier page; with
  // it, the cashier gets the order's context.
  void paymentNeedsPermissionThree() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    QTest::mouseClick(row(pos, 8004)->findChild<QWidget*>("pkgLeft"), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("Ödeme alma yetkiniz yok"));
    swipeOpen(row(pos, 8004), 0);
    QTest::mouseClick(row(pos, 8004)->findChild<QPushButton*>("swipe_kurye_odeme"), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("Ödeme alma yetkiniz yok"));
    QVERIFY(cashier_.empty());

    uitest::grant({Permission::TakePayment});
    swipeOpen(row(pos, 8004), 0);
    QTest::mouseClick(row(pos, 8004)->findChild<QPushButton*>("swipe_kurye_odeme"), Qt::LeftButton);
    QTRY_COMPARE(cashier_.size(), 1u);
    QCOMPARE(cashier_[0].checksId, 8004);
    QCOMPARE(cashier_[0].checkId, 8004);
    QCOMPARE(cashier_[0].adultQuantity, 1);
    QVERIFY(cashier_[0].vendorType == VendorType::GelAL);
  }

  // Courier change: the picker lists the session's couriers Z first; the
  // courier who already carries the order sends nothing; another is sent.
  void courierChange() {
    Users a, z, company;
    a.id = 701;
    a.name = "Ahmet";
    a.surname = "Kurye";
    z.id = 702;
    z.name = "Zeynep";
    z.surname = "Motor";
    company.id = 703;
    company.name = "Hızlı";
    company.surname = "Kargo";
    company.providerCourrierID = 3;
    session().editUser()->user.carrierUsers = {a, company, z};
    floor_->vendorOrders[3]["vendorDeliveryUserID"] = 701;
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    swipeOpen(row(pos, 8004), 0);
    QTest::mouseClick(row(pos, 8004)->findChild<QPushButton*>("swipe_kurye_degistir"), Qt::LeftButton);
    ChooseCarrier* picker = nullptr;
    QTRY_VERIFY((picker = qobject_cast<ChooseCarrier*>(nav_->top())));
    QCOMPARE(session().user().user.carrierUsers[0].name, std::string("Zeynep"));
    QCOMPARE(session().user().user.carrierUsers[2].name, std::string("Ahmet"));
    QVERIFY(picker->findChild<QPushButton*>("carrier_703")->property("company").toBool());
    QCOMPARE(picker->findChild<QPushButton*>("carrier_702")->text(), QStringLiteral("ZEYNEP MOTOR"));
    picker->findChild<QPushButton*>("carrier_701")->click();  // the same courier
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(pos));
    QVERIFY(packages_->bodies["/api/Carrier/SetCarrierUser"].empty());

    swipeOpen(row(pos, 8004), 0);
    QTest::mouseClick(row(pos, 8004)->findChild<QPushButton*>("swipe_kurye_degistir"), Qt::LeftButton);
    QTRY_VERIFY((picker = qobject_cast<ChooseCarrier*>(nav_->top())));
    picker->findChild<QPushButton*>("carrier_702")->click();
    QTRY_COMPARE(packages_->bodies["/api/Carrier/SetCarrierUser"].size(), 1u);
    QCOMPARE(QString::fromStdString(packages_->bodies["/api/Carrier/SetCarrierUser"][0].dump()),
             QStringLiteral(R"({"langID":1,"userID":702,"checksID":8004})"));
  }

  // A package order the restaurant delivers, made at the till (no delivery
  // type): the row's labelled courier button opens the picker and the chosen
  // courier is sent, so the order goes on its way with that courier. Orders
  // of the platform's courier and cancelled ones have no such button.
  void assignCourierButtonSendsTheChosenCourier() {
    Users a, z;
    a.id = 701;
    a.name = "Ahmet";
    a.surname = "Kurye";
    z.id = 702;
    z.name = "Zeynep";
    z.surname = "Motor";
    session().editUser()->user.carrierUsers = {a, z};
    floor_->addVendorOrder(order(8005, 1, 0, "", "ÖMER"));
    auto* pos = openPackageArea();
    QTRY_VERIFY(rowNames(pos).contains(QStringLiteral("pkgRow_8005")));
    QVERIFY(!row(pos, 8002)->findChild<QPushButton*>("pkgAssignCourier"));  // cancelled
    QVERIFY(!row(pos, 8003)->findChild<QPushButton*>("pkgAssignCourier"));  // the platform's courier
    auto* assign = row(pos, 8005)->findChild<QPushButton*>("pkgAssignCourier");
    QVERIFY(assign);
    QCOMPARE(assign->text(), AppLocalizations::of(QStringLiteral("kurye_ata")));
    QVERIFY(assign->isVisible());
    QVERIFY(assign->height() >= 44 && assign->width() >= 44);
    QTest::mouseClick(assign, Qt::LeftButton);
    ChooseCarrier* picker = nullptr;
    QTRY_VERIFY((picker = qobject_cast<ChooseCarrier*>(nav_->top())));
    picker->findChild<QPushButton*>("carrier_701")->click();
    QTRY_COMPARE(packages_->bodies["/api/Carrier/SetCarrierUser"].size(), 1u);
    QCOMPARE(QString::fromStdString(packages_->bodies["/api/Carrier/SetCarrierUser"][0].dump()),
             QStringLiteral(R"({"langID":1,"userID":701,"checksID":8005})"));
    // On its way with that courier; there the button changes the courier.
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), (QStringList{"pkgRow_8004", "pkgRow_8005"}));
    std::int64_t carrier = -1;
    for (const Json& o : floor_->vendorOrders)
      if (o.value("id", 0) == 8005) carrier = o.value("vendorDeliveryUserID", std::int64_t{0});
    QCOMPARE(carrier, std::int64_t{701});
    assign = row(pos, 8005)->findChild<QPushButton*>("pkgAssignCourier");
    QVERIFY(assign);
    QCOMPARE(assign->text(), AppLocalizations::of(QStringLiteral("kurye_degistir")));
  }

  // One step back asks nothing and reloads; a refusal is said.
  void stepBackWithoutQuestion() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    const std::size_t before = listRequests();
    swipeOpen(row(pos, 8004), 1);
    QTest::mouseClick(row(pos, 8004)->findChild<QPushButton*>("swipe_1_adima_don"), Qt::LeftButton);
    QTRY_COMPARE(packages_->bodies["/api/Carrier/SetChecksStep"].size(), 1u);
    QCOMPARE(QString::fromStdString(packages_->bodies["/api/Carrier/SetChecksStep"][0].dump()),
             QStringLiteral(R"({"langID":0,"userID":0,"checksID":8004,"step":1})"));
    QTRY_VERIFY(listRequests() > before);
    QTRY_COMPARE(rowNames(pos), QStringList{});

    office_->script("/api/Carrier/SetChecksStep", FakeBackOffice::invalid("Adım değiştirilemedi", 200), 1);
    floor_->vendorOrders[3]["vendorDeliveryStatusID"] = 2;
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgStatus_2"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8004"});
    swipeOpen(row(pos, 8004), 1);
    QTest::mouseClick(row(pos, 8004)->findChild<QPushButton*>("swipe_1_adima_don"), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("Adım değiştirilemedi"));
  }

  // Assign to a branch is offered with permission 74 only.
  void assignToBranchNeedsPermission74() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QVERIFY(!row(pos, 8001)->findChild<QPushButton*>("swipe_subeye_ata"));
    uitest::grant({Permission::AssignToBranch});
    pos->setSearchText(QString());  // redraws
    QTRY_VERIFY(row(pos, 8001) && row(pos, 8001)->findChild<QPushButton*>("swipe_subeye_ata"));
    QVERIFY(!row(pos, 8002)->findChild<QPushButton*>("swipe_subeye_ata"));  // cancelled
  }

  // The filter page: courier reset, platform, branch, cancelled only; the
  // list applies it without a request.
  void filterPage() {
    auto* pos = openPackageArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QCOMPARE(pos->packageFilter().branchNames, (std::vector<std::string>{"Tümü", "Merkez"}));
    QTest::mouseClick(pos->findChild<QPushButton*>("pkgFilter"), Qt::LeftButton);
    FilterPosPackage* filter = nullptr;
    QTRY_VERIFY((filter = qobject_cast<FilterPosPackage*>(nav_->top())));
    QCOMPARE(filter->findChild<QPushButton*>("filterUser")->text(), QStringLiteral("Kullanıcı Seç"));
    QCOMPARE(filter->findChild<QComboBox*>("filterPlatform")->currentText(), QStringLiteral("Tümü"));
    filter->findChild<QCheckBox*>("filterOnlyCancelled")->setChecked(true);
    const std::size_t before = listRequests();
    filter->findChild<QToolButton*>("filterPosPackageBarBack")->click();
    QTRY_COMPARE(rowNames(pos), QStringList{"pkgRow_8002"});
    QCOMPARE(listRequests(), before);
    QVERIFY(pos->packageFilter().onlyCancelled);
  }

  // The history page lists the entries of the order, grey and white in turn;
  // a refusal is said and the list stays.
  void historyPage() {
    packages_->history =
        Json::array({Json{{"rowID", 8004},
                          {"tag", "PackageRedirectOrder"},
                          {"comment", "A"},
                          {"userName", "Ali"},
                          {"createDate", "2026-03-05T09:07:00"}},
                     Json{{"rowID", 8004}, {"tag", "PackageRedirectOrder"}, {"comment", "B"}},
                     Json{{"rowID", 8004}, {"tag", "PackageRedirectOrder"}, {"comment", "C"}},
                     Json{{"rowID", 9}, {"tag", "PackageRedirectOrder"}, {"comment", "other"}}});
    auto* page = new HistoryState({}, HistoryParamater::packageRedirect(8004));
    nav_->push(page);
    QTRY_COMPARE(page->historyList().size(), 3u);
    QCOMPARE(QString::fromStdString(packages_->bodies["/api/history/GetAll"][0].dump()),
             QStringLiteral(R"({"tableName":"Checks","tag":"PackageRedirectOrder","rowID":8004})"));
    QCOMPARE(uitest::labelText(page->findChild<QWidget*>("historyRow_0"), "historyWhen"),
             QStringLiteral("05.03.2026 09:07 - Ali"));
    QVERIFY(uitest::labelText(page->findChild<QWidget*>("historyRow_1"), "historyWhen").endsWith(" - "));
    QCOMPARE(page->findChild<QWidget*>("historyRow_0")->property("grey").toBool(), true);
    QCOMPARE(page->findChild<QWidget*>("historyRow_1")->property("grey").toBool(), false);
    QCOMPARE(page->findChild<QWidget*>("historyRow_2")->property("grey").toBool(), true);

    office_->script("/api/history/GetAll", FakeBackOffice::invalid("Geçmiş okunamadı", 200), 1);
    auto* failed = new HistoryState({}, HistoryParamater::packageRedirect(8004));
    nav_->push(failed);
    QLabel* error = nullptr;
    QTRY_VERIFY((error = failed->findChild<QLabel*>("historyError")) && error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Geçmiş okunamadı"));
    QVERIFY(failed->historyList().empty());
  }
};

QTEST_MAIN(PackageListTest)
#include "package_list_test.moc"
