// The fiscal-register bridge client against the recording fake bridge on a
// real loopback socket: paths, queries and bodies of every operation, the
// encoding of query values, the missing credential, and the failures.
#include "CashRegister/cash_register_api.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <regex>

#include "Data/FiscalPaths.h"
#include "Data/RestApi.h"
#include "FakeBridge.h"
#include "FakeServerFixture.h"
#include "Models/EDocument/invoice_line.h"
#include "Models/EDocument/search_taxnumber.h"
#include "ScopedManualRunner.h"
#include "platform/TaskRunner.h"

using namespace std::chrono_literals;
using kestrun::test::pumpUntil;
using kestrun::test::run;
using kestrun::test::start;

namespace {

// A receipt line as the back office lists it.
invoice_line line(std::string name, double quantity, double amount, std::string stockCode = "17",
                  int dept = 2, double taxRate = 10.0) {
  invoice_line l;
  l.name = std::move(name);
  l.quantity = quantity;
  l.amount = amount;
  // The stock code is text here; receiptItems turns it into the number product_id, so the default
  // "17" goes out as 17.
  l.stockCode = std::move(stockCode);
  l.cashregister_dept_id = dept;
  l.taxRate = taxRate;
  return l;
}

// A credit card type as the balance lists it.
PaymentTypes type(int id, int creditCardID = 0) {
  PaymentTypes t;
  t.paymentTypeID = id;
  // For some payment types this id becomes the sub payment type; subPaymentTypeId decides which.
  t.creditCardID = creditCardID;
  return t;
}

// Two servers run in each test: the fake back office of the base class and the bridge held here.
// Calls through `api` go to the bridge, calls through RestApi to the back office, and each server
// records what reached it.
class CashRegisterApiTest : public kestrun::test::FakeServerTest {
 public:
  void SetUp() override {
    FakeServerTest::SetUp();
    // The port is known after the bridge has started, so a failed start has to end the set-up
    // before setPort.
    ASSERT_TRUE(bridge.start());
    cash_register_api::setPort(bridge.port());
    login();  // a live back-office credential that must not reach the bridge
    ASSERT_FALSE(session().userCredentials().empty());
  }
  void TearDown() override {
    // The port is a static setting that outlives the fixture, while the bridge is destroyed with
    // it. It is reset so that later tests do not call a port that is gone.
    cash_register_api::setPort(0);
    FakeServerTest::TearDown();
  }

  // The only request the last call made.
  const BridgeRequest& only() {
    // The count proves that a call made exactly one request; on failure the log shows what else
    // arrived. The reference leads into the bridge's own record, so it must not be used after the
    // next clear().
    EXPECT_EQ(bridge.requests().size(), 1u) << bridge.log().join(", ").toStdString();
    return bridge.requests().back();
  }

  FakeBridge bridge;
  cash_register_api api;
};

}  // namespace

