// The order-entry send chain and app-bar actions against the fake back office,
// with a recording stand-in for the screen's dialogs and pages.
#include <gtest/gtest.h>

#include <deque>

#include "Data/NewOrder.h"
#include "FakeServerFixture.h"
#include "Models/NewOrderMenu.h"
#include "OrderBuilders.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "routes_entry.h"
#include "routes_orders.h"

using kestrun::test::pumpUntil;
using kestrun::test::run;
using kestrun::test::start;
using Json = rec::Json;

namespace {

// Runs an action that answers nothing to its end.
QCoro::Task<bool> done(QCoro::Task<void> t) {
  // The task is taken by value and so lives in this coroutine's frame until it has finished. The
  // bool gives run() a result to hand back.
  co_await std::move(t);
  co_return true;
}
// Returns only when the action has ended, so the lines after a call can check its effects
// directly.
void act(QCoro::Task<void> t) {
  EXPECT_TRUE(run(done(std::move(t))));
}

// The screen as the chain sees it: answers are set by the test, every call is
// recorded. Texts are "<key>" so that the test sees which key was used.
// (`co_return member;` would move the member away: answers are copied first.)
class FakeUi : public NewOrderUi {
 public:
  // Set to false while a send is under way to play a screen that was closed.
  bool isAlive = true;
  int redraws = 0;
  std::vector<std::pair<std::string, NoticeIcon>> messages;
  std::vector<std::string> questions;
  std::deque<bool> answers;  // yes/no answers in turn; "evet" when none is left
  std::vector<std::string> inputTitles;
  std::deque<std::string> inputs;  // "cancel" when none is left
  int tableAsks = 0;
  // -1 means the table question was never asked. 0 would not do, since that is the id handed over
  // by an order without a table.
  int askedCurrentTable = -1;
  bool askedOnlyEmpty = false;
  std::string askedTableTitle;
  // Empty means the user gave up choosing. A set value is returned at every ask, not used up as
  // the queued answers are.
  std::optional<Tables> table;
  std::vector<Customers> customerQueries;
  Customers customer;  // id 0: left without a choice
  std::vector<DeliveryNoteParameter> notesShown;
  std::vector<double> noteTotals;
  // Empty plays a pop-up that was closed without confirming; a default-made note plays one
  // confirmed as it stands.
  std::optional<DeliveryNoteParameter> note;
  int priceListAsks = 0;
  std::optional<int> priceTag;
  std::optional<CustomerAddress> address;

  bool alive() const override { return isAlive; }
  QObject* context() override { return nullptr; }
  void redraw() override { ++redraws; }
  std::string text(const std::string& key) override { return "<" + key + ">"; }

  QCoro::Task<void> message(std::string text, NoticeIcon icon) override {
    messages.emplace_back(std::move(text), icon);
    co_return;
  }
  // The question is recorded even when no answer was queued, so a test can count questions without
  // preparing each reply. Queued answers are used up from the front.
  QCoro::Task<bool> yesNo(std::string question) override {
    questions.push_back(std::move(question));
    bool yes = true;
    if (!answers.empty()) {
      yes = answers.front();
      answers.pop_front();
    }
    co_return yes;
  }
  // Falls back to "cancel", the text the callers take for a dismissed dialog. An empty string is a
  // separate answer that a test has to queue.
  QCoro::Task<std::string> input(std::string title, std::string) override {
    inputTitles.push_back(std::move(title));
    std::string a = "cancel";
    if (!inputs.empty()) {
      a = inputs.front();
      inputs.pop_front();
    }
    co_return a;
  }
  QCoro::Task<std::optional<Tables>> chooseTable(std::int64_t currentTableId, bool onlyEmptyTables,
                                                 std::string title) override {
    ++tableAsks;
    askedCurrentTable = currentTableId;
    askedOnlyEmpty = onlyEmptyTables;
    askedTableTitle = std::move(title);
    auto answer = table;
    co_return answer;
  }
  QCoro::Task<Customers> customerSearch(Customers query) override {
    customerQueries.push_back(std::move(query));
    auto answer = customer;
    co_return answer;
  }
  QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(DeliveryNoteParameter p,
                                                                 double total) override {
    notesShown.push_back(std::move(p));
    noteTotals.push_back(total);
    auto answer = note;
    co_return answer;
  }
  // The stored tag is an int and widens to the 64-bit id of the interface when the optional is
  // converted on return.
  QCoro::Task<std::optional<std::int64_t>> changePriceList() override {
    ++priceListAsks;
    auto answer = priceTag;
    co_return answer;
  }
  QCoro::Task<std::optional<CustomerAddress>> chooseAddress(std::int64_t, std::int64_t,
                                                            std::string) override {
    auto answer = address;
    co_return answer;
  }
};

using build::line;

// Builds one print-mode row of the user. tableId holds an area id for restaurant orders and a
// table id for other channels. In both mode columns the tests use 1 to print directly, 2 to ask
// and 3 for no print.
UserPrintMode printMode(VendorType vendor, int tableId, int orderMode, int billMode) {
  UserPrintMode m;
  m.vendorTypeID = vendor;
  m.tableID = tableId;
  m.orderPrintModeID = printModeFromInt(orderMode);
  m.billPrintModeID = printModeFromInt(billMode);
  return m;
}

// An accepted reply with an empty list of messages and the given id as the new sale's. A fixed id
// lets a test check that a later payment names exactly this sale.
FakeReply answerWithId(std::int64_t id) {
  FakeReply r;
  r.body = QByteArray::fromStdString(
      Json{{"result", nullptr}, {"valid", Json::array()}, {"id", id}, {"recordCount", 0}, {"status", 200}}
          .dump());
  return r;
}

// Holds the fields that a page would own. NewOrder works on them by reference, so what one send
// changes, such as isSendEnabled or info, is what the next send finds.
class NewOrderSend : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    // The order routes come first because the entry routes are given a pointer to them.
    orders = &addOrderRoutes(*office);
    entry = &addEntryRoutes(*office, orders);
    login();
    // The session outlives the fixture, so user and call customer start fresh here. Otherwise the
    // print-mode rows of one test would decide the prints of the next.
    session().setUser(AuthenticatedUser());
    // These two values are looked for later: the language as langID of the bill, the company as
    // companyID of a payment.
    session().editUser()->user.languageID = 2;
    session().editUser()->user.companyID = 1;
    session().setSelectedCallCustomer(Customers());
    // A table of the "Salon" area (1), empty in the seed.
    info.tableId = 101;
    info.tableParentId = 1;
    info.tableName = "Salon 1";
    info.vendorType = VendorType::Restaurant;
    body.append(line("Çorba", 40));
    body.append(line("Pide", 60));
  }
  void TearDown() override {
    session().setUser(AuthenticatedUser());
    session().setSelectedCallCustomer(Customers());
    FakeServerTest::TearDown();
  }

  // Makes a new chain for each call, as a tap does, and runs it to its end. The default total of
  // 100 is the sum of the two lines, 40 and 60. After an accepted send, a test must set
  // isSendEnabled again before the next one can post.
  std::optional<int> send(bool pool = false, OrderScreen screen = OrderScreen::Compact, double total = 100) {
    NewOrder n(ui, screen, info, body, isSendEnabled);
    return run(n.send(pool, total));
  }
  std::vector<FakeRequest> posted(const char* path = "/api/order/new") const {
    return office->requestsTo(path);
  }
  // Gives a null Json when nothing was posted, because back() on an empty list is undefined.
  Json lastBody(const char* path = "/api/order/new") const {
    auto r = posted(path);
    return r.empty() ? Json() : r.back().json();
  }
  // A package order at table 115 for customer `customerId` (0: none yet),
  // with the table's order and bill print modes.
  void packageOrderAt115(std::int64_t customerId, int orderMode, int billMode) {
    info.vendorType = VendorType::Paket;
    info.tableId = 115;
    info.customerID = customerId;
    session().editUser()->user.userPrintMode = {printMode(VendorType::Paket, 115, orderMode, billMode)};
  }
  // The delivery note answers with a discount of `amount`.
  void noteWithDiscount(double amount) {
    DeliveryNoteParameter note;
    note.discount_amount = amount;
    ui.note = note;
  }
  // Waits a little for requests that should not come (the bill post runs on
  // after the chain ended).
  void settle() {
    // The condition is never true, so this pumps events for the full 150 ms, which gives a stray
    // request the time to arrive.
    pumpUntil([] { return false; }, std::chrono::milliseconds(150));
  }

  OrderRoutes* orders = nullptr;
  EntryRoutes* entry = nullptr;
  FakeUi ui;
  TableInfo info;
  NewOrders body;
  bool isSendEnabled = true;
};

}  // namespace

