// The check picker of the divide-day page: the checks of the branch's current
// day from the last 29 days, one row each (date, check number, order number)
// with a button that answers that check. The back arrow answers an empty
// check (id 0).
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseChecks());
//   if (v) { Checks c = v->value<Checks>(); }
#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <QMetaType>

#include "Models/Checks.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QVBoxLayout;

class ChooseChecksState final : public Page {
  Q_OBJECT
 public:
  ChooseChecksState();

  // Reads the current day ("/api/periods/get"), then its checks
  // ("/api/report/checks"); a refused read shows the back office's message
  // and keeps the list as it was.
  QCoro::Task<> get_checks();

  const std::vector<Checks>& checks() const { return checks_; }
  // Closes the picker answering `check`.
  void choose(const Checks& check);

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  // One row: the head or a check (its place in checks_, read when tapped).
  struct CheckRow {
    QString date;
    QString checkNo;
    QString id;
    QString colour;
    bool isCheck = false;
    qlonglong checksId = 0;
    std::size_t index = 0;
    bool operator==(const CheckRow&) const = default;
  };

  void redraw();
  QWidget* makeRow(const CheckRow& r, QWidget* parent);

  std::vector<Checks> checks_;
  QVBoxLayout* rows_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<CheckRow>> list_;
  bool loading_ = false;
};
using ChooseChecks = ChooseChecksState;

Q_DECLARE_METATYPE(Checks)
