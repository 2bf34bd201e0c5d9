// The courier pages and the online-order pop-up against the fake back office
// and its hub: an online order message opens one pop-up with its countdown
// (injected clock), running out closes it without a request, confirm and
// reject post their bodies; the courier page's tabs and counts, the take-over
// by the number under the barcode, the payment road's right; the detail
// page's phone links; the map's markers and lines over tiles served on
// loopback.
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Fixtures.h"
#include "HubFlood.h"
#include "Pages/delivery/Maps.h"
#include "Pages/delivery/NewPackageOrderDetail.h"
#include "Pages/delivery/PackageService.h"
#include "Pages/delivery/PackageServiceDetail.h"
#include "Pages/shell/BaseScreen.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "routes_base.h"
#include "routes_couriers.h"
#include "ui/map/TileMapView.h"

using namespace std::chrono_literals;

namespace {

// The moment the order of online_order.json counts from. The injected clocks are written as
// offsets from it, so a pop-up of 120 seconds opened at kCreated + 30s has 120 - 30 = 90 seconds
// left.
const LocalDateTime kCreated = makeLocal(2026, 12, 18, 12, 0, 0);

// The launch channels: records every call as "method args".
struct LaunchHost {
  // Shared, because init() also hands it to ChannelRegistry::setCurrent. Its handlers hold a raw
  // pointer to this LaunchHost, so the host must stay at one address and outlive its time as the
  // current registry.
  std::shared_ptr<ChannelRegistry> registry = std::make_shared<ChannelRegistry>();
  std::vector<rec::Json> urls;  // url_launcher
  std::vector<rec::Json> maps;  // maps_launcher
  LaunchHost() {
    registry->setMethodHandler(channel::kUrlLauncher, &LaunchHost::url, this);
    registry->setMethodHandler(channel::kMapsLauncher, &LaunchHost::map, this);
  }
  static rec::Json parse(const char* args) {
    // A call with null or empty arguments is recorded as a null value. Parsing runs with
    // exceptions off, so malformed text becomes a discarded value instead of throwing out of a
    // channel callback.
    return args && *args ? rec::Json::parse(args, nullptr, false) : rec::Json();
  }
  static void url(void* self, const char*, const char* args, KestrunReply* reply) {
    static_cast<LaunchHost*>(self)->urls.push_back(parse(args));
    // The reply is completed within the call itself, with true, so the caller sees a successful
    // launch although nothing is opened.
    completeReply(reply, ChannelResult::success(true));
  }
  static void map(void* self, const char*, const char* args, KestrunReply* reply) {
    static_cast<LaunchHost*>(self)->maps.push_back(parse(args));
    completeReply(reply, ChannelResult::success(true));
  }
};

// `j` with every key of `defaults` it lacks (the records' readers want them all).
rec::Json completed(const rec::Json& defaults, const rec::Json& j) {
  // The merge is one level deep: a key present in `j` replaces the default whole, nested objects
  // included, and an explicit null in `j` also wins. Nested records therefore have to be completed
  // one by one, as onlineOrder() does.
  rec::Json out = defaults;
  for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = it.value();
  return out;
}

// The order of the fixture file, filled up so that its reader accepts it, under the ids given. The
// text id is what the session's reminder list holds; the numeric one is sent as checksID and
// returned as the pop-up's answer.
rec::Json onlineOrder(const std::string& vendorOrderId = "YS-77", std::int64_t id = 77) {
  rec::Json d = fixtures::json("couriers", "online_order.json");
  // `sale` refers into `d`, so the assignments below change the document. The work goes from the
  // inside out: items, orders, checks, then the sale. Each parent is replaced only after the loop
  // over its children has ended, because replacing it earlier would leave that loop with dangling
  // references.
  rec::Json& sale = d["checksVendor"];
  for (rec::Json& check : sale["check"]) {
    for (rec::Json& order : check["orders"]) {
      for (rec::Json& item : order["ordersItem"]) item = completed(OrdersItem{}.toJson(), item);
      order = completed(Orders{}.toJson(), order);
    }
    check = completed(Check{}.toJson(), check);
  }
  sale = completed(Checks{}.toJson(), sale);
  // The vendor's id stands on two levels of the message, and both are set, so that a test asking
  // for "YS-78" does not get a record that still says something else inside.
  d["vendorOrderID"] = vendorOrderId;
  d["checksVendor"]["vendorOrderID"] = vendorOrderId;
  d["checksVendor"]["id"] = id;
  return d;
}

VendorOrderDetail detailOf(const rec::Json& j) {
  // Goes through JSON text, so the record is filled by its own reader rather than field by field.
  // That is why onlineOrder() has to supply the keys the reader wants.
  return rec::read<VendorOrderDetail>(j.dump());
}

rec::Json courierOrder(std::int64_t id, int status, std::int64_t user, const std::string& position = "",
                       bool vendorCollect = false) {
  // One row of the courier list. The check number is the id plus 500 (id 7 gives 507), so a test
  // that expects 7 notices if the check number is used instead. `position` is
  // "latitude,longitude"; an empty or unreadable one leaves the order off the map.
  return rec::Json{{"id", id},
                   {"checkNo", id + 500},
                   {"vendorCheckNo", "YS-" + std::to_string(id)},
                   {"vendorID", 2},
                   {"vendorName", "YemekSepeti"},
                   {"vendorShortName", "Merkez"},
                   {"vendorDeliveryStatusID", status},
                   {"vendorDeliveryUserID", user},
                   {"vendorDeliveryUserName", "Kurye Bir"},
                   {"customerID", 5},
                   {"customerName", "Müşteri " + std::to_string(id)},
                   {"customerAddress", "Moda Cd. " + std::to_string(id)},
                   {"navigationAddress", position},
                   {"isVendorCollect", vendorCollect},
                   {"amount", 100.0},
                   {"netAmount", 90.0},
                   {"createDate", "2026-12-18T12:00:00"}};
}

QByteArray tilePng() {
  // A single flat picture of 256 by 256 pixels, the usual size of a map tile. It is encoded in
  // memory, so the test needs no picture file.
  QImage tile(256, 256, QImage::Format_RGB32);
  tile.fill(QColor(0xAA, 0xD3, 0xDF));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  tile.save(&buffer, "PNG");
  return png;
}

int pagesNamed(Navigator* nav, const QString& name) {
  // Counts open pages by object name. A page already closed is left out even while the navigator
  // still lists it, so a count can be compared right after a close.
  int n = 0;
  for (Page* p : nav->pages())
    if (p->objectName() == name && !p->isClosed()) ++n;
  return n;
}

template <class T>
T* pageOf(Navigator* nav) {
  // Takes the first open page of the type in the navigator's order, or null if there is none. With
  // two pop-ups open it can't tell which one is meant, so such tests keep the pointer they got
  // while there was one.
  for (Page* p : nav->pages())
    if (auto* t = dynamic_cast<T*>(p); t && !t->isClosed()) return t;
  return nullptr;
}

}  // namespace

