// The payment terminal's operations against the fake terminal and the fake
// back office: the sale (start, pay, discount, customer lookup, refusals),
// the recall, the cancel and the end of day.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>

#include "Models/AuthenticatedUser.h"
#include "PavoTestSupport.h"
#include "Session/Startup.h"

using kestrun::test::run;
using Json = rec::Json;
using namespace pavotest;

namespace {

// Builds the smallest inputs a sale takes, nearly all for check 4711, so a test names only what it
// changes. The terminal, the screen, the back office's routes and client() come from the base
// fixture.
class PavoOperationsTest : public PavoFixture {
 protected:
  Checks check(std::int64_t id = 4711, double serviceFee = 0) {
    Checks c;
    c.id = id;
    c.serviceFee = serviceFee;
    return c;
  }
  static OrdersItem item(const std::string& name, double quantity, double amount, double taxRate) {
    OrdersItem i;
    i.name = name;
    i.quantity = quantity;
    i.amount = amount;
    i.taxRate = taxRate;
    return i;
  }
  static PaymentTypes type(int id, int bankID = 0) {
    PaymentTypes t;
    t.paymentTypeID = id;
    t.bankID = bankID;
    return t;
  }
  // The holder paying at its own terminal.
  static TableInfo local(int checksId = 4711) {
    // Both guids are the holder's, which makes the request a local one: its refusals become
    // dialogs on this screen. A request from relayedPayment has its refusals sent to the requester
    // as messages.
    TableInfo t;
    t.checksId = checksId;
    t.cashRegisterUserGuid = kHolderGuid;
    t.cashRegisterDemandingUserGuid = kHolderGuid;
    return t;
  }
  // The customer goes in by reference because a sale may change it in place, and tests read the
  // changes afterwards. run() gives back the finished result, so the temporary client lives until
  // the sale has ended. The total is the check's gross price, the amount only what is paid now; by
  // default they differ.
  saleresponse sell(const Checks& c, std::vector<OrdersItem> items, Customers& customer, TableInfo info,
                    PaymentTypes t, double amount, double total = 100.0) {
    return run(client().sales(c, total, items, customer, std::move(info), std::move(t), amount));
  }
  static FakePavoTerminal::Answer paid(const std::string& ref) {
    // Error code -1 is the terminal's success. An older payment stands first in the list, so a
    // reader that takes the first reference instead of the last gets "OLD".
    return FakePavoTerminal::result(
        -1, "",
        Json{{"AddedPayments",
              Json::array({{{"MediatorPaymentReference", "OLD"}}, {{"MediatorPaymentReference", ref}}})},
             {"FinancialDocuments",
              Json::array(
                  {{{"InvoiceNo", "INV1"}, {"DocumentNo", "DOC1"}, {"Type", {{"Id", 2}, {"Name", "e"}}}}})}});
  }
};

// ---- sale ---------------------------------------------------------------------------------------

TEST_F(PavoOperationsTest, HolderStartsThenPaysAndTakesTheLastReference) {
  terminal.answer(pavo::kAddPayment, paid("REF-9"));
  Customers none;
  // Three lines go in, with quantities 3, 0 and -1, and the check adds a service fee of 12.5. The
  // body should then hold two lines: the one with a positive quantity and the fee.
  saleresponse r =
      sell(check(4711, 12.5), {item("Çay", 3, 10, 8.5), item("İade", 0, 5, 10), item("Su", -1, 2, 1)}, none,
           local(), type(1), 50.0);
  EXPECT_TRUE(r.isSuccess);
  EXPECT_EQ(r.refCode, "REF-9");
  EXPECT_EQ(r.invoiceNo, "INV1");
  EXPECT_EQ(r.documentNo, "DOC1");
  // The start must come before the payment, and a start that is refused or unanswered ends the
  // sale there. The payload numbers below follow this order: 0 is the start, 1 the payment.
  ASSERT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment}));

  const Json sale = terminal.payload(0);
  std::vector<std::string> keys;
  for (auto it = sale.begin(); it != sale.end(); ++it) keys.push_back(it.key());
  // Keys are compared in sequence, so a key added, dropped or moved in the start body fails here
  // even when every value is right.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "MainDocumentType", "Reserved03", "DocumentNote", "ReferOtherMediatorsToRetryPayment",
                      "CancelPaymentLater", "TryAgainOnPaymentFailure", "RefererApp", "RefererAppVersion",
                      "GrossPrice", "OrderNo", "TotalPrice", "SendPhoneNotification", "SendEMailNotification",
                      "CustomerParty", "PriceEffect", "AddedSaleItems", "AllowedPaymentMediators",
                      "BottomPrintableItems"}));
  EXPECT_EQ(sale["OrderNo"], "4711");
  EXPECT_EQ(sale["DocumentNote"], "4711 nolu adisyonda ait satış.");
  EXPECT_EQ(sale["Reserved03"], sale["DocumentNote"]);
  EXPECT_EQ(sale["RefererApp"], "Kestrun POS");
  EXPECT_TRUE(sale["PriceEffect"].is_null());
  // Compared as text, so an amount that turns into a whole number on its way ("100") is noticed.
  EXPECT_EQ(sale["GrossPrice"].dump(), "100.0");
  ASSERT_EQ(sale["AddedSaleItems"].size(), 2u) << "lines with a quantity of 0 or below are left out";
  // The line's amount is the total for its quantity, so the unit price is derived: 10 / 3 =
  // 3.3333333333333335. The tax group drops the fraction of the rate: 8.5 gives KDV8.
  EXPECT_EQ(sale["AddedSaleItems"][0].dump(),
            R"({"Name":"Çay","IsGeneric":false,"UnitCode":"C62","TaxGroupCode":"KDV8","ItemQuantity":3.0,)"
            R"("UnitPriceAmount":3.3333333333333335,"GrossPriceAmount":10.0,"TotalPriceAmount":10.0})");
  EXPECT_EQ(sale["AddedSaleItems"][1]["Name"], "Servis Bedeli");
  EXPECT_EQ(sale["AddedSaleItems"][1]["TaxGroupCode"], "KDV20");
  EXPECT_EQ(sale["AddedSaleItems"][1]["UnitPriceAmount"], 12.5);
  EXPECT_EQ(
      sale["BottomPrintableItems"].dump(),
      R"([{"type":"dText","alignment":"center","fontSize":24,"text":"4711 nolu adisyonda ait satış.","fontWeight":"bold"}])");
  // Without a customer: empty texts, the anonymous number is not sent, type 1.
  EXPECT_EQ(sale["CustomerParty"]["CustomerType"], 1);
  EXPECT_EQ(sale["CustomerParty"]["TaxNumber"], "");
  EXPECT_EQ(sale["CustomerParty"]["Country"], "");

  // The payment names the check's id as both sale and order number. GrossPrice stays the whole
  // 100.0 while Amount is the 50.0 paid now, so a check can be paid in parts.
  EXPECT_EQ(
      terminal.payload(1).dump(),
      R"({"FinalizeAndReturnSale":true,"ShowCreditCardMenu":false,"TryAgainOnPaymentFailure":false,)"
      R"("ReferOtherMediatorsToRetryPayment":false,"SaleNumber":"4711","OrderNo":"4711","GrossPrice":100.0,)"
      R"("SkipAmountCash":true,"SkipAmountCard":false,"SkipAmountCreditCard":false,"PaymentInformations":)"
      R"([{"ShowCreditCardMenu":false,"TryAgainOnPaymentFailure":false,"CardReadTimeout":30,"Mediator":1,)"
      R"("Amount":50.0,"MediatorPaymentReference":""}]})");
  EXPECT_TRUE(screen.dialogs.empty());
}

