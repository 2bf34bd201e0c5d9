// The app's one queue of deferred work: after-first-frame steps, delays,
// countdowns, the hub's reconnect waits, periodic re-sorts. Everything runs on
// the UI thread; whoever owns the message loop services the runner by calling
// runDue() and sleeping at most the time it returns.
//
// In the program the host's message pump services it. Where no host runs
// (tests, test peers) a QtTaskDriver services it from the Qt event loop.
// Tests that need control over time give the runner a ManualClock.
#pragma once

#include <chrono>
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TaskClock {
 public:
  virtual ~TaskClock() = default;
  virtual std::chrono::nanoseconds now() const = 0;
};

class SteadyTaskClock final : public TaskClock {
 public:
  std::chrono::nanoseconds now() const override;
};

class ManualClock final : public TaskClock {
 public:
  std::chrono::nanoseconds now() const override { return now_; }
  void advance(std::chrono::nanoseconds d) { now_ += d; }

 private:
  std::chrono::nanoseconds now_{0};
};

class TaskRunner {
 public:
  using TaskId = std::uint64_t;
  using Fn = std::function<void()>;

  explicit TaskRunner(std::shared_ptr<TaskClock> clock = std::make_shared<SteadyTaskClock>());

  // The process-wide runner of the app.
  static TaskRunner& instance();
  // Replaces the process-wide runner (tests); nullptr restores the default.
  static void setInstance(TaskRunner* runner);

  TaskId post(std::chrono::nanoseconds delay, Fn fn);
  TaskId post(Fn fn) { return post(std::chrono::nanoseconds(0), std::move(fn)); }
  void cancel(TaskId id);
  bool pending(TaskId id) const { return tasks_.count(id) != 0; }
  std::size_t size() const { return tasks_.size(); }

  // Runs every task that is due, in due order (ties in post order), including
  // tasks that become due by being posted with no delay while running. Returns
  // the time to the next task, or nanoseconds::max() when there is none.
  std::chrono::nanoseconds runDue();
  std::chrono::nanoseconds timeToNext() const;

  TaskClock& clock() const { return *clock_; }
  std::chrono::nanoseconds now() const { return clock_->now(); }

  // Test helper with a ManualClock: advances time in steps and runs what
  // becomes due on the way.
  void advance(std::chrono::nanoseconds d);

  // co_await TaskRunner::instance().delay(1s);
  struct DelayAwaiter {
    TaskRunner* runner;
    std::chrono::nanoseconds delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      runner->post(delay, [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
  };
  DelayAwaiter delay(std::chrono::nanoseconds d) { return DelayAwaiter{this, d}; }

  // A delay owned by `owner` (platform/Lifetime.h): when the owner's work ends
  // first, the delay is cancelled and the wait throws ui::PageClosed.
  //   co_await TaskRunner::instance().delay(2s, this);
  struct OwnedDelayAwaiter {
    TaskRunner* runner;
    std::chrono::nanoseconds delay;
    const QObject* owner;
    struct State;
    State* state = nullptr;  // made when the wait starts (the awaiter may be copied before)
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume();
  };
  OwnedDelayAwaiter delay(std::chrono::nanoseconds d, const QObject* owner) {
    return OwnedDelayAwaiter{this, d, owner};
  }

  // Called whenever a task is posted (the driver uses it to wake up).
  std::function<void()> onPosted;

 private:
  struct Key {
    std::chrono::nanoseconds due;
    TaskId id;
    bool operator<(const Key& o) const { return due != o.due ? due < o.due : id < o.id; }
  };
  std::shared_ptr<TaskClock> clock_;
  std::map<Key, Fn> queue_;
  std::map<TaskId, Key> tasks_;
  TaskId next_ = 1;
};

// Services a TaskRunner from the Qt event loop where no host pump does.
class QtTaskDriver final : public QObject {
  Q_OBJECT
 public:
  explicit QtTaskDriver(TaskRunner& runner, QObject* parent = nullptr);
  ~QtTaskDriver() override;

 private:
  void schedule();
  TaskRunner& runner_;
  QTimer timer_;
};
