// The address picker of one customer: loads its addresses from the back
// office, highlights the one chosen so far, edits one on the way or adds one
// ("+": a blank address saved through the address editor), and closes with
// the chosen CustomerAddress; its back arrow closes with nothing.
//
//   std::optional<QVariant> v = co_await nav->push(this, new ChooseAddress(customerId, addressId, title,
//   {}));
//
// Widgets: "chooseAddressAdd", rows "chooseAddressRow_<i>" with
// "chooseAddressEdit_<i>" and "chooseAddressConfirm_<i>".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Models/Customers.h"
#include "Pages/customers/CustomerMetaTypes.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

class ChooseAddress final : public Page {
  Q_OBJECT
 public:
  ChooseAddress(std::int64_t customerId, std::int64_t addressId, std::string title,
                std::vector<CustomerAddress> addresses);

  const std::vector<CustomerAddress>& addresses() const { return addresses_; }
  QCoro::Task<> get_address();
  QCoro::Task<> _openEditCustomerAddress(int index);
  QCoro::Task<> add();

 protected:
  void afterFirstFrame() override;

 private:
  QCoro::Task<> edit(CustomerAddress address, int index);
  void redraw();

  std::int64_t customerId_;
  std::int64_t addressId_;
  std::vector<CustomerAddress> addresses_;
  QWidget* body_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};
