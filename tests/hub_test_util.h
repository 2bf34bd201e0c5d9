// Helpers of the hub tests: a Qt application, a task runner on a manual clock
// serviced from the event loop, a fake hub on 127.0.0.1, and ways to run a
// coroutine or wait for a condition with a real-time limit (so that a fault
// fails the test instead of hanging it).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <qcoro/qcorotask.h>

#include "FakeHub.h"
#include "platform/TaskRunner.h"

namespace hubtest {

inline QCoreApplication& qtApp() {
  static int argc = 1;
  static char arg0[] = "hub_test";
  static char* argv[] = {arg0, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                              : new QCoreApplication(argc, argv);
  return *app;
}

// Runs the event loop until cond() holds or the limit passes.
inline bool pumpUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  qtApp();
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
    if (!cond()) QThread::usleep(200);
  }
  return true;
}

inline void pumpFor(std::chrono::milliseconds d) {
  QElapsedTimer t;
  t.start();
  pumpUntil([&] { return t.elapsed() >= d.count(); }, d + std::chrono::milliseconds(100));
}

struct Outcome {
  bool done = false;
  std::optional<std::string> error;
};

namespace detail {
inline QCoro::Task<void> watch(QCoro::Task<void> task, std::shared_ptr<Outcome> out) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    out->error = e.what();
  } catch (...) {
    out->error = "unknown error";
  }
  out->done = true;
}
}  // namespace detail

// Starts a task and tells when it ends and how.
inline std::shared_ptr<Outcome> spawn(QCoro::Task<void> task) {
  auto out = std::make_shared<Outcome>();
  detail::watch(std::move(task), out);
  return out;
}

// Runs a task to its end; nullopt when it succeeded, else its error.
inline std::optional<std::string> run(QCoro::Task<void> task,
                                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  auto out = spawn(std::move(task));
  if (!pumpUntil([&] { return out->done; }, limit)) {
    ADD_FAILURE() << "task did not finish in time";
    return std::string("did not finish");
  }
  return out->error;
}

class HubFixture : public ::testing::Test {
 protected:
  HubFixture() : clock((qtApp(), std::make_shared<ManualClock>())), runner(clock) {
    TaskRunner::setInstance(&runner);
    driver = std::make_unique<QtTaskDriver>(runner);
  }
  ~HubFixture() override {
    fake.close();
    pumpFor(std::chrono::milliseconds(5));
    driver.reset();
    TaskRunner::setInstance(nullptr);
  }
  void SetUp() override { ASSERT_TRUE(fake.listen()); }

  static bool pumpUntil(const std::function<bool()>& c, std::chrono::milliseconds l = std::chrono::seconds(5)) {
    return hubtest::pumpUntil(c, l);
  }
  static void pumpFor(std::chrono::milliseconds d) { hubtest::pumpFor(d); }
  static std::optional<std::string> run(QCoro::Task<void> t, std::chrono::milliseconds l = std::chrono::seconds(5)) {
    return hubtest::run(std::move(t), l);
  }

  std::shared_ptr<ManualClock> clock;
  TaskRunner runner;
  std::unique_ptr<QtTaskDriver> driver;
  FakeHub fake;
};

}  // namespace hubtest
