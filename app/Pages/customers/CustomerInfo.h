// The read-only card of one customer: name, surname, mobile and home phone
// (each a button that calls the number through the system's phone link),
// invoice title, tax office and number, then one block per address. Blank
// until the back office answers; a failed load shows its message and keeps
// the blank card.
//
//   GetCustomerParameter who;
//   who.id = 42;
//   nav->push(this, new CustomerInfo(who));   // answers nothing
//
// Widgets: "customerInfoBar"; the values "customerInfo_<label key>" (the
// phones are buttons); per address i "customerInfoAddressHeading_<i>" and
// "customerInfoAddress_<i>".
#pragma once

#include "Models/Customers.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

class CustomerInfoState final : public Page {
  Q_OBJECT
 public:
  explicit CustomerInfoState(GetCustomerParameter parameter);

  const GetCustomerParameter& parameter() const { return parameter_; }
  const Customers& customer() const { return customer_; }
  // Loads the customer; the answer replaces the card's record.
  QCoro::Task<> FillCustomer();

 protected:
  void afterFirstFrame() override;

 private:
  void buildContext();

  GetCustomerParameter parameter_;
  Customers customer_;
  QWidget* body_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
};

using CustomerInfo = CustomerInfoState;
