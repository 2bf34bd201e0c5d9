// The customer editor: contact and invoice data of one customer, and in
// Select mode the customer's first delivery address. Saves the whole customer
// with "/api/Customer/updatecustomer" and closes with the customer as the
// back office answered it; its back arrow closes with a copy of the handed
// record whose id is 0 (nothing saved). It works on a copy: the opener's
// record changes only with the answer.
//
//   std::optional<QVariant> v = co_await nav->push(this, new EditCustomer(record));
//   Customers saved = v->value<Customers>();
//
// Widgets: "customerFullName", "customerGsm", "customerPhone" (Edit mode),
// the address kinds "kind_ev_adresi", "kind_is_adresi", "kind_diger", the
// fields "customerAddressName" (kind "diger"), "customerAddress" (Select
// mode), "customerTitle", "customerTaxNumber", "customerTaxOffice",
// "customerCity", "customerInvoiceAddress", "customerEmail", and the bar's
// "customerSave".
#pragma once

#include <string>

#include "Models/Customers.h"
#include "Pages/customers/CustomerMetaTypes.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QLineEdit;
class QPushButton;
class QWidget;

class EditCustomerState final : public Page {
  Q_OBJECT
 public:
  explicit EditCustomerState(Customers record);

  const Customers& record() const { return record_; }
  // The name the new address gets (Select mode).
  const QString& chosenAddressName() const { return addressName_; }
  void chooseAddressKind(const QString& text);
  QCoro::Task<> save();
  // The record the save sends, built from the form.
  Customers bodyFromForm() const;

 protected:
  void afterFirstFrame() override;

 private:
  void FillCustomer();
  void paintKinds();

  Customers record_;
  QString addressName_;
  std::string mersis_;
  QLineEdit* fullName_ = nullptr;
  QLineEdit* gsm_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* otherName_ = nullptr;
  QWidget* otherRow_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* taxNumber_ = nullptr;
  QLineEdit* taxOffice_ = nullptr;
  QLineEdit* city_ = nullptr;
  QLineEdit* invoiceAddress_ = nullptr;
  QLineEdit* email_ = nullptr;
  std::vector<QPushButton*> kinds_;
};

using EditCustomer = EditCustomerState;
