// A one-shot result that coroutines wait for: the printer connections finish
// it from socket signals, plug-in answers or a time-out on the app's
// TaskRunner. Every coroutine awaiting it resumes once it is finished.
#pragma once

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/TaskRunner.h"

namespace escpos {

class Completion {
 public:
  struct State {
    bool done = false;
    bool ok = false;
    std::vector<std::coroutine_handle<>> waiters;
    TaskRunner* runner = nullptr;
    TaskRunner::TaskId timer = 0;
  };

  Completion() : s_(std::make_shared<State>()) {}

  bool done() const { return s_->done; }
  bool result() const { return s_->ok; }

  // Finishes with `ok` unless already finished; resumes the waiters.
  void finish(bool ok) const {
    auto s = s_;  // the waiters may destroy this object
    if (s->done) return;
    s->done = true;
    s->ok = ok;
    if (s->runner && s->timer) s->runner->cancel(s->timer);
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    for (auto h : waiters) h.resume();
  }

  // Gives up without resuming anyone (the owner of the waiters is going away).
  void abandon() const {
    auto s = s_;
    if (s->done) return;
    s->done = true;
    if (s->runner && s->timer) s->runner->cancel(s->timer);
    s->waiters.clear();
  }

  // Finishes with `result` (false unless given) after `timeout` on `runner`;
  // onTimeout runs first.
  void expireAfter(TaskRunner& runner, std::chrono::nanoseconds timeout, std::function<void()> onTimeout = {},
                   bool result = false) const {
    std::weak_ptr<State> weak = s_;
    s_->runner = &runner;
    s_->timer = runner.post(timeout, [weak, onTimeout = std::move(onTimeout), result] {
      auto s = weak.lock();
      if (!s || s->done) return;
      s->timer = 0;
      if (onTimeout) onTimeout();
      Completion(s).finish(result);
    });
  }

  struct Awaiter {
    std::shared_ptr<State> s;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const;
    bool await_resume() const noexcept;
  };
  Awaiter operator co_await() const { return Awaiter{s_}; }

 private:
  explicit Completion(std::shared_ptr<State> s) : s_(std::move(s)) {}
  std::shared_ptr<State> s_;
};

inline bool Completion::Awaiter::await_ready() const noexcept {
  return s->done;
}
inline void Completion::Awaiter::await_suspend(std::coroutine_handle<> h) const {
  s->waiters.push_back(h);
}
inline bool Completion::Awaiter::await_resume() const noexcept {
  return s->ok;
}

}  // namespace escpos
