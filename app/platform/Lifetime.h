// The lifetime of a page's work.
//
// Every wait a page starts is owned by it: a back-office request, a pop-up
// or dialog it opens, a device or loopback call, a delay, a spawned task.
// The owner is the page itself or any object under it (a widget of the page,
// a helper object whose parent is the page). Work owned by an object ends
// when that object is destroyed or when a lifetime holder above it ends; a
// page is such a holder and ends when it closes (Page::finish / back), before
// it is destroyed. An ended wait does not come back: it throws
// ui::PageClosed (PageClosed.h) where it would have resumed.
//
//   co_await TaskRunner::instance().delay(2s, this);          // owned delay
//   bool up = co_await ui::owned(this, scale::isTcpUp());     // owned device call
//
// ui::owned lets the wrapped work run to its own end (a side program finishes
// what it was asked) and only stops the owner's wait for it; its result is
// dropped then.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QMetaObject>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/PageClosed.h"

namespace ui {

// Makes `holder` a lifetime holder: work owned by it or by an object under it
// ends when endLifetime(holder) is called (or the holder is destroyed).
void holdLifetime(QObject* holder);
// Ends the work owned by the holder (and by every object under it). Once.
void endLifetime(QObject* holder);

// True when work owned by `owner` must end now: a holder at or above it ended.
// False for no owner (unowned work).
bool lifetimeEnded(const QObject* owner);

// Calls `onEnd` once, when the work of `owner` must end: the owner is
// destroyed or a holder at or above it ends. A watch with no owner never
// fires; a watch made for an owner that ended already reports ended() and
// never calls onEnd. Destroying the watch stops it.
class EndWatch {
 public:
  EndWatch() = default;
  EndWatch(const QObject* owner, std::function<void()> onEnd);
  EndWatch(const EndWatch&) = delete;
  EndWatch& operator=(const EndWatch&) = delete;
  ~EndWatch();

  bool ended() const { return ended_; }
  void stop();

 private:
  void fire();

  std::vector<QMetaObject::Connection> links_;
  std::function<void()> onEnd_;
  bool ended_ = false;
};

namespace detail {

// Where a detached task leaves its outcome for the owner's wait.
template <class T>
struct OwnedSlot {
  using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
  std::optional<Value> value;
  std::exception_ptr error;
  bool done = false;
  bool ended = false;  // the owner's wait ended first
  std::coroutine_handle<> waiter;
  void finish() {
    done = true;
    if (auto h = std::exchange(waiter, nullptr)) h.resume();
  }
};

// Reports an error of work whose owner went (it has nobody to tell).
void reportDetachedError(std::exception_ptr error);

template <class T>
QCoro::Task<> runDetached(QCoro::Task<T> task, std::shared_ptr<OwnedSlot<T>> slot) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      slot->value = true;
    } else {
      slot->value.emplace(co_await std::move(task));
    }
  } catch (const PageClosed&) {
    slot->error = std::current_exception();
  } catch (...) {
    slot->error = std::current_exception();
    if (slot->ended) reportDetachedError(slot->error);
  }
  if (!slot->ended) slot->finish();
}

// Runs `fn` on the next turn of the event loop (outside the signal that
// ended a wait).
void postResume(std::function<void()> fn);

}  // namespace detail

// Awaits `task` for `owner`: its result while the owner's work goes on; the
// wait ends with PageClosed when the owner's work ends first (the task runs
// on to its own end, its result is dropped, an error it ends with is logged).
// A null owner awaits the task as it is.
template <class T>
QCoro::Task<T> owned(const QObject* owner, QCoro::Task<T> task) {
  if (!owner) co_return co_await std::move(task);
  auto slot = std::make_shared<detail::OwnedSlot<T>>();
  if (lifetimeEnded(owner)) slot->ended = true;
  QCoro::Task<> runner = detail::runDetached<T>(std::move(task), slot);
  if (slot->ended) throw PageClosed();
  if (!slot->done) {
    std::weak_ptr<detail::OwnedSlot<T>> weak = slot;
    EndWatch watch(owner, [weak] {
      auto s = weak.lock();
      if (!s || s->done || s->ended) return;
      s->ended = true;
      if (auto h = std::exchange(s->waiter, nullptr)) detail::postResume([h] { h.resume(); });
    });
    struct Wait {
      detail::OwnedSlot<T>* s;
      bool await_ready() const noexcept { return s->done || s->ended; }
      void await_suspend(std::coroutine_handle<> h) noexcept { s->waiter = h; }
      void await_resume() const noexcept {}
    };
    if (watch.ended()) slot->ended = true;
    co_await Wait{slot.get()};
  }
  if (slot->ended && !slot->done) throw PageClosed();
  if (slot->error) std::rethrow_exception(slot->error);
  if constexpr (!std::is_void_v<T>) co_return std::move(*slot->value);
}

}  // namespace ui
