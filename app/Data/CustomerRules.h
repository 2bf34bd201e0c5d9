// The rules of the customer pages and of the package and take-away start that
// need no screen: the search body, the location page's address, display
// names, fresh address keys and the order context of a new delivery order.
#pragma once

#include <cstdint>
#include <string>

#include "Models/Customers.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "platform/json/Record.h"

namespace customers {

inline constexpr const char* kSearchPath = "/api/Customer/search";
inline constexpr const char* kDeleteCustomerPath = "/api/customer/delete?customer_id=";
inline constexpr const char* kDeleteAddressPath = "/api/customeraddress/delete?address_id=";
inline constexpr const char* kUpdateCustomerPath = "/api/Customer/updatecustomer";
inline constexpr const char* kUpdateAddressPath = "/api/CustomerAddress/updatecustomeraddress";
inline constexpr const char* kNewAddressPath = "/api/CustomerAddress/newcustomeraddress";
inline constexpr const char* kAddressesOfCustomerPath =
    "/api/customeraddress/get_by_customer_id?customer_id=";

// The search starts by itself from this many characters of the search text.
inline constexpr int kAutoSearchLength = 4;

// Body of "/api/Customer/search": {"word", "isAddresses" (always true),
// "customerId"} in this order.
struct SearchCustomerParameter {
  std::string word;
  bool isAddresses = true;
  std::int64_t customerId = 0;
  rec::Json toJson() const;
};

// Name, a blank and surname (one blank also when the surname is empty).
std::string fullName(const Customers& c);

// The search text reads as a phone number: digits, with only blanks, "+",
// "-", "(" and ")" besides them.
bool looksLikePhone(const std::string& text);
// The new customer that "+" of the search page opens: a phone number typed
// in the search goes into the gsm, any other text into the name.
Customers newCustomerFromSearch(const std::string& searchText, CustomerMode mode);

// A fresh address key: upper-case hexadecimal 8-4-4-4-12.
std::string newAddressGuid();

// The location page of an address on the back office's web host: the user's
// key, the customer's name and ids, and the position twice under "lat"
// (latitude, then longitude), each value percent-encoded. An empty position
// counts as "0,0"; a position without a comma has longitude "0".
std::string locationUrl(const std::string& webHost, const std::string& userGuid, const Customers& customer,
                        const CustomerAddress& address);

// The record the start hands to the customer search: Select mode, id 0, and
// for every kind but take-away (2) the address question.
Customers searchRecordFor(int vendorTypeNumber);
// The customer of an order whose customer is entered at its last step.
Customers placeholderCustomer(int vendorTypeNumber);
// The order context of a new delivery order on `area` for `customer` (its
// vendor type already set).
TableInfo packageOrderInfo(const Tables& area, const Customers& customer);

}  // namespace customers
