// The address choice of a customer whose addresses are already at hand (the
// incoming-call list): closes with the customer record whose
// `customerAddress` holds only the chosen address, or, after a new address
// was saved, with the record NewCustomerAddress answered; its back arrow
// closes with nothing. Editing an address keeps the page open and shows the
// saved texts.
//
//   std::optional<QVariant> v = co_await nav->push(this, new PopUp_CustomerAddress(0, customer));
//
// Widgets: "customerAddressNew", rows with "customerAddressEdit_<i>" and
// "customerAddressConfirm_<i>".
#pragma once

#include "Models/Customers.h"
#include "Pages/customers/CustomerMetaTypes.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QScrollArea;
class QVBoxLayout;

class PopUp_CustomerAddress final : public Page {
  Q_OBJECT
 public:
  PopUp_CustomerAddress(int scrollPosition, Customers customer);

  const Customers& customer() const { return customer_; }
  void confirm(int index);
  QCoro::Task<> edit(int index);
  QCoro::Task<> _openNewCustomerAddress();

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  int scrollPosition_ = 0;
  Customers customer_;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};
