// The print server's job queue against the fake back office and recording
// fake printers on 127.0.0.1: which jobs print, on which printer, how often,
// and which are confirmed, released and reported.
#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <memory>
#include <set>

#include "CashRegister/cash_register_api.h"
#include "Data/RestApi.h"
#include "EscPosReader.h"
#include "FakeBridge.h"
#include "FakePrinter.h"
#include "FakeServerFixture.h"
#include "PrintJobFixture.h"
#include "PrinterServices/PrinterService.h"
#include "PrinterServices/ReturnOrderSlip.h"
#include "PrinterServices/SlipOutput.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"
#include "report_jobs.h"
#include "routes_entry.h"
#include "routes_orders.h"
#include "routes_print.h"

using namespace kestrun::test;
using fakeprinter::FakePrinter;

namespace {

// Builds one order line as the back office would send it. A slip test reads name, quantity, note
// and setMenu back from the printed text, so those are parameters, while the rest is filler that
// lets the record decode. setMenu is a comma-separated list and may hold empty entries.
rec::Json item(const std::string& name, double quantity, const std::string& note = "",
               const std::string& setMenu = "") {
  rec::Json j{{"name", name},
              {"fullCategoryName", "Kebaplar"},
              {"isPrintCategory", true},
              {"serviceTypeName", "Porsiyon"},
              {"quantity", quantity},
              {"amount", 10.0},
              {"note", note},
              {"setMenuProduct", setMenu}};
  // Fifteen id and status keys share the value 1 because the slips checked here print none of
  // them. They are still filled in, since a record that lacks a required key does not decode, as
  // the test that erases "fontType" shows for the order.
  for (const char* key : {"categoryID", "orderItemStatusID", "langID", "id", "ordersID", "checkID",
                          "companyID", "productID", "productPriceID", "parentID", "status", "cookTypeID",
                          "productTypeID", "serviceTypeID", "productPriceTagID"})
    j[key] = 1;
  // The two amounts are set apart from the loop above because they are decimals; the loop would
  // store integers.
  j["costAmount"] = 0.0;
  j["taxAmount"] = 0.0;
  return j;
}

// Builds the order of a cancel slip. The addresses string is a comma-separated list with one slip
// per printer, and the default connection type goes with the host:port addresses used here. Title
// and order number print together as "IADE - 7", which several tests look for on the third line,
// so a change to either must be carried into them.
rec::Json returnOrder(const std::string& addresses, int connectionType = 2) {
  // The two items cover different parts of the layout: the first has a note and a set menu with an
  // empty entry in the middle, the second has neither but has a fractional quantity. The layout
  // test checks lines by index, so adding or removing an item, note or entry shifts its numbers.
  return rec::Json{{"checksID", 1001},
                   {"orderNo", 7},
                   {"checkNo", 42},
                   {"fontType", 1},
                   {"vendorType", 1},
                   {"minSlipY", 2},
                   {"printerConnectionType", connectionType},
                   {"printerIPAddress", addresses},
                   {"printerName", "Mutfak Yazıcısı"},
                   {"title", "İade"},
                   {"tableName", "Salon 1"},
                   {"userName", "Ayşe"},
                   {"dateTime", "2024-03-05T09:05:00"},
                   {"orderItems", rec::Json::array({item("Adana Kebap", 1.0, "acısız", "Ayran,,Salata"),
                                                    item("Ayran", 0.5)})}};
}

// A stand-in for a kind whose slips come later: counts its calls and sends
// one slip to the given printer.
struct CountingBuilder : JobBuilder {
  // Counts the runs of print(), so a test can tell a job that was skipped from one that was built
  // again, even if the second build sent nothing new.
  int calls = 0;
  // Must be set before a job of this kind runs, to an address networkTarget accepts, because
  // print() dereferences the parsed target directly.
  std::string address;
  QCoro::Task<void> print(JobPrinting& printing) override;
};

// Sends the three bytes "OK\n" under the single key "only". It does not ask whether that key was
// already delivered, so the call counter and the bytes at the printer show directly how often the
// service ran the job.
QCoro::Task<void> CountingBuilder::print(JobPrinting& printing) {
  ++calls;
  const auto target = slipout::networkTarget(address, std::chrono::seconds(5));
  escpos::Bytes bytes;
  bytes.push_back('O');
  bytes.push_back('K');
  bytes.push_back('\n');
  co_await printing.send(std::string("only"), *target, std::move(bytes), escpos::CloseRule::afterBothSucceed);
}

// Adds to the shared print fixture the second half of two retry tests: a printer that refused its
// slip comes back on the same port, and the job must then finish without repeating what was
// already delivered.
class PrintServiceTest : public PrintJobTest {
 protected:
  // The printer that was missing at `dead` is back: the next fetch prints
  // its slip there (printer A's slip not again) and confirms job `job`.
  void revivedPrinterTakesTheSlip(fakeprinter::HeldPort& dead, std::int64_t job) {
    // The port is let go before the new printer listens, because both use the same number and the
    // queued job's address already names it. A printer on another port would never be asked.
    FakePrinter revived;
    dead.release();
    ASSERT_TRUE(revived.listen(dead.port()));
    message();
    // Expects no completion before the call: the wait ends at exactly one, and the check below
    // compares the whole list with this one job.
    ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
    waitIdle();
    // Polled rather than checked at once, since the printer's side of the connection is handled by
    // the same event loop and may lag behind the confirmation.
    ASSERT_TRUE(pumpUntil([&] { return slipsOn(revived) == 1; }));
    EXPECT_EQ(slipsOn(printerA), 1u);
    EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{job});
  }
};

}  // namespace