// The steps follow the life of one receipt, from the idle question to the close, and then the
// calls that void, cancel and reload. The bridge is cleared before each step so that only() sees
// that step's request alone.
TEST_F(CashRegisterApiTest, EachReceiptStepSendsItsPathAndBodyAndReturnsTheBridgesResult) {
  bridge.idle = true;
  ApiResult idle = run(api.CashRegisterIdleStatus(nullptr));
  {
    // The block ends the life of the reference before the bridge is cleared for the next step.
    const auto& r = only();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/api/service/CashRegisterIdleStatus");
    EXPECT_TRUE(r.rawQuery.isEmpty());
    EXPECT_TRUE(r.body.isEmpty());
  }
  EXPECT_TRUE(idle.ok());
  // The result is the raw JSON text of the answer, not a bool; helpers such as idleForNewReceipt
  // interpret it.
  EXPECT_EQ(idle.result, "true");
  EXPECT_TRUE(cash_register_api::idleForNewReceipt(idle));

  bridge.clear();
  cash_register_Header h;
  h.tckvkn = "11111111111";
  h.table_id = "Bahçe 5";
  h.amount = 25;
  h.order_id = "345";
  // The last argument is in microseconds: 789012 must come out as the six digits after 12:34:56,
  // without rounding to milliseconds.
  h.issueDate = makeLocal(2024, 5, 1, 12, 34, 56, 789012);
  h.docSerial = "GIB2024000000012";
  h.docType = 2;
  ApiResult header = run(api.CashRegisterHeader(h, nullptr));
  {
    const auto& r = only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/service/CashRegisterHeader");
    // The name was never set and goes out as an empty string, and the whole amount 25 is written
    // as 25.0.
    EXPECT_EQ(r.body.toStdString(),
              R"({"tckvkn":"11111111111","table_id":"Bahçe 5","name":"","amount":25.0,"order_id":"345",)"
              R"("issueDate":"2024-05-01T12:34:56.789012","docSerial":"GIB2024000000012","docType":2})");
  }
  ASSERT_TRUE(header.ok());
  EXPECT_EQ(cash_register_api::saleInfo(header), bridge.saleInfo);

  bridge.clear();
  // Quantities are rounded up and the price is the line amount divided by the new quantity, so the
  // line total stays the same: 1.5 for 30 becomes 2 at 15.0, 0.5 for 40 becomes 1 at 40.0, and 2.5
  // for 75 becomes 3 at 25.0.
  auto lines = cash_register_api::receiptItems(
      {line("Çay", 1.5, 30), line("Künefe", 0.5, 40, "2001", 0, 8), line("Su", 2.5, 75, "9", 1, 1)}, "345");
  ASSERT_TRUE(lines.ok()) << lines.error;
  run(api.CashRegisterProductItem(lines.items, nullptr));
  {
    const auto& r = only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/service/CashRegisterProductItem");
    EXPECT_EQ(r.body.toStdString(),
              R"([{"name":"Çay","quantity":2,"price":15.0,"barcode":"","weighable":false,"dept_id":2,)"
              R"("product_id":17,"vat_rate":10.0,"order_id":"345"},)"
              R"({"name":"Künefe","quantity":1,"price":40.0,"barcode":"","weighable":false,"dept_id":0,)"
              R"("product_id":2001,"vat_rate":8.0,"order_id":"345"},)"
              R"({"name":"Su","quantity":3,"price":25.0,"barcode":"","weighable":false,"dept_id":1,)"
              R"("product_id":9,"vat_rate":1.0,"order_id":"345"}])");
  }

  bridge.clear();
  // An empty list is still posted, as an empty array and not as an empty body.
  run(api.CashRegisterProductItem({}, nullptr));
  EXPECT_EQ(only().body, "[]");

  bridge.clear();
  // Set to 2 for the first payment of this receipt, so the index checked below must come from the
  // bridge's answer and cannot be a count kept by the client.
  bridge.nextPaymentIndex = 2;
  ApiResult payment =
      run(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(2, 7), 25, "345"), nullptr));
  {
    const auto& r = only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/service/CashRegisterPaymentItem");
    EXPECT_EQ(r.body,
              R"({"paymentType":2,"sub_payment_type_id":7,"price":25.0,"installment":0,"order_id":"345"})");
  }
  EXPECT_EQ(cash_register_api::paymentIndex(payment), 2);

  bridge.clear();
  // The header inside the remarks is left at its defaults, yet it is sent along with the rest.
  cash_register_remarks remarks;
  remarks.remarks = {"Yemeksepeti Sip. No:A-77", "Tesekkür Ederiz", "Kestrun POS"};
  remarks.order_id = "345";
  run(api.CashRegisterCloseReceipt(remarks, nullptr));
  {
    const auto& r = only();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/service/CashRegisterCloseReceipt");
    const std::string body = r.body.toStdString();
    std::smatch m;
    // The default header carries a date that the test does not set, so the body is matched by a
    // pattern. The fraction may have three or six digits; everything else is fixed text.
    ASSERT_TRUE(std::regex_match(
        body, m,
        std::regex(
            R"re(\{"remarks":\["Yemeksepeti Sip\. No:A-77","Tesekkür Ederiz","Kestrun POS"\],"order_id":"345",)re"
            R"re("header":\{"tckvkn":"","table_id":"","name":"","amount":0\.0,"order_id":"",)re"
            R"re("issueDate":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(\d{3})?","docSerial":"","docType":0\}\})re")))
        << body;
  }
  EXPECT_TRUE(bridge.idle) << "the close ends the receipt";

  // Each entry holds a function and not a running call, so its request is made in the loop after
  // the bridge has been cleared and not while the table is built.
  struct Get {
    std::function<QCoro::Task<ApiResult>()> call;
    const char* path;
    const char* query;
  } gets[] = {
      {[&] { return api.CashRegisterVoidReceipt("345", nullptr); }, "/api/service/CashRegisterVoidReceipt",
       "order_id=345"},
      {[&] { return api.CashRegisterCancelPaymentItem(2, "345", nullptr); },
       "/api/service/CashRegisterCancelPaymentItem", "paymentSequenceNo=2&order_id=345"},
      {[&] { return api.CashRegisterReloadTransaction(3, nullptr); },
       "/api/service/CashRegisterReloadTransaction", "paymentIndex=3"},
  };
  for (const auto& g : gets) {
    bridge.clear();
    ApiResult a = run(g.call());
    const auto& r = only();
    EXPECT_EQ(r.method, "GET") << g.path;
    EXPECT_EQ(r.path, g.path);
    EXPECT_EQ(r.rawQuery, g.query) << g.path;
    EXPECT_TRUE(a.ok()) << g.path << ": " << a.firstMessage();
  }

  // Set so that the second reload shows both halves of the answer: the index that was asked for,
  // 3, and the amount held by the bridge.
  bridge.reloadAmount = 99.9;
  ApiResult reload = run(api.CashRegisterReloadTransaction(3, nullptr));
  EXPECT_EQ(cash_register_api::transactionReload(reload), (TransactionReload{3, 99.9}));
}