// Qt Test runs each private slot below as a test, with init() before and cleanup() after it; a
// slot ending in _data supplies the rows for its namesake. The pop-up tests share one pattern:
// awaitInto() collects what the pushed page closes with in `answer` and sets `done`, while the
// test presses buttons and compares the requests the fake office recorded.
class CouriersTest : public uitest::ScreenTest {
  Q_OBJECT

  CourierRoutes* couriers_ = nullptr;
  // Rebuilt for each test, so the recorded urls and maps start empty. It sits behind a pointer
  // because its handlers keep the host's address.
  std::unique_ptr<LaunchHost> launch_;

  QString body(const QString& path, std::size_t index = 0) const {
    const auto r = office_->requestsTo(path);
    return index < r.size() ? QString::fromUtf8(r[index].body) : QStringLiteral("<none>");
  }
  std::size_t count(const QString& path) const { return office_->requestsTo(path).size(); }

  // Returns once the first list request has reached the office, which is before its answer is
  // shown; callers still have to wait for rows(). It returns null if no request comes in time. The
  // count covers the whole test, so a second call in one test would not wait for its own request.
  PackageService* openCourierPage() {
    auto* page = new PackageService();
    nav_->push(page);
    if (!QTest::qWaitFor([&] { return count("/api/carrier/GetPackageAll") >= 1; }, uitest::kWaitMs))
      return nullptr;
    return page;
  }
  // The text of the message dialog that comes on top, closed by its OK button.
  QString nextMessage() {
    // When nothing comes, the returned text equals no expected message, so the caller's comparison
    // fails and says why.
    if (!QTest::qWaitFor([&] { return uitest::topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return QStringLiteral("<no dialog came>");
    return uitest::closeMessage(nav_.get());
  }
  // Waits for a dialog on top and presses its button of that name.
  bool answerDialog(const QString& name) {
    // False means either that no dialog came in time or that the one on top has no button of that
    // name.
    if (!QTest::qWaitFor([&] { return uitest::topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return false;
    return clickDialogButton(name);
  }
  bool clickDialogButton(const QString& name) {
    // Looks only at the dialog on top at this moment and does not wait. click() runs the button's
    // handlers before it returns, so on return the page has already reacted, though requests it
    // started may still be under way.
    Page* d = uitest::topDialog(nav_.get());
    auto* b = d ? d->findChild<QPushButton*>(name) : nullptr;
    if (!b) return false;
    b->click();
    return true;
  }

 private Q_SLOTS:
  void initTestCase() {
    // The runner and the translations are set up once for the whole class. The language is fixed
    // to tr_TR because the tests compare Turkish texts literally.
    startRunner();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr_TR")));
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    // The order matters: the routes are in place before the session connects, the user and the
    // channels before any page is built, and the hub is connected under the same guid the user
    // carries. The navigator comes last because pages may use all of these as soon as they are
    // pushed.
    office_ = std::make_unique<FakeBackOffice>();
    addBaseRoutes(*office_);
    couriers_ = &addCourierRoutes(*office_);
    // The tests push the hub messages they need themselves, and compare exact numbers of requests;
    // a message nobody asked for would add loads to those counts.
    couriers_->pushOnChange = false;
    QVERIFY(connectOffice());
    // Starting from an empty user drops roles and fields a former test has set. The ids given next
    // reappear in the expected bodies: user.id as userID and vendorDeliveryUserID, languageID as
    // langID.
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.id = 1;
    session().editUser()->user.guid = "u-kurye";
    session().editUser()->user.languageID = 1;
    session().editUser()->user.companyID = 1;
    // Permission 3 is the right to take payments. It is granted by default, and
    // theLogoRoadsAndThePaymentRight takes it away to see the refusal.
    uitest::grant({3});
    session().editPackageReminder()->clear();
    session().setIsSplashShown(false);
    launch_ = std::make_unique<LaunchHost>();
    ChannelRegistry::setCurrent(launch_->registry);
    // The clock stands still at 30 seconds after the order was created. Tests that need another
    // remaining time set their own clock before they build the pop-up.
    NewPackageOrderDetail::setClock([] { return kCreated + 30s; });
    QVERIFY(connectAppHub(QStringLiteral("u-kurye")));
    showNavigator(1280, 800);
  }
  void cleanup() {
    // The pages go first, while the hub, the clock and the channels they use still exist. The
    // registry is taken out as the current one before launch_ is destroyed, because its handlers
    // point into that host.
    nav_.reset();
    dropAppHub();
    NewPackageOrderDetail::setClock({});
    ChannelRegistry::setCurrent(nullptr);
    launch_.reset();
    session().editPackageReminder()->clear();
    session().setUser(AuthenticatedUser{});
    // The map test sets these for the whole process, so they are removed here; left in place, they
    // would give later map pages an origin and a tile source.
    qunsetenv("KESTRUN_MAP_ORIGIN");
    qunsetenv("KESTRUN_TILE_URL");
    disconnectOffice();
  }

  // ---- the online-order pop-up --------------------------------------------------------------

  void anOnlineOrderMessageOpensOnePopUpWithItsCountdown() {
    // This station's user takes package orders: the role grants the package service.
    MenuModel packages;
    packages.menuID = 49;
    session().editUser()->userRole = {packages};
    auto* home = new BaseScreen;
    home->initState();
    nav_->push(home);
    // The home page has to be listening before the order is pushed, since a message sent earlier
    // would reach no handler and the test would wait for a pop-up in vain.
    QTRY_VERIFY(session().hub().handlerCount("ReceiveMessage") >= 1);

    couriers_->pushOnlineOrder(onlineOrder());
    QTRY_COMPARE(pagesNamed(nav_.get(), "newPackageOrderDetail"), 1);
    auto* popUp = pageOf<NewPackageOrderDetail>(nav_.get());
    QVERIFY(popUp);
    // The reminder list holds the vendor order ids of the pop-ups that are open. It is what keeps
    // a repeated message from opening a second pop-up for the same order.
    QCOMPARE(session().packageReminder(), std::vector<std::string>{"YS-77"});
    // Created 30 s before the clock: 90 s of 120 left (the timer may have ticked since).
    const std::int64_t left = popUp->remainingSeconds;
    QVERIFY2(left <= 90 && left >= 80, qPrintable(QString::number(left)));
    // The label is compared with the field as it is now, not with a fixed 90, so a tick of the
    // timer doesn't fail the test.
    QCOMPARE(uitest::labelText(popUp, "orderCountdown"),
             QStringLiteral("ONAY İÇİN KALAN SÜRE : %1Sn.").arg(popUp->remainingSeconds));
    QCOMPARE(uitest::labelText(popUp, "newOrderTitle"), QStringLiteral("Ayla Demir"));
    QVERIFY(popUp->findChild<QToolButton*>("orderReject"));
    QVERIFY(popUp->findChild<QToolButton*>("orderConfirm"));

    // The same order again opens nothing; a second order opens its own (and,
    // the hub keeping the order, shows the duplicate was handled first).
    couriers_->pushOnlineOrder(onlineOrder());
    couriers_->pushOnlineOrder(onlineOrder("YS-78", 78));
    // Had the repeated YS-77 opened a page too, there would be three.
    QTRY_COMPARE(pagesNamed(nav_.get(), "newPackageOrderDetail"), 2);
    QCOMPARE(session().packageReminder(), (std::vector<std::string>{"YS-77", "YS-78"}));

    // Closing by the back arrow takes the id out: the next message opens it again.
    popUp->findChild<QToolButton*>("newOrderBack")->click();
    QTRY_COMPARE(pagesNamed(nav_.get(), "newPackageOrderDetail"), 1);
    QCOMPARE(session().packageReminder(), std::vector<std::string>{"YS-78"});
    couriers_->pushOnlineOrder(onlineOrder());
    QTRY_COMPARE(pagesNamed(nav_.get(), "newPackageOrderDetail"), 2);
    // Neither opening a pop-up nor leaving it by the back arrow counts as an answer to the order.
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(0));
  }

  void linesOfTheOrder() {
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    nav_->push(popUp);
    QStringList customer, items;
    // findChildren() returns the labels in the order they were added, so these lists check the
    // sequence of the lines as well as their texts. The second customer line is the phone 0212 555
    // 11 22 followed directly by the extension 25.
    for (QLabel* l : popUp->findChildren<QLabel*>("orderCustomerLine")) customer << l->text();
    for (QLabel* l : popUp->findChildren<QLabel*>("orderItemRow")) items << l->text();
    QCOMPARE(customer, (QStringList{"Ayla Demir", "0212 555 11 2225", "0532 111 22 33", "Ev", "AylaDemir",
                                    "Ev", "Moda Cd. 12 Kadıköy", "Parkın karşısı"}));
    // An item row is name, quantity with one decimal and amount with two; its options follow as
    // rows of their own that begin with "--".
    QCOMPARE(items, (QStringList{"Lahmacun   2.0   120.00", "--Acılı", "--Limon", "Ayran   1.0   25.50"}));
    QCOMPARE(uitest::labelText(popUp, "orderTotal"), QStringLiteral("Toplam Tutar : 245.50"));
    QCOMPARE(uitest::labelText(popUp, "orderPaymentNote"), QStringLiteral("Kapıda kart"));
  }

  void runningOutClosesWithTheIdAndNoRequest() {
    // 200 seconds after creation the 120 are long over: 120 - 200 = -80. The pop-up shows the
    // negative number as it is and closes by itself afterwards, not while it is being pushed.
    NewPackageOrderDetail::setClock([] { return kCreated + 200s; });
    session().setPackageReminder({"YS-77"});
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    // `done` and `answer` are kept apart because a page may close without a result. Then `done` is
    // true and `answer` stays empty, as in aConfirmedOrderOnlySaysOk.
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);
    QCOMPARE(popUp->remainingSeconds, -80);
    QCOMPARE(uitest::labelText(popUp, "orderCountdown"), QStringLiteral("ONAY İÇİN KALAN SÜRE : -80Sn."));
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->toLongLong(), 77);
    QVERIFY(session().packageReminder().empty());
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(0));
    // Running out must not ask for the cancel reasons either, as the rejection road does.
    QCOMPARE(count("/api/Carrier/VendorOrderCancelReasons"), std::size_t(0));
  }

  void aConfirmedOrderOnlySaysOk() {
    rec::Json j = onlineOrder();
    j["checksVendor"]["isVendorConfirm"] = false;  // false counts as present
    auto* popUp = new NewPackageOrderDetail(120, detailOf(j));
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);
    QCOMPARE(uitest::labelText(popUp, "orderCountdown"),
             QStringLiteral("Siparişiniz otomatik onaylanmıştır"));
    // An order that already carries an answer has no countdown and no confirm button, only OK.
    // Closing it that way returns no id, unlike the roads that answer or run out.
    QVERIFY(!popUp->counting());
    QVERIFY(!popUp->findChild<QToolButton*>("orderConfirm"));
    popUp->findChild<QToolButton*>("orderOk")->click();
    QTRY_VERIFY(done);
    QVERIFY(!answer.has_value());
  }

  void confirmPostsItsBody() {
    // The office's record of order 77 holds no answer yet. The refusal below is therefore not
    // taken for an order answered elsewhere, and the pop-up stays open;
    // aRefusalForAnOrderAnsweredElsewhereEndsThePopUp shows the other case.
    couriers_->details[77] = onlineOrder();
    session().setPackageReminder({"YS-77"});
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);

    // A refusal shows its message; the pop-up stays and keeps counting.
    office_->script("/api/order/OrderConfirmation",
                    FakeBackOffice::invalid(QStringLiteral("Platform yanıt vermedi"), 200));
    // The scripted refusal serves one request. The second press further down sends a new one,
    // which gets the route's ordinary answer.
    popUp->findChild<QToolButton*>("orderConfirm")->click();
    QVERIFY(answerDialog("dialogYes"));
    QTRY_COMPARE(count("/api/order/OrderConfirmation"), std::size_t(1));
    QCOMPARE(nextMessage(), QStringLiteral("Platform yanıt vermedi"));
    QVERIFY(popUp->mounted());
    // Still counting matters: after a failed confirmation the order can be tried again, or run
    // out, just as before.
    QVERIFY(popUp->counting());

    popUp->findChild<QToolButton*>("orderConfirm")->click();
    QVERIFY(answerDialog("dialogYes"));
    QTRY_COMPARE(count("/api/order/OrderConfirmation"), std::size_t(2));
    // Index 1 is the second request. A confirmation sends the reason as an empty string and does
    // not leave the key out.
    QCOMPARE(body("/api/order/OrderConfirmation", 1),
             QStringLiteral(R"({"checksID":77,"isConfirm":true,"reason":""})"));
    QCOMPARE(nextMessage(), QStringLiteral("Siparişiniz Onaylanmıştır"));
    QTRY_VERIFY(done);
    QCOMPARE(answer->toLongLong(), 77);
    QVERIFY(session().packageReminder().empty());
  }

