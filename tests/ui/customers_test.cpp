// The customer search, the customer and address editors and the package and
// take-away start against the fake back office's customer routes.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include "Data/CustomerRules.h"
#include "FakeBackOffice.h"
#include "Pages/customers/AddressEditors.h"
#include "Pages/customers/ChooseAddress.h"
#include "Pages/customers/CustomerAddress.h"
#include "Pages/customers/CustomerSearch.h"
#include "Pages/customers/EditCustomer.h"
#include "Pages/delivery/PackageOrderStart.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_customers.h"
#include "ui/Spawn.h"

namespace {

using Json = rec::Json;
using uitest::awaitInto;

// Accepts upper case hexadecimal only, in groups of 8-4-4-4-12 and without braces. Both ends are
// anchored, so a guid with text before or after it, or one in lower case, does not match.
const QRegularExpression kGuid(
    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

// Builds a customer with the few keys the tests vary. `addresses` has to be a JSON array, empty
// for a customer without one. A test that needs more keys sets them on the result before handing
// it to the routes, as the platform customer does.
Json customer(std::int64_t id, const char* name, const char* surname, const char* gsm, Json addresses) {
  return Json{{"id", id}, {"name", name}, {"surname", surname}, {"gsm", gsm}, {"customerAddress", addresses}};
}

// `position` is one text with both coordinates and a comma between them, such as "40.98,29.02".
// Left empty, the address counts as having no position, and the map link then carries zeros.
Json address(std::int64_t id, const char* name, const char* text, const char* position = "") {
  return Json{{"id", id},     {"companyID", 0},  {"customerID", 0},
              {"name", name}, {"address", text}, {"navigationAddress", position}};
}

// The ids 60, 3 and 7 all differ, so a test that looks for them in the table info handed to order
// entry notices when two of them are swapped.
Tables packageArea() {
  Tables t;
  t.id = 60;
  t.name = "Paket Servis";
  t.parentID = 3;
  t.productPriceTagID = 7;
  t.vendorType = VendorType::Paket;
  return t;
}

// Looks through the whole tree under `root` by object name. A null root gives null, so the lookup
// can sit inside a polling condition while the dialog is not there yet. The name and the type must
// both match, or the result is null.
template <class T>
T* child(QWidget* root, const QString& name) {
  return root ? root->findChild<T*>(name) : nullptr;
}

}  // namespace

// The tests drive the real pages through their child widgets and then look at three places: what
// the office was sent, what the page holds, and what the page popped. Pages are found by object
// names with a row index, such as "customerConfirm_1" for the second row, so renaming a widget or
// changing the order of the stored customers breaks them.
class CustomersTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // Set anew by init() for each test's office, so neither this pointer nor anything read through
  // it may be carried from one test to the next.
  CustomerRoutes* customers_ = nullptr;

  // Gives the JSON of request number `i` to `path`, counted from 0 in the order the office lists
  // them. With too few requests it gives a null Json, so wait first for something that follows the
  // request, such as the popped result or the request count.
  Json body(const QString& path, std::size_t i = 0) {
    auto list = office_->requestsTo(path);
    return i < list.size() ? list[i].json() : Json();
  }
  // Null while another page or a dialog is on top, which lets QTRY_VERIFY poll it until the search
  // appears.
  CustomerSearchState* searchOnTop() { return qobject_cast<CustomerSearchState*>(nav_->top()); }
  // A customer search in `mode` (asking for the address when
  // `openAddresses`), pushed; its answer lands in out/done.
  CustomerSearch* openSearch(CustomerMode mode, bool openAddresses, std::optional<QVariant>* out,
                             bool* done) {
    // `out` and `done` are written when the page pops, long after this method has returned, so
    // both must live in the test itself. `done` staying false is how the tests show that a page is
    // still open.
    Customers record;
    record.customerMode = mode;
    record.openAddresses = openAddresses;
    auto* page = new CustomerSearch(record);
    awaitInto(nav_->push(page), out, done);
    return page;
  }
  // Types `word` into the search and waits for `count` customers found;
  // false (saying how many came) when they did not.
  bool find(CustomerSearchState* page, const QString& word, std::size_t count) {
    // Setting the text is what starts the search, so `word` needs at least four characters. The
    // wait looks at the size of the list alone: if the list already has `count` entries, it
    // returns at once without waiting for the new answer.
    page->searchField()->setText(word);
    if (QTest::qWaitFor([&] { return page->found().size() == count; }, uitest::kWaitMs)) return true;
    qWarning() << "found" << page->found().size() << "customers for" << word << "instead of" << count;
    return false;
  }
  // The page of type P on top once it came and ran its start; null when it
  // did not come.
  template <class P>
  P* onTop() {
    // The cast is repeated on each poll, because the page on top changes while the push is under
    // way. settleRunner() then lets the page's start work finish, so that it cannot overwrite what
    // a test fills in next. Null also comes back when the runner does not settle.
    P* p = nullptr;
    if (!QTest::qWaitFor([&] { return (p = qobject_cast<P*>(nav_->top())) != nullptr; }, uitest::kWaitMs))
      return nullptr;
    return uitest::settleRunner() ? p : nullptr;
  }
  // QLineEdit::setText() does not emit textEdited, which Qt keeps for input by the user. The
  // signal is sent by hand so that the editors' reactions to typing run, such as copying the
  // address into the invoice address. Plain setText() is enough for fields that nothing follows.
  void type(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->setText(text);
    Q_EMIT f->textEdited(text);
  }

