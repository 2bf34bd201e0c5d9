// Starting a page's own work without waiting for it.
//
//   ui::spawn(this, loadFloor(), "Pos.loadFloor");
//   ui::spawn(this, RestApi().get(url, this), "Pos.count",
//             [this](ApiResult r) { showCount(r); });   // runs only while the page lives
//
// A task starts when it is called (QCoro tasks run at once up to their first
// wait), so spawn takes it already started, for `owner`. The task belongs to
// its owner (platform/Lifetime.h): when the owner's page closes, the spawn
// stops waiting for it and the continuation given as `then` is dropped; the
// task itself ends at its next wait, since every wait a page starts is owned
// by the page and throws ui::PageClosed once the page closed (a back-office
// request given the page as its context or owner, Data/RestApi.h; a pop-up
// pushed with the page as its opener, ui/Navigator.h; a delay
// TaskRunner::delay(d, this); a device call ui::owned(this, call)). That end
// goes nowhere; any other exception that escapes the task is reported
// through the error log (as app::runReported does), also after the owner went.
//
//   QCoro::Task<> PosState::loadFloor() {
//     ApiResult r = co_await RestApi().get(..., this);   // never comes back to a closed page
//     show(r);
//     std::optional<QVariant> v = co_await Navigator::of(this)->push(this, dialog);
//     show(v);                                           // neither does this
//
// A guard (`QPointer self`, `mounted()`) is needed only after a wait that
// is made to outlive the page (RestApi().outlivingContext()).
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
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "main.h"
#include "platform/Lifetime.h"

namespace ui {

namespace detail {

// Runs the task to its end and reports an error it ends with; the end of a
// closed page's work (PageClosed) goes nowhere. Gives the task's value (true
// for a void task) when it ended normally.
template <class T>
QCoro::Task<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> settled(QCoro::Task<T> task,
                                                                                   const char* where) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      co_return true;
    } else {
      co_return co_await std::move(task);
    }
  } catch (const PageClosed&) {
  } catch (const std::exception& e) {
    app::reportUiError(e.what(), where ? where : "");
  } catch (...) {
    app::reportUiError("unknown error", where ? where : "");
  }
  co_return std::nullopt;
}

}  // namespace detail

// Starts `task` for `owner`: the spawn ends with the owner's page; errors go
// to the error log with `where`, the end of a task whose page closed
// (ui::PageClosed) goes nowhere. A null owner leaves the task to itself.
template <class T>
void spawn(QObject* owner, QCoro::Task<T> task, const char* where) {
  if (!owner) {
    app::runReported(std::move(task), where);
    return;
  }
  QCoro::Task<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> run =
      detail::settled(std::move(task), where);
  app::runReported(ui::owned(owner, std::move(run)), where);
}

// The same, and `then` runs with the task's result (none for a void task)
// only while `owner`'s page is open.
template <class T, class F>
void spawn(QObject* owner, QCoro::Task<T> task, const char* where, F then) {
  auto run = [](QObject* o, QCoro::Task<T> t, F next, const char* w) -> QCoro::Task<void> {
    QPointer<QObject> guard(o);
    QCoro::Task<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> settling =
        detail::settled(std::move(t), w);
    auto result = co_await ui::owned(o, std::move(settling));
    if (!result || !guard || lifetimeEnded(guard)) co_return;
    if constexpr (std::is_void_v<T>) {
      next();
    } else {
      next(std::move(*result));
    }
  };
  if (!owner) {
    app::runReported(std::move(task), where);
    return;
  }
  app::runReported(run(owner, std::move(task), std::move(then), where), where);
}

}  // namespace ui
