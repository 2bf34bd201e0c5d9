// The customer balance report, one customer's account movements and the
// payment on account against the fake back office: the bodies they send
// (keys in order), when they search, the row and total texts, printing
// without fetching the print queue, and which payment amounts are posted.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "Data/LoadingOverlayHook.h"
#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "Pages/reports/BalanceReport.h"
#include "Pages/reports/BalanceReportDetail.h"
#include "Pages/reports/BalanceReportDetailPay.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/widgets/BalanceWidgets.h"
#include "Pages/widgets/DatePicker.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_balance.h"
#include "routes_print.h"
#include "ui/LocalizedText.h"

namespace {

using Json = rec::Json;
using uitest::closeMessage;
using uitest::topDialog;

// Local date, read anew on each call. Expected request bodies and seeded movements both use it, so
// they agree with a page that defaults its range to the current day.
QString today() {
  return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}
// Joins the date and a time with "T" and no zone, so "09:00:00" becomes for example
// "2024-03-05T09:00:00", the shape the fixed seed dates also have.
std::string todayAt(const char* time) {
  return today().toStdString() + "T" + time;
}

// Looks up the row by object name, then the label inside it, so equal cell names in different rows
// don't clash. A missing widget gives a marker text instead of a null pointer: a failed compare
// then prints which part was absent, and a test can expect "<no cell>" for a label that must not
// exist.
QString cell(QWidget* root, const QString& row, const char* name) {
  QWidget* r = root ? root->findChild<QWidget*>(row) : nullptr;
  if (!r) return QStringLiteral("<no row %1>").arg(row);
  auto* l = r->findChild<QLabel*>(QString::fromLatin1(name));
  return l ? l->text() : QStringLiteral("<no cell>");
}

// Builds one payment type as the fake answers it. Sub-types go through this same function and are
// nested under "subPaymentTypes"; the default is an empty array, since a plain Json() would be
// null. The bank and card ids are usually given on the sub-type and left 0 on the parent, so a
// posted body shows which of the two was used.
Json typeJson(int id, const char* name, Json subs = Json::array(), int bank = 0, int card = 0) {
  return Json{{"paymentTypeID", id},  {"paymentTypeName", name},
              {"bankID", bank},       {"creditCardID", card},
              {"color", "#1565c0"},   {"isShowDiscountsInCheck", false},
              {"cashregister_id", 0}, {"subPaymentTypes", std::move(subs)}};
}

// The hops of these tests: records the Order page and the customer card.
struct BalanceHops {
  // Both vectors are filled by lambdas that hold this object's address, so a BalanceHops must stay
  // where it was built and live until the last hop has run.
  std::vector<TableInfo> orders;
  std::vector<std::int64_t> cards;
  RecordingOrderRoutes order;
  RecordingCustomersRoutes customers;
  BalanceHops() {
    // Moves the table info into the record and finishes at once with an empty optional, so no
    // Order page is opened and the caller goes on without a result.
    order.openOrderPageFn = [this](QWidget*, TableInfo info) -> QCoro::Task<std::optional<bool>> {
      orders.push_back(std::move(info));
      co_return std::nullopt;
    };
    customers.openCustomerInfoFn = [this](QWidget*, GetCustomerParameter p) -> QCoro::Task<> {
      cards.push_back(p.id);
      co_return;
    };
  }
};

// Counts the calls that ended (each ends by hiding the loading overlay).
class CountingOverlay : public LoadingOverlayHook {
 public:
  // Showing is ignored because a call that has begun proves nothing yet; the test needs to know
  // when a call, even one whose answer is dropped, is over.
  void show(QObject*) override {}
  void hide() override { ++ended; }
  int ended = 0;
};

}  // namespace

// Fixture for all three pages. Each test function, and each data row, gets a new fake office,
// session user and navigator from init(), so request counts start again and tests can compare
// exact numbers.
class BalancePagesTest : public uitest::ScreenTest {
  Q_OBJECT
  BalanceRoutes* balance_ = nullptr;
  // Like balance_, a plain pointer to the routes object that init() registers on the current
  // office. It is set again before each test and must not be kept across tests.
  PrintRoutes* print_ = nullptr;