// Calls the slip builder directly, without a service or a printer. The address "x:1" is there only
// because the order needs one; nothing connects to it.
TEST(ReturnOrderSlip, LayoutFoldedInCapitalsOnEightyMillimetres) {
  const PrintOrder o = rec::read<PrintOrder>(returnOrder("x:1").dump());
  const escpos::Bytes bytes = returnOrderSlip(o);
  // Starts with the 450 ms beep, ends with feed 2 and a partial cut.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(escpos::Bytes(bytes.begin(), bytes.begin() + 4), (escpos::Bytes{0x1B, 'B', 1, 9}));
  // Eleven bytes: three for the feed, five plain line feeds and three for the cut. Those five line
  // feeds come back from the reader as empty lines, which is why the line count further down adds
  // 5.
  const escpos::Bytes tail{0x1B, 'd', 2, '\n', '\n', '\n', '\n', '\n', 0x1D, 'V', '1'};
  EXPECT_EQ(escpos::Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

  // Turning the bytes back into lines and segments lets the checks speak of text, weight, size and
  // columns instead of control codes.
  const auto slip = fakeprinter::readEscPos(bytes);
  // The columns' texts, without the dots between them.
  std::vector<std::string> texts;
  // Joins a line's segments with nothing between them. That suits lines of a single column, but
  // the item rows would run together as "- 1.0PORSIYONKEBAPLAR ADANA KEBAP", so rows 8 and 13 are
  // checked segment by segment.
  for (const auto& l : slip.lines) {
    std::string t;
    for (const auto& s : l.segments) t += s.text;
    texts.push_back(t);
  }
  // The printer name loses its Turkish letters but keeps its lower case, whereas the title, table
  // and user lines are also put in capitals.
  EXPECT_EQ(texts[0], "Mutfak Yazicisi");
  EXPECT_EQ(texts[2], "IADE - 7");
  EXPECT_EQ(texts[4], "- SALON 1 -");
  // The order's "2024-03-05T09:05:00" loses the zeros of day and month and its seconds, but keeps
  // the two-digit hour.
  EXPECT_EQ(texts[6], "5.3.2024 09:05 - AYSE");
  // The rule fills the whole row: 48 characters on 80 mm paper.
  EXPECT_EQ(texts[7], std::string(48, '-'));
  // item row: quantity, unit and category with name, all bold; the unit's
  // column widens to hold its word whole ("PORSIYON", not "PORSIYO" / "N")
  ASSERT_EQ(slip.lines[8].segments.size(), 3u);
  // Quantities on a cancel slip carry a minus sign and one decimal, so 1.0 prints as "- 1.0" and
  // the half portion below as "- 0.5".
  EXPECT_EQ(slip.lines[8].segments[0].text, "- 1.0");
  EXPECT_EQ(slip.lines[8].segments[1].text, "PORSIYON");
  EXPECT_EQ(slip.lines[8].segments[2].text, "KEBAPLAR ADANA KEBAP");
  for (const auto& s : slip.lines[8].segments) EXPECT_TRUE(s.bold);
  // The set menu "Ayran,,Salata" splits into three entries, of which the middle one is empty. Two
  // lines follow the item row instead of three, and the note comes directly after them.
  EXPECT_EQ(texts[9], "AYRAN");  // set-menu entries; the empty one is skipped
  EXPECT_EQ(texts[10], "SALATA");
  EXPECT_EQ(texts[11], "* ACISIZ");
  EXPECT_EQ(texts[12], "");
  ASSERT_EQ(slip.lines[13].segments.size(), 3u);
  EXPECT_EQ(slip.lines[13].segments[0].text, "- 0.5");
  EXPECT_EQ(slip.lines[13].segments[1].text, "PORSIYON");
  EXPECT_EQ(texts[14], "");
  EXPECT_EQ(texts[15], "IADE");
  // Indexes 0 to 15 are the slip's own sixteen lines, so 21 in all; any extra line the layout
  // gains shows up here even if the checks above still hold.
  EXPECT_EQ(texts.size(), 16u + 5u);  // the cut's five line feeds
  // No word of any column is broken across lines.
  for (const auto& l : slip.lines)
    for (const auto& seg : l.segments) EXPECT_NE(seg.text, "N");
  EXPECT_TRUE(slip.lines[0].segments[0].bold);
  EXPECT_EQ(slip.lines[0].segments[0].height, 2);
  EXPECT_EQ(slip.lines[0].segments[0].width, 2);
  EXPECT_EQ(slip.lines[0].segments[0].align, 'C');
}

// Day and month drop their leading zeros while hour and minute keep two digits. The list checks
// fix how addresses and set menus split: an empty string gives no entries, but a lone comma gives
// two empty ones, so an entry keeps its position even when it is blank.
TEST(ReturnOrderSlip, TimeWithoutLeadingZerosAndListsKeepEmptyEntries) {
  EXPECT_EQ(returnOrderTime(makeLocal(2024, 3, 5, 9, 5)), "5.3.2024 09:05");
  EXPECT_EQ(returnOrderTime(makeLocal(2024, 12, 31, 23, 59)), "31.12.2024 23:59");
  EXPECT_EQ(splitList("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(splitList(""), std::vector<std::string>{});
  EXPECT_EQ(splitList(","), (std::vector<std::string>{"", ""}));
}

// The language is loaded into a process-wide instance, so the test switches it to Russian and back
// to Turkish at the end; otherwise tests that run later would see Russian labels.
TEST(SlipLabels, LabelsAreFoldedSoNoLanguageBreaksASlip) {
  AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
  ASSERT_TRUE(AppLocalizations::instance().load("ru"));
  const std::string raw = AppLocalizations::of("toplam").toStdString();
  // Guards the test itself: if the raw label folded to the same text, the two generator checks
  // below would show nothing about folding.
  ASSERT_NE(raw, slipout::fold(raw)) << "the Russian label holds letters a printer cannot take";
  escpos::Generator gen(escpos::PaperSize::mm80);
  // The generator throws on letters it cannot encode rather than dropping them. One unfolded label
  // would therefore stop a whole slip, which is why slip text goes through label(), fold() or
  // caps().
  EXPECT_THROW(gen.text(raw), escpos::GeneratorError);
  EXPECT_NO_THROW(gen.text(slipout::label("toplam")));
  // The lira sign has no plain counterpart and is dropped, leaving the spaces on both sides of it,
  // hence the double space in the expected text.
  EXPECT_EQ(slipout::fold("Müşteri ₺ İade"), "Musteri  Iade");
  EXPECT_EQ(slipout::caps("çiğ köfte"), "CIG KOFTE");
  ASSERT_TRUE(AppLocalizations::instance().load("tr"));
}

// Several print messages arrive before the first fetch is answered. The job must still be printed
// once per address and confirmed once, however the fetches and runs overlap.
TEST_F(PrintServiceTest, ReturnOrderToTwoPrintersPrintsOneSlipEachAndIsConfirmedOnce) {
  queue_->queue(11, "ReturnOrder",
                rec::Json::array({returnOrder(addressOf(printerA) + "," + addressOf(printerB))}));
  // Three overlapping fetches and a run of a list fetched earlier.
  for (int i = 0; i < 3; ++i) message();
  // Only a lower bound is checked, since how many of the three fetches have been answered by now
  // depends on timing.
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches >= 1; }));
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  message();  // a later message finds nothing new
  // Waiting for a fourth fetch makes the counts below cover a fetch that began after the job was
  // confirmed. Without the wait they could be read before the late message had any effect.
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches >= 4; }));
  waitIdle();
  // Waiting for the connection to be closed as well ensures that the bytes compared below are the
  // complete slip and not a part still being received.
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && printerA.connections()[0].closed; }));
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerB) == 1 && printerB.connections()[0].closed; }));
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{11});
  EXPECT_TRUE(queue_->queued().empty());
  // The slip does not mention its printer's address, so two printers of the same order receive
  // identical bytes.
  EXPECT_EQ(printerA.connections()[0].data, printerB.connections()[0].data);
  const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(printerA.connections()[0].data.begin(),
                                                                      printerA.connections()[0].data.end()));
  EXPECT_EQ(slip.lines[2].text(), "IADE - 7");
  EXPECT_TRUE(office->seed().errorLogs.empty());
}

// The working printer comes first in the list and the refusing one second. One failed slip keeps
// the whole job unconfirmed, yet the delivered slip is remembered, so the retry has just one slip
// left to send.
TEST_F(PrintServiceTest, RefusedPrinterLeavesTheJobQueuedAndTheNextFetchPrintsOnlyWhatFailed) {
  // Holds on to a port number that refuses connections, so that the test can later bring a printer
  // up at the very address the job names. Tests that need no such return use closedPort() instead.
  fakeprinter::HeldPort dead;
  const quint16 deadPort = dead.port();
  queue_->queue(
      12, "ReturnOrder",
      rec::Json::array({returnOrder(addressOf(printerA) + ",127.0.0.1:" + std::to_string(deadPort))}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return !office->seed().errorLogs.empty(); }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty()) << "a slip that did not go out never confirms its job";
  EXPECT_EQ(queue_->queued(), std::vector<int>{12});
  // Being absent from this list is what lets the next fetch pick the job up; an id left in it
  // would be skipped.
  EXPECT_TRUE(session().printedTask().empty()) << "released for the next fetch";
  EXPECT_EQ(office->seed().errorLogs[0].value("description", ""), "Yazıcı servisi bağlanamıyor");
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1; }));

  // The printer is back: the next fetch prints its slip, not printer A's again.
  revivedPrinterTakesTheSlip(dead, 12);
}

// Two jobs fail in different ways: the text of 21 is not JSON at all, while 22 is valid JSON that
// lacks a key. Each gets its own report, and neither stops job 23 behind them.
TEST_F(PrintServiceTest, UndecodableJobStaysQueuedWhileTheNextOnePrints) {
  // Passes a whole record instead of an id and kind, because that form lets the "jobs" text be
  // anything, including text that does not parse.
  queue_->queue(rec::Json{{"id", 21}, {"processValue", "ReturnOrder"}, {"jobs", "[{not json"}});
  rec::Json noFont = returnOrder(addressOf(printerA));
  noFont.erase("fontType");  // a required key
  queue_->queue(22, "ReturnOrder", rec::Json::array({noFont}));
  queue_->queue(23, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerB))}));
  message();
  ASSERT_TRUE(
      pumpUntil([&] { return queue_->completions.size() == 1 && office->seed().errorLogs.size() == 2; }));
  waitIdle();
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{23});
  EXPECT_EQ(queue_->queued(), (std::vector<int>{21, 22}));
  // Looks for the one id rather than expecting an empty list, because a job that printed, such as
  // 23, stays listed for the session.
  EXPECT_TRUE(std::find(session().printedTask().begin(), session().printedTask().end(), 21) ==
              session().printedTask().end());
  EXPECT_EQ(slipsOn(printerA), 0u);
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerB) == 1; }));
}

// A job whose kind has no builder is left alone: not taken, not confirmed and not reported, so it
// remains in the queue. Kinds match by exact case; "BILL" and "returnorder" find nothing although
// "Bill" and "ReturnOrder" have builders in other tests.
TEST_F(PrintServiceTest, KindsWithoutSlipsStayQueuedUntakenAndRegisteredBuildersPrint) {
  auto order = std::make_shared<CountingBuilder>();
  order->address = addressOf(printerB);
  // Starts from the standard builders and registers the counting one under "Order", so every other
  // kind behaves as in normal use.
  JobBuilderRegistry builders = JobBuilderRegistry::standard();
  builders.add("Order", order);
  service = std::make_shared<PrinterService>(builders);
  for (const auto& [id, kind] : std::vector<std::pair<int, std::string>>{{31, "BILL"},
                                                                         {32, "OpenDrawer"},
                                                                         {33, "returnorder"},
                                                                         {34, "Rapor"},
                                                                         {35, "CasePerformance"},
                                                                         {36, "Order"}})
    queue_->queue(id, kind, rec::Json::array());
  queue_->queue(rec::Json{{"id", 37}});  // no kind
  // An id from earlier in the session is planted first, to show that a run appends to the list and
  // does not replace it: the result is 99, then 36.
  session().setPrintedTask({99});
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  EXPECT_EQ(order->calls, 1);
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{36});
  EXPECT_EQ(queue_->queued(), (std::vector<int>{31, 32, 33, 34, 35, 37}));
  EXPECT_EQ(session().printedTask(), (std::vector<std::int64_t>{99, 36}));
  EXPECT_TRUE(office->seed().errorLogs.empty());
  ASSERT_TRUE(pumpUntil([&] { return printerB.received() == "OK\n"; }));

  // A job already taken in this session is skipped without a request.
  queue_->queue(40, "Order", rec::Json::array());
  // Marks job 40 as taken although the back office still offers it. The fetch returns the job, but
  // the call counter and the number of confirmation requests must both stay at one.
  session().editPrintedTask()->push_back(40);
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches == 2; }));
  waitIdle();
  EXPECT_EQ(order->calls, 1);
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate").size(), 1u);
}