TEST_F(CashRegisterApiTest, ThePageEndpointsAndTheBillPrintReachTheirPaths) {
  CashRegister reg;
  reg.terminalID = "FT40001234";
  reg.port = 4444;
  reg.ipAddress = "192.168.1.20";
  // Model and provider get different numbers so that the body shows which of them goes out as
  // cashRegisterProvider.
  reg.modelID = 3;
  reg.providerID = 1;
  run(api.CashRegisterConnection(cash_register_Connection::of(reg), nullptr));
  EXPECT_EQ(only().method, "POST");
  EXPECT_EQ(only().path, "/api/service/CashRegisterConnection");
  EXPECT_EQ(only().body,
            R"({"terminal_id":"FT40001234","port":4444,"ip":"192.168.1.20","cashRegisterProvider":3})");

  bridge.clear();
  // A model of 0 must go out as 0 and not be replaced by the provider's 1.
  reg.modelID = 0;
  run(api.CashRegisterConnection(cash_register_Connection::of(reg), nullptr));
  EXPECT_EQ(only().json()["cashRegisterProvider"], 0) << "the model id goes out, not the provider id";

  struct Page {
    std::function<QCoro::Task<ApiResult>()> call;
    const char* path;
  } pages[] = {
      {[&] { return api.CashRegisterDisConnection(nullptr); }, "/api/service/CashRegisterDisConnection"},
      {[&] { return api.CashRegisterUpdateParameter(nullptr); }, "/api/service/CashRegisterUpdateParameter"},
      {[&] { return api.CashRegisterXReport(nullptr); }, "/api/service/CashRegisterXReport"},
      {[&] { return api.CashRegisterZReport(nullptr); }, "/api/service/CashRegisterZReport"},
      {[&] { return api.CashRegisterCloseLastReceipt(nullptr); },
       "/api/service/CashRegisterCloseLastReceipt"},
      {[&] { return api.CashRegisterVoidLastReceipt(nullptr); }, "/api/service/CashRegisterVoidLastReceipt"},
  };
  for (const auto& p : pages) {
    bridge.clear();
    EXPECT_TRUE(run(p.call()).ok()) << p.path;
    EXPECT_EQ(only().method, "GET") << p.path;
    EXPECT_EQ(only().path, p.path);
    EXPECT_TRUE(only().rawQuery.isEmpty()) << p.path;
  }

  bridge.clear();
  // A fresh recorder drops what the earlier calls left, so the count below belongs to the bill
  // print alone.
  overlay = kestrun::test::RecordingOverlay();
  const rec::Json document = {{"invoiceNo", "EAR2024000000001"}, {"amount", 120.0}};
  ApiResult printed = run(api.billprint(document));
  EXPECT_TRUE(printed.ok()) << printed.firstMessage();
  EXPECT_EQ(only().method, "POST");
  // This path has a capital S in "Service", unlike the other operations, and the comparison
  // respects case.
  EXPECT_EQ(only().path, "/api/Service/billprint");
  // The client addresses the bridge by the name localhost, and this name with the port is what the
  // bridge sees as its host.
  EXPECT_EQ(only().header("Host"), "localhost:" + QByteArray::number(bridge.port()));
  EXPECT_EQ(only().body, R"({"invoiceNo":"EAR2024000000001","amount":120.0})");
  EXPECT_EQ(overlay.shows, 0) << "the bill print runs without the overlay";
}

// SetUp logs in first, so a credential exists in the session and could leak into these requests.
// The first half shows that neither GET nor POST carries it by default, the second that the
// setting adds it to the GET and leaves the POST without it.
TEST_F(CashRegisterApiTest, TheBridgeGetsNoCredentialUnlessTheSettingAsksForIt) {
  QObject page;
  run(api.CashRegisterIdleStatus(&page));
  run(api.CashRegisterVoidReceipt("345", &page));
  run(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(1), 10, "345"), &page));
  run(api.CashRegisterProductItem({}, &page));
  run(api.billprint(rec::Json::object()));
  // The five calls mix GETs, POSTs and the bill print, so the header loop covers each kind of
  // request.
  ASSERT_EQ(bridge.requests().size(), 5u);
  for (const auto& r : bridge.requests()) {
    EXPECT_FALSE(r.hasHeader("Authorization")) << r.path.toStdString();
    EXPECT_EQ(r.header("Content-type"), "application/json") << r.path.toStdString();
    EXPECT_EQ(r.header("Accept"), "application/json") << r.path.toStdString();
  }
  EXPECT_EQ(overlay.lastContext, &page);
  EXPECT_FALSE(overlay.shown) << "every call took its overlay down";

  // A bridge that wants the credential on its GETs gets it when the setting is on.
  ASSERT_TRUE(SettingsStore::instance().setBool(cash_register_api::kAuthorizationSetting, true));
  // The earlier requests have to go, since the checks below pick the GET by index 0 and the POST
  // by index 1.
  bridge.clear();
  run(api.CashRegisterIdleStatus(nullptr));
  run(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(1), 10, "345"), nullptr));
  ASSERT_EQ(bridge.requests().size(), 2u);
  // The scheme is written in lower case, followed by the session's credential text as it is.
  EXPECT_EQ(bridge.requests()[0].header("Authorization"),
            "basic " + QByteArray::fromStdString(session().userCredentials()));
  EXPECT_FALSE(bridge.requests()[1].hasHeader("Authorization")) << "posts never carry it";
}

