// The customer search: find a customer by phone number or name, then pick it
// (with one of its addresses) or maintain customers and their addresses.
// Pushed full-screen with the page record, which tells the mode (Select:
// a picker; Edit: manage customers), whether confirming asks for an address
// (`openAddresses`), the customer to search at once (`id` > 0) and the
// address to highlight (`addressID`). Closes with a `Customers`; id 0 means
// nothing was chosen.
//
//   std::optional<QVariant> v = co_await nav->push(this, new CustomerSearch(record));
//
// The search runs by itself from four typed characters (the record's id and
// address id then go to 0) and with the search button at any length; only the
// answer to the latest search is shown: an answer that finds nobody empties
// the list, a failed one keeps it and says why above it. Widgets: "customerSearchField",
// "customerSearchButton", "customerAdd" (the bar's "+"), "customerSearchError", the list
// "customerList" with per row "customerDelete_<i>", "customerEdit_<i>",
// "customerConfirm_<i>". The address dialog (CustomerAddressDialog) names
// its rows' buttons "addressDelete_<i>", "addressPin_<i>", "addressEdit_<i>",
// "addressConfirm_<i>", and "addressNew", "addressClose".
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

class QLabel;
class QLineEdit;
class QVBoxLayout;
class CustomerAddressDialog;

class CustomerSearchState final : public Page {
  Q_OBJECT
 public:
  explicit CustomerSearchState(Customers record);

  // The page record (what the page closes with).
  const Customers& record() const { return record_; }
  const std::vector<Customers>& found() const { return found_; }
  // How many search answers arrived (shown or dropped as outdated).
  std::uint64_t answeredSearches() const { return answered_; }
  QLineEdit* searchField() const { return field_; }
  // The failure of the latest search; empty after an answer.
  QString searchError() const;
  // The address dialog while it is open.
  CustomerAddressDialog* addressDialog() const { return dialog_; }

  QCoro::Task<> Search();
  QCoro::Task<> confirm(int index);
  QCoro::Task<> _openEditCustomer(int index);
  QCoro::Task<> delete_customer(int index);
  QCoro::Task<> _openAddEntryDialog();
  // Opens the address dialog for a customer.
  void openAddress(Customers customer);

  // Actions of the address dialog on the entry at `index`.
  QCoro::Task<> confirmAddress(int index);
  QCoro::Task<> _openEditCustomerAddress(int index);
  QCoro::Task<> delete_address(int index);
  QCoro::Task<> _openNewCustomerAddress();
  void openLocation(int index);

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  void onTextChanged(const QString& text);
  void redraw();
  void closeDialog();
  // The popped record of a chosen address.
  Customers chosenAddressRecord(const Customers& customer, const CustomerAddress& a) const;

  Customers record_;
  std::vector<Customers> found_;
  QString searchText_;
  std::uint64_t searchSerial_ = 0;
  std::uint64_t answered_ = 0;
  QLineEdit* field_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* listBody_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QPointer<CustomerAddressDialog> dialog_;
  Customers dialogCustomer_;
};

using CustomerSearch = CustomerSearchState;

// The address dialog of one customer, over the search page.
class CustomerAddressDialog final : public Page {
  Q_OBJECT
 public:
  CustomerAddressDialog(CustomerSearchState* search, const Customers& customer, std::int64_t highlightedId);
  int rowCount() const { return rows_; }

 private:
  int rows_ = 0;
};
