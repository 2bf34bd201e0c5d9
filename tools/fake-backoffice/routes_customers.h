// Customers and their addresses:
//   POST "/api/Customer/search"                       {"word", "isAddresses", "customerId"}: the
//                                                     customer of that id, else those whose name,
//                                                     surname or gsm hold the word (empty list for
//                                                     an empty word)
//   POST "/api/Customer/updatecustomer"               saves a customer as sent (a name wanted), its address
//   list
//                                                     included (id 0: new, with new ids for its
//                                                     addresses; "addressID" the first); answers it
//   POST "/api/Customer/getcustomer"                  {"id"}: the customer; null result for id 0 (a
//                                                     check without a customer), a validation
//                                                     message for an id it does not know
//   POST "/api/CustomerAddress/updatecustomeraddress" saves an address (id 0: new); answers it
//   POST "/api/CustomerAddress/newcustomeraddress"    adds an address; answers it with its id
//   GET  "/api/customeraddress/get_by_customer_id"    customer_id: the customer's addresses
//   GET  "/api/customer/delete"                       customer_id
//   GET  "/api/customeraddress/delete"                address_id
//
//   CustomerRoutes& c = addCustomerRoutes(office);
//   c.add(rec::Json{{"name", "Ayşe"}, {"gsm", "05321112233"}, {"customerAddress", ...}});
#pragma once

#include <cstdint>
#include <vector>

#include "FakeBackOffice.h"

struct CustomerRoutes {
  std::vector<rec::Json> customers;  // complete records, addresses inside
  std::int64_t nextCustomerId = 100;
  std::int64_t nextAddressId = 500;

  // Adds a customer (ids given where missing); answers the stored record.
  rec::Json add(rec::Json customer);
  rec::Json* byId(std::int64_t id);
  // The customer's name and the text of one of its addresses ("" when none).
  std::string nameOf(std::int64_t customerId) const;
  std::string addressText(std::int64_t addressId) const;
};

CustomerRoutes& addCustomerRoutes(FakeBackOffice& office);