  // Requests received so far on one path. Tests compare it with an exact number, so a search sent
  // once too often fails as surely as a missing one.
  std::size_t count(const char* path) const { return office_->requestsTo(QString::fromLatin1(path)).size(); }
  // The body of request i on that path, counted from 0 in order of arrival. If it has not arrived
  // the result is a null Json, so the compare fails without reading past the end.
  Json body(const char* path, std::size_t i) const {
    const auto all = office_->requestsTo(QString::fromLatin1(path));
    return i < all.size() ? all[i].json() : Json();
  }
  // Null when the topmost page is of another type, a dialog included, which lets the waits below
  // poll it until the wanted page arrives.
  template <class T>
  T* top() const {
    return dynamic_cast<T*>(nav_->top());
  }
  // Accepts a null root, but most callers use the result at once, so the object names here must
  // match those the pages set.
  template <class W>
  W* child(QWidget* root, const char* name) const {
    return root ? root->findChild<W*>(QString::fromLatin1(name)) : nullptr;
  }
  // Waits for a dialog, closes it and returns its text. Closing matters: the tests go on to check
  // which page is on top, and an open dialog would hide it. The marker text makes a dialog that
  // never came visible in the failed compare.
  QString message() {
    if (!QTest::qWaitFor([&] { return topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return QStringLiteral("<no dialog>");
    return closeMessage(nav_.get());
  }
  // The balance report, open with its first search answered.
  BalanceReport* openReport(std::size_t rows) {
    // Returns null on a timeout instead of using QVERIFY, because the QTest macros leave a
    // function with a bare return and this one has a result. Callers check the pointer themselves.
    // The request count must be exactly 1, so a page that searched twice while opening fails here.
    // Pass the number of rows the seeded data should give.
    auto* page = new BalanceReport();
    nav_->push(page);
    if (!QTest::qWaitFor(
            [&] { return count("/api/report/balancereport") == 1 && page->rows().size() == rows; },
            uitest::kWaitMs))
      return nullptr;
    return page;
  }
  // The detail page of customer 42, open with its first search answered.
  BalanceReportDetail* openDetail(double balance, std::size_t movements) {
    // The balance is handed to the page as the report would hand it over and is not derived from
    // the seeded movements, so a test can give the two different values and see which one is used.
    auto* page = new BalanceReportDetail(42, QStringLiteral("Ali Veli"), balance);
    nav_->push(page);
    if (!QTest::qWaitFor(
            [&] {
              // The request is logged before its answer can fill the page, so the movement count
              // is awaited as well.
              return count("/api/report/balancereportdetail") >= 1 &&
                     page->details().payments.size() == movements;
            },
            uitest::kWaitMs))
      return nullptr;
    return page;
  }
  // The payment page over the detail page, its types loaded.
  BalanceReportDetailPay* openPay(BalanceReportDetail* detail) {
    // Clicks the money icon and polls until the page is on top and has buttons. The lambda assigns
    // pay on each poll, so the pointer returned is the page seen last. When the types can't be
    // loaded there are no buttons and this gives null, which is why the test for that case clicks
    // the icon itself.
    child<QToolButton>(detail, "balanceDetailPay")->click();
    BalanceReportDetailPay* pay = nullptr;
    if (!QTest::qWaitFor([&] { return (pay = top<BalanceReportDetailPay>()) && !pay->buttons().empty(); },
                         uitest::kWaitMs))
      return nullptr;
    return pay;
  }
  // Finds a button by its visible text, among types and sub-types alike, so the names seeded in
  // init() have to be distinct. An unknown text gives null.
  QPushButton* payButton(BalanceReportDetailPay* pay, const QString& text) {
    for (const auto& b : pay->buttons())
      if (b.button->text() == text) return b.button;
    return nullptr;
  }

 private Q_SLOTS:
  // Runs once before all tests. The Turkish texts are loaded first because many expected strings
  // are written out in Turkish.
  void initTestCase() {
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load("tr"));
    startRunner();
  }
  void cleanupTestCase() { stopRunner(); }

  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    // The print routes come first because the balance routes take them: a print request to the
    // report adds its job to print_->jobs, which the print tests then read.
    print_ = &addPrintRoutes(*office_);
    // Starts with an empty queue, so a job count of 1 can only be the job the test itself caused.
    print_->jobs = Json::array();
    balance_ = &addBalanceRoutes(*office_, print_);
    // Type 3 stands before type 1 on purpose for these checks: 1 is also the id of the page's
    // built-in default, so a search with 3 shows that the first loaded type was taken.
    balance_->customerTypes =
        Json::array({Json{{"id", 3}, {"name", "Kurumsal"}}, Json{{"id", 1}, {"name", "Müşteri"}}});
    // Covers each way a type can appear. "Nakit" has no sub-types and gets a button, "Cari" is
    // shown only through its sub-type, "Kredi Kartı" is shown together with its sub-type, and
    // types 10 and 14 get no button. Adding a type here changes the button list that the payment
    // test expects.
    balance_->paymentTypes = Json::array(
        {typeJson(1, "Nakit"),
         typeJson(4, "Cari", Json::array({typeJson(4, "Cari Hesap", Json::array(), 3, 5)})),
         typeJson(2, "Kredi Kartı", Json::array({typeJson(2, "Ziraat POS", Json::array(), 1, 1)})),
         typeJson(10, "Aşağı Yuvarla"), typeJson(14, "Ondört")});
    QVERIFY(connectOffice());
    // Starts from a blank user and sets only what the expected bodies contain: langID 2 and
    // companyID 9.
    session().setUser(AuthenticatedUser());
    session().editUser()->user.languageID = 2;
    session().editUser()->user.companyID = 9;
    // The user's own list has one type, unlike the office's list of five. The detail page's type
    // filter is expected to hold two entries, one more than this list.
    PaymentTypes cash;
    cash.paymentTypeID = 1;
    cash.paymentTypeName = "Nakit";
    session().editUser()->user.paymentTypes = {cash};
    showNavigator(1000, 800);
  }
  // The navigator goes first, so the pages are gone before their office is disconnected; then the
  // user is blanked so that nothing carries over to the next test.
  void cleanup() {
    nav_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  // ---- balance report ----------------------------------------------------

  void reportLoadsTypesThenSearchesWithTheFirstType() {
    BalanceReport* page = openReport(0);
    QVERIFY(page);
    const auto& log = office_->requests();
    // Counted from the end of the log, so requests made before the page opened don't matter; only
    // the order of the last two does: types first, then the search that needs one.
    QVERIFY(log.size() >= 2);
    QCOMPARE(log[log.size() - 2].path, QStringLiteral("/api/Customer/customertype"));
    QCOMPARE(log[log.size() - 1].path, QStringLiteral("/api/report/balancereport"));
    // Compares the dumped text, not the parsed value, so key order and explicit nulls are checked
    // too. The type id 3 is the first loaded type.
    QCOMPARE(QString::fromStdString(body("/api/report/balancereport", 0).dump()),
             QStringLiteral(
                 R"({"customerName":"","customerSurname":null,"paymentNote":null,"isHaveRestAmount":true,)"
                 R"("langID":2,"customerTypeID":3,"beginDate":"2018-01-01T00:00:00.000",)"
                 R"("endDate":"%1T00:00:00.000"})")
                 .arg(today()));
    QCOMPARE(page->customerTypes().size(), std::size_t(2));
    QCOMPARE(child<QComboBox>(page, "balanceCustomerType")->currentText(), QStringLiteral("Kurumsal"));

    // Another type searches with it; unticking "Bakiyeli" searches again.
    child<QComboBox>(page, "balanceCustomerType")->setCurrentIndex(1);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends it by hand after moving the index.
    Q_EMIT child<QComboBox>(page, "balanceCustomerType")->activated(1);
    QTRY_COMPARE(count("/api/report/balancereport"), std::size_t(2));
    QCOMPARE(body("/api/report/balancereport", 1)["customerTypeID"], Json(1));
    child<QCheckBox>(page, "balanceWithRest")->setChecked(false);
    QTRY_COMPARE(count("/api/report/balancereport"), std::size_t(3));
    QCOMPARE(body("/api/report/balancereport", 2)["isHaveRestAmount"], Json(false));
  }

  void nameSearchesFromThreeCharactersAndDatesWaitForASearch() {
    BalanceReport* page = openReport(0);
    QVERIFY(page);
    auto* name = child<QLineEdit>(page, "balanceName");
    // Each setText reports a change, so three texts are typed here but only "abc" may search: one
    // request from opening plus one makes two.
    name->setText(QStringLiteral("a"));
    name->setText(QStringLiteral("ab"));
    name->setText(QStringLiteral("abc"));
    QTRY_COMPARE(count("/api/report/balancereport"), std::size_t(2));
    name->setText(QStringLiteral("ab"));  // deleting back to two sends nothing

    // A picked date is shown but sent only with the next search.
    auto* begin = child<DateField>(page, "balanceBegin");
    QCOMPARE(begin->text(), QStringLiteral("01.01.2018"));
    begin->pick();
    // Filled inside the polled condition below, since the picker may not be on top right after
    // pick() returns.
    DatePicker* picker = nullptr;
    QTRY_VERIFY((picker = top<DatePicker>()) != nullptr);
    picker->calendar()->setSelectedDate(QDate(2024, 3, 5));
    child<QPushButton>(picker, "balanceDateOk")->click();
    QTRY_COMPARE(begin->text(), QStringLiteral("05.03.2024"));
    child<QToolButton>(page, "balanceSearch")->click();
    QTRY_COMPARE(count("/api/report/balancereport"), std::size_t(3));
    // Index 1 is the search for "abc", index 2 the one from the button. Had the shortened name
    // searched by itself, it would have taken index 2 with the old begin date, and the last
    // compare would fail.
    QCOMPARE(body("/api/report/balancereport", 1)["customerName"], Json("abc"));
    QCOMPARE(body("/api/report/balancereport", 2)["customerName"], Json("ab"));
    QCOMPARE(body("/api/report/balancereport", 2)["beginDate"], Json("2024-03-05T00:00:00.000"));
  }

  // Each row's "bakiye" is that customer's own balance, never a sum over
  // the customers above it: one 60 in credit under one owing 234.50 shows
  // -60.00.
  void rowsShowDebtCreditAndEachCustomersOwnBalance() {
    // The second argument of addMovement is the kind: 1 is a debt, 2 a credit. With 234.50 owed,
    // 60 in credit and 20 owed, a running sum would show 234.50, 174.50 and 194.50, so the second
    // and third rows tell the two ways of counting apart.
    balance_->addCustomer(11, "Ali", "Veli", "0532", 3);
    balance_->addMovement(11, 1, 234.5, "2024-03-05T10:00:00");
    balance_->addCustomer(12, "Ayşe", "Kaya", "0533", 3);
    balance_->addMovement(12, 2, 60, "2024-03-05T10:00:00");
    balance_->addCustomer(13, "Can", "Er", "0534", 3);
    balance_->addMovement(13, 1, 20, "2024-03-05T10:00:00");
    BalanceReport* page = openReport(3);
    QVERIFY(page);
    QCOMPARE(cell(page, "balanceHeader", "cellDebt"), l10n::text("borc"));
    QCOMPARE(cell(page, "balanceHeader", "cellCredit"), l10n::text("alacak"));
    // Columns are name, debt, credit and balance. A customer fills either debt or credit and
    // leaves the other empty, and a credit keeps its minus sign in both places.
    const char* expected[][4] = {{"Ali Veli", "234.50", "", "234.50"},
                                 {"Ayşe Kaya", "", "-60.00", "-60.00"},
                                 {"Can Er", "20.00", "", "20.00"}};
    for (int i = 0; i < 3; ++i) {
      const QString row = QStringLiteral("balanceRow_%1").arg(i);
      QCOMPARE(cell(page, row, "cellCustomer"), QString::fromUtf8(expected[i][0]));
      QCOMPARE(cell(page, row, "cellDebt"), QString::fromLatin1(expected[i][1]));
      QCOMPARE(cell(page, row, "cellCredit"), QString::fromLatin1(expected[i][2]));
      QCOMPARE(cell(page, row, "cellBalance"), QString::fromLatin1(expected[i][3]));
    }
    // The header is not a TapRow, so exactly three means one tappable row per customer.
    QCOMPARE(page->findChildren<balanceui::TapRow*>().size(), 3);
  }

  // An older answer that arrives after a newer one is dropped.
  void onlyTheLatestSearchIsShown() {
    CountingOverlay overlay;
    // Remembered so that the hook in place before can be put back at the end; the counting one
    // lives on this function's stack.
    LoadingOverlayHook* before = LoadingOverlayHook::installed();
    LoadingOverlayHook::install(&overlay);
    balance_->addCustomer(11, "Ali", "Veli", "0532", 3);
    balance_->addMovement(11, 1, 100, "2024-03-05T10:00:00");
    // Customer 99 exists only in this scripted answer, so seeing that id means the old answer was
    // shown.
    const Json old = Json::array({Json{{"customerID", 99}, {"name", "Eski"}, {"amount", 1.0}}});
    FakeReply late{200, FakeBackOffice::envelope(old, {}, 1, 200)};
    // Long enough for the second search, answered without a delay from the seeded customer, to
    // finish first.
    late.delay = std::chrono::milliseconds(700);
    office_->script(QStringLiteral("/api/report/balancereport"), late);
    // Opened by hand, because openReport() would wait for rows while the second search must go out
    // before the first is answered.
    auto* page = new BalanceReport();
    nav_->push(page);
    QTRY_COMPARE(count("/api/report/balancereport"), std::size_t(1));
    child<QToolButton>(page, "balanceSearch")->click();
    QTRY_COMPARE(page->rows().size(), std::size_t(1));
    QCOMPARE(page->rows()[0].customerID, std::int64_t(11));
    // Without this wait the checks below could run before the late answer arrives, and would pass
    // without proving that it was dropped.
    QTRY_COMPARE(overlay.ended, 3);  // types, the late search, the new search
    QVERIFY(uitest::settleRunner());
    QCOMPARE(page->rows()[0].customerID, std::int64_t(11));
    QCOMPARE(cell(page, "balanceRow_0", "cellCustomer"), QStringLiteral("Ali Veli"));
    LoadingOverlayHook::install(before);
  }

  void aFailedTypeLoadKeepsTheDefaultTypeAndSearchesNothing() {
    office_->script(QStringLiteral("/api/Customer/customertype"), FakeReply{500, "boom"});
    auto* page = new BalanceReport();
    nav_->push(page);
    // Only the start is compared, as the error text may be followed by details of the failure.
    QVERIFY(message().startsWith(QString::fromUtf8(RestApi::kErrorText)));
    QCOMPARE(page->customerTypes().size(), std::size_t(1));
    // The page has a type of its own, id 1 with a localized name, so the box is never empty even
    // when loading fails.
    QCOMPARE(page->selectedType().id, std::int64_t(1));
    QCOMPARE(child<QComboBox>(page, "balanceCustomerType")->currentText(), l10n::text("musteri"));
    QCOMPARE(count("/api/report/balancereport"), std::size_t(0));
    QVERIFY(page->rows().empty());
  }

  void printSendsTheRequestWithoutDatesAndFetchesNoQueue() {
    balance_->addCustomer(11, "Ali", "Veli", "0532", 3);
    balance_->addMovement(11, 1, 100, "2024-03-05T10:00:00");
    BalanceReport* page = openReport(1);
    QVERIFY(page);
    child<QToolButton>(page, "balanceReportPrint")->click();
    QTRY_COMPARE(count("/api/report/balancereportprint"), std::size_t(1));
    // Same keys and order as the search body, but both dates are null, although the page shows a
    // date range.
    QCOMPARE(QString::fromStdString(body("/api/report/balancereportprint", 0).dump()),
             QStringLiteral(
                 R"({"customerName":"","customerSurname":null,"paymentNote":null,"isHaveRestAmount":true,)"
                 R"("langID":2,"customerTypeID":3,"beginDate":null,"endDate":null})"));
    QCOMPARE(print_->jobs.size(), std::size_t(1));
    QCOMPARE(print_->jobs[0]["processValue"], Json("BalanceReport"));

    // A refused print request is told.
    office_->script(QStringLiteral("/api/report/balancereportprint"),
                    FakeBackOffice::invalid("Yazıcı yok", 200));
    child<QToolButton>(page, "balanceReportPrint")->click();
    // The refusal's own message is shown as it came, unlike the failed request with status 500,
    // whose message starts with the general error text.
    QCOMPARE(message(), QStringLiteral("Yazıcı yok"));
    QCOMPARE(count("/api/printer/jobs"), std::size_t(0));
  }

  void reportsMenuTileOpensTheReport() {
    uitest::grant({1}, 101);
    auto* menu = new Reports();
    nav_->push(menu);
    QVERIFY(menu->tap(7));
    QTRY_VERIFY(top<BalanceReport>() != nullptr);
  }

  // ---- account movements -------------------------------------------------

  void detailSearchesTodayAndTotalsItsMovements() {
    // Declared before the page is opened, so the recording routes exist by the time a click asks
    // for a hop.
    BalanceHops hops;
    balance_->addCustomer(42, "Ali", "Veli", "0532");
    // After the time come the payment type, the check id, the check number and the note. The
    // running balance goes 100, 70, 90, 85; debts are 100 + 20 = 120, credits 30 + 5 = 35, and 120
    // - 35 = 85. The 999 is in neither the rows nor the totals.
    balance_->addMovement(42, 1, 100, todayAt("09:00:00"), "Cari", 5120, 37, "x");
    balance_->addMovement(42, 2, 30, todayAt("10:00:00"), "Nakit", 0, 0, "ab");
    balance_->addMovement(42, 1, 20, todayAt("11:00:00"), "Cari", 5121, 38);
    balance_->addMovement(42, 3, 5, todayAt("12:00:00"), "İade");
    balance_->addMovement(42, 1, 999, "2024-03-05T10:00:00");  // outside today
    // The 300 appears in none of the figures checked below: rows and totals are worked out from
    // the movements found, starting from zero.
    BalanceReportDetail* page = openDetail(300, 4);
    QVERIFY(page);
    // Start and end are both today at midnight, yet movements up to 12:00 are found, so the end
    // date stands for that whole day.
    QCOMPARE(QString::fromStdString(body("/api/report/balancereportdetail", 0).dump()),
             QStringLiteral(R"({"customerID":42,"year":0,"langID":2,"paymentNote":"","paymentTypeID":0,)"
                            R"("startDate":"%1T00:00:00.000","endDate":"%1T00:00:00.000"})")
                 .arg(today()));
    QCOMPARE(uitest::labelText(page, QStringLiteral("balanceDetailBarTitle")),
             QStringLiteral("42 - Ali Veli"));
    QCOMPARE(child<QComboBox>(page, "balanceDetailPaymentType")->count(), 2);

    // The kind-3 return lowers the balance: it stands under "alacak", and
    // the two columns add up to the totals below.
    const char* expected[][3] = {
        {"100.00", "", "100.00"}, {"", "30.00", "70.00"}, {"20.00", "", "90.00"}, {"", "5.00", "85.00"}};
    for (int i = 0; i < 4; ++i) {
      const QString row = QStringLiteral("balanceDetailRow_%1").arg(i);
      QCOMPARE(cell(page, row, "cellDebt"), QString::fromLatin1(expected[i][0]));
      QCOMPARE(cell(page, row, "cellCredit"), QString::fromLatin1(expected[i][1]));
      QCOMPARE(cell(page, row, "cellBalance"), QString::fromLatin1(expected[i][2]));
    }
    // The cell ends with the check number 37, while a tap further down opens the check by its id,
    // 5121.
    QVERIFY(cell(page, "balanceDetailRow_0", "cellCheck").endsWith(QStringLiteral("-37")));
    // The first movement has the one-letter note "x" and gets no note label; "ab" in the next row
    // does. A note is shown only from two characters on.
    QCOMPARE(cell(page, "balanceDetailRow_0", "cellNote"), QStringLiteral("<no cell>"));
    QCOMPARE(cell(page, "balanceDetailRow_1", "cellNote"), QStringLiteral("Ödeme Notu: ab"));
    QCOMPARE(cell(page, "balanceDetailTotals", "totalDebt"), QStringLiteral("Borç\n120.00"));
    QCOMPARE(cell(page, "balanceDetailTotals", "totalCredit"), QStringLiteral("Alacak\n35.00"));
    QCOMPARE(cell(page, "balanceDetailTotals", "totalBalance"), QStringLiteral("Borçlu\n85.00"));

    // A movement with a check opens it; one without opens nothing.
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("balanceDetailRow_1")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("balanceDetailRow_2")), Qt::LeftButton);
    QTRY_COMPARE(hops.orders.size(), std::size_t(1));
    QCOMPARE(hops.orders[0].checksId, std::int64_t(5121));
    QCOMPARE(hops.orders[0].tableName, std::string("Ali Veli"));
    child<QToolButton>(page, "balanceDetailInfo")->click();
    QTRY_COMPARE(hops.cards, std::vector<std::int64_t>{42});

    // Print: the request with the search's filter, no print-queue fetch.
    child<QToolButton>(page, "balanceDetailPrint")->click();
    QTRY_COMPARE(count("/api/report/balancereportdetailprint"), std::size_t(1));
    // Unlike the balance report's print, this one repeats the search body whole, dates included.
    QCOMPARE(body("/api/report/balancereportdetailprint", 0), body("/api/report/balancereportdetail", 0));
    QCOMPARE(print_->jobs.size(), std::size_t(1));
    QCOMPARE(print_->jobs[0]["processValue"], Json("BalanceReportDetail"));
    QCOMPARE(count("/api/printer/jobs"), std::size_t(0));
  }