// An address of nothing but spaces counts as no address, and in contrast to an empty entry beside
// a real one it does not fall back to the user's own printer. With no slip delivered, the job must
// not be confirmed.
TEST_F(PrintServiceTest, EmptyAddressListPrintsNothingAndLeavesTheJob) {
  queue_->queue(51, "ReturnOrder", rec::Json::array({returnOrder("  ")}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches == 1; }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  EXPECT_EQ(queue_->queued(), std::vector<int>{51});
  EXPECT_TRUE(session().printedTask().empty());
  EXPECT_EQ(slipsOn(printerA) + slipsOn(printerB), 0u);
}

TEST_F(PrintServiceTest, EmptyEntryMeansTheUsersOwnPrinter) {
  // The leading comma splits into two entries, an empty one and printer B's. The number of slips
  // comes from the non-empty entries, here one, but the positions are walked from 0, so the one
  // slip belongs to the empty entry.
  queue_->queue(52, "ReturnOrder", rec::Json::array({returnOrder("," + addressOf(printerB))}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  // one non-empty entry: only position 0, the empty one, which is printer A
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1; }));
  // Printer B's address stands at position 1, past the single slip that is due, so it receives
  // nothing.
  EXPECT_EQ(slipsOn(printerB), 0u);
}

TEST_F(PrintServiceTest, OpenDrawerSendsThePulseToTheUsersPrinter) {
  // The call is started here and kept, not sent through message(), because the test has to see
  // this particular call end.
  auto done = begin(service->Print(printMessage("OpenDrawer")));
  ASSERT_TRUE(pumpUntil([&] { return done.done(); }));
  // The length is given outright: 4 + 5 + 5 = 14 bytes, compared exactly, so one byte more or less
  // at the printer fails the test.
  const QByteArray pulse("\x1B\x42\x01\x01\x1B\x70\x30\x33\x30\x1B\x70\x31\x33\x30", 14);
  ASSERT_TRUE(pumpUntil([&] { return printerA.received() == pulse; }));
  EXPECT_EQ(queue_->fetches, 0) << "the drawer message fetches no jobs";
  EXPECT_TRUE(queue_->completions.empty());

  // An unreachable printer: nothing sent, nothing confirmed, the call ends.
  printerManager.disconnect(escpos::ConnectionKind::network);
  session().editUser()->billPrinter.ipAddress = "127.0.0.1:" + std::to_string(fakeprinter::closedPort());
  auto failed = begin(service->Print(printMessage("OpenDrawer")));
  ASSERT_TRUE(pumpUntil([&] { return failed.done(); }));
  // Printer A's bytes are still the single pulse: the failed message did not fall back to the old
  // address.
  EXPECT_EQ(printerA.received(), pulse);
}

namespace {

// Builds an order that serves both "Bill" and "Order" jobs. Callers vary the address and the check
// id, then overwrite or erase single fields to make the order unprintable in one chosen way.
rec::Json billOrderFor(const std::string& address, std::int64_t checksId) {
  rec::Json o{{"checksID", checksId},
              {"checkNo", 42},
              {"orderNo", 1},
              {"vendorType", 1},
              {"fontType", 1},
              {"minSlipY", 0},
              {"printerConnectionType", 2},
              {"billTemplateID", 1},
              {"printerColumnSizeID", 2},
              {"printerIPAddress", address},
              {"tableName", "Salon 1"},
              {"userName", "Ayşe"},
              {"dateTime", "2024-03-05T09:05:00"},
              {"orderItems", rec::Json::array({item("Adana Kebap", 1.0)})}};
  return o;
}

}  // namespace

// A bill job holds three orders, and the middle one cannot be decoded. Orders are handled
// separately, so the first and third still print, but the job is confirmed only when all three
// have.
TEST_F(PrintServiceTest, BillJobWithAnUnreadableOrderPrintsTheOthersAndTheNextFetchOnlyWhatIsMissing) {
  rec::Json broken = billOrderFor(addressOf(printerA), 2002);
  broken.erase("dateTime");  // cannot be printed
  queue_->queue(61, "Bill",
                rec::Json::array({billOrderFor(addressOf(printerA), 2001), broken,
                                  billOrderFor(addressOf(printerB), 2003)}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && slipsOn(printerB) == 1; }));
  EXPECT_TRUE(queue_->completions.empty()) << "no completion while an order is missing";
  EXPECT_EQ(queue_->queued(), std::vector<int>{61});
  EXPECT_TRUE(session().printedTask().empty()) << "left for the next fetch";
  // The report counts orders from one: the broken order has index 1 in the array and is called
  // "order 2".
  EXPECT_NE(office->seed().errorLogs[0].value("description", "").find("order 2"), std::string::npos);
  const auto first = fakeprinter::readEscPos(std::vector<std::uint8_t>(printerA.connections()[0].data.begin(),
                                                                       printerA.connections()[0].data.end()));
  EXPECT_EQ(first.lines[2].text(), " - SALON 1 - ");

  // The back office mends the order; the next fetch prints only that one.
  queue_->jobs = rec::Json::array();
  queue_->queue(
      61, "Bill",
      rec::Json::array({billOrderFor(addressOf(printerA), 2001), billOrderFor(addressOf(printerA), 2002),
                        billOrderFor(addressOf(printerB), 2003)}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  // Printer A's count of two is one slip from each run: check 2001 from the first and the mended
  // 2002 from the second. Check 2001 is offered again but was already delivered, as was printer
  // B's 2003.
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 2; }));
  EXPECT_EQ(slipsOn(printerB), 1u);
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{61}) << "completed once, after all its orders";
  EXPECT_EQ(office->seed().errorLogs.size(), 1u);
}

// Three jobs fail before anything is sent: two have a USB printer with no name to open, and one
// names a template that does not exist. Each is reported and released, and nothing reaches the
// network printers.
TEST_F(PrintServiceTest, UsbWithoutNameAndUnknownTemplateAreReportedAndLeftForRetry) {
  rec::Json usb = billOrderFor("", 3001);
  usb["printerConnectionType"] = 1;
  usb["printerColumnSizeID"] = 3;  // 72 mm takes no session printer name
  rec::Json unknown = billOrderFor(addressOf(printerA), 3002);
  unknown["billTemplateID"] = 4;
  rec::Json kitchen = billOrderFor("", 3003);
  kitchen["printerConnectionType"] = 1;  // USB, no device names
  queue_->queue(71, "Bill", rec::Json::array({usb}));
  queue_->queue(72, "Bill", rec::Json::array({unknown}));
  queue_->queue(73, "Order", rec::Json::array({kitchen}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 3; }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  EXPECT_EQ(queue_->queued(), (std::vector<int>{71, 72, 73}));
  EXPECT_TRUE(session().printedTask().empty());
  EXPECT_EQ(slipsOn(printerA) + slipsOn(printerB), 0u);
  // Index 1 is the report of job 72, because the jobs are worked through in queue order.
  EXPECT_NE(office->seed().errorLogs[1].value("description", "").find("unknown bill template 4"),
            std::string::npos);
}

TEST_F(PrintServiceTest, KitchenJobRefusedPrinterIsRetriedAndCompletedOnce) {
  fakeprinter::HeldPort dead;
  const quint16 deadPort = dead.port();
  // Nothing is ever brought up at this order's second address, yet the job completes once the
  // other order's printer is back. A kitchen order therefore does not wait for a slip at a second
  // address.
  rec::Json first = billOrderFor(addressOf(printerA) + ",127.0.0.1:1", 4001);
  first["fontType"] = 2;
  rec::Json second = billOrderFor("127.0.0.1:" + std::to_string(deadPort), 4002);
  second["printerColumnSizeID"] = 1;
  queue_->queue(81, "Order", rec::Json::array({first, second}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1; }));
  const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(printerA.connections()[0].data.begin(),
                                                                      printerA.connections()[0].data.end()));
  // The beep is the second event the reader finds, after one other command at the start of the
  // slip.
  EXPECT_EQ(slip.events[1], "beep 1 9");
  revivedPrinterTakesTheSlip(dead, 81);
}

