// The print server's road when a kitchen printer throws a slip away: the
// demo back office, `kasa` as the print server (a process of this program)
// and a kitchen printer whose network stack takes the slip into its window
// and which then resets the connection without printing it. Orders are sent
// as a waiter's handheld sends them; the kitchen slip must print once, on
// the next fetch, and its job be confirmed once, after it printed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"

using fakeprinter::RecordingPrinter;

class PrintRoadsTest : public day::RoadTest {
  Q_OBJECT

  QTemporaryDir seedDir_;  // the demo seed without its waiting print jobs
  fakeprinter::FakePrinter billPrinter_;
  RecordingPrinter kitchenPrinter_{RecordingPrinter::Mode::resetUnread};
  day::StationProcess kasa_;
  QString waiter_;  // the waiter's handheld's session

  // Sends an order of `quantity` of product `productId` to the first table
  // as the waiter's handheld does; the back office queues its kitchen slip.
  bool sendOrder(int productId, const std::string& name, double quantity) {
    const rec::Json table = office().seed().tables[0]["parentTable"][0];
    const rec::Json product{{"id", productId},
                            {"name", name},
                            {"quantity", quantity},
                            {"amount", 30.0 * quantity},
                            {"price", 30.0}};
    const rec::Json body{{"tableID", table.value("id", 0)},
                         {"checksID", 0},
                         {"checkID", 0},
                         {"vendorTypeID", 1},
                         {"Order", rec::Json::array({rec::Json{{"Product", product}, {"Note", ""}}})}};
    return !day::askOffice(office(), waiter_, QStringLiteral("/api/order/new"), body).is_null();
  }
  // The queued kitchen jobs ("Order") as the back office lists them.
  std::vector<std::int64_t> queuedKitchenJobs() {
    std::vector<std::int64_t> ids;
    const rec::Json jobs = day::askOffice(office(), waiter_, QStringLiteral("/api/printer/jobs"), nullptr);
    if (jobs.is_array())
      for (const rec::Json& j : jobs)
        if (j.value("processValue", std::string()) == "Order") ids.push_back(j.value("id", std::int64_t{0}));
    return ids;
  }
  std::size_t confirmationsOf(std::int64_t id) {
    std::size_t n = 0;
    for (const FakeRequest& r : office().requestsTo("/api/printer/jobscomplate"))
      if (r.json().value("id", std::int64_t{0}) == id) ++n;
    return n;
  }
  // The kitchen slips the printer read whole that hold `marker`.
  std::size_t printedWith(const QString& marker) {
    std::size_t n = 0;
    for (const auto& c : kitchenPrinter_.connections())
      if (day::endsWithCut(c.data) && day::decode(c.data).has(marker)) ++n;
    return n;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    QVERIFY(billPrinter_.listen());
    QVERIFY(kitchenPrinter_.ok());
    QVERIFY(seedDir_.isValid());
    QDir from(FakeBackOffice::defaultSeedDir());
    for (const QString& f : from.entryList(QDir::Files))
      if (f != QLatin1String("printJobs.json"))
        QVERIFY(QFile::copy(from.filePath(f), QDir(seedDir_.path()).filePath(f)));
    const quint16 billPort = billPrinter_.port();
    const quint16 kitchenPort = kitchenPrinter_.port();
    QVERIFY(bench_.open(
        [=](FakeBackOffice& office) {
          day::movePrinters(office, billPort, kitchenPort);
          addDemoRoutes(office);
        },
        seedDir_.path()));
  }
  void cleanupTestCase() {
    kasa_.stop();
    QVERIFY(stopApp());
  }

  void road1_aKitchenSlipThrownAwayPrintsOnceOnTheNextFetch() {
    ROAD("1 (a kitchen printer that resets with the slip in its window)");
    STEP("the print server logs in");
    QVERIFY2(startStation(kasa_, QStringLiteral("kasa"), QStringLiteral("1234")),
             qPrintable(where() + "kasa's station did not log in"));
    waiter_ = office().openSession(QStringLiteral("garson1"), QStringLiteral("1111"), 1);
    CHECK(!waiter_.isEmpty(), "the waiter's handheld did not log in");
    WAIT_FOR(office().hub().openCount() >= 1, "the print server's hub connection");

    STEP("an order whose kitchen slip the printer throws away");
    const std::size_t logsBefore = office().seed().errorLogs.size();
    CHECK(sendOrder(601, "Ayran", 2.0), "the order was not sent");
    WAIT_FOR(kitchenPrinter_.finished() == 1, "the kitchen printer's first connection");
    const auto first = kitchenPrinter_.connections();
    CHECK(first[0].reset && first[0].data.isEmpty(), "the kitchen printer reset the connection unread");
    WAIT_FOR(office().seed().errorLogs.size() > logsBefore, "the print server's report of the failed slip");
    const std::vector<std::int64_t> jobs = queuedKitchenJobs();
    CHECK(jobs.size() == 1, "the kitchen job stays queued after the reset");
    const std::int64_t thrownAway = jobs.front();
    CHECK(confirmationsOf(thrownAway) == 0, "a slip the printer threw away confirmed its job");

    STEP("the printer works again; the next order's fetch prints both slips");
    kitchenPrinter_.setMode(RecordingPrinter::Mode::closeAtEnd);
    CHECK(sendOrder(601, "Ayran", 3.0), "the second order was not sent");
    bool confirmedBeforePrinted = false;
    WAIT_FOR(
        [&] {
          // Whenever the confirmation is seen, the slip was printed first.
          if (confirmationsOf(thrownAway) > 0 && printedWith(QStringLiteral("2  AYRAN")) == 0)
            confirmedBeforePrinted = true;
          return queuedKitchenJobs().empty() && kitchenPrinter_.finished() == 3;
        }(),
        "both kitchen jobs printed and confirmed");
    CHECK(!confirmedBeforePrinted, "the job was confirmed before its slip printed");
    CHECK(printedWith(QStringLiteral("2  AYRAN")) == 1,
          "the thrown-away slip printed once on the next fetch");
    CHECK(printedWith(QStringLiteral("3  AYRAN")) == 1, "the second order's slip printed once");
    CHECK(confirmationsOf(thrownAway) == 1, "the thrown-away slip's job was confirmed once");
    CHECK(kitchenPrinter_.connectionCount() == 3, "three kitchen connections: one reset, two printed");
  }
};

int main(int argc, char** argv) {
  return day::roadsMain<PrintRoadsTest>(argc, argv);
}

#include "print_roads_test.moc"