// An order id is text from outside. If "&" or "=" went out unencoded, the bridge would see a
// second order_id and could act on another receipt.
TEST_F(CashRegisterApiTest, QueryValuesArePercentEncodedAndCannotAddParameters) {
  run(api.CashRegisterVoidReceipt("12&order_id=99", nullptr));
  EXPECT_EQ(only().rawQuery, "order_id=12%26order_id%3D99");
  // Checking the number of items as well as the value shows that the text did not split into two
  // parameters.
  ASSERT_EQ(only().query.size(), 1);
  EXPECT_EQ(only().queryValue("order_id"), "12&order_id=99");

  bridge.clear();
  run(api.CashRegisterCancelPaymentItem(-1, "7 8#9?ş", nullptr));
  // Besides the space, "#" and "?" are encoded, and "ş" becomes the two UTF-8 bytes C5 9F. The
  // negative sequence number goes out as it is.
  EXPECT_EQ(only().rawQuery, "paymentSequenceNo=-1&order_id=7%208%239%3F%C5%9F");
  ASSERT_EQ(only().query.size(), 2);
  EXPECT_EQ(only().queryValue("order_id"), "7 8#9?ş");
}

TEST_F(CashRegisterApiTest, BackOfficeQueriesOfTheReceiptCarryOutsideValuesEncoded) {
  // An e-mail holding "&" reaches the back office as one value.
  office->script("/api/edocument/recent", FakeReply{200, FakeBackOffice::envelope(nullptr, {}, 0, 200)});
  // The blanks around the address are trimmed before it is checked and encoded; "&" is allowed
  // before the "@" and must therefore be encoded.
  auto path = fiscal_paths::eInvoiceRecent(" ali&veli@example.com ", 345);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, "/api/edocument/recent?email=ali%26veli%40example.com&checks_id=345");
  ApiResult sent = run(RestApi().get(*path));
  EXPECT_TRUE(sent.ok()) << sent.firstMessage();
  auto got = office->requestsTo("/api/edocument/recent");
  ASSERT_EQ(got.size(), 1u);
  // An unencoded "&" would have produced a third item, so the count is checked on what the server
  // received.
  EXPECT_EQ(got[0].query.queryItems(QUrl::FullyDecoded).size(), 2);
  EXPECT_EQ(got[0].query.queryItemValue("email", QUrl::FullyDecoded), "ali&veli@example.com");
  EXPECT_EQ(got[0].query.queryItemValue("checks_id", QUrl::FullyDecoded), "345");

  // Receipt numbers that the bridge made up cannot rewrite another check.
  cashregister_sale_info sale{"12&checks_id=999", "4 2", "01.05.2024", "12:34", "FT/40?1"};
  office->script("/api/cashregister/update_receiptno",
                 FakeReply{200, FakeBackOffice::envelope(nullptr, {}, 0, 200)});
  run(RestApi().get(fiscal_paths::updateReceiptNo(345, sale)));
  got = office->requestsTo("/api/cashregister/update_receiptno");
  ASSERT_EQ(got.size(), 1u);
  const QUrlQuery& q = got[0].query;
  // All values of checks_id are compared, as queryItemValue would return one and hide a second
  // that came in through the receipt number.
  EXPECT_EQ(q.allQueryItemValues("checks_id", QUrl::FullyDecoded), QStringList{"345"});
  EXPECT_EQ(q.queryItemValue("receipt_no", QUrl::FullyDecoded), "12&checks_id=999");
  EXPECT_EQ(q.queryItemValue("z_no", QUrl::FullyDecoded), "4 2");
  EXPECT_EQ(q.queryItemValue("date", QUrl::FullyDecoded), "01.05.2024");
  EXPECT_EQ(q.queryItemValue("time", QUrl::FullyDecoded), "12:34");
  EXPECT_EQ(q.queryItemValue("okc_serial_no", QUrl::FullyDecoded), "FT/40?1");

  // The tax number is typed text as well, so a "tax_no=" inside it stays part of the one value.
  EXPECT_EQ(fiscal_paths::searchTax(345, "1234&tax_no=1"),
            "/api/edocument/search_tax?checks_id=345&tax_no=1234%26tax_no%3D1");
  EXPECT_EQ(fiscal_paths::invoiceOrderItems(345), "/api/edocument/invoice_orderitems?checks_id=345");
  EXPECT_EQ(fiscal_paths::updateChecksCashReceipt(345, "7&x=1", "12", "FT 1"),
            "/api/cashregister/update_checks_cash_receipt?checks_id=345&receipt_no=7%26x%3D1&receipt_zno=12"
            "&receipt_serial_no=FT%201");
}

// The table fixes the rule's edges: one "@", ASCII characters, no blank, no dot at the start and
// no two dots in a row before it, and after it a dotted domain whose labels do not begin with "-"
// and whose last part has at least two letters. "&" passes before the "@" but not after it.
TEST(FiscalPaths, OnlyAnAddressGoesOutAsTheInvoiceMail) {
  struct Case {
    const char* email;
    bool valid;
  } cases[] = {
      {"ali@example.com", true},
      {"ali.veli+fatura@mail.example.com.tr", true},
      {"o'neil&sons@example.co", true},
      {"", false},
      {"ali", false},
      {"ali@", false},
      {"@example.com", false},
      {"ali@example", false},
      {"ali@@example.com", false},
      {"ali@veli@example.com", false},
      {"ali veli@example.com", false},
      {"ali@example.com&checks_id=999", false},
      {".ali@example.com", false},
      {"ali..veli@example.com", false},
      {"ali@-example.com", false},
      {"ali@example.c", false},
      {"ali@example.c0m", false},
      {"ali@exam_ple.com", false},
      {"ayşe@example.com", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fiscal_paths::isValidEmail(c.email), c.valid) << c.email;
    // The path builder must agree with the check for each address: it gives no path when the
    // address is refused, so callers have to test the result before sending.
    EXPECT_EQ(fiscal_paths::eInvoiceRecent(c.email, 1).has_value(), c.valid) << c.email;
  }
  // This makes 257 characters: 250 for the name and 7 for "@ex.com".
  EXPECT_FALSE(fiscal_paths::isValidEmail(std::string(250, 'a') + "@ex.com")) << "too long";
}