TEST_F(PavoOperationsTest, MediatorFollowsThePaymentTypeInOrder) {
  struct Case {
    int type, bank;
    bool vendorCollect;
    int mediator;
  };
  // The bank and the collecting vendor can change the result of a type: type 2 gives 2 but 14 with
  // bank 23, and type 4 gives 27 but 14 when the vendor collects. A 0 means that no mediator
  // exists for the type, and the sale then ends after its start.
  for (const Case& c : std::vector<Case>{{1, 0, false, 1},
                                         {2, 5, false, 2},
                                         {2, 23, false, 14},
                                         {5, 0, false, 28},
                                         {4, 0, false, 27},
                                         {4, 0, true, 14},
                                         {9, 0, false, 0},
                                         {27, 0, false, 0},
                                         {204, 0, false, 0},
                                         {3, 0, false, 0}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(pavo::mediatorFor(type(c.type, c.bank), c.vendorCollect), c.mediator);
  }
}

TEST_F(PavoOperationsTest, CustomerIsLookedUpByTaxNumberAndChangedInPlace) {
  // The lookup finds a title and an empty name, so one answer shows both rules: a found text
  // replaces the customer's, an empty one leaves it as it was.
  terminal.answer(
      pavo::kGetTurmobInfo,
      FakePavoTerminal::result(-1, "", Json{{"TurmobInfo", {{"unvan", "ACME LTD"}, {"ad", ""}}}}));
  Customers c;
  c.id = 57;
  c.name = "  Ali ";
  c.surname = " Veli";
  c.title = "Eski";
  c.taxNumber = "1234567890";
  c.taxOffice = "Kadıköy";
  c.email = "a@b.c";
  c.invoiceCity = "İstanbul";
  sell(check(), {}, c, local(), type(1), 10.0);
  ASSERT_EQ(terminal.actions()[0], pavo::kGetTurmobInfo);
  // Ten digits are asked for as Vkn and make the customer type 2. The lookup is the first request
  // of the sale, because the start's body already needs what it finds.
  EXPECT_EQ(terminal.payload(0), (Json{{"Vkn", "1234567890"}}));
  EXPECT_EQ(c.title, "ACME LTD");
  EXPECT_EQ(c.name, "  Ali ") << "an empty found name changes nothing";
  // The old tax office is dropped although the lookup succeeded and named none, so the start sends
  // an empty code.
  EXPECT_EQ(c.taxOffice, "");
  const Json party = terminal.payload(1)["CustomerParty"];
  EXPECT_EQ(party["CustomerType"], 2);
  // Spaces are trimmed in the body only; the customer object keeps "  Ali ".
  EXPECT_EQ(party["FirstName"], "Ali");
  EXPECT_EQ(party["FamilyName"], "Veli");
  EXPECT_EQ(party["CompanyName"], "ACME LTD");
  EXPECT_EQ(party["TaxOfficeCode"], "");
  EXPECT_EQ(party["Country"], "Türkiye");
  EXPECT_EQ(party["City"], "İstanbul");

  // 11 digits: Tckn and type 1; an empty number: the anonymous one, no lookup.
  terminal.answer(pavo::kGetTurmobInfo, FakePavoTerminal::result(7, "yok"));
  Customers person;
  person.id = 58;
  person.taxNumber = "12345678901";
  person.taxOffice = "X";
  sell(check(), {}, person, local(), type(1), 10.0);
  // The first sale sent three requests (lookup, start, payment), so this sale's lookup is number 3
  // and its start number 4.
  EXPECT_EQ(terminal.payload(3), (Json{{"Tckn", "12345678901"}}));
  EXPECT_EQ(person.taxOffice, "") << "a failed lookup only empties the tax office";
  EXPECT_EQ(terminal.payload(4)["CustomerParty"]["CustomerType"], 1);

  Customers anonymous;
  anonymous.id = 59;
  // Counted from here, so the check does not depend on how many requests the two sales above sent.
  const std::size_t before = terminal.sent().size();
  sell(check(), {}, anonymous, local(), type(1), 10.0);
  EXPECT_EQ(terminal.sent()[before].action, pavo::kStartSale) << "no lookup for the anonymous number";
  // This customer has an id but no number and goes out with the anonymous one. The default
  // customer of the first sale test, whose id was never set, goes out with an empty number.
  EXPECT_EQ(terminal.payload(before)["CustomerParty"]["TaxNumber"], "11111111111");
  EXPECT_EQ(terminal.payload(before)["CustomerParty"]["CustomerType"], 1);
}

TEST_F(PavoOperationsTest, StartRefusalsAreShownLocallyOrRelayedWithTheirCode) {
  routes->acceptMessagesFor(kRequesterGuid);
  Customers none;
  terminal.answer(pavo::kStartSale, FakePavoTerminal::result(3, "Kağıt bitti"));
  EXPECT_FALSE(sell(check(), {}, none, local(), type(1), 10.0).isSuccess);
  ASSERT_EQ(screen.dialogs.size(), 1u);
  // The dialog shows the message alone; the relayed refusal below puts the code before it, "3
  // Kağıt bitti". Code that shares one text between both roads would break one of them.
  EXPECT_EQ(screen.dialogs[0], std::make_pair(std::string("Kağıt bitti"), PavoIcon::Warning));

  EXPECT_FALSE(sell(check(), {}, none, relayedPayment(4711, 1, 10.0), type(1), 10.0).isSuccess);
  EXPECT_EQ(screen.dialogs.size(), 1u) << "a relayed request is answered to its requester";
  // The message reaches the fake back office through the event loop, so it must be waited for; it
  // need not be there when the sale returns.
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->messages[kRequesterGuid].empty(); }));
  EXPECT_EQ(routes->messages[kRequesterGuid][0], "3 Kağıt bitti");
  // Two starts and no payment: a refused start ends the sale on both roads.
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kStartSale}));
}

TEST_F(PavoOperationsTest, StartAnswering129CountsAsStarted) {
  // 129 is the one code other than -1 that these tests let through at the start; the payment must
  // still follow and decide the result.
  terminal.answer(pavo::kStartSale, FakePavoTerminal::result(129, "açık satış"));
  terminal.answer(pavo::kAddPayment, paid("R1"));
  Customers none;
  EXPECT_TRUE(sell(check(), {}, none, local(), type(2), 10.0).isSuccess);
  EXPECT_EQ(terminal.payload(1)["PaymentInformations"][0]["Mediator"], 2);
}

TEST_F(PavoOperationsTest, AnswerWithoutExtrasIsNeverATakenPayment) {
  Customers none;
  // An answer without extras carries no error code at all, so it must not pass for a success: the
  // sale fails, has no reference and shows the no-answer text.
  terminal.answer(pavo::kAddPayment, FakePavoTerminal::noExtras());
  saleresponse r = sell(check(), {}, none, local(), type(1), 10.0);
  EXPECT_FALSE(r.isSuccess);
  EXPECT_EQ(r.refCode, "");
  ASSERT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.dialogs[0].first, BaseResponse<Payment_Result>::kNoAnswerText);

  // The same at the start. Going on to the payment would charge for a sale nobody confirmed.
  terminal.answer(pavo::kStartSale, FakePavoTerminal::noExtras());
  EXPECT_FALSE(sell(check(), {}, none, local(), type(1), 10.0).isSuccess);
  EXPECT_EQ(terminal.actions().back(), pavo::kStartSale) << "no payment after a start without an answer";
}

TEST_F(PavoOperationsTest, PaymentRefusalSendsTheMessageAlone) {
  routes->acceptMessagesFor(kRequesterGuid);
  terminal.answer(pavo::kAddPayment, FakePavoTerminal::result(12, "Kart reddedildi"));
  Customers none;
  EXPECT_FALSE(sell(check(), {}, none, relayedPayment(4711, 2, 10.0), type(2), 10.0).isSuccess);
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->messages[kRequesterGuid].empty(); }));
  // Unlike a refusal of the start, which is sent as code and message, a refused payment sends only
  // the message: no "12" stands before the text.
  EXPECT_EQ(routes->messages[kRequesterGuid][0], "Kart reddedildi");
}

