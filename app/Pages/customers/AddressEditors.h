// The two address editors, each pushed full-screen and awaited.
//
// EditAddress saves one address (an existing one, or a blank one with id 0 as
// a new address) through "/api/CustomerAddress/updatecustomeraddress" and
// closes with the address as the back office answered it; its back arrow
// closes with a copy of the handed address whose id is 0. The editor works on
// a copy: the opener changes its own record only with the answer.
//
//   std::optional<QVariant> v = co_await nav->push(this, new EditAddress(address));
//   CustomerAddress saved = v->value<CustomerAddress>();   // id 0: nothing saved
//
// NewCustomerAddress adds an address to a customer through
// "/api/CustomerAddress/newcustomeraddress" and closes with a copy of the
// handed customer whose `addressID` is the new address's id, whose
// `customerAddress` holds only that address, vendor type Restaurant and
// `openAddresses` true. Its back arrow closes with an empty record
// (addressID 0).
//
// A refused save shows "kaydedilemedi" with the first validation value; the
// page stays with what was typed. Widgets: "addressName", "addressText",
// "addressDescription", "addressSave".
#pragma once

#include "Models/Customers.h"
#include "Pages/customers/CustomerMetaTypes.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QLineEdit;
class QPlainTextEdit;

class EditAddress final : public Page {
  Q_OBJECT
 public:
  explicit EditAddress(CustomerAddress address);

  const CustomerAddress& address() const { return address_; }
  QCoro::Task<> save();

 protected:
  void afterFirstFrame() override;

 private:
  CustomerAddress address_;
  QLineEdit* name_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLineEdit* description_ = nullptr;
};

class NewCustomerAddress final : public Page {
  Q_OBJECT
 public:
  explicit NewCustomerAddress(Customers customer);

  const Customers& customer() const { return customer_; }
  QCoro::Task<> save();

 private:
  Customers customer_;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
};

namespace customerpages {
// The refusal of an address save: "kaydedilemedi" and the first message.
QCoro::Task<> showSaveFailure(const std::string& message, QWidget* context);
}  // namespace customerpages