// The area of table 101 is 1, so for a restaurant order only rows with tableID 1 count, and the
// last of them wins. Other channels are matched by the table's own id. The outcome is read from
// isPrintOrder in the posted body.
TEST_F(NewOrderSend, KitchenPrintFollowsTheUsersModeForTheAreaOrTheTable) {
  struct Case {
    const char* what;
    VendorType vendor;
    std::vector<UserPrintMode> rows;
    std::deque<bool> answers;
    bool printed;
    std::size_t questions;
  } cases[] = {
      {"no row: direct", VendorType::Restaurant, {}, {}, true, 0},
      {"area row decides a table order",
       VendorType::Restaurant,
       {printMode(VendorType::Restaurant, 1, 3, 1), printMode(VendorType::Restaurant, 101, 1, 1)},
       {},
       false,
       0},
      {"a row of the table itself is not the area's",
       VendorType::Restaurant,
       {printMode(VendorType::Restaurant, 101, 3, 1)},
       {},
       true,
       0},
      {"row of another channel does not match",
       VendorType::Restaurant,
       {printMode(VendorType::Paket, 1, 3, 1)},
       {},
       true,
       0},
      {"the last matching row decides",
       VendorType::Restaurant,
       {printMode(VendorType::Restaurant, 1, 3, 1), printMode(VendorType::Restaurant, 1, 1, 1)},
       {},
       true,
       0},
      {"ask, yes", VendorType::Restaurant, {printMode(VendorType::Restaurant, 1, 2, 1)}, {true}, true, 1},
      {"ask, no", VendorType::Restaurant, {printMode(VendorType::Restaurant, 1, 2, 1)}, {false}, false, 1},
      {"unknown mode keeps the body's value",
       VendorType::Restaurant,
       {printMode(VendorType::Restaurant, 1, 7, 1)},
       {},
       false,
       0},
      {"quick sale never prints nor asks",
       VendorType::HizliSatis,
       {printMode(VendorType::HizliSatis, 101, 2, 2)},
       {},
       false,
       0},
      {"other channels look up the table",
       VendorType::Undefined,
       {printMode(VendorType::Undefined, 101, 2, 3)},
       {true},
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    office->clearRequests();
    ui = FakeUi();
    ui.answers = c.answers;
    // The accepted send of the previous case left this false, and a further send would return
    // without posting.
    isSendEnabled = true;
    info.vendorType = c.vendor;
    // A known start value: the unknown mode 7 leaves the field alone, so false must come out,
    // while the printing cases must turn it to true.
    body.isPrintOrder = false;
    session().editUser()->user.userPrintMode = c.rows;

    ASSERT_TRUE(send().has_value());
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(lastBody()["isPrintOrder"], c.printed);
    EXPECT_EQ(ui.questions.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(ui.questions[0], "<siparis_yazdirilsinmi>");
    }
  }
}

TEST_F(NewOrderSend, BodyTakesTheContextAndATableOrderClosesWithOne) {
  // Zero ids ask the back office for a new sale; the second half of the test sends real ones.
  info.checksId = 0;
  info.checkId = 0;
  info.customerID = 77;
  info.addressID = 5;
  info.adultQuantity = 3;
  info.childQuantity = 1;
  body.invoiceNote = "Firma A.Ş.";

  EXPECT_EQ(send(), 1);
  const Json b = lastBody();
  EXPECT_EQ(b["tableID"], 101);
  EXPECT_EQ(b["checksID"], 0);
  EXPECT_EQ(b["checkID"], 0);
  EXPECT_EQ(b["customerID"], 77);
  EXPECT_EQ(b["addressID"], 5);
  EXPECT_EQ(b["adultQuantity"], 3);
  EXPECT_EQ(b["childQuantity"], 1);
  EXPECT_EQ(b["vendorTypeID"], 1);
  EXPECT_EQ(b["isPoolOrder"], false);
  EXPECT_EQ(b["invoice_note"], "Firma A.Ş.");
  ASSERT_EQ(b["Order"].size(), 2u);
  EXPECT_EQ(b["Order"][1]["Product"]["name"], "Pide");
  // The table is occupied now and nobody was asked about a bill.
  EXPECT_TRUE(orders->saleOfTable.count(101));
  EXPECT_TRUE(ui.questions.empty());
  EXPECT_FALSE(isSendEnabled);
  // The bill is posted after the chain has returned, so an immediate check would pass even if one
  // were on its way.
  settle();
  EXPECT_TRUE(posted("/api/table/PrintBillV2").empty());

  // An existing sale and check travel with the body.
  const std::int64_t saleId = orders->saleOfTable[101];
  // The ids are read from the fake office's own store, so the second send refers to a sale and
  // check that exist there.
  const std::int64_t checkId = orders->saleById(saleId)->at("check")[0]["id"].get<std::int64_t>();
  office->clearRequests();
  isSendEnabled = true;
  info.checksId = static_cast<int>(saleId);
  info.checkId = static_cast<int>(checkId);
  EXPECT_EQ(send(), 1);
  EXPECT_EQ(lastBody()["checksID"], saleId);
  EXPECT_EQ(lastBody()["checkID"], checkId);
}

// A refusal turns isSendEnabled back on and leaves the lines in place, which together make the
// second press possible. The scripted reply serves one request only, so the second post reaches
// the normal route and is accepted.
TEST_F(NewOrderSend, RefusedOrderShowsTheFirstMessageKeepsTheOrderAndMaySendAgain) {
  office->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Masa kilitli"), 200));
  // Taken before the first send, to show at the end that neither attempt altered the lines. Only
  // "Order" is compared, as a send also fills context fields into the body.
  const std::string before = rec::dump(body.toJson());

  EXPECT_EQ(send(), std::nullopt);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].first, "Masa kilitli");
  EXPECT_EQ(ui.messages[0].second, NoticeIcon::Info);
  EXPECT_TRUE(isSendEnabled);
  EXPECT_EQ(body.order.size(), 2u);
  EXPECT_FALSE(orders->saleOfTable.count(101));

  // The second press posts the whole body again and goes through.
  EXPECT_EQ(send(), 1);
  ASSERT_EQ(posted().size(), 2u);
  EXPECT_EQ(posted()[0].json()["Order"], posted()[1].json()["Order"]);
  EXPECT_EQ(rec::dump(body.toJson()["Order"]), rec::dump(Json::parse(before)["Order"]));
}