  void creditsAboveDebtsShowCreditorAndAFailedSearchKeepsTheRows() {
    balance_->addCustomer(42, "Ali", "Veli", "0532");
    balance_->addMovement(42, 1, 10, todayAt("09:00:00"));
    balance_->addMovement(42, 2, 25, todayAt("10:00:00"));
    BalanceReportDetail* page = openDetail(0, 2);
    QVERIFY(page);
    // 10 - 25 = -15: the word changes to the creditor's, and the amount still keeps its minus
    // sign.
    QCOMPARE(cell(page, "balanceDetailTotals", "totalBalance"), QStringLiteral("Alacaklı\n-15.00"));
    office_->script(QStringLiteral("/api/report/balancereportdetail"),
                    FakeBackOffice::invalid("Bağlantı yok", 200));
    child<QPushButton>(page, "balanceDetailSearch")->click();
    QCOMPARE(message(), QStringLiteral("Bağlantı yok"));
    // The refused search leaves both the movements and the totals of the last good one in place.
    QCOMPARE(page->details().payments.size(), std::size_t(2));
    QCOMPARE(cell(page, "balanceDetailTotals", "totalBalance"), QStringLiteral("Alacaklı\n-15.00"));
  }

  // ---- payment on account ------------------------------------------------

  // The money icon offers the balance the report answered, not that of the
  // rows the detail's filter (today) shows; "12,555" is confirmed as 12.56
  // and posts 12.56 with the sub-type's ids, and after the success message
  // the detail searches again.
  void paymentOnAccountPostsTheWholeBody() {
    balance_->addCustomer(42, "Ali", "Veli", "0532", 3);
    // Dated outside today, so the report counts the 150 but the detail's filter finds no movement.
    balance_->addMovement(42, 1, 150, "2024-03-05T10:00:00", "Cari", 5120, 37);
    BalanceReport* report = openReport(1);
    QVERIFY(report);
    QTest::mouseClick(report->findChild<QWidget*>(QStringLiteral("balanceRow_0")), Qt::LeftButton);
    BalanceReportDetail* detail = nullptr;
    QTRY_VERIFY((detail = top<BalanceReportDetail>()) != nullptr);
    QTRY_COMPARE(count("/api/report/balancereportdetail"), std::size_t(1));
    QCOMPARE(detail->customerId(), std::int64_t(42));
    // With nothing found the total is zero, and zero is labelled as debt, not credit.
    QTRY_COMPARE(cell(detail, "balanceDetailTotals", "totalBalance"), QStringLiteral("Borçlu\n0.00"));

    BalanceReportDetailPay* pay = openPay(detail);
    QVERIFY(pay);
    QCOMPARE(pay->amountText(), QStringLiteral("150.0"));
    QStringList shown;
    for (const auto& b : pay->buttons()) shown << b.button->text();
    // Sub-types follow their parent in the order of the loaded list.
    QCOMPARE(shown, QStringList({"Nakit", "Cari Hesap", "Kredi Kartı", "Ziraat POS"}));
    QVERIFY(!pay->findChild<QLabel*>(QStringLiteral("balancePayNoTypes")));

    // A type with sub-types pays nothing.
    payButton(pay, QStringLiteral("Kredi Kartı"))->click();
    // Lets pending work finish first; checking for a dialog right after the click would pass even
    // if one were about to open.
    QVERIFY(uitest::settleRunner());
    QVERIFY(!topDialog(nav_.get()));

    // The comma is taken as the decimal sign, and the third decimal is rounded before the user
    // confirms, so the amount confirmed and the amount posted are the same.
    child<QLineEdit>(pay, "balancePayAmount")->setText(QStringLiteral("12,555"));
    child<QLineEdit>(pay, "balancePayNote")->setText(QStringLiteral("Mart"));
    payButton(pay, QStringLiteral("Ziraat POS"))->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    // The name is put in capitals by Turkish rules: the "i" of "Ziraat" becomes "İ", not "I".
    QCOMPARE(uitest::labelText(nav_->top(), QStringLiteral("dialogText")),
             QStringLiteral("ZİRAAT POS - 12.56 - ") + l10n::text("olarak_kaydedilecek"));
    child<QPushButton>(nav_->top(), "dialogYes")->click();
    QTRY_COMPARE(count("/api/Cashier/forbalancepay"), std::size_t(1));
    // Bank 1 and card 1 come from the sub-type, as the parent has 0 for both, and company 9 comes
    // from the session user.
    QCOMPARE(
        QString::fromStdString(body("/api/Cashier/forbalancepay", 0).dump()),
        QStringLiteral(
            R"({"invoiceNo":"","invoiceEttn":"","tableID":0,"RefCode":"","isShowDiscountsInCheck":false,)"
            R"("userID":0,"companyID":9,"cashregister_id":0,"paymentDate":null,"payNote":"Mart",)"
            R"("cashregister_index":0,"bankID":1,"creditCardID":1,"currencyTypeID":1,"invoiceType":0,)"
            R"("checksID":0,"amount":12.56,"customerID":42,"approval":false,"paymentTypeID":2,)"
            R"("orderItemKey":null,"name":null})"));
    QCOMPARE(message(), l10n::text("odemeniz_kaydedilmistir"));
    QTRY_COMPARE(top<BalanceReportDetail>(), detail);
    QTRY_COMPARE(count("/api/report/balancereportdetail"), std::size_t(2));
    QTRY_COMPARE(detail->details().payments.size(), std::size_t(1));  // today's payment
    QCOMPARE(cell(detail, "balanceDetailRow_0", "cellCredit"), QStringLiteral("12.56"));
    // 150 - 12.56 = 137.44. The page lowers its own figure, as today's rows alone would give
    // -12.56. QCOMPARE allows for tiny rounding differences between doubles.
    QCOMPARE(detail->customerBalance(), 137.44);

    // The next payment starts from what is left.
    BalanceReportDetailPay* again = openPay(detail);
    QVERIFY(again);
    QCOMPARE(again->amountText(), QStringLiteral("137.44"));
  }

