// A task runner on a manual clock that is the program's runner while it
// lives: `advance(…)` moves its time, `runDue()` runs what is due.
//
//   ScopedManualRunner runner;
//   runner.advance(15s);
#pragma once

#include <memory>

#include "platform/TaskRunner.h"

class ScopedManualRunner : public TaskRunner {
 public:
  ScopedManualRunner() : TaskRunner(std::make_shared<ManualClock>()) { TaskRunner::setInstance(this); }
  ~ScopedManualRunner() { TaskRunner::setInstance(nullptr); }
  ScopedManualRunner(const ScopedManualRunner&) = delete;
  ScopedManualRunner& operator=(const ScopedManualRunner&) = delete;
};