TEST_F(NewOrderSend, TapsWhileASendRunsPostOnce) {
  FakeReply slow = answerWithId(4242);
  // Keeps the first post unanswered while the other two chains start, so they meet an order that
  // is still being sent.
  slow.delay = std::chrono::milliseconds(200);
  office->script("/api/order/new", slow);

  // Every tap of the screen makes its own chain over the page's fields.
  NewOrder first(ui, OrderScreen::Compact, info, body, isSendEnabled);
  NewOrder second(ui, OrderScreen::Compact, info, body, isSendEnabled);
  // The chains share isSendEnabled by reference. The first one turns it off before it waits for
  // the reply, so the second finds it off, and so does the repeated send on the first object.
  auto a = start(first.send(false, 100));
  auto b = start(second.send(false, 100));
  auto c = start(first.send(false, 100));
  ASSERT_TRUE(pumpUntil([&] { return a.done() && b.done() && c.done(); }));
  EXPECT_EQ(a.value(), 1);
  EXPECT_EQ(b.value(), std::nullopt);
  EXPECT_EQ(c.value(), std::nullopt);
  EXPECT_EQ(posted().size(), 1u);
  // A sent order stays unsendable.
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(posted().size(), 1u);
}

TEST_F(NewOrderSend, EmptyOrderSendsNothing) {
  body = NewOrders();
  // The check for lines comes before anything is posted, and sending stays possible so that the
  // user can add a product and press again.
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_TRUE(posted().empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].first, "<eklenmis_urun_yok>");
  EXPECT_TRUE(isSendEnabled);
}

// Walks through three presses: no table chosen, a table chosen but refused, a table chosen and
// accepted. info may take the table only at the third, while the posted body carries it from the
// second on.
TEST_F(NewOrderSend, OrderWithoutTableAsksForOneAndKeepsTheAreaForThePrintMode) {
  info.tableId = 0;
  info.tableName = "Salon";
  session().editUser()->user.userPrintMode = {printMode(VendorType::Restaurant, 1, 3, 1)};  // the area: none

  // Given up: the message, nothing sent, sending possible again.
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(ui.tableAsks, 1);
  EXPECT_EQ(ui.askedCurrentTable, 0);
  EXPECT_TRUE(ui.askedOnlyEmpty);
  EXPECT_EQ(ui.askedTableTitle, "Salon");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].first, kChooseTableMessage);
  EXPECT_TRUE(posted().empty());
  EXPECT_TRUE(isSendEnabled);

  // Chosen, but refused: the context keeps no table.
  Tables t;
  t.id = 110;
  t.name = "Bahçe\nBahçe 2";
  ui.table = t;
  // Scripted for the second press alone; the third one gets the office's normal answer.
  office->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Masa dolu"), 200));
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(lastBody()["tableID"], 110);
  EXPECT_EQ(info.tableId, 0);
  EXPECT_EQ(info.tableName, "Salon");

  // Chosen and accepted: body and context carry the table, the area stays.
  EXPECT_EQ(send(), 1);
  // The question came at each press. Had the refused table stayed in info, the third press would
  // have skipped it and the count would be 2.
  EXPECT_EQ(ui.tableAsks, 3);
  EXPECT_EQ(lastBody()["tableID"], 110);
  EXPECT_EQ(lastBody()["isPrintOrder"], false);  // the area's mode, not the new table's
  EXPECT_EQ(info.tableId, 110);
  EXPECT_EQ(info.tableName, "Bahçe\nBahçe 2");
  // Still the area that the order was started in, since the choice of a table replaces only the id
  // and the name.
  EXPECT_EQ(info.tableParentId, 1);
}

