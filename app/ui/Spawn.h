// Starting a page's own work without waiting for it.
//
//   ui::spawn(this, loadFloor(), "Pos.loadFloor");
//   ui::spawn(this, RestApi().get(url, this), "Pos.count",
//             [this](ApiResult r) { showCount(r); });   // runs only while the page lives
//
// A task starts when it is called (QCoro tasks run at once up to their first
// wait), so spawn takes it already started, for `owner`. The task runs until
// it ends or its page goes: a wait that the page owns (a back-office request
// given the page as its context, Data/RestApi.h) throws ui::PageClosed when
// the page is destroyed, which unwinds the task and ends it silently here.
// Any other exception that escapes it is reported through the error log (as
// app::runReported does) instead of being lost. The continuation given as
// `then` runs with the task's result only while `owner` still exists: once
// the page is gone it is dropped.
//
//   QCoro::Task<> PosState::loadFloor() {
//     ApiResult r = co_await RestApi().get(..., this);   // never comes back to a gone page
//     show(r);
//
// After a wait the page does not own (a dialog's answer, a timer, a loopback
// call, a request without the page as its context) the coroutine still
// checks its own QPointer before it touches the page:
//
//     QPointer<PosState> self(this);
//     std::optional<QVariant> v = co_await Navigator::of(this)->push(dialog);
//     if (!self) co_return;
//
// Calls outside the co_await expression. GCC 12 copies class-type
// temporaries that live inside a co_await expression bit by bit into the
// coroutine frame, which breaks small-buffer types (short std::string,
// std::function, QString views). So a call whose arguments are temporaries
// of class type is made in a statement of its own and only its task is
// awaited:
//
//   QCoro::Task<OrderEntryResult> entry =
//       wing::OrderEntryRoutes::current().openOrderEntry(this, info, OrdersItem{}, shown);
//   const OrderEntryResult result = co_await std::move(entry);
//
// Arguments that are named values (locals, members, `this`) may stay inside
// the co_await. Tasks handed to spawn are already made outside any co_await.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <type_traits>
#include <utility>

#include "main.h"

namespace ui {

// Starts `task` for `owner`; errors go to the error log with `where`, the
// end of a task whose page went (ui::PageClosed) goes nowhere. An error that
// escapes the task after its owner is gone is still reported.
template <class T>
void spawn(QObject* owner, QCoro::Task<T> task, const char* where) {
  (void)owner;  // the task's own waits carry its page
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