TEST_F(PavoOperationsTest, DiscountsAndTypesWithoutMediator) {
  Customers none;
  // A discount with an amount ends after the start with the discount reference.
  saleresponse d = sell(check(), {}, none, local(), type(9), 15.0);
  // Type 9 has no mediator, so nothing can be paid with it. Its 15.0 travels in the start's
  // PriceEffect instead, and the sale succeeds after that single request.
  EXPECT_TRUE(d.isSuccess);
  EXPECT_EQ(d.refCode, "PAVO-CIHAZDAN-INDIRIM");
  EXPECT_EQ(terminal.payload(0)["PriceEffect"].dump(), R"({"Type":2,"Rate":0,"Amount":15.0})");
  EXPECT_EQ(terminal.actions().size(), 1u);

  struct Case {
    int type;
    double amount;
    const char* text;
  };
  // These fail with a text of their own, but only after the start has gone out, so the terminal
  // already knows the sale. A discount of 0 has nothing to put in the start and gets the discount
  // text; 27 and 204 are types without a mediator.
  for (const Case& c : std::vector<Case>{{9, 0.0, pavo::kDiscountAfterPayment},
                                         {27, 5.0, pavo::kUndefinedPaymentType},
                                         {204, 5.0, pavo::kUndefinedPaymentType}}) {
    SCOPED_TRACE(c.type);
    screen.dialogs.clear();
    const std::size_t before = terminal.sent().size();
    EXPECT_FALSE(sell(check(), {}, none, local(), type(c.type), c.amount).isSuccess);
    EXPECT_EQ(terminal.sent().size(), before + 1) << "only the start was sent";
    ASSERT_EQ(screen.dialogs.size(), 1u);
    EXPECT_EQ(screen.dialogs[0].first, c.text);
  }
}

// ---- answers that come late, twice or not at all -----------------------------------------------

// A payment answer as a terminal sends it: its payment line (when `listed`)
// and the reference it added.
FakePavoTerminal::Answer paidFor(const std::string& ref, double amount, bool listed = true) {
  // The answer carries a reference but no invoice or document number, as these cases look only at
  // which payment an answer belongs to.
  Json data{{"AddedPayments", Json::array({{{"MediatorPaymentReference", ref}}})}};
  if (listed) data["PaymentInformations"] = Json::array({{{"Mediator", 1}, {"Amount", amount}}});
  return FakePavoTerminal::result(-1, "", data);
}

// The terminal's doubled success of one payment arrives while the next
// payment waits: it is not that payment's answer and pays nothing; the next
// payment takes its own answer.
TEST_F(PavoOperationsTest, DoubledSuccessNeverAnswersTheNextPayment) {
  struct Case {
    const char* name;
    double first, second;
    bool listed;  // the answers list their payment lines
  };
  // In the last two cases both payments are 40, so the amount cannot tell the answers apart and
  // only the reference the first sale took can. The last case also leaves out the payment lines,
  // so there is no amount to compare at all.
  for (const Case& c : std::vector<Case>{{"another amount", 60, 40, true},
                                         {"the same amount, a taken reference", 40, 40, true},
                                         {"no payment lines, a taken reference", 40, 40, false}}) {
    SCOPED_TRACE(c.name);
    // Taken references outlive the sale and its client. Without this an earlier case could make a
    // reference count as a duplicate.
    pavo::forgetTakenReferences();
    // A terminal built inside a test receives what client() sends from then on, so each case
    // starts with its own scripted answers and an empty list of requests.
    FakePavoTerminal device;
    const std::string firstRef = std::string("R-A-") + c.name;
    const std::string secondRef = std::string("R-B-") + c.name;
    device.answer(pavo::kAddPayment, paidFor(firstRef, c.first, c.listed));
    device.answer(pavo::kAddPayment, paidFor(secondRef, c.second, c.listed));
    Customers none;
    EXPECT_EQ(sell(check(), {}, none, local(), type(1), c.first).refCode, firstRef);
    device.stalePrevious(pavo::kAddPayment);  // the first success comes again, first
    saleresponse next = sell(check(), {}, none, local(), type(1), c.second);
    EXPECT_TRUE(next.isSuccess);
    EXPECT_EQ(next.refCode, secondRef);
  }
}

// A silent payment step ends at its limit and the terminal is asked for the
// sale's state: a taken payment of this amount that the check does not hold
// is this payment; anything else records nothing and says so.
TEST_F(PavoOperationsTest, SilentPaymentStepAsksTheTerminalForTheSaleState) {
  // The first limit ends a silent payment step, the second a silent state query. The short one
  // keeps the test quick; the long one leaves the state query time to be answered.
  pavo_app2app::setTimeLimits(std::chrono::milliseconds(30), std::chrono::seconds(5));
  // Every state lists an older taken payment of 10.0 before the one in question, so picking the
  // first taken payment without comparing the amount would give OLD-10. Status 2 is a taken
  // payment; 5 is not.
  auto state = [](const std::string& ref, double amount, int status) {
    return Json{
        {"AddedPayments",
         Json::array(
             {{{"StatusId", 2}, {"ConvertedTotal", 10.0}, {"MediatorPaymentReference", "OLD-10"}},
              {{"StatusId", status}, {"ConvertedTotal", amount}, {"MediatorPaymentReference", ref}}})},
        {"FinancialDocuments", Json::array({{{"InvoiceNo", "I-9"}, {"DocumentNo", "D-9"}}})}};
  };
  struct Case {
    const char* name;
    FakePavoTerminal::Answer pending;
    std::vector<std::string> held;
    std::string taken;  // "": nothing recorded
  };
  // The sale asks for 50.0. Only the first case fits on every count: amount 50, status 2, and a
  // reference the check does not hold. Each other case breaks exactly one condition, so a rule
  // that is dropped shows up under its own name.
  const std::vector<Case> cases = {
      {"taken on the device", FakePavoTerminal::result(-1, "", state("R-DEV", 50, 2)), {"OLD-10"}, "R-DEV"},
      {"another amount", FakePavoTerminal::result(-1, "", state("R-DEV", 45, 2)), {}, ""},
      {"not taken (state 5)", FakePavoTerminal::result(-1, "", state("R-DEV", 50, 5)), {}, ""},
      {"already on the check", FakePavoTerminal::result(-1, "", state("R-DEV", 50, 2)), {"R-DEV"}, ""},
      {"no sale found", FakePavoTerminal::result(4, "yok"), {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pavo::forgetTakenReferences();
    screen.dialogs.clear();
    FakePavoTerminal device;
    device.silence(pavo::kAddPayment);
    device.answer(pavo::kCheckPendingSale, c.pending);
    // With no pending sale the completed one is asked for too, so this also needs an answer or the
    // "no sale found" case would wait out its limit.
    device.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "yok"));
    Customers none;
    saleresponse r = run(client().sales(check(), 100, {}, none, local(), type(1), 50.0, c.held));
    EXPECT_EQ(r.isSuccess, !c.taken.empty());
    EXPECT_EQ(r.refCode, c.taken);
    // Requests 0 and 1 are the start and the silent payment.
    EXPECT_EQ(device.actions().at(2), pavo::kCheckPendingSale)
        << "the state is asked after the silent payment";
    if (c.taken.empty()) {
      ASSERT_EQ(screen.dialogs.size(), 1u);
      EXPECT_EQ(screen.dialogs[0].first, pavo::kPaymentUnsettled);
    } else {
      // The payment's own answer never came, so the invoice number can only be from the sale's
      // state.
      EXPECT_EQ(r.invoiceNo, "I-9");
      EXPECT_TRUE(screen.dialogs.empty());
    }
  }
  // A silent state query too: nothing recorded, said once.
  pavo::forgetTakenReferences();
  screen.dialogs.clear();
  FakePavoTerminal mute;
  mute.silence(pavo::kAddPayment);
  mute.silence(pavo::kCheckPendingSale);
  // Now the state query is silent as well, so its limit must be short too. Two silent steps still
  // give one dialog, not one each.
  pavo_app2app::setTimeLimits(std::chrono::milliseconds(30), std::chrono::milliseconds(30));
  Customers none;
  EXPECT_FALSE(run(client().sales(check(), 100, {}, none, local(), type(1), 50.0)).isSuccess);
  ASSERT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.dialogs[0].first, pavo::kPaymentUnsettled);
}