TEST_F(NewOrderSend, ParkSendIsAPoolOrderAsksTheKitchenNeverTheBillAndClosesWithZero) {
  // Both modes say ask, so a single question in the list shows that the bill's question was left
  // out.
  session().editUser()->user.userPrintMode = {printMode(VendorType::Restaurant, 1, 2, 2)};
  ui.answers = {true};
  EXPECT_EQ(send(/*pool=*/true), 0);
  EXPECT_EQ(lastBody()["isPoolOrder"], true);
  EXPECT_EQ(lastBody()["isPrintOrder"], true);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "<siparis_yazdirilsinmi>");

  // The wide screen has no park.
  office->clearRequests();
  isSendEnabled = true;
  ui.answers = {true};
  // The wide layout ignores the pool argument: the body says false and the order closes with 1
  // like any table order, not with 0.
  EXPECT_EQ(send(/*pool=*/true, OrderScreen::Wide), 1);
  EXPECT_EQ(lastBody()["isPoolOrder"], false);
}

// Each row given here sets the kitchen mode to 3, so a recorded question can only be the bill's.
// The bill row is looked up by table 115, so the row for area 3 has no effect and the bill is
// printed.
TEST_F(NewOrderSend, BillOfTakeAwayAndPackageOrdersFollowsTheBillMode) {
  // The service table of the take-away area.
  info.tableId = 115;
  info.tableParentId = 3;
  // With a customer already set, the chain skips the customer search and goes on to the delivery
  // note.
  info.customerID = 9;
  DeliveryNoteParameter note;
  note.paymentRequestTypeID = 2;
  ui.note = note;

  struct Case {
    const char* what;
    VendorType vendor;
    std::vector<UserPrintMode> rows;
    std::deque<bool> answers;
    bool billed;
    std::size_t billQuestions;
  } cases[] = {
      {"no row: printed without a question", VendorType::GelAL, {}, {}, true, 0},
      {"direct", VendorType::Paket, {printMode(VendorType::Paket, 115, 3, 1)}, {}, true, 0},
      {"none", VendorType::GelAL, {printMode(VendorType::GelAL, 115, 3, 3)}, {}, false, 0},
      {"ask, yes", VendorType::GelAL, {printMode(VendorType::GelAL, 115, 3, 2)}, {true}, true, 1},
      {"ask, no", VendorType::Paket, {printMode(VendorType::Paket, 115, 3, 2)}, {false}, false, 1},
      {"unknown mode asks", VendorType::GelAL, {printMode(VendorType::GelAL, 115, 3, 9)}, {true}, true, 1},
      {"a row of the area is not the table's",
       VendorType::GelAL,
       {printMode(VendorType::GelAL, 3, 3, 3)},
       {},
       true,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    office->clearRequests();
    // Emptied for each case, because the wait below looks for exactly one bill.
    entry->bills.clear();
    ui.questions.clear();
    ui.answers = c.answers;
    isSendEnabled = true;
    info.vendorType = c.vendor;
    session().editUser()->user.userPrintMode = c.rows;

    const std::optional<int> closed = send();
    ASSERT_EQ(posted().size(), 1u);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(ui.questions.size(), c.billQuestions);
    if (c.billQuestions) {
      EXPECT_EQ(ui.questions.back(), "<adisyon_yazdirilsinmi>");
    }
    if (c.billed) {
      // The chain does not wait for the bill, so the test pumps events until it has arrived.
      ASSERT_TRUE(pumpUntil([&] { return entry->bills.size() == 1; }));
      const Json bill = entry->bills[0];
      EXPECT_EQ(bill["langID"], 2);
      EXPECT_EQ(bill["vendorTypeID"], c.vendor == VendorType::GelAL ? 2 : 4);
      EXPECT_EQ(bill["tableID"], 115);
      EXPECT_GT(bill["checksID"].get<std::int64_t>(), 0);
      EXPECT_EQ(bill["checkID"], 0);
      // A take-away order closes with the new sale's id, a package order with 1.
      EXPECT_EQ(*closed, c.vendor == VendorType::GelAL ? bill["checksID"].get<int>() : 1);
    } else {
      settle();
      EXPECT_TRUE(posted("/api/table/PrintBillV2").empty());
    }
  }
}

// Follows one package order through a search left without a choice, a closed pop-up and a
// confirmed note. Each of the first two must post nothing and leave the order sendable.
TEST_F(NewOrderSend, DeliveryNoteStepCarriesItsValuesAndTheDiscount) {
  // Kitchen mode 1 and bill mode 3 need no question, so the dialogs seen here are just those of
  // the customer and the note.
  packageOrderAt115(0, 1, 3);

  // No customer yet: the search asks for an address; leaving it sends nothing.
  EXPECT_EQ(send(/*pool=*/false, OrderScreen::Compact, 100), std::nullopt);
  ASSERT_EQ(ui.customerQueries.size(), 1u);
  EXPECT_TRUE(ui.customerQueries[0].openAddresses);
  EXPECT_EQ(ui.customerQueries[0].customerMode, CustomerMode::Select);
  EXPECT_TRUE(ui.notesShown.empty());
  EXPECT_TRUE(posted().empty());
  EXPECT_TRUE(isSendEnabled);

  // A customer with an address, then the pop-up closed: "not sent".
  ui.customer.id = 31;
  ui.customer.name = "Ayşe Yılmaz";
  ui.customer.addressID = 8;
  ui.customer.selectedAddressText = "Çiçek Sk. 3";
  EXPECT_EQ(send(false, OrderScreen::Compact, 100), std::nullopt);
  ASSERT_EQ(ui.notesShown.size(), 1u);
  // The pop-up opens with payment request 1 preset; the 3 posted later comes from the confirmed
  // note.
  EXPECT_EQ(ui.notesShown[0].paymentRequestTypeID, 1);
  // The title joins the customer's name and the chosen address with " - ".
  EXPECT_EQ(ui.notesShown[0].title, "Ayşe Yılmaz - Çiçek Sk. 3");
  EXPECT_EQ(ui.noteTotals[0], 100);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().first, kOrderNotSentMessage);
  EXPECT_EQ(ui.messages.back().second, NoticeIcon::Warning);
  EXPECT_TRUE(posted().empty());
  EXPECT_TRUE(isSendEnabled);
  EXPECT_EQ(info.customerID, 0);  // nothing was accepted yet

  // Confirmed with a discount of 12.5: the order, then the discount payment.
  DeliveryNoteParameter note;
  note.paymentRequestTypeID = 3;
  note.note = "Zili çalmayın";
  note.scheduledDeliveryTime = makeLocal(2026, 12, 18, 19, 30);
  note.discount_amount = 12.5;
  ui.note = note;
  office->script("/api/order/new", answerWithId(6001));
  // The discount goes out as a payment of its own after the order is accepted, so it needs its own
  // scripted reply.
  office->script("/api/Cashier/pay", FakeBackOffice::ok(nullptr));
  EXPECT_EQ(send(false, OrderScreen::Compact, 100), 1);
  const Json b = lastBody();
  EXPECT_EQ(b["customerID"], 31);
  EXPECT_EQ(b["addressID"], 8);
  EXPECT_EQ(b["checksID"], 0);
  EXPECT_EQ(b["vendorTypeID"], 4);
  EXPECT_EQ(b["paymentRequestTypeID"], 3);
  EXPECT_EQ(b["paymentNote"], "Zili çalmayın");
  EXPECT_TRUE(b["scheduledDeliveryTime"].is_string());
  EXPECT_EQ(b["isPrintOrder"], true);
  ASSERT_EQ(posted("/api/Cashier/pay").size(), 1u);
  const Json pay = lastBody("/api/Cashier/pay");
  // The order was posted with checksID 0, so this id can only come from the reply to it. That is
  // why the discount has to wait for the order.
  EXPECT_EQ(pay["checksID"], 6001);
  EXPECT_EQ(pay["amount"], 12.5);
  EXPECT_EQ(pay["paymentTypeID"], 9);
  EXPECT_EQ(pay["name"], kPackageDiscountName);
  EXPECT_EQ(pay["customerID"], 31);
  EXPECT_EQ(pay["bankID"], 0);
  EXPECT_EQ(pay["currencyTypeID"], 1);
  EXPECT_EQ(pay["payNote"], "-");
  EXPECT_TRUE(pay["paymentDate"].is_null());
  // Accepted: the context now holds the customer.
  EXPECT_EQ(info.customerID, 31);
  EXPECT_EQ(info.tableName, "Ayşe Yılmaz");
}