  // A rejection takes three steps: the question, the reasons fetched from the office, then the
  // chosen reason. The order is answered only at the last step, so leaving earlier sends no
  // OrderConfirmation.
  void rejectPostsTheReasonsAndTheChosenOne() {
    couriers_->details[77] = onlineOrder();
    couriers_->cancelCategories = rec::Json::parse(R"([
      {"id": 1, "name": "Restoran", "vendorOrderCancelReasons": [
        {"id": 11, "categoryID": 1, "vendorID": 2, "name": "Ürün kalmadı", "vendorCancelID": "R-11"},
        {"id": 12, "categoryID": 1, "vendorID": 2, "name": "Restoran kapalı", "vendorCancelID": "R-12"}]},
      {"id": 2, "name": "Müşteri", "vendorOrderCancelReasons": [
        {"id": 21, "categoryID": 2, "vendorID": 2, "name": "Adres hatalı", "vendorCancelID": "C-21"}]}])");
    session().setPackageReminder({"YS-77"});
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);

    // Twice: a tap outside closes the reasons without a request, and the
    // panels are rebuilt, not appended to.
    for (int round = 0; round < 2; ++round) {
      popUp->findChild<QToolButton*>("orderReject")->click();
      QVERIFY(answerDialog("dialogYes"));
      // Waits until the dialog is also the top page, because the tap outside in the first round is
      // given to whatever page is on top.
      QTRY_VERIFY(popUp->reasonsDialog() && nav_->top() == popUp->reasonsDialog());
      QCOMPARE(popUp->cancelPanels.size(), std::size_t(2));
      if (round == 0) nav_->top()->barrierTapped();
      QTRY_VERIFY(round == 1 || !popUp->reasonsDialog());
    }
    // The reasons are fetched again at each rejection, so two rounds make two requests while
    // panels stay at two, one per category.
    QCOMPARE(count("/api/Carrier/VendorOrderCancelReasons"), std::size_t(2));
    QCOMPARE(body("/api/Carrier/VendorOrderCancelReasons"),
             QStringLiteral(R"({"langID":1,"vendorID":2,"orderStep":1,"checksID":0})"));
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(0));

    // Closing may delete the dialog, and a QPointer then turns null instead of dangling. The wait
    // further down accepts either state, closed or gone.
    QPointer<Page> reasons = popUp->reasonsDialog();
    const auto headers = reasons->findChildren<QPushButton*>("cancelPanelHeader");
    QCOMPARE(headers.size(), 2);
    headers[1]->click();
    headers[0]->click();  // at most one panel open
    QVERIFY(popUp->cancelPanels[0].isExpanded);
    QVERIFY(!popUp->cancelPanels[1].isExpanded);
    // The first button belongs to the first category, "Ürün kalmadı". The body must carry its
    // vendorCancelID "R-11", not its id 11.
    reasons->findChildren<QPushButton*>("cancelReasonButton").at(0)->click();
    QTRY_VERIFY(done);
    QCOMPARE(body("/api/order/OrderConfirmation"),
             QStringLiteral(R"({"checksID":77,"isConfirm":false,"reason":"R-11"})"));
    QCOMPARE(answer->toLongLong(), 77);
    QTRY_VERIFY(!reasons || reasons->isClosed());
    QVERIFY(session().packageReminder().empty());
  }

  // The pop-up on the stations' screens: its confirm and reject bar stays in
  // view (it asked for 640 px and sat below a 600 or 720 px screen).
  void thePopUpFitsTheScreenWithItsActions_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1024x600") << 1024 << 600;
    QTest::newRow("1280x720") << 1280 << 720;
    QTest::newRow("800x480") << 800 << 480;
  }
  void thePopUpFitsTheScreenWithItsActions() {
    QFETCH(int, width);
    QFETCH(int, height);
    // The navigator is resized before the pop-up is built and pushed, so the pop-up is laid out
    // for the small screen from the start.
    nav_->resize(width, height);
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    nav_->push(popUp);
    QTRY_VERIFY(popUp->isVisible());
    const QRect screen = nav_->rect();
    // The pop-up's corner is mapped into the navigator's coordinates first. Its own geometry is
    // relative to its parent and could seem to fit while lying partly off the screen.
    QVERIFY2(screen.contains(QRect(popUp->mapTo(nav_.get(), QPoint(0, 0)), popUp->size())),
             qPrintable(QStringLiteral("pop-up %1x%2 on %3x%4")
                            .arg(popUp->width())
                            .arg(popUp->height())
                            .arg(width)
                            .arg(height)));
    for (const char* name : {"orderReject", "orderConfirm"}) {
      auto* b = popUp->findChild<QToolButton*>(name);
      QVERIFY(b && b->isVisible());
      const QRect at(b->mapTo(nav_.get(), QPoint(0, 0)), b->size());
      // Visible alone is not enough, as a button below the edge still reports itself visible. It
      // also has to lie inside the screen and be at least 40 pixels high.
      QVERIFY2(screen.contains(at) && b->height() >= 40, name);
    }
  }

  // The time runs out while the user answers the reasons of a rejection: the
  // platform has confirmed the order, and the pop-up says so instead of
  // closing with the reasons silently.
  void timeRunningOutDuringARejectSaysThePlatformConfirmed() {
    couriers_->details[77] = onlineOrder();
    couriers_->cancelCategories = rec::Json::parse(R"([
      {"id": 1, "name": "Restoran", "vendorOrderCancelReasons": [
        {"id": 11, "categoryID": 1, "vendorID": 2, "name": "Ürün kalmadı", "vendorCancelID": "R-11"}]}])");
    NewPackageOrderDetail::setClock([] { return kCreated + 119s; });  // one second left
    session().setPackageReminder({"YS-77"});
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);
    // 120 - 119 = 1. The injected clock does not move, yet the count still ends, so after the
    // start it goes down by the timer's ticks and not by reading the clock again.
    QCOMPARE(popUp->remainingSeconds, 1);
    popUp->findChild<QToolButton*>("orderReject")->click();
    QVERIFY(answerDialog("dialogYes"));
    QTRY_VERIFY(popUp->reasonsDialog() && nav_->top() == popUp->reasonsDialog());
    QPointer<Page> reasons = popUp->reasonsDialog();
    // The count ends while the reasons are open: they close, the notice says why.
    QTRY_VERIFY(!reasons || reasons->isClosed());
    // The pop-up has not returned yet: it waits until the notice is closed, and then ends with the
    // order's id as on any run-out.
    QVERIFY(!done);
    QCOMPARE(nextMessage(),
             QStringLiteral("Onay süresi doldu: sipariş platform tarafından otomatik onaylandı."));
    QTRY_VERIFY(done);
    QCOMPARE(answer->toLongLong(), 77);
    // The reasons were opened but none was chosen, so no rejection may have been sent.
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(0));
    QVERIFY(session().packageReminder().empty());
  }

  // The same while the question "... ret ediyorsunuz emin misiniz?" is up.
  void timeRunningOutDuringTheQuestionSaysSoToo() {
    NewPackageOrderDetail::setClock([] { return kCreated + 120s; });  // no time left
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);
    // 120 - 120 leaves 0 seconds, but the pop-up does not close while it is being pushed. The
    // button is pressed at once, before the event loop runs a tick, so the question is up when the
    // time is found to be over.
    popUp->findChild<QToolButton*>("orderConfirm")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) != nullptr);
    // The question is on top first, so the text is waited for until the notice has taken its
    // place.
    QTRY_COMPARE(uitest::labelText(uitest::topDialog(nav_.get()), "dialogText"),
                 QStringLiteral("Onay süresi doldu: sipariş platform tarafından otomatik onaylandı."));
    QVERIFY(!done);
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(done);
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(0));
  }

  // Answered on another station: the office refuses this station's answer
  // ("Sipariş zaten yanıtlanmış"), and the order's record holds the other
  // station's. The pop-up says what the office said and what became of the
  // order, and ends; nothing says the platform confirmed it by itself.
  void aRefusalForAnOrderAnsweredElsewhereEndsThePopUp_data() {
    // `rejecting` is what this station presses, `answeredAs` the answer the office already holds.
    // Each row sets them to opposite wishes, so a text built from this station's own choice would
    // be wrong. The message joins the office's words and the order's fate with a <br>.
    QTest::addColumn<bool>("rejecting");
    QTest::addColumn<bool>("answeredAs");
    QTest::addColumn<QString>("told");
    QTest::newRow("confirm an order rejected elsewhere")
        << false << false << "Sipariş zaten yanıtlanmış<br>Bu sipariş başka bir istasyonda reddedildi.";
    QTest::newRow("reject an order confirmed elsewhere")
        << true << true << "Sipariş zaten yanıtlanmış<br>Bu sipariş başka bir istasyonda onaylandı.";
  }
  void aRefusalForAnOrderAnsweredElsewhereEndsThePopUp() {
    QFETCH(bool, rejecting);
    QFETCH(bool, answeredAs);
    QFETCH(QString, told);
    // The pop-up is built from a copy without an answer, while the office's record has one. The
    // pop-up can therefore learn the outcome only by asking the office after the refusal.
    rec::Json held = onlineOrder();
    held["checksVendor"]["isVendorConfirm"] = answeredAs;
    couriers_->details[77] = held;
    couriers_->cancelCategories = rec::Json::parse(R"([
      {"id": 1, "name": "Restoran", "vendorOrderCancelReasons": [
        {"id": 11, "categoryID": 1, "vendorID": 2, "name": "Ürün kalmadı", "vendorCancelID": "R-11"}]}])");
    office_->script("/api/order/OrderConfirmation",
                    FakeBackOffice::invalid(QStringLiteral("Sipariş zaten yanıtlanmış"), 200));
    session().setPackageReminder({"YS-77"});
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    // After the refusal the pop-up may close and be deleted, so the last checks go through this
    // guarded pointer and not through `popUp`.
    QPointer<NewPackageOrderDetail> shown(popUp);
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);
    QPointer<Page> reasons;
    if (rejecting) {
      popUp->findChild<QToolButton*>("orderReject")->click();
      QVERIFY(answerDialog("dialogYes"));
      QTRY_VERIFY(popUp->reasonsDialog() && nav_->top() == popUp->reasonsDialog());
      reasons = popUp->reasonsDialog();
      reasons->findChildren<QPushButton*>("cancelReasonButton").at(0)->click();
    } else {
      popUp->findChild<QToolButton*>("orderConfirm")->click();
      QVERIFY(answerDialog("dialogYes"));
    }
    QTRY_COMPARE(count("/api/order/OrderConfirmation"), std::size_t(1));
    QCOMPARE(nextMessage(), told);
    QTRY_VERIFY(done);
    QCOMPARE(answer->toLongLong(), 77);
    QVERIFY(!reasons || reasons->isClosed());
    QVERIFY(!shown || !shown->counting());
    QVERIFY(session().packageReminder().empty());
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(1));  // nothing sent again
  }

  // The back office tells every station of a change of the package orders;
  // the pop-up of an order another station answered looks it up and goes,
  // with a short notice. A change of another order leaves it counting.
  void anOrderAnsweredOnAnotherStationLeavesEveryStation_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("told");
    QTest::newRow("confirmed there") << true << "Bu sipariş başka bir istasyonda onaylandı. (Ayla Demir)";
    QTest::newRow("rejected there") << false << "Bu sipariş başka bir istasyonda reddedildi. (Ayla Demir)";
  }
  void anOrderAnsweredOnAnotherStationLeavesEveryStation() {
    QFETCH(bool, confirmed);
    QFETCH(QString, told);
    // The hub message tells only that something changed. The pop-up then reads its order from the
    // office, so this record decides whether it stays or goes.
    couriers_->details[77] = onlineOrder();
    session().setPackageReminder({"YS-77"});
    auto* popUp = new NewPackageOrderDetail(120, detailOf(onlineOrder()));
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popUp), &answer, &done);
    // The pop-up has to be listening before the push, or the message would be lost.
    QTRY_VERIFY(session().hub().handlerCount("ReceiveMessage") >= 1);

    couriers_->pushVendorStatus();  // another order changed
    QTRY_COMPARE(count("/api/order/GetVendorOrderDetail"), std::size_t(1));
    // The request having arrived does not mean its answer was handled. Without waiting for the
    // check to end, the two lines below would pass before the pop-up could have reacted at all.
    QVERIFY(QTest::qWaitFor([&] { return !popUp->answeredChecks().running(); }, uitest::kWaitMs));
    QVERIFY(!done);
    QVERIFY(popUp->counting());

    // The record changes before the message is pushed, because the lookup that the message starts
    // must already find the answer.
    couriers_->details[77]["checksVendor"]["isVendorConfirm"] = confirmed;
    couriers_->pushVendorStatus();
    QTRY_VERIFY(done);
    QCOMPARE(answer->toLongLong(), 77);
    QVERIFY(session().packageReminder().empty());
    // The notice is looked for in the navigator's overlay layer: it has to outlast the pop-up,
    // which is closed by now.
    auto* notice = nav_->overlayLayer()->findChild<QLabel*>(QStringLiteral("orderAnsweredElsewhereText"));
    QVERIFY(notice);
    QCOMPARE(notice->text(), told);
    QVERIFY(!uitest::topDialog(nav_.get()));  // no dialog waits for a tap
    QCOMPARE(count("/api/order/OrderConfirmation"), std::size_t(0));
  }

  // The reasons of a rejection: half the screen each way, centred on it,
  // with the order's number on the pop-up.
  void theReasonsDialogIsCentredAndThePopUpNamesTheOrder_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1024x600") << 1024 << 600;
    QTest::newRow("1280x720") << 1280 << 720;
  }
  void theReasonsDialogIsCentredAndThePopUpNamesTheOrder() {
    QFETCH(int, width);
    QFETCH(int, height);
    nav_->resize(width, height);
    couriers_->cancelCategories = rec::Json::parse(R"([
      {"id": 1, "name": "Restoran", "vendorOrderCancelReasons": [
        {"id": 11, "categoryID": 1, "vendorID": 2, "name": "Ürün kalmadı", "vendorCancelID": "R-11"}]},
      {"id": 2, "name": "Müşteri", "vendorOrderCancelReasons": []}])");
    rec::Json j = onlineOrder();
    // The heading shows the check number with the platform's own number in brackets: 512 and
    // YS-1001 give "512 (YS-1001)".
    j["checksVendor"]["checkNo"] = 512;
    j["checksVendor"]["vendorCheckNo"] = "YS-1001";
    auto* popUp = new NewPackageOrderDetail(120, detailOf(j));
    nav_->push(popUp);
    QTRY_VERIFY(popUp->isVisible());
    QCOMPARE(uitest::labelText(popUp, "orderNumber"), QStringLiteral("SİPARİŞ NO : 512 (YS-1001)"));
    popUp->findChild<QToolButton*>("orderReject")->click();
    QVERIFY(answerDialog("dialogYes"));
    QTRY_VERIFY(popUp->reasonsDialog() && popUp->reasonsDialog()->isVisible());
    Page* reasons = popUp->reasonsDialog();
    // On 1024x600 the dialog is 512x300. The size is waited for because the layout may settle only
    // after the dialog has become visible.
    QTRY_COMPARE(reasons->size(), QSize(width / 2, height / 2));
    const QRect at(reasons->mapTo(nav_.get(), QPoint(0, 0)), reasons->size());
    // One pixel of difference is allowed, since QRect::center() works in whole pixels and rounds
    // for even sizes.
    QVERIFY2(std::abs(at.center().x() - nav_->rect().center().x()) <= 1 &&
                 std::abs(at.center().y() - nav_->rect().center().y()) <= 1,
             qPrintable(QStringLiteral("reasons at %1,%2 %3x%4 on %5x%6")
                            .arg(at.x())
                            .arg(at.y())
                            .arg(at.width())
                            .arg(at.height())
                            .arg(width)
                            .arg(height)));
    QCOMPARE(uitest::labelText(reasons, "cancelReasonsTitle"), QStringLiteral("Sipariş İptali"));
    for (QPushButton* header : reasons->findChildren<QPushButton*>("cancelPanelHeader"))
      QVERIFY(header->height() >= 40);
  }

  // ---- the courier page -------------------------------------------------------------------

  void tabsCountsAndTheLatestLoad() {
    // Arguments are id, delivery status and courier. Status 9 is ready to be taken, 2 is on its
    // way and 3 delivered; so courier 1 has three on the way, two wait for anybody, and the
    // delivered one belongs to courier 2.
    couriers_->orders =
        rec::Json::array({courierOrder(1, 2, 1), courierOrder(2, 2, 1), courierOrder(3, 2, 1),
                          courierOrder(11, 9, 0), courierOrder(12, 9, 0), courierOrder(21, 3, 2)});
    PackageService* page = openCourierPage();
    QVERIFY(page);
    // The page opens on the middle tab, so the first load already asks for status 2 and this
    // courier's id.
    QCOMPARE(
        body("/api/carrier/GetPackageAll"),
        QStringLiteral(
            R"({"pageIndex":1,"pageSize":99999,"companyID":0,"vendorTypeID":0,"vendorDeliveryStatusID":2,"vendorDeliveryUserID":1})"));
    QTRY_COMPARE(page->rows().size(), 3);
    // Only the tab being shown carries a count; the others show their bare titles. "Hazır " ends
    // in a space with or without its count.
    QCOMPARE(page->tabLabels(), (QStringList{"Hazır ", "Paketlerim(3)", "Teslim"}));

    page->tabBar()->setCurrentIndex(0);
    QTRY_COMPARE(page->rows().size(), 2);
    QCOMPARE(page->tabLabels(), (QStringList{"Hazır (2)", "Paketlerim", "Teslim"}));
    QVERIFY(body("/api/carrier/GetPackageAll", 1).contains(R"("vendorDeliveryStatusID":9)"));

    // Teslim: the other courier's delivery is not this courier's.
    page->tabBar()->setCurrentIndex(2);
    QTRY_COMPARE(page->tabLabels(), (QStringList{"Hazır ", "Paketlerim", "Teslim(0)"}));
    QCOMPARE(page->rows().size(), 0);

    // A slow answer of an earlier load is dropped for the latest one.
    office_->script("/api/carrier/GetPackageAll",
                    FakeReply{200, FakeBackOffice::ok(rec::Json::array({courierOrder(31, 9, 0)})).body,
                              "application/json; charset=utf-8", 1500ms});
    page->tabBar()->setCurrentIndex(0);
    // The request must have arrived before the tab changes again. Otherwise the scripted slow
    // answer could go to the next load instead of this one.
    QTRY_COMPARE(count("/api/carrier/GetPackageAll"), std::size_t(4));  // its answer is held back
    page->tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(count("/api/carrier/GetPackageAll"), std::size_t(5));
    QTRY_COMPARE(page->tabLabels(), (QStringList{"Hazır ", "Paketlerim(3)", "Teslim"}));
    // Counts the dropped answers as well. Without this wait the repeated checks below would pass
    // before the late answer had come, and prove nothing. Had it been used, the list would show
    // the single order 31.
    QTRY_COMPARE(page->answersArrived(), std::uint64_t(5));  // the held-back answer too
    QCOMPARE(page->rows().size(), 3);
    QCOMPARE(page->tabLabels(), (QStringList{"Hazır ", "Paketlerim(3)", "Teslim"}));

    // A delivery status message reloads; once the page is gone it does nothing.
    couriers_->pushVendorStatus();
    QTRY_COMPARE(count("/api/carrier/GetPackageAll"), std::size_t(6));
    // Other handlers of the same message may exist, so the test expects one fewer than before and
    // not zero.
    const std::size_t handlers = session().hub().handlerCount("ReceiveMessage");
    page->findChild<QToolButton*>("packageServiceBack")->click();
    QTRY_COMPARE(session().hub().handlerCount("ReceiveMessage"), handlers - 1);
  }

  // A flood of delivery-status messages: one list load in flight and one
  // waiting, whatever the rate.
  void aFloodOfDeliveryChangesRunsOneLoadAndQueuesOne() {
    couriers_->orders = rec::Json::array({courierOrder(1, 2, 1), courierOrder(2, 2, 1)});
    PackageService* page = openCourierPage();
    QVERIFY(page);
    QTRY_COMPARE(page->rows().size(), 2);
    // The third order is added after the first list is shown, so it can appear only through a load
    // that a message started.
    couriers_->orders.push_back(courierOrder(3, 2, 1));
    // The helper floods the page and returns an empty text when the loads folded as wanted, else
    // the reason. The answer given to it is an empty list, so the three rows expected afterwards
    // can come only from a later load answered by the courier route.
    const QString why = hubflood::foldsIntoOneRun(*office_, QStringLiteral("/api/carrier/GetPackageAll"),
                                                  FakeBackOffice::ok(rec::Json::array()), page->hubReloads(),
                                                  [&] { couriers_->pushVendorStatus(); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTRY_COMPARE(page->rows().size(), 3);  // the last load shows the change
  }

  void takeOverByTheNumberUnderTheBarcode() {
    couriers_->orders = rec::Json::array({courierOrder(1234, 9, 0)});
    PackageService* page = openCourierPage();
    QVERIFY(page);
    page->findChild<QToolButton*>("packageServiceAdd")->click();
    QTRY_VERIFY(nav_->top() && nav_->top()->objectName() == "orderNoDialog");
    // The dialog closes itself after a successful take-over, so it is held by a guarded pointer
    // that may turn null.
    QPointer<Page> dialog = nav_->top();
    auto* field = dialog->findChild<QLineEdit*>("orderNoField");
    auto* ok = dialog->findChild<QPushButton*>("orderNoOk");

    // The entry is 12 digits and a check digit, with the digits weighted 1, 3, 1, 3 and so on. For
    // 000000001234 the sum is 1 + 6 + 3 + 12 = 22, and 8 is missing to 30; an ending of 3 is thus
    // refused. The other two are too short, dashes not counted.
    struct Refused {
      const char* entry;
      const char* key;
    } refused[] = {{"0000000012343", "siparis_no_kontrol_hanesi"},
                   {"1234", "siparis_no_13_hane"},
                   {"12-34-5", "siparis_no_13_hane"}};
    for (const Refused& r : refused) {
      field->setText(QString::fromLatin1(r.entry));
      ok->click();
      QCOMPARE(nextMessage(), AppLocalizations::of(QString::fromLatin1(r.key)));
      // The dialog stays open after a refusal, and its OK button has to be enabled again before
      // the next entry is tried.
      QTRY_VERIFY(nav_->top() == dialog && ok->isEnabled());
    }
    // Wrong entries are refused on the station itself, without a request.
    QCOMPARE(count("/api/Carrier/SetCarrierUser"), std::size_t(0));

    // An order the back office does not know: its message and the number.
    field->setText(QStringLiteral("0000000009997"));
    ok->click();
    QCOMPARE(nextMessage(), QStringLiteral("Sipariş bulunamadı 000000000999"));
    QTRY_VERIFY(nav_->top() == dialog && ok->isEnabled());

    const std::size_t loads = count("/api/carrier/GetPackageAll");
    // The same number as the first refused entry, now with its right check digit 8. Dashes are
    // dropped before the digits are counted.
    field->setText(QStringLiteral("0000-0000-1234-8"));
    ok->click();
    QTRY_COMPARE(count("/api/Carrier/SetCarrierUser"), std::size_t(2));
    // The check digit and the leading zeros are gone from the request, which sends 1234 as a
    // number, while page->orderNo keeps the 12 digits as text.
    QCOMPARE(body("/api/Carrier/SetCarrierUser", 1),
             QStringLiteral(R"({"langID":1,"userID":1,"checksID":1234})"));
    QTRY_VERIFY(!dialog || dialog->isClosed());
    QTRY_VERIFY(count("/api/carrier/GetPackageAll") > loads);
    QCOMPARE(QString::fromStdString(page->orderNo), QStringLiteral("000000001234"));
    QTRY_COMPARE(page->rows().size(), 1);  // now on its way with this courier
  }

  void theLogoRoadsAndThePaymentRight() {
    RecordingCashierRoutes cashierRoutes;
    std::vector<TableInfo> cashier;
    // Stands in for the cashier page: it records the table it is asked for and returns true at
    // once, as if the page had been left with a result.
    cashierRoutes.openCashierFn = [&](QWidget*, TableInfo info) -> QCoro::Task<std::optional<bool>> {
      cashier.push_back(info);
      co_return true;
    };
    couriers_->orders = rec::Json::array({courierOrder(7, 2, 1, "", false), courierOrder(8, 2, 1, "", true)});
    PackageService* page = openCourierPage();
    QVERIFY(page);
    QTRY_COMPARE(page->rows().size(), 2);

    // Without permission 3 the cashier road says so and opens nothing.
    session().editUser()->userRole.clear();
    page->rows().at(0)->findChild<QToolButton*>("packageLogo")->click();
    QCOMPARE(nextMessage(), QStringLiteral("Ödeme alma yetkiniz yok"));
    QVERIFY(cashier.empty());

    uitest::grant({3});
    // Taken before the press, because the list is loaded again once the cashier returns and that
    // load may come quickly.
    const std::size_t loads = count("/api/carrier/GetPackageAll");
    page->rows().at(0)->findChild<QToolButton*>("packageLogo")->click();
    QTRY_COMPARE(cashier.size(), std::size_t(1));
    // Both ids are the order's id 7, not its check number 507. The customer's name serves as the
    // table name.
    QCOMPARE(cashier[0].checksId, 7);
    QCOMPARE(cashier[0].checkId, 7);
    QCOMPARE(int(cashier[0].vendorType), int(VendorType::GelAL));
    QCOMPARE(cashier[0].adultQuantity, 1);
    QCOMPARE(QString::fromStdString(cashier[0].tableName), QStringLiteral("Müşteri 7"));
    QTRY_VERIFY(count("/api/carrier/GetPackageAll") > loads);

    // Collected by the platform: asked, then recorded.
    QTRY_COMPARE(page->rows().size(), 2);
    // The second row was built with isVendorCollect true, so its logo leads to a question and the
    // PaidByVendor request instead of the cashier.
    page->rows().at(1)->findChild<QToolButton*>("packageLogo")->click();
    QVERIFY(answerDialog("dialogYes"));
    QTRY_COMPARE(count("/api/Carrier/PaidByVendor"), std::size_t(1));
    QCOMPARE(body("/api/Carrier/PaidByVendor"),
             QStringLiteral(
                 R"({"langID":1,"vendorDeliveryStatus":3,"note":"","cancelReasonId":"","checksID":8})"));
    // The request sets delivery status 3, so order 8 leaves the list of status 2 and one row
    // remains.
    QTRY_COMPARE(page->rows().size(), 1);
  }

  void rowTapOpensTheDetailWhosePhoneDialsWithTheExtension() {
    couriers_->orders = rec::Json::array({courierOrder(77, 2, 1)});
    couriers_->details[77] = onlineOrder();
    PackageService* page = openCourierPage();
    QVERIFY(page);
    QTRY_COMPARE(page->rows().size(), 1);
    QWidget* row = page->rows().at(0);
    auto* customer = row->findChild<QLabel*>("packageCustomer");
    // The click goes to the row, at the point where the customer's label lies, so it tests the
    // row's own handling of a tap.
    QTest::mouseClick(row, Qt::LeftButton, {}, customer->mapTo(row, customer->rect().center()));
    QTRY_VERIFY(pageOf<PackageServiceDetail>(nav_.get()));
    QCOMPARE(body("/api/order/GetVendorOrderDetail"), QStringLiteral(R"({"checksID":77})"));
    auto* detail = pageOf<PackageServiceDetail>(nav_.get());
    QCOMPARE(uitest::labelText(detail, "packageDetailTitle"), QStringLiteral("Ayla Demir"));
    QCOMPARE(uitest::labelText(detail, "detailAddress"), QStringLiteral("Moda Cd. 12 Kadıköy"));
    QCOMPARE(uitest::labelText(detail, "detailVendorNote"), QStringLiteral("Zil çalışmıyor"));
    QCOMPARE(uitest::labelText(detail, "detailPaymentRequest"), QStringLiteral("Kredi Kartı"));
    QStringList headings;
    for (QLabel* l : detail->findChildren<QLabel*>("detailHeading")) headings << l->text();
    QCOMPARE(headings, (QStringList{"Müşteri", AppLocalizations::of("adres"), AppLocalizations::of("not")}));

    detail->findChild<QPushButton*>("detailPhone")->click();
    detail->findChild<QPushButton*>("detailGsm")->click();
    QTRY_COMPARE(launch_->urls.size(), std::size_t(2));
    // Spaces are taken out of the number, and the extension follows after a comma, which diallers
    // treat as a pause: 0212 555 11 22 with 25 gives 02125551122,25. The mobile number has no
    // extension and gets no comma.
    QCOMPARE(launch_->urls[0].value("url", ""), std::string("tel:02125551122,25"));
    QCOMPARE(launch_->urls[1].value("url", ""), std::string("tel:05321112233"));

    // Without an extension the number ends in the comma.
    VendorOrderDetail bare = detailOf(onlineOrder());
    bare.customer.phoneExtension.clear();
    bare.customer.surname.clear();
    auto* second = new PackageServiceDetail(bare);
    nav_->push(second);
    // The title is first name, space, surname, so an empty surname leaves the space at the end.
    QCOMPARE(uitest::labelText(second, "packageDetailTitle"), QStringLiteral("Ayla "));
    second->findChild<QPushButton*>("detailPhone")->click();
    QTRY_COMPARE(launch_->urls.size(), std::size_t(3));
    QCOMPARE(launch_->urls[2].value("url", ""), std::string("tel:02125551122,"));
  }

  // ---- the map ------------------------------------------------------------------------------

  void mapShowsLocatedOrdersOverLoopbackTiles() {
    FakeTileServer tiles(tilePng());
    // The server has to be listening before its address is asked for, and both variables are set
    // before the map page is built, which takes its origin and tiles from them.
    QVERIFY(tiles.listen());
    qputenv("KESTRUN_TILE_URL", tiles.urlTemplate().toUtf8());
    qputenv("KESTRUN_MAP_ORIGIN", "40.99,29.03");
    // Four orders, two of them with a position. The empty one and the one whose text is no
    // position stay in the list but get neither marker nor line.
    couriers_->orders =
        rec::Json::array({courierOrder(1, 2, 1, "40.9862,29.0255"), courierOrder(2, 2, 1, ""),
                          courierOrder(3, 2, 1, "41.0430,29.0070"), courierOrder(4, 2, 1, "boş")});
    PackageService* page = openCourierPage();
    QVERIFY(page);
    QTRY_COMPARE(page->rows().size(), 4);
    page->findChild<QToolButton*>("packageServiceMap")->click();
    QTRY_VERIFY(pageOf<Maps>(nav_.get()));
    Maps* map = pageOf<Maps>(nav_.get());
    QTRY_COMPARE(map->markerCount(), 2);
    QCOMPARE(map->lineCount(), 2);
    TileMapView* view = map->mapView();
    // Markers are numbered among the located orders, not by row: order 3 is the third row but has
    // the key "1".
    QCOMPARE(view->markers().at("0").infoTitle, QStringLiteral("#YS-1 / Müşteri 1"));
    QCOMPARE(view->markers().at("1").infoTitle, QStringLiteral("#YS-3 / Müşteri 3"));
    // A line runs from the origin to the customer, so its first point is the latitude given in
    // KESTRUN_MAP_ORIGIN.
    const MapPolylineItem& line = view->polylines().at("0");
    QCOMPARE(line.width, 10);
    QCOMPARE(line.points.front().latitude, 40.99);
    QCOMPARE(line.points.back().latitude, 40.9862);
    QCOMPARE(line.endCap, Qt::SquareCap);
    QCOMPARE(line.startCap, Qt::FlatCap);

    // The camera aims at the markers, not at 0°, 0°.
    QTRY_VERIFY(std::abs(view->center().latitude - 41.0) < 0.1);
    QTRY_VERIFY(std::abs(view->center().longitude - 29.0) < 0.1);

    // Tiles come from the loopback source into the memory cache; once they
    // are there a repaint asks for none again.
    QTRY_VERIFY(!view->cameraMoving() && view->cachedTileCount() > 0 && view->pendingTileCount() == 0);
    QVERIFY(!tiles.paths.isEmpty());
    QVERIFY(tiles.paths.first().endsWith(".png"));
    // repaint() draws before it returns, so a tile missing from the cache would already be pending
    // on the next line.
    view->repaint();
    QCOMPARE(view->pendingTileCount(), 0);

    // A tap on a marker opens the maps application at that customer.
    QTRY_VERIFY(!view->markerAt(view->toView(41.0430, 29.0070) - QPointF(0, 30)).isEmpty());
    QVERIFY(view->tap(view->toView(41.0430, 29.0070) - QPointF(0, 30)));
    QTRY_COMPARE(launch_->maps.size(), std::size_t(1));
    QCOMPARE(launch_->maps[0].value("latitude", 0.0), 41.0430);
    QCOMPARE(launch_->maps[0].value("longitude", 0.0), 29.0070);

    // Refresh twice: still one marker and one line per customer.
    map->findChild<QToolButton*>("mapsRefresh")->click();
    map->findChild<QToolButton*>("mapsRefresh")->click();
    QCOMPARE(map->markerCount(), 2);
    QCOMPARE(map->lineCount(), 2);
  }

  void mapWithoutTilesOrOrigin() {
    qputenv("KESTRUN_TILE_URL", "http://127.0.0.1:1/{z}/{x}/{y}.png");  // nothing listens
    // The first marker lies outside the valid range. Latitude is limited, 95 to 90; longitude
    // wraps round, 190 - 360 = -170.
    auto* map = new Maps({MapMarker{"#1 / A", 95, 190}, MapMarker{"#2 / B", 41, 29}}, std::nullopt);
    nav_->push(map);
    QTRY_COMPARE(map->markerCount(), 2);
    QCOMPARE(map->lineCount(), 0);  // no known origin: no lines
    QCOMPARE(map->mapView()->markers().at("0").latitude, 90.0);
    QCOMPARE(map->mapView()->markers().at("0").longitude, -170.0);
    // Tiles that failed must leave the pending count, or it would never reach zero here. Nothing
    // enters the cache for them.
    QTRY_VERIFY(map->mapView()->pendingTileCount() == 0);
    QCOMPARE(map->mapView()->cachedTileCount(), 0);
    // Drawing has to work with no tile at all; grab() renders the view to show it.
    QImage shot = map->mapView()->grab().toImage();
    QVERIFY(!shot.isNull());

    auto* empty = new Maps({}, std::nullopt);
    nav_->push(empty);
    // Lets the work already started finish, so the values below are the settled ones and not those
    // before a camera move.
    QVERIFY(uitest::settleRunner());
    QCOMPARE(empty->markerCount(), 0);
    QCOMPARE(empty->mapView()->center().latitude, 0.0);
    QCOMPARE(empty->mapView()->zoom(), 14.0);
  }

  void markerPictureSizes() {
    // The picture grows with its text: 22 characters at 18 pixels make 396. Forty would need 720,
    // but the width stops at 540; the height stays 100.
    const QImage a = QImage::fromData(Maps::getBytesFromCanvas(QString(22, QLatin1Char('x'))), "PNG");
    QCOMPARE(a.size(), QSize(396, 100));
    const QImage b = QImage::fromData(Maps::getBytesFromCanvas(QString(40, QLatin1Char('x'))), "PNG");
    QCOMPARE(b.size(), QSize(540, 100));
    QCOMPARE(qAlpha(b.pixel(0, 99)), 0);                           // transparent where nothing is drawn
    QCOMPARE(QColor(b.pixel(270, 50)), QColor(0x4C, 0xAF, 0x50));  // the green band
  }
};

// Creates the application object the widgets need and runs the class. The generated moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CouriersTest)
#include "couriers_test.moc"
