/*
 * Reads and writes a customer type through one shared table, in which "name" may be null while
 * "id" falls back to 0.
 */
#include "Models/CustomerType.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kCustomerTypeFields =
    rec::fields<CustomerType>(rec::opt("id", &CustomerType::id), rec::nul("name", &CustomerType::name));
}  // namespace

CustomerType CustomerType::fromJson(rec::Element e) {
  return rec::readFields(e, "CustomerType", kCustomerTypeFields);
}

rec::Json CustomerType::toJson() const {
  return rec::writeFields(*this, kCustomerTypeFields);
}