// Customer and address ids beyond 32 bits: the chosen customer, its address
// and a changed address go into the order, the discount payment and the
// context whole.
TEST_F(NewOrderSend, CustomerAndAddressIdsBeyond32BitsReachTheBackOffice) {
  // Above 2147483647, the largest signed 32-bit value, so a detour through int anywhere on the way
  // would change the id.
  constexpr std::int64_t kCustomer = 3000000007;
  constexpr std::int64_t kAddress = 3000000008;
  constexpr std::int64_t kOtherAddress = 4294967297;  // 2^32 + 1: 1 when cut to 32 bits
  // Modes 3 and 3 print nothing and ask nothing, which leaves the order and the discount as the
  // only posts.
  packageOrderAt115(0, 3, 3);
  ui.customer.id = kCustomer;
  ui.customer.name = "Ayşe Yılmaz";
  ui.customer.addressID = kAddress;
  ui.customer.selectedAddressText = "Çiçek Sk. 3";
  DeliveryNoteParameter note;
  note.paymentRequestTypeID = 1;
  note.discount_amount = 5;
  ui.note = note;
  office->script("/api/order/new", answerWithId(6001));
  office->script("/api/Cashier/pay", FakeBackOffice::ok(nullptr));
  EXPECT_EQ(send(false, OrderScreen::Compact, 100), 1);
  const Json b = lastBody();
  EXPECT_EQ(b["customerID"].get<std::int64_t>(), kCustomer);
  EXPECT_EQ(b["addressID"].get<std::int64_t>(), kAddress);
  ASSERT_EQ(posted("/api/Cashier/pay").size(), 1u);
  EXPECT_EQ(lastBody("/api/Cashier/pay")["customerID"].get<std::int64_t>(), kCustomer);
  EXPECT_EQ(info.customerID, kCustomer);

  // The menu's customer choice and a changed address keep them whole too.
  TableInfo chosen;
  // A context of its own, so the ids checked below come from the menu actions and not from the
  // send above.
  chosen.vendorType = VendorType::Paket;
  {
    NewOrder n(ui, OrderScreen::Compact, chosen, body, isSendEnabled);
    act(n._openCustomerSelect());
    EXPECT_EQ(chosen.customerID, kCustomer);
    EXPECT_EQ(chosen.addressID, kAddress);
    CustomerAddress a;
    a.id = kOtherAddress;
    a.address = "Yeni Cd. 7";
    ui.address = a;
    act(n.customer_address());
  }
  EXPECT_EQ(chosen.addressID, kOtherAddress);
}

