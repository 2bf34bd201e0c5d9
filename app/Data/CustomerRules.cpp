/*
 * Prepares the values that customer search, address editing and a new delivery order start from.
 * Search text becomes a new customer record, a vendor type number becomes a search or placeholder
 * record, and a chosen customer together with an area becomes the order's context. Each function
 * builds a fresh value and leaves its inputs unchanged.
 */
#include "Data/CustomerRules.h"

#include <QByteArray>
#include <QUuid>

namespace customers {

namespace {

// Works on the string's bytes and escapes everything except letters, digits, "-", ".", "_" and
// "~", so a "&" or blank inside a name cannot split the query.
std::string encoded(const std::string& value) {
  return QByteArray(value.data(), static_cast<qsizetype>(value.size())).toPercentEncoding().toStdString();
}

}  // namespace

rec::Json SearchCustomerParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["word"] = word;
  j["isAddresses"] = isAddresses;
  j["customerId"] = customerId;
  return j;
}

std::string fullName(const Customers& c) {
  return c.name + " " + c.surname;
}

bool looksLikePhone(const std::string& text) {
  bool digit = false;
  for (unsigned char ch : text) {
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch != ' ' && ch != '+' && ch != '-' && ch != '(' && ch != ')') {
      return false;
    }
  }
  // At least one digit is required, so an empty text or a lone "+" is not a phone number.
  return digit;
}

Customers newCustomerFromSearch(const std::string& searchText, CustomerMode mode) {
  Customers fresh;
  fresh.id = 0;
  std::string text = searchText;
  const auto blank = [](unsigned char ch) { return ch == ' ' || ch == '\t'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  text.erase(0, start);
  if (looksLikePhone(text)) {
    fresh.gsm = text;
  } else {
    // The trimmed copy decides the kind and fills the gsm, but a name keeps the text as typed: "
    // 555 12 " gives gsm "555 12", while " Cafe " stays " Cafe ".
    fresh.name = searchText;
  }
  fresh.customerMode = mode;
  return fresh;
}

std::string newAddressGuid() {
  // Upper-cased because QUuid writes its hexadecimal digits in lower case.
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::string locationUrl(const std::string& webHost, const std::string& userGuid, const Customers& customer,
                        const CustomerAddress& address) {
  std::string position = address.navigationAddress.value_or("");
  if (position.empty()) position = "0,0";
  const std::size_t comma = position.find(',');
  // Without a comma the count is npos, so substr takes the whole text as the latitude.
  const std::string latitude = position.substr(0, comma);
  std::string longitude = "0";
  if (comma != std::string::npos) {
    const std::size_t next = position.find(',', comma + 1);
    // Stops at a second comma: "41.0,29.0,5" gives longitude "29.0".
    longitude = position.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
  }
  // Trailing slashes are cut because the path appended below brings its own.
  std::string base = webHost;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The page reads "lat" twice: first the latitude, then the longitude.
  return base + "/CustomerMapUpdate?u=" + encoded(userGuid) +
         "&customer_name=" + encoded(fullName(customer)) +
         "&customer_id=" + encoded(std::to_string(address.customerID)) +
         "&address_id=" + encoded(std::to_string(address.id)) + "&lat=" + encoded(latitude) +
         "&lat=" + encoded(longitude);
}

Customers searchRecordFor(int vendorTypeNumber) {
  Customers c;
  c.customerMode = CustomerMode::Select;
  c.id = 0;
  c.addressID = 0;
  c.name.clear();
  c.vendorType = VendorType::Undefined;
  c.openAddresses = vendorTypeNumber != 2;
  return c;
}

Customers placeholderCustomer(int vendorTypeNumber) {
  Customers c;
  c.vendorType = vendorTypeFromInt(vendorTypeNumber);
  c.name = "Müşteri Seçilmedi";
  c.selectedAddressText = "Adresi Seçimi Yapılmadı";
  return c;
}

// The customer supplies the ids, the address text and the name, which is stored as tableName; the
// area supplies the table ids and the price tag. A placeholder customer therefore passes its
// display texts into the order context.
TableInfo packageOrderInfo(const Tables& area, const Customers& customer) {
  TableInfo info;
  info.customerID = customer.id;
  info.addressID = customer.addressID;
  info.address = customer.selectedAddressText;
  info.tableName = customer.name;
  info.tableId = area.id;
  info.tableParentId = area.parentID;
  info.priceTagID = area.productPriceTagID;
  info.vendorType = customer.vendorType;
  return info;
}

}  // namespace customers
