// The hops into the customers wing: the customer search, editor, card and
// address picker, the incoming calls and the caller-ID devices (MyApp
// installs CustomersRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Customers.h"
#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

class CustomersRoutes : public ui::RouteSlot<CustomersRoutes> {
 public:
  virtual ~CustomersRoutes() = default;

  // The customer search in selection mode (`query` carries the mode, the
  // vendor type and whether to ask for an address): the chosen customer, id 0
  // when it was left without a choice.
  virtual QCoro::Task<Customers> customerSearch(QWidget* from, Customers query) = 0;
  // The customer editor with a loaded customer (mode Edit), full-screen;
  // completes when it closes.
  virtual QCoro::Task<> editCustomer(QWidget* from, Customers customer) = 0;
  // The address picker of a customer: the chosen address, nullopt for none.
  virtual QCoro::Task<std::optional<CustomerAddress>> chooseAddress(
      QWidget* from, std::int64_t customerId, std::int64_t addressId, std::string tableName,
      std::vector<CustomerAddress> addresses) = 0;
  // The incoming-call list, full-screen.
  virtual QCoro::Task<> openCallerList(QWidget* from) = 0;
  // Settings "caller_id_ayarlari": the caller-ID devices.
  virtual Page* callerDevicesPage() = 0;
  // The read-only card of a customer (the till's and the reports' rows).
  virtual Page* customerInfoPage(std::int64_t customerId) = 0;
  // The same card, full-screen; completes when it closes.
  virtual QCoro::Task<> openCustomerInfo(QWidget* from, GetCustomerParameter parameter) = 0;
};

}  // namespace wing

template <>
wing::CustomersRoutes& ui::RouteSlot<wing::CustomersRoutes>::processDefault();