TEST_F(NewOrderSend, TakeAwayCustomerSearchAsksNoAddressAndTheWideScreenAsksNoCustomer) {
  info.vendorType = VendorType::GelAL;
  info.tableId = 115;
  info.address = "Kasa önü";
  session().editUser()->user.userPrintMode = {printMode(VendorType::GelAL, 115, 3, 3)};
  EXPECT_EQ(send(), std::nullopt);
  ASSERT_EQ(ui.customerQueries.size(), 1u);
  EXPECT_FALSE(ui.customerQueries[0].openAddresses);

  // Wide: straight to the pop-up, titled with the address.
  DeliveryNoteParameter note;
  ui.note = note;
  // Still without a customer: the compact layout stopped for one above, while the wide one goes
  // on. The count of searches therefore stays at 1.
  const std::optional<int> closed = send(false, OrderScreen::Wide);
  EXPECT_EQ(ui.customerQueries.size(), 1u);
  ASSERT_EQ(ui.notesShown.size(), 1u);
  EXPECT_EQ(ui.notesShown[0].title, "Kasa önü");
  ASSERT_TRUE(closed.has_value());
  EXPECT_GT(*closed, 1);                            // the new sale's id
  EXPECT_TRUE(posted("/api/Cashier/pay").empty());  // no discount, no payment
}

// Once the order is stored, a second post would create it twice. So sending stays off after a
// refused payment, unlike after a refused order.
TEST_F(NewOrderSend, RefusedFollowUpNeverLeavesAStoredOrderSendable) {
  // A refused discount (compact): shown, the screen stays, no second post.
  packageOrderAt115(4, 3, 1);
  noteWithDiscount(5);
  office->script("/api/Cashier/pay", FakeBackOffice::invalid(QStringLiteral("İndirim yetkiniz yok"), 200));
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(ui.messages.back().first, "İndirim yetkiniz yok");
  EXPECT_FALSE(isSendEnabled);
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(posted().size(), 1u);
  settle();
  EXPECT_TRUE(entry->bills.empty());

  // The same refusal on the wide screen: shown, then the send goes on.
  office->clearRequests();
  isSendEnabled = true;
  office->script("/api/Cashier/pay", FakeBackOffice::invalid(QStringLiteral("İndirim yetkiniz yok"), 200));
  // The wide layout reports the refused discount but still closes with 1 and prints the bill.
  EXPECT_EQ(send(false, OrderScreen::Wide), 1);
  ASSERT_TRUE(pumpUntil([&] { return entry->bills.size() == 1; }));
}

TEST_F(NewOrderSend, RefusedPackageOrderPostsNoDiscountAndMaySendAgain) {
  packageOrderAt115(4, 3, 3);
  noteWithDiscount(7.5);
  office->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Adres bulunamadı"), 200));
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(ui.messages.back().first, "Adres bulunamadı");
  // A refused order has no sale that a discount could be booked on, so the payment must not go
  // out.
  EXPECT_TRUE(posted("/api/Cashier/pay").empty());
  EXPECT_TRUE(isSendEnabled);

  // Sent again and accepted: the order, then its discount on the new sale.
  office->script("/api/order/new", answerWithId(6100));
  office->script("/api/Cashier/pay", FakeBackOffice::ok(nullptr));
  EXPECT_EQ(send(), 1);
  // Two order posts but a single payment: the discount belongs to the accepted attempt alone.
  ASSERT_EQ(posted().size(), 2u);
  ASSERT_EQ(posted("/api/Cashier/pay").size(), 1u);
  EXPECT_EQ(lastBody("/api/Cashier/pay")["checksID"], 6100);
  EXPECT_EQ(lastBody("/api/Cashier/pay")["amount"], 7.5);
}

TEST_F(NewOrderSend, PaymentAtOnceFollowsACleanSendOfABodyWithAPaymentType) {
  info.vendorType = VendorType::HizliSatis;
  info.tableId = 120;
  body.customerID = 0;
  // A payment type set in the body makes the compact layout pay right after the order is accepted.
  body.paymentType.paymentTypeID = 2;
  body.paymentType.bankID = 3;
  body.paymentType.creditCardID = 4;
  office->script("/api/order/new", answerWithId(7001));
  office->script("/api/Cashier/pay", FakeBackOffice::ok(nullptr));
  // The total differs from the sum of the lines, 100, on purpose: the payment of 55.5 shows that
  // the amount is taken from the argument.
  EXPECT_EQ(send(false, OrderScreen::Compact, 55.5), 7001);  // a quick sale closes with the sale's id
  ASSERT_EQ(posted("/api/Cashier/pay").size(), 1u);
  const Json pay = lastBody("/api/Cashier/pay");
  EXPECT_EQ(pay["checksID"], 7001);
  EXPECT_EQ(pay["amount"], 55.5);
  EXPECT_EQ(pay["paymentTypeID"], 2);
  EXPECT_EQ(pay["bankID"], 3);
  EXPECT_EQ(pay["creditCardID"], 4);
  EXPECT_EQ(pay["tableID"], 120);
  EXPECT_EQ(pay["companyID"], 1);
  EXPECT_EQ(lastBody()["isPrintOrder"], false);

  // The payment refused: shown, the stored order cannot be sent again.
  office->clearRequests();
  isSendEnabled = true;
  office->script("/api/order/new", answerWithId(7002));
  office->script("/api/Cashier/pay", FakeBackOffice::invalid(QStringLiteral("Kasa kapalı"), 200));
  EXPECT_EQ(send(), std::nullopt);
  EXPECT_EQ(ui.messages.back().first, "Kasa kapalı");
  // The order itself was accepted as 7002, so only the payment is missing and a second post would
  // store the order again.
  EXPECT_FALSE(isSendEnabled);

  // The wide screen never pays at once.
  office->clearRequests();
  isSendEnabled = true;
  office->script("/api/order/new", answerWithId(7003));
  EXPECT_EQ(send(false, OrderScreen::Wide), 7003);
  EXPECT_TRUE(posted("/api/Cashier/pay").empty());
}

// The first send is refused and must keep customer 12 for the next try; the second is accepted and
// clears it, so a later order does not inherit this caller.
TEST_F(NewOrderSend, ACleanSendEmptiesTheCallersCustomer) {
  session().editSelectedCallCustomer()->id = 12;
  office->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Hata"), 200));
  send();
  EXPECT_EQ(session().selectedCallCustomer().id, 12);
  send();
  EXPECT_EQ(session().selectedCallCustomer().id, 0);
}