// Runs the whole path: an order and a bill request posted as a client would, the jobs the back
// office makes of them, and the slips at the two printers. Each kind of job must reach its own
// printer.
TEST_F(PrintServiceTest, SentOrderAndBillRequestPrintAKitchenSlipAndABill) {
  // The demo's wiring: the seed's first printer takes bills, the second the
  // kitchen slips; here both are recording printers.
  OrderRoutes& orders = addOrderRoutes(*office);
  EntryRoutes& entry = addEntryRoutes(*office, &orders);
  // The addresses are replaced before anything is posted, so that the jobs made from the order and
  // the bill request carry the recording printers' addresses.
  office->seed().printers[0]["ipAddress"] = addressOf(printerA);
  office->seed().printers[1]["ipAddress"] = addressOf(printerB);
  wirePrintJobs(*office, orders, entry, *queue_);
  login("garson1", "1111");
  const rec::Json table = office->seed().tables[0]["parentTable"][0];
  const int tableId = table.value("id", 0);
  rec::Json product{{"id", 601}, {"name", "Ayran"}, {"quantity", 2.0}, {"amount", 60.0}, {"price", 30.0}};
  rec::Json body{{"tableID", tableId},
                 {"checksID", 0},
                 {"checkID", 0},
                 {"vendorTypeID", 1},
                 {"Order", rec::Json::array({rec::Json{{"Product", product}, {"Note", ""}}})}};
  ApiResult sent = run(RestApi().post(body, "/api/order/new"));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // The bill request names the check id returned by the order, so the order has to succeed first.
  ApiResult bill = run(RestApi().post(
      rec::Json{{"langID", 1}, {"tableID", tableId}, {"checksID", sent.id}, {"vendorTypeID", 1}},
      "/api/table/PrintBillV2"));
  ASSERT_TRUE(bill.ok()) << bill.firstMessage();
  // Both jobs are waiting and nothing has printed yet, since no print message has reached the
  // service.
  ASSERT_EQ(queue_->queued().size(), 2u);

  // The order was posted under another login. The session is switched before the message, so that
  // the jobs are fetched and printed under this account.
  login("kasa", "1234");
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 2; }));
  waitIdle();
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && slipsOn(printerB) == 1; }));
  const auto kitchenSlip = fakeprinter::readEscPos(std::vector<std::uint8_t>(
      printerB.connections()[0].data.begin(), printerB.connections()[0].data.end()));
  const auto billSlip = fakeprinter::readEscPos(std::vector<std::uint8_t>(
      printerA.connections()[0].data.begin(), printerA.connections()[0].data.end()));
  const std::string tableName = slipout::caps(table.value("name", std::string()));
  auto texts = [](const fakeprinter::EscPosReading& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines) out.push_back(l.text());
    return out;
  };
  const auto k = texts(kitchenSlip);
  const auto b = texts(billSlip);
  EXPECT_NE(std::find(k.begin(), k.end(), "- " + tableName + " -"), k.end());
  // The quantity 2.0 prints as a plain "2" on a kitchen slip, unlike the "- 1.0" form of a cancel
  // slip.
  EXPECT_NE(std::find(k.begin(), k.end(), "2  AYRAN"), k.end()) << "the kitchen slip lists the order";
  EXPECT_NE(std::find(b.begin(), b.end(), " - " + tableName + " - "), b.end());
  // The order's total is 2 x 30.00 = 60.00. The search takes the amount anywhere in a line, so the
  // test does not depend on the bill's column layout.
  EXPECT_TRUE(std::any_of(b.begin(), b.end(),
                          [](const std::string& t) { return t.find("60.00") != std::string::npos; }));
  EXPECT_TRUE(office->seed().errorLogs.empty());
}

namespace {

// What the station keeps of printed, unconfirmed jobs.
std::vector<std::int64_t> keptUnconfirmed() {
  // Reads the stored setting instead of asking the service, because this is what outlasts a
  // restart. A setting that was never written and an empty "ids" list both give an empty result.
  const auto text = SettingsStore::instance().getString(PrinterService::kUnconfirmedSetting);
  if (!text) return {};
  return rec::Json::parse(*text).value("ids", std::vector<std::int64_t>{});
}

}  // namespace

// A record that cannot be read costs only itself: the rest of the same answer is still decoded and
// printed. The id is still found for the report, and it also keeps later fetches from reporting
// the record again.
TEST_F(PrintServiceTest, AnUnreadableJobRecordIsReportedOnceAndTheReadableOnesPrint) {
  queue_->queue(91, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  // Has to follow directly after job 91 is queued, because it changes whichever record is last in
  // the list.
  queue_->jobs.back()["userID"] = nullptr;  // this record cannot be read
  queue_->queue(92, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerB))}));
  message();
  ASSERT_TRUE(pumpUntil([&] {
    return queue_->completions.size() == 1 && office->seed().errorLogs.size() == 1;
  })) << "the readable job prints and the unreadable one is reported";
  waitIdle();
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{92});
  EXPECT_NE(office->seed().errorLogs[0].value("description", "").find("print job 91 not readable"),
            std::string::npos);
  EXPECT_EQ(slipsOn(printerA), 0u);

  // The hub's and the login's fetch hand the answer over whole; a later
  // fetch reports the same record no more.
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches == 2; }));
  waitIdle();
  // Hands an answer straight to printjobs() instead of letting the service fetch it. The memory of
  // reported records must hold on this way in as well.
  calls_.push_back(begin(service->printjobs(run(RestApi().post(std::nullopt, "/api/printer/jobs")))));
  waitIdle();
  EXPECT_EQ(office->seed().errorLogs.size(), 1u);
  EXPECT_EQ(queue_->queued(), std::vector<int>{91});
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerB) == 1; }));
}

// The jobs stay queued and are tried again at each fetch, but a report goes out only at the first
// failure. Without that limit, a job that can never print would fill the error log for as long as
// it is queued.
TEST_F(PrintServiceTest, AJobThatCannotPrintIsReportedOncePerSessionAndRetriedQuietly) {
  rec::Json unknown = billOrderFor(addressOf(printerA), 5001);
  unknown["billTemplateID"] = 4;
  rec::Json usb = billOrderFor("", 5002);
  usb["printerConnectionType"] = 1;  // USB, no device names
  queue_->queue(101, "Bill", rec::Json::array({unknown}));
  queue_->queue(102, "Order", rec::Json::array({usb}));
  queue_->queue(rec::Json{{"id", 103}, {"processValue", "Bill"}, {"jobs", "[{not json"}});
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 3; }));
  waitIdle();
  for (int i = 0; i < 3; ++i) message();  // print messages and fetches go on
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches >= 4; }));
  waitIdle();
  EXPECT_EQ(office->seed().errorLogs.size(), 3u) << "one report per job";
  // Counts the requests as well as the stored entries, so a report posted twice is noticed even if
  // the back office kept only one.
  EXPECT_EQ(office->requestsTo("/api/errorlog/add").size(), 3u);
  EXPECT_EQ(queue_->queued(), (std::vector<int>{101, 102, 103})) << "still retried, still queued";
  EXPECT_TRUE(session().printedTask().empty());

  // A new session reports them again once.
  service = std::make_shared<PrinterService>();
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 6; }));
  waitIdle();
}

// Bytes handed to the network do not prove a slip printed. Whether the printer resets at once,
// resets partway or closes early, the slip counts as failed, the job is released, and the next run
// sends the slip again from its start.
TEST_F(PrintServiceTest, APrinterThatResetsOrClosesMidReceiveLeavesItsJobUnconfirmed) {
  // Time enough for the printer's reset to come back before the slip counts
  // as settled.
  printerManager.tcp().setSettleTime(std::chrono::milliseconds(300));
  struct Case {
    const char* name;
    FakePrinter::Mode mode;
    int bytes;
  };
  int id = 110;
  for (const Case& c : {Case{"reset at once", FakePrinter::Mode::resetAtOnce, 0},
                        Case{"reset after 8 bytes", FakePrinter::Mode::resetAfter, 8},
                        Case{"closed after 8 bytes", FakePrinter::Mode::closeAfter, 8}}) {
    SCOPED_TRACE(c.name);
    ++id;
    FakePrinter faulty;
    ASSERT_TRUE(faulty.listen());
    faulty.setMode(c.mode, c.bytes);
    // Reports pile up over the cases in this one test, so each case waits for one more than it
    // began with.
    const std::size_t logs = office->seed().errorLogs.size();
    queue_->queue(id, "ReturnOrder", rec::Json::array({returnOrder(addressOf(faulty))}));
    message();
    ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == logs + 1; }))
        << "the failure is reported";
    waitIdle();
    // One connection means the failed slip was not tried a second time within the same run.
    ASSERT_EQ(faulty.connections().size(), 1u);
    EXPECT_LE(faulty.connections()[0].data.size(), c.bytes);
    EXPECT_TRUE(std::find(queue_->completions.begin(), queue_->completions.end(), id) ==
                queue_->completions.end())
        << "a slip the printer did not take whole never confirms its job";
    EXPECT_FALSE(slipout::isTaken(id)) << "released for the next fetch";
    const std::vector<std::int64_t> unconfirmed = service->unconfirmed();
    EXPECT_TRUE(std::find(unconfirmed.begin(), unconfirmed.end(), id) == unconfirmed.end());

    // The printer takes everything again: the next fetch prints it whole.
    faulty.setMode(FakePrinter::Mode::take);
    message();
    // Completions also pile up over the cases, so the newest entry is compared and not the count.
    ASSERT_TRUE(pumpUntil([&] { return !queue_->completions.empty() && queue_->completions.back() == id; }));
    waitIdle();
    ASSERT_EQ(faulty.connections().size(), 2u);
    const QByteArray& whole = faulty.connections()[1].data;
    const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(whole.begin(), whole.end()));
    ASSERT_GE(slip.lines.size(), 3u);
    EXPECT_EQ(slip.lines[2].text(), "IADE - 7");
    queue_->jobs = rec::Json::array();
  }
}

