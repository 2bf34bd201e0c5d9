// The print server's job queue against the fake back office and recording
// fake printers on 127.0.0.1: a task runner for the app's delays, the queue
// routes (empty), a stored credential for the error log, two printers (A is
// the user's own), a fresh PrinterService and a way to send print messages
// and wait until everything they started has ended.
//
//   class MyTest : public kestrun::test::PrintJobTest {};
//   TEST_F(MyTest, X) {
//     queue_->queue(11, "XReport", payload);
//     message();
//     ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
//     waitIdle();
//   }
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakePrinter.h"
#include "FakeServerFixture.h"
#include "PrinterServices/PrinterService.h"
#include "platform/TaskRunner.h"
#include "routes_print.h"

namespace kestrun::test {

// A task that returns nothing, started; done() tells when it ended.
struct StartedTask {
  std::shared_ptr<bool> ended = std::make_shared<bool>(false);
  bool done() const { return *ended; }
};

namespace detail {
inline QCoro::Task<void> keepGoing(QCoro::Task<void> task, std::shared_ptr<bool> ended) {
  co_await std::move(task);
  *ended = true;
}
}  // namespace detail

inline StartedTask begin(QCoro::Task<void> task) {
  StartedTask s;
  detail::keepGoing(std::move(task), s.ended);
  return s;
}

inline std::string addressOf(const fakeprinter::FakePrinter& p) {
  return "127.0.0.1:" + std::to_string(p.port());
}

class PrintJobTest : public FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    runner_ = std::make_unique<TaskRunner>();
    TaskRunner::setInstance(runner_.get());
    driver_ = std::make_unique<QtTaskDriver>(*runner_);
    queue_ = &addPrintRoutes(*office);
    queue_->jobs = rec::Json::array();  // no demo jobs
    ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", login("kasa", "1234")));
    ASSERT_TRUE(printerA.listen());
    ASSERT_TRUE(printerB.listen());
    session().setUser(AuthenticatedUser());
    session().editUser()->user.isPrintServer = true;
    session().editUser()->billPrinter.printerConnectionTypeID = 2;
    session().editUser()->billPrinter.ipAddress = addressOf(printerA);
    session().editUser()->billPrinter.timeOut = 5;
    session().editPrintedTask()->clear();
    printerManager.tcp().setSettleTime(std::chrono::milliseconds(20));
    limits_ = {PrinterService::fetchLimit(), PrinterService::confirmLimit(), PrinterService::confirmRetry()};
    service = std::make_shared<PrinterService>();
  }
  void TearDown() override {
    waitIdle();
    printerManager.disconnect(escpos::ConnectionKind::network);
    printerManager.tcp().setSettleTime(std::chrono::milliseconds(1000));
    printerManager.tcp().setWriteTimeout(std::chrono::milliseconds(30000));
    PrinterService::setFetchLimit(limits_[0]);
    PrinterService::setConfirmLimit(limits_[1]);
    PrinterService::setConfirmRetry(limits_[2]);
    session().editPrintedTask()->clear();
    session().setUser(AuthenticatedUser());
    driver_.reset();
    TaskRunner::setInstance(nullptr);
    FakeServerTest::TearDown();
  }

  static MessagingData printMessage(std::optional<std::string> value = std::string("yeni")) {
    MessagingData m;
    m.ProcessType = ProcessTypes::PrintJob;
    m.ProcessValue = std::move(value);
    return m;
  }
  // Starts a print message (a PrintJob); waitIdle() waits for it to end.
  void message(std::optional<std::string> value = std::string("yeni")) {
    calls_.push_back(begin(service->Print(printMessage(std::move(value)))));
  }
  // Waits until every message ended, the print queue is empty and no
  // confirmation is under way.
  void waitIdle() {
    ASSERT_TRUE(pumpUntil([&] {
      return std::all_of(calls_.begin(), calls_.end(), [](const StartedTask& c) { return c.done(); }) &&
             !service->running() && !service->confirming() && printerManager.queued() == 0;
    })) << "the print service did not come to rest";
  }
  std::size_t slipsOn(const fakeprinter::FakePrinter& p) const { return p.connections().size(); }

  std::unique_ptr<TaskRunner> runner_;
  std::unique_ptr<QtTaskDriver> driver_;
  PrintRoutes* queue_ = nullptr;
  fakeprinter::FakePrinter printerA, printerB;
  std::shared_ptr<PrinterService> service;
  std::vector<StartedTask> calls_;
  std::array<std::chrono::milliseconds, 3> limits_{};
};

}  // namespace kestrun::test
