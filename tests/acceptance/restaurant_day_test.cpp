// A restaurant day, end to end: the demo back office (one store), the
// recording bill and kitchen printers on the seed's printer addresses, and
// the app driven through its own widgets from its login page, as the
// stations the roads need: this process is the administrator's station
// (waiter and cashier), `kasa` is the print server, `mutfak` runs the
// kitchen display and `sira` the order-ready board, each a process of this
// program (the session is one per process).
//
// Each road asserts what a person would check, on the screens, in the back
// office's requests and on the decoded slips; a failure names the road and
// the step. The day's figures are reconciled at the end.
#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/hub/HubConnection.h"

// Both sides are evaluated once into copies, so a slow lookup or an expression with side effects
// is not repeated for the message. On a mismatch QFAIL records the failure and returns from the
// enclosing function, which limits the macro to functions returning void. In a helper, that return
// ends the helper alone; the caller goes on unless it asks QTest::currentTestFailed(). Doubles are
// compared exactly, so computed amounts are better passed through money().
#define CHECK_EQ(actual, expected, what)                                                  \
  do {                                                                                    \
    const auto a_ = (actual);                                                             \
    const auto e_ = (expected);                                                           \
    if (!(a_ == e_))                                                                      \
      QFAIL(qPrintable(where() + (what) + QStringLiteral(": expected ") + day::show(e_) + \
                       QStringLiteral(", got ") + day::show(a_)));                        \
  } while (0)

namespace day {

// A copy of the demo seed in which yesterday's day is closed: the suite
// opens its own day.
inline bool copySeed(const QString& to) {
  QDir from(FakeBackOffice::defaultSeedDir());
  // printJobs.json is left out, so the copied seed has no such file. QFile::copy refuses an
  // existing target, so the function needs an empty directory; a second call on the same one
  // returns false.
  for (const QString& f : from.entryList(QDir::Files))
    if (f != QLatin1String("printJobs.json") && !QFile::copy(from.filePath(f), QDir(to).filePath(f)))
      return false;
  QFile dayFile(QDir(to).filePath(QStringLiteral("day.json")));
  if (!dayFile.open(QIODevice::ReadOnly)) return false;
  rec::Json dayJson = rec::Json::parse(dayFile.readAll().toStdString());
  dayFile.close();
  // Periods whose workEnd is null are given an end; those already closed keep theirs. With an open
  // period left in, the day button would not offer to start the day, and road 1 would stop there.
  // The change is made in the copy, so the seed itself stays as it is.
  for (auto& p : dayJson["periods"])
    if (p["workEnd"].is_null()) p["workEnd"] = "2024-03-06T01:30:00.000";
  // The copy is emptied before it is rewritten, since leftover bytes of a longer old text would
  // make the JSON invalid.
  if (!dayFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  dayFile.write(QByteArray::fromStdString(dayJson.dump(1)));
  return true;
}

}  // namespace day

using day::Slip;

// Qt Test runs the void slots without parameters in the order they are declared, so the day goes
// road 1, 2, 5, 3, 4, 6, 7, 8, reconciliation, 9, whatever the numbers say. The roads share state:
// entered_ and registerHolder_ add up what was rung up, figures_ keeps what screens and slips
// showed, and later roads expect those sums. Moving or adding a sale changes the figures of roads
// 7 and 8. Helpers among the slots have parameters or return a value, which keeps them from
// running as tests.
class RestaurantDayTest : public RoadSteps {
  Q_OBJECT

  QTemporaryDir seedDir_;
  fakeprinter::FakePrinter billPrinter_;
  fakeprinter::FakePrinter kitchenPrinter_;
  FakeBridge bridge_;        // the fiscal register's bridge of kasa's terminal
  QStringList bridgeSteps_;  // what it was asked, in order
  day::StationProcess kasa_;
  day::StationProcess kitchen_;
  day::StationProcess board_;

  Navigator* nav() { return app_->nav(); }

 private Q_SLOTS:
  void initTestCase() {
    // The day's reports are read for today: a run that would cross midnight
    // starts after it, so that the day's sales and its reports share a date.
    const auto nearMidnight = [] { return QTime::currentTime() >= QTime(23, 58, 30); };
    // The window before midnight is 90 seconds long (from 23:58:30), so the two-minute limit
    // leaves half a minute to spare. If it still runs out, the suite fails here rather than in a
    // report.
    if (nearMidnight()) QVERIFY(QTest::qWaitFor([&] { return !nearMidnight(); }, 2 * 60 * 1000));
    QVERIFY(startApp());
    QVERIFY(bridge_.start());
    // Registered before kasa is started, so its requests to the bridge are noted from the first
    // one. Road 6 compares this list as text, hence the fixed form, for example "POST
    // /api/service/CashRegisterHeader".
    bridge_.onRequest = [this](const BridgeRequest& r) {
      bridgeSteps_ << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
    };
    QVERIFY(seedDir_.isValid());
    QVERIFY(day::copySeed(seedDir_.path()));
    billSlipsAtStart_ = 0;
    QVERIFY(openOfficeWithPrinters(
        billPrinter_, kitchenPrinter_,
        [](FakeBackOffice& office) {
          // The administrator also carries packages: the courier page of
          // this station lists the orders assigned to him.
          rec::Json courier = office.seed().users.front().user;
          // The courier is a copy of the first user's record. Its own carrierUsers is emptied
          // before it is put into the users' lists, so the record does not hold couriers within a
          // courier.
          courier["carrierUsers"] = rec::Json::array();
          for (SeedUser& u : office.seed().users) u.user["carrierUsers"] = rec::Json::array({courier});
        },
        seedDir_.path()));
  }
  void cleanupTestCase() {
    // The stations stop in the reverse order of their logins in road 1, so kasa, the print server,
    // goes last, and this process's app after it.
    board_.stop();
    kitchen_.stop();
    kasa_.stop();
    QVERIFY(stopApp());
  }

  // The order built here feeds the later roads: 280.00 for the default portion, 400.00 for the 1.5
  // portion and 390.00 for the set menu make tableSale_ 1070. The stations started here stay up
  // until cleanupTestCase; roads 4, 6, 7 and 9 go on with kasa, so they depend on its login here.
  void road1_table() {
    ROAD("1 (table)");
    STEP("stations log in");
    // kasa holds the fiscal register: its bridge is the suite's fake.
    DO(stationLogsIn(kasa_, QStringLiteral("kasa"), QStringLiteral("1234"),
                     {QStringLiteral("--bridge-port"), QString::number(bridge_.port()),
                      QStringLiteral("--bridge-quick-ms"), QStringLiteral("4000")}));
    DO(stationLogsIn(kitchen_, QStringLiteral("mutfak"), QStringLiteral("1234")));
    DO(stationLogsIn(board_, QStringLiteral("sira"), QStringLiteral("1234")));

    STEP("login");
    DO(openLoggedIn(1280, 800));
    HomeState* home = app().settleOn<HomeState>();
    CHECK(home, "the Home page after the login");

    STEP("the order density before the day's sales");
    // Read before the first sale because today's row may already count orders; road 8 compares the
    // difference. A result of -1 means that the row did not come, and it is refused here since it
    // would shift that difference by one.
    densityBefore_ = densityToday();
    CHECK(densityBefore_ >= 0, "today's row of the order density, saw " +
                                   app().tableRows(QStringLiteral("densityTable")).join(" || "));
    home = goHome();
    CHECK(home, "back on Home after the order density");

    STEP("open the day");
    QToolButton* dayTile = home->tileButton(QStringLiteral("gunislemleri"));
    CHECK(dayTile && dayTile->property("granted").toBool(), "no granted day tile on Home");
    QTest::mouseClick(dayTile, Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("periodsPage"); }),
          "the day page did not open");
    // The button's action property tells start from end, independent of its translated text.
    // Waiting for "start" also confirms the closed seed day: "end" would mean that a period is
    // still open.
    WAIT_FOR(app().shown<QPushButton>("dayButton") &&
                 app().shown<QPushButton>("dayButton")->property("action") == "start",
             "the day button offering to start the day");
    PRESS("dayButton");
    PRESS("dialogYes");
    CHECK(QTest::qWaitFor([&] { return app().shown<QLineEdit>("dialogInput") != nullptr; }, uitest::kWaitMs),
          "the note field");
    QTest::keyClicks(app().shown<QLineEdit>("dialogInput"), "Acilis");
    PRESS("dialogOk");
    // An absolute count: this is the first request on the path in the suite, and road 9 expects
    // its own to be the second. A road in between that started or ended a day would break the
    // count there.
    WAIT_FOR(office().requestsTo("/api/periods/set").size() == 1, "the day's start sent to the back office");
    WAIT_FOR(app().shown<QPushButton>("dayButton") &&
                 app().shown<QPushButton>("dayButton")->property("action") == "end",
             "the day button offering to end the started day");
    back();
    // The page is looked up again after going back instead of reusing the earlier pointer, which
    // also proves that Home is on top.
    home = app().settleOn<HomeState>();
    CHECK(home, "back on Home after the day page");

    STEP("open a table");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    PosState* pos = app().settleOn<PosState>();
    CHECK(pos, "the floor did not open");
    // Asking for the tile first keeps the condition from following a null pointer while the floor
    // is still filling.
    WAIT_FOR(tile(kTable) && tile(kTable)->isVisible(), "the tile of Salon 2 on the floor");
    DO(waitForHub());
    QTest::mouseClick(tile(kTable), Qt::LeftButton);

