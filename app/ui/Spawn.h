// Starting a page's own work without waiting for it.
//
//   ui::spawn(this, loadFloor(), "Pos.loadFloor");
//   ui::spawn(this, RestApi().get(url, this), "Pos.count",
//             [this](ApiResult r) { showCount(r); });   // runs only while the page lives
//
// The task runs to its end on its own. An exception that escapes it is
// reported through the error log (as app::runReported does) instead of being
// lost. The continuation given as `then` runs with the task's result only
// while `owner` still exists: once the page is gone it is dropped. A task
// that touches its page after a wait checks its own QPointer, as every
// coroutine of a page does:
//
//   QCoro::Task<> PosState::loadFloor() {
//     QPointer<PosState> self(this);
//     ApiResult r = co_await RestApi().get(...);
//     if (!self) co_return;
//
// Calls outside the co_await expression. GCC 12 copies class-type
// temporaries that live inside a co_await expression bit by bit into the
// coroutine frame, which breaks small-buffer types (short std::string,
// std::function, QString views). So a call whose arguments are temporaries
// of class type is made in a statement of its own and only its task is
// awaited:
//
//   QCoro::Task<int> entry = Router::current().openOrderEntry(this, info, OrdersItem{}, shown);
//   const int result = co_await std::move(entry);
//
// Arguments that are named values (locals, members, `this`) may stay inside
// the co_await. Tasks handed to spawn are already made outside any co_await.
#pragma once

#include <type_traits>
#include <utility>

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "main.h"

namespace ui {

// Starts `task` for `owner`; errors go to the error log with `where`.
template <class T>
void spawn(QObject* owner, QCoro::Task<T> task, const char* where) {
  (void)owner;
  app::runReported(std::move(task), where);
}

// The same, and `then` runs with the task's result (none for a void task)
// only while `owner` exists.
template <class T, class F>
void spawn(QObject* owner, QCoro::Task<T> task, const char* where, F then) {
  auto run = [](QPointer<QObject> guard, QCoro::Task<T> t, F next) -> QCoro::Task<void> {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(t);
      if (guard) next();
    } else {
      T result = co_await std::move(t);
      if (guard) next(std::move(result));
    }
  };
  app::runReported(run(QPointer<QObject>(owner), std::move(task), std::move(then)), where);
}

}  // namespace ui