// The first confirmation is answered with an error and the second gets no answer at all. Both are
// retried without touching the printer, and the third succeeds, which accounts for the three
// requests below.
TEST_F(PrintServiceTest, AFailedConfirmationIsRetriedWithoutPrintingAgain) {
  PrinterService::setConfirmRetry(std::chrono::milliseconds(50));
  FakeReply refused;
  refused.status = 500;
  refused.body = "sunucu hatası";
  FakeReply dropped;
  dropped.drop = true;
  office->script("/api/printer/jobscomplate", refused, 1);
  office->script("/api/printer/jobscomplate", dropped, 1);
  queue_->queue(121, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->requestsTo("/api/printer/jobscomplate").size() >= 1; }));
  // The back office still queues the job at this point and offers it again. The service has to
  // recognise it as printed and go on confirming it, not print a second slip.
  message();  // a fetch while it is printed but not confirmed
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions == std::vector<std::int64_t>{121}; }))
      << "confirmed once the back office takes the confirmation";
  waitIdle();
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate").size(), 3u);
  EXPECT_EQ(slipsOn(printerA), 1u) << "printed once";
  EXPECT_TRUE(service->unconfirmed().empty());
  EXPECT_TRUE(keptUnconfirmed().empty());
  EXPECT_TRUE(office->seed().errorLogs.empty());
}

// Confirmations are refused until the restart, so the printed jobs exist only in the stored
// setting. The new service must read them from there, confirm what is still queued and drop what
// is not.
TEST_F(PrintServiceTest, PrintedButUnconfirmedJobsAreConfirmedNotPrintedAfterARestart) {
  FakeReply refused;
  refused.status = 500;
  // A count of 0 keeps this answer in place for every request until clearScripts() is called.
  office->script("/api/printer/jobscomplate", refused, 0);
  queue_->queue(131, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  queue_->queue(132, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerB))}));
  message();
  ASSERT_TRUE(pumpUntil([&] {
    return keptUnconfirmed() == std::vector<std::int64_t>{131, 132};
  })) << "the printed jobs are kept in the settings";
  waitIdle();
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && slipsOn(printerB) == 1; }));
  EXPECT_TRUE(queue_->completions.empty());

  // The station restarts and the back office takes confirmations again;
  // job 132 is no longer queued (a confirmation reached the back office
  // though its answer was lost).
  office->clearScripts();
  // Index 1 is job 132, as 131 was queued first.
  queue_->jobs.erase(queue_->jobs.begin() + 1);
  // A restart is played in three steps: the session's list of taken jobs is cleared, the settings
  // are read again from disk, and a new service is made. If the list were kept, job 131 could be
  // skipped for that reason and the stored record would go untested.
  session().editPrintedTask()->clear();
  SettingsStore::reset();  // the new start reads the settings file again
  service = std::make_shared<PrinterService>();
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions == std::vector<std::int64_t>{131}; }));
  waitIdle();
  EXPECT_EQ(slipsOn(printerA), 1u) << "not printed again";
  EXPECT_EQ(slipsOn(printerB), 1u);
  EXPECT_TRUE(keptUnconfirmed().empty());
  EXPECT_TRUE(service->unconfirmed().empty()) << "132, no longer queued, is forgotten";
  EXPECT_TRUE(queue_->queued().empty());
}

// Confirming and fetching have time limits of their own, and printing waits for neither. The first
// half hangs a confirmation, the second a fetch that follows a run.
TEST_F(PrintServiceTest, AHangingConfirmationOrFetchDoesNotHoldTheSlipsBehindIt) {
  PrinterService::setConfirmLimit(std::chrono::milliseconds(4000));
  PrinterService::setConfirmRetry(std::chrono::milliseconds(50));
  FakeReply hang;
  hang.delay = std::chrono::seconds(60);
  office->script("/api/printer/jobscomplate", hang, 1);
  for (int id : {141, 142, 143})
    queue_->queue(id, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  message();
  // The 3 second wait is shorter than the 4 second confirmation limit, so the slips can only pass
  // here if they print while the first confirmation is still hanging.
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 3; }, std::chrono::milliseconds(3000)))
      << "all three slips print while the first confirmation hangs";
  // Eight seconds leave room for the 4 second limit, the 50 ms pause and the second post, yet stay
  // far below the 60 seconds the scripted answer would take.
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 3; }, std::chrono::seconds(8)))
      << "the hanging confirmation is given up and posted again";
  waitIdle();
  EXPECT_EQ(slipsOn(printerA), 3u);

  // A fetch that hangs while a run goes is given up after its limit, and
  // the next print message prints the new job.
  // (Job 144 goes to a printer that keeps the connection open: its send
  // spends the whole settle time, so the run lasts.)
  PrinterService::setFetchLimit(std::chrono::milliseconds(300));
  printerManager.tcp().setSettleTime(std::chrono::milliseconds(300));
  fakeprinter::RecordingPrinter holding(fakeprinter::RecordingPrinter::Mode::keepOpen);
  ASSERT_TRUE(holding.ok());
  // (The fetch that asked whether the unanswered confirmation was taken is
  // one of those before.)
  const std::size_t fetchesBefore = office->requestsTo("/api/printer/jobs").size();
  queue_->queue(144, "ReturnOrder",
                rec::Json::array({returnOrder("127.0.0.1:" + std::to_string(holding.port()))}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return service->running(); }));
  // Scripted only once the run is going, so that the fetch that brought job 144 is already
  // answered and the hang falls on the next one.
  office->script("/api/printer/jobs", hang, 1);
  message();  // during the run: one more fetch after it, which hangs
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 4; }));
  queue_->queue(145, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  // Two further requests: the one that brought job 144 and the one that hangs. Waiting for the
  // second to be sent makes the next message arrive while that fetch is stuck.
  ASSERT_TRUE(pumpUntil([&] { return office->requestsTo("/api/printer/jobs").size() == fetchesBefore + 2; }))
      << "the fetch after the run was sent";
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 5; }, std::chrono::milliseconds(3000)))
      << "the job queued meanwhile prints within seconds";
  waitIdle();
  EXPECT_EQ(slipsOn(printerA), 4u);
  EXPECT_EQ(holding.wholeSlips(), 1u);
}

// An e-bill goes to the cash register bridge and not to a printer. While the bridge stays silent,
// the job must remain taken so that it is not handed over twice, and it must not delay the kitchen
// slip queued after it.
TEST_F(PrintServiceTest, ABridgeThatNeverAnswersHoldsNoKitchenSlip) {
  auto bridge = std::make_unique<FakeBridge>();
  ASSERT_TRUE(bridge->start());
  cash_register_api::setPort(bridge->port());
  bridge->script("/api/Service/billprint", FakeBridge::kSilent, {}, 0);
  queue_->queue(151, "EBill", reportjobs::eDocument(1));
  queue_->queue(152, "Order", rec::Json::array({billOrderFor(addressOf(printerA), 6001)}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return bridge->requestsTo("/api/Service/billprint").size() == 1; }));
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions == std::vector<std::int64_t>{152}; },
                        std::chrono::milliseconds(3000)))
      << "the kitchen slip behind the e-bill prints while the bridge is silent";
  EXPECT_TRUE(slipout::isTaken(151)) << "the e-bill is still with the bridge";
  message();  // a fetch meanwhile does not hand it to the bridge again
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches == 2; }));
  EXPECT_EQ(bridge->requestsTo("/api/Service/billprint").size(), 1u);

  // The bridge goes away: the e-bill is released and reported, not lost.
  bridge.reset();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  // The port is process-wide, so it is put back for the tests that follow, and only after the
  // service is idle.
  cash_register_api::setPort(0);
  EXPECT_FALSE(slipout::isTaken(151));
  EXPECT_EQ(queue_->queued(), std::vector<int>{151});
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1; }));
}

// The session makes its print service through the printing layer's maker, so
// a print-server login prints with the real service, not the silent stand-in.
TEST(StationPrintingMaker, SessionServiceIsThePrintingLayersService) {
  // With no service set, the session has to make one at the next request, which is the step under
  // test.
  session().setPrinterService(nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<PrinterService>(session().printerService()), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<PrinterService>(StationPrinting::make()), nullptr);
  // Both services are alive while they are compared, so different pointers do mean different
  // objects.
  EXPECT_NE(StationPrinting::make(), StationPrinting::make());  // a fresh service each time
}