// Every kind of failure must end in the same form, with one message and no result, so that callers
// need not tell them apart. Each case is run through a GET and a POST because the two report
// different status values.
TEST_F(CashRegisterApiTest, FailuresComeBackAsOneMessage) {
  struct Case {
    const char* name;
    int status;
    QByteArray body;
    std::string message;  // "" : any non-empty text
    // After an HTTP error the GET reports 0 and the POST the real code. A refused step gives 400
    // on both, although the bridge answered it with 200. Text that cannot be read as an envelope
    // gives 0 on both.
    int getStatus;
    int postStatus;
  } cases[] = {
      {"server error", 500, "oops", RestApi::kErrorText, 0, 500},
      {"not found", 404, "", RestApi::kErrorText, 0, 404},
      {"not JSON", 200, "<html>", "", 0, 0},
      {"envelope without status", 200, R"({"result":true,"valid":[],"recordCount":0})", "", 0, 0},
      {"refused step", 200, FakeBridge::invalid("Kağıt bitti"), "Kağıt bitti", 400, 400},
  };
  for (const auto& c : cases) {
    bridge.clear();
    bridge.script("/api/service/CashRegisterIdleStatus", c.status, c.body);
    bridge.script("/api/service/CashRegisterPaymentItem", c.status, c.body);
    ApiResult get = run(api.CashRegisterIdleStatus(nullptr));
    ApiResult post =
        run(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(1), 5, "1"), nullptr));
    for (const ApiResult* r : {&get, &post}) {
      // One message is required before firstMessage is read; the loop covers the GET and the POST
      // alike.
      ASSERT_EQ(r->valid.size(), 1u) << c.name;
      EXPECT_FALSE(r->result) << c.name;
      if (c.message.empty())
        EXPECT_FALSE(r->firstMessage().empty()) << c.name;
      else
        EXPECT_EQ(r->firstMessage(), c.message) << c.name;
    }
    EXPECT_EQ(get.status, c.getStatus) << c.name;
    EXPECT_EQ(post.status, c.postStatus) << c.name;
    // A failed answer must read neither as an idle register nor as a payment index, or a receipt
    // could go on after a step that never took place.
    EXPECT_FALSE(cash_register_api::idleForNewReceipt(get)) << c.name;
    EXPECT_FALSE(cash_register_api::paymentIndex(post)) << c.name;
  }
  // The bridge is cleared in each round, so these two are the one GET and the one POST of the last
  // case, the refused step.
  EXPECT_EQ(bridge.requests().size(), 2u) << "nothing is retried";

  bridge.script("/api/service/CashRegisterPaymentItem", 200,
                FakeBridge::invalid("[61443] İşlem zaman aşımı"));
  ApiResult slow =
      run(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(2, 3), 5, "1"), nullptr));
  // Both answers are refusals that start with a number in brackets. The first counts as the device
  // taking too long and the second does not, so a plain refusal is not enough.
  EXPECT_TRUE(cash_register_api::deviceTookTooLong(slow));
  bridge.script("/api/service/CashRegisterPaymentItem", 200, FakeBridge::invalid("[2086] Kart okunamadı"));
  EXPECT_FALSE(cash_register_api::deviceTookTooLong(
      run(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(2, 3), 5, "1"), nullptr))));
}

TEST_F(CashRegisterApiTest, NoBridgeListeningGivesTheConnectionFailure) {
  // A port that refuses: bound for the whole test and never listening (a
  // closed server's port could be taken by another program meanwhile).
  QTcpSocket refusing;
  // Port 0 lets the system choose a free port, which is then read back from the socket.
  ASSERT_TRUE(refusing.bind(QHostAddress::LocalHost, 0));
  const quint16 closed = refusing.localPort();
  cash_register_api::setPort(closed);
  ApiResult get = run(api.CashRegisterIdleStatus(nullptr));
  ApiResult post = run(api.CashRegisterHeader(cash_register_Header(), nullptr));
  ApiResult print = run(api.billprint(rec::Json::object()));
  for (const ApiResult* r : {&get, &post, &print}) {
    // The failure has the same form for the three calls: one message and no result.
    ASSERT_EQ(r->valid.size(), 1u);
    EXPECT_FALSE(r->firstMessage().empty());
    EXPECT_FALSE(r->result);
  }
  // Without any answer the GET still reports 0, while the POST and the bill print report 400.
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(post.status, 400);
  EXPECT_EQ(print.status, 400);
}

