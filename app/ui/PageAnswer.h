// Opening a page on the navigator of `from` and reading its answer as a
// value, for the routes of the wings:
//
//   co_return co_await ui::pushFor<Tables>(from, [&] { return new ChooseTable(id, true, title); });
//
// The page is made only when `from` is on a navigator; the answer is nullopt
// when there is none, when the page was left by its back arrow, or when it
// answered something else than a T.
#pragma once

#include <qcoro/qcorotask.h>

#include <QVariant>
#include <optional>

#include "ui/Navigator.h"

namespace ui {

template <class T, class Make>
QCoro::Task<std::optional<T>> pushFor(QWidget* from, Make make) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  PageFuture page = nav->push(from, make());
  const std::optional<QVariant> answer = co_await page;
  if (!answer || !answer->template canConvert<T>()) co_return std::nullopt;
  co_return answer->template value<T>();
}

}  // namespace ui