    STEP("set pax");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("paxSheet"); }),
          "the pax sheet");
    // The sheet opens with two adults and no child, so one press each gives 3 and 1. These four
    // guests are added to the day's sums in road 2, when the check is paid.
    PRESS("paxAdultPlus");
    PRESS("paxChildPlus");
    CHECK_EQ(app().texts(QStringLiteral("paxAdult")).join(""), QStringLiteral("3"),
             "adults on the pax sheet");
    CHECK_EQ(app().texts(QStringLiteral("paxChild")).join(""), QStringLiteral("1"),
             "children on the pax sheet");
    PRESS("paxOk");
    OrderEntryPage* entry = app().settleOn<OrderEntryPage>();
    CHECK(entry, "order entry after the pax sheet");

    STEP("a multi-portion product at its default portion, with a cooking choice and a note");
    PRESS("category_2");
    PRESS("product_201");
    NewOrderProductState* product = app().settleOn<NewOrderProductState>();
    CHECK(product, "the product page of Adana Kebap");
    CHECK_EQ(product->totalLabel()->text(), QStringLiteral("280.00"),
             "the default portion's price on the product page");
    // The number in the button's name comes back in the sent body: cook_1 as cookTypeID 1 here,
    // cook_3 as 3 on the second line.
    PRESS("cook_1");
    QTest::keyClicks(app().shown<QLineEdit>("noteField"), "Sogansiz olsun");
    PRESS("confirmButton");
    // Comparing with entry asks for the very same page object, not just for a page of its type: a
    // newly built order entry would not have the lines collected so far.
    CHECK(app().settleOn<OrderEntryPage>() == entry, "back on order entry after Adana Kebap");
    WAIT_FOR(entry->newOrders.order.size() == 1, "Adana Kebap among the new lines");

    STEP("the same product at its other portion");
    PRESS("product_201");
    product = app().settleOn<NewOrderProductState>();
    CHECK(product, "the product page of Adana Kebap again");
    // The 1.5 portion has its own price: 400.00, not one and a half times 280.00, which would be
    // 420.00. The wait below therefore tells a looked-up price from a calculated one.
    PRESS("portion_1");
    PRESS("cook_3");
    WAIT_FOR(product->totalLabel()->text() == QStringLiteral("400.00"),
             "the 1.5 portion's price 400.00 on the product page");
    PRESS("confirmButton");
    CHECK(app().settleOn<OrderEntryPage>() == entry, "back on order entry after the second Adana Kebap");
    WAIT_FOR(entry->newOrders.order.size() == 2, "the second Adana Kebap among the new lines");

    STEP("a set menu");
    // Leaves the products of category 2 so that category_8 can be pressed.
    PRESS("categoryBack");
    PRESS("category_8");
    PRESS("product_810");
    product = app().settleOn<NewOrderProductState>();
    CHECK(product, "the product page of the set menu");
    // The page shows 390.00 with the sauce (10) and the dessert (60), so the menu itself is
    // 320.00. On the bill of road 2 the sauce is taken into the menu's line (330.00), while the
    // dessert has a line of its own (60.00).
    PRESS("extra_0");  // Acı Sos 10
    PRESS("tag_0_1");  // Künefe 60
    CHECK_EQ(product->totalLabel()->text(), QStringLiteral("390.00"),
             "the set menu's price with its choices");
    PRESS("confirmButton");
    CHECK(app().settleOn<OrderEntryPage>() == entry, "back on order entry after the set menu");
    WAIT_FOR(entry->newOrders.order.size() == 3, "the set menu among the new lines");
    // 280 + 400 + 390 = 1070. These are whole numbers, which a double holds exactly, so they can
    // be compared without rounding.
    CHECK_EQ(entry->total(), 1070.0, "the order's total on order entry");

    STEP("send");
    // The printers keep their slips over the whole suite, so new ones are found by counting first
    // and looking behind that count.
    const std::size_t kitchenBefore = day::slipsOn(kitchenPrinter_).size();
    PRESS("bar_gonder");
    // This is the first order of the suite, so index 0 below is this one. An order sent earlier
    // would break both; the later roads count from a size taken beforehand.
    WAIT_FOR(office().requestsTo("/api/order/new").size() == 1, "the order sent to the back office");
    CHECK(app().settleOn<PosState>() == pos, "back on the floor after the send");
    const rec::Json body = office().requestsTo("/api/order/new")[0].json();
    CHECK_EQ(body["tableID"].get<int>(), kTable, "the sent order's table");
    CHECK_EQ(body["adultQuantity"].get<int>(), 3, "the sent order's adults");
    CHECK_EQ(body["childQuantity"].get<int>(), 1, "the sent order's children");
    CHECK_EQ(body["Order"].size(), std::size_t(3), "the sent order's lines");
    CHECK_EQ(body["Order"][0]["Product"]["cookTypeID"].get<int>(), 1,
             "the cooking choice sent with Adana Kebap");
    CHECK_EQ(body["Order"][0]["Product"]["note"].get<std::string>(), std::string("Sogansiz olsun"),
             "the note sent with Adana Kebap");
    CHECK_EQ(body["Order"][1]["Product"]["cookTypeID"].get<int>(), 3,
             "the cooking choice sent with the 1.5 portion");
    tableSale_ = 1070.0;

    STEP("kitchen slip");
    WAIT_FOR(day::slipsOn(kitchenPrinter_).size() > kitchenBefore, "the kitchen slip on the kitchen printer");
    // Printing ends with a confirmation to the back office. The slips are read once both the slip
    // and the confirmation are there.
    WAIT_FOR(!office().requestsTo("/api/printer/jobscomplate").empty(),
             "the print server's confirmation of the kitchen job");
    const std::vector<Slip> kitchenSlips = day::slipsOn(kitchenPrinter_);
    // The wait above ends at the first new slip, so it alone would not notice a job printed twice;
    // the exact number is asked here.
    CHECK_EQ(kitchenSlips.size() - kitchenBefore, std::size_t(1),
             "kitchen slips printed for the order (once per kitchen printer)");
    const Slip& ks = kitchenSlips.back();
    // The product lines are in capitals without Turkish letters: Künefe reads KUNEFE and Acı Sos
    // reads ACI SOS. The quantity stands before the portion, so "1 1.5 PORSIYON ADANA KEBAP" is
    // one piece of the 1.5 portion.
    for (const char* want : {"SALON 2", "1 PORSIYON ADANA KEBAP", "Pisirme:AZ", "*** SOGANSIZ OLSUN",
                             "1 1.5 PORSIYON ADANA KEBAP", "Pisirme:IYI", "1 PORSIYON IZGARA MENU",
                             "+ ACI SOS", " - 1 PORSIYON AYRAN", " - 1 PORSIYON KUNEFE"})
      CHECK(ks.has(QString::fromLatin1(want)),
            QStringLiteral("the kitchen slip reads \"%1\": ").arg(want) + ks.text());
    // Sending an order must not print a bill. The whole list can be searched because no bill of
    // Salon 2 is due before road 2.
    for (const Slip& b : day::slipsOn(billPrinter_))
      CHECK(!b.has(QStringLiteral("SALON 2")), "no bill printed for a sent order: " + b.text());

    STEP("kitchen display");
    // The result holds the texts found, or nothing when the wait runs out. It is tested before
    // *card is read, and lastSeen() tells what the station showed instead.
    const auto card = kitchen_.waitTexts(QStringLiteral("kitchenCard"), 1, QStringLiteral("Salon 2"));
    CHECK(card, "the Salon 2 card on the kitchen display, saw: " + kitchen_.lastSeen());
    QString salonCard;
    // The display may have more cards, so the one that names both the table and a sent product is
    // picked. Should two match, the last one wins; with none, salonCard stays empty and the next
    // check fails.
    for (const QString& c : *card)
      if (c.contains(QStringLiteral("Salon 2")) && c.contains(QStringLiteral("Adana Kebap"))) salonCard = c;
    CHECK(!salonCard.isEmpty(), "a Salon 2 card with the sent lines, saw: " + kitchen_.lastSeen());
    for (const char* want : {"1.00 x Porsiyon Adana Kebap Sogansiz olsun", "1.00 x 1.5 Porsiyon Adana Kebap",
                             "1.00 x Porsiyon Izgara Menü"})
      CHECK(salonCard.contains(QString::fromUtf8(want)),
            QStringLiteral("the kitchen card reads \"%1\": ").arg(QString::fromUtf8(want)) + salonCard);
    const auto izgara =
        kitchen_.waitTexts(QStringLiteral("summaryBox"), 1, QStringLiteral("Adana Kebap 1.0 x Porsiyon"));
    CHECK(izgara, "the Izgaralar box of the kitchen summary, saw: " + kitchen_.lastSeen());
    QString box;
    // The box was waited for by one of its lines and is now picked by its heading. Without a box
    // that starts with Izgaralar the text stays empty, and the check below fails.
    for (const QString& b : *izgara)
      if (b.startsWith(QStringLiteral("Izgaralar"))) box = b;
    // The two portions must be counted apart: a single entry of 2.0 would mean that the display
    // adds up a product without regard to its portion.
    CHECK(box.contains(QStringLiteral("Adana Kebap 1.0 x Porsiyon")) &&
              box.contains(QStringLiteral("Adana Kebap 1.0 x 1.5 Porsiyon")),
          "the kitchen summary counts Adana Kebap per portion (1 x Porsiyon, 1 x 1.5 Porsiyon): " + box);

    STEP("ready call");
    // The check's number links the two displays: what follows "Ads : " on this card has to appear
    // on the order-ready board. captured(1) is empty when the pattern is not found, which the next
    // check turns into a failure.
    const QString number = QRegularExpression(QStringLiteral("Ads : (\\d+)")).match(salonCard).captured(1);
    CHECK(!number.isEmpty(), "the check number on the Salon 2 card: " + salonCard);
    // The button is looked for inside the card that reads Adana Kebap, since other cards may have
    // a button of the same name.
    CHECK(kitchen_.clickIn(QStringLiteral("readyButton"), QStringLiteral("kitchenCard"),
                           QStringLiteral("Adana Kebap")),
          "no ready button on the Salon 2 card");
    // The path ends in a variable part, hence the count by prefix. It covers the requests since
    // the start of the suite, so exactly one ready mark may have been sent up to here.
    WAIT_FOR(requestsStartingWith(QStringLiteral("/api/kitchendisplay/update_orderstatus/")) == 1,
             "the ready mark of the Salon 2 check sent to the back office");
    const auto called = board_.waitTexts(QStringLiteral("sequenceShown"), 1, number);
    CHECK(called, "the ready call " + number + " on the order-ready board, saw: " + board_.lastSeen());
    // Here the wait is for absence: no card that reads Adana Kebap may be left.
    CHECK(kitchen_.waitTexts(QStringLiteral("kitchenCard"), 0, {}, QStringLiteral("Adana Kebap")),
          "the ready check gone from the kitchen display, saw: " + kitchen_.lastSeen());
    CHECK(goHome(), "back on Home after the floor");
  }

  // Pays the 1070 of road 1 in three steps and follows the balance: 1070 less 70 discount is 1000,
  // less 400 cash is 600, less 600 by card is 0. It has to be the first road that pays, since the
  // pay requests are read by their absolute places 0, 1 and 2.
  void road2_pay() {
    ROAD("2 (pay)");
    STEP("open the table's check");
    PosState* pos = nullptr;
    DO(openCashierOf(kTable, QStringLiteral("Salon 2"), tableSale_, &pos, kOccupied));

    STEP("a discount");
    // The pad is cleared before typing, so the digits stand alone and do not join an amount
    // already there: 7 and 0 give 70.
    PRESS("padClear");
    PRESS("pad_7");
    PRESS("pad_0");
    PRESS("cashierDiscount");
    // The question is matched together with its amount before yes is pressed, so a wrong amount
    // stops the road before it is confirmed.
    WAIT_FOR(app().texts("dialogText").join("").contains(QStringLiteral("İNDİRİM - 70")),
             "the question to record a discount of 70");
    PRESS("dialogYes");
    WAIT_FOR(app().texts("cashierRemaining").join("").contains("1000.00"),
             "the balance 1000.00 after the discount, saw " + app().texts("cashierRemaining").join(""));

    STEP("part in cash");
    PRESS("padClear");
    PRESS("pad_4");
    PRESS("pad_0");
    PRESS("pad_0");
    PRESS("paymentType_0");
    // The receipt's pop-up comes between the payment button and the question, so the question is
    // not to be waited for until the pop-up has been answered.
    DO(enterReceiptInfo(QStringLiteral("1001"), QStringLiteral("cash")));
    WAIT_FOR(app().texts("dialogText").join("").contains(QStringLiteral("NAKİT - 400")),
             "the question to record 400 in cash, saw " + app().texts("dialogText").join("") + " on " +
                 app().topName());
    PRESS("dialogYes");
    WAIT_FOR(app().texts("cashierRemaining").join("").contains("600.00"),
             "the balance 600.00 after the cash, saw " + app().texts("cashierRemaining").join(""));

    STEP("the bill");
    const std::size_t billsBefore = day::slipsOn(billPrinter_).size();
    PRESS("openDraw_hesap_yazdir");
    // lastSlipWith is asked twice, first as the condition and then for the slip itself; by then
    // the optional is known to be filled.
    WAIT_FOR(lastSlipWith(billPrinter_, QStringLiteral("- SALON 2 -"), billsBefore).has_value(),
             "the bill of Salon 2 on the bill printer");
    const Slip bill = *lastSlipWith(billPrinter_, QStringLiteral("- SALON 2 -"), billsBefore);
    // The bill is printed between the cash and the card payment, so it shows a balance of 600.00.
    // The four product lines add up to 1070.00. The tax line works back from the discounted total:
    // 1000.00 / 1.10 = 909.09 net, which leaves 90.91 of tax.
    for (const char* want :
         {"- SALON 2 -", "ADANA KEBAP        1 Porsiyon 280.00 280.00",
          "ADANA KEBAP            1 1.5  400.00 400.00", "IZGARA MENU        1 Porsiyon 330.00 330.00",
          "KUNEFE             1 Porsiyon  60.00  60.00", "Toplam                1070.00",
          "Indirim           :                  -70.00", "Odemeler          :                 -400.00",
          "Bakiye      :          600.00", "KDV %10                 10.0    909.09    90.91   1000.00"})
      CHECK(bill.has(QString::fromLatin1(want)),
            QStringLiteral("the bill reads \"%1\":\n").arg(want) + bill.text());
    // This is not read from the slip but set once its lines have been checked: 1070.00 less 70.00.
    // The reconciliation adds the discount back and expects 1070.00 again.
    figures_.bill = 1000.0;

    STEP("the rest by card");
    PRESS("cashierAll");
    PRESS("paymentType_1");
    DO(enterReceiptInfo(QStringLiteral("1002"), QStringLiteral("card")));
    WAIT_FOR(app().texts("dialogText").join("").contains(QStringLiteral("KREDİ KARTI - 600.00")),
             "the question to record 600.00 by card");
    PRESS("dialogYes");

    STEP("the table is free");
    CHECK(app().settleOn<PosState>() == pos, "back on the floor once the check is paid");
    WAIT_FOR(tile(kTable) && tile(kTable)->property("statusColor").value<QColor>() != kOccupied,
             "Salon 2's tile in its free colour");
    // It reads as a table never opened today (Salon 4): no time, amount or pax.
    WAIT_FOR(tileText(kTable) ==
                 QString(tileText(104)).replace(QStringLiteral("Salon 4"), QStringLiteral("Salon 2")),
             "Salon 2's tile without time, amount or pax (as Salon 4 reads: " + tileText(104) + "), saw " +
                 tileText(kTable));
    const auto pays = office().requestsTo("/api/Cashier/pay");
    // The type numbers in the requests are not those of the buttons: paymentType_0 sends 1 (cash)
    // and paymentType_1 sends 2 (card), while the discount travels as a payment of type 9.
    CHECK_EQ(pays.size(), std::size_t(3), "payments sent (discount, cash, card)");
    CHECK_EQ(pays[0].json()["paymentTypeID"].get<int>(), 9, "the discount's type");
    CHECK_EQ(pays[0].json()["amount"].get<double>(), 70.0, "the discount's amount");
    CHECK_EQ(pays[1].json()["paymentTypeID"].get<int>(), 1, "the cash payment's type");
    CHECK_EQ(pays[1].json()["amount"].get<double>(), 400.0, "the cash payment's amount");
    CHECK_EQ(pays[2].json()["paymentTypeID"].get<int>(), 2, "the card payment's type");
    CHECK_EQ(pays[2].json()["amount"].get<double>(), 600.0, "the card payment's amount");
    // The sums are booked after the requests have been checked, so a road that stops early adds
    // nothing of this sale. The one check counts as a cash, a card and a discount check at once.
    entered_.cash += 400.0;
    entered_.card += 600.0;
    entered_.discount += 70.0;
    tableDiscount_ = 70.0;
    entered_.checks += 1;
    entered_.guests += 4;  // three adults and a child
    entered_.sold += tableSale_;
    entered_.cashChecks += 1;
    entered_.cardChecks += 1;
    entered_.discountChecks += 1;
    CHECK(goHome(), "back on Home");
  }

  // A sale without table or pax sheet: two Kola at 45.00, ordered and paid in one go. It brings
  // the running sums to cash 490.00, sold 1160.00 and two checks, and leaves the guests as they
  // are.
  void road5_quickSale() {
    ROAD("5 (quick sale)");
    STEP("open a quick sale");
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    PosState* pos = app().settleOn<PosState>();
    CHECK(pos, "the floor did not open");
    CHECK(pressTab(QStringLiteral("Hızlı")), "no quick-sale tab on the floor: " + tabTexts());
    PRESS("qsNew");
    OrderEntryPage* entry = app().settleOn<OrderEntryPage>();
    CHECK(entry, "order entry of a new quick sale");

    STEP("sell two Kola");
    PRESS("category_6");
    // Two presses give two lines and not one line with quantity 2; the sent body is checked for
    // that below.
    PRESS("product_602");  // Kola 45
    PRESS("product_602");
    WAIT_FOR(entry->total() == 90.0,
             "two Kola (90.00) on the quick sale, saw " + QString::number(entry->total()));

    STEP("pay in cash from order entry");
    const std::size_t billsBefore = day::slipsOn(billPrinter_).size();
    const std::size_t sentBefore = office().requestsTo("/api/order/new").size();
    PRESS("bar_payment_0");
    WAIT_FOR(app().texts("dialogText").join("").contains(QStringLiteral("Nakit olarak kapatılacak")),
             "the question to close the sale in cash");
    PRESS("dialogYes");
    WAIT_FOR(office().requestsTo("/api/order/new").size() == sentBefore + 1,
             "the quick sale sent with its payment");
    const rec::Json sent = office().requestsTo("/api/order/new").back().json();
    CHECK_EQ(sent["Order"].size(), std::size_t(2), "lines sent with the quick sale");
    WAIT_FOR(lastSlipWith(billPrinter_, QStringLiteral("KOLA"), billsBefore).has_value(),
             "the quick sale's bill on the bill printer");
    const Slip bill = *lastSlipWith(billPrinter_, QStringLiteral("KOLA"), billsBefore);
    CHECK(bill.has(QStringLiteral("KOLA")) && bill.has(QStringLiteral("90.00")),
          "the quick sale's bill lists Kola for 90.00:\n" + bill.text());
    entered_.cash += 90.0;
    entered_.checks += 1;
    entered_.sold += 90.0;
    entered_.cashChecks += 1;

    STEP("never waiting");
    // Goes back up to four times and stops as soon as the floor is on top. Testing before pressing
    // matters: the floor may be there already, and one press too many would leave it.
    for (int i = 0; i < 4 && !dynamic_cast<PosState*>(app().top()); ++i) back();
    CHECK(app().settleOn<PosState>() == pos, "back on the floor after the quick sale");
    CHECK(pressTab(QStringLiteral("Hızlı")), "no quick-sale tab on the floor: " + tabTexts());
    PRESS("qsDelivered");
    WAIT_FOR(app().texts("quickSaleList").join("").contains(QStringLiteral("Nakit 90.00")),
             "the paid quick sale (cash 90.00) among the delivered sales, saw " +
                 app().texts("quickSaleList").join(""));
    PRESS("qsWaiting");
    // The paid sale is also missing from a list that has not been filled yet, so its absence alone
    // proves nothing. The filter must be 2 (waiting), and the list must read "Tutar", which an
    // empty one would not show.
    WAIT_FOR(pos->quickSaleFilter() == 2 &&
                 !app().texts("quickSaleList").join("").contains(QStringLiteral("Nakit 90.00")) &&
                 app().texts("quickSaleList").join("").contains(QStringLiteral("Tutar")),
             "the waiting sales without the paid one, saw " + app().texts("quickSaleList").join(""));
    CHECK(goHome(), "back on Home");
  }

  // Follows one check through the treat, the waste and a customer's account: 215.00 less 45.00
  // (Kola) less 20.00 (Çay) is 150.00. The 150.00 is booked as sold once, here; its later payment
  // goes to accountCollected, or the day would count it twice.
  void road3_openAccount() {
    ROAD("3 (open account)");
    STEP("a sale on Salon 4");
    PosState* pos = nullptr;
    OrderEntryPage* entry = nullptr;
    DO(openTableForOrder(104, QStringLiteral("Salon 4"), pos, entry));
    PRESS("category_5");
    PRESS("product_502");  // Sezar Salata 150
    WAIT_FOR(entry->total() == 150.0, "Sezar Salata (150.00) on order entry");
    PRESS("categoryBack");
    PRESS("category_6");
    PRESS("product_602");  // Kola 45
    PRESS("product_604");  // Çay 20
    WAIT_FOR(entry->total() == 215.0,
             "Sezar Salata, Kola and Çay (215.00) on order entry, saw " + money(entry->total()));
    // Kept before the treat and the waste, because the reconciliation takes those lines off it:
    // 215 less 65 is 150.
    accountOrdered_ = entry->total();
    PRESS("bar_gonder");
    CHECK(app().settleOn<PosState>() == pos, "back on the floor after the send");

    STEP("a sent Kola given as a treat");
    // The open-sale colour shows that the floor knows of the order, so the press leads to the
    // check's Order page and not to the pax sheet, as it does on a free table.
    WAIT_FOR(tile(104) && tile(104)->property("statusColor").value<QColor>() == kOccupied,
             "Salon 4 occupied");
    QTest::mouseClick(tile(104), Qt::LeftButton);
    CHECK(app().settleOn<OrderState>(), "the Order page of Salon 4");
    WAIT_FOR(app().texts("orderTotalAmount").join("").contains("215.00"),
             "the check's total 215.00 on the Order page, saw " + app().texts("orderTotalAmount").join(""));
    // A failure inside markLine ends just that function. The test of currentTestFailed() after the
    // call stops the road as well.
    markLine(QStringLiteral("Kola"), QStringLiteral("ikram"), QStringLiteral("Musteri memnuniyeti"), 104);
    if (QTest::currentTestFailed()) return;
    WAIT_FOR(app().texts("orderTotalAmount").join("").contains("170.00"),
             "the check's total 170.00 after the treat (a treat is no revenue), saw " +
                 app().texts("orderTotalAmount").join(""));
    // Status 2 is the treat and 3 the waste, the same numbers by which road 8 asks for the product
    // status report. The amount of 45.00 is kept although the check no longer charges it, because
    // the report is to list it.
    entered_.statusLines.push_back({2, QStringLiteral("Kola"), QStringLiteral("Porsiyon"),
                                    QStringLiteral("Musteri memnuniyeti"), 1.0, 45.0});

    STEP("a sent Çay written off as waste");
    markLine(QStringLiteral("Çay"), QStringLiteral("zayi"), QStringLiteral("Dokuldu"), 104);
    if (QTest::currentTestFailed()) return;
    WAIT_FOR(app().texts("orderTotalAmount").join("").contains("150.00"),
             "the check's total 150.00 after the waste, saw " + app().texts("orderTotalAmount").join(""));
    entered_.statusLines.push_back(
        {3, QStringLiteral("Çay"), QStringLiteral("Porsiyon"), QStringLiteral("Dokuldu"), 1.0, 20.0});

    STEP("paid on a customer's account");
    PRESS("orderPay");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }),
          "the cashier page");
    WAIT_FOR(app().texts("cashierRemaining").join("").contains("150.00"),
             "the balance 150.00 on the cashier page");
    PRESS("cashierAll");
    PRESS("paymentType_2");
    WAIT_FOR(app().texts("dialogText").join("").contains(QStringLiteral("150.00")),
             "the question to record 150.00 on account");
    PRESS("dialogYes");
    // The picker comes after the yes, and the customer chosen there comes back as customerID 42 in
    // the request.
    DO(pickCustomer(QStringLiteral("Mehmet"), QStringLiteral("Mehmet Demir")));
    CHECK(app().settleOn<PosState>() == pos, "back on the floor once the check is on the account");
    const rec::Json onAccount = office().requestsTo("/api/Cashier/pay").back().json();
    CHECK_EQ(onAccount["paymentTypeID"].get<int>(), 4, "the payment's type (open account)");
    CHECK_EQ(onAccount["amount"].get<double>(), 150.0, "the amount on account");
    CHECK_EQ(onAccount["customerID"].get<int>(), 42, "the customer of the payment on account");
    entered_.account += 150.0;
    entered_.checks += 1;
    entered_.guests += 2;  // the pax sheet as it opened (two adults)
    entered_.sold += 150.0;
    entered_.accountChecks += 1;

    STEP("the customer balance report");
    CHECK(openReport(QStringLiteral("tile_cari_raporu"), QStringLiteral("balanceReportPage")),
          "the customer balance report");
    PRESS("balanceSearch");
    // The customer picked (Mehmet Demir, 05329998877) owes the check.
    WAIT_FOR(balanceRowOf(kCustomerPhone) >= 0, "Mehmet Demir's row in the balance report");
    // The row's place is looked up by the phone number whenever it is needed, because a new search
    // can change the length or order of the list.
    const int row = balanceRowOf(kCustomerPhone);
    const QString rowText = app().texts(QStringLiteral("balanceRow_%1").arg(row)).join("");
    CHECK_EQ(rowText, QStringLiteral("Mehmet Demir 05329998877 150.00 150.00"),
             "the customer's row in the balance report");
    figures_.customerBalance = 150.0;
    QTest::mouseClick(app().shown<QWidget>(QStringLiteral("balanceRow_%1").arg(row)), Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("balanceDetailPage"); }),
          "the customer's balance detail");
    WAIT_FOR(app().texts(QString()).join("|").contains(QStringLiteral("Cari 150.00")),
             "the check on account in the customer's detail");
    PRESS("balanceDetailPay");

    STEP("a payment on account settles it");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("balancePayPage"); }),
          "the payment on account");
    WAIT_FOR(app().shown<QLineEdit>("balancePayAmount") &&
                 app().shown<QLineEdit>("balancePayAmount")->text().startsWith("150"),
             "the balance 150 offered as the amount to pay");
    PRESS("balancePayType_0");  // Nakit
    WAIT_FOR(uitest::topDialog(nav()), "the question to record the payment on account");
    PRESS("dialogYes");
    WAIT_FOR(app().texts("dialogText").join("").contains(AppLocalizations::of("odemeniz_kaydedilmistir")),
             "the payment recorded message");
    PRESS("dialogOk");
    // Cash taken for a debt is held apart from the cash of the sales, because the pages differ on
    // it: the till movements and the till report count it as cash, while the sales report and the
    // till performance leave it out.
    entered_.accountCollected += 150.0;
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("balanceDetailPage"); }),
          "back on the customer's detail");
    back();
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("balanceReportPage"); }),
          "back on the balance report");
    // The search runs again so that the list is asked for after the payment. Ayşe Yılmaz's row
    // then proves that a list has arrived; without it an empty list would look like a settled
    // account. The blank in " 0.00" matters, since "150.00" ends in "0.00" too.
    PRESS("balanceSearch");
    // A settled account leaves the list of balances (or reads 0.00).
    WAIT_FOR(balanceRowOf(QStringLiteral("Ayşe Yılmaz")) >= 0 &&
                 (balanceRowOf(kCustomerPhone) < 0 ||
                  app()
                      .texts(QStringLiteral("balanceRow_%1").arg(balanceRowOf(kCustomerPhone)))
                      .join("")
                      .endsWith(QStringLiteral(" 0.00"))),
             "the customer's balance settled, saw " +
                 app().texts(QStringLiteral("balanceRow_%1").arg(balanceRowOf(kCustomerPhone))).join(""));
    CHECK(goHome(), "back on Home");
  }

  // A caller rings; the unknown number becomes a new customer with the
  // address taken on the call; the package order goes out with a delivery
  // note and a discount typed the Turkish way, a courier carries it.
  void road4_package() {
    // With Sezar Salata at 150.00 and the discount of 12.50, the balance is 137.50. The cashier
    // page and the payment are checked for it in this road, the delivery bill in the
    // reconciliation.
    ROAD("4 (package)");
    STEP("a caller rings");
    HomeState* home = goHome();
    CHECK(home, "Home");
    // The call is pushed to the stations, so the hub has to be connected before the ring is sent;
    // a ring sent earlier could be missed.
    DO(waitForHub());
    {
      QNetworkAccessManager net;
      QUrl url(office().url() + QStringLiteral("/demo/ring"));
      QUrlQuery q;
      q.addQueryItem(QStringLiteral("number"), kCallerPhone);
      url.setQuery(q);
      QNetworkRequest request(url);
      request.setHeader(QNetworkRequest::ContentTypeHeader,
                        QStringLiteral("application/x-www-form-urlencoded"));
      // The pointer owns the reply and is declared after net, so the reply is destroyed first when
      // the block ends. A failed check, which returns from inside the block, frees both in the
      // same order. The number travels in the query, hence the empty body.
      std::unique_ptr<QNetworkReply> reply(net.post(request, QByteArray()));
      WAIT_FOR(reply->isFinished(), "the demo back office's answer to the ring");
      CHECK_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200, "the ring's answer");
    }
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("callerList"); }),
          "the list of calls after the ring");
    WAIT_FOR(app().texts("callerLine_0").join("").contains(kCallerPhone),
             "the caller's number on the call, saw " + app().texts("callerLine_0").join(""));

    STEP("a new customer from the call");
    PRESS("callerOrder_0");
    // The form is recognised by its address field rather than by a page name.
    CHECK(app().settle(
              [](Page* p) { return p->findChild<QLineEdit*>(QStringLiteral("customerAddress")) != nullptr; }),
          "the new customer's form");
    // The number must have been taken over from the call: it is not typed here, and the order
    // later depends on the customer saved with it.
    WAIT_FOR(app().shown<QLineEdit>("customerGsm") &&
                 app().shown<QLineEdit>("customerGsm")->text() == kCallerPhone,
             "the caller's number on the new customer's form");
    QTest::keyClicks(app().shown<QLineEdit>("customerFullName"), "Selin Koc");
    QTest::keyClicks(app().shown<QLineEdit>("customerAddress"), "Bagdat Cad. 45 Kadikoy");
    const std::size_t savesBefore = office().requestsTo("/api/Customer/update").size() +
                                    office().requestsTo("/api/customer/update").size();
    PRESS("customerSave");
    WAIT_FOR(app().shown<QAbstractButton>("customerAddressConfirm_0") &&
                 app().texts("customerAddressText_0").join("").contains("Bagdat Cad. 45"),
             "the new customer's address offered for the order, saw " +
                 app().texts("customerAddressText_0").join("") + " on " + app().topName());
    (void)savesBefore;
    PRESS("customerAddressConfirm_0");

    STEP("a package order");
    OrderEntryPage* entry = app().settleOn<OrderEntryPage>();
    CHECK(entry, "order entry of the package order");
    PRESS("category_5");
    PRESS("product_502");  // Sezar Salata 150
    WAIT_FOR(entry->newOrders.order.size() == 1, "Sezar Salata among the package order's lines");
    // Read from the page and not written as 150, so the balance due further down follows the
    // price. The check after it keeps the price above the discount of 12.50, or the balance would
    // be zero or less.
    packageSale_ = entry->total();
    CHECK(packageSale_ > 12.5, "a price for Sezar Salata on the package order, saw " + money(packageSale_));
    const std::size_t sentBefore = office().requestsTo("/api/order/new").size();
    const std::size_t paysBefore = office().requestsTo("/api/Cashier/pay").size();
    PRESS("bar_gonder");

    STEP("a delivery note and a discount 12,5");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("deliveryNotePage"); }),
          "the delivery note");
    QTest::keyClicks(app().shown<QLineEdit>("deliveryNoteNote"), "Zile basmayin");
    // Typed with a comma, as in Turkish; 12.5 has to arrive at the back office. A parser that
    // stopped at the comma would send 12, and one that dropped it 125.
    QTest::keyClicks(app().shown<QLineEdit>("deliveryNoteDiscount"), "12,5");
    PRESS("deliveryNoteOk");
    WAIT_FOR(office().requestsTo("/api/order/new").size() == sentBefore + 1,
             "the package order sent to the back office");
    const rec::Json sent = office().requestsTo("/api/order/new").back().json();
    CHECK_EQ(sent["vendorTypeID"].get<int>(), 4, "the sent order's kind (package)");
    CHECK_EQ(sent.value("paymentNote", std::string()), std::string("Zile basmayin"),
             "the delivery note sent with the order");
    const std::int64_t customerId = sent.value("customerID", std::int64_t{0});
    CHECK(customerId > 0, "the new customer sent with the order");
    // The discount goes out in a payment request of its own, separate from the order. That is why
    // it is waited for here and has to name the same customer as the order.
    WAIT_FOR(office().requestsTo("/api/Cashier/pay").size() == paysBefore + 1,
             "the discount sent to the back office");
    const rec::Json discount = office().requestsTo("/api/Cashier/pay").back().json();
    CHECK_EQ(discount["paymentTypeID"].get<int>(), 9, "the package discount's type");
    CHECK_EQ(discount["amount"].get<double>(), 12.5, "the package discount's amount (typed 12,5)");
    CHECK_EQ(discount.value("customerID", std::int64_t{0}), customerId, "the package discount's customer");

    STEP("a courier assigned");
    // Where the app lands after the send is left open: if the floor does not come up, the road
    // goes by way of Home. Both ways end in the check for pos.
    PosState* pos = app().settleOn<PosState>();
    if (!pos) {
      CHECK(goHome(), "back on Home after the package order");
      QTest::mouseClick(goHome()->tileButton(QStringLiteral("pos")), Qt::LeftButton);
      pos = app().settleOn<PosState>();
    }
    CHECK(pos, "the floor after the package order");
    CHECK(pressTab(QStringLiteral("Paket")), "no package tab on the floor: " + tabTexts());
    WAIT_FOR(shownReading(QStringLiteral("pkgRow_"), QStringLiteral("Selin Koc")),
             "the package order of Selin Koc in the package list");
    QWidget* row = shownReading(QStringLiteral("pkgRow_"), QStringLiteral("Selin Koc"));
    // The row's own object name is given as the place to search, so the button pressed belongs to
    // Selin Koc's order and not to another package.
    CHECK(app().clickIn(QStringLiteral("pkgAssignCourier"), row->objectName(), QString()),
          "no courier button on the package order: " + day::AppDriver::readOf(row));
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("chooseCarrier"); }),
          "the courier picker");
    const std::size_t assignsBefore = office().requestsTo("/api/Carrier/SetCarrierUser").size();
    PRESS("carrier_1");
    WAIT_FOR(office().requestsTo("/api/Carrier/SetCarrierUser").size() == assignsBefore + 1,
             "the courier sent to the back office");
    const rec::Json assigned = office().requestsTo("/api/Carrier/SetCarrierUser").back().json();
    // The courier offered is the copy of the first user made in initTestCase, which is why the
    // package can show up on this station's own courier page in the next step.
    CHECK_EQ(assigned.value("userID", std::int64_t{0}), std::int64_t{1},
             "the courier sent for the package order (the one chosen)");
    CHECK(goHome(), "back on Home after the courier");

    STEP("the courier page shows it");
    home = goHome();
    QToolButton* courierTile = home->tileButton(QStringLiteral("paket_servis"));
    CHECK(courierTile && courierTile->property("granted").toBool(), "no granted courier tile on Home");
    QTest::mouseClick(courierTile, Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("packageServicePage"); }),
          "the courier page");
    WAIT_FOR(
        shownReading(QStringLiteral("packageRow"), QStringLiteral("Selin Koc")),
        "the package order of Selin Koc on the courier's page, saw " + app().texts("packageRow").join(" | "));
    QWidget* courierRow = shownReading(QStringLiteral("packageRow"), QStringLiteral("Selin Koc"));
    const QString due = money(packageSale_ - 12.5);
    // The courier's row shows the amount before the discount (150.00); the cashier page opened
    // from it shows what is still due (137.50).
    CHECK(day::AppDriver::readOf(courierRow).contains(money(packageSale_)),
          "the package's amount " + money(packageSale_) +
              " on the courier's page: " + day::AppDriver::readOf(courierRow));

    STEP("the delivery bill");
    auto* logo = courierRow->findChild<QAbstractButton*>(QStringLiteral("packageLogo"));
    CHECK(logo && logo->isVisible(),
          "no logo button on the courier's row: " + day::AppDriver::readOf(courierRow));
    QTest::mouseClick(logo, Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }),
          "the cashier page of the package");
    WAIT_FOR(app().texts("cashierRemaining").join("").contains(due),
             "the balance " + due + " (after the discount 12.50) on the package's cashier page, saw " +
                 app().texts("cashierRemaining").join(""));
    const std::size_t billsBefore = day::slipsOn(billPrinter_).size();
    PRESS("openDraw_hesap_yazdir");
    WAIT_FOR(lastSlipWith(billPrinter_, QStringLiteral("SEZAR"), billsBefore).has_value(),
             "the package's bill on the bill printer");
    const Slip bill = *lastSlipWith(billPrinter_, QStringLiteral("SEZAR"), billsBefore);
    // The slip is turned to capitals before comparing, so the check does not depend on the case in
    // which the customer block is printed.
    for (const QString& want :
         {QStringLiteral("SELIN KOC"), kCallerPhone, QStringLiteral("BAGDAT CAD. 45 KADIKOY")})
      CHECK(bill.text().toUpper().contains(want),
            "the delivery bill's customer block reads \"" + want + "\":\n" + bill.text());
    {
      // The balance is taken from the slip itself, from a line that starts with Bakiye, and is
      // compared in the reconciliation. A slip without such a line leaves -1, which cannot equal
      // the 137.50 expected there.
      const auto m = QRegularExpression(QStringLiteral("^Bakiye\\s*:\\s*(\\d+\\.\\d\\d)"),
                                        QRegularExpression::MultilineOption)
                         .match(bill.text());
      figures_.packageBill = m.hasMatch() ? m.captured(1).toDouble() : -1;
    }

    STEP("paid and delivered");
    PRESS("cashierAll");
    PRESS("paymentType_0");
    WAIT_FOR(app().texts("dialogText").join("").contains(due), "the question to record " + due + " in cash");
    PRESS("dialogYes");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("packageServicePage"); }),
          "back on the courier page once paid");
    auto* tabs = app().shown<QTabBar>(QStringLiteral("packageServiceTabs"));
    CHECK(tabs, "no tabs on the courier page");
    // Tab 2 holds the delivered packages. The current index is part of the wait, so a row still
    // shown on the earlier tab does not pass.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    WAIT_FOR(
        tabs->currentIndex() == 2 && shownReading(QStringLiteral("packageRow"), QStringLiteral("Selin Koc")),
        "the package of Selin Koc among the delivered ones, saw " + app().texts("packageRow").join(" | "));
    const rec::Json paid = office().requestsTo("/api/Cashier/pay").back().json();
    CHECK_EQ(paid["paymentTypeID"].get<int>(), 1, "the package payment's type");
    CHECK_EQ(money(paid["amount"].get<double>()), due, "the package payment's amount");
    // The sale goes into sold in full and is split between cash and discount: 150.00 = 137.50 +
    // 12.50. The reconciliation relies on this split being complete. A package brings no guests.
    entered_.sold += packageSale_;
    entered_.cash += packageSale_ - 12.5;
    entered_.discount += 12.5;
    entered_.checks += 1;
    entered_.cashChecks += 1;
    entered_.discountChecks += 1;
    entered_.deliveries += 1;
    CHECK(goHome(), "back on Home");

    // This is a negative check: it passes when 1500 ms go by without a call line on kasa, so it
    // takes that long on a good run.
    STEP("no call on the print station");
    // Every logged-in station is told of the call; kasa's user has no
    // caller-ID line, so the till's Home page is not covered by it.
    CHECK(!kasa_.waitTexts(QStringLiteral("callerLine_0"), 1, {}, {}, 1500),
          "a call list on kasa, whose user takes no calls: " + kasa_.lastSeen());
    // Road 6 starts with a press on the floor tile of kasa's Home, so kasa has to be there when
    // this road ends.
    WAIT_FOR(kasa_.top().contains(QStringLiteral("/homePage")), "kasa on Home, kasa shows " + kasa_.top());
  }

  // On the Order page: swipes the shown line of `product` open on its start
  // side, presses its action `key` ("ikram" or "zayi"), gives the reason on
  // the pop-up and sends the line's whole quantity; waits until the back
  // office took it and the page shows the line with its new status.
  void markLine(const QString& product, const QString& key, const QString& note, int tableId) {
    // The key "ikram" leads to SaveTreat and treatPage; another key is taken as waste, with
    // SaveWantage and wantagePage. A third action would need a branch of its own here and at the
    // page name below.
    const QString path = key == QLatin1String("ikram") ? QStringLiteral("/api/order/SaveTreat")
                                                       : QStringLiteral("/api/order/SaveWantage");
    const QString mark = product + QStringLiteral(" / ") + AppLocalizations::of(key);
    // Looks for the visible line whose text is exactly the product. A marked line reads "Kola / "
    // and the name of the action, so it no longer matches and is not picked a second time. The
    // result is null while the line is not shown, which the wait below allows for.
    const auto card = [&]() -> QWidget* {
      Page* p = app().top();
      if (!p) return nullptr;
      for (QWidget* w : p->findChildren<QWidget*>(QStringLiteral("orderItemCard")))
        if (auto* text = w->findChild<QLabel*>(QStringLiteral("orderItemText")); w->isVisible() && text)
          if (day::AppDriver::readOf(text) == product) return w;
      return nullptr;
    };
    WAIT_FOR(card(), "the line " + product + " on the Order page, saw " +
                         app().texts(QStringLiteral("orderItemText")).join(" | "));
    QWidget* line = card();
    // The swipe is a press at x = 10 and a release at x = 160, at half the line's height: 150
    // pixels to the right, which opens the actions on the start side.
    QTest::mousePress(line, Qt::LeftButton, {}, QPoint(10, line->height() / 2));
    QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(160, line->height() / 2));
    QAbstractButton* action = nullptr;
    WAIT_FOR(
        ([&] {
          // The action buttons share one object name, so the wanted one is told by its translated
          // text. It also has to be visible, since the buttons may exist before the swipe has
          // uncovered them.
          for (QAbstractButton* b : line->findChildren<QAbstractButton*>(QStringLiteral("orderLineAction")))
            if (b->isVisible() && b->text() == AppLocalizations::of(key)) action = b;
          return action != nullptr;
        }()),
        "the swipe action \"" + AppLocalizations::of(key) + "\" on the line " + product);
    QTest::mouseClick(action, Qt::LeftButton);
    const QString page =
        key == QLatin1String("ikram") ? QStringLiteral("treatPage") : QStringLiteral("wantagePage");
    CHECK(app().settle([&](Page* p) { return p->objectName() == page; }),
          "the " + key + " pop-up of " + product);
    CHECK_EQ(app().texts(QStringLiteral("quantityActionName")).join(""), product,
             "the line named on the " + key + " pop-up");
    auto* quantity = app().shown<QLineEdit>("quantityActionQuantity");
    auto* reason = app().shown<QLineEdit>("quantityActionNote");
    CHECK(quantity && reason, "the quantity and the reason fields on the " + key + " pop-up");
    // The pop-up offers the line's whole quantity, and the field is left as it is; the request
    // then has to carry 1.0. A product sold in another quantity would need a different value here
    // and below.
    CHECK_EQ(quantity->text(), QStringLiteral("1.0"), "the quantity offered on the " + key + " pop-up");
    QTest::keyClicks(reason, note);
    const std::size_t before = office().requestsTo(path).size();
    PRESS("quantityActionOk");
    WAIT_FOR(office().requestsTo(path).size() == before + 1,
             "the " + key + " of " + product + " sent to the back office");
    const rec::Json body = office().requestsTo(path).back().json();
    CHECK_EQ(body.value("quantity", 0.0), 1.0, "the quantity sent with the " + key);
    CHECK_EQ(body.value("tableID", 0), tableId, "the table sent with the " + key);
    CHECK_EQ(QString::fromStdString(body.value("reasonNote", std::string())), note,
             "the reason sent with the " + key);
    CHECK(app().settleOn<OrderState>(), "back on the Order page after the " + key);
    // Waits for the new status on the page itself. The callers read the check's total next, which
    // has to be that of the changed check.
    WAIT_FOR(app().texts(QStringLiteral("orderItemText")).join(" | ").contains(mark),
             "the line reading \"" + mark + "\" on the Order page, saw " +
                 app().texts(QStringLiteral("orderItemText")).join(" | "));
  }

  // The register holder pays a table through the fiscal register: the
  // bridge is asked in the receipt's order, the e-archive bill goes to the
  // register, and while the register hangs over it the kitchen still prints.
  void road6_fiscalRegister() {
    // Çay at 20.00 is paid at kasa and booked in registerHolder_; Kola at 45.00 is paid at this
    // station and booked in entered_. The two are kept apart because the till movements go by
    // user, while the sales report and the till report add both.
    ROAD("6 (fiscal register)");
    STEP("a check for the register");
    const std::size_t kitchenBefore = day::slipsOn(kitchenPrinter_).size();
    const double sale = sendOrder(107, QStringLiteral("category_6"), QStringLiteral("product_604"));  // Çay
    CHECK(sale > 0, "the order of Salon 7 sent, on " + app().topName());
    // Waiting for this slip shows that the kitchen slips come out before the register hangs, so a
    // missing slip in the later step can be laid to the hanging register.
    WAIT_FOR(kitchenSlipsOf(QStringLiteral("SALON 7"), kitchenBefore) == 1, "Salon 7's kitchen slip");
    CHECK(goHome(), "back on Home");

    STEP("paid through the register");
    // The register's bill print hangs: the register does not answer.
    bridge_.script(QStringLiteral("/api/Service/billprint"), FakeBridge::kSilent, QByteArray(), 0);
    // Emptied after the logins, so that the comparison further down starts with the first step of
    // this receipt.
    bridgeSteps_.clear();
    const std::size_t paysBefore = office().requestsTo("/api/Cashier/pay").size();
    CHECK(kasa_.click(QStringLiteral("homeTile_pos")),
          "no floor tile on kasa's Home, kasa shows " + kasa_.top());
    // kasa runs in another process, so there are no pointers to its widgets here. Its pages are
    // followed by waiting for the texts of named widgets, and its buttons are pressed by name.
    CHECK(kasa_.waitTexts(QStringLiteral("table_107"), 1, QStringLiteral("Salon 7")),
          "Salon 7 on kasa's floor, saw " + kasa_.lastSeen());
    CHECK(kasa_.click(QStringLiteral("table_107")), "Salon 7 not pressable on kasa's floor");
    CHECK(kasa_.waitTexts(QStringLiteral("orderTotalAmount"), 1, money(sale)),
          "the check of Salon 7 (" + money(sale) + ") on kasa's Order page, saw " + kasa_.lastSeen() +
              " on " + kasa_.top());
    CHECK(kasa_.click(QStringLiteral("orderPay")), "no pay button on kasa's Order page");
    CHECK(kasa_.waitTexts(QStringLiteral("cashierRemaining"), 1, money(sale)),
          "the balance on kasa's cashier page, saw " + kasa_.lastSeen());
    CHECK(kasa_.click(QStringLiteral("paymentType_0")), "no cash button on kasa's cashier page");
    CHECK(kasa_.waitTexts(QStringLiteral("dialogText"), 1, money(sale)),
          "the question to record the cash on kasa, saw " + kasa_.lastSeen());
    CHECK(kasa_.click(QStringLiteral("dialogYes")), "no yes on kasa's question");
    WAIT_FOR(office().requestsTo("/api/Cashier/pay").size() == paysBefore + 1,
             "the register's payment recorded at the back office");
    const rec::Json paid = office().requestsTo("/api/Cashier/pay").back().json();
    CHECK_EQ(paid.value("paymentTypeID", 0), 1, "the register payment's type (cash)");
    CHECK_EQ(money(paid.value("amount", 0.0)), money(sale), "the register payment's amount");
    CHECK(paid.contains("cashregister_index"),
          "the payment's index on the receipt recorded: " + QString::fromStdString(paid.dump()));
    registerHolder_.cash += sale;
    registerHolder_.sold += sale;
    registerHolder_.checks += 1;
    registerHolder_.cashChecks += 1;
    registerHolder_.guests += 2;  // the pax sheet as it opened (two adults)
    // Closing the receipt is the last of the five steps. Waiting for it first makes sure that the
    // list is complete before its order is compared.
    WAIT_FOR(bridgeSteps_.contains(QStringLiteral("POST /api/service/CashRegisterCloseReceipt")),
             "the receipt closed, bridge saw " + bridgeSteps_.join(", "));
    const QStringList receipt{QStringLiteral("GET /api/service/CashRegisterIdleStatus"),
                              QStringLiteral("POST /api/service/CashRegisterHeader"),
                              QStringLiteral("POST /api/service/CashRegisterProductItem"),
                              QStringLiteral("POST /api/service/CashRegisterPaymentItem"),
                              QStringLiteral("POST /api/service/CashRegisterCloseReceipt")};
    // mid takes the first five entries, so what the bridge is asked afterwards, such as the bill
    // print, does not count. A repeated or extra step among them would fail, as it shifts the
    // rest.
    CHECK_EQ(bridgeSteps_.mid(0, receipt.size()), receipt, "the register's steps in order");
    const auto products = bridge_.requestsTo(QStringLiteral("/api/service/CashRegisterProductItem"));
    CHECK(!products.empty() &&
              QString::fromStdString(products.back().json().dump()).contains(QStringLiteral("Çay")),
          "Çay on the register's receipt");

    STEP("the e-bill goes to the register");
    // The request arrives although the bridge does not answer it, having been scripted to stay
    // silent on this path. That open answer is the state the next step needs.
    WAIT_FOR(!bridge_.requestsTo(QStringLiteral("/api/Service/billprint")).empty(),
             "the e-archive bill handed to the register, bridge saw " + bridgeSteps_.join(", "));
    const rec::Json ebill = bridge_.requestsTo(QStringLiteral("/api/Service/billprint")).back().json();
    // The amount is looked for with a decimal comma, 20,00 for 20.00.
    CHECK(QString::fromStdString(ebill.dump()).contains(QStringLiteral("Çay")) &&
              QString::fromStdString(ebill.dump())
                  .contains(money(sale).replace(QLatin1Char('.'), QLatin1Char(','))),
          "the e-bill's lines (Çay " + money(sale) + "): " + QString::fromStdString(ebill.dump()));

    STEP("a hanging register holds no kitchen slip");
    // The register still owes its answer to the bill print; a new order's
    // kitchen slip prints at once, and once.
    const std::size_t before = day::slipsOn(kitchenPrinter_).size();
    const double cola = sendOrder(108, QStringLiteral("category_6"), QStringLiteral("product_602"));  // Kola
    CHECK(cola > 0, "the order of Salon 8 sent");
    salon8Sale_ = cola;
    // kasa prints the kitchen slips and is also the station waiting on the register. Printing held
    // up by the pending bill print would show here as a slip that does not come.
    WAIT_FOR(kitchenSlipsOf(QStringLiteral("SALON 8"), before) == 1,
             "Salon 8's kitchen slip while the register hangs");
    CHECK_EQ(bridge_.requestsTo(QStringLiteral("/api/Service/billprint")).size(), std::size_t(1),
             "the e-bill handed to the register once");
    // The wait above can end between a first and a second slip, so the number is asked once more
    // after the bridge's requests have been looked at.
    CHECK_EQ(kitchenSlipsOf(QStringLiteral("SALON 8"), before), std::size_t(1),
             "Salon 8's kitchen slips (one)");
    // Road 9 presses a tile on kasa's Home, so kasa must not be left on the floor.
    CHECK(kasa_.click(QStringLiteral("posBack")), "no back arrow on kasa's floor, kasa shows " + kasa_.top());
    WAIT_FOR(kasa_.top().contains(QStringLiteral("/homePage")),
             "kasa back on Home, kasa shows " + kasa_.top());

    STEP("Salon 8 paid in cash at this station");
    // The day's every sale is paid: Salon 8 at this station, which holds no
    // register, while kasa's register still owes its answer.
    PosState* pos = nullptr;
    DO(openCashierOf(108, QStringLiteral("Salon 8"), cola, &pos, kOccupied));
    const std::size_t colaPays = office().requestsTo("/api/Cashier/pay").size();
    PRESS("cashierAll");
    PRESS("paymentType_0");
    DO(enterReceiptInfo(QStringLiteral("1003"), QStringLiteral("cash")));
    WAIT_FOR(app().texts("dialogText").join("").contains(QStringLiteral("NAKİT - ") + money(cola)),
             "the question to record " + money(cola) + " in cash, saw " + app().texts("dialogText").join(""));
    PRESS("dialogYes");
    CHECK(app().settleOn<PosState>() == pos, "back on the floor once Salon 8 is paid");
    WAIT_FOR(office().requestsTo("/api/Cashier/pay").size() == colaPays + 1,
             "Salon 8's payment recorded at the back office");
    CHECK_EQ(money(office().requestsTo("/api/Cashier/pay").back().json().value("amount", 0.0)), money(cola),
             "Salon 8's payment");
    // With this sale the station stands at cash 672.50, card 600.00, account 150.00 and discount
    // 82.50, together 1505.00, which is also what it sold. Roads 7 and 8 build on these sums, with
    // five checks and eight guests.
    entered_.cash += cola;
    entered_.sold += cola;
    entered_.checks += 1;
    entered_.cashChecks += 1;
    entered_.guests += 2;  // the pax sheet as it opened (two adults)

    STEP("the register's sale in kasa's till on the hand-over page");
    // kasa's till: the register's cash sale and its approved movements of
    // the opening state (Bahşiş 25 in, Ekmek 40 out).
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("kasa")), Qt::LeftButton);
    PRESS("caseCard_hesap_alma");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("takePaymentTransaction"); }),
          "the hand-over page");
    DO(chooseTillOf(QStringLiteral("Kemal")));  // kasa
    // The texts are regular expressions, in which %\S+ stands for the share in percent. The
    // hand-over is 20.00 + 25.00 - 40.00 = 5.00, which is less than the sale because more was paid
    // out than taken in.
    for (const QString& want : {QStringLiteral("Nakit %\\S+ ") + money(sale),
                                QStringLiteral("Toplam Nakit Satışlar ") + money(sale),
                                QStringLiteral("Toplam Nakit Tahsilatlar 25.00"),
                                QStringLiteral("Toplam Nakit Kasa Çıkışları 40.00"),
                                QStringLiteral("Teslim Edilecek Tutar ") + money(sale + 25.0 - 40.0)})
      WAIT_FOR(pageMatches(want), "the hand-over page reads \"" + want + "\": " + pageText());
    figures_.registerHandOver = amountAfter(QStringLiteral("Teslim Edilecek Tutar "));
    CHECK(goHome(), "back on Home");
  }

  // What the back office answers `path` for `body`, asked in this user's
  // name (the test in the back office's place, e.g. to push a request).
  rec::Json askOffice(const QString& path, const rec::Json& body) {
    // The session is opened on the first call and kept for the later ones. It does not touch the
    // login of the app, so a question asked here leaves the station's own session alone.
    if (officeSession_.isEmpty())
      officeSession_ = office().openSession(QStringLiteral("admin"), QStringLiteral("1234"), 1);
    return day::askOffice(office(), officeSession_, path, body);
  }

  void road7_till() {
    // The till starts from the sales of roads 2 to 6, and this road adds 30.00 out and 20.00 in.
    // The two amounts enter the expected sums after their approval, and the till page is read for
    // its figures once both are approved.
    ROAD("7 (till)");
    STEP("a cash-out and a cash-in recorded");
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("kasa")), Qt::LeftButton);
    PRESS("caseCard_kasa_hareketleri");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("myCaseTransaction"); }),
          "the till movements");
    WAIT_FOR(pageReads(QStringLiteral("Hareket Özeti")), "the till movements' summary, saw " + pageText());
    DO(addTillTransaction(0, QStringLiteral("Tup gaz"), QStringLiteral("30")));
    // This amount is typed with a comma and decimals, the one above as a plain whole number, so
    // both ways of writing are covered.
    DO(addTillTransaction(1, QStringLiteral("Kasa avansi"), QStringLiteral("20,00")));
    const auto added = office().requestsTo("/api/CaseTransaction/add");
    // The two newest entries are meant. The cash-out was entered first, so it is the last but one,
    // and the cash-in is the last.
    const rec::Json out = added[added.size() - 2].json();
    const rec::Json in = added.back().json();
    CHECK_EQ(out.value("transactionTypeID", 0), 1, "the cash-out's type (expense)");
    CHECK_EQ(out.value("amount", 0.0), 30.0, "the cash-out's amount");
    CHECK_EQ(out.value("paymentTypeID", 0), 1, "the cash-out's payment type (cash)");
    CHECK_EQ(in.value("transactionTypeID", 0), 2, "the cash-in's type (income)");
    CHECK_EQ(in.value("amount", 0.0), 20.0, "the cash-in's amount (typed 20,00)");
    CHECK_EQ(in.value("isApprove", -1), 0, "the cash-in sent as pending");
    WAIT_FOR(pageReads(QStringLiteral("Tup gaz")) && pageReads(QStringLiteral("Kasa avansi")),
             "both transactions among the till movements, saw " + pageText());
    back();

    STEP("the cash-out approved on the expense list");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("caseMenu"); }),
          "back on the case menu");
    PRESS("caseCard_gider_onay");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("caseTransactionList"); }),
          "the expense approval list");
    WAIT_FOR(shownReading(QStringLiteral("approvalRow"), QStringLiteral("Tup gaz")),
             "the cash-out among the expenses to approve, saw " + app().texts("approvalRow").join(" | "));
    // The list is known to be loaded by now, as the cash-out has been found on it. The missing
    // income is therefore a real absence and not a page still empty.
    CHECK(!shownReading(QStringLiteral("approvalRow"), QStringLiteral("Kasa avansi")),
          "no income on the expense list");
    const std::size_t decisions = office().requestsTo("/api/CaseTransaction/confirmation").size();
    CHECK(app().clickIn(QStringLiteral("approvalApprove"), QStringLiteral("approvalRow"),
                        QStringLiteral("Tup gaz")),
          "no approve button on the cash-out's row");
    WAIT_FOR(app()
                 .texts("dialogText")
                 .join("")
                 .contains(QStringLiteral("30.00 ₺ tutarındaki gider (Tup gaz) onaylanacak")),
             "the question to approve the cash-out of 30.00, saw " + app().texts("dialogText").join(""));
    PRESS("dialogYes");
    WAIT_FOR(office().requestsTo("/api/CaseTransaction/confirmation").size() == decisions + 1,
             "the approval sent to the back office");
    CHECK_EQ(office().requestsTo("/api/CaseTransaction/confirmation").back().json().value("isConfirm", false),
             true, "the cash-out's decision (approved)");
    WAIT_FOR(!shownReading(QStringLiteral("approvalRow"), QStringLiteral("Tup gaz")),
             "the approved cash-out gone from the list, saw " + app().texts("approvalRow").join(" | "));
    entered_.cashOut += 30.0;
    back();

    STEP("the cash-in approved on the approver's device");
    // The back office pushes the request to an approver's device: a
    // station of the administrator whose push names the pending income.
    const rec::Json pending = askOffice(QStringLiteral("/api/CaseTransaction/gets"),
                                        rec::Json{{"transactionTypeID", 2}, {"isApprove", 0}});
    // The id is found by the name entered above. It stays 0 when the entry is missing or when the
    // answer is not a list, which the loop treats as an empty one; the check after it then stops
    // the road.
    std::int64_t incomeId = 0;
    for (const rec::Json& t : pending.is_array() ? pending : rec::Json::array())
      if (t.value("name", std::string()) == "Kasa avansi") incomeId = t.value("id", std::int64_t{0});
    CHECK(incomeId > 0,
          "the pending cash-in at the back office, saw " + QString::fromStdString(pending.dump()));
    {
      // The station lives in this block: it is stopped when its work is done, and a failed check
      // that leaves early destroys the object as well.
      day::StationProcess approver;
      // approveOnStation reports through its result: empty when it went well, otherwise a text
      // that serves as the failure message.
      const QString failed = approveOnStation(approver, incomeId, QStringLiteral("20.00 tutarında kasadan"));
      CHECK(failed.isEmpty(), failed);
      // The newest decision is meant. The cash-out was confirmed on the same path before, so the
      // id has to be compared to tell the two apart.
      const rec::Json decision = office().requestsTo("/api/CaseTransaction/confirmation").back().json();
      CHECK_EQ(decision.value("id", std::int64_t{0}), incomeId, "the approved transaction (the cash-in)");
      CHECK_EQ(decision.value("isConfirm", false), true, "the cash-in's decision (approved)");
      CHECK(approver.waitTexts(QStringLiteral("confirmText"), 0, {}, QStringLiteral("tutarında")),
            "the approval question closed once answered, saw: " + approver.lastSeen());
      approver.stop();
    }
    entered_.cashIn += 20.0;

    STEP("till movements");
    PRESS("caseCard_kasa_hareketleri");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("myCaseTransaction"); }),
          "the till movements");
    // Cash is 672.50 from sales plus 150.00 paid on account, 822.50. The hand-over adds the 20.00
    // in and takes off the 30.00 out, giving 812.50. The total over the payment types is 822.50 +
    // 600.00 + 150.00 + 82.50 = 1655.00; the debt is in it twice, once as a sale on account and
    // once as the cash that settled it.
    const QString cash = money(entered_.cash + entered_.accountCollected);
    const QString handOver =
        money(entered_.cash + entered_.accountCollected + entered_.cashIn - entered_.cashOut);
    const QString total = money(entered_.cash + entered_.accountCollected + entered_.card + entered_.account +
                                entered_.discount);
    WAIT_FOR(pageReads(QStringLiteral("Hareket Özeti")), "the till movements' summary, saw " + pageText());
    for (const QString& want :
         {QStringLiteral("Nakit %\\S+ ") + cash, QStringLiteral("Kredi Kartı %\\S+ ") + money(entered_.card),
          QStringLiteral("Cari %\\S+ ") + money(entered_.account),
          QStringLiteral("İndirim %\\S+ ") + money(entered_.discount), QStringLiteral("Toplam %100 ") + total,
          QStringLiteral("Toplam Nakit Satışlar ") + cash,
          QStringLiteral("Toplam Nakit Tahsilatlar ") + money(entered_.cashIn),
          QStringLiteral("Toplam Nakit Kasa Çıkışları ") + money(entered_.cashOut),
          QStringLiteral("Teslim Edilecek Tutar ") + handOver,
          QStringLiteral("Toplam Adisyon %1").arg(entered_.checks),
          QStringLiteral("Toplam Taşıdığı Adisyon %1").arg(entered_.deliveries)})
      CHECK(pageMatches(want), "the till movements read \"" + want + "\": " + pageText());

    // Kept from the page rather than from the sums above, so that the slip and the reconciliation
    // are compared with what was really shown.
    figures_.tillTotal = amountAfter(QStringLiteral("Toplam %100 "));
    figures_.tillCash = amountAfter(QStringLiteral("Teslim Edilecek Tutar "));

    STEP("the till movements' slip");
    const std::size_t slipsBefore = day::slipsOn(billPrinter_).size();
    const std::size_t printsBefore =
        office().requestsTo("/api/CaseTransaction/GetMyReconciliationsPrint").size();
    PRESS("tillPrint");
    // The print is asked for at this station, but the slip comes from kasa. The request and the
    // slip are waited for one after the other, so a failure tells which half is missing.
    WAIT_FOR(office().requestsTo("/api/CaseTransaction/GetMyReconciliationsPrint").size() == printsBefore + 1,
             "the print of the till movements asked of the back office");
    WAIT_FOR(lastSlipWith(billPrinter_, QStringLiteral("Kasa Raporu"), slipsBefore).has_value(),
             "the till slip (\"Kasa Raporu\") printed by kasa on the bill printer");
    const Slip till = *lastSlipWith(billPrinter_, QStringLiteral("Kasa Raporu"), slipsBefore);
    const auto slipAmount = [&](const QString& label) {
      const auto m = QRegularExpression(
                         QRegularExpression::escape(label) + QStringLiteral("[^\\n]*?(-?\\d+\\.\\d\\d)\\s*$"),
                         QRegularExpression::MultilineOption)
                         .match(till.text());
      return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
    };
    // The slip's labels are written without Turkish letters (Satislar for Satışlar), so the texts
    // used for the page cannot be reused here.
    CHECK_EQ(slipAmount(QStringLiteral("Toplam Nakit Satislar")), cash, "the till slip's cash sales");
    CHECK_EQ(slipAmount(QStringLiteral("Toplam Nakit Tahsilatlar")), money(entered_.cashIn),
             "the till slip's cash collections");
    CHECK_EQ(slipAmount(QStringLiteral("Toplam Nakit Kasa Cikislari")), money(entered_.cashOut),
             "the till slip's cash payouts");
    CHECK_EQ(slipAmount(QStringLiteral("Teslim Edilecek Tutar")), money(figures_.tillCash),
             "the till slip's cash to hand over (as on the screen)");
    // The three blanks are part of the label: they pick the totals line, where "Toplam" alone
    // could first find a line such as "Toplam Nakit Satislar".
    CHECK_EQ(slipAmount(QStringLiteral("Toplam   ")), money(figures_.tillTotal),
             "the till slip's sales total (as on the screen)");
    // The count is tied to the end of its line, so the 5 expected here does not match a longer
    // number such as 50.
    CHECK(QRegularExpression(QStringLiteral("Toplam Adisyon :\\s+%1\\s*$").arg(entered_.checks),
                             QRegularExpression::MultilineOption)
              .match(till.text())
              .hasMatch(),
          "the till slip's checks " + QString::number(entered_.checks) + ":\n" + till.text());
    for (const QString& want :
         {QStringLiteral("Tedarik"), QStringLiteral("Tup gaz"), QStringLiteral("Kasa avansi")})
      CHECK(till.has(want), "the till slip lists the approved movement \"" + want + "\":\n" + till.text());
    figures_.slipCash = slipAmount(QStringLiteral("Teslim Edilecek Tutar")).toDouble();
    back();

    STEP("till report");
    PRESS("caseCard_kasa_raporu");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("caseReport"); }),
          "the till report");
    WAIT_FOR(pageReads(QStringLiteral("Satış Hareket Özeti")),
             "the till report's sales summary, saw " + pageText());
    // The report of every user: this station's sales and the register's.
    const double registerCash = registerHolder_.cash;
    // For both users together: cash is 822.50 + 20.00 = 842.50, the total 1655.00 + 20.00 =
    // 1675.00, and the checks are 5 + 1 = 6. Card and account have no share from kasa, whose one
    // sale was paid in cash.
    for (const QString& want :
         {QStringLiteral("Nakit %\\S+ ") + money(entered_.cash + entered_.accountCollected + registerCash),
          QStringLiteral("Kredi Kartı %\\S+ ") + money(entered_.card),
          QStringLiteral("Cari %\\S+ ") + money(entered_.account),
          QStringLiteral("Toplam %100 ") + money(figures_.tillTotal + registerCash),
          QStringLiteral("Toplam Adisyon %1").arg(entered_.checks + registerHolder_.checks)})
      CHECK(pageMatches(want), "the till report reads \"" + want + "\": " + pageText());
    back();

    STEP("hand-over");
    PRESS("caseCard_hesap_alma");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("takePaymentTransaction"); }),
          "the hand-over page");
    CHECK(goHome(), "back on Home");
  }

  void road8_reports() {
    // Compares four reports with entered_ and registerHolder_. A sale added in an earlier road has
    // to be booked in one of the two, and the fixed category figures and line counts below have to
    // be changed with it.
    ROAD("8 (reports)");
    STEP("sales report");
    CHECK(openReport(QStringLiteral("tile_satis_raporlari"), QStringLiteral("salesReports")),
          "the sales report");
    WAIT_FOR(pageReads(QStringLiteral("Gün Özeti")), "the sales report's day summary, saw " + pageText());
    // Every user's sales: this station's and the register holder's.
    const Entered& kasa = registerHolder_;
    // 1505.00 + 20.00 = 1525.00. The categories give the same: Izgaralar 680.00 (280 + 400),
    // Menüler 390.00, Salatalar 300.00 and İçecekler 155.00, in 2 + 1 + 2 + 4 = 9 lines. The
    // treated Kola and the wasted Çay are not among the nine.
    const double sold = entered_.sold + kasa.sold;
    // Sold as ordered: the lines given away or written off are no sales.
    const double drinks = 90.0 + kasa.sold + salon8Sale_;  // two Kola of the quick sale, Çay, Salon 8's Kola
    // Cash is 692.50 here, without the 150.00 paid on account, since that check is already listed
    // under Cari. Guests are 8 + 2 = 10, as the quick sale and the package bring none.
    for (const QString& want :
         {QStringLiteral("Nakit %\\S+ ") + money(entered_.cash + kasa.cash),
          QStringLiteral("Kredi Kartı %\\S+ ") + money(entered_.card),
          QStringLiteral("Cari %\\S+ ") + money(entered_.account),
          QStringLiteral("İndirim %\\S+ ") + money(entered_.discount), QStringLiteral("Izgaralar 2 680.00"),
          QStringLiteral("Menüler 1 390.00"), QStringLiteral("Salatalar 2 ") + money(150.0 + packageSale_),
          QStringLiteral("İçecekler 4 ") + money(drinks), QStringLiteral("Toplam 9 ") + money(sold),
          QStringLiteral("Gün Özeti Adisyon %1 Kişi %2")
              .arg(entered_.checks + kasa.checks)
              .arg(entered_.guests + kasa.guests)})
      CHECK(pageMatches(want), "the sales report reads \"" + want + "\": " + pageText());
    figures_.salesCash = amountAfter(QStringLiteral("Nakit %\\S+ "));
    figures_.salesCard = amountAfter(QStringLiteral("Kredi Kartı %\\S+ "));
    figures_.salesAccount = amountAfter(QStringLiteral("Cari %\\S+ "));
    figures_.salesDiscount = amountAfter(QStringLiteral("İndirim %\\S+ "));
    // The label has the number of lines in it, so a changed count has to be changed both here and
    // in the list above. Otherwise nothing is found and the figure becomes -1.
    figures_.salesLines = amountAfter(QStringLiteral("Toplam 9 "));
    CHECK(goHome(), "back on Home");

    STEP("product status");
    // The report lists the lines given away or written off, each under its
    // own status, with the reason, the quantity and the amount, and a totals
    // row per product; nothing of the day was cancelled.
    CHECK(openReport(QStringLiteral("tile_urun_durum_raporu"), QStringLiteral("orderStatusReport")),
          "the product status report");
    auto* status = app().shown<QComboBox>(QStringLiteral("orderStatusMenu"));
    CHECK(status, "no status menu on the product status report");
    CHECK_EQ(status->currentIndex(), 0, "the status the report starts with");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString who = QString::fromStdString(session().user().user.userName) + QLatin1Char(' ') +
                        QString::fromStdString(office().seed().branch.value("name", std::string()));
    // The menu is gone through by key, one step down per turn; its first entry is already chosen.
    // The status number asked for is the place plus one: 1 for cancelled, 2 for treat, 3 for
    // waste.
    for (int i = 0; i < status->count(); ++i) {
      const std::size_t asked = office().requestsTo("/api/report/order_status_report").size();
      if (i > 0) QTest::keyClick(status, Qt::Key_Down);
      CHECK_EQ(status->currentIndex(), i, "the status chosen");
      PRESS("reportSearch");
      const int code = i + 1;
      // Searches from the number of requests noted before the press, so one sent for an earlier
      // turn is not taken for this one. The status in the query is compared as well, in case
      // another request comes in between.
      const auto askedFor = [&]() -> std::optional<FakeRequest> {
        const auto all = office().requestsTo("/api/report/order_status_report");
        for (std::size_t k = asked; k < all.size(); ++k)
          if (all[k].query.queryItemValue(QStringLiteral("order_status")) == QString::number(code))
            return all[k];
        return std::nullopt;
      };
      WAIT_FOR(askedFor().has_value(), "the product status of " + status->itemText(i) + " asked");
      const FakeRequest asked_ = *askedFor();
      // The first ten characters are the yyyy-MM-dd part, so a time behind the date does not
      // matter.
      CHECK_EQ(asked_.query.queryItemValue(QStringLiteral("beginDate")).left(10),
               QDate::currentDate().toString(Qt::ISODate), "the product status report's first day (today)");
      // Needed above all for the cancelled status, which comes first and for which no rows are
      // expected: the still empty table would match before the answer came. Waiting for the answer
      // gives the empty result its meaning.
      CHECK(uitest::settleRunner(), "the product status of " + status->itemText(i) + " answered");
      // What the day gave this status: its lines, then one totals row a
      // product (each of the day's lines is its product's only one).
      const QString label = AppLocalizations::of(code == 1 ? "iptal" : code == 2 ? "ikram" : "zai");
      // For the treat the line holds today's date, the user and branch, "Kola/Porsiyon Musteri
      // memnuniyeti", the label, 1.00 and 45.00. Its totals row has an empty second cell, then
      // Kola, the label and the same figures. The totals come after the lines, so they are
      // collected apart and appended at the end.
      QStringList want, totals;
      for (const auto& l : entered_.statusLines)
        if (l.status == code) {
          want << QStringList{today,
                              who,
                              l.product + QLatin1Char('/') + l.service + QLatin1Char(' ') + l.note,
                              label,
                              money(l.quantity),
                              money(l.amount)}
                      .join(QStringLiteral(" | "));
          totals << QStringList{AppLocalizations::of("toplam"),
                                QString(),
                                l.product,
                                label,
                                money(l.quantity),
                                money(l.amount)}
                        .join(QStringLiteral(" | "));
        }
      want << totals;
      // The answer replaces the lines of the status asked before.
      QStringList rows;
      // rows is assigned inside the condition, so the failure text can show what the last try
      // read.
      WAIT_FOR((rows = statusRows()) == want, "the rows under " + status->itemText(i) + " reading " +
                                                  day::show(want) + ", saw " + day::show(rows));
    }
    CHECK(goHome(), "back on Home");

    STEP("order density");
    const int density = densityToday();
    CHECK(density >= 0, "today's row of the order density, saw " +
                            app().tableRows(QStringLiteral("densityTable")).join(" || "));
    // The density covers both users, so today's row must have grown by 5 + 1 = 6 since road 1,
    // whatever it held before.
    CHECK_EQ(density - densityBefore_, entered_.checks + registerHolder_.checks,
             "today's orders in the density against the day's checks (before the day " +
                 QString::number(densityBefore_) + ")");
    CHECK(goHome(), "back on Home");

    STEP("till performance");
    CHECK(openReport(QStringLiteral("tile_kasa_performans_raporu"), QStringLiteral("casePerformanceReports")),
          "the till performance report");
    const QString user =
        QString::fromStdString(session().user().user.name + " " + session().user().user.surname);
    // The whole row is built as one text: 672.50 with 4 checks in cash, 600.00 with 1 by card,
    // 150.00 with 1 on account, 82.50 with 2 discounts, and 1505.00 as the total. The check of
    // road 2 counts under three of these types. The cash that settled the customer's debt is left
    // out.
    const QString perUser =
        user + QStringLiteral(" Nakit %1 %2 Kredi Kartı %3 %4 Cari %5 %6 İndirim %7 %8 %9")
                   .arg(money(entered_.cash), QString::number(entered_.cashChecks), money(entered_.card),
                        QString::number(entered_.cardChecks), money(entered_.account),
                        QString::number(entered_.accountChecks), money(entered_.discount),
                        QString::number(entered_.discountChecks),
                        money(entered_.cash + entered_.card + entered_.account + entered_.discount));
    WAIT_FOR(app().tableRows(QStringLiteral("casePerformanceTable")).contains(perUser),
             "the cashier's row \"" + perUser + "\" in the till performance, saw " +
                 app().tableRows(QStringLiteral("casePerformanceTable")).join(" || "));
    // The total is the last word of the row, hence the section with index -1. With no matching row
    // the figure stays -1 and the reconciliation fails.
    for (const QString& row : app().tableRows(QStringLiteral("casePerformanceTable")))
      if (row.startsWith(user)) figures_.perfTotal = row.section(QLatin1Char(' '), -1).toDouble();
    // The register holder's row: the register's cash sale alone.
    const QString holder = QStringLiteral("Kemal");
    // Gives an empty text while Kemal's row is missing. That does not match the pattern, so the
    // wait goes on until the row is there.
    const auto holderRow = [&] {
      for (const QString& row : app().tableRows(QStringLiteral("casePerformanceTable")))
        if (row.startsWith(holder)) return row;
      return QString();
    };
    // Cash is 20.00 with 1 check, and the row must end in the same 20.00, so no other payment type
    // may add to its total. The amounts are escaped because a dot would otherwise stand for
    // another character as well.
    WAIT_FOR(QRegularExpression(QStringLiteral(" Nakit %1 %2 .*%3$")
                                    .arg(QRegularExpression::escape(money(registerHolder_.cash)))
                                    .arg(registerHolder_.cashChecks)
                                    .arg(QRegularExpression::escape(money(registerHolder_.cash))))
                 .match(holderRow())
                 .hasMatch(),
             "the register holder's row (Nakit " + money(registerHolder_.cash) +
                 ") in the till performance, saw " +
                 app().tableRows(QStringLiteral("casePerformanceTable")).join(" || "));
    figures_.registerPerfTotal = holderRow().section(QLatin1Char(' '), -1).toDouble();
    CHECK(goHome(), "back on Home");
  }

  // Opens the report of the Reports menu's `tile` from Home; false when its
  // page (named `page`) did not come.
  bool openReport(const QString& tile, const QString& page) {
    // Goes by way of Home, so a report can be opened from another page too. Without Home it
    // returns before a tile is touched, and the && below skips the wait for the page when the tile
    // could not be pressed.
    HomeState* home = goHome();
    if (!home) return false;
    QTest::mouseClick(home->tileButton(QStringLiteral("raporlar")), Qt::LeftButton);
    return app().click(tile) && app().settle([&](Page* p) { return p->objectName() == page; });
  }

  // Today's orders in the order density report (the sum of today's row of
  // its detail table); -1 when the row did not come. Leaves the report open.
  int densityToday() {
    if (!openReport(QStringLiteral("tile_yogunluk_raporu"), QStringLiteral("orderDensityReport"))) return -1;
    auto* tabs = app().shown<QTabWidget>(QStringLiteral("orderDensityTabs"));
    if (!tabs) return -1;
    // The detail table is on the second tab. tabRect gives a place within the tab bar, so the
    // click is sent to the bar and not to the tab widget around it.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    int sum = -1;
    // The result of the wait is not needed: sum stays -1 if the row did not come, and that is what
    // the callers test.
    static_cast<void>(QTest::qWaitFor(
        [&] {
          for (const QString& row : app().tableRows(QStringLiteral("densityTable")))
            if (row.startsWith(today)) {
              // From here on the row counts as found: without numbers it gives 0, which differs
              // from the -1 of a missing row.
              sum = 0;
              // The numbers start behind the word Merkez, which is six letters long; a row ending
              // in "Merkez 1 0 5" gives 6. toInt() turns a word that is not a number into 0, so it
              // does not disturb the sum.
              for (const QString& n : row.mid(row.indexOf(QStringLiteral("Merkez")) + 6)
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                sum += n.toInt();
              return true;
            }
          return false;
        },
        uitest::kWaitMs));
    return sum;
  }

  // The rows of the product status report's table as a person reads them,
  // the cells of a row joined with " | ".
  QStringList statusRows() {
    QStringList rows;
    Page* p = app().top();
    if (!p) return rows;
    // The labels are named by row and column, and reading ends at the first cell that is missing
    // or hidden. A row that breaks off in the middle is dropped, since it is added once its six
    // cells have been read.
    for (int r = 0;; ++r) {
      QStringList cells;
      for (int c = 0; c < 6; ++c) {
        auto* l = p->findChild<QLabel*>(QStringLiteral("orderStatusTable_%1_%2").arg(r).arg(c));
        if (!l || !l->isVisible()) return rows;
        cells << uitest::plainOf(l->text()).simplified();
      }
      rows << cells.join(QStringLiteral(" | "));
    }
  }

  // The amount the page shows right after `pattern`; -1 when none.
  double amountAfter(const QString& pattern) {
    // The amount must follow the pattern directly and have two decimals, so the pattern has to
    // bring its own trailing blank. The first match on the page counts, which matters for labels
    // that occur more than once.
    const auto m = QRegularExpression(pattern + QStringLiteral("(-?\\d+\\.\\d\\d)")).match(pageText());
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
  }

  // Every amount of the day, as each screen and slip showed it, against
  // what the suite entered: the checks sold, paid by type, and the money in
  // the till.
  void reconciliation() {
    // Compares the figures gathered by the roads before it, without pressing or sending anything,
    // so it has to come after road 8. A figure still at its starting value of -1 fails its
    // comparison, which shows that a road did not get as far as reading it. Amounts are compared
    // as texts with two decimals, so tiny differences from adding doubles do not matter.
    ROAD("day");
    STEP("reconciliation");
    const Entered& r = registerHolder_;
    // The table, the quick sale, the check on account, the package and
    // Salon 8 at this station; the register's sale at kasa.
    const double sold = entered_.sold + r.sold;
    const double paid = entered_.cash + entered_.card + entered_.account + entered_.discount;
    // 672.50 + 600.00 + 150.00 + 82.50 = 1505.00. The two sides agree because sold is kept before
    // discounts, while the discount is booked beside the payments.
    CHECK_EQ(money(paid), money(entered_.sold),
             "what was paid and discounted at this station against what it sold");
    CHECK_EQ(money(r.cash), money(r.sold), "what the register took against what it sold");
    CHECK_EQ(money(figures_.bill + tableDiscount_), money(tableSale_),
             "the table's bill (after its discount) against its check");
    CHECK_EQ(money(figures_.packageBill), money(packageSale_ - 12.5),
             "the delivery bill (after its discount) against the package order");
    // A treat and a waste are no revenue: the check on account is what was
    // ordered less the lines given away and written off.
    double given = 0;
    for (const auto& l : entered_.statusLines) given += l.amount;
    CHECK_EQ(money(entered_.account), money(accountOrdered_ - given),
             "the check on account against its order less the treat and the waste");
    CHECK_EQ(money(figures_.customerBalance), money(entered_.account),
             "the customer's balance against the check on account");
    CHECK_EQ(money(figures_.salesCash), money(entered_.cash + r.cash),
             "the sales report's cash (this station's and the register's)");
    CHECK_EQ(money(figures_.salesCard), money(entered_.card), "the sales report's card");
    CHECK_EQ(money(figures_.salesAccount), money(entered_.account), "the sales report's open account");
    CHECK_EQ(money(figures_.salesDiscount), money(entered_.discount), "the sales report's discount");
    CHECK_EQ(money(figures_.salesLines), money(sold), "the sales report's category total");
    CHECK_EQ(money(figures_.perfTotal), money(paid), "the till performance's total of the cashier");
    CHECK_EQ(money(figures_.registerPerfTotal), money(r.cash),
             "the till performance's total of the register holder");
    // Unlike the performance report, the till total contains the 150.00 collected on account:
    // 1505.00 + 150.00 = 1655.00.
    CHECK_EQ(money(figures_.tillTotal), money(paid + entered_.accountCollected), "the till movements' total");
    CHECK_EQ(money(figures_.tillCash),
             money(entered_.cash + entered_.accountCollected + entered_.cashIn - entered_.cashOut),
             "the cash to hand over");
    CHECK_EQ(money(figures_.slipCash), money(figures_.tillCash), "the till slip's cash to hand over");
    // kasa's till: the register's sale and the opening state's approved
    // movements (Bahşiş 25 in, Ekmek 40 out).
    CHECK_EQ(money(figures_.registerHandOver), money(r.cash + 25.0 - 40.0),
             "the register holder's cash to hand over");
  }

  // Two decimals and a dot, the form in which the screens and slips show an amount. Where a comma
  // is expected, as on the e-bill, the caller replaces the dot.
  static QString money(double v) { return QString::number(v, 'f', 2); }
  QString pageText() { return app().top() ? day::AppDriver::readOf(app().top()) : QString(); }
  bool pageReads(const QString& s) { return pageText().contains(s); }
  // Takes a regular expression, unlike pageReads, which looks for plain text. A caller that needs
  // a sign with a special meaning taken literally has to escape it.
  bool pageMatches(const QString& pattern) {
    QString escaped = pattern;
    return QRegularExpression(escaped).match(pageText()).hasMatch();
  }

  // The kitchen slips printed after the first `after` that read `table`.
  std::size_t kitchenSlipsOf(const QString& table, std::size_t after) {
    const std::vector<Slip> all = day::slipsOn(kitchenPrinter_);
    std::size_t n = 0;
    // Counts slips and not lines, so a table named twice on one slip counts once. Starting at the
    // number noted earlier leaves older slips out, and a start beyond the end gives 0.
    for (std::size_t i = after; i < all.size(); ++i)
      if (all[i].has(table)) ++n;
    return n;
  }

  // Comes last because it ends the day: afterwards the back office refuses orders, so a road that
  // sells could not follow. The refused order adds nothing to the sums.
  void road9_close() {
    ROAD("9 (close)");
    STEP("end of day");
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("gunislemleri")), Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("periodsPage"); }),
          "the day page did not open");
    WAIT_FOR(app().shown<QPushButton>("dayButton") &&
                 app().shown<QPushButton>("dayButton")->property("action") == "end",
             "the day button offering to end the day");
    PRESS("dayButton");
    PRESS("dialogYes");
    WAIT_FOR(app().shown<QLineEdit>("dialogInput") != nullptr, "the note field");
    QTest::keyClicks(app().shown<QLineEdit>("dialogInput"), "Kapanis");
    PRESS("dialogOk");
    WAIT_FOR(office().requestsTo("/api/periods/set").size() == 2, "the day's end sent to the back office");
    WAIT_FOR(app().shown<QPushButton>("dayButton") &&
                 app().shown<QPushButton>("dayButton")->property("action") == "start",
             "the day button offering to start a new day");
    CHECK(goHome(), "back on Home");

    STEP("a second terminal sees the day closed");
    CHECK(kasa_.click(QStringLiteral("homeTile_gunislemleri")),
          "no day tile on kasa's Home, kasa shows " + kasa_.top() + " " +
              kasa_.waitTexts(QStringLiteral("dialogText"), 1).value_or(QStringList()).join(" "));
    // The day was ended at this station, not on kasa, and kasa's page still has to offer the start
    // of a new one.
    CHECK(kasa_.waitTexts(QStringLiteral("dayButton"), 1, AppLocalizations::of("gun_basi_yap")),
          "kasa's day page offering to start a day, saw: " + kasa_.lastSeen());

    STEP("an order after the close is refused");
    PosState* pos = nullptr;
    OrderEntryPage* entry = nullptr;
    // Opening the table and entering a line still work after the close; the refusal comes from the
    // back office when the order is sent. That is why the number of order requests goes up
    // although no order is taken.
    DO(openTableForOrder(106, QStringLiteral("Salon 6"), pos, entry));
    PRESS("category_6");
    PRESS("product_604");
    WAIT_FOR(entry->newOrders.order.size() == 1, "Çay among the new lines");
    const std::size_t sent = office().requestsTo("/api/order/new").size();
    PRESS("bar_gonder");
    WAIT_FOR(office().requestsTo("/api/order/new").size() == sent + 1, "the order sent to the back office");
    WAIT_FOR(
        app().texts("dialogText").join("").contains(QStringLiteral("gün başı yapılmadan sipariş alınamaz")),
        "the back office's refusal shown, saw " + app().texts("dialogText").join("") + " on " +
            app().topName());
    PRESS("dialogOk");
    // The same page object with its one line still on it shows that the refusal loses nothing that
    // was entered.
    CHECK(app().settleOn<OrderEntryPage>() == entry, "the refused order kept on order entry");
    CHECK_EQ(entry->newOrders.order.size(), std::size_t(1), "the refused order's lines kept");
  }

  // The first shown widget on top whose name starts with `prefix` and which
  // reads `text`.
  QWidget* shownReading(const QString& prefix, const QString& text) {
    Page* p = app().top();
    if (!p) return nullptr;
    // Returns the first visible widget that fits, in the order findChildren gives them, so a
    // container comes before its own children. The text is compared without regard to case, the
    // name's prefix exactly. The result is null when nothing fits, so callers wait for it before
    // using the row.
    for (QWidget* w : p->findChildren<QWidget*>())
      if (w->isVisible() && w->objectName().startsWith(prefix) &&
          day::AppDriver::readOf(w).contains(text, Qt::CaseInsensitive))
        return w;
    return nullptr;
  }

  // The branch issues e-bills and this station holds no register: a table's
  // payment first asks for the fiscal receipt's number and Z number.
  // `payment` names it ("cash", "card") in a failure.
  void enterReceiptInfo(const QString& receiptNo, const QString& payment) {
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("receiptInfoPage"); }),
          "the fiscal receipt's number asked for the " + payment + " payment");
    // The receipt number differs from payment to payment (1001 to 1003), while the Z number stays
    // 12.
    saveReceiptInfo(receiptNo, QStringLiteral("12"));
  }

  int balanceRowOf(const QString& customer) {
    // The rows are taken as numbered without gaps, so the first name without text ends the search,
    // and 50 is the upper bound. An empty list and an unknown customer both give -1.
    for (int i = 0; i < 50; ++i) {
      const QStringList t = app().texts(QStringLiteral("balanceRow_%1").arg(i));
      if (t.isEmpty()) return -1;
      if (t.join("").contains(customer)) return i;
    }
    return -1;
  }

  bool pressTab(const QString& containing) {
    auto* tabs = app().shown<QTabBar>(QStringLiteral("posTabs"));
    if (!tabs) return false;
    // Matches part of the title, so a tab whose title holds more than "Paket" or "Hızlı" is found
    // too. A single tab is no widget of its own, hence the click on the bar in the middle of the
    // tab's rectangle.
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i).contains(containing)) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        return true;
      }
    return false;
  }
  QString tabTexts() {
    QStringList out;
    if (auto* tabs = app().shown<QTabBar>(QStringLiteral("posTabs")))
      for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
    return out.join(QStringLiteral(", "));
  }

  // Back to Home with the back buttons, as a user goes.
  HomeState* goHome() { return app().goHome(); }

 private:
  // This is Salon 2. For the tables used here the id is 100 plus the salon's number, so 104 is
  // Salon 4 and 107 is Salon 7.
  static constexpr int kTable = 102;
  static inline const QString kCustomerPhone = QStringLiteral("05329998877");
  static inline const QString kCallerPhone = QStringLiteral("05551234567");
  double tableSale_ = 0;
  QString officeSession_;      // the test's own session at the back office
  int densityBefore_ = 0;      // today's orders in the density report before the day's sales
  double packageSale_ = 0;     // the package order before its discount
  double tableDiscount_ = 0;   // the table's discount
  double salon8Sale_ = 0;      // the order sent while the register hung
  double accountOrdered_ = 0;  // the check on account as ordered, before its treat and waste
  // What the suite entered over the day, and what screens and slips showed.
  struct Entered {
    // A discount is treated as a way of paying, so cash, card, account and discount together equal
    // sold. accountCollected, cashIn and cashOut change the cash in the till but are no sales, and
    // stay out of that sum.
    double cash = 0, card = 0, account = 0, accountCollected = 0, discount = 0, cashIn = 0, cashOut = 0;
    double sold = 0;  // the checks' totals before their discounts
    // The lines given away (2) or written off (3), as the product status
    // report is to list them.
    struct StatusLine {
      int status;
      QString product, service, note;
      double quantity, amount;
    };
    std::vector<StatusLine> statusLines;
    // A check paid in several ways counts once in checks and once in the counter of each way used,
    // so these counters can add up to more than checks.
    int checks = 0, cashChecks = 0, cardChecks = 0, accountChecks = 0, discountChecks = 0, deliveries = 0;
    int guests = 0;  // the pax of the checks
  } entered_;
  Entered registerHolder_;  // what kasa, the register holder, took
  struct Shown {
    // A value of -1 marks a figure that has not been read. bill and customerBalance start at 0 and
    // are set as fixed amounts once the text shown has been checked.
    double bill = 0, tillTotal = -1, tillCash = -1, slipCash = -1;
    double salesCash = -1, salesCard = -1, salesAccount = -1, salesDiscount = -1, salesLines = -1;
    double customerBalance = 0, perfTotal = -1, packageBill = -1;
    double registerHandOver = -1, registerPerfTotal = -1, densityOrders = -1;
  } figures_;
  // The colour of a tile with an open sale; a free table is recognised by having another one. If
  // the floor changes this colour, the value here has to follow.
  static inline const QColor kOccupied{0x05, 0x85, 0x07};

  // What a tile reads: its lines joined.
  QString tileText(int tableId) {
    // Gives an empty text for a missing tile instead of following a null pointer, so it can be
    // used inside a wait while the floor is still loading.
    QPushButton* t = tile(tableId);
    return t ? day::AppDriver::readOf(t).simplified() : QString();
  }
  std::size_t billSlipsAtStart_ = 0;

  // The last slip printed after the first `after` that reads `marker`.
  static std::optional<Slip> lastSlipWith(const fakeprinter::FakePrinter& p, const QString& marker,
                                          std::size_t after) {
    return day::lastSlipWith(p, marker, after);
  }

  int requestsStartingWith(const QString& prefix) {
    int n = 0;
    // The prefix is compared without regard to case, as the paths in this suite are not uniform
    // either: /api/service and /api/Service both occur.
    for (const FakeRequest& r : office().requests())
      if (r.path.startsWith(prefix, Qt::CaseInsensitive)) ++n;
    return n;
  }

  QPushButton* tile(int tableId) { return app().tile(tableId); }
  // Presses the shown back button of the page on top.
  void back() {
    // A void function without parameters would be run as a test if it stood among the private
    // slots, so it has to stay in this section. The failure ends back() itself; the road goes on
    // to its next check unless it asks whether the test has failed.
    if (!app().pressBack()) QFAIL(qPrintable(where() + "no back button on " + app().topName()));
  }
};

int main(int argc, char** argv) {
  // The stations of the day are processes of this program as well, so they too are started through
  // here.
  return day::roadsMain<RestaurantDayTest>(argc, argv);
}

#include "restaurant_day_test.moc"