namespace {

// A slip of `lines` text lines and a cut: far more than a stalled printer's
// receive window holds.
escpos::Bytes bigSlip(char mark, int lines = 2000) {
  escpos::Bytes out;
  // Each line is 40 marks and a line feed, so the default slip has 2000 x 41 = 82,000 bytes, plus
  // 3 for the cut.
  for (int i = 0; i < lines; ++i) {
    for (int c = 0; c < 40; ++c) out.push_back(static_cast<std::uint8_t>(mark));
    out.push_back('\n');
  }
  for (std::uint8_t b : {std::uint8_t(0x1D), std::uint8_t('V'), std::uint8_t('1')}) out.push_back(b);
  return out;
}

// One large slip per address, keyed by its position.
struct BigSlipsBuilder : JobBuilder {
  // The position in this list becomes the slip's key, so the order must stay the same between a
  // run and its retry; otherwise delivered keys would stand for other printers.
  std::vector<std::string> addresses;
  QCoro::Task<void> print(JobPrinting& printing) override;
};

// Sends the slips one after another, each filled with its own letter: 'A' for slip 0, 'B' for slip
// 1. A refused slip does not end the loop, so slip 2 still goes out when slip 1's printer is
// missing.
QCoro::Task<void> BigSlipsBuilder::print(JobPrinting& printing) {
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const std::string key = "slip " + std::to_string(i);
    // Leaves out what an earlier run delivered, also one before a restart. Without this line a
    // retry would print every slip of the job again.
    if (printing.done(key)) continue;
    const auto target = slipout::networkTarget(addresses[i], std::chrono::seconds(5));
    co_await printing.send(key, *target, bigSlip(static_cast<char>('A' + i)),
                           escpos::CloseRule::afterBothSucceed);
  }
}

// The journal of delivered slips as the file holds it: job id -> slip keys.
std::map<std::int64_t, std::set<std::string>> journalled() {
  // Reads the file itself, so the tests see what a new process would find and not what the running
  // service remembers.
  QFile f(PrinterService::slipJournalPath());
  // A missing file reads as an empty journal. A test that cares whether the file itself is gone
  // has to check that separately.
  if (!f.open(QIODevice::ReadOnly)) return {};
  std::map<std::int64_t, std::set<std::string>> out;
  for (const auto& job : rec::Json::parse(f.readAll().toStdString()).value("jobs", rec::Json::array()))
    out[job.value("id", std::int64_t{0})] = job.value("slips", std::set<std::string>{});
  return out;
}

}  // namespace

// The slips here are too large for a printer to take unread, so a reset is met while data is still
// being sent. What decides is whether the printer read the slip whole, not which side ended the
// connection.
TEST_F(PrintServiceTest, ASlipTheRecordingPrinterReadWholeCountsWhateverItDoesWithTheConnection) {
  struct Case {
    const char* name;
    FakePrinter::Mode mode;
    bool printedAtOnce;  // else released, reported and printed by the next fetch
  };
  std::int64_t id = 160;
  for (const Case& c : {Case{"reads every byte and closes cleanly", FakePrinter::Mode::closeAfterCut, true},
                        Case{"resets before reading", FakePrinter::Mode::resetAtOnce, false},
                        Case{"stalls, then resets unread", FakePrinter::Mode::stallThenReset, false}}) {
    SCOPED_TRACE(c.name);
    ++id;
    FakePrinter printer;
    ASSERT_TRUE(printer.listen());
    printer.setMode(c.mode, 0, std::chrono::milliseconds(300));
    auto builder = std::make_shared<BigSlipsBuilder>();
    builder->addresses = {addressOf(printer)};
    JobBuilderRegistry builders = JobBuilderRegistry::standard();
    builders.add("Order", builder);
    // Each case gets a new service, whose registry holds the builder with that case's printer
    // address.
    service = std::make_shared<PrinterService>(builders);
    const std::size_t logs = office->seed().errorLogs.size();
    // The job's own list is empty because the builder takes its slips from its addresses and
    // ignores the record.
    queue_->queue(rec::Json{{"id", id}, {"processValue", "Order"}, {"jobs", "[]"}});
    message();
    if (c.printedAtOnce) {
      ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; })) << "confirmed";
      waitIdle();
      EXPECT_EQ(printer.wholeSlips(), 1u);
      EXPECT_EQ(printer.connections().size(), 1u) << "printed once";
      EXPECT_EQ(office->seed().errorLogs.size(), logs);
    } else {
      ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == logs + 1; }))
          << "the failure is reported";
      waitIdle();
      EXPECT_TRUE(queue_->completions.empty()) << "a slip the printer did not take never confirms its job";
      EXPECT_FALSE(slipout::isTaken(id)) << "released for the next fetch";
      EXPECT_EQ(printer.wholeSlips(), 0u);
      EXPECT_TRUE(service->deliveredSlips().empty()) << "nothing journalled";
      printer.setMode(FakePrinter::Mode::take);
      message();
      ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; })) << "reprinted and confirmed";
      waitIdle();
      ASSERT_EQ(printer.connections().size(), 2u);
      EXPECT_EQ(printer.wholeSlips(), 1u) << "printed whole once, by the second connection";
    }
    EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{int(id)});
    EXPECT_TRUE(journalled().empty()) << "a job printed whole leaves nothing in the journal";
    // Cleared so that the next case can again wait for exactly one completion.
    queue_->completions.clear();
    queue_->jobs = rec::Json::array();
  }
}

// Three slips go to three printers, of which the middle one is missing. After the restart, the
// journal on disk is all that tells the new service that slips 0 and 2 were delivered.
TEST_F(PrintServiceTest, AfterARestartOnlyTheSlipsNotDeliveredPrint) {
  fakeprinter::HeldPort dead;
  const quint16 deadPort = dead.port();
  // Cut to 32 bits, this id would become 705,032,705, so a narrow integer anywhere on the way
  // would show in the journal or the confirmation.
  const std::int64_t id = 5'000'000'001;  // past 32 bits
  auto builder = std::make_shared<BigSlipsBuilder>();
  builder->addresses = {addressOf(printerA), "127.0.0.1:" + std::to_string(deadPort), addressOf(printerB)};
  JobBuilderRegistry builders = JobBuilderRegistry::standard();
  builders.add("Order", builder);
  service = std::make_shared<PrinterService>(builders);
  queue_->queue(rec::Json{{"id", id}, {"processValue", "Order"}, {"jobs", "[]"}});
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  EXPECT_EQ(printerA.wholeSlips(), 1u);
  EXPECT_EQ(printerB.wholeSlips(), 1u);
  EXPECT_TRUE(office->requestsTo("/api/printer/jobscomplate").empty());
  const std::map<std::int64_t, std::set<std::string>> kept{{id, {"slip 0", "slip 2"}}};
  EXPECT_EQ(journalled(), kept) << "the delivered slips are journalled by their 64-bit job id";

  // The station restarts (a new process reads the journal again); the
  // missing printer is back.
  FakePrinter revived;
  dead.release();
  ASSERT_TRUE(revived.listen(deadPort));
  session().editPrintedTask()->clear();
  SettingsStore::reset();
  service = std::make_shared<PrinterService>(builders);
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->requestsTo("/api/printer/jobscomplate").size() == 1; }));
  waitIdle();
  EXPECT_EQ(revived.wholeSlips(), 1u);
  EXPECT_EQ(printerA.wholeSlips(), 1u) << "not printed again";
  EXPECT_EQ(printerB.wholeSlips(), 1u) << "not printed again";
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate")[0].json().value("id", std::int64_t{0}), id)
      << "confirmed with its 64-bit id";
  EXPECT_TRUE(journalled().empty());
  // The journal file is removed with its last entry, not left behind empty.
  EXPECT_FALSE(QFile::exists(PrinterService::slipJournalPath()));
}

// A job can leave the queue without this station finishing it. Its journal entry would then stay
// for good, so a fetch that no longer lists the job also drops the entry.
TEST_F(PrintServiceTest, JournalledSlipsOfAJobNoLongerQueuedAreForgotten) {
  const quint16 deadPort = fakeprinter::closedPort();
  auto builder = std::make_shared<BigSlipsBuilder>();
  builder->addresses = {addressOf(printerA), "127.0.0.1:" + std::to_string(deadPort)};
  JobBuilderRegistry builders = JobBuilderRegistry::standard();
  builders.add("Order", builder);
  service = std::make_shared<PrinterService>(builders);
  queue_->queue(rec::Json{{"id", 171}, {"processValue", "Order"}, {"jobs", "[]"}});
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  // Makes sure there is an entry to forget; without one, the checks at the end would hold for no
  // reason.
  ASSERT_EQ(journalled().size(), 1u);

  // Another station printed and confirmed it meanwhile; after a restart the
  // first fetch no longer returns it.
  queue_->jobs = rec::Json::array();
  session().editPrintedTask()->clear();
  SettingsStore::reset();
  service = std::make_shared<PrinterService>(builders);
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches == 2; }));
  waitIdle();
  EXPECT_TRUE(journalled().empty());
  EXPECT_TRUE(service->deliveredSlips().empty());
  EXPECT_EQ(printerA.wholeSlips(), 1u);
}

