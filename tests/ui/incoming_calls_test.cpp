// Incoming calls against the fake back office and its hub: the base screen
// opens the caller list for a pushed call (with the call sound, one list at a
// time, later calls at the next 5 s tick on a manual clock), the unknown
// caller's road through the editor and the address choice into order entry,
// the caller-ID devices page's test call ringing end to end, the call history
// and the customer card.
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "ChannelHost.h"
#include "Data/CallerRules.h"
#include "FakeBackOffice.h"
#include "Pages/customers/CallerDevices.h"
#include "Pages/customers/CallerHistory.h"
#include "Pages/customers/CallerList.h"
#include "Pages/customers/ChooseAddress.h"
#include "Pages/customers/CustomerAddress.h"
#include "Pages/customers/CustomerInfo.h"
#include "Pages/customers/EditCustomer.h"
#include "Pages/shell/BaseScreen.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "routes_callerid.h"
#include "routes_config.h"
#include "routes_customers.h"
#include "routes_edocument.h"
#include "ui/Spawn.h"

using namespace std::chrono_literals;
using Json = rec::Json;

namespace {

// What order entry and the address picker were asked for.
struct Seen {
  std::vector<TableInfo> orderEntries;
};
Seen* seen = nullptr;

QCoro::Task<int> orderEntry(QWidget*, const TableInfo& info, OrdersItem, std::vector<OrdersItem>) {
  seen->orderEntries.push_back(info);
  co_return 1;
}

Json unknownCaller(const std::string& number, const std::string& line) {
  return Json{{"id", 0},
              {"name", ""},
              {"surname", ""},
              {"gsm", number},
              {"tableName", line},
              {"customerAddress", Json::array()},
              {"orderQuantity", 0},
              {"productPriceTagID", 0}};
}

template <class T>
T* topAs(Navigator* nav) {
  return nav ? qobject_cast<T*>(nav->top()) : nullptr;
}

template <class T>
T* pageOf(Navigator* nav) {
  for (Page* p : nav->pages())
    if (auto* t = qobject_cast<T*>(p)) return t;
  return nullptr;
}

template <class T>
int countOf(Navigator* nav) {
  int n = 0;
  for (Page* p : nav->pages()) n += qobject_cast<T*>(p) != nullptr;
  return n;
}

// The texts of the message dialogs anywhere on the stack, as the user reads them.
QStringList dialogTexts(Navigator* nav) {
  QStringList out;
  for (Page* p : nav->pages())
    if (p->objectName() == QLatin1String("dialogPage"))
      for (QLabel* l : p->findChildren<QLabel*>(QStringLiteral("dialogText")))
        out << uitest::plainOf(l->text());
  return out;
}

// Clicks the shown button of that name, once a repaint has shown it.
void click(QWidget* root, const QString& name) {
  QPointer<QWidget> guard(root);
  QAbstractButton* b = nullptr;
  (void)QTest::qWaitFor(  // a time-out leaves b null, which fails below
      [&] {
        b = nullptr;
        if (!guard) return false;
        for (QAbstractButton* candidate : guard->findChildren<QAbstractButton*>(name))
          if (candidate->isVisibleTo(guard) && candidate->isEnabled()) b = candidate;
        return b != nullptr;
      },
      uitest::kWaitMs);
  QVERIFY2(b, qPrintable(name));
  b->click();
}

}  // namespace

class IncomingCallsTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::unique_ptr<TaskRunner> manual_;
  std::unique_ptr<QtTaskDriver> manualDriver_;
  ConfigRoutes* config_ = nullptr;
  CustomerRoutes* customers_ = nullptr;
  CallerIdRoutes* calls_ = nullptr;
  EDocumentRoutes* cards_ = nullptr;
  std::unique_ptr<RecordingOrderEntryRoutes> orderEntry_;
  std::unique_ptr<ChannelHost> host_;
  Seen seen_;

  BaseScreen* startHome() {
    auto* home = new BaseScreen;
    home->setObjectName(QStringLiteral("home"));
    home->initState();
    nav_->push(home);
    return home;
  }
  // The home page listening to the app's hub connection to the fake.
  bool homeListening() {
    if (!connectAppHub(QStringLiteral("u-kasa"))) return false;
    startHome();
    return QTest::qWaitFor([] { return session().hub().handlerCount("ReceiveMessage") > 0; },
                           uitest::kWaitMs);
  }
  void setCall(std::vector<Json> list) {
    session().editCallers()->clear();
    for (const Json& j : list) {
      Customers c = rec::read<Customers>(j.dump());
      c.arrivedAt = localNow();
      session().editCallers()->push_back(c);
    }
  }
  CallerList* openList() {
    nav_->push(new Page);
    ui::spawn(nav_->top(), wing::CustomersRoutes::current().openCallerList(nav_->top()),
              "test.openCallerList");
    return topAs<CallerList>(nav_.get());
  }

 private Q_SLOTS:
  void initTestCase() {
    // One manual clock for the whole run: hub connections made by a test
    // keep their runner until they are gone.
    manual_ = std::make_unique<TaskRunner>(clock_);
    TaskRunner::setInstance(manual_.get());
    manualDriver_ = std::make_unique<QtTaskDriver>(*manual_);
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr_TR")));
    seen = &seen_;
  }
  void cleanupTestCase() {
    manualDriver_.reset();
    TaskRunner::setInstance(nullptr);
  }

  void init() {
    seen_ = Seen{};
    office_ = std::make_unique<FakeBackOffice>();
    config_ = &addConfigRoutes(*office_);
    customers_ = &addCustomerRoutes(*office_);
    calls_ = &addCallerIdRoutes(*office_, *config_, customers_);
    cards_ = &addEDocumentRoutes(*office_, nullptr, customers_);
    QVERIFY(connectOffice());
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.guid = "u-kasa";
    session().editUser()->user.companyID = office_->seed().companyId();
    session().editUser()->user.companyGuid = office_->seed().companyGuid().toStdString();
    session().editUser()->user.callerID = "1,";  // this station takes the calls of line 1
    session().editUser()->branch.packageServiceTable.id = 6;
    session().editUser()->branch.packageServiceTable.productPriceTagID = 9;
    session().setIsCallerListOpen(false);
    session().editCurrentPage()->clear();
    session().editCallers()->clear();
    session().setSelectedCallCustomer(Customers{});
    session().editTables()->clear();
    session().resetHubConnection();
    host_ = std::make_unique<ChannelHost>();
    ChannelRegistry::setCurrent(host_->registry);
    orderEntry_ = std::make_unique<RecordingOrderEntryRoutes>();
    orderEntry_->openOrderEntryFn = orderEntry;
    nav_ = std::make_unique<Navigator>();
    nav_->resize(1000, 700);
    nav_->show();
  }
  void cleanup() {
    nav_.reset();
    QTest::qWait(10);
    session().resetHubConnection();
    orderEntry_.reset();
    ChannelRegistry::setCurrent(nullptr);
    host_.reset();
    session().setUser(AuthenticatedUser{});
    session().editCallers()->clear();
    session().editTables()->clear();
    disconnectOffice();
  }

  // An unknown caller's push opens the list with the call sound; a second
  // call while it is open opens no second list, shows the notice and joins
  // the rows at the next tick; the close button removes only its call; the
  // back arrow clears the flag, so the next call opens the list again.
  void aPushedCallOpensOneListAndLaterCallsShowAtTheNextTick() {
    QVERIFY(homeListening());
    QCOMPARE(calls_->pushCall(unknownCaller("05321112233", "Salon Hattı")), 1);
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    CallerList* list = topAs<CallerList>(nav_.get());
    QVERIFY(session().isCallerListOpen());
    QTRY_COMPARE(host_->of(channel::kAudio, "play", "asset"), std::vector<std::string>{"sound/3.mp3"});
    QTRY_COMPARE(uitest::labelText(list, QStringLiteral("callerLine_0")),
                 QStringLiteral("05321112233 / Salon Hattı"));
    QVERIFY(list->findChild<QLabel*>(QStringLiteral("callerChip_0_1")));
    QVERIFY(!list->findChild<QLabel*>(QStringLiteral("callerChip_0_2")));
    QVERIFY(
        uitest::labelText(list, QStringLiteral("callerChip_0_1")).contains(QStringLiteral("İlk Siparişi")));
    QVERIFY(uitest::settleRunner());  // the list's timer is armed

    calls_->pushCall(unknownCaller("05559998877", "Mutfak Hattı"));
    QTRY_COMPARE(session().callers().size(), std::size_t(2));
    QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("callerSnackText")));
    QTRY_COMPARE(host_->of(channel::kAudio, "play", "asset").size(), std::size_t(2));
    QCOMPARE(countOf<CallerList>(nav_.get()), 1);
    QCOMPARE(list->shownCalls().size(), std::size_t(1));  // not before the tick

    manual_->advance(CallerList::kRepaint);
    QTRY_COMPARE(list->shownCalls().size(), std::size_t(2));
    QCOMPARE(list->shownCalls().front().gsm, std::string("05559998877"));  // newest first
    QTRY_COMPARE(uitest::visibleChildren<QLabel>(list, QStringLiteral("callerLine_0")).size(), 1);
    QCOMPARE(uitest::visibleChildren<QLabel>(list, QStringLiteral("callerLine_0")).front()->text(),
             QStringLiteral("05559998877 / Mutfak Hattı"));

    click(list, QStringLiteral("callerClose_1"));
    QCOMPARE(session().callers().size(), std::size_t(1));
    QCOMPARE(session().callers().front().gsm, std::string("05559998877"));

    click(list, QStringLiteral("callerListBarBack"));
    QTRY_VERIFY(!session().isCallerListOpen());
    QTRY_COMPARE(countOf<CallerList>(nav_.get()), 0);
    calls_->pushCall(unknownCaller("05441112233", "Salon Hattı"));
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    QVERIFY(session().isCallerListOpen());
    QCOMPARE(countOf<CallerList>(nav_.get()), 1);
  }

  // A flood of calls: every call is kept, newest first, one list is open and
  // one notice is shown at a time, however many calls come.
  void aFloodOfCallsKeepsOneListAndOneNotice() {
    QVERIFY(homeListening());
    constexpr int kCalls = 2000;
    int shownAtOnce = 0;
    for (int i = 0; i < kCalls; ++i) {
      QCOMPARE(calls_->pushCall(unknownCaller("0532" + std::to_string(1000000 + i), "Salon Hattı")), 1);
      if (i % 100 == 99) {
        QTRY_COMPARE(session().callers().size(), std::size_t(i + 1));
        shownAtOnce =
            std::max(shownAtOnce, int(nav_->findChildren<QWidget*>(QStringLiteral("callerSnackBar")).size()));
      }
    }
    QTRY_COMPARE(session().callers().size(), std::size_t(kCalls));
    QTRY_COMPARE(countOf<CallerList>(nav_.get()), 1);
    QCOMPARE(shownAtOnce, 1);
    QVERIFY(std::is_sorted(session().callers().begin(), session().callers().end(),
                           [](const Customers& a, const Customers& b) { return a.arrivedAt > b.arrivedAt; }));
  }

  // Escape closes the list as well: the flag is cleared on every way out.
  void closingTheListAnyWayClearsTheFlag() {
    setCall({unknownCaller("05321112233", "")});
    openList();
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    QVERIFY(session().isCallerListOpen());
    QTest::keyClick(nav_->top(), Qt::Key_Escape);
    QTRY_COMPARE(countOf<CallerList>(nav_.get()), 0);
    QVERIFY(!session().isCallerListOpen());
  }

  // The unknown caller is registered in the editor (id -1 sent as 0 with the
  // number), gets an address and starts a package order on the branch's
  // package-service table with its price tag; the branch closes the list
  // after the order, and the call stays in the list as a known caller.
  void theUnknownCallerRoadEndsInAPackageOrderOnTheServiceTable() {
    session().editUser()->branch.isCallerIDScreenCloseAfterPackageOrder = true;
    setCall({unknownCaller("05321119988", "Salon Hattı")});
    openList();
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    click(nav_->top(), QStringLiteral("callerOrder_0"));
    QTRY_VERIFY(topAs<EditCustomer>(nav_.get()));
    EditCustomer* editor = topAs<EditCustomer>(nav_.get());
    QCOMPARE(editor->record().id, std::int64_t(-1));
    QCOMPARE(session().selectedCallCustomer().gsm, std::string("05321119988"));
    QTRY_COMPARE(editor->findChild<QLineEdit*>(QStringLiteral("customerGsm"))->text(),
                 QStringLiteral("05321119988"));
    editor->findChild<QLineEdit*>(QStringLiteral("customerFullName"))->setText(QStringLiteral("Zeynep Ak"));
    editor->findChild<QLineEdit*>(QStringLiteral("customerAddress"))->setText(QStringLiteral("Çiçek Sk. 3"));
    click(editor, QStringLiteral("customerSave"));
    QTRY_VERIFY(topAs<PopUp_CustomerAddress>(nav_.get()));
    const Json sent = office_->requestsTo(QStringLiteral("/api/Customer/updatecustomer")).at(0).json();
    QCOMPARE(sent.value("id", -9), 0);
    QCOMPARE(sent.value("gsm", std::string()), std::string("05321119988"));
    const std::int64_t id = topAs<PopUp_CustomerAddress>(nav_.get())->customer().id;
    QVERIFY(id > 0);
    QCOMPARE(session().callers().at(0).id, id);
    // The call reads as the customer just saved, not " / Salon Hattı".
    QCOMPARE(session().callers().at(0).name, std::string("Zeynep Ak"));
    QCOMPARE(QString::fromStdString(callers::callerLine(session().callers().at(0))),
             QStringLiteral("Zeynep Ak / Salon Hattı"));
    QCOMPARE(session().selectedCallCustomer().id, id);
    const std::int64_t addressId =
        topAs<PopUp_CustomerAddress>(nav_.get())->customer().customerAddress.at(0).id;

    click(nav_->top(), QStringLiteral("customerAddressConfirm_0"));
    QTRY_COMPARE(seen_.orderEntries.size(), std::size_t(1));
    const TableInfo& info = seen_.orderEntries[0];
    QCOMPARE(info.customerID, id);
    QCOMPARE(info.addressID, addressId);
    QCOMPARE(info.address, std::string("Çiçek Sk. 3"));
    QCOMPARE(info.tableName, std::string("Zeynep Ak"));
    QCOMPARE(info.tableId, std::int64_t(6));
    QCOMPARE(info.tableParentId, std::int64_t(6));
    QCOMPARE(info.priceTagID, std::int64_t(9));
    QCOMPARE(static_cast<int>(info.vendorType), static_cast<int>(VendorType::Paket));
    QCOMPARE(static_cast<int>(info.vendorType), 4);
    QTRY_COMPARE(countOf<CallerList>(nav_.get()), 0);
    QVERIFY(!session().isCallerListOpen());
    QCOMPARE(session().callers().size(), std::size_t(1));
  }

  // A cancelled registration starts nothing and leaves the call unknown.
  void aCancelledRegistrationStartsNothing() {
    setCall({unknownCaller("05321119988", "")});
    openList();
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    click(nav_->top(), QStringLiteral("callerAddress_0"));
    QTRY_VERIFY(topAs<EditCustomer>(nav_.get()));
    click(nav_->top(), QStringLiteral("editCustomerBarBack"));
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(countOf<PopUp_CustomerAddress>(nav_.get()), 0);
    QVERIFY(seen_.orderEntries.empty());
    QCOMPARE(session().callers().at(0).id, std::int64_t(0));
  }

  // A known caller's address button: the chosen address goes to order entry
  // with the call's own price tag, and the list stays open for a branch that
  // keeps it.
  void aKnownCallersAddressButtonOrdersToTheChosenAddress() {
    Json known = *customers_->byId(41);
    known["tableName"] = "Salon Hattı";
    known["productPriceTagID"] = 7;
    setCall({known});
    CallerList* list = openList();
    QTRY_VERIFY((list = topAs<CallerList>(nav_.get())));
    QCOMPARE(uitest::labelText(list, QStringLiteral("callerLine_0")),
             QStringLiteral("Ayşe Yılmaz / Salon Hattı"));
    click(list, QStringLiteral("callerAddress_0"));
    QTRY_VERIFY(topAs<PopUp_CustomerAddress>(nav_.get()));
    click(nav_->top(), QStringLiteral("customerAddressConfirm_1"));
    QTRY_COMPARE(seen_.orderEntries.size(), std::size_t(1));
    const CustomerAddress second = rec::read<CustomerAddress>(known["customerAddress"][1].dump());
    QCOMPARE(seen_.orderEntries[0].addressID, second.id);
    QCOMPARE(seen_.orderEntries[0].address, second.address);
    QCOMPARE(seen_.orderEntries[0].priceTagID, std::int64_t(7));
    QCOMPARE(session().selectedCallCustomer().id, std::int64_t(41));
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    QVERIFY(session().isCallerListOpen());
  }

  // "test_gonder" asks for the device's test call with the fixed number; the
  // back office pushes the call and the list opens with it.
  void aTestCallRingsEndToEnd() {
    const std::int64_t company = office_->seed().companyId();
    config_->callerIdDevices = Json::array({Json{{"ncid", "1234"},
                                                 {"type_name", "CID-4"},
                                                 {"type_id", 3},
                                                 {"name", "Salon Hattı"},
                                                 {"company_id", company}}});
    QVERIFY(homeListening());
    nav_->push(wing::CustomersRoutes::current().callerDevicesPage());
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>(QStringLiteral("callerDeviceTest_0")));
    const FakeRequest load = office_->requestsTo(QStringLiteral("/api/callerid/gets")).back();
    QCOMPARE(load.query.queryItemValue(QStringLiteral("company_id")), QString::number(company));
    QVERIFY(load.query.hasQueryItem(QStringLiteral("name")));
    CallerDevices* page = topAs<CallerDevices>(nav_.get());
    QCOMPARE(uitest::labelText(page, QStringLiteral("callerDeviceName_0")), QStringLiteral("Salon Hattı"));
    QCOMPARE(uitest::labelText(page, QStringLiteral("callerDeviceModel_0")),
             AppLocalizations::of("model") + QStringLiteral(" : CID-4"));
    QCOMPARE(uitest::labelText(page, QStringLiteral("callerDeviceSerial_0")),
             AppLocalizations::of("cihaz_seri_no") + QStringLiteral(" : 1234"));

    click(page, QStringLiteral("callerDeviceTest_0"));
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/callerid/callrequest")));
    const FakeRequest test = office_->requestsTo(QStringLiteral("/api/callerid/callrequest")).at(0);
    QList<QPair<QString, QString>> expected{{QStringLiteral("CompanyID"), QString::number(company)},
                                            {QStringLiteral("NCID"), QStringLiteral("1234")},
                                            {QStringLiteral("CD"), QStringLiteral("5555555555")},
                                            {QStringLiteral("LINENUMBER"), QStringLiteral("1")}};
    QCOMPARE(test.query.queryItems(), expected);
    QTRY_VERIFY(pageOf<CallerList>(nav_.get()));  // above or below the answer's notice
    CallerList* list = pageOf<CallerList>(nav_.get());
    QCOMPARE(list->shownCalls().at(0).gsm, std::string("5555555555"));
    QCOMPARE(uitest::labelText(list, QStringLiteral("callerLine_0")),
             QStringLiteral("5555555555 / Salon Hattı"));
    QTRY_COMPARE(dialogTexts(nav_.get()), QStringList{QStringLiteral("Test Gönderildi")});
  }

  // The demo's ring (scripts/ring.sh): a plain POST without a session rings
  // the number on the first device's line; a known number opens its customer.
  void theDemoRingOpensTheCallersCard() {
    config_->callerIdDevices = Json::array({Json{{"ncid", "1234"}, {"name", "Salon Hattı"}}});
    QVERIFY(homeListening());
    const std::string gsm = customers_->byId(41)->value("gsm", std::string());
    QVERIFY(!gsm.empty());
    QNetworkAccessManager plain;
    QUrl url(office_->url() + QStringLiteral("/demo/ring"));
    url.setQuery(QStringLiteral("number=%1").arg(QString::fromStdString(gsm)));
    std::unique_ptr<QNetworkReply> reply(plain.post(QNetworkRequest(url), QByteArray()));
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QTRY_VERIFY(pageOf<CallerList>(nav_.get()));
    CallerList* list = pageOf<CallerList>(nav_.get());
    QCOMPARE(list->shownCalls().at(0).id, std::int64_t(41));
    QCOMPARE(uitest::labelText(list, QStringLiteral("callerLine_0")),
             QStringLiteral("Ayşe Yılmaz / Salon Hattı"));
    QCOMPARE(calls_->history.at(0).value("number", std::string()), gsm);

    // Without a number nothing rings.
    std::unique_ptr<QNetworkReply> empty(
        plain.post(QNetworkRequest(QUrl(office_->url() + QStringLiteral("/demo/ring"))), QByteArray()));
    QTRY_VERIFY(empty->isFinished());
    QCOMPARE(empty->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    QCOMPARE(calls_->history.size(), std::size_t(1));
  }

  // A refused test shows the refusal right after the colon and leaves the
  // button usable; a failed load shows its message and no cards.
  void refusedTestAndFailedLoadShowTheirMessages() {
    config_->callerIdDevices = Json::array({Json{{"ncid", "1234"}, {"name", "Salon Hattı"}}});
    nav_->push(wing::CustomersRoutes::current().callerDevicesPage());
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>(QStringLiteral("callerDeviceTest_0")));
    office_->script(QStringLiteral("/api/callerid/callrequest"),
                    FakeBackOffice::invalid(QStringLiteral("Cihaz kapalı"), 200));
    click(nav_->top(), QStringLiteral("callerDeviceTest_0"));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::plainOf(uitest::closeMessage(nav_.get())),
             QStringLiteral("Test Gönderilemedi:Cihaz kapalı"));
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>(QStringLiteral("callerDeviceTest_0"))->isEnabled());
    QVERIFY(calls_->testCalls.empty());
    nav_->pop();

    office_->script(QStringLiteral("/api/callerid/gets"),
                    FakeBackOffice::invalid(QStringLiteral("Yetkiniz yok"), 200));
    nav_->push(wing::CustomersRoutes::current().callerDevicesPage());
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::plainOf(uitest::closeMessage(nav_.get())), QStringLiteral("Yetkiniz yok"));
    QTRY_VERIFY(topAs<CallerDevices>(nav_.get()));
    QVERIFY(!nav_->top()->findChild<QWidget*>(QStringLiteral("callerDeviceCard_0")));
  }

  // The history lists every record, also one without a name; a picked
  // address opens order entry only when the floor has a package area.
  void theHistoryStartsOrdersOnThePackageArea() {
    calls_->history = Json::parse(R"([
      {"createDate":"2026-03-05T09:07:00","number":"05321112233","customerID":41,"surname":"Kaya","name":"Ali",
       "branchID":2,"companyID":1},
      {"createDate":"2026-03-05T08:00:00","number":"05559998877","customerID":0,"surname":null,"name":null,
       "branchID":2,"companyID":1}])");
    setCall({unknownCaller("05321112233", "")});
    CallerList* list = openList();
    QTRY_VERIFY((list = topAs<CallerList>(nav_.get())));
    click(list, QStringLiteral("callerListHistory"));
    QTRY_VERIFY(topAs<CallerHistory>(nav_.get()));
    CallerHistory* history = topAs<CallerHistory>(nav_.get());
    QTRY_COMPARE(history->logs().size(), std::size_t(2));
    QTRY_COMPARE(uitest::labelText(history, QStringLiteral("callerHistorySubtitle_0")),
                 QStringLiteral("05.03.2026 09:07 - AliKaya"));
    QCOMPARE(uitest::labelText(history, QStringLiteral("callerHistoryNumber_1")),
             QStringLiteral("05559998877"));

    // No package area on the floor: the address is picked, nothing opens.
    click(history, QStringLiteral("callerHistoryOrder_0"));
    QTRY_VERIFY(topAs<ChooseAddress>(nav_.get()));
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>(QStringLiteral("chooseAddressConfirm_1")));
    click(nav_->top(), QStringLiteral("chooseAddressConfirm_1"));
    QTRY_VERIFY(nav_->top() == history);
    QVERIFY(uitest::settleRunner());
    QVERIFY(seen_.orderEntries.empty());

    Tables restaurant;
    restaurant.id = 1;
    restaurant.vendorType = VendorType::Restaurant;
    Tables package;
    package.id = 5;
    package.parentID = 3;
    package.productPriceTagID = 4;
    package.vendorType = VendorType::Paket;
    session().setTables({restaurant, package});
    click(history, QStringLiteral("callerHistoryOrder_0"));
    QTRY_VERIFY(topAs<ChooseAddress>(nav_.get()));
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>(QStringLiteral("chooseAddressConfirm_1")));
    const CustomerAddress second = topAs<ChooseAddress>(nav_.get())->addresses().at(1);
    click(nav_->top(), QStringLiteral("chooseAddressConfirm_1"));
    QTRY_COMPARE(seen_.orderEntries.size(), std::size_t(1));
    const TableInfo& info = seen_.orderEntries[0];
    QCOMPARE(info.customerID, std::int64_t(41));
    QCOMPARE(info.addressID, second.id);
    QCOMPARE(info.address, second.address);
    QCOMPARE(info.tableName, std::string("Ali"));
    QCOMPARE(info.tableId, std::int64_t(5));
    QCOMPARE(info.tableParentId, std::int64_t(3));
    QCOMPARE(info.priceTagID, std::int64_t(4));
    QCOMPARE(static_cast<int>(info.vendorType), static_cast<int>(VendorType::Paket));

    // Back to the list, which stays open below the history.
    click(history, QStringLiteral("callerHistoryBarBack"));
    QTRY_VERIFY(topAs<CallerList>(nav_.get()));
    QVERIFY(session().isCallerListOpen());

    // A failed load shows its message.
    office_->script(QStringLiteral("/api/callerid/callhistory"),
                    FakeBackOffice::invalid(QStringLiteral("Kayıt alınamadı"), 200));
    click(nav_->top(), QStringLiteral("callerListHistory"));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::plainOf(uitest::closeMessage(nav_.get())), QStringLiteral("Kayıt alınamadı"));
    QTRY_VERIFY(topAs<CallerHistory>(nav_.get()));
    QVERIFY(topAs<CallerHistory>(nav_.get())->logs().empty());
  }

  // The card posts the id it was given, is blank until the answer, shows one
  // block per address and calls the mobile number without blanks.
  void theCustomerCardLoadsAndCalls() {
    customers_->add(Json::parse(R"({"id":42,"name":"Ayşe","surname":"Yılmaz","gsm":"0532 111 22 33",
      "phone":"0216 123 45 67","title":"Yılmaz Ltd","taxOffice":"Kadıköy","taxNumber":"1234567890",
      "customerAddress":[{"id":1,"companyID":1,"customerID":42,"address":"Moda Cad. 12"},
                         {"id":2,"companyID":1,"customerID":42,"address":"Bahariye Cad. 3"}]})"));
    Page* card = wing::CustomersRoutes::current().customerInfoPage(42);
    QVERIFY(card);
    for (const char* key : {"ad", "soyad", "firma_unvani", "vergi_dairesi", "vergi_no"})
      QCOMPARE(uitest::labelText(card, QStringLiteral("customerInfo_%1").arg(QLatin1String(key))), QString());
    QCOMPARE(card->findChild<QPushButton*>(QStringLiteral("customerInfo_gsm"))->text(), QString());
    QVERIFY(!card->findChild<QLabel*>(QStringLiteral("customerInfoAddressHeading_0")));
    nav_->push(card);
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/Customer/getcustomer")));
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/Customer/getcustomer")).at(0).json().dump(),
             std::string(R"({"id":42})"));
    QTRY_COMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfo_ad")).size(), 1);
    QTRY_COMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfo_ad")).front()->text(),
                 QStringLiteral("Ayşe"));
    // The blocks show as the card lays itself out: wait for each one.
    QTRY_COMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfo_vergi_no")).size(), 1);
    QCOMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfo_vergi_no")).front()->text(),
             QStringLiteral("1234567890"));
    QTRY_COMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfoAddress_1")).size(), 1);
    QCOMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfoAddress_1")).front()->text(),
             QStringLiteral("Bahariye Cad. 3"));
    QCOMPARE(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfoAddressHeading_1")).size(), 1);
    QVERIFY(uitest::visibleChildren<QLabel>(card, QStringLiteral("customerInfoAddressHeading_2")).isEmpty());
    click(card, QStringLiteral("customerInfo_gsm"));
    QTRY_COMPARE(host_->of(channel::kUrlLauncher, "launch", "url"),
                 std::vector<std::string>{"tel:05321112233"});
    click(card, QStringLiteral("customerInfo_ev_telefonu"));
    QTRY_COMPARE(host_->of(channel::kUrlLauncher, "launch", "url").size(), std::size_t(2));
    QCOMPARE(host_->of(channel::kUrlLauncher, "launch", "url")[1], std::string("tel:02161234567"));

    office_->script(QStringLiteral("/api/Customer/getcustomer"),
                    FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"), 200));
    nav_->push(wing::CustomersRoutes::current().customerInfoPage(43));
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::plainOf(uitest::closeMessage(nav_.get())), QStringLiteral("Müşteri bulunamadı"));
  }
};

QTEST_MAIN(IncomingCallsTest)
#include "incoming_calls_test.moc"