// The limit is tested on a clock the test moves by hand, so 200 seconds pass at once. The checks
// sit on both sides of the limit: still waiting at 199 s, ended at 200 s.
TEST_F(CashRegisterApiTest, ABridgeThatNeverAnswersEndsTheCallAtTheLoopbackLimit) {
  // The runner has to be in place before the call starts, so that the call's time limit is kept on
  // the manual clock.
  ScopedManualRunner runner;
  QObject page;
  bridge.script("/api/service/CashRegisterPaymentItem", FakeBridge::kSilent, {});
  // A card line (it waits for the card; a cash line has the short limit).
  auto pending =
      start(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(2, 3), 5, "1"), &page));
  // Time may move once the request has reached the bridge; before that, the test would not show a
  // bridge that took the request and stayed silent.
  ASSERT_TRUE(pumpUntil([&] { return bridge.requests().size() == 1; }));
  runner.advance(199s);
  // The condition is never true, so this simply runs the event loop for 30 ms of real time. It
  // gives a call that ended too early the chance to show it before the next check.
  pumpUntil([] { return false; }, 30ms);
  EXPECT_FALSE(pending.done()) << "ended before 200 s";
  EXPECT_TRUE(overlay.shown);
  // With the 199 s before, this reaches exactly 200 s.
  runner.advance(1s);
  ASSERT_TRUE(pumpUntil([&] { return pending.done(); }));
  ASSERT_EQ(pending.value().valid.size(), 1u);
  // The message names the limit, so the cashier can read how long the call waited.
  EXPECT_NE(pending.value().firstMessage().find("200"), std::string::npos) << pending.value().firstMessage();
  EXPECT_EQ(pending.value().status, 400);
  EXPECT_FALSE(overlay.shown);
  // A payment must not be sent twice: the card may have been charged although no answer came.
  EXPECT_EQ(bridge.requests().size(), 1u) << "nothing is retried";
}

// The fake bridge keeps its own state here: the header makes it busy, each payment raises the
// index and the close makes it idle. The steps therefore depend on one another and cannot be
// reordered.
TEST_F(CashRegisterApiTest, AReceiptRunsThroughTheBridgeStepByStep) {
  // Idle → header → lines → two payments → close: the register is idle again
  // and each payment got its own index.
  EXPECT_TRUE(cash_register_api::idleForNewReceipt(run(api.CashRegisterIdleStatus(nullptr))));
  cash_register_Header h;
  h.order_id = "345";
  // A header answer that cannot be read gives no sale info, and the later steps make no sense
  // without an open receipt, so the test stops here.
  ASSERT_TRUE(cash_register_api::saleInfo(run(api.CashRegisterHeader(h, nullptr))));
  EXPECT_TRUE(cash_register_api::receiptOpen(run(api.CashRegisterIdleStatus(nullptr))));
  EXPECT_TRUE(run(api.CashRegisterProductItem(
                      cash_register_api::receiptItems({line("Çay", 1, 30)}, "345").items, nullptr))
                  .ok());
  EXPECT_EQ(cash_register_api::paymentIndex(run(
                api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(1), 10, "345"), nullptr))),
            1);
  // The second payment on the same receipt gets index 2, so payments can be told apart when one of
  // them is cancelled.
  EXPECT_EQ(cash_register_api::paymentIndex(run(
                api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(2, 4), 20, "345"), nullptr))),
            2);
  cash_register_remarks done;
  done.order_id = "345";
  EXPECT_TRUE(run(api.CashRegisterCloseReceipt(done, nullptr)).ok());
  EXPECT_TRUE(cash_register_api::idleForNewReceipt(run(api.CashRegisterIdleStatus(nullptr))));
  // The log holds the eight requests in order; a repeated or additional one would break the
  // comparison.
  EXPECT_EQ(
      bridge.log(),
      (QStringList{"GET /api/service/CashRegisterIdleStatus", "POST /api/service/CashRegisterHeader",
                   "GET /api/service/CashRegisterIdleStatus", "POST /api/service/CashRegisterProductItem",
                   "POST /api/service/CashRegisterPaymentItem", "POST /api/service/CashRegisterPaymentItem",
                   "POST /api/service/CashRegisterCloseReceipt", "GET /api/service/CashRegisterIdleStatus"}));
}

// The two helpers are not opposites. Quoted "false", null and a missing result are neither idle
// nor open, so an unclear answer allows neither a new receipt nor work on an open one. Quoted
// "true" still counts as idle, because that reader searches the text.
TEST(CashRegisterAnswers, TheIdleStatusIsReadAsEachCallerReadsIt) {
  struct Case {
    std::optional<std::string> result;
    bool newReceipt;  // the payment road: the text contains true
    bool open;        // the delete road and the quick sale: the text is false
  } cases[] = {
      {"true", true, false},        {R"("true")", true, false},   {"false", false, true},
      {R"("false")", false, false}, {std::nullopt, false, false}, {"null", false, false},
  };
  for (const auto& c : cases) {
    ApiResult r;
    r.result = c.result;
    EXPECT_EQ(cash_register_api::idleForNewReceipt(r), c.newReceipt) << c.result.value_or("<none>");
    EXPECT_EQ(cash_register_api::receiptOpen(r), c.open) << c.result.value_or("<none>");
  }
}

