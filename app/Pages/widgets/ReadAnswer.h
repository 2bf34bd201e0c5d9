// Taking a back-office answer on a page: a refusal shows its first message,
// and the records of an accepted answer are read or the reason they cannot
// be is shown.
//
//   if (co_await answer::refused(r, this)) co_return;
//   if (!co_await answer::read(this, [&] { rows_ = r.result.readList<Row>(); })) co_return;
#pragma once

#include <exception>
#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QString>

#include "Models/ApiResult.h"
#include "ui/Dialogs.h"

class QWidget;

namespace answer {

// True, once its dialog (with `icon`) over `over` is closed, when the back
// office refused.
inline QCoro::Task<bool> refused(const ApiResult& r, QWidget* over, DialogIcon icon = DialogIcon::Warning) {
  if (r.ok()) co_return false;
  co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), icon, over);
  co_return true;
}

// Runs `reader` at once. When it throws, what it was filling keeps what it
// held, the reason is shown over `over`, and the answer is false once the
// dialog is closed.
inline QCoro::Task<bool> read(QWidget* over, std::function<void()> reader) {
  QString unreadable;
  try {
    reader();
  } catch (const std::exception& e) {
    unreadable = QString::fromUtf8(e.what());
  }
  if (unreadable.isEmpty()) co_return true;
  co_await Dialogs::messageDialog(unreadable, DialogIcon::Warning, over);
  co_return false;
}

}  // namespace answer