// A success that comes after the payment stopped waiting is recorded on its
// check (for the requester, who is told to reload), once: a late copy of a
// payment the state query already found is not recorded again.
TEST_F(PavoOperationsTest, LateSuccessIsRecordedOnItsCheckOnce) {
  std::vector<std::string> console;
  startup::setConsole([&console](const std::string& line) { console.push_back(line); });
  // The console goes back however the test ends: a failed assertion must not
  // leave it writing into this test's gone lines.
  struct ConsoleBack {
    // Declared after the line list, so it is destroyed before it: the console is detached while
    // the lines still exist.
    ~ConsoleBack() { startup::setConsole({}); }
  } consoleBack;
  pavo_app2app::setTimeLimits(std::chrono::milliseconds(30), std::chrono::seconds(5));
  // A held answer is made but not delivered until release(), which puts it after the 30 ms limit.
  // Both state queries find no sale, so when the payment gives up nothing is known about it.
  terminal.hold(pavo::kAddPayment);
  terminal.answer(pavo::kAddPayment, paidFor("R-LATE", 50));
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "yok"));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "yok"));
  routes->acceptMessagesFor(kRequesterGuid);
  TableInfo info = relayedPayment(4711, 2, 50.0);
  info.tableId = 5;
  info.customerID = 8;
  Customers none;
  EXPECT_FALSE(sell(check(), {}, none, info, type(2), 50.0).isSuccess);
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->messages[kRequesterGuid].empty(); }));
  // The requester is told the payment is unsettled, and nothing is posted yet: posting here would
  // record money that the terminal has not confirmed.
  EXPECT_EQ(routes->messages[kRequesterGuid][0], pavo::kPaymentUnsettled);
  EXPECT_TRUE(routes->payments.empty());

  ASSERT_EQ(terminal.heldCount(), 1u);
  terminal.release();  // the device's success, late
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return routes->payments.size() == 1; })) << [&] {
    std::string all;
    for (auto& l : console) all += l + "\n";
    return all;
  }();
  // What is posted comes from the request the sale began with: table 5 and customer 8 from its
  // info, type 2 and the 50.0 from the payment. The late answer adds the reference.
  const Json& p = routes->payments[0];
  EXPECT_EQ(p["RefCode"], "R-LATE");
  EXPECT_EQ(p["amount"], 50.0);
  EXPECT_EQ(p["checksID"], 4711);
  EXPECT_EQ(p["tableID"], 5);
  EXPECT_EQ(p["customerID"], 8);
  EXPECT_EQ(p["paymentTypeID"], 2);
  EXPECT_EQ(p["userID"], 3) << "the requester's payment";
  EXPECT_EQ(p["cashregister_id"], 9);
  // The reload follows the post, since a page that reloads earlier would not find the payment.
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->relays.empty(); }));
  EXPECT_EQ(routes->relays.back().kind, "payment_reload");

  // The device's state names the payment before its late answer comes.
  FakePavoTerminal device;
  device.hold(pavo::kAddPayment);
  device.answer(pavo::kAddPayment, paidFor("R-FOUND", 30));
  // The state lists a taken payment of exactly 30.0, so the silent sale ends as a success with
  // that reference while its own answer is still held.
  device.answer(pavo::kCheckPendingSale,
                FakePavoTerminal::result(
                    -1, "",
                    Json{{"AddedPayments", Json::array({{{"StatusId", 2},
                                                         {"ConvertedTotal", 30.0},
                                                         {"MediatorPaymentReference", "R-FOUND"}}})}}));
  saleresponse found = sell(check(), {}, none, local(), type(1), 30.0);
  EXPECT_TRUE(found.isSuccess);
  EXPECT_EQ(found.refCode, "R-FOUND");
  console.clear();
  ASSERT_EQ(device.heldCount(), 1u);
  device.release();
  // The late copy leaves a console line and nothing else. The line is looked for right after
  // release(), with no event loop in between.
  EXPECT_NE(std::find_if(console.begin(), console.end(),
                         [](const std::string& l) {
                           return l.find("state already gave: not recorded again") != std::string::npos;
                         }),
            console.end());
  // Still the one post of R-LATE: the sale that found R-FOUND handed the payment back in its
  // result and posted nothing itself, and neither did the late copy.
  EXPECT_EQ(routes->payments.size(), 1u) << "only the late payment above was posted";
}

// The late success of one check's payment arrives while the next check's
// payment of the same amount waits for its own answer: it is recorded on its
// own check, and the waiting payment takes only its own answer.
TEST_F(PavoOperationsTest, LateSuccessOfOneCheckNeverAnswersTheNextChecksPayment) {
  // The short limit is for the first payment alone, which has to go silent; it is raised before
  // the second, which must still be waiting when both answers come.
  pavo_app2app::setTimeLimits(std::chrono::milliseconds(30), std::chrono::seconds(5));
  terminal.hold(pavo::kAddPayment);
  terminal.answer(pavo::kAddPayment, paidFor("R-FIRST", 40));
  terminal.answer(pavo::kAddPayment, paidFor("R-NEXT", 40));
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "yok"));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "yok"));
  Customers none;
  EXPECT_FALSE(sell(check(4711), {}, none, local(4711), type(1), 40.0).isSuccess)
      << "the first payment went silent";
  EXPECT_TRUE(routes->payments.empty());
  ASSERT_EQ(terminal.heldCount(), 1u);

  // The first answer is let go only once the next payment waits for its own;
  // both then come, the first one first.
  pavo_app2app::setTimeLimits(std::chrono::seconds(5), std::chrono::seconds(5));
  // sell() returns only when the second payment has ended, so the held answer has to be let go
  // from inside the event loop while it waits.
  QTimer release;
  QObject::connect(&release, &QTimer::timeout, [&] {
    const auto a = terminal.actions();
    // Two payment requests mean that the second sale has passed its start and now waits for its
    // payment. The timer stops before the release, so the held answer is let go once and not on
    // each tick.
    if (std::count(a.begin(), a.end(), std::string(pavo::kAddPayment)) == 2) {
      release.stop();
      terminal.release();
    }
  });
  release.start(1);
  const saleresponse next = sell(check(4712), {}, none, local(4712), type(1), 40.0);
  EXPECT_TRUE(next.isSuccess);
  EXPECT_EQ(next.refCode, "R-NEXT") << "the next payment took its own answer";
  // Both payments are 40.0, so the amount cannot decide between them. The only post is the late
  // R-FIRST; R-NEXT goes back to its caller in the sale's result.
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return routes->payments.size() == 1; }));
  EXPECT_EQ(routes->payments[0]["RefCode"], "R-FIRST");
  EXPECT_EQ(routes->payments[0]["checksID"], 4711) << "recorded on the check that asked for it";
  EXPECT_EQ(routes->payments[0]["amount"], 40.0);
  // The recording ends with the reload relay; nothing of it is left to run
  // into the next test's back office.
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->relays.empty(); }))
      << "no reload after the recording";
  EXPECT_EQ(routes->relays.back().kind, "payment_reload");
}

// A set of taken references that a durable store stands behind.
class RecordingReferences : public PavoTakenReferences {
 public:
  std::vector<std::string> refs;
  int inserts = 0;
  bool contains(const std::string& r) override {
    return std::find(refs.begin(), refs.end(), r) != refs.end();
  }
  // Appends without looking for a copy, so a reference stored twice shows in the list as well as
  // in the count.
  void insert(const std::string& r) override {
    ++inserts;
    refs.push_back(r);
  }
};

