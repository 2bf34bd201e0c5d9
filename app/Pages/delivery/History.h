// The history of one record, as the back office keeps it: one row per entry
// (date and user on the left fifth, the comment on the rest), rows grey and
// white in turn. Loads once after its first frame; a refusal is shown above
// the list, which stays as it was.
//
//   Navigator::of(this)->push(this, new HistoryState({}, HistoryParamater::packageRedirect(order.id)));
//
// Object names: "history", "historyBarBack", "historyRows", one "historyRow_<n>"
// per entry with "historyWhen" and "historyComment", "historyError".
#pragma once

#include <vector>

#include "Models/History.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QLabel;
class QVBoxLayout;

class HistoryState final : public Page {
  Q_OBJECT
 public:
  HistoryState(std::vector<History> historyList, HistoryParamater historyParamater);

  const std::vector<History>& historyList() const { return historyList_; }
  QCoro::Task<> Search();

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  void getSearchResult();

  std::vector<History> historyList_;
  HistoryParamater historyParamater_;
  QVBoxLayout* rows_ = nullptr;
  QLabel* error_ = nullptr;
};