  // Each row runs the test once, with its own init() and cleanup(). Nothing typed counts as zero,
  // a negative number has its own message, and whatever isn't a finite number is invalid. "nan"
  // and "inf" stand apart from plain text because a number parser may well accept them.
  void refusedAmountsPostNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << QString() << "sifir_olamaz";
    QTest::newRow("0.0") << "0.0"
                         << "sifir_olamaz";
    QTest::newRow("0") << "0"
                       << "sifir_olamaz";
    QTest::newRow("0,0") << "0,0"
                         << "sifir_olamaz";
    QTest::newRow("0.00") << "0.00"
                          << "sifir_olamaz";
    QTest::newRow("negative") << "-5"
                              << "tutar_sifirdan_buyuk";
    QTest::newRow("nan") << "nan"
                         << "gecersiz_tutar";
    QTest::newRow("inf") << "inf"
                         << "gecersiz_tutar";
    QTest::newRow("text") << "on iki"
                          << "gecersiz_tutar";
  }
  void refusedAmountsPostNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    balance_->addCustomer(42, "Ali", "Veli", "0532");
    BalanceReportDetail* detail = openDetail(0, 0);
    QVERIFY(detail);
    BalanceReportDetailPay* pay = openPay(detail);
    QVERIFY(pay);
    // The offered amount is itself a refused one here, since the customer owes nothing.
    QCOMPARE(pay->amountText(), QStringLiteral("0.0"));
    child<QLineEdit>(pay, "balancePayAmount")->setText(typed);
    payButton(pay, QStringLiteral("Nakit"))->click();
    QCOMPARE(message(), AppLocalizations::of(key));
    QCOMPARE(top<BalanceReportDetailPay>(), pay);
    // Checked on both sides: no request went out, and the fake booked no payment.
    QCOMPARE(count("/api/Cashier/forbalancepay"), std::size_t(0));
    QVERIFY(balance_->payments.empty());
  }

  // "No" closes the page without a post and the detail searches again; a
  // refused payment keeps the page with what was typed.
  void noClosesTheRefusalKeepsThePage() {
    balance_->addCustomer(42, "Ali", "Veli", "0532");
    // No movement is seeded, so the 40 can only come from the page's own argument.
    BalanceReportDetail* detail = openDetail(40, 0);
    QVERIFY(detail);
    BalanceReportDetailPay* pay = openPay(detail);
    QVERIFY(pay);
    payButton(pay, QStringLiteral("Cari Hesap"))->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    child<QPushButton>(nav_->top(), "dialogNo")->click();
    QTRY_COMPARE(top<BalanceReportDetail>(), detail);
    // openDetail() made the first search; the second shows that the detail refreshes after "No" as
    // well, while the balance of 40 stays as it was.
    QTRY_COMPARE(count("/api/report/balancereportdetail"), std::size_t(2));
    QCOMPARE(count("/api/Cashier/forbalancepay"), std::size_t(0));
    QCOMPARE(detail->customerBalance(), 40.0);

    // The earlier page was closed by "No", so the pointer is replaced before it is used again.
    pay = openPay(detail);
    QVERIFY(pay);
    office_->script(QStringLiteral("/api/Cashier/forbalancepay"),
                    FakeBackOffice::invalid("Kasa kapalı", 200));
    child<QLineEdit>(pay, "balancePayNote")->setText(QStringLiteral("not"));
    payButton(pay, QStringLiteral("Nakit"))->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    child<QPushButton>(nav_->top(), "dialogYes")->click();
    QCOMPARE(message(), QStringLiteral("Kasa kapalı"));
    QCOMPARE(top<BalanceReportDetailPay>(), pay);
    QCOMPARE(pay->amountText(), QStringLiteral("40.0"));
    QCOMPARE(child<QLineEdit>(pay, "balancePayNote")->text(), QStringLiteral("not"));
    // Awaited, since the button may be enabled again only after the message is closed. It must be,
    // or the payment could not be tried once more.
    QTRY_VERIFY(payButton(pay, QStringLiteral("Nakit"))->isEnabled());
    QVERIFY(balance_->payments.empty());
  }

  void withoutPaymentTypesTheNoticeShows() {
    balance_->addCustomer(42, "Ali", "Veli", "0532");
    office_->script(QStringLiteral("/api/payment/payment_types"),
                    FakeBackOffice::invalid("Tipler okunamadı", 200));
    BalanceReportDetail* detail = openDetail(0, 0);
    QVERIFY(detail);
    // After the load error is closed the page stays open with its notice, and the drawer button is
    // there even without a single type.
    child<QToolButton>(detail, "balanceDetailPay")->click();
    QCOMPARE(message(), QStringLiteral("Tipler okunamadı"));
    auto* pay = top<BalanceReportDetailPay>();
    QVERIFY(pay);
    QVERIFY(pay->buttons().empty());
    QVERIFY(pay->findChild<QLabel*>(QStringLiteral("balancePayNoTypes")));
    QVERIFY(pay->findChild<QPushButton*>(QStringLiteral("balancePayDrawer")));
  }
};

// Supplies main() with the application object that widgets need, and runs the private slots as
// tests. The moc output is included after it because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(BalancePagesTest)
#include "balance_pages_test.moc"
