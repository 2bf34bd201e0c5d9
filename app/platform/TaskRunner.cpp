#include "platform/TaskRunner.h"

#include <optional>

#include "platform/Lifetime.h"

using namespace std::chrono;

nanoseconds SteadyTaskClock::now() const {
  return steady_clock::now().time_since_epoch();
}

namespace {
TaskRunner* g_override = nullptr;
}

TaskRunner::TaskRunner(std::shared_ptr<TaskClock> clock) : clock_(std::move(clock)) {}

TaskRunner& TaskRunner::instance() {
  if (g_override) return *g_override;
  static TaskRunner runner;
  return runner;
}

void TaskRunner::setInstance(TaskRunner* runner) {
  g_override = runner;
}

TaskRunner::TaskId TaskRunner::post(nanoseconds delay, Fn fn) {
  const TaskId id = next_++;
  const Key key{clock_->now() + std::max(delay, nanoseconds(0)), id};
  queue_.emplace(key, std::move(fn));
  tasks_.emplace(id, key);
  if (onPosted) onPosted();
  return id;
}

void TaskRunner::cancel(TaskId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  queue_.erase(it->second);
  tasks_.erase(it);
}

nanoseconds TaskRunner::runDue() {
  for (;;) {
    if (queue_.empty()) return nanoseconds::max();
    auto it = queue_.begin();
    const nanoseconds now = clock_->now();
    if (it->first.due > now) return it->first.due - now;
    Fn fn = std::move(it->second);
    tasks_.erase(it->first.id);
    queue_.erase(it);
    fn();
  }
}

nanoseconds TaskRunner::timeToNext() const {
  if (queue_.empty()) return nanoseconds::max();
  const nanoseconds now = clock_->now();
  const nanoseconds due = queue_.begin()->first.due;
  return due > now ? due - now : nanoseconds(0);
}

void TaskRunner::advance(nanoseconds d) {
  auto* manual = dynamic_cast<ManualClock*>(clock_.get());
  if (!manual) return;
  const nanoseconds end = manual->now() + d;
  runDue();
  while (!queue_.empty() && queue_.begin()->first.due <= end) {
    manual->advance(queue_.begin()->first.due - manual->now());
    runDue();
  }
  manual->advance(end - manual->now());
  runDue();
}

QtTaskDriver::QtTaskDriver(TaskRunner& runner, QObject* parent) : QObject(parent), runner_(runner) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    runner_.runDue();
    schedule();
  });
  runner_.onPosted = [this] { schedule(); };
  schedule();
}

QtTaskDriver::~QtTaskDriver() {
  runner_.onPosted = nullptr;
}

void QtTaskDriver::schedule() {
  const nanoseconds next = runner_.timeToNext();
  if (next == nanoseconds::max()) {
    timer_.stop();
    return;
  }
  const auto ms = duration_cast<milliseconds>(next + milliseconds(1) - nanoseconds(1));
  const int wait = int(std::min<long long>(ms.count(), 1LL << 30));
  if (!timer_.isActive() || timer_.remainingTime() > wait) timer_.start(wait);
}

struct TaskRunner::OwnedDelayAwaiter::State {
  std::optional<ui::EndWatch> watch;
  TaskRunner::TaskId timer = 0;
  bool ended = false;
};

void TaskRunner::OwnedDelayAwaiter::await_suspend(std::coroutine_handle<> h) {
  auto* s = new State;
  state = s;
  TaskRunner* r = runner;
  if (ui::lifetimeEnded(owner)) {
    s->ended = true;
    r->post([h] { h.resume(); });
    return;
  }
  s->timer = r->post(delay, [s, h] {
    s->watch.reset();
    h.resume();
  });
  s->watch.emplace(owner, [s, r, h] {
    r->cancel(s->timer);
    s->ended = true;
    r->post([h] { h.resume(); });
  });
}

void TaskRunner::OwnedDelayAwaiter::await_resume() {
  const bool ended = state && state->ended;
  delete state;
  state = nullptr;
  if (ended) throw ui::PageClosed();
}
