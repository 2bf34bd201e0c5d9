// The pop-up that switches an existing check between take-away ("Gel AL",
// vendor type 2) and package delivery ("Paket", 4). A tap posts the change
// ("/api/table/changeordertype") and closes the pop-up with true once the
// back office accepted it; a refusal is shown and the pop-up stays with the
// check's type as it was. The back arrow sends nothing and answers nothing.
//
//   auto v = co_await nav->push(this, new PopUp::ChangeOrderType(parameter));
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Parameters.h"
#include "ui/Navigator.h"

class QPushButton;
class QWidget;

namespace PopUp {

inline constexpr const char* kTakeAwayText = "Gel AL";
inline constexpr const char* kPackageText = "Paket";

class ChangeOrderType final : public Page {
  Q_OBJECT
 public:
  explicit ChangeOrderType(changeordertypeParameter parameter);

  const changeordertypeParameter& parameter() const { return parameter_; }
  QPushButton* takeAwayButton() const { return takeAway_; }
  QPushButton* packageButton() const { return package_; }

  // A tap on a type: 2 take-away, 4 package.
  QCoro::Task<> choose(std::int64_t vendorType);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void redraw();

  changeordertypeParameter parameter_;
  bool sending_ = false;
  QWidget* column_ = nullptr;
  QPushButton* takeAway_ = nullptr;
  QPushButton* package_ = nullptr;
};

}  // namespace PopUp