// The references go to the installed set, and a reference it already holds
// (taken before a restart) is a duplicate: the answer naming it pays nothing.
TEST_F(PavoOperationsTest, TakenReferencesLiveInTheInstalledSet) {
  auto store = std::make_shared<RecordingReferences>();
  // Stands for what a durable store would hold after a restart: a reference nobody in the running
  // program has taken.
  store->refs = {"R-BEFORE-RESTART"};
  pavo_app2app::setTakenReferences(store);
  struct Restore {
    // Puts the in-memory set back even when an assertion ends the test early; otherwise later
    // tests would go on filling this store.
    ~Restore() { pavo_app2app::setTakenReferences(nullptr); }
  } restore;
  EXPECT_EQ(pavo_app2app::takenReferences(), store);
  terminal.silence(pavo::kAddPayment);
  Customers none;
  // The client, the check and the lines live while the sale waits.
  pavo_app2app c = client();
  const Checks chk = check();
  const std::vector<OrdersItem> lines;
  auto task = kestrun::test::start(c.sales(chk, 100, lines, none, local(), type(1), 40.0));
  // The second request is the payment. The answers below must not be pushed before it is sent, as
  // only then does the sale wait for a payment answer.
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return terminal.sent().size() == 2; }));
  const std::string result = std::string(pavo::kAddPayment) + ".result";
  // Data is a text that holds JSON, not a nested object, hence the dump(). The sale number is the
  // right one in both answers, so only the reference can make the first one fail.
  auto answer = [](const std::string& ref) {
    return Json{{"ErrorCode", -1},
                {"Data", Json{{"SaleNumber", "4711"},
                              {"AddedPayments", Json::array({{{"MediatorPaymentReference", ref}}})}}
                             .dump()}};
  };
  terminal.pushIntent(Intent{result, 0, "", "", answer("R-BEFORE-RESTART")});
  QCoreApplication::processEvents();
  // The refused answer must not end the wait either: the sale neither succeeds nor fails and stays
  // open for the answer that is really its own.
  EXPECT_FALSE(task.done()) << "a reference the set holds answers nothing";
  terminal.pushIntent(Intent{result, 0, "", "", answer("R-NOW")});
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return task.done(); }));
  EXPECT_EQ(task.value().refCode, "R-NOW");
  EXPECT_EQ(store->refs, (std::vector<std::string>{"R-BEFORE-RESTART", "R-NOW"}));
  EXPECT_TRUE(pavo::referenceTaken("R-NOW"));
  // Taking a held reference again stores nothing. The discount reference is shared by all
  // discounts, so keeping it would make the next discount look like a duplicate. That leaves the
  // one insert made by the sale.
  pavo::takeReference("R-NOW");
  pavo::takeReference(pavo::kDiscountRefCode);
  EXPECT_EQ(store->inserts, 1) << "a reference is stored once; the discount's shared one never";

  pavo_app2app::setTakenReferences(nullptr);
  EXPECT_FALSE(pavo::referenceTaken("R-NOW")) << "nullptr puts a fresh in-memory set back";
}

// A late success goes to the client's handler with its own sale and check;
// the default recording then posts nothing.
TEST_F(PavoOperationsTest, LateSuccessGoesToTheHandlerWithItsOwnSale) {
  pavo_app2app::setTimeLimits(std::chrono::milliseconds(30), std::chrono::seconds(5));
  terminal.hold(pavo::kAddPayment);
  terminal.answer(pavo::kAddPayment, paidFor("R-LATE", 50));
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "yok"));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "yok"));
  std::vector<PavoLateSuccess> late;
  pavo_app2app c = client();
  // The handler is set before the sale starts, and the list it fills is declared before the
  // client, so it outlives it.
  c.onLateSuccess([&late](const PavoLateSuccess& s) { late.push_back(s); });
  Customers none;
  TableInfo info = local(4711);
  info.tableId = 5;
  EXPECT_FALSE(run(c.sales(check(4711), 100, {}, none, info, type(2), 50.0)).isSuccess);
  // A late success that names no sale (or another) is not this sale's.
  for (const char* sale : {"", "4712"}) {
    Json data{{"AddedPayments", Json::array({{{"MediatorPaymentReference", std::string("R-NOT-") + sale}}})}};
    // For the empty text the key is left out altogether, so one answer names no sale and the other
    // names a wrong one. Both carry fresh references and must be turned down for the sale alone.
    if (*sale) data["SaleNumber"] = sale;
    terminal.pushIntent(Intent{std::string(pavo::kAddPayment) + ".result", 0, "", "",
                               Json{{"ErrorCode", -1}, {"Data", data.dump()}}});
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(late.empty());
  terminal.release();
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !late.empty(); }));
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].orderNo, "4711");
  // The handler gets the context of the sale that asked, not just the terminal's answer: order
  // number, table info, payment type and amount, enough to record the payment without looking
  // anything up.
  EXPECT_EQ(late[0].info.checksId, 4711);
  EXPECT_EQ(late[0].info.tableId, 5);
  EXPECT_EQ(late[0].type.paymentTypeID, 2);
  EXPECT_EQ(late[0].amount, 50.0);
  EXPECT_TRUE(late[0].sale.isSuccess);
  EXPECT_EQ(late[0].sale.refCode, "R-LATE");
  // The reference is taken before or while the handler is told, so another copy of the success
  // counts as a duplicate even though the default recording did not run.
  EXPECT_TRUE(pavo::referenceTaken("R-LATE"));
  // That nothing is sent can only be seen over a stretch of time, so this waits 200 ms for a
  // request that must not come.
  EXPECT_FALSE(office->waitForRequest("/api/Cashier/pay", std::chrono::milliseconds(200)))
      << "the handler records it, not the default";
}

// Before a new payment the road asks what the terminal holds of the sale.
TEST_F(PavoOperationsTest, SaleStateTellsWhatTheTerminalHolds) {
  const Json sale{
      {"SaleNumber", "4711"},
      {"AddedPayments",
       Json::array({{{"StatusId", 2}, {"ConvertedTotal", 40.0}, {"MediatorPaymentReference", "R-40"}},
                    {{"StatusId", 5}, {"ConvertedTotal", 9.0}, {"MediatorPaymentReference", "R-9"}}})},
      {"FinancialDocuments", Json::array({{{"InvoiceNo", "I-1"}, {"DocumentNo", "D-1"}}})}};
  // The pending sale is asked for first; only when there is none does the completed one answer.
  // Both are scripted once and serve the later queries below too.
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(40, "bekleyen yok"));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", sale));
  const PavoSaleState state = run(client().saleState("4711"));
  EXPECT_TRUE(state.found);
  // Both payments are listed, whatever their status; it is taken() that leaves out the one in
  // state 5. An empty reference never matches, so a payment without one cannot pass for taken.
  ASSERT_EQ(state.payments.size(), 2u);
  EXPECT_EQ(state.invoiceNo, "I-1");
  EXPECT_EQ(state.documentNo, "D-1");
  ASSERT_TRUE(state.taken("R-40"));
  EXPECT_EQ(state.taken("R-40")->ConvertedTotal, 40.0);
  EXPECT_FALSE(state.taken("R-9")) << "state 5 is not taken";
  EXPECT_FALSE(state.taken(""));
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kCheckPendingSale, pavo::kCompletedSale}));

  // The taken payment of that amount is found once; then it is taken.
  const auto found = run(client().takenPayment("4711", 40.0, {}));
  // Finding a payment also takes its reference, which is why the same call then finds nothing.
  // After the references are forgotten the list of held ones still rules it out, so the two guards
  // work apart. The 9.0 payment is in state 5 and is never offered.
  ASSERT_TRUE(found);
  EXPECT_EQ(found->refCode, "R-40");
  EXPECT_EQ(found->invoiceNo, "I-1");
  EXPECT_FALSE(run(client().takenPayment("4711", 40.0, {}))) << "already taken";
  pavo::forgetTakenReferences();
  EXPECT_FALSE(run(client().takenPayment("4711", 40.0, {"R-40"}))) << "the check holds it";
  EXPECT_FALSE(run(client().takenPayment("4711", 9.0, {})));

  FakePavoTerminal empty;
  empty.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "yok"));
  empty.answer(pavo::kCompletedSale, FakePavoTerminal::result(4, "Satış bulunamadı"));
  const PavoSaleState none = run(pavo_app2app(holderSession(), &screen, &empty).saleState("4711"));
  EXPECT_FALSE(none.found);
  // Code and message are those of the second query: the first one said "yok".
  EXPECT_EQ(none.errorCode, 4);
  EXPECT_EQ(none.message, "Satış bulunamadı");
  EXPECT_TRUE(none.payments.empty());
}