TEST_F(PrintServiceTest, AJobIdPastThirtyTwoBitsIsTakenKeptAndConfirmedWhole) {
  // Cut to 32 bits, this would be 1,705,032,711. The stored setting, the list of taken jobs and
  // both confirmations are each compared with the full number.
  const std::int64_t id = 6'000'000'007;
  FakeReply refused;
  refused.status = 500;
  office->script("/api/printer/jobscomplate", refused, 0);
  // The whole record is passed so that the id keeps its 64 bits, and the order list is turned into
  // text because "jobs" carries JSON as a string.
  queue_->queue(rec::Json{{"id", id},
                          {"processValue", "ReturnOrder"},
                          {"jobs", rec::Json::array({returnOrder(addressOf(printerA))}).dump()}});
  message();
  ASSERT_TRUE(pumpUntil([&] { return keptUnconfirmed() == std::vector<std::int64_t>{id}; }))
      << "kept by its whole id";
  waitIdle();
  EXPECT_TRUE(slipout::isTaken(id));
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate").front().json().value("id", std::int64_t{0}), id);

  // After a restart it is confirmed by its whole id, not printed again.
  office->clearScripts();
  session().editPrintedTask()->clear();
  SettingsStore::reset();
  service = std::make_shared<PrinterService>();
  message();
  ASSERT_TRUE(pumpUntil([&] { return keptUnconfirmed().empty(); }));
  waitIdle();
  EXPECT_EQ(slipsOn(printerA), 1u);
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate").back().json().value("id", std::int64_t{0}), id);
}

namespace {

using fakeprinter::RecordingPrinter;

// Puts the bound of the confirmation pauses back at the end of a test.
struct RetryBoundGuard {
  // Read when the guard is created, so the guard must stand before the test's first change of the
  // bound. The destructor then restores it even when an ASSERT leaves the test early.
  std::chrono::milliseconds kept = PrinterService::confirmRetryBound();
  ~RetryBoundGuard() { PrinterService::setConfirmRetryBound(kept); }
};

// How many times job `id` was confirmed.
std::size_t confirmationsOf(const PrintRoutes& queue, std::int64_t id) {
  // Counts one job's entries, since the list of completions keeps growing over the cases of a
  // test.
  return std::size_t(std::count(queue.completions.begin(), queue.completions.end(), id));
}

}  // namespace

// These slips are small enough for the network stack to accept them whole, so sending succeeds
// even when the printer never reads a byte. Only what arrives during the settle time, a close, a
// reset or nothing, tells the cases apart.
TEST_F(PrintServiceTest, RecordingPrintersWithAnOrdinaryWindowReleaseAResetSlipAndPrintTheOthersOnce) {
  // Each printer's network stack takes the whole slip (under a kilobyte)
  // into its window at once; what the printer does next decides.
  printerManager.tcp().setSettleTime(std::chrono::milliseconds(300));
  struct Case {
    const char* name;
    RecordingPrinter::Mode mode;
    int bytes;
    bool printed;  // else released, reported, and printed by the next fetch
  };
  std::int64_t id = 180;
  for (const Case& c :
       {Case{"resets with the slip unread", RecordingPrinter::Mode::resetUnread, 0, false},
        Case{"reads part of it, then resets", RecordingPrinter::Mode::readPartThenReset, 100, false},
        Case{"reads it all and closes cleanly", RecordingPrinter::Mode::closeAtEnd, 0, true},
        Case{"reads it all and keeps the connection open", RecordingPrinter::Mode::keepOpen, 0, true}}) {
    SCOPED_TRACE(c.name);
    ++id;
    RecordingPrinter printer(c.mode, c.bytes);
    ASSERT_TRUE(printer.ok());
    const std::size_t logs = office->seed().errorLogs.size();
    queue_->queue(int(id), "ReturnOrder",
                  rec::Json::array({returnOrder("127.0.0.1:" + std::to_string(printer.port()))}));
    // Builds the expected bytes from the same order as the queued job, so the printer's data can
    // be compared byte for byte.
    const escpos::Bytes slip = returnOrderSlip(
        rec::read<PrintOrder>(returnOrder("127.0.0.1:" + std::to_string(printer.port())).dump()));
    ASSERT_LT(slip.size(), 4096u) << "the slip lies whole in any window";
    message();
    if (c.printed) {
      ASSERT_TRUE(pumpUntil([&] { return confirmationsOf(*queue_, id) == 1; })) << "confirmed";
      waitIdle();
      ASSERT_EQ(printer.connectionCount(), 1u) << "printed once";
      const auto conns = printer.connections();
      EXPECT_EQ(conns[0].data,
                QByteArray(reinterpret_cast<const char*>(slip.data()), qsizetype(slip.size())));
      EXPECT_TRUE(conns[0].senderFinished) << "the station ended the data after the slip";
      EXPECT_FALSE(conns[0].reset);
      // The station ends its data in both printed cases, but just one of the two printers closes
      // its own side; the other stays open and still counts as printed.
      EXPECT_EQ(conns[0].closed, c.mode == RecordingPrinter::Mode::closeAtEnd);
      EXPECT_EQ(office->seed().errorLogs.size(), logs) << "nothing reported";
    } else {
      ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == logs + 1; }))
          << "the failure is reported";
      waitIdle();
      ASSERT_EQ(printer.connectionCount(), 1u);
      EXPECT_TRUE(printer.connections()[0].reset);
      EXPECT_EQ(printer.wholeSlips(), 0u) << "the printer threw the slip away";
      EXPECT_EQ(confirmationsOf(*queue_, id), 0u) << "a slip thrown away never confirms its job";
      EXPECT_EQ(queue_->queued(), std::vector<int>{int(id)});
      EXPECT_FALSE(slipout::isTaken(id)) << "released for the next fetch";
      // A key left in the journal here would make the retry leave the slip out and confirm a job
      // that never printed.
      EXPECT_TRUE(service->deliveredSlips().empty()) << "the journal let go of the slip";
      EXPECT_TRUE(journalled().empty());

      // The printer works again: the next fetch prints the slip once and
      // confirms the job once, after it printed.
      printer.setMode(RecordingPrinter::Mode::closeAtEnd);
      message();
      ASSERT_TRUE(pumpUntil([&] { return confirmationsOf(*queue_, id) == 1; })) << "reprinted and confirmed";
      waitIdle();
      ASSERT_EQ(printer.connectionCount(), 2u);
      EXPECT_EQ(printer.wholeSlips(), 1u) << "printed whole once, by the second connection";
      EXPECT_TRUE(printer.connections()[1].closed);
    }
    EXPECT_EQ(confirmationsOf(*queue_, id), 1u) << "confirmed once";
    EXPECT_TRUE(queue_->queued().empty());
    EXPECT_TRUE(journalled().empty()) << "a job printed whole leaves nothing in the journal";
    EXPECT_TRUE(service->unconfirmed().empty());
  }
}

// A printer's answer ends the wait early in both directions: a clean close counts as delivered, a
// reset as failed. If the service waited out the settle time regardless, the checks below would
// not be reached for ten minutes.
TEST_F(PrintServiceTest, APrinterThatClosesAtTheEndOfTheDataAnswersBeforeTheSettleTime) {
  // A settle time far longer than the test: only the printers' own answers
  // (a close, a reset) can end these sends.
  printerManager.tcp().setSettleTime(std::chrono::minutes(10));
  RecordingPrinter closing(RecordingPrinter::Mode::closeAtEnd);
  RecordingPrinter afterCut(RecordingPrinter::Mode::closeAfterCut);
  RecordingPrinter resetting(RecordingPrinter::Mode::resetUnread);
  ASSERT_TRUE(closing.ok() && afterCut.ok() && resetting.ok());
  queue_->queue(191, "ReturnOrder",
                rec::Json::array({returnOrder("127.0.0.1:" + std::to_string(closing.port()))}));
  queue_->queue(192, "ReturnOrder",
                rec::Json::array({returnOrder("127.0.0.1:" + std::to_string(afterCut.port()))}));
  queue_->queue(193, "ReturnOrder",
                rec::Json::array({returnOrder("127.0.0.1:" + std::to_string(resetting.port()))}));
  message();
  ASSERT_TRUE(pumpUntil([&] {
    return queue_->completions.size() == 2 && office->seed().errorLogs.size() == 1;
  })) << "the two printers that closed confirmed their jobs, the one that reset was reported";
  waitIdle();
  EXPECT_EQ(queue_->completions, (std::vector<std::int64_t>{191, 192}));
  EXPECT_EQ(closing.wholeSlips(), 1u);
  EXPECT_EQ(afterCut.wholeSlips(), 1u);
  EXPECT_EQ(resetting.wholeSlips(), 0u);
  EXPECT_EQ(queue_->queued(), std::vector<int>{193});
}