TEST_F(NewOrderSend, PageGoneDuringTheSendTouchesNothing) {
  FakeReply slow = FakeBackOffice::invalid(QStringLiteral("Hata"), 200);
  slow.delay = std::chrono::milliseconds(100);
  office->script("/api/order/new", slow);
  NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
  // Started without waiting, so the page can be closed while the reply is still 100 ms away.
  auto r = start(n.send(false, 100));
  ui.isAlive = false;  // the screen closed meanwhile
  ASSERT_TRUE(pumpUntil([&] { return r.done(); }));
  EXPECT_EQ(r.value(), std::nullopt);
  EXPECT_TRUE(ui.messages.empty());
  // A refusal would normally turn this on again. It stays off because the chain checks alive()
  // after the wait and then leaves the page's fields alone.
  EXPECT_FALSE(isSendEnabled);
}

// ---- the app bar ------------------------------------------------------------

class NewOrderBar : public NewOrderSend {};

TEST_F(NewOrderBar, MenuHasItsThreeEntriesInOrderAndActsByText) {
  // Emptied before the menu is reset, so the labels are the lookup's "not found" texts whatever
  // language another test has loaded.
  AppLocalizations::instance().clear();
  NewOrderMenu::resetForTests();
  const auto& choices = NewOrderMenu::choices();
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0], "fiyat_tipi_degistir not found");
  EXPECT_EQ(choices[1], "musteri_sec not found");
  EXPECT_EQ(choices[2], "fatura_notu not found");
  EXPECT_EQ(NewOrderMenu::FiyatTipiDegistir(), choices[0]);

  // One chain serves all actions below. It refers to info and body, so values set on them between
  // the actions are seen.
  NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
  // Price list: nothing chosen keeps the tag, a choice replaces it.
  info.priceTagID = 1;
  // Actions are found by comparing the label text, so what is passed must be the current label of
  // the entry.
  act(n.choiceAction(choices[0]));
  EXPECT_EQ(info.priceTagID, 1);
  ui.priceTag = 4;
  act(n.choiceAction(choices[0]));
  EXPECT_EQ(info.priceTagID, 4);
  EXPECT_EQ(ui.priceListAsks, 2);

  // Invoice note: cancel keeps it, a text replaces it.
  body.invoiceNote = "eski";
  act(n.choiceAction(choices[2]));
  EXPECT_EQ(body.invoiceNote, "eski");
  ui.inputs = {"ABC Ltd."};
  act(n.choiceAction(choices[2]));
  EXPECT_EQ(body.invoiceNote, "ABC Ltd.");
  EXPECT_EQ(ui.inputTitles.back(), "<fatura_notu>");

  // An unknown text does nothing.
  act(n.choiceAction("başka"));
  EXPECT_EQ(ui.priceListAsks, 2);
  // None of the menu actions above may reach the back office; they only change the page's fields.
  EXPECT_TRUE(posted().empty() && posted("/api/Customer/updatecustomer").empty());
}

TEST_F(NewOrderBar, CustomerChoiceFillsTheContextPerLayout) {
  info.vendorType = VendorType::Paket;
  info.tableName = "Paket 1";
  ui.customer.id = 55;
  ui.customer.name = "Mehmet Can";
  ui.customer.addressID = 9;
  ui.customer.selectedAddressText = "Gül Sk. 1";
  {
    NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
    act(n.choiceAction(NewOrderMenu::MusteriSec()));
  }
  ASSERT_EQ(ui.customerQueries.size(), 1u);
  EXPECT_TRUE(ui.customerQueries[0].openAddresses);
  EXPECT_EQ(info.customerID, 55);
  EXPECT_EQ(info.customerName, "Mehmet Can");
  EXPECT_EQ(info.addressID, 9);
  EXPECT_EQ(info.address, "Gül Sk. 1");
  // For a package order the customer's name takes the place of the table name. The table order
  // further down keeps "Salon 1".
  EXPECT_EQ(info.tableName, "Mehmet Can");

  // A table order asks no address; the wide screen never does.
  TableInfo table;
  table.vendorType = VendorType::Restaurant;
  table.tableName = "Salon 1";
  {
    NewOrder n(ui, OrderScreen::Compact, table, body, isSendEnabled);
    act(n._openCustomerSelect());
  }
  EXPECT_FALSE(ui.customerQueries.back().openAddresses);
  EXPECT_EQ(table.addressID, 0);
  EXPECT_EQ(table.tableName, "Salon 1");
  TableInfo wide;
  wide.vendorType = VendorType::Paket;
  {
    NewOrder n(ui, OrderScreen::Wide, wide, body, isSendEnabled);
    act(n._openCustomerSelect());
  }
  EXPECT_FALSE(ui.customerQueries.back().openAddresses);
  EXPECT_EQ(wide.customerID, 55);
  EXPECT_EQ(wide.addressID, 0);

  // Left without a choice: nothing changes.
  ui.customer = Customers();
  {
    NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
    act(n._openCustomerSelect());
  }
  EXPECT_EQ(info.customerID, 55);
}

TEST_F(NewOrderBar, PackageAddressChangesOnlyWithAnAnswer) {
  info.vendorType = VendorType::Paket;
  info.addressID = 1;
  info.address = "Eski";
  NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
  act(n.customer_address());
  EXPECT_EQ(info.addressID, 1);
  CustomerAddress a;
  a.id = 44;
  a.address = "Yeni Cd. 7";
  ui.address = a;
  act(n.customer_address());
  EXPECT_EQ(info.addressID, 44);
  EXPECT_EQ(info.address, "Yeni Cd. 7");
  // The next send carries it.
  info.tableId = 115;
  info.customerID = 3;
  // A default-made note confirms the pop-up without a discount, so only the order itself is
  // posted.
  ui.note = DeliveryNoteParameter();
  session().editUser()->user.userPrintMode = {printMode(VendorType::Paket, 115, 3, 3)};
  EXPECT_EQ(send(), 1);
  EXPECT_EQ(lastBody()["addressID"], 44);
}

