// The bench of a logic test of a printer road: the Qt application, a task
// runner on a manual clock (`runner_->advance(…)` moves its time) and a
// recording printer listening on 127.0.0.1 on a port the system gives.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakePrinter.h"
#include "QtApp.h"
#include "platform/TaskRunner.h"

class PrinterRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kestrun::test::qtApp();
    clock_ = std::make_shared<ManualClock>();
    runner_ = std::make_unique<TaskRunner>(clock_);
    TaskRunner::setInstance(runner_.get());
    ASSERT_TRUE(printer_.listen());
  }
  void TearDown() override { TaskRunner::setInstance(nullptr); }

  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<TaskRunner> runner_;
  fakeprinter::FakePrinter printer_;
};