// Ids beyond 32 bits reach the terminal's bodies whole: the session's user,
// company and register ids in a late recording, the payment ids of a cancel.
TEST_F(PavoOperationsTest, IdsBeyond32BitsStayWhole) {
  // Cut to 32 bits this number would become 705032705. Each id below adds a different offset, so
  // ids put in each other's place are noticed as well.
  const std::int64_t big = 5'000'000'001;
  AuthenticatedUser user;
  user.user.id = big;
  user.user.companyID = big + 1;
  user.user.languageID = 1;
  user.user.cash_Register_ID = big + 2;
  const PavoSession s = PavoSession::of(user, "1.0");
  EXPECT_EQ(s.userId, big);
  EXPECT_EQ(s.companyID, big + 1);
  EXPECT_EQ(s.cashRegisterId, big + 2);

  saleresponse sale;
  sale.refCode = "R-BIG";
  sale.isSuccess = true;
  TableInfo info = local(4711);
  info.checksId = big + 3;
  // Recording a payment that is already taken needs only the session and the back office; the
  // terminal is not asked.
  EXPECT_TRUE(run(pavo_app2app(s, &screen).recordTaken(info, type(1), 10.0, sale)));
  ASSERT_EQ(routes->payments.size(), 1u);
  EXPECT_EQ(routes->payments[0]["userID"], big);
  EXPECT_EQ(routes->payments[0]["companyID"], big + 1);
  EXPECT_EQ(routes->payments[0]["cashregister_id"], big + 2);
  EXPECT_EQ(routes->payments[0]["checksID"], big + 3);

  terminal.answer(pavo::kAbandonSuspendedSale, FakePavoTerminal::result(-1, "", Json{{"StatusId", 7}}));
  // The fields are the payment's id, its reference, its status and its amount. There is no
  // reference here, so the deletion can go by the id alone.
  std::vector<PavoRecordedPayment> page{{big + 4, "", 0, 10.0}};
  EXPECT_TRUE(run(client().sale_cancel(std::to_string(big + 3), page, true, local())));
  ASSERT_EQ(routes->deletions.size(), 1u);
  EXPECT_EQ(routes->deletions[0]["id"], big + 4);
  // The check's id went in as text and must come back from it as the same 64-bit number.
  EXPECT_EQ(routes->deletions[0]["checksID"], big + 3);
  EXPECT_EQ(page[0].status, -1);
}

// ---- recall -------------------------------------------------------------------------------------

Json completedSale() {
  // The terminal keeps the sale under the check's id.
  return Json{{"SaleNumber", "4711"},
              {"AddedPayments", Json::array({{{"PaymentMediatorId", 204},
                                              {"ConvertedTotal", 40.0},
                                              {"StatusId", 2},
                                              {"MediatorPaymentReference", "P-204"},
                                              {"Mediator", 1},
                                              {"Amount", 40}},
                                             {{"PaymentMediatorId", 1},
                                              {"ConvertedTotal", 9.0},
                                              {"StatusId", 5},
                                              {"MediatorPaymentReference", "P-5"}}})},
              {"AddedPriceEffects", Json::array({{{"PriceEffectAmount", 7.5}, {"StatusId", 9}}})},
              {"AddedSaleItems", Json::array({{{"Name", "Çay"}, {"ItemQuantity", 1}}})},
              {"FinancialDocuments",
               Json::array({{{"InvoiceNo", "I-1"}, {"DocumentNo", "D-1"}, {"Type", {{"Id", 3}}}}})}};
}

TEST_F(PavoOperationsTest, RecallPostsTakenPaymentsAndEveryDiscountFromTheCompletedSale) {
  // Any code but -1 means that no pending sale was found, so the recall goes on to the completed
  // one.
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(40, "bekleyen yok"));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", completedSale()));
  TableInfo info = relayedPayment(4711, 1, 0);
  info.tableId = 5;
  info.customerID = 8;
  run(stopped(client().odemeleri_gericagir("4711", info, false)));
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kCheckPendingSale, pavo::kCompletedSale}));
  // The pending query carries the check's id under three names, the completed one only as the
  // order number.
  EXPECT_EQ(terminal.payload(0), (Json{{"OrderNo", "4711"}, {"SaleNumber", "4711"}, {"Id", "4711"}}));
  EXPECT_EQ(terminal.payload(1), (Json{{"OrderNo", "4711"}}));
  // Two posts out of three entries: the payment in state 2 and the discount. The payment in state
  // 5 was not taken and is left out, while the discount goes in although its own status is 9,
  // since no status is asked of discounts.
  ASSERT_EQ(routes->payments.size(), 2u);
  const Json& p = routes->payments[0];
  // Mediator 204 becomes payment type 1051.
  EXPECT_EQ(p["paymentTypeID"], 1051);
  EXPECT_EQ(p["RefCode"], "P-204");
  EXPECT_EQ(p["name"], "PAVO OTOMATIK FIS CAGIRMA");
  EXPECT_EQ(p["amount"], 40.0);
  EXPECT_EQ(p["invoiceNo"], "I-1");
  EXPECT_EQ(p["invoiceEttn"], "D-1");
  EXPECT_EQ(p["invoiceType"], 1);
  EXPECT_EQ(p["tableID"], 5);
  EXPECT_EQ(p["checksID"], 4711);
  EXPECT_EQ(p["customerID"], 8);
  // The relayed info carries the user and the register, so the recalled payment belongs to whoever
  // asked for the recall and not to the user at the terminal.
  EXPECT_EQ(p["userID"], 3) << "the requesting user";
  EXPECT_EQ(p["cashregister_id"], 9);
  EXPECT_EQ(p["currencyTypeID"], 1);
  EXPECT_TRUE(p["orderItemKey"].is_null());
  const Json& d = routes->payments[1];
  EXPECT_EQ(d["paymentTypeID"], 9);
  EXPECT_EQ(d["RefCode"], "PAVO-CIHAZDAN-INDIRIM");
  EXPECT_EQ(d["name"], "PAVO-CIHAZDAN-INDIRIM");
  EXPECT_EQ(d["amount"], 7.5);
  EXPECT_TRUE(screen.dialogs.empty());
}

