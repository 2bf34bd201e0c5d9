/*
 * Declares the implementation of the customers hops that processDefault() hands out. It adds no
 * data members of its own, so one shared object can serve several open pages; what a hop needs
 * comes in through its arguments.
 */
#pragma once

#include "Pages/customers/CustomersRoutes.h"

namespace wing {

class CustomersRoutesImpl : public CustomersRoutes {
 public:
  QCoro::Task<Customers> customerSearch(QWidget* from, Customers query) override;
  QCoro::Task<> editCustomer(QWidget* from, Customers customer) override;
  QCoro::Task<std::optional<CustomerAddress>> chooseAddress(QWidget* from, std::int64_t customerId,
                                                            std::int64_t addressId, std::string tableName,
                                                            std::vector<CustomerAddress> addresses) override;
  QCoro::Task<> openCallerList(QWidget* from) override;
  Page* callerDevicesPage() override;
  Page* customerInfoPage(std::int64_t customerId) override;
  QCoro::Task<> openCustomerInfo(QWidget* from, GetCustomerParameter parameter) override;
};

}  // namespace wing