TEST_F(NewOrderBar, QuickSaleCustomerIsCreatedAtTheBackOffice) {
  info.vendorType = VendorType::HizliSatis;
  NewOrder compact(ui, OrderScreen::Compact, info, body, isSendEnabled);
  // Cancelled and empty answers create nobody.
  ui.inputs = {"cancel", ""};
  act(compact.hizlisatis_musteri_girisi());
  act(compact.hizlisatis_musteri_girisi());
  EXPECT_TRUE(posted("/api/Customer/updatecustomer").empty());
  EXPECT_EQ(ui.inputTitles, (std::vector<std::string>{"<musteri_adi>", "<musteri_adi>"}));

  ui.inputs = {"Zeynep"};
  act(compact.hizlisatis_musteri_girisi());
  ASSERT_EQ(posted("/api/Customer/updatecustomer").size(), 1u);
  const Json c = lastBody("/api/Customer/updatecustomer");
  EXPECT_EQ(c["name"], "Zeynep");
  EXPECT_EQ(c["customerTypeID"], 3);
  EXPECT_EQ(c["id"], 0);
  ASSERT_EQ(entry->customers.size(), 1u);
  // The id is given by the office, since the customer was posted with id 0, and the context takes
  // it from the reply.
  EXPECT_EQ(info.customerID, entry->customers[0]["id"].get<int>());
  EXPECT_EQ(info.customerName, "Zeynep");

  // A refusal is shown and the customer stays.
  const int before = info.customerID;
  office->script("/api/Customer/updatecustomer",
                 FakeBackOffice::invalid(QStringLiteral("Yetkiniz yok"), 200));
  NewOrder wide(ui, OrderScreen::Wide, info, body, isSendEnabled);
  ui.inputs = {"Ali"};
  act(wide.hizlisatis_musteri_girisi());
  // The two layouts title the same prompt with different keys: musteri_adi on the compact one, ad
  // on the wide one.
  EXPECT_EQ(ui.inputTitles.back(), "<ad>");
  EXPECT_EQ(ui.messages.back().first, "Yetkiniz yok");
  EXPECT_EQ(info.customerID, before);
}

TEST_F(NewOrderBar, QuickSaleMovesToATable) {
  info.vendorType = VendorType::HizliSatis;
  info.tableId = 120;
  info.tableName = "Hızlı Satış";
  Tables t;
  t.id = 102;
  t.name = "Salon\nSalon 2";
  ui.table = t;

  // Without lines nothing happens.
  NewOrders empty;
  {
    NewOrder n(ui, OrderScreen::Compact, info, empty, isSendEnabled);
    // The check for lines comes before the table question, so an empty order neither opens a
    // dialog nor sends a request.
    EXPECT_EQ(run(n.hizli_satisi_masaya_tasi()), std::nullopt);
  }
  EXPECT_EQ(ui.tableAsks, 0);
  EXPECT_TRUE(office->requests().empty());

  // With lines: the order, then the move; the screen closes with 0.
  NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
  // Runs in two steps: the quick sale is posted as a new order, then the sale id from its reply is
  // moved to the chosen table. The id is also kept in info.checksId, which the query check below
  // relies on.
  EXPECT_EQ(run(n.hizli_satisi_masaya_tasi()), 0);
  EXPECT_EQ(ui.askedCurrentTable, 120);
  EXPECT_TRUE(ui.askedOnlyEmpty);
  EXPECT_EQ(ui.askedTableTitle, "Hızlı Satış");
  ASSERT_EQ(posted().size(), 1u);
  EXPECT_EQ(lastBody()["vendorTypeID"], 3);
  EXPECT_EQ(lastBody()["checksID"], 0);
  ASSERT_EQ(posted("/api/order/movetotable").size(), 1u);
  const FakeRequest move = posted("/api/order/movetotable")[0];
  EXPECT_EQ(move.method, "GET");
  EXPECT_EQ(move.query.queryItemValue("checks_id").toInt(), info.checksId);
  EXPECT_EQ(move.query.queryItemValue("table_id"), "102");
  EXPECT_EQ(info.tableId, 102);
  EXPECT_EQ(info.tableName, "Salon\nSalon 2");
  // The lines are stored with the sale by now; left in the body, they could be posted a second
  // time.
  EXPECT_TRUE(body.order.empty());
  EXPECT_EQ(orders->saleOfTable[102], info.checksId);  // the floor shows the sale on the table
}

TEST_F(NewOrderBar, QuickSaleMoveRefusals) {
  info.vendorType = VendorType::HizliSatis;
  info.tableId = 120;
  Tables t;
  t.id = 103;  // holds a seed sale
  t.name = "Salon\nSalon 3";
  ui.table = t;

  // The order refused: shown, lines stay, no move.
  office->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Sipariş alınamadı"), 200));
  {
    NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
    EXPECT_EQ(run(n.hizli_satisi_masaya_tasi()), std::nullopt);
  }
  EXPECT_EQ(ui.messages.back().first, "Sipariş alınamadı");
  EXPECT_EQ(body.order.size(), 2u);
  EXPECT_EQ(info.tableId, 120);
  EXPECT_TRUE(posted("/api/order/movetotable").empty());
  // Nothing was stored, so the user may try again with the same lines.
  EXPECT_TRUE(isSendEnabled);

  // The move refused (the table holds another sale): shown with a warning,
  // the screen stays, now empty.
  {
    NewOrder n(ui, OrderScreen::Compact, info, body, isSendEnabled);
    EXPECT_EQ(run(n.hizli_satisi_masaya_tasi()), std::nullopt);
  }
  EXPECT_EQ(ui.messages.back().first, "Masa dolu");
  EXPECT_EQ(ui.messages.back().second, NoticeIcon::Warning);
  // The order was accepted before the move failed, so the lines are cleared even though the action
  // gives no result. Keeping them would let the next press store them twice.
  EXPECT_TRUE(body.order.empty());
}