// The recall posts only what the check does not hold: compared by reference
// and amount, one recorded payment for one entry (every discount carries the
// same reference), deleted payments hold nothing. A second recall with what
// the first posted posts nothing.
TEST_F(PavoOperationsTest, RecallPostsOnlyWhatTheCheckDoesNotHold) {
  Json sale = completedSale();
  // Two equal discounts and a different one, all under one reference. A plain "is this reference
  // held" would drop all three as soon as one is recorded, so entries must be used up one by one.
  sale["AddedPriceEffects"] =
      Json::array({{{"PriceEffectAmount", 7.5}}, {{"PriceEffectAmount", 7.5}}, {{"PriceEffectAmount", 2.0}}});
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(-1, "", sale));
  struct Case {
    const char* name;
    std::vector<PavoRecordedPayment> held;
    std::vector<std::pair<std::string, double>> posted;  // reference, amount
  };
  const std::string disc = pavo::kDiscountRefCode;
  // Each held payment covers one entry at most: one held discount of 7.5 leaves the second 7.5 and
  // the 2.0 to post. A held 4.0 does not cover the 40.0 of the same reference, and status -1 marks
  // a deleted payment. In the last case the held "CASH" matches nothing and does no harm.
  const std::vector<Case> cases = {
      {"nothing held", {}, {{"P-204", 40.0}, {disc, 7.5}, {disc, 7.5}, {disc, 2.0}}},
      {"payment held", {{1, "P-204", 0, 40.0}}, {{disc, 7.5}, {disc, 7.5}, {disc, 2.0}}},
      {"one of two equal discounts held",
       {{1, "P-204", 0, 40.0}, {2, disc, 0, 7.5}},
       {{disc, 7.5}, {disc, 2.0}}},
      {"same reference, other amount",
       {{1, "P-204", 0, 4.0}},
       {{"P-204", 40.0}, {disc, 7.5}, {disc, 7.5}, {disc, 2.0}}},
      {"a deleted payment holds nothing",
       {{1, "P-204", -1, 40.0}},
       {{"P-204", 40.0}, {disc, 7.5}, {disc, 7.5}, {disc, 2.0}}},
      {"everything held",
       {{1, "P-204", 0, 40.0}, {2, disc, 0, 7.5}, {3, disc, 0, 7.5}, {4, disc, 0, 2.0}, {5, "CASH", 0, 9.0}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routes->payments.clear();
    run(stopped(client().odemeleri_gericagir("4711", local(), false, c.held)));
    std::vector<std::pair<std::string, double>> got;
    for (const Json& p : routes->payments)
      got.emplace_back(p["RefCode"].get<std::string>(), p["amount"].get<double>());
    // Compared in order: taken payments are posted first, then the discounts as the terminal lists
    // them.
    EXPECT_EQ(got, c.posted);
  }

  // What the first recall posted is what the second finds held.
  routes->payments.clear();
  run(stopped(client().odemeleri_gericagir("4711", local(), false)));
  std::vector<PavoRecordedPayment> now;
  // Turns the posts into held payments with the reference and amount they were posted with. This
  // fails if a recall ever posts something it would not recognise the next time.
  for (const Json& p : routes->payments)
    now.push_back(PavoRecordedPayment{0, p["RefCode"].get<std::string>(), 0, p["amount"].get<double>()});
  ASSERT_EQ(now.size(), 4u);
  routes->payments.clear();
  run(stopped(client().odemeleri_gericagir("4711", local(), false, now)));
  EXPECT_TRUE(routes->payments.empty()) << "a second recall posts nothing";
}

TEST_F(PavoOperationsTest, RecallMediatorTable) {
  struct Case {
    int mediator;
    bool vendorCollect;
    int type;
  };
  // Not a plain inverse of mediatorFor. Mediator 14 comes from type 2 with bank 23 and from type 4
  // when the vendor collects, and goes back to 0; 27 gives type 4, but 0 when the vendor collects.
  // A 0 means that no payment type is known.
  for (const Case& c : std::vector<Case>{{1, false, 1},
                                         {2, false, 2},
                                         {5, false, 28},
                                         {27, false, 4},
                                         {27, true, 0},
                                         {204, false, 1051},
                                         {14, false, 0}}) {
    SCOPED_TRACE(c.mediator);
    EXPECT_EQ(pavo::paymentTypeForMediator(c.mediator, c.vendorCollect), c.type);
  }
}

TEST_F(PavoOperationsTest, RecallWithoutASaleShowsNotFoundAndPostsNothing) {
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(40, "a"));
  terminal.answer(pavo::kCompletedSale, FakePavoTerminal::result(41, " yok"));
  run(stopped(client().odemeleri_gericagir("4711", local(), false)));
  EXPECT_TRUE(routes->payments.empty());
  ASSERT_EQ(screen.dialogs.size(), 1u);
  // The message of the second query is added to the fixed text as it is; the space between them
  // comes from the terminal's " yok".
  EXPECT_EQ(screen.dialogs[0], std::make_pair(std::string("Sipariş bulunamadı. yok"), PavoIcon::Info));
}

TEST_F(PavoOperationsTest, RecallReportsAPaymentTheBackOfficeRefused) {
  routes->acceptMessagesFor(kRequesterGuid);
  // Only the first post is refused. The second still goes out, so one refused payment does not
  // hold back the rest of the recall.
  office->script("/api/Cashier/pay",
                 FakeReply{200, FakeBackOffice::envelope(nullptr, {"Adisyon kapalı"}, 0, 400)});
  terminal.answer(pavo::kCheckPendingSale, FakePavoTerminal::result(-1, "", completedSale()));
  run(stopped(client().odemeleri_gericagir("4711", relayedPayment(4711, 1, 0), false)));
  // The pending query answered with the sale, so the completed one is not asked for.
  EXPECT_EQ(terminal.actions().size(), 1u) << "the pending sale was found";
  EXPECT_EQ(office->requestsTo("/api/Cashier/pay").size(), 2u);
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->messages[kRequesterGuid].empty(); }));
  EXPECT_EQ(routes->messages[kRequesterGuid][0], "Adisyon kapalı");
}

// ---- cancel -------------------------------------------------------------------------------------

TEST_F(PavoOperationsTest, CancelAbandonedSaleDeletesStateFivePaymentsByReference) {
  terminal.answer(
      pavo::kAbandonSuspendedSale,
      FakePavoTerminal::result(
          -1, "",
          Json{{"StatusId", 3},
               {"AddedPayments", Json::array({{{"StatusId", 5}, {"MediatorPaymentReference", "B"}},
                                              {{"StatusId", 1}, {"MediatorPaymentReference", "A"}},
                                              {{"StatusId", 5}, {"MediatorPaymentReference", "GONE"}}})}}));
  // The page lists its payments in another order than the terminal.
  std::vector<PavoRecordedPayment> page{{11, "A", 0}, {12, "B", 0}};
  // The sale's own status is 3, so its payments are judged one by one: those in state 5 are
  // deleted, the one in state 1 stays. "GONE" is on no row of the page and is deleted in the back
  // office all the same.
  EXPECT_TRUE(run(client().sale_cancel("4711", page, true, local())));
  EXPECT_EQ(terminal.actions(), (std::vector<std::string>{pavo::kAbandonSuspendedSale}));
  EXPECT_EQ(
      terminal.payload(0).dump(),
      R"({"OrderNo":"4711","SaleNumber":"4711","RefererApp":"Kestrun POS","RefererAppVersion":"1.2.38",)"
      R"("IsVoid":true,"ReceiptInformation":{"ReceiptImageEnabled":true,"ReceiptWidth":"80mm"}})");
  ASSERT_EQ(routes->deletions.size(), 2u);
  // The terminal knows payments by reference only, so the deletion carries the reference and an id
  // of 0. The completed-sale cancel below goes by id instead.
  EXPECT_EQ(routes->deletions[0].dump(), R"({"RefCode":"B","langID":1,"tableID":0,"checksID":4711,"id":0})");
  EXPECT_EQ(routes->deletions[1]["RefCode"], "GONE");
  EXPECT_EQ(page[0].status, 0) << "matched by reference, not by position";
  // -1 marks the row as deleted on the page's own list, which is changed in place.
  EXPECT_EQ(page[1].status, -1);
  // Three reloads go out here, against one for the cancel that deletes by id.
  EXPECT_EQ(office->requestsTo("/api/payment/payment_reload/p2p_communication").size(), 3u);
}

