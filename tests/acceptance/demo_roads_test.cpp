// Roads of the demo restaurant that a newcomer walks with scripts/run.sh,
// driven through the app's own widgets against the demo back office (one
// store, the demo seed): each ends where the README's demo table says.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "AppBench.h"
#include "Data/Cashier.h"
#include "FakeBackOffice.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/reports/SalesReports.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/SplashPage.h"
#include "RoadSteps.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "Workbook.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "ui/AppHelpersUi.h"

namespace {

// A spreadsheet read back with a spreadsheet reader (Debian's
// python3-openpyxl): {"sheet": [[cell, ...], ...]}, trailing empty cells
// left off; null when it cannot be read.
rec::Json readWorkbook(const QString& path) {
  QString error;
  const std::optional<rec::Json> book = workbook::read(path, &error);
  if (!book) {
    qWarning().noquote() << "the spreadsheet reader failed (python3-openpyxl, scripts/setup.sh --tests):"
                         << error;
    return rec::Json();
  }
  return *book;
}

// The texts of a horizontal report table as a spreadsheet reader gives its
// rows: the header row, the body rows and the footer rows; a text that is a
// number reads as that number.
rec::Json rowsOf(const dynamic_report& table) {
  const auto cell = [](const std::string& text) -> rec::Json {
    bool ok = false;
    const double v = QString::fromStdString(text).toDouble(&ok);
    if (text.empty()) return rec::Json();
    return ok ? rec::Json(v) : rec::Json(text);
  };
  const rec::Json t = table.toJson();
  rec::Json rows = rec::Json::array();
  rec::Json head = rec::Json::array();
  for (const rec::Json& h : t.value("headers", rec::Json::array()))
    head.push_back(cell(h.value("value_str", std::string())));
  rows.push_back(head);
  for (const char* part : {"body", "footer"})
    for (const rec::Json& r : t.value(part, rec::Json::array())) {
      rec::Json row = rec::Json::array();
      for (const rec::Json& c : r.value("values", rec::Json::array()))
        row.push_back(cell(c.value("value_str", std::string())));
      rows.push_back(row);
    }
  return rows;
}

// A request of the signed-in session to the back office, as another
// station would make it; its answer's body.
QByteArray postAsSession(const QString& url, const rec::Json& body) {
  QNetworkAccessManager nam;
  QNetworkRequest request{QUrl(url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  request.setRawHeader("Authorization", "basic " + QByteArray::fromStdString(session().userCredentials()));
  QNetworkReply* reply = nam.post(request, QByteArray::fromStdString(body.dump()));
  if (!QTest::qWaitFor([&] { return reply->isFinished(); }, uitest::kWaitMs)) return {};
  const QByteArray out = reply->readAll();
  delete reply;
  return out;
}

}  // namespace

class DemoRoadsTest : public day::RoadTest {
  Q_OBJECT

  QTemporaryDir docs_;
  QStringList opened_;

  // A fresh window logged in as `user`, on Home.
  bool logIn(const QString& user, const QString& password, const QString& pin) {
    openStationWindow(1280, 800, pin);
    if (!app().login(user, password)) return false;
    // The holder of a register (garson1's terminal) finds its cover over
    // Home: a tap takes it away.
    const bool arrived = app().settle([](Page* p) {
      return dynamic_cast<HomeState*>(p) != nullptr || dynamic_cast<SplashPage*>(p) != nullptr;
    });
    if (!arrived) return false;
    if (auto* cover = dynamic_cast<SplashPage*>(app().top()))
      QTest::mouseClick(cover, Qt::LeftButton, {}, cover->rect().center());
    return app().settleOn<HomeState>() != nullptr;
  }
  // Ends the window's session, so that the next user logs in on a fresh one.
  bool logOut() {
    closeStationWindow();
    return uitest::AppBench::endSession();
  }
  QPushButton* tile(int tableId) { return app().tile(tableId); }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    QVERIFY(docs_.isValid());
    Utulity::setDocumentsFolder(docs_.path());
    Utulity::setFileOpener([this](const QString& path) {
      opened_ << path;
      return true;
    });
    QVERIFY(bench_.open([](FakeBackOffice& office) { addDemoRoutes(office, /*packageOrders=*/true); }));
  }
  void cleanupTestCase() {
    QVERIFY(logOut());
    Utulity::setFileOpener({});
    QVERIFY(stopApp());
  }

  // garson1 holds the payment terminal: the table's payment button opens
  // the cashier page (the terminal's road), not a refusal.
  void garson1TakesATablesPayment() {
    ROAD("garson1's table");
    STEP("login");
    CHECK(logIn(QStringLiteral("garson1"), QStringLiteral("1111"), QStringLiteral("1111")),
          "garson1 on Home after the login, on " + app().topName());
    STEP("the seeded table's Order page");
    HomeState* home = app().settleOn<HomeState>();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    CHECK(app().settleOn<PosState>(), "the floor");
    WAIT_FOR(tile(103) && tile(103)->isVisible(), "the tile of Salon 3 (an open sale of the demo)");
    QTest::mouseClick(tile(103), Qt::LeftButton);
    // The sale holds two checks: the page asks which one; the first.
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("chooseCheck"); }),
          "the check picker of Salon 3's two checks, saw " + app().topName());
    PRESS("chooseCheckPick");
    CHECK(app().settleOn<OrderState>(), "the Order page of Salon 3");
    WAIT_FOR(!app().texts(QStringLiteral("orderTotalAmount")).join("").isEmpty(), "the check's total");
    STEP("the payment button");
    PRESS("orderPay");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }),
          "the cashier page, saw " + app().topName() + " " +
              app().texts(QStringLiteral("dialogText")).join(" "));
    WAIT_FOR(!app().texts(QStringLiteral("cashierRemaining")).join("").isEmpty(), "the balance of Salon 3");
    // The card goes to the terminal garson1 holds.
    CHECK(Cashier::roadFor(session().user().cashRegister, Cashier::kCard) == Cashier::Road::Terminal,
          "garson1's card payments take the terminal's road");
    CHECK(logOut(), "garson1's session ends");
  }

  // The sales report's "excel" saves a spreadsheet that a spreadsheet
  // reader opens, with the rows the page shows.
  void theSalesReportDownloadsARealSpreadsheet() {
    ROAD("sales report spreadsheet");
    STEP("a paid sale");
    CHECK(logIn(QStringLiteral("admin"), QStringLiteral("1234"), QStringLiteral("0000")),
          "admin on Home after the login, on " + app().topName());
    // Salon 3's sale of the opening state (7001) paid in full, at another station.
    const rec::Json balance = rec::Json::parse(
        postAsSession(office().url() + "/api/Cashier/getbalance", rec::Json{{"checksID", 7001}})
            .toStdString(),
        nullptr, false);
    CHECK(balance.is_object() && balance["result"].is_object(), "the balance of Salon 3");
    const double owed = balance["result"].value("remainingAmount", 0.0);
    CHECK(owed > 0, "Salon 3 owes something");
    postAsSession(office().url() + "/api/Cashier/pay",
                  rec::Json{{"checksID", 7001}, {"amount", owed}, {"paymentTypeID", 1}});
    STEP("the sales report");
    HomeState* home = app().settleOn<HomeState>();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("raporlar")), Qt::LeftButton);
    PRESS("tile_satis_raporlari");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("salesReports"); }),
          "the sales report page");
    auto* page = dynamic_cast<SalesReportsState*>(app().top());
    CHECK(page, "the sales report page on top");
    WAIT_FOR(page->tables().size() == 3u, "the report's three tables");
    STEP("excel");
    PRESS("salesReportsExcel");
    WAIT_FOR(opened_.size() == 1, "the spreadsheet saved and opened");
    const rec::Json book = readWorkbook(opened_[0]);
    CHECK(book.is_object(), "the saved file " + opened_[0] + " opens as a spreadsheet");
    // The category table is horizontal: its rows as the page shows them.
    const dynamic_report& categories = page->tables()[1];
    const std::string title = categories.title;
    CHECK(book.contains(title),
          "a sheet " + QString::fromStdString(title) + " in " + QString::fromStdString(book.dump()));
    CHECK(rowsOf(categories).size() > 2u, "the paid sale's categories on the page");
    CHECK(book[title] == rowsOf(categories),
          "the sheet's rows are the table's: " + QString::fromStdString(book[title].dump()) + " against " +
              QString::fromStdString(rowsOf(categories).dump()));
  }
};

int main(int argc, char** argv) {
  return day::roadsMain<DemoRoadsTest>(argc, argv);
}

#include "demo_roads_test.moc"
