// Product labels: EPL commands from the back office sent raw to label
// printers on 127.0.0.1 (the recording fake), one after the other.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "Data/LabelPrinting.h"
#include "FakePrinter.h"
#include "PrinterRoadTest.h"
#include "platform/TaskRunner.h"

using namespace std::chrono_literals;

namespace {

// dump() escapes the quotes and line feeds of the EPL text, so callers may join these objects by
// hand with "[", "," and "]" into an array.
std::string labelJson(int port, const std::string& epl) {
  return rec::Json{{"ip_address", "127.0.0.1"}, {"epl_command", epl}, {"port", port}}.dump();
}

// printer_ and runner_ are inherited from PrinterRoadTest; this fixture adds the paths asked of
// the back office and the started coroutines, held until the test ends.
class LabelPrintingTest : public PrinterRoadTest {
 protected:
  // Runs print_order_label with a back office that answers `answer`.
  std::shared_ptr<std::optional<bool>> run(ApiResult answer, std::vector<std::string>* messages) {
    // Shared with the coroutine, which may write it after run() has returned. An empty optional
    // means still printing, so tests spin until has_value() before they read the outcome.
    auto result = std::make_shared<std::optional<bool>>();
    auto fetch = [this, answer](std::string path) -> QCoro::Task<ApiResult> {
      paths_.push_back(path);
      co_return answer;
    };
    // Keeps the caller's bare pointer, so the vector has to outlive the coroutine: callers wait
    // for the result before it goes out of scope.
    auto sink = [messages](QObject*, const std::string& text) { messages->push_back(text); };
    // Captures nothing and takes all it needs by value: parameters are moved into the coroutine's
    // frame, while captures would die with this closure when run() returns.
    auto go = [](std::shared_ptr<std::optional<bool>> r, labels::Fetch f,
                 Utulity::MessageSink s) -> QCoro::Task<void> {
      *r = co_await Utulity::print_order_label("42", nullptr, std::move(f), std::move(s));
    };
    pending_.push_back(go(result, fetch, sink));
    return result;
  }

  std::vector<std::string> paths_;
  std::vector<QCoro::Task<void>> pending_;
};

}  // namespace

TEST_F(LabelPrintingTest, EveryLabelReachesItsPrinterInOrder) {
  ApiResult answer;
  const std::string epl1 = "N\nA50,0,0,1,1,1,N,\"Köfte\"\nP1\n";
  const std::string epl2 = "N\nA50,0,0,1,1,1,N,\"Ayran\"\nP1\n";
  // Json(std::string) makes a string value and does not parse, so dump() quotes the whole array
  // once more and the reader has to decode twice. The tests below give the array itself, the other
  // accepted form.
  answer.result = rec::Json(std::string("[") + labelJson(printer_.port(), epl1) + "," +
                            labelJson(printer_.port(), epl2) + "]")
                      .dump();  // result as a JSON text
  std::vector<std::string> messages;
  auto result = run(answer, &messages);
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return result->has_value(); }));
  EXPECT_TRUE(**result);
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(paths_, std::vector<std::string>{"/api/order/print_label_order_items?checks_id=42"});
  // The result can be there before the fake has read everything; waiting for the second connection
  // to close lets its bytes arrive first. The size test comes first because [1] is out of range
  // until then.
  ASSERT_TRUE(fakeprinter::spinUntil(
      [&] { return printer_.connections().size() == 2 && printer_.connections()[1].closed; }));
  EXPECT_EQ(printer_.connections()[0].data.toStdString(), epl1);  // UTF-8 as it stands
  EXPECT_EQ(printer_.connections()[1].data.toStdString(), epl2);
}

TEST_F(LabelPrintingTest, UnreachablePrinterIsReportedAndTheOthersStillPrint) {
  const quint16 dead = fakeprinter::closedPort();
  ApiResult answer;
  answer.result = "[" + labelJson(dead, "DEAD") + "," + labelJson(printer_.port(), "LIVE") + "]";
  std::vector<std::string> messages;
  auto result = run(answer, &messages);
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return result->has_value(); }));
  EXPECT_FALSE(**result) << "a label that did not print is not a success";
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return printer_.received() == "LIVE"; }));

  // the same through the detailed outcome: which printer failed
  auto outcome = std::make_shared<std::optional<labels::Outcome>>();
  auto fetch = [answer](std::string) -> QCoro::Task<ApiResult> { co_return answer; };
  auto go = [](std::shared_ptr<std::optional<labels::Outcome>> o, labels::Fetch f) -> QCoro::Task<void> {
    *o = co_await labels::printOrderLabels("42", std::move(f));
  };
  pending_.push_back(go(outcome, fetch));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return outcome->has_value(); }));
  ASSERT_EQ((*outcome)->failures.size(), 1u);
  EXPECT_EQ((*outcome)->failures[0].address, "127.0.0.1:" + std::to_string(dead));
  EXPECT_FALSE((*outcome)->failures[0].error.empty());
  EXPECT_EQ((*outcome)->labels.size(), 2u);
}

TEST_F(LabelPrintingTest, SilentPrinterTimesOutAfterFiveSeconds) {
  fakeprinter::BlackholePort hole;
  ASSERT_TRUE(hole.ok());
  ApiResult answer;
  answer.result = "[" + labelJson(hole.port(), "LOST") + "," + labelJson(printer_.port(), "NEXT") + "]";
  std::vector<std::string> messages;
  auto result = run(answer, &messages);
  fakeprinter::spinFor(50ms);
  EXPECT_TRUE(printer_.connections().empty()) << "labels go one after the other";
  // The clock is moved by hand: at 4999 ms the first label still holds up the next, and 1 ms more
  // makes the 5000 at which it is given up and NEXT goes out.
  runner_->advance(4999ms);
  fakeprinter::spinFor(10ms);
  EXPECT_TRUE(printer_.connections().empty());
  runner_->advance(1ms);
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return result->has_value(); }));
  EXPECT_FALSE(**result);
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return printer_.received() == "NEXT"; }));
}

TEST_F(LabelPrintingTest, BackOfficeMessagesAndEmptyAnswers) {
  struct Case {
    ApiResult answer;
    bool ok;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {ApiResult::failure("Etiket bulunamadı"), false, {"Etiket bulunamadı"}},
      {ApiResult{}, true, {}},  // no result: no labels
      {[] {
         ApiResult a;
         a.result = "[]";
         return a;
       }(),
       true,
       {}},
      {[] {
         ApiResult a;
         a.result = "{\"x\":1}";
         return a;
       }(),
       false,
       {}},  // unreadable: not a success
  };
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    auto result = run(c.answer, &messages);
    ASSERT_TRUE(fakeprinter::spinUntil([&] { return result->has_value(); }));
    EXPECT_EQ(**result, c.ok);
    // An empty list in a failing case leaves the wording open: {"x":1} must give exactly one
    // message, whatever it says, while the back office's own text must come through unchanged.
    if (!c.messages.empty()) {
      EXPECT_EQ(messages, c.messages);
    }
    if (!c.ok) {
      EXPECT_EQ(messages.size(), 1u);
    }
  }
  // Gives a stray connection time to show up before the check that none was made.
  fakeprinter::spinFor(20ms);
  EXPECT_TRUE(printer_.connections().empty());
}