// The readers take the JSON type seriously: a result of the wrong type gives no value instead of a
// converted one, so a caller never acts on a guessed index or receipt number.
TEST(CashRegisterAnswers, OnlyWellFormedResultsAreRead) {
  auto with = [](std::optional<std::string> text) {
    ApiResult r;
    r.result = std::move(text);
    return r;
  };
  EXPECT_EQ(cash_register_api::paymentIndex(with("2")), 2);
  // Index 0 is a real answer, so callers must test whether a value is present and not whether it
  // is non-zero.
  EXPECT_EQ(cash_register_api::paymentIndex(with("0")), 0);
  EXPECT_FALSE(cash_register_api::paymentIndex(with(R"("2")")));
  // A number with a decimal point is not taken as an index even when it is whole.
  EXPECT_FALSE(cash_register_api::paymentIndex(with("2.0")));
  // This number is larger than a 32-bit int can hold and must be refused, not cut down to some
  // other index.
  EXPECT_FALSE(cash_register_api::paymentIndex(with("99999999999")));
  EXPECT_FALSE(cash_register_api::paymentIndex(with("-1"))) << "a receipt has no line below 0";
  EXPECT_FALSE(cash_register_api::paymentIndex(with("-2147483648")));
  EXPECT_FALSE(cash_register_api::paymentIndex(with(std::nullopt)));

  EXPECT_EQ(cash_register_api::saleInfo(with(
                R"({"receipt_no":"7","z_no":"3","date":"01.05.2024","time":"12:00","okc_serial_no":"FT1"})")),
            (cashregister_sale_info{"7", "3", "01.05.2024", "12:00", "FT1"}));
  // The register's serial number is missing here; the five fields are read together or not at all.
  EXPECT_FALSE(cash_register_api::saleInfo(with(R"({"receipt_no":"7","z_no":"3","date":"d","time":"t"})")));
  EXPECT_FALSE(cash_register_api::saleInfo(
      with(R"({"receipt_no":7,"z_no":"3","date":"d","time":"t","okc_serial_no":"FT1"})")));

  // Unlike the sale info, absent fields are allowed here and become 0. A field that is present
  // with the wrong type, or a negative index, still refuses the whole answer.
  EXPECT_EQ(cash_register_api::transactionReload(with("{}")), (TransactionReload{0, 0.0}));
  EXPECT_EQ(cash_register_api::transactionReload(with(R"({"payment_index":3,"amount":99})")),
            (TransactionReload{3, 99.0}));
  EXPECT_FALSE(cash_register_api::transactionReload(with(R"({"payment_index":"3"})")));
  EXPECT_FALSE(cash_register_api::transactionReload(with("true")));
  EXPECT_FALSE(cash_register_api::transactionReload(with(R"({"payment_index":-1,"amount":99})")));
  EXPECT_EQ(TransactionReload({3, 99.0}).toJson().dump(), R"({"payment_index":3,"amount":99.0})");
  EXPECT_EQ((cashregister_sale_info{"7", "3", "d", "t", "FT1"}).toJson().dump(),
            R"({"receipt_no":"7","z_no":"3","date":"d","time":"t","okc_serial_no":"FT1"})");
}