 private Q_SLOTS:
  // One runner serves all tests of the class, while the office and the navigator are made anew for
  // each test.
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  // The office, its routes and its two customers exist before the session connects, and the
  // navigator comes after that. If the QVERIFY fails, Qt Test does not run the test function.
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    customers_ = &addCustomerRoutes(*office_);
    // Both phone numbers begin with 0532, so that word finds two customers while a first name
    // finds one. Ayşe has one address with a position and one without; Mehmet has no surname and
    // no address, which covers the empty cases.
    customers_->add(customer(41, "Ayşe", "Yılmaz", "05321112233",
                             Json::array({address(501, "Ev", "Moda Cad. 12", "40.98,29.02"),
                                          address(502, "İş", "Büyükdere 100")})));
    customers_->add(customer(42, "Mehmet", "", "05329998877", Json::array()));
    QVERIFY(connectOffice());
    showNavigator(1000, 700);
    // Set for each test because one test turns this flag on. The guid shows up again in the map
    // link, and company 1 in the body of a newly saved customer.
    session().editUser()->user.isEnterAddressLastStep = false;
    session().editUser()->user.guid = "user-guid";
    session().editUser()->user.companyID = 1;
  }
  void cleanup() {
    // The navigator goes first, so its pages are destroyed while the office is still connected.
    nav_.reset();
    disconnectOffice();
  }

  void searchStartsAtFourCharactersAndShowsTheAnswer() {
    Customers record;
    // The 9 is there to be cleared: after the search the page's record must hold address 0, so no
    // address from before sticks to a newly found customer.
    record.addressID = 9;
    auto* page = new CustomerSearch(record);
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(page), &out, &done);
    QVERIFY(uitest::settleRunner());
    page->searchField()->setText(QStringLiteral("053"));
    // Three characters must send nothing. Settling the runner before counting gives a request that
    // was wrongly started the chance to show up.
    QVERIFY(uitest::settleRunner());
    QCOMPARE(office_->requestsTo("/api/Customer/search").size(), 0u);
    page->searchField()->setText(QStringLiteral("0532"));
    QTRY_COMPARE(page->found().size(), 2u);
    const Json b = body("/api/Customer/search");
    // The body is compared as text, which fixes the keys, their order and their types all at once.
    // An additional key fails here too.
    QCOMPARE(QString::fromStdString(b.dump()),
             QStringLiteral(R"({"word":"0532","isAddresses":true,"customerId":0})"));
    QCOMPARE(page->record().addressID, 0);
    QVERIFY(child<QLabel>(page, "customerName_1") != nullptr);
    // The label joins name, blank and surname. Mehmet's surname is empty, so the blank stays at
    // the end, and the popped name further down has it as well.
    QCOMPARE(child<QLabel>(page, "customerName_1")->text(), QStringLiteral("Mehmet "));

    // The button searches at any length; a failed answer keeps the list and
    // says why; an answer that finds nobody empties it, so no customer of the
    // earlier search can be picked by mistake.
    page->searchField()->setText(QStringLiteral("zz"));  // too short to search by itself
    // A scripted answer serves one request. The next click on the same button reaches the ordinary
    // route again, which finds nobody for "zz".
    office_->script("/api/Customer/search",
                    FakeBackOffice::invalid(QStringLiteral("Sunucuya ulaşılamadı"), 200));
    child<QToolButton>(page, "customerSearchButton")->click();
    // The list has two entries before and after the refusal, so its size cannot tell when the
    // answer came. The counter can: it goes from 1 to 2 because refused answers are counted as
    // well.
    QTRY_COMPARE(page->answeredSearches(), 2u);
    QCOMPARE(page->found().size(), 2u);
    QVERIFY(child<QWidget>(page, "customerConfirm_1") != nullptr);
    QCOMPARE(page->searchError(), QStringLiteral("Sunucuya ulaşılamadı"));
    child<QToolButton>(page, "customerSearchButton")->click();
    QTRY_COMPARE(page->answeredSearches(), 3u);
    // Index 2 is the third request: 0 was "0532", 1 the refused "zz", 2 the repeated "zz". The
    // three characters "053" sent none.
    QCOMPARE(body("/api/Customer/search", 2).value("word", std::string()), std::string("zz"));
    QVERIFY(page->found().empty());
    // Polled, because the row widgets may go later than the entries of the list behind them.
    QTRY_VERIFY(child<QWidget>(page, "customerConfirm_0") == nullptr);
    QVERIFY(page->searchError().isEmpty());

    // Confirm without the address question pops the customer, name + blank.
    page->searchField()->setText(QStringLiteral("Mehmet"));
    QTRY_COMPARE(page->found().size(), 1u);
    child<QPushButton>(page, "customerConfirm_0")->click();
    QTRY_VERIFY(done);
    const Customers popped = out->value<Customers>();
    QCOMPARE(popped.id, 42);
    QCOMPARE(QString::fromStdString(popped.name), QStringLiteral("Mehmet "));
  }

  void onlyTheLatestSearchAnswerIsShown() {
    auto* page = new CustomerSearch(Customers{});
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(page), &out, &done);
    // The first search's answer (both customers) comes late, whichever
    // request reaches the office first.
    const Json both = Json::array({customers_->customers[0], customers_->customers[1]});
    const Json mehmet = Json::array({customers_->customers[1]});
    // The handler picks the answer by the word in the request and not by a count of calls, since
    // the two requests may reach the office in either order. Only "0532" is held back, by 300 ms,
    // so its answer arrives after the one for "Mehmet".
    office_->replaceRoute("POST", "/api/Customer/search",
                          [both, mehmet](const FakeRequest& r, const FakeSession*) {
                            const bool first = r.json().value("word", std::string()) == "0532";
                            FakeReply reply = FakeBackOffice::ok(first ? both : mehmet);
                            if (first) reply.delay = std::chrono::milliseconds(300);
                            return reply;
                          });
    // Both texts are set without returning to the event loop in between, and both still send a
    // request. The second search does not replace the first on the way out; the page has to sort
    // out the answers instead.
    page->searchField()->setText(QStringLiteral("0532"));
    page->searchField()->setText(QStringLiteral("Mehmet"));
    QTRY_COMPARE(office_->requestsTo("/api/Customer/search").size(), 2u);
    QTRY_COMPARE(page->answeredSearches(), 2u);  // the late answer too has arrived
    // Checked after both answers are in, as one entry could otherwise just mean that the late
    // answer was still to come. Had that one been shown, there would be two customers here.
    QCOMPARE(page->found().size(), 1u);
    QCOMPARE(page->found()[0].id, 42);
  }

  void pageOpenedWithAnIdSearchesAtOnce() {
    Customers record;
    // An id in the record stands in for typing: the page sends an empty word with customerId 41,
    // and the four character limit does not hold it back.
    record.id = 41;
    auto* page = new CustomerSearch(record);
    nav_->push(page);
    QTRY_COMPARE(page->found().size(), 1u);
    QCOMPARE(QString::fromStdString(body("/api/Customer/search").dump()),
             QStringLiteral(R"({"word":"","isAddresses":true,"customerId":41})"));
  }

  void packageStartHandsOrderEntryTheCustomerAddressAndArea() {
    RecordingOrderEntryRoutes orderEntry;
    RecordingCashierRoutes cashierRoutes;
    // Order entry is replaced by a function that keeps the table info it was given and returns at
    // once. The test reads from `seen` what the whole start has gathered: the customer, the
    // address and the area.
    std::optional<TableInfo> seen;
    orderEntry.openOrderEntryFn = [&](QWidget*, const TableInfo& info, OrdersItem,
                                      std::vector<OrdersItem>) -> QCoro::Task<int> {
      seen = info;
      co_return 1;
    };
    bool cashier = false;
    cashierRoutes.openCashierFn = [&](QWidget*, TableInfo) -> QCoro::Task<std::optional<bool>> {
      cashier = true;
      co_return std::nullopt;
    };
    bool finished = false;
    // The captures of a lambda coroutine live in the lambda object and not in the coroutine's
    // frame. `run` therefore has a name and stays in scope until `finished` is true; a temporary
    // lambda would leave the coroutine with dangling captures.
    auto run = [&]() -> QCoro::Task<> {
      QCoro::Task<> start = wing::DeliveryRoutes::current().startPackageOrder(nav_->top(), packageArea(), {});
      co_await std::move(start);
      finished = true;
    };
    ui::spawn(nav_.get(), run(), "test.start");
    QTRY_VERIFY(nav_->top()->objectName() == QLatin1String("packageKindDialog"));
    child<QPushButton>(nav_->top(), "kindPaket")->click();
    QTRY_VERIFY(searchOnTop() != nullptr);
    CustomerSearchState* search = searchOnTop();
    // A package needs an address, so the search is opened with the address question on. The
    // take-away test expects the same flag to be off.
    QVERIFY(search->record().openAddresses);
    search->searchField()->setText(QStringLiteral("Ayşe"));
    QTRY_COMPARE(search->found().size(), 1u);
    child<QPushButton>(search, "customerConfirm_0")->click();
    QTRY_VERIFY(search->addressDialog() != nullptr);
    QCOMPARE(search->addressDialog()->rowCount(), 2);
    // Row 1 is the second address, 502. Picking it rather than the first shows that the chosen row
    // counts and not merely the start of the list.
    child<QPushButton>(search->addressDialog(), "addressConfirm_1")->click();
    QTRY_VERIFY(finished);
    QVERIFY(seen.has_value());
    QCOMPARE(seen->customerID, 41);
    QCOMPARE(seen->addressID, 502);
    QCOMPARE(QString::fromStdString(seen->address), QStringLiteral("Büyükdere 100"));
    // The customer's full name travels as the table name, while the table id, parent id and price
    // tag still come from the area.
    QCOMPARE(QString::fromStdString(seen->tableName), QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(seen->tableId, 60);
    QCOMPARE(seen->tableParentId, 3);
    QCOMPARE(seen->priceTagID, 7);
    // Compared as a number, so a renumbered enum fails here: 4 for a package, and 2 in the
    // take-away test.
    QCOMPARE(static_cast<int>(seen->vendorType), 4);
    QCOMPARE(seen->checksId, 0);
    QVERIFY(!cashier);  // a sent package order opens no cashier
  }

  void takeAwayReturnsACheckIdAndTheCashierOpens() {
    RecordingOrderEntryRoutes orderEntry;
    RecordingCashierRoutes cashierRoutes;
    std::optional<TableInfo> seen;
    orderEntry.openOrderEntryFn = [&](QWidget*, const TableInfo& info, OrdersItem,
                                      std::vector<OrdersItem>) -> QCoro::Task<int> {
      seen = info;
      // The returned number is the id of the check. The cashier must get the very same 345 in its
      // table info, and the value is odd enough not to match by chance.
      co_return 345;
    };
    std::optional<TableInfo> paid;
    cashierRoutes.openCashierFn = [&](QWidget*, TableInfo info) -> QCoro::Task<std::optional<bool>> {
      paid = info;
      co_return true;
    };
    Tables area = packageArea();
    area.vendorType = VendorType::GelAL;
    bool finished = false;
    auto run = [&]() -> QCoro::Task<> {
      QCoro::Task<> start = wing::DeliveryRoutes::current().startPackageOrder(nav_->top(), area, {});
      co_await std::move(start);
      finished = true;
    };
    ui::spawn(nav_.get(), run(), "test.start");
    QTRY_VERIFY(nav_->top()->objectName() == QLatin1String("packageKindDialog"));
    child<QPushButton>(nav_->top(), "kindGelAl")->click();
    QTRY_VERIFY(searchOnTop() != nullptr);
    // Without the address question, confirming the customer ends the search directly, and order
    // entry gets address id 0 and an empty address text.
    QVERIFY(!searchOnTop()->record().openAddresses);
    searchOnTop()->searchField()->setText(QStringLiteral("Ayşe"));
    QTRY_COMPARE(searchOnTop()->found().size(), 1u);
    child<QPushButton>(searchOnTop(), "customerConfirm_0")->click();
    QTRY_VERIFY(finished);
    QCOMPARE(seen->addressID, 0);
    QVERIFY(seen->address.empty());
    QCOMPARE(static_cast<int>(seen->vendorType), 2);
    // `paid` is filled by the cashier function alone, so a value here proves that the cashier was
    // opened. The package test proves the opposite with its `cashier` flag.
    QVERIFY(paid.has_value());
    QCOMPARE(paid->checksId, 345);
    QCOMPARE(static_cast<int>(paid->vendorType), 2);
  }

  void placeholderCustomerWhenTheAddressComesLast() {
    session().editUser()->user.isEnterAddressLastStep = true;
    RecordingOrderEntryRoutes orderEntry;
    std::optional<TableInfo> seen;
    orderEntry.openOrderEntryFn = [&](QWidget*, const TableInfo& info, OrdersItem,
                                      std::vector<OrdersItem>) -> QCoro::Task<int> {
      seen = info;
      co_return 0;
    };
    // Calls the step behind the kind dialog directly. `start` is a local that the coroutine refers
    // to, so it has to live until `finished` is set.
    PackageOrderStart start(nav_->top(), packageArea(), {});
    bool finished = false;
    auto run = [&]() -> QCoro::Task<> {
      co_await start._openCustomerSelect(4);
      finished = true;
    };
    ui::spawn(nav_.get(), run(), "test.start");
    QTRY_VERIFY(finished);
    // With the address left for the last step, no search page opens and no search is sent. Order
    // entry gets customer 0 with placeholder texts for the name and address, but the real area.
    QCOMPARE(seen->customerID, 0);
    QCOMPARE(QString::fromStdString(seen->tableName), QStringLiteral("Müşteri Seçilmedi"));
    QCOMPARE(QString::fromStdString(seen->address), QStringLiteral("Adresi Seçimi Yapılmadı"));
    QCOMPARE(seen->tableId, 60);
    QCOMPARE(office_->requestsTo("/api/Customer/search").size(), 0u);
  }

  void newCustomerInSelectModePostsAFreshGuidAddress() {
    std::optional<QVariant> out;
    bool done = false;
    CustomerSearch* page = openSearch(CustomerMode::Select, true, &out, &done);
    QVERIFY(uitest::settleRunner());
    page->searchField()->setText(QStringLiteral("Zeynep"));
    child<QToolButton>(page, "customerAdd")->click();
    auto* editor = onTop<EditCustomerState>();
    QVERIFY(editor);
    // The searched word is carried over as the name. The field shows name, blank and surname,
    // hence the blank at the end; the saved body further down has "Zeynep" without it.
    QCOMPARE(child<QLineEdit>(editor, "customerFullName")->text(), QStringLiteral("Zeynep "));
    // The kind button gives the address its name: the saved address carries the localized text of
    // "is_adresi", with nothing typed for it.
    child<QPushButton>(editor, "kind_is_adresi")->click();
    type(child<QLineEdit>(editor, "customerAddress"), QStringLiteral("Çiçek Sk. 3"));
    QCOMPARE(child<QLineEdit>(editor, "customerInvoiceAddress")->text(), QStringLiteral("Çiçek Sk. 3"));
    child<QAbstractButton>(editor, "customerSave")->click();
    // Saving a new customer in Select mode closes the editor and the search together. The address
    // dialog is not asked for although openAddresses is set, because the customer pops with the
    // address just entered.
    QTRY_VERIFY(done);
    const Json b = body("/api/Customer/updatecustomer");
    QCOMPARE(b["id"].get<int>(), 0);
    QCOMPARE(QString::fromStdString(b["name"].get<std::string>()), QStringLiteral("Zeynep"));
    // The company is not entered anywhere in the editor; 1 is the company of the user set in
    // init().
    QCOMPARE(b["companyID"].get<int>(), 1);
    QCOMPARE(b["customerAddress"].size(), 1u);
    const Json a = b["customerAddress"][0];
    QCOMPARE(QString::fromStdString(a["name"].get<std::string>()), AppLocalizations::of("is_adresi"));
    QVERIFY(kGuid.match(QString::fromStdString(a["guid"].get<std::string>())).hasMatch());
    // The popped customer carries its new address for the order.
    const Customers popped = out->value<Customers>();
    QVERIFY(popped.id > 0);
    QVERIFY(popped.addressID > 0);
    QCOMPARE(QString::fromStdString(popped.selectedAddressText), QStringLiteral("Çiçek Sk. 3"));
    // Every new address gets its own key.
    QVERIFY(customers::newAddressGuid() != a["guid"].get<std::string>());
  }

  // A phone number searched for and not found goes into the new customer's
  // gsm, not into its name; a name goes into the name.
  void newCustomerTakesASearchedPhoneAsItsGsm() {
    std::optional<QVariant> out;
    bool done = false;
    CustomerSearch* page = openSearch(CustomerMode::Select, false, &out, &done);
    QVERIFY(uitest::settleRunner());
    page->searchField()->setText(QStringLiteral("0555 444 33 22"));
    QTRY_COMPARE(page->answeredSearches(), 1u);
    QVERIFY(page->found().empty());
    child<QToolButton>(page, "customerAdd")->click();
    auto* editor = onTop<EditCustomerState>();
    QVERIFY(editor);
    QCOMPARE(child<QLineEdit>(editor, "customerGsm")->text(), QStringLiteral("0555 444 33 22"));
    // Trimmed before comparing, because the field for two empty name parts still holds the blank
    // between them.
    QCOMPARE(child<QLineEdit>(editor, "customerFullName")->text().trimmed(), QString());

    // Each row gives the searched text and the gsm and name expected from it. Outer blanks are
    // dropped and inner ones kept, so " +90 (532) 111-22-33 " becomes the gsm without its ends.
    // Letters make "Ayşe 0532" a name, and "---" is a name too, as it has no digit.
    const struct {
      const char* text;
      const char* gsm;
      const char* name;
    } cases[] = {{"0532", "0532", ""},
                 {" +90 (532) 111-22-33 ", "+90 (532) 111-22-33", ""},
                 {"Ayşe 0532", "", "Ayşe 0532"},
                 {"Zeynep", "", "Zeynep"},
                 {"---", "", "---"},
                 {"", "", ""}};
    for (const auto& c : cases) {
      const Customers fresh = customers::newCustomerFromSearch(c.text, CustomerMode::Edit);
      QCOMPARE(QString::fromStdString(fresh.gsm), QString::fromUtf8(c.gsm));
      QCOMPARE(QString::fromStdString(fresh.name), QString::fromUtf8(c.name));
      QCOMPARE(fresh.customerMode, CustomerMode::Edit);
      QCOMPARE(fresh.id, 0);
    }
  }

  void refusedSaveKeepsTheEditorOpenAndTheRecordUnchanged() {
    // Filled by hand without addresses, unlike a record that comes from a search. This is what
    // makes the editor fetch them before it saves.
    Customers c;
    c.id = 41;
    c.name = "Ayşe";
    c.surname = "Yılmaz";
    c.customerMode = CustomerMode::Edit;
    auto* editor = new EditCustomer(c);
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(editor), &out, &done);
    QVERIFY(uitest::settleRunner());
    // A tax number without a tax office sends nothing.
    child<QLineEdit>(editor, "customerTaxNumber")->setText(QStringLiteral("123"));
    child<QAbstractButton>(editor, "customerSave")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) != nullptr);
    // closeMessage() gives the text and also closes the message, which has to be gone before the
    // editor can be used again.
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Lütfen vergi dairesi alanını doldurunuz"));
    QCOMPARE(office_->requestsTo("/api/Customer/updatecustomer").size(), 0u);

    child<QLineEdit>(editor, "customerTaxOffice")->setText(QStringLiteral("Kadıköy"));
    child<QLineEdit>(editor, "customerFullName")->setText(QStringLiteral("Ayşe Kaya"));
    office_->script("/api/Customer/updatecustomer",
                    FakeBackOffice::invalid(QStringLiteral("Gsm kayıtlı"), 200));
    child<QAbstractButton>(editor, "customerSave")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) != nullptr);
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Gsm kayıtlı"));
    QVERIFY(!done);
    // The field already says "Ayşe Kaya", but the editor's record keeps "Ayşe" until the office
    // accepts. The office's own customer is looked at as well, and it has not changed either.
    QCOMPARE(QString::fromStdString(editor->record().name), QStringLiteral("Ayşe"));
    QCOMPARE(QString::fromStdString(customers_->nameOf(41)), QStringLiteral("Ayşe Yılmaz"));
    // The record came without its addresses: they are fetched and sent, so
    // the edit does not empty them.
    QCOMPARE(office_->requestsTo("/api/customeraddress/get_by_customer_id").size(), 1u);
    const Json sent = body("/api/Customer/updatecustomer")["customerAddress"];
    QCOMPARE(sent.size(), 2u);
    QCOMPARE(sent[0].value("id", 0), 501);
    QCOMPARE(sent[1].value("id", 0), 502);
    // The back arrow pops a copy with id 0.
    child<QToolButton>(editor, "editCustomerBarBack")->click();
    // `done` was still false after the refusal, so it is the back arrow that ends the page.
    // Callers recognise a cancelled edit by the id 0.
    QTRY_VERIFY(done);
    QCOMPARE(out->value<Customers>().id, 0);
  }

  // An edit sends the customer's own platform, platform id, branch, kind and
  // addresses: a customer that came from a platform stays that platform's,
  // and its addresses stay.
  void editKeepsPlatformDataAndAddresses() {
    Json platform = customer(43, "Zeynep", "Ak", "05441234567",
                             Json::array({address(503, "Ev", "Bağdat Cad. 5", "40.96,29.07")}));
    // None of these keys has a field that the test touches. They are given values so that a save
    // built from the visible fields alone would lose them and fail the comparison below.
    platform["vendorID"] = 2;
    platform["vendorCustomerID"] = "YS-778";
    platform["branchID"] = 8;
    platform["companyID"] = 1;
    platform["customerTypeID"] = 2;
    platform["status"] = 1;
    platform["isCooperate"] = 1;
    // The comparison uses what add() returns and not `platform`, since addressID is among the
    // compared keys and is not set above.
    const Json stored = customers_->add(platform);
    std::optional<QVariant> out;
    bool done = false;
    CustomerSearch* page = openSearch(CustomerMode::Edit, false, &out, &done);
    QVERIFY(find(page, QStringLiteral("Zeynep"), 1));
    child<QPushButton>(page, "customerEdit_0")->click();
    auto* editor = onTop<EditCustomerState>();
    QVERIFY(editor);
    child<QLineEdit>(editor, "customerFullName")->setText(QStringLiteral("Zeynep Akın"));
    child<QAbstractButton>(editor, "customerSave")->click();
    QTRY_COMPARE(office_->requestsTo("/api/Customer/updatecustomer").size(), 1u);
    const Json b = body("/api/Customer/updatecustomer");
    QCOMPARE(b.value("id", 0), 43);
    QCOMPARE(b.value("name", std::string()), std::string("Zeynep Akın"));
    // at() throws when a key is absent, so a key that was not sent cannot pass as an empty one.
    // The key is given as the message to tell which one differed.
    for (const char* key : {"vendorID", "vendorCustomerID", "branchID", "companyID", "customerTypeID",
                            "status", "isCooperate", "addressID"})
      QVERIFY2(b.at(key) == stored.at(key), key);
    QCOMPARE(b["customerAddress"].size(), 1u);
    for (const char* key : {"id", "name", "address", "navigationAddress"})
      QVERIFY2(b["customerAddress"][0].at(key) == stored["customerAddress"][0].at(key), key);
    // Nothing fetched: the search gave the addresses.
    QCOMPARE(office_->requestsTo("/api/customeraddress/get_by_customer_id").size(), 0u);
    // The back office still holds the address after the edit.
    QTRY_COMPARE(office_->requestsTo("/api/Customer/search").size(), 2u);
    QCOMPARE(customers_->byId(43)->at("customerAddress").size(), 1u);
    QCOMPARE(QString::fromStdString(customers_->addressText(503)), QStringLiteral("Bağdat Cad. 5"));
  }

  void addressDialogNewEditDeleteAndLocation() {
    // Takes the links the page would open in a browser. `lastUrl` gives an empty text as long as
    // there are none, so a missing link fails the comparison.
    RecordingBrowser browser;
    auto lastUrl = [&browser] {
      return browser.urls.empty() ? QString() : QString::fromStdString(browser.urls.back());
    };
    std::optional<QVariant> out;
    bool done = false;
    CustomerSearch* page = openSearch(CustomerMode::Edit, true, &out, &done);
    QVERIFY(find(page, QStringLiteral("Ayşe"), 1));
    child<QPushButton>(page, "customerConfirm_0")->click();
    QTRY_VERIFY(page->addressDialog() != nullptr);

    // Location of an address without a position: both "lat" values 0.
    child<QPushButton>(page->addressDialog(), "addressPin_1")->click();
    QVERIFY(lastUrl().endsWith(QStringLiteral("&customer_id=41&address_id=502&lat=0&lat=0")));
    QVERIFY(lastUrl().contains(
        QStringLiteral("/CustomerMapUpdate?u=user-guid&customer_name=Ay%C5%9Fe%20Y%C4%B1lmaz")));
    // The stored "40.98,29.02" is split at the comma into the two values, in the same order. Both
    // go out under the key "lat", and the test holds the link to that form.
    child<QPushButton>(page->addressDialog(), "addressPin_0")->click();
    QVERIFY(lastUrl().endsWith(QStringLiteral("&lat=40.98&lat=29.02")));

    // Delete the first address: asked, deleted, the dialog comes back shorter.
    child<QPushButton>(page->addressDialog(), "addressDelete_0")->click();
    QTRY_VERIFY(child<QPushButton>(uitest::topDialog(nav_.get()), "dialogYes") != nullptr);
    child<QPushButton>(uitest::topDialog(nav_.get()), "dialogYes")->click();
    // The question and the message are both dialogs on top, so the text is part of the condition;
    // otherwise the wait could end on the question that was just answered.
    QTRY_VERIFY(uitest::topDialog(nav_.get()) != nullptr &&
                uitest::labelText(nav_->top(), "dialogText") == QStringLiteral("Silindi"));
    QCOMPARE(office_->requestsTo("/api/customeraddress/delete").size(), 1u);
    uitest::closeMessage(nav_.get());
    // addressDialog() is asked for again on each use and never kept in a variable, since the
    // dialog goes away and comes back around a delete. The null check comes first because there is
    // a time without one.
    QTRY_VERIFY(page->addressDialog() != nullptr && page->addressDialog()->rowCount() == 1);

    // A new address: saved through its own path, popped with only that address.
    child<QPushButton>(page->addressDialog(), "addressNew")->click();
    QTRY_VERIFY(qobject_cast<NewCustomerAddress*>(nav_->top()) != nullptr);
    auto* fresh = qobject_cast<NewCustomerAddress*>(nav_->top());
    child<QLineEdit>(fresh, "addressName")->setText(QStringLiteral("Yazlık"));
    child<QPlainTextEdit>(fresh, "addressText")->setPlainText(QStringLiteral("Sahil Yolu 5"));
    child<QAbstractButton>(fresh, "addressSave")->click();
    QTRY_VERIFY(done);
    const Json a = body("/api/CustomerAddress/newcustomeraddress");
    QCOMPARE(a["customerID"].get<int>(), 41);
    QCOMPARE(a["id"].get<int>(), 0);
    QVERIFY(kGuid.match(QString::fromStdString(a["guid"].get<std::string>())).hasMatch());
    const Customers popped = out->value<Customers>();
    QCOMPARE(popped.customerAddress.size(), 1u);
    QCOMPARE(popped.addressID, popped.customerAddress[0].id);
    QCOMPARE(static_cast<int>(popped.vendorType), 1);
    // The office had two addresses; one was deleted and one added, which makes two again. The
    // popped customer has only the new one, so its list is not the full list of the office.
    QCOMPARE((*customers_->byId(41))["customerAddress"].size(), 2u);
  }

  void editAddressWorksOnACopyAndRefusalsKeepThePage() {
    CustomerAddress a;
    a.id = 501;
    a.customerID = 41;
    a.name = "Ev";
    a.address = "Moda Cad. 12";
    auto* editor = new EditAddress(a);
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(editor), &out, &done);
    QVERIFY(uitest::settleRunner());
    child<QLineEdit>(editor, "addressText")->setText(QStringLiteral("Moda Cad. 14"));
    office_->script("/api/CustomerAddress/updatecustomeraddress",
                    FakeBackOffice::invalid(QStringLiteral("Adres kilitli"), 200));
    child<QAbstractButton>(editor, "addressSave")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) != nullptr);
    // The message is stripped to plain text and only searched for the reason, so the wording and
    // markup around it may change.
    QVERIFY(uitest::plainOf(uitest::closeMessage(nav_.get())).contains(QStringLiteral("Adres kilitli")));
    QVERIFY(!done);
    // The page still holds the old address text although the field has the new one. The second
    // save sends the field again without any more typing and gets the ordinary answer, as the
    // scripted refusal is used up.
    QCOMPARE(QString::fromStdString(editor->address().address), QStringLiteral("Moda Cad. 12"));
    child<QAbstractButton>(editor, "addressSave")->click();
    QTRY_VERIFY(done);
    const CustomerAddress saved = out->value<CustomerAddress>();
    QCOMPARE(saved.id, 501);
    QCOMPARE(QString::fromStdString(saved.address), QStringLiteral("Moda Cad. 14"));
  }

  void selectModeSaveAfterARefusalSendsOneAddress() {
    Customers c;
    // A record with id -1 stands for a customer that does not exist yet. The body must carry 0
    // instead, which is checked on the first request.
    c.id = -1;
    c.gsm = "05550001122";
    c.customerMode = CustomerMode::Select;
    auto* editor = new EditCustomer(c);
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(editor), &out, &done);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(child<QLineEdit>(editor, "customerFullName")->text(), QStringLiteral(" "));
    // "diger" asks for the address's own name.
    child<QPushButton>(editor, "kind_diger")->click();
    // isVisibleTo() asks whether the field would show if the editor did, so the result does not
    // depend on the state of the window.
    QVERIFY(child<QLineEdit>(editor, "customerAddressName")->isVisibleTo(editor));
    type(child<QLineEdit>(editor, "customerAddressName"), QStringLiteral("Yazlık"));
    type(child<QLineEdit>(editor, "customerAddress"), QStringLiteral("Sahil Yolu 5"));
    // Typing the full name fills the title as well, which is why type() is used here and not
    // setText().
    type(child<QLineEdit>(editor, "customerFullName"), QStringLiteral("Can Öz"));
    QCOMPARE(child<QLineEdit>(editor, "customerTitle")->text(), QStringLiteral("Can Öz"));
    office_->script("/api/Customer/updatecustomer",
                    FakeBackOffice::invalid(QStringLiteral("Gsm kayıtlı"), 200));
    child<QAbstractButton>(editor, "customerSave")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) != nullptr);
    uitest::closeMessage(nav_.get());
    // Nothing is entered between the two saves. The first one has already put the new address into
    // a body, and the second must build it afresh: appending to the earlier list would send two.
    child<QAbstractButton>(editor, "customerSave")->click();
    QTRY_VERIFY(done);
    const Json first = body("/api/Customer/updatecustomer", 0);
    const Json second = body("/api/Customer/updatecustomer", 1);
    QCOMPARE(first["id"].get<int>(), 0);
    QCOMPARE(second["customerAddress"].size(), 1u);
    QCOMPARE(QString::fromStdString(second["customerAddress"][0]["name"].get<std::string>()),
             QStringLiteral("Yazlık"));
    QCOMPARE(QString::fromStdString(second["name"].get<std::string>()), QStringLiteral("Can Öz"));
    QVERIFY(out->value<Customers>().id > 0);
  }

  void editModeEditSearchesAgainAndSelectModeEditAsksTheAddress() {
    {
      std::optional<QVariant> out;
      bool done = false;
      CustomerSearch* page = openSearch(CustomerMode::Edit, false, &out, &done);
      QVERIFY(find(page, QStringLiteral("Ayşe"), 1));
      child<QPushButton>(page, "customerEdit_0")->click();
      auto* editor = onTop<EditCustomerState>();
      QVERIFY(editor);
      QVERIFY(child<QLineEdit>(editor, "customerPhone") != nullptr);
      child<QAbstractButton>(editor, "customerSave")->click();
      // One search came from find() and the second from the save. The page stays open and on top,
      // since Edit mode is for going on with the list and not for choosing a customer.
      QTRY_COMPARE(office_->requestsTo("/api/Customer/search").size(), 2u);
      QVERIFY(!done);
      QCOMPARE(nav_->top(), page);
      // The saved customer keeps its addresses and shows as saved.
      QTRY_COMPARE(QString::fromStdString(page->found()[0].name), QStringLiteral("Ayşe Yılmaz"));
      QCOMPARE(page->found()[0].customerAddress.size(), 2u);
      // Popped without a value, which ends the wait of the first page. The block keeps its `out`
      // and `done` apart from those of the second page.
      nav_->pop();
      QTRY_VERIFY(done);
    }
    std::optional<QVariant> out;
    bool done = false;
    CustomerSearch* page = openSearch(CustomerMode::Select, true, &out, &done);
    QVERIFY(find(page, QStringLiteral("Mehmet"), 1));
    child<QPushButton>(page, "customerEdit_0")->click();
    QVERIFY(onTop<EditCustomerState>());
    child<QAbstractButton>(nav_->top(), "customerSave")->click();
    // In Select mode a save leads on to the address question for that customer. Mehmet has no
    // addresses, so the dialog opens with no rows; it is not skipped.
    QTRY_VERIFY(page->addressDialog() != nullptr);
    QCOMPARE(page->addressDialog()->rowCount(), 0);
    nav_->pop();  // the dialog
    QTRY_VERIFY(page->addressDialog() == nullptr);
    // The back arrow pops an empty record.
    child<QToolButton>(page, "customerSearchBarBack")->click();
    QTRY_VERIFY(done);
    QCOMPARE(out->value<Customers>().id, 0);
  }

  // The order's customer search (Select mode): two edits of one customer
  // from one search. The second starts from what the first saved; it wiped
  // the first edit (an e-mail) when the list kept the record of the search.
  void aCustomerEditedTwiceFromOneSearchKeepsBothEdits() {
    std::optional<QVariant> out;
    bool done = false;
    CustomerSearch* page = openSearch(CustomerMode::Select, true, &out, &done);
    QVERIFY(find(page, QStringLiteral("Mehmet"), 1));
    const std::int64_t id = page->found()[0].id;
    // Does one round of edit, save and closing the address dialog, and ends on the search page
    // with the list as it was left. A failing check inside returns from the lambda only: the test
    // is marked as failed, but the lines after the call still run.
    auto edit = [&](const char* field, const QString& text) {
      child<QPushButton>(page, "customerEdit_0")->click();
      auto* editor = onTop<EditCustomerState>();
      QVERIFY(editor);
      child<QLineEdit>(editor, field)->setText(text);
      child<QAbstractButton>(editor, "customerSave")->click();
      QTRY_VERIFY(page->addressDialog() != nullptr);  // Select mode: the addresses are asked next
      nav_->pop();
      QTRY_VERIFY(page->addressDialog() == nullptr);
      QCOMPARE(nav_->top(), page);
    };
    edit("customerEmail", QStringLiteral("mehmet@example.com"));
    // Checked before the second edit, as the row is what the next editor starts from. No new
    // search is made in between.
    QCOMPARE(QString::fromStdString(page->found()[0].email), QStringLiteral("mehmet@example.com"));
    edit("customerCity", QStringLiteral("İstanbul"));
    const auto saves = office_->requestsTo("/api/Customer/updatecustomer");
    QCOMPARE(saves.size(), 2u);
    const Json second = saves[1].json();
    // The second body has to contain both the e-mail of the first edit and the new city, because a
    // save sends the whole customer and not just the changed field.
    QCOMPARE(second.value("email", std::string()), std::string("mehmet@example.com"));
    QCOMPARE(second.value("invoiceCity", std::string()), std::string("İstanbul"));
    QCOMPARE(customers_->byId(id)->value("email", std::string()), std::string("mehmet@example.com"));
    QVERIFY(!done);
  }

  void customerAddressPopUpConfirmsOneAndEditsInPlace() {
    Customers c;
    c.id = 41;
    c.name = "Ayşe";
    c.surname = "Yılmaz";
    // Makes the addresses 501, 502 and 503, named A0 to A2. Their texts differ from those in the
    // office, so a label shows whether it comes from this record or from a saved edit.
    for (int i = 0; i < 3; ++i) {
      CustomerAddress a;
      a.id = 501 + i;
      a.customerID = 41;
      a.name = "A" + std::to_string(i);
      a.address = "Adres " + std::to_string(i);
      c.customerAddress.push_back(a);
    }
    // 503 is unknown to the office: only 501 and 502 are stored.
    auto* popup = new PopUp_CustomerAddress(0, c);
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(popup), &out, &done);
    child<QPushButton>(popup, "customerAddressEdit_0")->click();
    QVERIFY(onTop<EditAddress>());
    child<QLineEdit>(nav_->top(), "addressText")->setText(QStringLiteral("Moda Cad. 20"));
    child<QAbstractButton>(nav_->top(), "addressSave")->click();
    QTRY_COMPARE(nav_->top(), popup);
    // Only the row's text changes after the edit; the same popup is on top again and has not
    // popped. Confirming a row is what ends it, with that single address left in the customer.
    QTRY_COMPARE(uitest::labelText(popup, "customerAddressText_0"), QStringLiteral("Moda Cad. 20"));
    QVERIFY(!done);
    child<QPushButton>(popup, "customerAddressConfirm_1")->click();
    QTRY_VERIFY(done);
    const Customers chosen = out->value<Customers>();
    QCOMPARE(chosen.customerAddress.size(), 1u);
    QCOMPARE(chosen.customerAddress[0].id, 502);
    QCOMPARE(chosen.id, 41);
  }

  void chooseAddressLoadsAndAddsABlankAddress() {
    // An empty list is passed in, so the picker loads the addresses of customer 42 itself. There
    // are none, which leaves adding one as the way on.
    auto* picker = new ChooseAddress(42, 0, "Mehmet", {});
    std::optional<QVariant> out;
    bool done = false;
    awaitInto(nav_->push(picker), &out, &done);
    QTRY_COMPARE(office_->requestsTo("/api/customeraddress/get_by_customer_id").size(), 1u);
    QVERIFY(picker->addresses().empty());
    child<QToolButton>(picker, "chooseAddressAdd")->click();
    auto* editor = onTop<EditAddress>();
    QVERIFY(editor);
    child<QLineEdit>(editor, "addressText")->setText(QStringLiteral("Yeni Sk. 1"));
    child<QAbstractButton>(editor, "addressSave")->click();
    QTRY_VERIFY(done);
    const Json b = body("/api/CustomerAddress/updatecustomeraddress");
    // The new address goes out with id 0 through the update path, not through the path for new
    // addresses that the address dialog uses. The customer id must be filled in, as nothing else
    // in the body ties the address to Mehmet. The popped address carries the id given by the
    // office.
    QCOMPARE(b["id"].get<int>(), 0);
    QCOMPARE(b["customerID"].get<int>(), 42);
    const CustomerAddress saved = out->value<CustomerAddress>();
    QVERIFY(saved.id > 0);
    QCOMPARE(QString::fromStdString(saved.address), QStringLiteral("Yeni Sk. 1"));
  }
};

// Makes the main function that runs the private slots as tests. The moc output is included after
// it because the class with Q_OBJECT is defined in this source file and has to be known first.
QTEST_MAIN(CustomersTest)
#include "customers_test.moc"
