/*
 * Opens the customers pages for code that knows only the CustomersRoutes interface. Each hop finds
 * the Navigator of the calling widget, pushes a new page and turns what it closes with into a
 * typed answer. Without a widget or a Navigator, the hops that look it up here push nothing and
 * end with their empty answer.
 */
#include "Pages/customers/CustomersRoutesImpl.h"

#include <QVariant>

#include "Pages/customers/CallerDevices.h"
#include "Pages/customers/CallerList.h"
#include "Pages/customers/ChooseAddress.h"
#include "Pages/customers/CustomerInfo.h"
#include "Pages/customers/CustomerSearch.h"
#include "Pages/customers/EditCustomer.h"
#include "Session/Session.h"
#include "ui/Navigator.h"
#include "ui/PageAnswer.h"

template <>
wing::CustomersRoutes& ui::RouteSlot<wing::CustomersRoutes>::processDefault() {
  // Built on the first call and shared by all later ones, so the returned reference stays valid
  // until the program ends.
  static wing::CustomersRoutesImpl routes;
  return routes;
}

namespace wing {

QCoro::Task<Customers> CustomersRoutesImpl::customerSearch(QWidget* from, Customers query) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return Customers{};
  std::optional<QVariant> v = co_await nav->push(from, new CustomerSearch(std::move(query)));
  // An empty or foreign answer becomes a default record, so callers need to test only the id.
  if (!v || !v->canConvert<Customers>()) co_return Customers{};
  co_return v->value<Customers>();
}

QCoro::Task<> CustomersRoutesImpl::editCustomer(QWidget* from, Customers customer) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(from, new EditCustomer(std::move(customer)));  // the caller reloads its context itself
}

QCoro::Task<std::optional<CustomerAddress>> CustomersRoutesImpl::chooseAddress(
    QWidget* from, std::int64_t customerId, std::int64_t addressId, std::string tableName,
    std::vector<CustomerAddress> addresses) {
  // Not a coroutine itself: it hands on the task of pushFor(). The lambda therefore copies the
  // arguments, which may be gone when it runs, and is mutable so it can move those copies into the
  // page.
  return ui::pushFor<CustomerAddress>(from, [=]() mutable {
    return new ChooseAddress(customerId, addressId, std::move(tableName), std::move(addresses));
  });
}

QCoro::Task<> CustomersRoutesImpl::openCallerList(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) {
    session().setIsCallerListOpen(false);  // nothing opened: the next call may open the list
    co_return;
  }
  co_await nav->push(from, new CallerList());  // its 0 is not used
}

Page* CustomersRoutesImpl::callerDevicesPage() {
  return new CallerDevices({});
}

Page* CustomersRoutesImpl::customerInfoPage(std::int64_t customerId) {
  GetCustomerParameter who;
  who.id = customerId;
  return new CustomerInfo(who);
}

QCoro::Task<> CustomersRoutesImpl::openCustomerInfo(QWidget* from, GetCustomerParameter parameter) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  // Only the id of the parameter reaches the card.
  co_await nav->push(from, customerInfoPage(parameter.id));
}

}  // namespace wing
