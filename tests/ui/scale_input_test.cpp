// The weighing scale on the product page and on the wide order-entry screen,
// against a fake network scale on 127.0.0.1 and a stand-in bridge program:
// net weights become the product's quantity, a net below 0 is refused with a
// notice, status frames are shown, the bridge that already answers is not
// started again, the tare buttons, and readings of one panel product never
// reach the next one.
#include <sys/types.h>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <csignal>

#include "Data/Product.h"
#include "FakePrinter.h"
#include "FakeScale.h"
#include "OrderBuilders.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/ChooseScale.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/orderentry/ScaleInput.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/scale/ScaleLink.h"
#include "routes_orders.h"

namespace {

Scale networkScale(std::int64_t id, quint16 port) {
  Scale s;
  s.id = id;
  s.name = "Terazi " + std::to_string(id);
  s.ipAddress = "127.0.0.1";
  s.port = port;
  s.connectionTypeID = 1;
  return s;
}

Scale serialScale(std::int64_t id, const std::string& comPort) {
  Scale s;
  s.id = id;
  s.name = "Seri " + std::to_string(id);
  s.ipAddress = comPort;
  s.connectionTypeID = 3;
  return s;
}

Products weighed(int id, const char* name) {
  Products p = build::product(id, name, 1, 100, 1);
  p.isScaled = true;
  return p;
}

NewOrders orderWith(Products p) {
  Product helper;
  p.quantity = 1;
  helper.setProductItemSelectedProductPriceMap(p, 0);
  helper.CalculatePrice(p, 1);
  NewOrders order;
  Order line;
  line.productPriceTagID = 1;
  line.product = std::move(p);
  order.append(std::move(line));
  return order;
}

QCoro::Task<int> readyInt(int v) {
  co_return v;
}

QCoro::Task<> openProduct(QWidget* from, NewOrders order, bool* done) {
  TableInfo info;
  info.priceTagID = 1;
  Products p = order.order[0].product;
  QCoro::Task<std::optional<NewOrders>> page = NewOrderProductState::open(from, order, 0, p, info);
  co_await std::move(page);
  *done = true;
}

// A port nothing listens on yet, for a program to listen on.
quint16 freePort() {
  QTcpServer s;
  if (!s.listen(QHostAddress::LocalHost, 0)) return 1;
  const quint16 p = s.serverPort();
  s.close();
  return p;
}

// Waits until the app made `connections` connections to the scale in all
// (each input probes once, then connects) and exactly one is still open.
bool connectedAfter(const FakeScale& fake, int connections) {
  return QTest::qWaitFor([&] { return fake.connections() == connections && fake.openClients() == 1; },
                         uitest::kWaitMs);
}

bool processAlive(qint64 pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// The pids the stand-in bridge recorded.
QList<qint64> startedPids(const QString& record) {
  QList<qint64> out;
  QFile f(record);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("pid ")) out << line.mid(4).toLongLong();
  return out;
}

QStringList startedArgs(const QString& record) {
  QStringList out;
  QFile f(record);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("arg ")) out << QString::fromUtf8(line.mid(4));
  return out;
}

}  // namespace

class ScaleInputTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The wings this test drives answer through fakes; the rest are real.
  RecordingOrderEntryRoutes orderEntry_;
  QTemporaryDir dir_;
  QString record_;

  QString noticeText() const {
    auto* l = nav_->findChild<QLabel*>(QStringLiteral("scaleNoticeText"));
    return l && l->isVisible() ? l->text() : QString();
  }

  void setScales(std::vector<Scale> scales, std::int64_t scaleID) {
    auto u = session().editUser();
    u->user.scales = std::move(scales);
    u->user.scaleID = scaleID;
    u->user.branchID = 1;
  }

  NewOrderProductState* openProductPage(Products p, bool* done) {
    openProduct(nav_->top(), orderWith(std::move(p)), done);
    NewOrderProductState* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = dynamic_cast<NewOrderProductState*>(nav_->top())) != nullptr; },
                         uitest::kWaitMs))
      return nullptr;
    return page;
  }

  NewOrderExpandedState* openWide() {
    TableInfo info;
    info.tableId = 101;
    info.tableName = "Salon 1";
    info.priceTagID = 1;
    info.vendorType = VendorType::Restaurant;
    session().setProducts({weighed(700, "Peynir"), build::product(701, "Ayran", 1, 15, 1)});
    auto* page = new NewOrderExpandedState(OrdersItem{}, info);
    nav_->push(page);
    if (!QTest::qWaitFor([page] { return page->mounted(); }, uitest::kWaitMs)) return nullptr;
    if (!uitest::settleRunner()) return nullptr;  // its after-first-frame set-up has run
    return page;
  }

  // Taps row `index` of the scale picker once it is on top.
  bool pickScale(int index) {
    QPushButton* row = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              auto* picker = dynamic_cast<ChooseScaleState*>(nav_->top());
              row = picker ? picker->findChild<QPushButton*>(QStringLiteral("scaleRow_%1").arg(index))
                           : nullptr;
              return row != nullptr;
            },
            uitest::kWaitMs))
      return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(connectOffice());
    QVERIFY(dir_.isValid());
    record_ = dir_.filePath(QStringLiteral("started-%1.txt").arg(QTest::currentTestFunction()));
    qputenv("FAKE_SCALE_RECORD", record_.toUtf8());
    qputenv("FAKE_SCALE_LIFETIME_MS", "20000");
    scale::Timings t;
    t.probeTimeout = std::chrono::milliseconds(500);
    t.connectTimeout = std::chrono::milliseconds(500);
    scale::setTimings(t);
    session().setTareWeight(0);
    showNavigator(1200, 800);
  }
  void cleanup() {
    nav_.reset();
    for (qint64 pid : startedPids(record_))
      if (processAlive(pid)) ::kill(static_cast<pid_t>(pid), SIGTERM);
    for (const char* v : {"FAKE_SCALE_RECORD", "FAKE_SCALE_LIFETIME_MS", "FAKE_SCALE_LINES",
                          "FAKE_SCALE_REPEAT_MS", "FAKE_SCALE_SERVE_PORT", "FAKE_SCALE_FRAMES"})
      qunsetenv(v);
    ProgramLauncher::setProgramFolder({});
    scale::setBridgePort(0);
    scale::resetTimings();
    session().setTareWeight(0);
    setScales({}, 0);
    session().editProducts()->clear();
    disconnectOffice();
  }

  // Product page, network scale: 1.250 with a tare of 0.050 gives 1.2; a net
  // below 0 is refused with a notice; a status frame is shown and changes
  // nothing; "[" frames are ignored.
  void productPageReadsTheNetWeight() {
    FakeScale fake;
    QVERIFY(fake.start());
    setScales({networkScale(5, fake.port())}, 5);
    session().setTareWeight(0.05);
    bool done = false;
    NewOrderProductState* page = openProductPage(weighed(700, "Peynir"), &done);
    QVERIFY(page);
    QVERIFY(connectedAfter(fake, 2));  // the probe, then the connection

    QCOMPARE(fake.send("  1.250 kg\n"), 1);
    QTRY_VERIFY(qFuzzyCompare(page->model().product.quantity, 1.2));
    QCOMPARE(page->quantityField()->text(), QStringLiteral("1.2"));
    QVERIFY(qFuzzyCompare(page->model().product.amount, 120.0));

    session().setTareWeight(2.0);
    fake.send("1.250 kg");
    QTRY_VERIFY(noticeText().startsWith(AppLocalizations::of("net_agirlik_sifirin_altinda")));
    QVERIFY(qFuzzyCompare(page->model().product.quantity, 1.2));

    fake.send("#OVERLOAD");
    QTRY_COMPARE(noticeText(), QStringLiteral("#OVERLOAD"));
    session().setTareWeight(0);
    fake.send("0,500");
    QTRY_VERIFY(qFuzzyCompare(page->model().product.quantity, 0.5));
    // A weight of 0 stays 0 (it does not read as one piece).
    fake.send("0.000kg");
    QTRY_COMPARE(page->model().product.quantity, 0.0);
    QCOMPARE(page->quantityField()->text(), QStringLiteral("0.0"));

    // Leaving the page ends the input.
    page->back();
    QTRY_VERIFY(done);
    QTRY_COMPARE(fake.openClients(), 0);
  }

  // A network scale that does not answer: the notice after the third probe.
  void productPageShowsAScaleThatDoesNotAnswer() {
    setScales({networkScale(5, fakeprinter::closedPort())}, 5);
    bool done = false;
    QVERIFY(openProductPage(weighed(700, "Peynir"), &done));
    QTRY_COMPARE(noticeText(), QString::fromUtf8(scaleui::kConnectFailed));
    auto* icon = nav_->findChild<QLabel*>(QStringLiteral("scaleNoticeIcon"));
    QCOMPARE(icon->property("icon").toInt(), static_cast<int>(Icon::WifiOff));
  }

  // Serial scale with the bridge already answering on its (moved) port: the
  // bridge is not started again and the page reads it on 127.0.0.1.
  void productPageUsesABridgeThatAlreadyAnswers() {
    FakeScale bridge;
    QVERIFY(bridge.start());
    scale::setBridgePort(bridge.port());
    ProgramLauncher::setProgramFolder(QStringLiteral(KESTRUN_FAKE_SCALE_FOLDER));
    setScales({serialScale(3, "COM3")}, 3);
    bool done = false;
    NewOrderProductState* page = openProductPage(weighed(700, "Peynir"), &done);
    QVERIFY(page);
    QVERIFY(connectedAfter(bridge, 3));  // the bridge check, the probe, the connection
    bridge.send("2.000kg");
    QTRY_VERIFY(qFuzzyCompare(page->model().product.quantity, 2.0));
    QCOMPARE(page->quantityField()->text(), QStringLiteral("2.0"));
    QVERIFY2(!QFile::exists(record_), "the bridge program was started although the bridge answered");
  }

  // Serial scale without a bridge: the program is started from the program's
  // folder with "--port" and the port name, and serves the page.
  void productPageStartsTheBridgeFromTheProgramFolder() {
    const quint16 port = freePort();
    scale::setBridgePort(port);
    ProgramLauncher::setProgramFolder(QStringLiteral(KESTRUN_FAKE_SCALE_FOLDER));
    qputenv("FAKE_SCALE_SERVE_PORT", QByteArray::number(port));
    qputenv("FAKE_SCALE_FRAMES", "  0.800 kg\n");
    // The program gets its time to come up: probes that wait long enough.
    scale::Timings t;
    t.probeAttempts = 10;
    t.probeTimeout = std::chrono::milliseconds(1000);
    scale::setTimings(t);
    setScales({serialScale(3, "COM8")}, 3);
    bool done = false;
    NewOrderProductState* page = openProductPage(weighed(700, "Peynir"), &done);
    QVERIFY(page);
    QTRY_COMPARE(startedPids(record_).size(), 1);
    QCOMPARE(startedArgs(record_), (QStringList{QStringLiteral("--port"), QStringLiteral("COM8")}));
    QTRY_VERIFY(qFuzzyCompare(page->model().product.quantity, 0.8));
  }

  // The tare buttons of the product page: "Dara Al" takes the last weight,
  // the next reading applies it; "Dara Sıfırla" asks first.
  void productPageTare() {
    FakeScale fake;
    QVERIFY(fake.start());
    setScales({networkScale(5, fake.port())}, 5);
    bool done = false;
    NewOrderProductState* page = openProductPage(weighed(700, "Peynir"), &done);
    QVERIFY(page);
    QVERIFY(connectedAfter(fake, 2));
    QPushButton* take = nullptr;
    QPushButton* reset = nullptr;
    QTRY_VERIFY((take = page->findChild<QPushButton*>(QStringLiteral("tareTake"))) != nullptr);
    reset = page->findChild<QPushButton*>(QStringLiteral("tareReset"));
    QVERIFY(reset);
    QVERIFY(!reset->isVisibleTo(page));
    fake.send("0.300");
    QTRY_VERIFY(qFuzzyCompare(page->model().product.quantity, 0.3));
    QTest::mouseClick(take, Qt::LeftButton);
    QVERIFY(qFuzzyCompare(session().tareWeight(), 0.3));
    QTRY_VERIFY(reset->isVisibleTo(page));
    fake.send("1.300");
    QTRY_VERIFY(qFuzzyCompare(page->model().product.quantity, 1.0));

    QTest::mouseClick(reset, Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::labelText(uitest::topDialog(nav_.get()), QStringLiteral("dialogText")),
             QString::fromUtf8(scaleui::kResetTareQuestion));
    auto* no = uitest::topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogNo"));
    QVERIFY(no);
    QTest::mouseClick(no, Qt::LeftButton);
    QTRY_VERIFY(!uitest::topDialog(nav_.get()));
    QVERIFY(qFuzzyCompare(session().tareWeight(), 0.3));
    QTest::mouseClick(reset, Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    auto* yes = uitest::topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogYes"));
    QVERIFY(yes);
    QTest::mouseClick(yes, Qt::LeftButton);
    QTRY_COMPARE(session().tareWeight(), 0.0);
    QTRY_VERIFY(!reset->isVisibleTo(page));
  }

  // Product page with no default and two scales: the picker lists both; its
  // back arrow connects nothing.
  void productPagePickerBackConnectsNothing() {
    FakeScale fake;
    QVERIFY(fake.start());
    setScales({networkScale(5, fake.port()), networkScale(6, fake.port())}, 0);
    bool done = false;
    openProduct(nav_->top(), orderWith(weighed(700, "Peynir")), &done);
    ChooseScaleState* picker = nullptr;
    QTRY_VERIFY((picker = dynamic_cast<ChooseScaleState*>(nav_->top())) != nullptr);
    QCOMPARE(picker->findChild<QPushButton*>(QStringLiteral("scaleRow_0"))->text(),
             QStringLiteral("1 - Terazi 5"));
    QCOMPARE(picker->findChild<QPushButton*>(QStringLiteral("scaleRow_1"))->text(),
             QStringLiteral("2 - Terazi 6"));
    picker->back();
    QTRY_VERIFY(dynamic_cast<NewOrderProductState*>(nav_->top()));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(fake.connections(), 0);
  }

  // Wide screen, network scale: a new line asks for the scale; 1.250 with a
  // tare of 0.050 gives 1.2 on the panel's product; the line keeps its scale.
  void wideScreenReadsTheNetWeight() {
    FakeScale fake;
    QVERIFY(fake.start());
    setScales({networkScale(5, fake.port())}, 5);
    session().setTareWeight(0.05);
    NewOrderExpandedState* page = openWide();
    QVERIFY(page);
    page->productPress(weighed(700, "Peynir"), OrderEntry::PressSource::Browser);
    QVERIFY(pickScale(0));
    QVERIFY(connectedAfter(fake, 2));
    fake.send("  1.250 kg\n");
    QTRY_VERIFY(page->selectedProduct() && qFuzzyCompare(page->selectedProduct()->quantity, 1.2));
    QCOMPARE(page->quantityField, std::string("1.2"));
    QCOMPARE(page->selectedProduct()->scaledID, 5);
    // A reading of 0 clears the tare.
    fake.send("0 kg");
    QTRY_COMPARE(session().tareWeight(), 0.0);
    // A net below 0 is refused.
    session().setTareWeight(1.0);
    fake.send("0.5 kg");
    QTRY_VERIFY(noticeText().startsWith(AppLocalizations::of("net_agirlik_sifirin_altinda")));
    QCOMPARE(page->selectedProduct()->quantity, 0.0);

    // "Dara Al" on the wide screen takes the last weight read.
    session().setTareWeight(0);
    fake.send("0.400 kg");
    QTRY_VERIFY(qFuzzyCompare(page->selectedProduct()->quantity, 0.4));
    QPushButton* take = nullptr;
    QTRY_VERIFY((take = page->findChild<QPushButton*>(QStringLiteral("tareTake"))) != nullptr);
    QTest::mouseClick(take, Qt::LeftButton);
    QVERIFY(qFuzzyCompare(session().tareWeight(), 0.4));
    QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("tareReset"))->isVisibleTo(page));
    session().setTareWeight(0);

    // Another product, then a tap on the weighed line: its scale again,
    // without asking.
    page->productPress(build::product(701, "Ayran", 1, 15, 1), OrderEntry::PressSource::Browser);
    QTRY_COMPARE(fake.openClients(), 0);
    QTRY_VERIFY(page->lines()->row(0));
    QTest::mouseClick(page->lines()->row(0), Qt::LeftButton);
    QTRY_COMPARE(page->selectedLineIndex(), 0);
    QVERIFY(connectedAfter(fake, 4));
    QVERIFY(!dynamic_cast<ChooseScaleState*>(nav_->top()));
    fake.send("2.5kg");
    QTRY_VERIFY(qFuzzyCompare(page->newOrders.order[0].product.quantity, 2.5));
    QCOMPARE(page->newOrders.order[1].product.quantity, 1.0);
  }

  // Pressing another product during a reading ends it: the old scale's
  // weights never reach the new product.
  void wideScreenAnotherProductEndsTheReading() {
    FakeScale fake;
    QVERIFY(fake.start());
    setScales({networkScale(5, fake.port())}, 5);
    NewOrderExpandedState* page = openWide();
    QVERIFY(page);
    page->productPress(weighed(700, "Peynir"), OrderEntry::PressSource::Browser);
    QVERIFY(pickScale(0));
    QVERIFY(connectedAfter(fake, 2));
    fake.send("1.5");  // half a reading: no "kg" yet
    QVERIFY(uitest::settleRunner());
    page->productPress(build::product(701, "Ayran", 1, 15, 1), OrderEntry::PressSource::Browser);
    QCOMPARE(page->selectedProduct()->name, std::string("Ayran"));
    QTRY_COMPARE(fake.openClients(), 0);
    QCOMPARE(fake.send("00 kg"), 0);  // the old connection is gone: nothing can arrive
    QVERIFY(uitest::settleRunner());
    QCOMPARE(page->selectedProduct()->quantity, 1.0);
    QCOMPARE(page->newOrders.order[0].product.quantity, 1.0);
  }

  // A scale picked after the panel moved on connects nothing.
  void wideScreenLateChoiceConnectsNothing() {
    FakeScale fake;
    QVERIFY(fake.start());
    setScales({networkScale(5, fake.port())}, 5);
    NewOrderExpandedState* page = openWide();
    QVERIFY(page);
    page->productPress(weighed(700, "Peynir"), OrderEntry::PressSource::Browser);
    QTRY_VERIFY(dynamic_cast<ChooseScaleState*>(nav_->top()));
    page->productPress(build::product(701, "Ayran", 1, 15, 1), OrderEntry::PressSource::Browser);
    QVERIFY(pickScale(0));
    QTRY_VERIFY(nav_->top() == page);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(page->newOrders.order[0].product.scaledID, 0);  // the pressed product took no scale
    auto* input = page->findChild<scaleui::WideScaleInput*>();
    QVERIFY(input);
    QVERIFY(!input->connected());
    QCOMPARE(fake.connections(), 0);
  }

  // Wide screen, serial scale: the bridge is started from the program's
  // folder with the port as its only argument; "0.7" and "50 kg" make one
  // reading of 0.75; another product ends the program.
  void wideScreenReadsTheBridgeLines() {
    ProgramLauncher::setProgramFolder(QStringLiteral(KESTRUN_FAKE_SCALE_FOLDER));
    qputenv("FAKE_SCALE_LINES", "0.7|50 kg");
    setScales({serialScale(3, "COM4")}, 3);
    NewOrderExpandedState* page = openWide();
    QVERIFY(page);
    page->productPress(weighed(700, "Peynir"), OrderEntry::PressSource::Browser);
    QVERIFY(pickScale(0));
    QTRY_VERIFY(page->selectedProduct() && qFuzzyCompare(page->selectedProduct()->quantity, 0.75));
    QCOMPARE(startedArgs(record_), QStringList{QStringLiteral("COM4")});
    const QList<qint64> pids = startedPids(record_);
    QCOMPARE(pids.size(), 1);
    QVERIFY(processAlive(pids[0]));
    page->productPress(build::product(701, "Ayran", 1, 15, 1), OrderEntry::PressSource::Browser);
    QVERIFY(!processAlive(pids[0]));
  }

  // The tare lives until the order-entry screen that the Order page opened
  // closes.
  void theOrderPageClearsTheTareWhenOrderEntryCloses() {
    addOrderRoutes(*office_);
    int entries = 0;
    orderEntry_.openOrderEntryFn = [&entries](QWidget*, const TableInfo&, OrdersItem,
                                              std::vector<OrdersItem>) {
      ++entries;
      session().setTareWeight(0.4);  // "Dara Al" inside order entry
      return readyInt(0);            // left unsent
    };
    TableInfo info;
    info.tableId = 105;
    info.tableParentId = 1;
    info.tableName = "Salon 5";
    info.priceTagID = 1;
    info.tableStatusID = 2;
    info.vendorType = VendorType::Restaurant;
    auto* page = new OrderState(info);
    nav_->push(page);
    QTRY_COMPARE(page->checkId, std::int64_t(8003));
    QToolButton* newOrder = page->findChild<QToolButton*>(QStringLiteral("orderNewOrder"));
    QVERIFY(newOrder);
    newOrder->click();
    QTRY_COMPARE(entries, 1);
    QTRY_COMPARE(session().tareWeight(), 0.0);
    orderEntry_.openOrderEntryFn = nullptr;
  }
};

QTEST_MAIN(ScaleInputTest)
#include "scale_input_test.moc"