TEST_F(PrintServiceTest, ConfirmationsThatFailArePostedAgainAfterAGrowingPauseNotAtEveryRun) {
  // Created before the first setter, so that it keeps the bound as it was before this test.
  const RetryBoundGuard guard;
  // The pause doubles with each failure, up to its bound.
  PrinterService::setConfirmRetry(std::chrono::milliseconds(100));
  PrinterService::setConfirmRetryBound(std::chrono::milliseconds(700));
  // The delay is 100 ms doubled for each earlier failure: 100, 200, 400. The fourth would be 800
  // and is held at the 700 ms bound, and the fortieth must still give 700 and not overflow.
  EXPECT_EQ(PrinterService::confirmDelay(1), std::chrono::milliseconds(100));
  EXPECT_EQ(PrinterService::confirmDelay(2), std::chrono::milliseconds(200));
  EXPECT_EQ(PrinterService::confirmDelay(3), std::chrono::milliseconds(400));
  EXPECT_EQ(PrinterService::confirmDelay(4), std::chrono::milliseconds(700));
  EXPECT_EQ(PrinterService::confirmDelay(40), std::chrono::milliseconds(700));

  // A back office that refuses every confirmation: each job is posted once,
  // and runs meanwhile post nothing before its pause has passed.
  PrinterService::setConfirmRetry(std::chrono::minutes(10));
  PrinterService::setConfirmRetryBound(std::chrono::minutes(10));
  FakeReply refused;
  refused.status = 500;
  office->script("/api/printer/jobscomplate", refused, 0);
  for (int job : {201, 202, 203})
    queue_->queue(job, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->requestsTo("/api/printer/jobscomplate").size() == 3; }));
  waitIdle();
  for (int i = 0; i < 10; ++i) message();
  // Ten messages after the first one make eleven fetches. Each of them offers the three printed
  // jobs again, so each had the chance to post or print too much.
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches >= 11; }));
  waitIdle();
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate").size(), 3u)
      << "one post per job, not one per run";
  EXPECT_EQ(slipsOn(printerA), 3u) << "printed once each";
  EXPECT_EQ(service->unconfirmed(), (std::vector<std::int64_t>{201, 202, 203}));
}

// A confirmation with no answer may or may not have been taken. The service finds out from the
// queue: a job that is gone was confirmed, and one still listed needs another post.
TEST_F(PrintServiceTest, AConfirmationLeftUnansweredIsPostedAgainOnlyWhileTheJobIsStillQueued) {
  PrinterService::setConfirmLimit(std::chrono::milliseconds(300));
  PrinterService::setConfirmRetry(std::chrono::milliseconds(50));
  FakeReply hang;
  hang.delay = std::chrono::seconds(60);
  // Two answers hang, one for the first post of each job; the third request is answered normally.
  office->script("/api/printer/jobscomplate", hang, 2);
  queue_->queue(211, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerA))}));
  queue_->queue(212, "ReturnOrder", rec::Json::array({returnOrder(addressOf(printerB))}));
  message();
  // Job 211 may be removed only after its confirmation was sent, so the wait comes first; removed
  // earlier, it would stand for a job that was never confirmed from here.
  ASSERT_TRUE(pumpUntil([&] { return office->requestsTo("/api/printer/jobscomplate").size() == 1; }));
  for (int i = 0; i < 3; ++i) message();  // runs while the first post hangs post nothing for it
  // The back office took job 211 though its answer never came: it no longer
  // queues it. Job 212's post hangs as well but the job stays queued.
  queue_->jobs.erase(queue_->jobs.begin());
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions == std::vector<std::int64_t>{212}; },
                        std::chrono::seconds(8)))
      << "212, still queued after its unanswered post, is posted again";
  waitIdle();
  std::size_t posts211 = 0;
  for (const auto& r : office->requestsTo("/api/printer/jobscomplate"))
    if (r.json().value("id", std::int64_t{0}) == 211) ++posts211;
  EXPECT_EQ(posts211, 1u) << "211, which the back office took, is not confirmed twice";
  // Three posts in all: one for 211 and two for 212.
  EXPECT_EQ(office->requestsTo("/api/printer/jobscomplate").size(), 3u);
  EXPECT_TRUE(service->unconfirmed().empty());
  EXPECT_EQ(slipsOn(printerA) + slipsOn(printerB), 2u);
}

namespace {

// Delivers one slip through the process's print queue; `ok` tells how it went.
QCoro::Task<void> deliverInto(escpos::PrinterTarget target, escpos::Bytes bytes, std::shared_ptr<bool> ok) {
  const escpos::DeliveryOutcome out = co_await printerManager.deliver(std::move(target), std::move(bytes),
                                                                      escpos::CloseRule::afterBothSucceed);
  *ok = out.ok();
}

}  // namespace

// Deliveries wait only for others to the same printer. The slow slip is started first on purpose:
// in a single queue, the second would have to wait out its two seconds.
TEST_F(PrintServiceTest, ASlipToAPrinterThatKeepsItsSideOpenHoldsNoSlipToAnotherPrinter) {
  // The open printer's slip spends the whole settle time; the other
  // printer's slip, handed in after it, does not wait for it.
  printerManager.tcp().setSettleTime(std::chrono::seconds(2));
  RecordingPrinter holding(RecordingPrinter::Mode::keepOpen);
  RecordingPrinter closing(RecordingPrinter::Mode::closeAtEnd);
  ASSERT_TRUE(holding.ok() && closing.ok());
  const escpos::Bytes slip = returnOrderSlip(rec::read<PrintOrder>(returnOrder("x:1").dump()));
  auto slow = std::make_shared<bool>(false);
  auto fast = std::make_shared<bool>(false);
  const StartedTask first = begin(deliverInto(
      *slipout::networkTarget("127.0.0.1:" + std::to_string(holding.port()), std::chrono::seconds(5)), slip,
      slow));
  const StartedTask second = begin(deliverInto(
      *slipout::networkTarget("127.0.0.1:" + std::to_string(closing.port()), std::chrono::seconds(5)), slip,
      fast));
  ASSERT_TRUE(pumpUntil([&] { return second.done(); })) << "the closing printer's slip answered";
  EXPECT_TRUE(*fast);
  EXPECT_EQ(closing.wholeSlips(), 1u);
  // Shows that the two overlapped. Had the first delivery already ended, the second could have
  // finished after it and nothing would be proved.
  EXPECT_FALSE(first.done()) << "the open printer's slip is still in its settle time";
  ASSERT_TRUE(pumpUntil([&] { return first.done(); }))
      << "the open printer's slip answered at the window's end";
  EXPECT_TRUE(*slow) << "nothing heard within the window: delivered";
  EXPECT_EQ(holding.wholeSlips(), 1u);
  EXPECT_FALSE(holding.connections()[0].closed) << "the printer kept its side open";
}

// A released job must not depend on another print message to be tried again, because on a quiet
// evening none might come. The run that released it plans one more fetch, and a run with nothing
// released plans none.
TEST_F(PrintServiceTest, ASlipThePrinterThrewAwayPrintsAfterAPauseWithoutWaitingForTheNextJob) {
  // No other job comes: the run that released the job fetches again by
  // itself once its pause has passed, and the slip prints once.
  PrinterService::setConfirmRetry(std::chrono::milliseconds(200));
  printerManager.tcp().setSettleTime(std::chrono::milliseconds(300));
  RecordingPrinter printer(RecordingPrinter::Mode::resetUnread);
  ASSERT_TRUE(printer.ok());
  const std::string address = "127.0.0.1:" + std::to_string(printer.port());
  queue_->queue(301, "ReturnOrder", rec::Json::array({returnOrder(address)}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return printer.connectionCount() == 1 && !slipout::isTaken(301); }))
      << "the reset slip is released";
  waitIdle();
  // Taken once the service is idle, so a higher count later can only come from a fetch the service
  // planned itself.
  const int fetchesAfterRelease = queue_->fetches;
  EXPECT_EQ(confirmationsOf(*queue_, 301), 0u);
  printer.setMode(RecordingPrinter::Mode::closeAtEnd);
  ASSERT_TRUE(pumpUntil([&] { return confirmationsOf(*queue_, 301) == 1; }))
      << "printed again without a print message";
  waitIdle();
  EXPECT_GT(queue_->fetches, fetchesAfterRelease);
  // The first connection was reset with the slip unread and the second took it, hence two
  // connections but one whole slip.
  EXPECT_EQ(printer.connectionCount(), 2u);
  EXPECT_EQ(printer.wholeSlips(), 1u) << "printed whole once";
  EXPECT_TRUE(queue_->queued().empty());

  // A run that printed everything plans no further fetch.
  const int fetchesAfterPrint = queue_->fetches;
  // The wait is expected to run out: 800 ms is four times the 200 ms pause, so a fetch planned by
  // mistake would show up within it.
  ASSERT_FALSE(pumpUntil([&] { return queue_->fetches > fetchesAfterPrint; }, std::chrono::milliseconds(800)))
      << "no fetch without a released job";
  EXPECT_EQ(printer.connectionCount(), 2u);
}
