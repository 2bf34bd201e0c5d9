// The reasons dialog of a vendor order's cancellation: one card per category
// of the platform's reasons (name, then its reasons). A tap on a reason asks
// "iptal_edilecek"; on yes the order is cancelled with the category's name
// directly followed by the reason's name as the note and the reason's
// platform id. A refusal shows its message and leaves the dialog open for
// another choice; a success shows "siparis_iptal_edildi" and closes the
// dialog with true. A tap outside closes it with nothing.
//
// Object names: "cancelReasons", cards "reasonCard_<category id>", reasons
// "reason_<reason id>".
#pragma once

#include <vector>

#include "Models/Checks.h"
#include "Models/CourierParameters.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class VendorCancelReasons final : public Page {
  Q_OBJECT
 public:
  VendorCancelReasons(ChecksVendor order, std::vector<couriers::VendorOrderCancelCategory> categories);

  // A tap on a reason (what its row runs).
  QCoro::Task<> choose(couriers::VendorOrderCancelCategory category,
                       couriers::VendorOrderCancelReasons reason);

 protected:
  // 70 % of the window each way; the navigator centres it.
  QSize sizeHint() const override;

 private:
  ChecksVendor order_;
  std::vector<couriers::VendorOrderCancelCategory> categories_;
  bool busy_ = false;
};
