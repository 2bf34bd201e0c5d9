// The quick-sale list of the POS page against the fake back office: rows by
// status, filters, the empty answer, long-press selection with its payment
// and cancel buttons, tap, swipe actions and the quick-sale loop.
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "FloorSeed.h"
#include "HubFlood.h"
#include "Pages/floor/Pos.h"
#include "Pages/floor/QuickSaleList.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_floor.h"
#include "style/Palette.h"

namespace {

using Json = rec::Json;

QCoro::Task<> nothing() {
  co_return;
}
QCoro::Task<std::optional<bool>> noAnswer() {
  co_return std::nullopt;
}
QCoro::Task<int> answerInt(int v) {
  co_return v;
}
QCoro::Task<std::optional<bool>> answerBool(bool v) {
  co_return std::optional<bool>(v);
}

// The quick-sale area first (id 5, price tag 2), then a restaurant area.
Json quickFloor() {
  return Json::array({floorseed::emptyArea(5, "Hızlı Satış", 3, 2), floorseed::diningRoom()});
}

Json sale(int id, int checkNo, int status, const char* customer, double amount) {
  return Json{{"id", id},
              {"checkNo", checkNo},
              {"createDate", "2026-03-05T09:07:00"},
              {"paymentRequestTypeName", "Nakit"},
              {"customerName", customer},
              {"customerID", 40 + id},
              {"amount", amount},
              {"vendorDeliveryStatusID", status},
              {"vendorTypeID", 3},
              {"tableID", 5}};
}

}  // namespace

class QuickSaleTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The wings this test drives answer through fakes; the rest are real.
  RecordingOrderRoutes order_;
  RecordingOrderEntryRoutes orderEntry_;
  RecordingCashierRoutes cashierRoutes_;
  RecordingDeliveryRoutes delivery_;
  FloorRoutes* floor_ = nullptr;
  std::vector<TableInfo> orderPages_;
  std::vector<TableInfo> cashier_;
  std::vector<std::pair<std::string, std::int64_t>> vendorActions_;

  QWidget* row(MyPos* pos, int id) { return pos->findChild<QWidget*>(QStringLiteral("qsRow_%1").arg(id)); }
  QStringList rowNames(MyPos* pos) {
    QStringList out;
    auto* list = pos->findChild<QWidget*>(QStringLiteral("qsRows"));
    if (!list) return out;
    for (QWidget* w : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->objectName().startsWith(QStringLiteral("qsRow_"))) out << w->objectName();
    return out;
  }
  QStringList headerTitles(MyPos* pos) {
    QStringList out;
    auto* header = pos->findChild<QWidget*>(QStringLiteral("qsHeader"));
    if (!header) return out;
    for (QLabel* l : header->findChildren<QLabel*>()) out << l->objectName().mid(8);
    return out;
  }
  std::size_t listRequests() { return office_->requestsTo("/api/order/GetVendorOrderAll").size(); }
  // Holds the row down until its long press has acted (every long press turns
  // the page's selection on or off), then lifts the finger; false when it
  // never acted. The reload the long press starts may replace the row before
  // the finger lifts.
  [[nodiscard]] bool longPress(MyPos* pos, QWidget* w) {
    if (!w) return false;
    QPointer<QWidget> target(w);
    const auto selection = [pos] {
      return std::make_pair(pos->quickSaleSelection().on, pos->quickSaleSelection().id);
    };
    const auto before = selection();
    const QPoint at(w->width() / 2, w->height() / 2);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    const bool acted = QTest::qWaitFor([&] { return selection() != before; }, uitest::kWaitMs);
    if (target) QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    return acted;
  }

  MyPos* openQuickArea() {
    floor_->setFloor(quickFloor());
    auto* pos = new MyPos;
    nav_->push(pos);
    return pos;
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    QuickSaleRow::setLongPressInterval(std::chrono::milliseconds(60));
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    floor_ = &addFloorRoutes(*office_);
    floor_->vendorOrders = Json::array();
    floor_->addVendorOrder(sale(101, 7, 2, "Ali", 12));
    floor_->addVendorOrder(sale(102, 8, 6, "Veli", 30.5));
    floor_->addVendorOrder(sale(103, 9, 2, "", 4));
    floor_->addVendorOrder(sale(104, 6, 3, "Can", 99.99));
    floor_->addVendorOrder(
        Json{{"id", 900}, {"checkNo", 1}, {"vendorTypeID", 4}, {"vendorDeliveryStatusID", 2}});
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 5;
    orderPages_.clear();
    cashier_.clear();
    vendorActions_.clear();
    order_.openOrderPageFn = [this](QWidget*, TableInfo info) {
      orderPages_.push_back(info);
      return answerBool(true);
    };
    cashierRoutes_.openCashierFn = [this](QWidget*, TableInfo info) {
      cashier_.push_back(info);
      return noAnswer();
    };
    delivery_.faked = {wing::PackageAction::Cancel, wing::PackageAction::StepBack};
    delivery_.runPackageActionFn = [this](QWidget*, wing::PackageAction action, ChecksVendor r) {
      vendorActions_.emplace_back(action == wing::PackageAction::Cancel ? "iptal" : "1_adima_don", r.id);
      return nothing();
    };
    showNavigator(1281, 720);
  }
  void cleanup() {
    nav_.reset();
    dropAppHub();
    order_.openOrderPageFn = nullptr;
    orderEntry_.openOrderEntryFn = nullptr;
    cashierRoutes_.openCashierFn = nullptr;
    delivery_.runPackageActionFn = nullptr;
    session().setUser(AuthenticatedUser());
    session().editTables()->clear();
    disconnectOffice();
  }

  // The waiting list: its request, a row per sale in answer order, the
  // cancelled one red and struck through, alternate row colours; the
  // delivered list drops the payment column's title but not the cells.
  void rowsByStatusAndFilter() {
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos), (QStringList{"qsRow_101", "qsRow_102", "qsRow_103"}));
    const FakeRequest request = office_->requestsTo("/api/order/GetVendorOrderAll").back();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(QString::fromStdString(request.json().dump()),
             QStringLiteral(R"({"pageIndex":1,"pageSize":99999,"companyID":0,"vendorTypeID":3,)"
                            R"("vendorDeliveryStatusID":2,"vendorDeliveryUserID":0})"));
    QCOMPARE(headerTitles(pos),
             (QStringList{"adisyon_no", "tarih_saat", "odeme_tipi", "name_surname", "tutar"}));

    QWidget* first = row(pos, 101);
    QCOMPARE(first->findChild<QLabel*>("qsCheckNo")->text(), QStringLiteral("7"));
    QCOMPARE(first->findChild<QLabel*>("qsDate")->text(), QStringLiteral("05.03.2026 09:07"));
    QCOMPARE(first->findChild<QLabel*>("qsPayment")->text(), QStringLiteral("Nakit"));
    QCOMPARE(first->findChild<QLabel*>("qsCustomer")->text(), QStringLiteral("Ali"));
    QCOMPARE(first->findChild<QLabel*>("qsAmount")->text(), QStringLiteral("12.00 "));
    QVERIFY(!first->findChild<QLabel*>("qsCustomer")->font().strikeOut());
    QCOMPARE(first->property("rowColour").value<QColor>(), QColor(0xE3, 0xF2, 0xFD));
    QCOMPARE(row(pos, 102)->property("rowColour").value<QColor>(), QColor(Qt::white));
    QCOMPARE(row(pos, 103)->property("rowColour").value<QColor>(), QColor(0xE3, 0xF2, 0xFD));
    QLabel* cancelled = row(pos, 102)->findChild<QLabel*>("qsAmount");
    QVERIFY(cancelled->font().strikeOut());
    QVERIFY(cancelled->styleSheet().contains(palette::css(palette::kRed)));  // red text
    // No selection, no buttons.
    QVERIFY(!pos->findChild<QPushButton*>("qsPay"));

    QTest::mouseClick(pos->findChild<QPushButton*>("qsDelivered"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"qsRow_104"});
    QCOMPARE(office_->requestsTo("/api/order/GetVendorOrderAll").back().json()["vendorDeliveryStatusID"], 3);
    QCOMPARE(pos->quickSaleFilter(), 3);
    QCOMPARE(headerTitles(pos), (QStringList{"adisyon_no", "tarih_saat", "name_surname", "tutar"}));
    QCOMPARE(row(pos, 104)->findChild<QLabel*>("qsPayment")->text(), QStringLiteral("Nakit"));
    QCOMPARE(pos->findChild<QPushButton*>("qsDelivered")->property("colour").toUInt(), 0xFF2E7D32u);
    QCOMPARE(pos->findChild<QPushButton*>("qsWaiting")->property("colour").toUInt(), 0xFF9E9E9Eu);
  }

  // "[]" shows the no-movement text; a failed reload keeps the rows shown,
  // and the status they are of, and says why above them.
  void emptyAndFailedAnswers() {
    floor_->vendorOrders = Json::array();
    auto* pos = openQuickArea();
    QLabel* empty = nullptr;
    QTRY_VERIFY((empty = pos->findChild<QLabel*>("qsEmpty")));
    QCOMPARE(empty->text(), QStringLiteral("\n") + AppLocalizations::of("hareket_yok"));
    QVERIFY(!pos->quickSaleAnswer().result.has_value());  // "[]" is kept as missing
    QVERIFY(!pos->findChild<QLabel*>("qsError")->isVisible());

    floor_->addVendorOrder(sale(101, 7, 2, "Ali", 12));
    QTest::mouseClick(pos->findChild<QPushButton*>("qsWaiting"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), QStringList{"qsRow_101"});
    FakeReply broken;
    broken.status = 500;
    broken.body = "oops";
    office_->script("/api/order/GetVendorOrderAll", broken);
    const std::size_t before = listRequests();
    QTest::mouseClick(pos->findChild<QPushButton*>("qsDelivered"), Qt::LeftButton);
    QTRY_VERIFY(pos->findChild<QLabel*>("qsError")->isVisible());
    QCOMPARE(listRequests(), before + 1);
    QVERIFY(!pos->findChild<QLabel*>("qsError")->text().isEmpty());
    QCOMPARE(pos->findChild<QLabel*>("qsError")->text(), pos->quickSaleError());
    QCOMPARE(rowNames(pos), QStringList{"qsRow_101"});
    QVERIFY(!pos->findChild<QLabel*>("qsEmpty"));
    QCOMPARE(pos->quickSaleFilter(), 2);  // still the list of waiting sales
    QCOMPARE(pos->findChild<QPushButton*>("qsWaiting")->property("colour").toUInt(), 0xFF2E7D32u);

    // An answer that does not read is a failure too; the next good one clears it.
    office_->script("/api/order/GetVendorOrderAll", FakeBackOffice::ok(Json{{"id", 5}}));
    QTest::mouseClick(pos->findChild<QPushButton*>("qsWaiting"), Qt::LeftButton);
    QTRY_COMPARE(listRequests(), before + 2);
    QTRY_VERIFY(pos->findChild<QLabel*>("qsError")->isVisible());
    QCOMPARE(rowNames(pos), QStringList{"qsRow_101"});
    floor_->addVendorOrder(sale(103, 9, 2, "", 4));
    QTest::mouseClick(pos->findChild<QPushButton*>("qsWaiting"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), (QStringList{"qsRow_101", "qsRow_103"}));
    QVERIFY(!pos->findChild<QLabel*>("qsError")->isVisible());
  }

  // A first load that fails shows its error, not "hareket_yok".
  void failedFirstLoadIsNoEmptyList() {
    FakeReply broken;
    broken.status = 500;
    broken.body = "oops";
    office_->script("/api/order/GetVendorOrderAll", broken);
    auto* pos = openQuickArea();
    QTRY_VERIFY(pos->findChild<QLabel*>("qsError") && pos->findChild<QLabel*>("qsError")->isVisible());
    QVERIFY(!pos->findChild<QLabel*>("qsEmpty"));
    QVERIFY(rowNames(pos).isEmpty());
  }

  // Reloads overtaking each other: the answer to the latest request is drawn,
  // an older one that arrives after it is dropped.
  void latestAnswerWins() {
    auto* pos = openQuickArea();
    QTRY_VERIFY(!rowNames(pos).isEmpty());
    const std::size_t answered = pos->answeredQuickSaleLists();
    FakeReply slowOld = FakeBackOffice::ok(Json::array({sale(101, 7, 2, "Ali", 12)}));
    slowOld.delay = std::chrono::milliseconds(400);
    FakeReply fastNew =
        FakeBackOffice::ok(Json::array({sale(101, 7, 2, "Ali", 12), sale(105, 10, 2, "Nur", 8)}));
    office_->script("/api/order/GetVendorOrderAll", slowOld);
    office_->script("/api/order/GetVendorOrderAll", fastNew);
    const std::size_t before = listRequests();
    QTest::mouseClick(pos->findChild<QPushButton*>("qsWaiting"), Qt::LeftButton);
    QTRY_COMPARE(listRequests(), before + 1);
    QTest::mouseClick(pos->findChild<QPushButton*>("qsWaiting"), Qt::LeftButton);
    QTRY_COMPARE(rowNames(pos), (QStringList{"qsRow_101", "qsRow_105"}));
    // The slow, older answer comes last and changes nothing.
    QTRY_COMPARE(pos->answeredQuickSaleLists(), answered + 2);
    QCOMPARE(rowNames(pos), (QStringList{"qsRow_101", "qsRow_105"}));
  }

  // Until the first list has come, the quick-sale area shows the loading
  // text, not "hareket_yok": a slow answer is no empty list.
  void loadingTextUntilTheFirstList() {
    FakeReply slow = FakeBackOffice::ok(Json::array({sale(101, 7, 2, "Ali", 12)}));
    slow.delay = std::chrono::milliseconds(300);
    office_->script("/api/order/GetVendorOrderAll", slow, 1);
    auto* pos = openQuickArea();
    QLabel* loading = nullptr;
    QTRY_VERIFY((loading = pos->findChild<QLabel*>("posLoading")) && loading->isVisible());
    QCOMPARE(loading->text(), AppLocalizations::of("yukleniyor"));
    QTRY_COMPARE(listRequests(), 1u);
    QVERIFY(!pos->findChild<QLabel*>("qsEmpty"));
    QVERIFY(!pos->findChild<QWidget*>("qsRow_101"));
    QTRY_VERIFY(pos->findChild<QWidget*>("qsRow_101"));
    QVERIFY(!pos->findChild<QLabel*>("posLoading"));
  }

  // A, then B (off, B remembered), then B again (B's buttons); payment and
  // cancel clear the selection first.
  void longPressSelectsARow() {
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QVERIFY(longPress(pos, row(pos, 101)));
    QTRY_VERIFY(row(pos, 101) && row(pos, 101)->findChild<QPushButton*>("qsPay"));
    QVERIFY(row(pos, 101)->findChild<QPushButton*>("qsCancel"));
    QVERIFY(!row(pos, 103)->findChild<QPushButton*>("qsPay"));
    QVERIFY(orderPages_.empty());  // a long press is no tap

    const std::size_t before = listRequests();
    QVERIFY(longPress(pos, row(pos, 103)));
    QTRY_COMPARE(listRequests(), before + 1);
    QTRY_VERIFY(!pos->findChild<QPushButton*>("qsPay"));
    QCOMPARE(pos->quickSaleSelection().id, 103);
    QVERIFY(!pos->quickSaleSelection().on);

    QVERIFY(longPress(pos, row(pos, 103)));
    QTRY_VERIFY(row(pos, 103) && row(pos, 103)->findChild<QPushButton*>("qsPay"));
    QVERIFY(!row(pos, 101)->findChild<QPushButton*>("qsPay"));

    const std::size_t beforePay = listRequests();
    QTest::mouseClick(row(pos, 103)->findChild<QPushButton*>("qsPay"), Qt::LeftButton);
    // The payment redraws the list at once; the reload after the cashier
    // page draws it again.
    QPointer<QWidget> drawnBeforeReload = row(pos, 101);
    QVERIFY(drawnBeforeReload);
    QTRY_COMPARE(cashier_.size(), 1u);
    // The list reloads when the cashier page closes.
    QTRY_COMPARE(listRequests(), beforePay + 1);
    QVERIFY(!pos->quickSaleSelection().on);
    QCOMPARE(pos->quickSaleSelection().id, 0);
    const TableInfo& info = cashier_[0];
    QCOMPARE(info.checksId, 103);
    QCOMPARE(info.checkId, 103);
    QCOMPARE(info.tableId, 5);
    QCOMPARE(QString::fromStdString(info.tableName), AppLocalizations::of("hizli_satis"));
    QCOMPARE(info.adultQuantity, 1);
    QCOMPARE(info.priceTagID, 0);
    QVERIFY(info.vendorType == VendorType::HizliSatis);
    QTRY_VERIFY(!pos->findChild<QPushButton*>("qsPay"));
    QTRY_VERIFY_WITH_TIMEOUT(!drawnBeforeReload, uitest::kWaitMs);  // the reloaded rows are drawn

    QVERIFY(longPress(pos, row(pos, 101)));
    QTRY_VERIFY(row(pos, 101) && row(pos, 101)->findChild<QPushButton*>("qsCancel"));
    QTest::mouseClick(row(pos, 101)->findChild<QPushButton*>("qsCancel"), Qt::LeftButton);
    QTRY_COMPARE(vendorActions_.size(), 1u);
    QCOMPARE(vendorActions_[0], (std::pair<std::string, std::int64_t>{"iptal", 101}));
    QVERIFY(!pos->quickSaleSelection().on);
  }

  // The list keeps its scroll position when a reload rebuilds it.
  void reloadKeepsTheScrollPosition() {
    floor_->vendorOrders = Json::array();
    for (int i = 0; i < 40; ++i) floor_->addVendorOrder(sale(200 + i, i + 1, 2, "Müşteri", 10));
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 40);
    auto* scroll = pos->findChild<QScrollArea*>("qsScroll");
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 300);
    scroll->verticalScrollBar()->setValue(300);
    QCOMPARE(pos->quickSaleScroll(), 300);
    const std::size_t before = listRequests();
    QTest::mouseClick(pos->findChild<QPushButton*>("qsWaiting"), Qt::LeftButton);
    QTRY_COMPARE(listRequests(), before + 1);
    QTRY_VERIFY(pos->findChild<QScrollArea*>("qsScroll") != scroll);
    QTRY_COMPARE(pos->findChild<QScrollArea*>("qsScroll")->verticalScrollBar()->value(), 300);
    QCOMPARE(pos->quickSaleScroll(), 300);
  }

  // A tap opens the sale's Order page; the list reloads when it returns.
  void tapOpensTheSale() {
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    const std::size_t before = listRequests();
    QTest::mouseClick(row(pos, 101), Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 1u);
    const TableInfo& info = orderPages_[0];
    QCOMPARE(info.tableName, std::string("Ali"));
    QCOMPARE(info.checksId, 101);
    QCOMPARE(info.checkNo, 7);
    QCOMPARE(info.customerID, 141);
    QCOMPARE(info.tableId, 5);
    QCOMPARE(info.priceTagID, 2);
    QCOMPARE(info.tableParentId, 5);
    QVERIFY(info.vendorType == VendorType::HizliSatis);
    QTRY_COMPARE(listRequests(), before + 1);
  }

  // A swipe towards the start shows the end side's actions of a waiting sale.
  void swipeShowsStatusActions() {
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    auto* r = static_cast<QuickSaleRow*>(row(pos, 101));
    const QPoint middle(r->width() / 2, r->height() / 2);
    QTest::mousePress(r, Qt::LeftButton, {}, middle);
    QTest::mouseMove(r, middle - QPoint(80, 0));
    QTest::mouseRelease(r, Qt::LeftButton, {}, middle - QPoint(80, 0));
    QCOMPARE(r->shownSide(), 1);
    QVERIFY(r->findChild<QPushButton*>("swipe_iptal")->isVisible());
    QVERIFY(r->findChild<QPushButton*>("swipe_1_adima_don")->isVisible());
    QVERIFY(orderPages_.empty());
    // Towards the end: a quick sale has no start-side actions.
    QTest::mousePress(r, Qt::LeftButton, {}, middle);
    QTest::mouseMove(r, middle + QPoint(80, 0));
    QTest::mouseRelease(r, Qt::LeftButton, {}, middle + QPoint(80, 0));
    QCOMPARE(r->shownSide(), -1);

    QTest::mousePress(r, Qt::LeftButton, {}, middle);
    QTest::mouseMove(r, middle - QPoint(80, 0));
    QTest::mouseRelease(r, Qt::LeftButton, {}, middle - QPoint(80, 0));
    QTest::mouseClick(r->findChild<QPushButton*>("swipe_1_adima_don"), Qt::LeftButton);
    QTRY_COMPARE(vendorActions_.size(), 1u);
    QCOMPARE(vendorActions_[0], (std::pair<std::string, std::int64_t>{"1_adima_don", 101}));
  }

  // New quick sale: a sent and paid sale leads straight to a new, empty one
  // for the same area; leaving order entry without sending ends the loop.
  void quickSaleLoop() {
    std::vector<TableInfo> entries;
    orderEntry_.openOrderEntryFn = [&entries](QWidget*, const TableInfo& info, OrdersItem,
                                              std::vector<OrdersItem>) {
      entries.push_back(info);
      return answerInt(entries.size() == 1 ? 901 : 0);
    };
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    const std::size_t before = listRequests();
    QTest::mouseClick(pos->findChild<QPushButton*>("qsNew"), Qt::LeftButton);
    QTRY_COMPARE(entries.size(), 2u);
    for (const TableInfo& e : entries) {
      QCOMPARE(e.tableId, 5);
      QCOMPARE(e.tableName, std::string("Hızlı Satış"));
      QCOMPARE(e.priceTagID, 2);
      QCOMPARE(e.checksId, 0);
      QVERIFY(e.vendorType == VendorType::HizliSatis);
    }
    QCOMPARE(cashier_.size(), 1u);
    QCOMPARE(cashier_[0].checksId, 901);
    QTRY_COMPARE(listRequests(), before + 1);

    // The title bar's plus button does the same on a quick-sale area.
    QTest::mouseClick(pos->findChild<QToolButton*>("posPlus"), Qt::LeftButton);
    QTRY_COMPARE(entries.size(), 3u);
    QCOMPARE(cashier_.size(), 1u);
  }

  // The hub's HizliSatisReload reloads the list; an answer that arrives while
  // another area is selected is kept but not drawn.
  void hubReloadAndOtherArea() {
    QVERIFY(connectAppHub(QStringLiteral("k")));

    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    floor_->addVendorOrder(sale(105, 10, 2, "Deniz", 5));
    QCOMPARE(floor_->pushQuickSaleReload(), 1);
    QTRY_COMPARE(rowNames(pos).size(), 4);

    pos->tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(pos->selectedIndex(), 1);
    floor_->addVendorOrder(sale(106, 11, 2, "Ece", 5));
    const std::size_t before = listRequests();
    floor_->pushQuickSaleReload();
    QTRY_COMPARE(listRequests(), before + 1);
    QTRY_VERIFY(pos->quickSaleAnswer().result &&
                pos->quickSaleAnswer().result->find("Ece") != std::string::npos);
    QCOMPARE(rowNames(pos).size(), 4);
  }

  // A flood of quick-sale changes: one list load in flight and one waiting,
  // whatever the rate.
  void aFloodOfQuickSaleChangesRunsOneLoadAndQueuesOne() {
    QVERIFY(connectAppHub(QStringLiteral("k")));
    auto* pos = openQuickArea();
    QTRY_COMPARE(rowNames(pos).size(), 3);
    QTRY_VERIFY(!pos->quickSaleReloads().running());
    floor_->addVendorOrder(sale(105, 10, 2, "Deniz", 5));
    const QString why = hubflood::foldsIntoOneRun(
        *office_, QStringLiteral("/api/order/GetVendorOrderAll"), FakeBackOffice::ok(rec::Json::array()),
        pos->quickSaleReloads(), [&] { floor_->pushQuickSaleReload(); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QTRY_COMPARE(rowNames(pos).size(), 4);  // the last load shows the change
  }
};

QTEST_MAIN(QuickSaleTest)
#include "quick_sale_test.moc"