TEST_F(PavoOperationsTest, CancelOfACompletedSaleDeletesEveryPagePaymentById) {
  // Statuses 7 and 13 both mean that the whole sale is void, so both must delete the page's
  // payments.
  for (int status : {7, 13}) {
    SCOPED_TRACE(status);
    FakePavoTerminal fresh;  // a new terminal for each case
    fresh.answer(pavo::kAbandonSuspendedSale, FakePavoTerminal::result(9, "askıda satış yok"));
    // This answer has error code 5 and still names the sale; its number is what the cancel below
    // uses.
    fresh.answer(pavo::kCompletedSale, FakePavoTerminal::result(5, "", Json{{"SaleNumber", "S-77"}}));
    fresh.answer(pavo::kCancelSale, FakePavoTerminal::result(-1, "", Json{{"StatusId", status}}));
    // The back office is shared by both rounds, so its deletions and requests are emptied to count
    // each round alone.
    routes->deletions.clear();
    office->clearRequests();
    std::vector<PavoRecordedPayment> page{{21, "", 0}, {22, "X", 0}};
    TableInfo info = relayedPayment(4711, 1, 0);
    EXPECT_TRUE(run(pavo_app2app(holderSession(), &screen, &fresh).sale_cancel("4711", page, false, info)));
    EXPECT_EQ(fresh.actions(), (std::vector<std::string>{pavo::kAbandonSuspendedSale, pavo::kCompletedSale,
                                                         pavo::kCancelSale}));
    EXPECT_EQ(
        fresh.payload(1).dump(),
        R"({"Id":0,"OrderNo":"4711","SaleNumber":"","RefererApp":"Kestrun POS","RefererAppVersion":"1.2.38",)"
        R"("IsVoid":true,"ReceiptInformation":{"ReceiptImageEnabled":true,"ReceiptWidth":"80mm"}})");
    // The cancel names the sale by the terminal's own number and leaves the order number empty.
    // Before that number is known it is the other way round, as the query above shows.
    EXPECT_EQ(fresh.payload(2)["OrderNo"], "");
    EXPECT_EQ(fresh.payload(2)["SaleNumber"], "S-77");
    // Every row of the page is deleted, in page order. The first one has no reference, so a
    // deletion by reference could not reach it.
    ASSERT_EQ(routes->deletions.size(), 2u);
    EXPECT_EQ(routes->deletions[0].dump(),
              R"({"RefCode":"","langID":1,"tableID":0,"checksID":4711,"id":21})");
    EXPECT_EQ(routes->deletions[1]["id"], 22);
    EXPECT_EQ(page[0].status, -1);
    EXPECT_EQ(page[1].status, -1);
    auto reloads = office->requestsTo("/api/payment/payment_reload/p2p_communication");
    ASSERT_EQ(reloads.size(), 1u);
    // The reload carries the table info of the request unchanged.
    EXPECT_EQ(reloads[0].json(), info.toJson());
  }
}

// Another sale's answer while the cancel waits deletes nothing: a voided
// sale of another check never takes this check's payments with it.
TEST_F(PavoOperationsTest, CancelTakesOnlyItsOwnSalesAnswer) {
  terminal.silence(pavo::kAbandonSuspendedSale);
  std::vector<PavoRecordedPayment> page{{21, "", 0, 10.0}, {22, "X", 0, 5.0}};
  pavo_app2app c = client();
  // The task keeps working on this page list and this client, so both are named here and outlive
  // it.
  auto task = kestrun::test::start(c.sale_cancel("4711", page, true, local()));
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return terminal.sent().size() == 1; }));
  const std::string result = std::string(pavo::kAbandonSuspendedSale) + ".result";
  // One answer names another sale by its sale number, the other by its order number, so both
  // fields have to be compared. Statuses 7 and 13 would delete the whole page if either were
  // accepted.
  for (const Json& foreign :
       {Json{{"SaleNumber", "9999"}, {"StatusId", 7}}, Json{{"OrderNo", "4712"}, {"StatusId", 13}}})
    terminal.pushIntent(Intent{result, 0, "", "", Json{{"ErrorCode", -1}, {"Data", foreign.dump()}}});
  QCoreApplication::processEvents();
  EXPECT_FALSE(task.done()) << "another sale's answer is not this cancel's";
  // The sale's own answer has status 3 and lists no payments: the cancel succeeds, but with no
  // void sale and no payment in state 5 there is nothing to delete.
  terminal.pushIntent(
      Intent{result, 0, "", "",
             Json{{"ErrorCode", -1}, {"Data", Json{{"SaleNumber", "4711"}, {"StatusId", 3}}.dump()}}});
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return task.done(); }));
  EXPECT_TRUE(task.value());
  EXPECT_TRUE(routes->deletions.empty());
  EXPECT_EQ(page[0].status, 0);
  EXPECT_EQ(page[1].status, 0);
}

TEST_F(PavoOperationsTest, CancelRefusedDeletesNothingAndTellsTheRequester) {
  routes->acceptMessagesFor(kRequesterGuid);
  // The refused abandon is not reported, as it only means that the sale has to be cancelled the
  // other way. The requester hears about the final refusal alone, with its code.
  terminal.answer(pavo::kAbandonSuspendedSale, FakePavoTerminal::result(9, "a"));
  terminal.answer(pavo::kCancelSale, FakePavoTerminal::result(31, "İptal edilemez"));
  std::vector<PavoRecordedPayment> page{{21, "", 0}};
  EXPECT_FALSE(run(client().sale_cancel("4711", page, false, relayedPayment(4711, 1, 0))));
  EXPECT_TRUE(routes->deletions.empty());
  EXPECT_EQ(page[0].status, 0);
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->messages[kRequesterGuid].empty(); }));
  EXPECT_EQ(routes->messages[kRequesterGuid][0], "31 İptal edilemez");
  // Nothing was changed, so no page is told to reload.
  EXPECT_TRUE(office->requestsTo("/api/payment/payment_reload/p2p_communication").empty());
}

TEST_F(PavoOperationsTest, RefusedDeletionIsReportedAndTheOthersGoOn) {
  office->script("/api/Cashier/deletepayment",
                 FakeReply{200, FakeBackOffice::envelope(nullptr, {"Ödeme bulunamadı"}, 0, 400)});
  terminal.answer(pavo::kAbandonSuspendedSale, FakePavoTerminal::result(-1, "", Json{{"StatusId", 7}}));
  std::vector<PavoRecordedPayment> page{{21, "", 0}, {22, "", 0}};
  // The sale is void at the terminal whatever the back office answers, so the cancel still counts
  // as done. The refused row keeps status 0 and stays on the page, the next one is deleted, and
  // the refusal is shown once.
  EXPECT_TRUE(run(client().sale_cancel("4711", page, true, local())));
  EXPECT_EQ(office->requestsTo("/api/Cashier/deletepayment").size(), 2u);
  EXPECT_EQ(page[0].status, 0);
  EXPECT_EQ(page[1].status, -1);
  ASSERT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.dialogs[0], std::make_pair(std::string("Ödeme bulunamadı"), PavoIcon::Info));
}

TEST_F(PavoOperationsTest, RemovingOnePaymentIsRefused) {
  EXPECT_FALSE(run(client().remove_payment()));
  ASSERT_EQ(screen.dialogs.size(), 1u);
  EXPECT_EQ(screen.dialogs[0].first, pavo::kDeleteNotSupported);
  // The refusal comes before anything is sent, so the terminal's sale stays as it was.
  EXPECT_TRUE(terminal.sent().empty());
}

// ---- end of day ---------------------------------------------------------------------------------

TEST_F(PavoOperationsTest, FailedEndOfDayIsShownHereOrSentToItsRequester) {
  routes->acceptMessagesFor(kRequesterGuid);
  // The answers are used up one per call: the first two refuse, the third succeeds.
  terminal.answer(pavo::kPerformBatchEod, FakePavoTerminal::result(77, "Gün sonu alınamadı"));
  terminal.answer(pavo::kPerformBatchEod, FakePavoTerminal::result(77, "Gün sonu alınamadı"));
  terminal.answer(pavo::kPerformBatchEod, FakePavoTerminal::result(-1));
  auto r = run(client().PerformBatchEod(false));
  EXPECT_EQ(r.ErrorCode, 77);
  EXPECT_EQ(terminal.payload(0).dump(), R"({"AdditionalInfo":{"print":false,"useSummary":false}})");
  ASSERT_EQ(screen.dialogs.size(), 1u);
  // Here the dialog shows code and message together, unlike a refused start, whose dialog has the
  // message alone.
  EXPECT_EQ(screen.dialogs[0], std::make_pair(std::string("77 Gün sonu alınamadı"), PavoIcon::Warning));

  run(client().PerformBatchEod(true, kRequesterGuid));
  // The count is unchanged: with a requester's guid the failure goes there and not to this screen
  // as well.
  EXPECT_EQ(screen.dialogs.size(), 1u);
  ASSERT_TRUE(kestrun::test::pumpUntil([&] { return !routes->messages[kRequesterGuid].empty(); }));
  EXPECT_EQ(routes->messages[kRequesterGuid][0], "77 Gün sonu alınamadı");

  screen.dialogs.clear();
  // A successful end of day says nothing on the screen.
  EXPECT_TRUE(run(client().PerformBatchEod(true)).ok());
  EXPECT_TRUE(screen.dialogs.empty());
}

}  // namespace