// Types 2, 3 and 7 pass on the card's own id. Types 4, 6, 9, 16 and 1042 give the fixed values 1,
// 4, -1, 3 and 2, whatever the card. The remaining types in the table give 0, so a card id left on
// a cash line does not go out.
TEST(CashRegisterEntities, SubPaymentTypeFollowsThePaymentType) {
  struct Case {
    int type;
    int card;
    int sub;
  } cases[] = {{1, 5, 0},  {2, 5, 5},  {3, 6, 6},    {4, 5, 1}, {6, 5, 4},  {7, 5, 5},
               {9, 5, -1}, {16, 5, 3}, {1042, 5, 2}, {5, 5, 0}, {27, 9, 0}, {0, 9, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(cash_register_PaymentItems::subPaymentTypeId(type(c.type, c.card)), c.sub) << c.type;
    // The line built by of() must carry the same sub type as the direct call, so the mapping is
    // not kept in two places.
    auto item = cash_register_PaymentItems::of(type(c.type, c.card), 12.5, "9");
    EXPECT_EQ(item.sub_payment_type_id, c.sub);
    EXPECT_EQ(item.installment, 0);
  }
}

// The quantity sent is a whole number, rounded up, and the price is the amount divided by it. Even
// 2.0001 becomes 3, so 30 is sent as 3 at 10.0. A returned line keeps its sign in the quantity and
// has a positive price: -20 / -1 = 20.
TEST(CashRegisterEntities, ReceiptLinesBecomeWholeQuantitiesAtUnitPrices) {
  struct Case {
    double quantity;
    double amount;
    int sentQuantity;
    double price;
  } cases[] = {{1.5, 30, 2, 15.0}, {0.5, 40, 1, 40.0},    {2.5, 75, 3, 25.0},
               {3, 30, 3, 10.0},   {2.0001, 30, 3, 10.0}, {-1, -20, -1, 20.0}};
  for (const auto& c : cases) {
    auto out = cash_register_api::receiptItems({line("Ayran", c.quantity, c.amount)}, "5");
    ASSERT_TRUE(out.ok()) << c.quantity << ": " << out.error;
    ASSERT_EQ(out.items.size(), 1u);
    EXPECT_EQ(out.items[0].quantity, c.sentQuantity) << c.quantity;
    EXPECT_DOUBLE_EQ(out.items[0].price, c.price) << c.quantity;
    EXPECT_EQ(out.items[0].order_id, "5");
  }

  // A line the register cannot take stops the whole list.
  struct Bad {
    double quantity;
    const char* stockCode;
  } bad[] = {{1, ""},   {1, "12a"},   {1, "1.5"},  {1, " 12"}, {1, "99999999999"},
             {0, "12"}, {-0.5, "12"}, {1e12, "12"}};
  // Each bad line follows a good one, so the empty result shows that the good line is held back
  // too and no partial receipt goes out. The code must be a whole number in int range without
  // blanks; a quantity of 0, -0.5 (which rounds up to 0) or 1e12 is refused.
  for (const auto& b : bad) {
    auto out =
        cash_register_api::receiptItems({line("Su", 1, 5), line("Ayran", b.quantity, 10, b.stockCode)}, "5");
    EXPECT_FALSE(out.ok()) << b.stockCode << " x" << b.quantity;
    EXPECT_TRUE(out.items.empty());
    // The error names the line at fault, so the user can find the product to correct.
    EXPECT_NE(out.error.find("Ayran"), std::string::npos) << out.error;
  }
}

// The two records differ in strictness: a receipt line may lack every field, while the tax search
// needs its last_serial.
TEST(EDocumentRecords, ReceiptLinesAndTaxSearchAreReadWithTheirDefaults) {
  auto lines = rec::readList<invoice_line>(
      R"([{"name":"Çay","quantity":1.5,"amount":30,"stockCode":"17","taxRate":10,"cashregister_dept_id":2},{}])");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "Çay");
  EXPECT_DOUBLE_EQ(lines[0].quantity, 1.5);
  EXPECT_DOUBLE_EQ(lines[0].amount, 30.0);
  EXPECT_EQ(lines[0].cashregister_dept_id, 2);
  // An empty object reads as a default line, so missing fields raise no error.
  EXPECT_EQ(lines[1], invoice_line());
  // A field that is present must have the right type; the number 17 is not turned into text.
  EXPECT_THROW(rec::read<invoice_line>(R"({"stockCode":17})"), rec::ReadError);

  struct Case {
    int type;
    int docType;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 0}};
  // The header's document type is not the invoice type itself: 1 becomes 2, 2 becomes 3, and both
  // 0 and the unlisted 3 become 0.
  for (const auto& c : cases) {
    auto s = rec::read<search_taxnumber>(R"({"eDocumentInvoiceType":)" + std::to_string(c.type) +
                                         R"(,"last_serial":"GIB2024"})");
    EXPECT_EQ(s.headerDocType(), c.docType) << c.type;
    EXPECT_EQ(s.last_serial, "GIB2024");
  }
  EXPECT_THROW(rec::read<search_taxnumber>(R"({"eDocumentInvoiceType":1})"), rec::ReadError);
  EXPECT_EQ((search_taxnumber{1, "A1"}).toJson().dump(), R"({"eDocumentInvoiceType":1,"last_serial":"A1"})");
}

// A cash line is answered by the register at once: a silent bridge is given
// up on at the short limit (15 s). A card line waits for the card: the long
// limit (200 s).
TEST_F(CashRegisterApiTest, ASilentCashLineEndsAtTheShortLimitACardLineAtTheLongOne) {
  // One manual clock serves both payments, and each limit counts from the start of its own call:
  // the 15 s spent on the cash line do not shorten the card line's wait.
  ScopedManualRunner runner;
  bridge.script("/api/service/CashRegisterPaymentItem", FakeBridge::kSilent, QByteArray(), 0);

  auto cash = start(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(1), 10, "7"), nullptr));
  ASSERT_TRUE(
      pumpUntil([&] { return bridge.requestsTo("/api/service/CashRegisterPaymentItem").size() == 1; }));
  runner.advance(15s);
  ASSERT_TRUE(pumpUntil([&] { return cash.done(); })) << "the cash line waited past 15 s";
  // This flag tells a silent bridge from a refusal, which matters because a step without an answer
  // may still have been carried out.
  EXPECT_TRUE(cash.value().unanswered);

  auto card =
      start(api.CashRegisterPaymentItem(cash_register_PaymentItems::of(type(2, 3), 10, "7"), nullptr));
  // The count is 2 because the cash request is still on the bridge's record.
  ASSERT_TRUE(
      pumpUntil([&] { return bridge.requestsTo("/api/service/CashRegisterPaymentItem").size() == 2; }));
  runner.advance(15s);
  // As the call should still be waiting, the event loop runs for a moment first; otherwise an
  // early end might go unnoticed.
  pumpUntil([] { return false; }, 30ms);
  EXPECT_FALSE(card.done()) << "the card line ended at the short limit";
  // 15 s and 185 s make the 200 s of the long limit.
  runner.advance(185s);
  ASSERT_TRUE(pumpUntil([&] { return card.done(); })) << "the card line waited past 200 s";
  EXPECT_TRUE(card.value().unanswered);
}
